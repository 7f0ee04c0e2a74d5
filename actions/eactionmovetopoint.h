#pragma once
// EActionMoveToPoint: the owner glides in a straight line onto a position and
// rotation while its speed blends from its own to the final speed and its
// rotation from its own to the target's, by time or by the distance covered.
#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/quaternion.h"

class EActionMoveToPoint : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMoveToPoint";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // Onto the position and rotation; a duration of 0 or less blends by the
  // distance covered.
  bool Init(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float speed,
            float duration);
  int Update() override;
  // Parameter 0: the final speed.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTargetPosition;
  Quaternion mTargetRotation;
  VisVector_cl mStartPosition;
  Quaternion mStartRotation;
  VisVector_cl mDirection;
  float mFinalSpeed = 0.0f;
  float mStartSpeed = 0.0f;
  float mDistance = 0.0f;
  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  bool mFirstStep = true;
};
