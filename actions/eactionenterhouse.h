#pragma once
// EActionEnterHouse and EActionLeaveHouse: a person goes in through an open
// house's entrance door or out of it.
#include "actions/eaction.h"
#include "actions/movestep.h"

class EOpenHouse;

class EActionEnterHouse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterHouse";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without a house and for a locked one.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mHouseId = -1;
  MoveRoute mRoute;
};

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
