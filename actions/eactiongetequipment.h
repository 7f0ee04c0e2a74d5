#pragma once
// EActionGetEquipment: a person takes a piece of equipment out of a vehicle
// (or from another object within 200): it drops what it carried, the
// equipment door opens (0.9 s), the person takes the new equipment, the door
// closes (0.5 s) with a sound. Not interruptible.
#include "actions/eaction.h"

class EActionGetEquipment : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionGetEquipment";
  static constexpr float kReach = 200.0f;
  static constexpr float kOpenTime = 0.9f;
  static constexpr float kCloseTime = 0.5f;

  EActionGetEquipment() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without target or for the equipment value 0.
  bool Init(EGenericObject* owner, EGenericObject* target, int equipment);
  int Update() override;
  // Owner; 0 the target, 1 the equipment.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mEquipment = 0;
  float mElapsed = 0.0f;
  int32_t mState = 0;
  bool mDropOld = true;
};
