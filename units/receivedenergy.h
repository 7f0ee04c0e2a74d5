#pragma once
// ReceivedEnergy: one energy a person received in the current fire cycle: the
// amount left after its resistance, the unit direction from the source to the
// person (zero without one), the energy kind and the source's id (-1 none).
#include <cstdint>

#include "engine/math/visvector.h"

struct ReceivedEnergy {
  float mAmount = 0.0f;
  VisVector_cl mDirection{0.0f, 0.0f, 0.0f};
  int32_t mType = 0;
  int32_t mSourceID = -1;
};
