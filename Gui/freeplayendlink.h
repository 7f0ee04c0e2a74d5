#pragma once
// What the free-play end screens ask of free play and the game: the final score and play time,
// the fair-play flag, the ranking code, the finish of a free play, the end of the game and the
// opening of an address. The defaults call free play and the game; tests put theirs in (an empty
// entry takes the default).
#include <string>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

struct FreeplayEndLink {
  int (*score)() = nullptr;
  // Seconds: the game's steps over z4_tickspersecond.
  int (*playSeconds)() = nullptr;
  // No cheat was used.
  bool (*fairPlay)() = nullptr;
  bool (*rankingCode)(const BLWString& name, int playTime, std::string& code) = nullptr;
  void (*finishFreeplay)(const char* titleId, const char* reasonId) = nullptr;
  // VI3::Game::EndGame without staying.
  void (*endGame)() = nullptr;
  void (*openAddress)(const BLString& address) = nullptr;
};

void SetFreeplayEndLink(const FreeplayEndLink& link);
const FreeplayEndLink& GetFreeplayEndLink();

namespace freeplayend {

// Online publishing fits: a challenge (kinds 1 and 4), no modification, no cheat, the Specs files
// checked, and the ranking key and the page's address set.
bool IsPublishingPossible();
// The ranking page with the code, opened while the game waits; false (logged) when publishing is
// not set up or the code or address is refused.
bool OpenRankingPage(const BLString& code);

}  // namespace freeplayend
