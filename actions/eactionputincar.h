#pragma once
// EActionPutInCar: a unit hands the person it carries and the one it leads
// into a vehicle's transport slots and stays outside: phase 1 chooses and
// opens the door, 2 waits for it, 3 hands over, 4 closes the door, 5 waits
// for it. Every step the vehicle must be there, within 100 and (before the
// hand-over) have a free transport slot, and nobody involved contaminated.
#include "actions/eaction.h"

class EVehicle;

class EActionPutInCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPutInCar";
  static constexpr float kMaxGap = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or for a target that is no vehicle.
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  float mElapsed = 0.0f;
  int32_t mState = 1;
  int32_t mDoorType = 2;  // DAT_PERSON

 private:
  void ChooseDoor(EVehicle& vehicle);
  void HandOver(EVehicle& vehicle);
};
