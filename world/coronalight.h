#pragma once
// CoronaLight: a light whose corona is tested against the drawn scene. The
// light puts itself into the scene's list each frame it wants a test; the
// answer of the renderer's visibility query comes a frame later.
#include "engine/math/visvector.h"

class CoronaLight {
 public:
  virtual ~CoronaLight() = default;
  virtual VisVector_cl GetCoronaPosition() const = 0;
  // The answer of the last test: the corona is shown at full size or hidden.
  virtual void SetCoronaVisible(bool visible) = 0;
};
