// The host's free-play incidents, money, score, music level and match end on a client.
#include <strings.h>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "app/registrations/appregistrations.h"
#include "multiplayer/mpfreeplaymirror.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpsender.h"
#include "net/esoundplayer.h"

namespace {

void WhiteTicker(const BLWString& text) { screens::AddTickerText(text, 1.0f, 1.0f, 1.0f); }

// The id arrives as wide text but is looked up by its narrow form.
BLWString LocalName(const BLWString& nameId) { return localtext::Lookup(nameId.ToNarrow().c_str()); }

}  // namespace

namespace mpevents {

// The mirror is built on the first call and is shared by the handlers below.
FreeplayMirror& GetFreeplayMirror() {
  static FreeplayMirror mirror;
  return mirror;
}

// The reset assigns over the same object, so references taken earlier stay valid and see the
// default values.
void ResetFreeplayMirror() { GetFreeplayMirror() = FreeplayMirror(); }

}  // namespace mpevents

// As in each handler here, nothing is touched unless TakenOnClient accepts the event.
void MPShowFreeplayEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  screens::ShowRadarPing(mPosition.x, mPosition.y);
  screens::AddIncident(mNameId, mPosition, mNumber);
  // This counts incidents shown, not those still open: finishing one does not lower it.
  ++mpevents::GetFreeplayMirror().shownIncidents;
}

void MPShowFreeplayEventFailedEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  WhiteTicker(localtext::FormatId("ID_FREEPLAY_EVENT_FAILED", {LocalName(mNameId)}));
}

void MPFinishFreeplayEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  screens::FinishIncident(mNumber, mSucceeded, mPoints);
  // The sound player may be absent; the incident is still finished and a success still flashes the
  // score.
  ESoundPlayer* sound = ESoundPlayer::GetInstance();
  if (mSucceeded) {
    if (sound != nullptr) sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/points.wav"), false);
    screens::FlashScore(gGame->GetFreeplayKind() == 2);
  } else if (sound != nullptr) {
    sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/failed.wav"), false);
  }
}

void MPFreeplayMusicLevel::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  mpevents::GetFreeplayMirror().musicLevel = mLevel;
  // The mirror takes each level, but the console variable only while it is exactly 0. With levels
  // 2 and then 3, the mirror ends at 3 and the variable stays at 2 unless something sets it back
  // to 0.
  if (cvar::z4_musiclevel().GetFloat() == 0.0f) cvar::z4_musiclevel().SetFloat(mLevel);
}

void MPFreeplayMoneyLeft::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Without a mission the amount is dropped, not kept for later.
  if (EMission* mission = gGame->GetMission()) mission->SetMoney(mMoney);
}

void MPFreeplayScore::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // The total replaces the old score, so running the event twice does not count points twice. The
  // gained points serve only the ticker line, which is left out when there is no name id.
  mpevents::GetFreeplayMirror().score = mTotal;
  screens::SetScoreText(BLString::Printf("%d", mTotal).c_str());
  if (!mNameId.IsEmpty())
    WhiteTicker(localtext::FormatId("ID_FREEPLAY_POINTS", {BLWString::Printf(u"%d", mGained), LocalName(mNameId)}));
}

void MPMatchFinishedEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  mpevents::GetFreeplayMirror().score = mScore;
  BLWString endText = mEndTextId;
  // An end by the user is shown with the general mission-finished text; the id is compared without
  // regard to case.
  if (strcasecmp(endText.ToNarrow().c_str(), "ID_FREEPLAY_FINISHED_BY_USER") == 0)
    endText = BLWString(u"ID_FREEPLAY_MISSION_FINISHED");
  if (!gGame->IsPaused()) gGame->Pause(false);
  mpevents::GetFreeplayMirror().finished = true;
  screens::ShowEndScreen(endText, mSecondText);
}
