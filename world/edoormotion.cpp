/*
 * Swings a door entity between closed and open by counting game time and turning the elapsed share
 * into an angle. Open and Close only set the state and restart the time; Update advances it,
 * writes the rotation to the entity and settles the state at the end. RotationAt joins the owner's
 * turn, the rest pose and the angle, and caches the product of the first two. ApplyPose takes the
 * same path without moving time, which loading relies on.
 */
#include "world/edoormotion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "world/eprototypedoor.h"
#include "world/scenelink.h"

namespace doormotion {

// Has no slope at either end, so the door starts and stops softly: 0.25 gives 2.5 * 0.0625 =
// 0.156, and 0.5 gives 0.5.
float SmoothStep(float t) { return (3.0f - 2.0f * t) * t * t; }

// One fixed step of game time at the game speed.
float StepTime() {
  const int ticks = cvar::z4_tickspersecond().GetInt();
  return (ticks > 0 ? 1.0f / float(ticks) : 0.05f) * cvar::z4_gamespeed().GetFloat();
}

}  // namespace doormotion

int EDoorMotion::Open(float duration) {
  const int before = mState;
  if (mState == kOpening || mState == kOpen) return before;
  mOpenDuration = duration;
  mElapsed = 0.0f;
  mState = kOpening;
  return before;
}

void EDoorMotion::Close(float duration) {
  if (mState == kClosed || mState == kClosing) return;
  mCloseDuration = duration;
  mElapsed = 0.0f;
  mState = kClosing;
}

float EDoorMotion::Progress() const {
  const float duration = mState == kOpening ? mOpenDuration : mCloseDuration;
  // Written as a negation so that zero, negative and NaN durations all count as finished and never
  // reach the division.
  if (!(duration > 0.0f)) return 1.0f;
  return std::min(mElapsed / duration, 1.0f);
}

float EDoorMotion::GetAngle() const {
  const float full = mDoor != nullptr ? mDoor->mOpenAngle : 0.0f;
  switch (mState) {
    case kOpening: return doormotion::SmoothStep(Progress()) * full;
    // Closing runs the same curve backwards: after a quarter of the time the angle is still 0.844
    // of the full one.
    case kClosing: return doormotion::SmoothStep(1.0f - Progress()) * full;
    case kOpen: return full;
    default: return 0.0f;
  }
}

VisMatrix3x3_cl EDoorMotion::Turn(float angle) const {
  const VisVector_cl axis = mDoor != nullptr ? mDoor->mAxis : VisVector_cl(0, 0, 1);
  return VisMath_cl::EulerToMatrix(axis.z * angle, axis.y * angle, axis.x * angle);
}

VisMatrix3x3_cl EDoorMotion::RotationAt(float angle) const {
  // The owner's rotation times the rest rotation, kept while the owner does
  // not turn.
  const VisMatrix3x3_cl owner = mOwner != nullptr ? mOwner->mRotation : VisMatrix3x3_cl();
  // The compare is on exact bytes, so the smallest turn of the owner rebuilds the base. The door's
  // part is not compared, which holds as long as its rest rotation stays the same.
  if (!mBaseReady || std::memcmp(owner.m, mBaseOwner.m, sizeof owner.m) != 0) {
    mBaseOwner = owner;
    mBase = owner * (mDoor != nullptr ? mDoor->mRotation : VisMatrix3x3_cl());
    mBaseReady = true;
  }
  const VisVector_cl axis = mDoor != nullptr ? mDoor->mAxis : VisVector_cl(0, 0, 1);
  if (axis.x != 0.0f || axis.y != 0.0f) return mBase * Turn(angle);
  // About z alone (pitch and roll 0): the base's first two columns turned.
  const float h = VisMath_cl::DegToRad(axis.z * angle);
  const float c = std::cos(h), s = std::sin(h);
  VisMatrix3x3_cl r;
  for (int i = 0; i < 3; ++i) {
    const float b0 = mBase.m[i * 3], b1 = mBase.m[i * 3 + 1];
    r.m[i * 3] = b0 * c + b1 * s;
    r.m[i * 3 + 1] = b1 * c - b0 * s;
    r.m[i * 3 + 2] = mBase.m[i * 3 + 2];
  }
  return r;
}

void EDoorMotion::Update() {
  if (!GetSceneLink().HasGame() || mState == kClosed || mEntity == nullptr) return;
  if (mState == kOpen) {
    // A vehicle resets its child entities when its turn changes: the open
    // pose goes on top of what the entity has.
    if (mOwner != nullptr && mOwner->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(mOwner)->mRotationPending)
      mEntity->SetRotationMatrix(mEntity->GetRotationMatrix() * Turn(mDoor != nullptr ? mDoor->mOpenAngle : 0.0f));
    return;
  }
  mElapsed += doormotion::StepTime();
  // The pose is written before the state settles, so the last step still sets the exact end pose.
  // After that a closed door is skipped.
  mEntity->SetRotationMatrix(RotationAt(GetAngle()));
  if (Progress() >= 1.0f) mState = mState == kOpening ? kOpen : kClosed;
}

void EDoorMotion::ApplyPose() {
  if (!GetSceneLink().HasGame() || mState == kClosed || mEntity == nullptr) return;
  mEntity->SetRotationMatrix(RotationAt(GetAngle()));
}

bool EDoorMotion::SerializeTo(Archive& a) const {
  a.Write(mOpenDuration);
  a.Write(mCloseDuration);
  a.Write(mElapsed);
  a.Write(static_cast<int>(mState));
  return true;
}

bool EDoorMotion::SerializeFrom(Archive& a) {
  float open = 1.0f, close = 1.0f, elapsed = 0.0f;
  int state = kClosed;
  if (a.Read(open) == 0 || a.Read(close) == 0 || a.Read(elapsed) == 0 || a.Read(state) == 0) return false;
  // An unknown state counts as closed instead of failing the load, and ApplyPose then leaves the
  // entity alone.
  if (state < kClosed || state > kOpen) state = kClosed;
  mOpenDuration = open;
  mCloseDuration = close;
  mElapsed = elapsed;
  mState = state;
  ApplyPose();
  return true;
}
