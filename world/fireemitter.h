#pragma once
// FireEmitter: one particle emitter of a fire's small or large group: the
// effect's name, its offset and Euler angles in the fire's frame and, on a
// fire object, its live effect (null while the group is stopped; the
// templates of the prototypes never have one).
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class ParticleEffect;

struct FireEmitter {
  BLString mEffect;
  VisVector_cl mOffset;
  VisVector_cl mAngles;
  ParticleEffect* mInstance = nullptr;
};
