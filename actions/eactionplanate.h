#pragma once
// EActionPlanate: a wheel loader pushes an object flat: two seconds of
// bulldozing, dust after the first, then the object is a destroyed bush that
// blocks nothing.
#include <cstdint>

#include "actions/eaction.h"

class EActionPlanate : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPlanate";
  static constexpr const char* kFlatModel = "mod:Models/Objects/Bushes/destroyedbush.V3O";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Only a wheel loader planes.
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Owner; 0 the target's id, 1 whether the dust started.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mDustStarted = 0;
  // Seconds since the start; below 0 before the first step.
  float mElapsed = -1.0f;
};
