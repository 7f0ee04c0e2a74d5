#pragma once
// EActionAskPerson: a unit questions a person within 50 units: the person
// turns to it and stands still for 5 s, and one of its answers reaches the
// unit's player's ticker. A gangster answers by its role instead.
#include "actions/eaction.h"

class EActionAskPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionAskPerson";
  static constexpr float kReach = 50.0f;
  static constexpr float kStandStill = 5.0f;
  // The talking lasts at most this many steps.
  static constexpr int kMaxSteps = 50;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* person);
  int Update() override;
  // Parameter 0: the person's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  bool mFirstStep = true;
  int32_t mStepCount = 0;
};
