#pragma once
// EActionUpdateEnteredHouse: records that a person (with the persons it leads
// and carries and the object it pulls) is now in an open house, or in none.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EOpenHouse;

class EActionUpdateEnteredHouse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUpdateEnteredHouse";
  // The farthest the person may stand from the expected point.
  static constexpr float kMaxDistance = 60.0f;

  EActionUpdateEnteredHouse() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner and for an owner that is not a person; a null
  // house records no house.
  bool Init(EGenericObject* owner, const VisVector_cl& position, EOpenHouse* house);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // 0 for no house.
  int32_t mHouseId = 0;
  VisVector_cl mPosition{0.0f, 0.0f, 0.0f};
};
