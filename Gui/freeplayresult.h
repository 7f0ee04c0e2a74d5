#pragma once
// What the free-play end screens work out: the players' ranking of a multiplayer free play, the
// stars of a score, the finished dialog's format arguments, and the ranking code on its way to
// the online ranking page (its characters, its length, percent-encoded into "highscore"), with
// the rule that publishing is off while the ranking key or the page's address is empty.
#include <string>
#include <vector>

#include "baselib/strings/blstring.h"

namespace freeplayresult {

constexpr int kMaxStars = 5;
// Room for the code of the longest player name (60 characters of up to 3 bytes, two letters a
// byte) and the record around it.
constexpr int kMaxRankingCodeLength = 1024;

// The occupied slots by score, highest first; equal scores keep the lower slot first.
std::vector<int> RankPlayers(const int scores[4], const bool occupied[4]);
// score / pointsPerStar, at most five; no stars (with a log line naming the parameter) while the
// points per star are 0 or less.
int StarCount(int score, int pointsPerStar);

struct ChallengeInfo {
  int score;
  int minutes;
  int seconds;
};
ChallengeInfo ChallengeInfoOf(int score, int playSeconds);

// [A-Za-z0-9_-], 1 to kMaxRankingCodeLength characters.
bool IsValidRankingCode(const std::string& code);
std::string PercentEncode(const std::string& text);
// The page's address with "highscore" set to the code; empty (with a log line) for a code that is
// not valid or an address that is neither http nor https.
std::string RankingPageAddress(const std::string& page, const std::string& code);
// Publishing needs the ranking key and the page's address; when either is empty it is off and
// the reason is logged once a run.
bool IsPublishingAvailable(const char* rankingKey, const char* pageAddress);
// The key from free play's setting z4_rankingkey when it exists (empty otherwise) and the
// page's address from z4_rankingpage_addr.
bool IsPublishingConfigured();

}  // namespace freeplayresult
