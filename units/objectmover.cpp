/*
 * Moves an object along a straight line while turning it, one call of Step at a time. Start only
 * stores the goal and arms the mover; the first Step after it reads the object's position,
 * rotation and speed, and later ones work from those. Step returns false once the move is over.
 * SerializeTo and SerializeFrom save and restore a move at any point, armed or under way, and must
 * keep the same field order.
 */
#include "units/objectmover.h"

#include <cmath>

#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace {

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The columns scaled to unit length.
VisMatrix3x3_cl NormalizeMatrixColumns(VisMatrix3x3_cl m) {
  for (int c = 0; c < 3; ++c) {
    const float length = std::sqrt(m.m[c] * m.m[c] + m.m[3 + c] * m.m[3 + c] + m.m[6 + c] * m.m[6 + c]);
    // A column of length 0 is left as it is, which avoids a division by zero.
    if (length <= 0.0f) continue;
    for (int r = 0; r < 3; ++r) m.m[3 * r + c] /= length;
  }
  return m;
}

// The order x, y, z, w is the one in which SerializeFrom fills its quaternions.
void WriteQuaternion(Archive& a, const Quaternion& q) {
  const float four[4] = {q.x, q.y, q.z, q.w};
  a.Write(four);
}

bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void ObjectMover::Start(const VisVector_cl& targetPosition, const VisMatrix3x3_cl& targetRotation, float endSpeed,
                        float duration) {
  mTargetPosition = targetPosition;
  mTargetOrientation = MatrixToQuaternion(targetRotation);
  mEndSpeed = endSpeed;
  mDuration = duration;
  mElapsed = 0.0f;
  mArmed = true;
}

bool ObjectMover::Step(EGenericObject& object) {
  // The start values are taken here and not in Start, so they are the object's state when the move
  // really begins.
  if (mArmed) {
    mArmed = false;
    object.Show();
    mStartPosition = object.mPosition;
    mStartOrientation = MatrixToQuaternion(object.mRotation);
    mStartSpeed = object.GetSpeed();
    mDirection = mTargetPosition - mStartPosition;
    const float length = Length(mDirection);
    if (length < kMinimumDistance) {
      // The distance of 0 makes any further Step return false below until Start arms the mover
      // again.
      mDistance = 0.0f;
      return false;
    }
    mDistance = length;
    mDirection = mDirection * (1.0f / length);
  }
  if (!(mDistance > 0.0f)) return false;
  // Measured before this call's move. With a distance of 10 and a steady speed of 3, covered runs
  // 0, 3, 6, 9, 12, and the fifth call ends the move.
  const float covered = Length(object.mPosition - mStartPosition);
  float fraction = 0.0f, progress = 0.0f;
  if (mDuration > 0.0f) {
    // With a duration of 1 and steps of 0.25 the fraction runs 0.25, 0.5, 0.75, 1. The fifth call
    // finds the time used up and ends the move.
    if (mDuration > mElapsed) {
      mElapsed += GetSceneLink().StepLength();
      fraction = mElapsed / mDuration;
    } else {
      fraction = 1.0f;
      // Any value above mDistance would do; it only has to pass the end test below. Until then
      // progress stays 0 in a timed move.
      progress = mDistance + 1.0f;
    }
  } else {
    fraction = covered / mDistance;
    progress = covered;
  }
  object.Show();
  // The speed is a distance per call, not per second. From 2 to 0 at a fraction of 0.25 it is 1.5.
  const float step = mStartSpeed + (mEndSpeed - mStartSpeed) * fraction;
  const VisVector_cl position = object.mPosition + mDirection * step;
  Quaternion target = mTargetOrientation;
  // Unit columns keep rounding in the blend from scaling the object.
  const VisMatrix3x3_cl rotation =
      NormalizeMatrixColumns(QuaternionToMatrix(Quaternion::Slerp(mStartOrientation, target, fraction)));
  if (object.mPlacement == PLACEMENT_NONE) object.SetHeight(position.z);
  object.MoveTo(position, rotation, true);
  if (progress > mDistance) {
    // A following move reads this as its start speed, so segments join without a jump in speed.
    object.SetSpeed(mEndSpeed);
    return false;
  }
  return true;
}

bool ObjectMover::SerializeTo(Archive& a) {
  a.Write(mStartPosition);
  WriteQuaternion(a, mStartOrientation);
  a.Write(mTargetPosition);
  WriteQuaternion(a, mTargetOrientation);
  a.Write(mStartSpeed);
  a.Write(mEndSpeed);
  a.Write(mDistance);
  a.Write(mDirection);
  a.Write(mArmed);
  a.Write(mDuration);
  return a.Write(mElapsed) != 0;
}

bool ObjectMover::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, BLString("ObjectMover"));
  // Everything is read into locals first and copied to the members only after the last check. In q
  // the first four values are the start orientation, the last four the target.
  VisVector_cl start, target, direction;
  float q[8] = {};
  float startSpeed = 0.0f, endSpeed = 0.0f, distance = 0.0f, duration = 0.0f, elapsed = 0.0f;
  bool armed = false;
  if (!in.Vector(start, "the start position") || !in.Float(q[0], "the start orientation") ||
      !in.Float(q[1], "the start orientation") || !in.Float(q[2], "the start orientation") ||
      !in.Float(q[3], "the start orientation") || !in.Vector(target, "the target position") ||
      !in.Float(q[4], "the target orientation") || !in.Float(q[5], "the target orientation") ||
      !in.Float(q[6], "the target orientation") || !in.Float(q[7], "the target orientation") ||
      !in.Float(startSpeed, "the start speed") || !in.Float(endSpeed, "the end speed") ||
      !in.Float(distance, "the distance") || !in.Vector(direction, "the direction") || !in.Bool(armed, "the armed flag") ||
      !in.Float(duration, "the duration") || !in.Float(elapsed, "the elapsed time"))
    return false;
  // An infinite or NaN value would otherwise spread through Step into the object's position and
  // rotation.
  bool finite = Finite(start) && Finite(target) && Finite(direction);
  for (float f : q) finite = finite && std::isfinite(f);
  for (float f : {startSpeed, endSpeed, distance, duration, elapsed}) finite = finite && std::isfinite(f);
  if (!finite) return in.Fail("a value that is not a number");
  mStartPosition = start;
  mStartOrientation = Quaternion{q[0], q[1], q[2], q[3]};
  mTargetPosition = target;
  mTargetOrientation = Quaternion{q[4], q[5], q[6], q[7]};
  mStartSpeed = startSpeed;
  mEndSpeed = endSpeed;
  mDistance = distance;
  mDirection = direction;
  mArmed = armed;
  mDuration = duration;
  mElapsed = elapsed;
  return true;
}
