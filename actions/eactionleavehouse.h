#pragma once
// EActionLeaveHouse: a person inside an open house opens the entrance door
// when needed, walks out to a free point in front of it and queues the
// record that it is in no house (EActionUpdateEnteredHouse). From a house
// whose entrance is not on the ground the person is only taken out.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EOpenHouse;
class EPerson;

class EActionLeaveHouse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveHouse";
  // The farthest the entrance point inside may be at the first step.
  static constexpr float kMaxDoorDistance = 100.0f;
  // Steps the arrival is tried again without any free point before it
  // gives up.
  static constexpr int kMaxArrivalTries = 40;

  EActionLeaveHouse() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or a house, for an owner that is not a person and
  // a house that is not an open house.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // Turns the person towards the point (the rotation alone).
  void TurnTowards(const VisVector_cl& point);

  int32_t mHouseId = -1;
  bool mDoorOpening = false;
  bool mLeaving = false;
  bool mReserved = false;
  bool mCheckDistance = true;
  VisVector_cl mTargetPosition{0.0f, 0.0f, 0.0f};
  // Arrivals tried without a free point (not saved).
  int mArrivalTries = 0;

 private:
  int Arrive(EPerson* person, EOpenHouse* house);
};
