#pragma once
// EActionCheckMolotov: the thrown molotov bottle bursts at its first contact
// and heats the fire objects around it; it leaves the world when its
// explosion has ended. States: 0 flying, 1 burst.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionCheckMolotov : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionCheckMolotov";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* bottle, float power, float radius, int causeId);
  int Update() override;
  // Parameters 0 and 1: the power and the radius.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  float mPower = 4000.0f;
  float mRadius = 250.0f;
  ActionParticleEffect mExplosion;
  int32_t mCauseId = -1;

 private:
  void Burst();
};
