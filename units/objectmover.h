#pragma once
// ObjectMover: slides one world object in a straight line to a target while
// turning it by spherical interpolation toward a target orientation, one step
// per game step. Each step moves the object by its speed value, blended from
// the value it had at the start toward an end value; a move is paced by the
// distance covered, or by time when it has a duration. The transporters move
// their transport model with it, one segment at a time.
#include "baselib/streams/serializable.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/quaternion.h"

class Archive;
class EGenericObject;

class ObjectMover : public Serializable {
 public:
  // Nearer targets end a move at once.
  static constexpr float kMinimumDistance = 0.001f;

  // Arms a move; nothing happens until the next step.
  void Start(const VisVector_cl& targetPosition, const VisMatrix3x3_cl& targetRotation, float endSpeed,
             float duration);
  // One step of the object; true while the move goes on.
  bool Step(EGenericObject& object);
  bool SerializeTo(Archive& archive) override;
  // False, logged, for a cut or damaged block (the mover then keeps its
  // old state).
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTargetPosition;
  Quaternion mTargetOrientation;
  VisVector_cl mStartPosition;
  Quaternion mStartOrientation;
  VisVector_cl mDirection;
  float mEndSpeed = 0.0f;
  float mStartSpeed = 0.0f;
  float mDistance = 0.0f;
  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  bool mArmed = false;
};
