/*
 * Starts and stops a looping sound through the sound player, with handle 0 standing for no loop.
 */
#include "actions/actionloop.h"

#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"

int StartActionLoop(const char16_t* file, const VisVector_cl& at) {
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  return sounds != nullptr ? sounds->PlaySample3D(BLWString(file), at.x, at.y, at.z, true) : 0;
}

void StopActionLoop(int& handle) {
  if (handle != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(handle);
  // Cleared even without a player, so a second stop does nothing.
  handle = 0;
}
