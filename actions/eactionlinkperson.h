#pragma once
// EActionLinkPerson: the owner takes a person along as arrested, the person
// standing at its offset in front of him. A rescue dog hands the person a
// link of its own instead, so that the person leads the dog.
#include "actions/eaction.h"

class EActionLinkPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLinkPerson";
  static constexpr float kDogReach = 50.0f;
  static constexpr float kReach = 75.0f;

  EActionLinkPerson() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* person);
  int Update() override;
  // Parameter 0: the person's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
};
