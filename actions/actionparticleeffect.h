#pragma once
// The particle effect an action owns: made by name (a plain name only), the
// only pointer kept here and destroyed with the holder.
#include "baselib/strings/blstring.h"

class Archive;
class ParticleEffect;

class ActionParticleEffect {
 public:
  ActionParticleEffect() = default;
  ~ActionParticleEffect() { Destroy(); }
  ActionParticleEffect(const ActionParticleEffect&) = delete;
  ActionParticleEffect& operator=(const ActionParticleEffect&) = delete;

  // A new effect of the name in place of the current one; false (logged,
  // nothing made) for a name that is not plain or without particles.
  bool Create(const BLString& name);
  void Destroy();
  // A new effect of the name takes the state a save stored for it; without
  // particles the stored record is passed over. False (no effect) when the
  // archive is cut off there.
  bool ReadState(Archive& archive, const BLString& name);
  ParticleEffect* Get() const { return mEffect; }
  const BLString& GetName() const { return mName; }

 private:
  ParticleEffect* mEffect = nullptr;
  BLString mName;
};
