#pragma once
// EActionCheckSeat: a civilian sent to a seat at a waiting point checks, in
// its first step, that the point is there and the civilian within 50 of it.
#include "actions/eaction.h"

class WaitingPoint;

class EActionCheckSeat : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCheckSeat";
  static constexpr float kMaxDistance = 50.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, WaitingPoint* point);
  int Update() override;
  void End(bool) override {}
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
};
