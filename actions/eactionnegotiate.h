#pragma once
// EActionNegotiate: a unit talks to a person for 3 s, or speaks through the
// megaphone towards another object (a house, a vehicle) for 5 s.
#include "actions/eaction.h"

class EActionNegotiate : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionNegotiate";
  static constexpr float kReach = 100.0f;
  static constexpr float kHouseReach = 225.0f;
  static constexpr float kTalkTime = 3.0f;
  static constexpr float kMegaphoneTime = 5.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // A person owner takes its idle animation again.
  void End(bool aborted) override;
  // Parameter 0: the target id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  bool mFirstStep = true;
  float mTimeLeft = 0.0f;
};
