#pragma once
// EActionEvacuate: a vehicle announces an evacuation and sends every
// civilian of an open house that can go to a random point beyond the
// entrance.
#include <cstdint>

#include "actions/eaction.h"

class EOpenHouse;

class EActionEvacuate : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEvacuate";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Without a house: nothing to evacuate. With one: false unless the owner
  // is a vehicle and the house an open house.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mHouseId = -1;
};
