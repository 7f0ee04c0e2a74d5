#pragma once
// A running particle effect: its layers and their emitters.
#include "baselib/strings/blstring.h"

class VisVector_cl;

class ParticleEffect {
 public:
  explicit ParticleEffect(const char* name);
  virtual ~ParticleEffect();
  ParticleEffect(const ParticleEffect&) = delete;
  ParticleEffect& operator=(const ParticleEffect&) = delete;

  const BLString& GetName() const { return mName; }
  // Moves the effect and all its layers.
  void SetPosition(const VisVector_cl& position);
  void SetOrientation(const VisVector_cl& angles);
  // Every layer stops emitting; the particles die out.
  void Stop();
  bool IsStopped() const { return mStopped; }

  // Writes the run-time state into the buffer and returns the bytes written;
  // 0 when there is none or it does not fit into capacity bytes.
  int WriteState(unsigned char* buffer, int capacity) const;
  // Restores the state from a buffer written by WriteState; false for a
  // buffer that does not hold such a state (the effect is left as it was).
  bool ReadState(const unsigned char* buffer, int length);

 private:
  BLString mName;
  bool mStopped = false;
};
