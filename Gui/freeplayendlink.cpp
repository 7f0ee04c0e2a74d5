/*
 * Keeps one table of function pointers, sEndLink, between the end screens and the running game.
 * SetFreeplayEndLink fills the gaps with the defaults above it, and GetFreeplayEndLink does so on
 * first use. The two freeplayend functions go through that table and the settings to decide on
 * publishing and to open the ranking page.
 */
#include "Gui/freeplayendlink.h"

#include "Game/game.h"
#include "Gui/freeplayresult.h"
#include "Gui/shellwaitcallback.h"
#include "Gui/sysutil.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "freeplay/efreeplay.h"
#include "multiplayer/mpfreeplaymirror.h"

namespace {

int EndLinkScore() {
  // A client takes the score from the multiplayer mirror and does not look at gFreeplay.
  if (gGame != nullptr && gGame->IsClientMode()) return mpevents::GetFreeplayMirror().score;
  return gFreeplay != nullptr ? gFreeplay->GetScore() : 0;
}

int EndLinkPlaySeconds() {
  const int perSecond = cvar::z4_tickspersecond().GetInt();
  // Guards the division below; 1500 steps at 25 a second would give 60 seconds, and a part of a
  // second is cut off.
  if (gGame == nullptr || perSecond <= 0) return 0;
  return gGame->GetStepCounter() / perSecond;
}

bool EndLinkFairPlay() { return gFreeplay != nullptr && gFreeplay->IsHighscoreEligible(); }

bool EndLinkRankingCode(const BLWString& name, int playTime, std::string& code) {
  return gFreeplay != nullptr && gFreeplay->BuildRankingCode(name.ToNarrow(), playTime, code);
}

void EndLinkFinishFreeplay(const char* titleId, const char* reasonId) {
  if (gFreeplay == nullptr) {
    LogPrintf("?no free play to finish");
    return;
  }
  gFreeplay->EndFreeplay(titleId, reasonId);
}

void EndLinkEndGame() {
  if (gGame != nullptr) gGame->EndGame(false);
}

void EndLinkOpenAddress(const BLString& address) { OpenWithShell(address, true, &GetShellWaitCallback()); }

FreeplayEndLink sEndLink;

}  // namespace

void SetFreeplayEndLink(const FreeplayEndLink& link) {
  sEndLink = link;
  // Entries are filled one by one, so a link that sets only score still gets the other defaults.
  // After these lines no entry is null, which is why callers call them untested.
  if (sEndLink.score == nullptr) sEndLink.score = EndLinkScore;
  if (sEndLink.playSeconds == nullptr) sEndLink.playSeconds = EndLinkPlaySeconds;
  if (sEndLink.fairPlay == nullptr) sEndLink.fairPlay = EndLinkFairPlay;
  if (sEndLink.rankingCode == nullptr) sEndLink.rankingCode = EndLinkRankingCode;
  if (sEndLink.finishFreeplay == nullptr) sEndLink.finishFreeplay = EndLinkFinishFreeplay;
  if (sEndLink.endGame == nullptr) sEndLink.endGame = EndLinkEndGame;
  if (sEndLink.openAddress == nullptr) sEndLink.openAddress = EndLinkOpenAddress;
}

const FreeplayEndLink& GetFreeplayEndLink() {
  // A null score means the table was never filled, since SetFreeplayEndLink leaves none null.
  if (sEndLink.score == nullptr) SetFreeplayEndLink(FreeplayEndLink());
  return sEndLink;
}

namespace freeplayend {

bool IsPublishingPossible() {
  if (gGame == nullptr) return false;
  const int kind = gGame->GetFreeplayKind();
  if (kind != 1 && kind != 4) return false;
  if (!BLFSSettings::ActiveMod().IsEmpty()) return false;
  // The default answers false without a free play, so publishing is then refused here.
  if (!GetFreeplayEndLink().fairPlay()) return false;
  if (!cvar::z4_xmlcheckpassed().GetBool()) return false;
  return freeplayresult::IsPublishingConfigured();
}

bool OpenRankingPage(const BLString& code) {
  if (!freeplayresult::IsPublishingConfigured()) return false;
  const std::string address =
      freeplayresult::RankingPageAddress(cvar::z4_rankingpage_addr().GetString(), code.Text());
  // RankingPageAddress has already logged why it refused, so nothing is logged again.
  if (address.empty()) return false;
  GetFreeplayEndLink().openAddress(BLString(address.c_str()));
  return true;
}

}  // namespace freeplayend
