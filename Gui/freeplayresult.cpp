/*
 * Pure calculations for the end screens, followed by the checks that guard publishing. A ranking
 * code is validated, encoded and joined to the page's address, and an empty string reports a
 * refusal. Whether publishing is on depends on two settings, read by IsPublishingConfigured and
 * judged by IsPublishingAvailable.
 */
#include "Gui/freeplayresult.h"

#include "app/registrations/gameregistrations.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"

namespace freeplayresult {

std::vector<int> RankPlayers(const int scores[4], const bool occupied[4]) {
  std::vector<int> ranked;
  bool taken[4] = {false, false, false, false};
  for (int pass = 0; pass < 4; ++pass) {
    // Each pass picks the best slot not yet taken; the strict comparison keeps the lower slot on a
    // tie. Scores 10, 30, 30 in slots 0 to 2 with slot 3 empty give 1, 2, 0.
    int best = -1;
    for (int slot = 0; slot < 4; ++slot)
      if (occupied[slot] && !taken[slot] && (best < 0 || scores[slot] > scores[best])) best = slot;
    // No occupied slot is left, so the list can be shorter than four or empty.
    if (best < 0) break;
    taken[best] = true;
    ranked.push_back(best);
  }
  return ranked;
}

int StarCount(int score, int pointsPerStar) {
  // Tested before the score, so a bad parameter is logged even for a score of 0, and the division
  // below never meets 0.
  if (pointsPerStar <= 0) {
    LogPrintf("?free play's points per star are %d: no stars", pointsPerStar);
    return 0;
  }
  if (score <= 0) return 0;
  // Whole stars only: 3500 points at 1000 a star give 3.
  const int stars = score / pointsPerStar;
  return stars > kMaxStars ? kMaxStars : stars;
}

ChallengeInfo ChallengeInfoOf(int score, int playSeconds) {
  if (playSeconds < 0) playSeconds = 0;
  // 125 seconds become 2 minutes and 5 seconds.
  return ChallengeInfo{score, playSeconds / 60, playSeconds % 60};
}

bool IsValidRankingCode(const std::string& code) {
  if (code.empty() || code.size() > static_cast<size_t>(kMaxRankingCodeLength)) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

std::string PercentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a byte above 127 still gives two table indices from 0 to 15; a space becomes %20.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string RankingPageAddress(const std::string& page, const std::string& code) {
  if (!IsValidRankingCode(code)) {
    LogPrintf("?the ranking code is refused: %d characters, only A-Z, a-z, 0-9, _ and - up to %d",
              static_cast<int>(code.size()), kMaxRankingCodeLength);
    return std::string();
  }
  // rfind from position 0 can match only at the start, so this is a prefix test, and it is
  // case-sensitive.
  if (page.rfind("http://", 0) != 0 && page.rfind("https://", 0) != 0) {
    LogPrintf("?the ranking page's address is neither http nor https");
    return std::string();
  }
  // An address that already has a query gets the code as a further parameter.
  const char joint = page.find('?') == std::string::npos ? '?' : '&';
  return page + joint + "highscore=" + PercentEncode(code);
}

bool IsPublishingAvailable(const char* rankingKey, const char* pageAddress) {
  static bool said = false;
  const bool key = rankingKey != nullptr && rankingKey[0] != 0;
  const bool page = pageAddress != nullptr && pageAddress[0] != 0;
  if (key && page) return true;
  // When both are empty, only the key is named.
  if (!said)
    LogPrintf("!scores are not published: %s is empty", !key ? "z4_rankingkey" : "z4_rankingpage_addr");
  said = true;
  return false;
}

bool IsPublishingConfigured() {
  // After the manager is destroyed the key counts as empty, so publishing is off instead of a
  // lookup being made.
  const ConfigVar* key = ConfigVarManager::IsDestroyed() ? nullptr : ConfigVarManager::GetInstance()->Find("z4_rankingkey");
  return IsPublishingAvailable(key != nullptr ? key->GetString() : "", cvar::z4_rankingpage_addr().GetString());
}

}  // namespace freeplayresult
