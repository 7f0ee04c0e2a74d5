#pragma once
// EActionDogDig: a rescue dog digs in the snow for some seconds, throwing up
// snow; out of the snow it is done in its first step.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionDogDig : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDogDig";
  static constexpr const char* kEffectName = "dogsnow01";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float seconds);
  int Update() override;
  // Destroys the snow effect.
  void End(bool aborted) override;
  // Owner; 0 the time left.
  void GetInfo(ActionCallback* callback) override;
  // The time left (the effect is not kept: a loaded dig looks at the snow
  // again in its next step).
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // Whether the owner's ground position lies in a virtual area with snow.
  static bool StandsInSnow(EGenericObject& owner);
  ParticleEffect* GetEffect() const { return mEffect.Get(); }

  float mTimeLeft = 0.0f;
  bool mDigStarted = false;

 private:
  ActionParticleEffect mEffect;
};
