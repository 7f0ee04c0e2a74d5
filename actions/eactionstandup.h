#pragma once
// EActionStandUp: a person lying as a ragdoll gets up: the physics lets go
// of it, it moves to a free place near by and plays "standup3".
#include "actions/eaction.h"

class EActionStandUp : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionStandUp";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float seconds);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mSeconds = 0.0f;
  float mElapsed = 0.0f;
  bool mRisen = false;
};
