#pragma once
// EActionDoorSplinter: runs on an open house and smashes one of its doors
// with splinters and a sound; it ends about 4 seconds later.
#include <cstdint>

#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionDoorSplinter : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDoorSplinter";
  static constexpr const char* kEffectName = "doorsplints01";
  // The splinters fly this long.
  static constexpr float kDuration = 4.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner.
  bool Init(EGenericObject* owner, int doorId);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  ParticleEffect* GetEffect() const { return mEffect.Get(); }

  int32_t mDoorId = 0;
  float mElapsed = 0.0f;

 private:
  ActionParticleEffect mEffect;
};
