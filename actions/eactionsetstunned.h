#pragma once
// EActionSetStunned: a person is blinded: after a random delay of up to a
// second it plays "getblended" for five seconds, then goes back to the
// animation it had when the action was bound.
#include "actions/eaction.h"

class EActionSetStunned : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionSetStunned";
  static constexpr float kStunTime = 5.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Keeps the current animation (or "idle") and draws the delay.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mDelay = 0.0f;
  BLString mReturnAnim;
  float mElapsed = 0.0f;
  int32_t mState = 0;
};
