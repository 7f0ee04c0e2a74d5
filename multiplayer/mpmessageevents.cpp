// The host's ticker messages and the end of a match's score publication on a client.
#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpsender.h"

namespace {

// The ranking text goes into a page address: letters, digits, "_" and "-", 1 to 64 of them.
bool PlainRanking(const BLString& ranking) {
  // The length test also refuses an empty text, which the loop below would let through.
  const int n = ranking.Length();
  if (n < 1 || n > 64) return false;
  for (const char* p = ranking.c_str(); *p != '\0'; ++p) {
    const char c = *p;
    // Explicit ranges keep the test free of the locale, and bytes outside ASCII match none of
    // them. "week_12-a" passes; "a/b" is refused at the slash.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

void MPGameMessageEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // A receiver of -1 addresses every client; any other value must be this machine's player.
  if (mReceiver != -1 && mReceiver != gGame->GetLocalPlayerIndex()) return;
  // Colour parts go from 0 to 255 down to 0 to 1: 51 becomes 0.2.
  screens::AddTickerMessage(mTextId.c_str(), mColour.GetRed() / 255.0f, mColour.GetGreen() / 255.0f,
                            mColour.GetBlue() / 255.0f, mReceiver);
}

void MPPublishScoreEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Shown before the ranking is checked, so a refused ranking costs only the page.
  screens::ShowEndScreenText("ID_MULTIPLAYER_SCORE_PUBLISHED");
  if (!PlainRanking(mRanking)) {
    LogPrintf("?MPPublishScoreEvent: the ranking text is refused");
    return;
  }
  screens::OpenRankingPage(mRanking);
}

void MPScoreNotPublished::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  const int kind = gGame->GetFreeplayKind();
  const bool challenge = kind == 1 || kind == 4;
  // The whole "or" is the condition: "not published" needs kind 1 or 4 and no active mod. Kind 1
  // with a mod reads as mission finished.
  screens::ShowEndScreenText(!BLFSSettings::ActiveMod().IsEmpty() || !challenge ? "ID_FREEPLAY_MISSION_FINISHED"
                                                                                 : "ID_MULTIPLAYER_SCORE_NOT_PUBLISHED");
}
