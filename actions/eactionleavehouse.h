#pragma once
// EActionLeaveHouse: a person inside an open house walks out through the
// entrance door.
#include <cstdint>

#include "actions/eaction.h"
#include "actions/movestep.h"

class EOpenHouse;

class EActionLeaveHouse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveHouse";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mHouseId = -1;
  MoveRoute mRoute;
};
