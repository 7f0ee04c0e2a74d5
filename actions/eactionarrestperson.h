#pragma once
// EActionArrestPerson: a policeman walks up to a person, turns to it,
// overpowers it in a fist fight when told to, and takes it along through
// EActionLinkPerson. States: 0 approach, 1 close in, 2 link, 3 finish.
#include "actions/eaction.h"

class EActionArrestPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionArrestPerson";
  static constexpr float kCloseGap = 10.0f;
  static constexpr float kFollowHold = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* person, bool fight);
  int Update() override;
  // Parameters 0 and 1: the target id, the fight flag.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  int32_t mTargetId = -1;
  bool mFight = false;

 private:
  void TurnToTarget(EGenericObject* target);
};
