#pragma once
// EActionOpenDoor: opens one door of an open house when the owner stands near
// it; it never aborts, it says why the door stayed shut.
#include <cstdint>

#include "actions/eaction.h"

class EOpenHouse;

class EActionOpenDoor : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionOpenDoor";
  // The farthest the owner may stand from the door's centre.
  static constexpr float kMaxDistance = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or a house.
  bool Init(EGenericObject* owner, EOpenHouse* house, int doorId);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mHouseId = -1;
  int32_t mDoorId = -1;
};
