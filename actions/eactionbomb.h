#pragma once
// EActionBomb: the bomb object's countdown; it explodes, sets itself and the
// open house it stands on burning, and disappears five seconds later.
#include "actions/eaction.h"

class EActionBomb : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionBomb";
  // The bomb stays this long after the explosion.
  static constexpr float kAfterglow = 5.0f;
  // The depth below the bomb searched for the house it stands on.
  static constexpr float kHouseDepth = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* bomb, float duration, int causeId);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  int32_t mCauseId = -1;
};
