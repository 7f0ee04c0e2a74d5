#pragma once
// EActionRedirectCar: a vehicle turned back, or leaving a stop, takes up its
// object path again: it reverses its direction on the path (unless told to
// keep it), drives back to the path when it is off it, and drives on along
// the path from the nearest waypoint.
#include <cstdint>

#include "actions/eaction.h"

class EActionRedirectCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRedirectCar";
  // Within this distance of the path and this turn to its segment the
  // vehicle is on its path.
  static constexpr float kNearPath = 70.0f;
  static constexpr float kNearTurn = 0.34906587f;
  // The save stream version that added the skip flag.
  static constexpr int kSkipFlagVersion = 277;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False unless the owner is a vehicle with an object path.
  bool Init(EGenericObject* owner, bool doNotChangeDirection, bool skipCheckOnFirst);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The nearest segment of the lane of the driving direction: within reach;
  // mRejoinWaypoint becomes its first waypoint.
  bool IsNearPath();
  // A drive to the first free waypoint ahead of the rejoin waypoint.
  void BuildReturnRoute();

  bool mFirstStep = true;
  bool mDoNotChangePathDirection = false;
  int32_t mRejoinWaypoint = -1;
  bool mSkipCheckOnFirst = false;
};
