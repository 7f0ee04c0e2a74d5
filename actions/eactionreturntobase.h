#pragma once
// EActionReturnToBase: sends a squad vehicle home to the map's exit. Here
// the action as the vehicles and the game queue it: its owner, its state and
// its save block; the drive to the exit comes with the exit points.
#include "actions/eaction.h"

class EActionReturnToBase : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionReturnToBase";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner.
  bool Init(EGenericObject* owner);
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  bool mFirstStep = true;
  VisVector_cl mBasePosition{0.0f, 0.0f, 0.0f};
};
