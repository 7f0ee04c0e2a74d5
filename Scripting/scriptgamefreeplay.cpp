// The Game members of the script API over the running free play: its
// homicide event, its parking space, event frequency and player switch, and
// the events a script reports. Without free play they are neutral.
#include <cmath>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "Scripting/scriptgame.h"
#include "Scripting/scriptobjecthelpers.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/strings/blstring.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "net/esoundplayer.h"

namespace ScriptApi {
namespace Game {

// Ids of events that scripts report start here.
constexpr int kFirstScriptEventId = 1000000;

bool IsHomicideEventRunning() { return gFreeplay != nullptr && gFreeplay->IsHomicideEventRunning(); }

int GetMaxParkingSpace() { return gFreeplay != nullptr ? gFreeplay->GetParameters().maxParkingSpace : 0; }

void SetMaxParkingSpace(int space_) {
  if (gFreeplay != nullptr && space_ >= 0) gFreeplay->Parameters().maxParkingSpace = space_;
}

float GetGlobalEventFrequencyFactor() {
  return gFreeplay != nullptr ? gFreeplay->GetParameters().globalEventFrequencyFactor : 0.0f;
}

void SetGlobalEventFrequencyFactor(float factor_) {
  if (gFreeplay != nullptr && std::isfinite(factor_) && factor_ >= 0.0f)
    gFreeplay->Parameters().globalEventFrequencyFactor = factor_;
}

float GetTimeActivePlayerSwitchMP() {
  return gFreeplay != nullptr ? gFreeplay->GetParameters().timeActivePlayerSwitch : 0.0f;
}

void SetTimeActivePlayerSwitchMP(float time_) {
  if (gFreeplay != nullptr && std::isfinite(time_) && time_ >= 0.0f)
    gFreeplay->Parameters().timeActivePlayerSwitch = time_;
}

namespace {

// Script events are reported by a single player or a host, outside the
// campaign kind of free play.
bool ScriptEventsAllowed() {
  if (gFreeplay == nullptr || gFreeplay->GetKind() == FREEPLAY_CAMPAIGN) return false;
  return gGame == nullptr || !VI3::Game::IsClientSessionMode(gGame->GetGameMode());
}

bool HostOfSession() { return gGame != nullptr && gGame->IsServerSessionMode(); }

}  // namespace

// A script's own event: an entry of the objectives' event list and a radar
// ping; the id follows the script event range.
int ShowEvent(const char* Text_, Vector Position_) {
  if (Text_ == nullptr || !ScriptEventsAllowed() || !IsFiniteVector(Position_)) return -1;
  const int id = gFreeplay->TakeRunId() + kFirstScriptEventId;
  const BLWString text = BLString(Text_).ToWide();
  const VisVector_cl at(Position_.x, Position_.y, Position_.z);
  screens::AddIncident(text, at, id);
  screens::ShowRadarPing(at.x, at.y);
  const SessionEvents& send = GetSessionEvents();
  if (HostOfSession() && send.freeplayEventShown != nullptr)
    gGame->QueueEventForClients(send.freeplayEventShown(id, at, text));
  return id;
}

// Success books the reward under a modification only, and shows the score
// and plays the points sound in any case. Always false.
bool SetEventFinished(int eventID_, bool succesful_, int reward_) {
  if (eventID_ < kFirstScriptEventId || !ScriptEventsAllowed()) return false;
  if (succesful_) {
    if (!BLFSSettings::ActiveMod().IsEmpty()) gFreeplay->SetScore(gFreeplay->GetScore() + reward_);
    screens::SetScoreText(BLString::Printf("%d", gFreeplay->GetScore()).Text());
    const SessionEvents& send = GetSessionEvents();
    if (HostOfSession() && send.freeplayScore != nullptr)
      gGame->QueueEventForClients(send.freeplayScore(gFreeplay->GetScore(), reward_, BLWString()));
    if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
      sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/points.wav"), false);
  }
  screens::FinishIncident(eventID_, succesful_, reward_);
  return false;
}

// The events share the map's event area: the first one answers.
bool IsPositionAcceptable(Vector Position_) {
  if (gFreeplay == nullptr || gFreeplay->GetKind() == FREEPLAY_CAMPAIGN || gFreeplay->GetEventCount() == 0 ||
      !IsFiniteVector(Position_))
    return false;
  return gFreeplay->GetEvent(0)->IsInEventArea(VisVector_cl(Position_.x, Position_.y, Position_.z), false);
}

}  // namespace Game
}  // namespace ScriptApi
