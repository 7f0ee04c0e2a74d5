#pragma once
// EActionTurnTo: the owner turns to face an object or a point; the turn
// time is the seconds a turn of 180 degrees takes (0: at once). A turn
// over time waits while the turned owner would collide.
#include "actions/eaction.h"
#include "engine/math/visvector.h"
#include "world/quaternion.h"

class EActionTurnTo : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTurnTo";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Face the object (its position read again when the turn starts).
  bool Init(EGenericObject* owner, EGenericObject* target, float turnTime);
  bool Init(EGenericObject* owner, float x, float y, float z, float turnTime);
  // Aborts when the target object is gone before the turn starts.
  int Update() override;
  // Unless a move follows, the owner stops moving once it has turned.
  void End(bool aborted) override;
  // Parameters 0 to 2: the point; 3: the target object's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The blend of a turn at the fraction of its time: helicopters ease in
  // and out, the others turn evenly.
  static float TurnFraction(float fraction, bool easing);

  VisVector_cl mPoint;
  int32_t mTargetId = -1;
  bool mFirstStep = true;
  Quaternion mStartRotation;
  Quaternion mTargetRotation;
  float mTurnTime = 0.0f;
  float mElapsed = 0.0f;
};
