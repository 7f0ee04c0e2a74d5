#pragma once
// EActionInterruptAnim: the owner plays an animation once (or for a time)
// and then goes back to what it showed, or, with the return-to-idle flag, a
// person takes its idle animation.
#include "actions/eaction.h"
#include "baselib/strings/blstring.h"

class EActionInterruptAnim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionInterruptAnim";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const BLString& animation, bool toIdle);
  bool Init(EGenericObject* owner, const BLString& animation, float seconds, bool toIdle);
  int Update() override;
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mAnimation;
  BLString mPrevious;
  float mSeconds = 0.0f;
  float mElapsed = 0.0f;
  bool mToIdle = false;
  bool mPlaying = false;
};
