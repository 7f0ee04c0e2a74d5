#pragma once
// EActionInterruptAnim: the owner plays an animation once (or for at most a
// time) and then shows again what it showed before, or, with the
// return-to-idle flag, a person takes its idle animation.
#include "actions/eaction.h"

class EActionInterruptAnim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionInterruptAnim";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // False for an empty name. The flag holds only for a person.
  bool Init(EGenericObject* owner, const BLString& animation, bool toIdle);
  // Init, then at most the time (0: no limit).
  bool InitWithTime(EGenericObject* owner, const BLString& animation, float seconds, bool toIdle);
  // Done at once when the model lacks the animation; else when it has
  // played, or the time is up.
  int Update() override;
  // Normal or aborted: the animation before, or the person's idle one.
  void End(bool aborted) override;
  // Words 0: the animation, 1: the one restored, 2: return to idle.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mReturnAnimation;
  BLString mAnimation;
  bool mStartPending = true;
  bool mReturnToIdle = false;
  float mMaxTime = 0.0f;
  float mElapsed = 0.0f;
};
