#pragma once
// EActionCheckSeat: a person at a waiting point checks that it is still
// there and within 50 units of it.
#include "actions/eaction.h"

class WaitingPoint;

class EActionCheckSeat : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCheckSeat";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, WaitingPoint* point);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPointId = -1;
};
