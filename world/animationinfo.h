#pragma once
// A standard animation of the persons' shared skeletal animation set: its
// number, name, play mode and speed (the scene's animation table).
#include <cstdint>

#include "baselib/strings/blstring.h"

struct AnimationInfo {
  BLString mName;
  int32_t mNumber = 0;
  int32_t mSpare[2] = {-1, -1};
  int32_t mSequenceType = 2;  // the engine's sequence kind it was made from
  int32_t mMode = 1;          // 0 single, 1 looped, 2 looped ping-pong
  float mSpeed = 1.0f;
  bool mMuscle = false;  // made from a sequence of kind 1
};
