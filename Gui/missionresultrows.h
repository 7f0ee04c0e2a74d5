#pragma once
// What the mission-succeeded screen shows in its result rows and for a medal: the mark and the
// bar of a rating, the mission time, the money spent and the efficiency, and the medal of an
// award category.
#include <cstdint>

#include "baselib/strings/blwstring.h"

namespace missionresult {

struct RatingBar {
  float width = 0.0f;       // of the scale bitmap
  float imageWidth = 1.0f;  // never below 1
  const char16_t* mark = nullptr;
};

// The rating clamped to 0..1 over the full width; "bad.dds" below 0.31, "medium.dds" below 0.71,
// "good.dds" from there on.
RatingBar MakeRatingBar(float rating, float fullWidth);
// "%02d:%02d:%02d" of hours, minutes and seconds of the game's ticks (0.05 s each).
BLWString FormatMissionTime(int64_t ticks);
// The mission's budget (doubled on the easiest level) minus the money left, in 64 bits.
int64_t MoneySpent(int32_t budget, bool easiest, int32_t moneyLeft);
// "%d" of floor(efficiency x 100).
BLWString FormatEfficiency(float efficiency);

struct Medal {
  const char16_t* bitmap;
  const char* comment;
  const char* textId;
};
// The medal of an award category 1..6; null outside.
const Medal* FindMedal(int category);

}  // namespace missionresult
