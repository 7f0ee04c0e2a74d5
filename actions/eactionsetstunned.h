#pragma once
// EActionSetStunned: a person blinded by a flash grenade. After a random
// delay of up to a second the person staggers ("getblended") for 5 s, then
// takes up again the animation it had when the action was bound.
// States: 0 blinded, 1 the delay, 2 staggering, 3 the end.
#include "actions/eaction.h"

class EActionSetStunned : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionSetStunned";
  static constexpr float kStagger = 5.0f;
  // The blinding lasts this much beyond the delay.
  static constexpr float kBlindedFor = 5.5f;
  static constexpr uint32_t kMaxAnimationName = 256;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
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
