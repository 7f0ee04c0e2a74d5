#pragma once
// EActionEmitParticles: runs a particle effect at the owner for a time. The
// effect is made, placed and sent to the clients once; it goes with the
// action. It is not saved: a loaded action makes it anew in its next step.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionEmitParticles : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEmitParticles";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // False (logged) for an effect name that is not a plain name.
  bool Init(EGenericObject* owner, const char* effect, float seconds);
  // Done once the time run exceeds the duration, after the effect ran at
  // least one step.
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mEffectName;
  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  ActionParticleEffect mEffect;
  // The effect was made (none is made again once it is gone); it was sent
  // to the clients since it was made or read.
  bool mMade = false;
  bool mSent = false;
};
