// The result rows and medals of the mission-succeeded screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Gui/missionresultrows.h"

namespace {

// Gives the tests plain std::string values, which compare by content and print readably when a
// check fails. The char16_t overload goes through BLWString into this one.
std::string ResultNarrow(const BLWString& text) { return text.ToNarrow().Text(); }
std::string ResultNarrow(const char16_t* text) { return ResultNarrow(BLWString(text)); }

TEST(MissionResultRows, RatingsGiveTheirMarkAndBar) {
  struct Case {
    float rating;
    float width, imageWidth;
    const char* mark;
  };
  // The limits belong to the lower mark: 0.3 is still bad and 0.31 medium, 0.7 still medium and
  // 0.71 good. The width is the rating times the full 200, so 0.31 gives 62. Ratings outside 0 to
  // 1 are clamped and NaN counts as 0; the image keeps a width of 1 where the bar has none.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f, "bad.dds"},      {0.3f, 60.0f, 60.0f, "bad.dds"},
      {0.31f, 62.0f, 62.0f, "medium.dds"}, {0.7f, 140.0f, 140.0f, "medium.dds"},
      {0.71f, 142.0f, 142.0f, "good.dds"}, {1.0f, 200.0f, 200.0f, "good.dds"},
      {1.5f, 200.0f, 200.0f, "good.dds"},  {-0.5f, 0.0f, 1.0f, "bad.dds"},
      {std::nanf(""), 0.0f, 1.0f, "bad.dds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating);
    const missionresult::RatingBar bar = missionresult::MakeRatingBar(c.rating, 200.0f);
    EXPECT_NEAR(bar.width, c.width, 1e-3f);
    EXPECT_NEAR(bar.imageWidth, c.imageWidth, 1e-3f);
    EXPECT_EQ(ResultNarrow(bar.mark), std::string("base:UI/Game/MissionResult/") + c.mark);
  }
}

TEST(MissionResultRows, TheMissionTimeShowsHoursMinutesAndSeconds) {
  // Times are in game steps, 20 to a second, and a started second is dropped: 19 steps show 0. The
  // hours run past 24, and a negative count shows as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {3725 * 20, "01:02:05"}, {0, "00:00:00"}, {19, "00:00:00"}, {20, "00:00:01"},
      {59 * 20, "00:00:59"},   {3600 * 20 * 25, "25:00:00"},      {-100, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultNarrow(missionresult::FormatMissionTime(c.first)), c.second) << c.first;
}

TEST(MissionResultRows, TheMoneySpentAndTheEfficiency) {
  EXPECT_EQ(missionresult::MoneySpent(10000, false, 2500), 7500);
  // With the flag set the budget counts twice before the rest is taken off: 2 * 10000 - 2500 =
  // 17500.
  EXPECT_EQ(missionresult::MoneySpent(10000, true, 2500), 17500);
  // Budgets of mod data near the top of the range do not overflow.
  EXPECT_EQ(missionresult::MoneySpent(2147483647, true, -2147483647 - 1), 4294967294LL + 2147483648LL);
  // The percentage is cut, not rounded: 87.5 shows as 87.
  EXPECT_EQ(ResultNarrow(missionresult::FormatEfficiency(0.875f)), "87");
  EXPECT_EQ(ResultNarrow(missionresult::FormatEfficiency(1.0f)), "100");
  EXPECT_EQ(ResultNarrow(missionresult::FormatEfficiency(0.0f)), "0");
}

TEST(MissionResultRows, MedalsOneToSixAndNoneOutside) {
  const char* bitmaps[6] = {"medal_ambulance", "medal_police", "medal_firedep", "medal_dog", "medal_civil",
                            "medal_final"};
  for (int category = 1; category <= 6; ++category) {
    const missionresult::Medal* medal = missionresult::FindMedal(category);
    ASSERT_NE(medal, nullptr) << category;
    EXPECT_EQ(ResultNarrow(medal->bitmap), std::string("base:UI/Game/MissionResult/") + bitmaps[category - 1] + ".dds");
    char comment[32];
    // The number has two digits, so category 3 must give ID_SUPERV_AWARD03.
    std::snprintf(comment, sizeof comment, "ID_SUPERV_AWARD%02d", category);
    EXPECT_STREQ(medal->comment, comment);
  }
  EXPECT_STREQ(missionresult::FindMedal(3)->textId, "ID_STATIC_AWARD_FIRE");
  EXPECT_STREQ(missionresult::FindMedal(6)->textId, "ID_STATIC_AWARD_SPECIAL");
  for (int category : {0, 7, -1}) EXPECT_EQ(missionresult::FindMedal(category), nullptr) << category;
}

}  // namespace
