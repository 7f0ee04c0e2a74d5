// The Game members of the script API over the running free play: its
// homicide event, its parking space, event frequency and player switch, and
// the events a script reports. Without free play they are neutral.
#include <cmath>

#include "Scripting/scriptgame.h"
#include "freeplay/efreeplay.h"

namespace ScriptApi {
namespace Game {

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

// Events reported by scripts need the controller's reporting of script
// events, which free play does not offer: no event is shown or finished.
int ShowEvent(const char* Text_, Vector Position_) {
  (void)Text_;
  (void)Position_;
  return -1;
}

bool SetEventFinished(int eventID_, bool succesful_, int reward_) {
  (void)eventID_;
  (void)succesful_;
  (void)reward_;
  return false;
}

bool IsPositionAcceptable(Vector Position_) {
  (void)Position_;
  return false;
}

}  // namespace Game
}  // namespace ScriptApi
