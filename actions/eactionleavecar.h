#pragma once
// EActionLeaveCar: a person leaves a vehicle that stands. Phase 0 chooses
// the door and opens it; phase 1 waits for it, closes it and puts the person
// (and the person it carries) out at a free place near the door's exit
// point; phase 2 waits for the door to close; a dog leader then goes for its
// dog. No free place leaves the person inside (logged). Not interruptible;
// aborted before phase 2 it closes the door at once.
#include "actions/eaction.h"

class EPerson;
class EVehicle;

class EActionLeaveCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveCar";
  static constexpr float kPlaceRadius = 150.0f;

  EActionLeaveCar() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or vehicle, or for an owner that is no person.
  virtual bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  float mElapsed = 0.0f;
  int32_t mState = 0;
  int32_t mDoorType = 2;  // DAT_PERSON

 private:
  // The person leaves by the rear: a stretcher team or a doctor with a
  // patient aboard, a dog, a person in a decontamination vehicle's transport.
  bool LeavesByTheRear(EPerson& person, EVehicle& vehicle) const;
  int GetOut(EPerson& person, EVehicle& vehicle);
};
