#pragma once
// EActionLiftDown: the owner (a platform, a lift cage, any object) moves
// straight down or up to a height at a fixed speed and carries the persons
// and objects standing in its box with it.
#include "actions/eaction.h"

class EActionLiftDown : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLiftDown";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float targetHeight, float speed, bool downward);
  int Update() override;
  // Owner; 0 the speed.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mSpeed = 0.0f;
  float mTargetHeight = 0.0f;
  bool mDownward = true;
};
