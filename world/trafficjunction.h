#pragma once
// TrafficJunction: the lights of one junction by their index, and the index
// of the light that shows green now or next.
#include <cstdint>

#include "baselib/containers/maptree.h"

class EGenericObject;

struct TrafficJunction {
  int32_t mCurrent = 1;
  maptree<int32_t, EGenericObject*> mLights;  // not owned
};
