#pragma once
// EActionJumppadBlowup: runs on the folded jump pad laid in front of an open
// house. It makes the inflated pad hidden at the same place, waits until that
// place is free, inflates the folded pad, shows the inflated one, tells the
// house its pad is installed, sends the civilians inside to it and removes
// the folded pad.
#include <cstdint>

#include "actions/eaction.h"

class EOpenHouse;

class EActionJumppadBlowup : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionJumppadBlowup";
  static constexpr const char16_t* kInflatedPrototype = u"mod:Prototypes/Objects/Equipment/jumppad02.z4p";
  // The save stream version from which the inflation's time is stored.
  static constexpr int kAnimationTimeVersion = 278;
  // The house's jump pad states.
  enum PadState : int32_t { kNoPad = 0, kInstalling = 1, kInstalled = 2, kDeinstalling = 3 };

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or an open house; without the inflated pad's
  // prototype it answers true and the action ends in its first step.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  // Aborted: the house has no pad.
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mJumppadId = -1;
  int32_t mPhase = 0;
  int32_t mHouseId = -1;
  float mRestoreAnimationTime = -1.0f;
};
