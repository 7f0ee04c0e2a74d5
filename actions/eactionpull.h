#pragma once
// EActionPull: a person takes hold of a heavy object within 100 and drags
// it; the object follows at the offset and turn recorded at the hold.
// States: 0 not yet holding, 1 holding (the animation runs).
#include "actions/eaction.h"

class EActionPull : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPull";
  static constexpr float kReach = 100.0f;

  EActionPull() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Parameter 0: the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mState = 0;
};
