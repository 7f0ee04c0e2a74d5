#pragma once
// EActionFightPerson: a person punches another at close range every step
// until the victim is injured; the victim may hit back. Out of reach for a
// second, the fight ends.
#include "actions/eaction.h"

class EActionFightPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFightPerson";
  static constexpr float kReach = 50.0f;
  static constexpr float kOutOfReachTime = 1.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Both persons.
  bool Init(EGenericObject* owner, EGenericObject* victim, bool counterAttack, float damage, bool counterIfArrester);
  int Update() override;
  // Both go back to idle (the victim when it is idle and not injured).
  void End(bool aborted) override;
  // Parameter 0: the victim's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  bool mFirstStep = true;
  int32_t mStepCount = 0;
  bool mCounterAttack = false;
  bool mCounterIfArrester = false;
  float mOutOfReachTime = 0.0f;
  float mDamage = 1.0f;
};
