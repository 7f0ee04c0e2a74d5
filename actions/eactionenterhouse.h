#pragma once
// EActionEnterHouse: a person in front of an open house's entrance door opens
// it when needed, walks through it to a free point behind and queues the
// record of the new house (EActionUpdateEnteredHouse). A person in a
// turntable ladder's basket steps into the house directly.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EOpenHouse;
class EPerson;

class EActionEnterHouse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterHouse";
  // The farthest the entrance point in front may be at the first step.
  static constexpr float kMaxDoorDistance = 50.0f;
  // Steps the arrival is tried again without any free point before it
  // gives up.
  static constexpr int kMaxArrivalTries = 40;

  EActionEnterHouse() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or a house, for an owner that is not a person and
  // a house that is not an open house.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // Turns the person towards the point and moves it to a free place there;
  // the rotation stays as it was when there is none.
  void TurnTowards(const VisVector_cl& point);

  int32_t mHouseId = -1;
  bool mDoorOpening = false;
  bool mEntering = false;
  bool mCheckDistance = true;
  VisVector_cl mTargetPosition{0.0f, 0.0f, 0.0f};
  // Arrivals tried without a free point (not saved).
  int mArrivalTries = 0;

 private:
  int UpdateFromBasket(EPerson* person, EOpenHouse* house);
  int Arrive(EPerson* person);
};
