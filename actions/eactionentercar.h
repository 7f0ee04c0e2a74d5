#pragma once
// EActionEnterCar: a person boards a vehicle. Phase 0 checks the vehicle,
// the room for the person and what it brings along and the gap (at most 150,
// in the first step only), chooses the door and opens it; phase 1 waits for
// the door and boards: a carried and a led person go into transport slots,
// the person into a passenger slot (or stays outside when it only brought
// somebody); phase 2 waits for the door to close. From the water it boards
// without a door. Not interruptible.
#include "actions/eaction.h"

class EPerson;
class EVehicle;

class EActionEnterCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterCar";
  static constexpr float kMaxGap = 150.0f;
  // A person boarding a fire boat from land stands within this many times
  // the landing stage's radius of its centre.
  static constexpr float kStageReach = 1.2f;

  EActionEnterCar() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or vehicle, or for an owner that is no person.
  virtual bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mElapsed = 0.0f;
  int32_t mState = 0;
  bool mFirstStep = true;
  bool mNoDoor = false;
  int32_t mDoorType = 2;  // DAT_PERSON

 private:
  // UPDATE_RUNNING when there is room, else the answer.
  int CheckRoom(EPerson& person, EVehicle& vehicle) const;
  int CheckDistance(EPerson& person, EVehicle& vehicle) const;
  void ChooseDoor(EPerson& person, EVehicle& vehicle);
  // Phase 1 after the door: the boarding, then the door's closing.
  int Board(EPerson& person, EVehicle& vehicle);
};
