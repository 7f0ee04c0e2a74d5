/*
 * Plays the winch's loop through the sound player, with handle 0 standing for no loop.
 */
#include "actions/winchsound.h"

#include "net/esoundplayer.h"
#include "world/egenericobject.h"

namespace winchsound {

int Start(const EGenericObject& helicopter) {
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  if (sounds == nullptr) return 0;
  const VisVector_cl& at = helicopter.mPosition;
  return sounds->PlaySample3D(BLWString(u"mod:Audio/FX/Vehicles/winch01.wav"), at.x, at.y, at.z, true);
}

void Stop(int& handle) {
  if (handle != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(handle);
  // Cleared even without a sound player, so a second Stop does nothing.
  handle = 0;
}

void Resume(int& handle, const EGenericObject* helicopter) {
  if (handle == 0) return;
  // The old number is not reused; it only tells that a loop ran.
  handle = helicopter != nullptr ? Start(*helicopter) : 0;
}

}  // namespace winchsound
