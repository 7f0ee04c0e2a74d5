/*
 * Keeps the pose, motion and world-space boxes of a collision object and advances it one step at a
 * time. Setters change the position, rotation or per-step velocity; Step then applies gravity,
 * moves the object, recomputes its box through UpdateBox and clears the contact flags it has just
 * read. UpdateBox turns the local corners laid out by SetBox into world corners and bounds, and
 * does nothing while its inputs are unchanged. A suspended object is taken off the world's stepped
 * list, and a real change of position or rotation puts it back. The pitch code keeps a tilt matrix
 * that is multiplied onto the base rotation when the current capsule has orientation mode 1.
 */
#include "physics/phcollisionobject.h"

#include <algorithm>
#include <cstring>

#include "baselib/core/blerror.h"
#include "physics/phcollisionmesh.h"
#include "physics/phprimitives.h"
#include "physics/phworld.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
// Pi / 6, so Pitch tilts at most 30 degrees either way from the quarter turn of kHalfPi.
constexpr float kMaxPitch = 0.5235988f;

// The box of eight corners: minimum x, y, z, maximum x, y, z.
void BoundsOf(const VisVector_cl* corners, float* bounds) {
  float x0 = corners[0].x, y0 = corners[0].y, z0 = corners[0].z;
  float x1 = x0, y1 = y0, z1 = z0;
  for (int c = 1; c < 8; ++c) {
    const VisVector_cl& p = corners[c];
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), z0 = std::min(z0, p.z);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y), z1 = std::max(z1, p.z);
  }
  bounds[0] = x0, bounds[1] = y0, bounds[2] = z0;
  bounds[3] = x1, bounds[4] = y1, bounds[5] = z1;
}

// The order of the corners is a contract: PlaceCorners reads the low corner from index 0 and the
// high one from index 6 and writes its results in the same pattern. Change the tables here and the
// sums there together.
void CornersOf(float x0, float y0, float z0, float x1, float y1, float z1, VisVector_cl* corners) {
  const float xs[8] = {x0, x1, x1, x0, x0, x1, x1, x0};
  const float ys[8] = {y0, y0, y0, y0, y1, y1, y1, y1};
  const float zs[8] = {z0, z0, z1, z1, z0, z0, z1, z1};
  for (int i = 0; i < 8; ++i) corners[i].Set(xs[i], ys[i], zs[i]);
}

// CornersOf's eight corners (the first the low one, the seventh the high
// one) turned and moved as rotation * corner + origin, bit for bit: each
// product of a matrix entry and a coordinate is taken once, the sums are
// those of the matrix's own product, in its order, then the origin's.
void PlaceCorners(const VisMatrix3x3_cl& rotation, const VisVector_cl& origin, const VisVector_cl* local,
                  VisVector_cl* world) {
  // The box is axis-aligned in its own frame, so two corners hold all six coordinates. Nine matrix
  // entries times two values each make 18 products, which the eight corners share.
  const float* m = rotation.m;
  const VisVector_cl& lo = local[0];
  const VisVector_cl& hi = local[6];
  const float ax0 = m[0] * lo.x, ax1 = m[0] * hi.x, ay0 = m[1] * lo.y, ay1 = m[1] * hi.y, az0 = m[2] * lo.z,
              az1 = m[2] * hi.z;
  const float bx0 = m[3] * lo.x, bx1 = m[3] * hi.x, by0 = m[4] * lo.y, by1 = m[4] * hi.y, bz0 = m[5] * lo.z,
              bz1 = m[5] * hi.z;
  const float cx0 = m[6] * lo.x, cx1 = m[6] * hi.x, cy0 = m[7] * lo.y, cy1 = m[7] * hi.y, cz0 = m[8] * lo.z,
              cz1 = m[8] * hi.z;
  const float ox = origin.x, oy = origin.y, oz = origin.z;
  world[0].Set(ax0 + ay0 + az0 + ox, bx0 + by0 + bz0 + oy, cx0 + cy0 + cz0 + oz);
  world[1].Set(ax1 + ay0 + az0 + ox, bx1 + by0 + bz0 + oy, cx1 + cy0 + cz0 + oz);
  world[2].Set(ax1 + ay0 + az1 + ox, bx1 + by0 + bz1 + oy, cx1 + cy0 + cz1 + oz);
  world[3].Set(ax0 + ay0 + az1 + ox, bx0 + by0 + bz1 + oy, cx0 + cy0 + cz1 + oz);
  world[4].Set(ax0 + ay1 + az0 + ox, bx0 + by1 + bz0 + oy, cx0 + cy1 + cz0 + oz);
  world[5].Set(ax1 + ay1 + az0 + ox, bx1 + by1 + bz0 + oy, cx1 + cy1 + cz0 + oz);
  world[6].Set(ax1 + ay1 + az1 + ox, bx1 + by1 + bz1 + oy, cx1 + cy1 + cz1 + oz);
  world[7].Set(ax0 + ay1 + az1 + ox, bx0 + by1 + bz1 + oy, cx0 + cy1 + cz1 + oz);
}

}  // namespace

PHCollisionObject::PHCollisionObject() : PHObject(kCollisionObject) {
  // Counts up before use, so the first object gets serial 1.
  static uint32_t sSerials = 0;
  mSerial = ++sSerials;
  // The first column of the identity rotation.
  mForward.Set(1.0f, 0.0f, 0.0f);
  mPitchMatrix = EulerToMatrix3(0.0f, kHalfPi, 0.0f);
  mSavedPitch = mPitchMatrix;
  // Fills the local corner arrays, so that UpdateBox has defined corners before a real size is
  // set.
  SetBox(0.0f, 0.0f, 0.0f);
}

PHCollisionObject::~PHCollisionObject() { delete mCapsuleBody; }

// ---------------------------------------------------------------- pose

void PHCollisionObject::PlaceWithoutBox(const VisVector_cl& position, bool keepMotion) {
  if (keepMotion) {
    // Shifts the start of the step by the same amount as the position, so their difference
    // survives; Step and GetInterpolatedPosition both read it. With start 4 and position 5, a move
    // to 20 makes the start 19. This must run before mPosition is overwritten.
    mStepStartPosition += position - mPosition;
  } else {
    mStepVelocity.SetZero();
    mPush.SetZero();
    mExtra.SetZero();
    mPreviousExtra.SetZero();
    mIdleSteps = 0;
    mLanded = false;
    // Start and position become equal, so interpolation cannot sweep the object from its old place
    // to the new one. The saved pose moves along too, so a later ReturnToSavedPose does not bring
    // the old place back.
    mStepStartPosition = position;
    mSavedPosition = position;
    mSavedRotation = mRotation;
    mSavedPitch = mPitchMatrix;
  }
  mPosition = position;
  mTurnPending = false;
}

void PHCollisionObject::SetPosition(const VisVector_cl& position, bool keepMotion) {
  const bool changed = position != mPosition;
  // The comparison has to be made before PlaceWithoutBox overwrites mPosition. Setting the same
  // position leaves a suspended object suspended, but still clears its motion unless keepMotion is
  // true.
  if (mSuspended) mPendingChange = changed;
  if (mStatic && changed) mRepositioned = 2;
  PlaceWithoutBox(position, keepMotion);
  UpdateBox();
  if (mSuspended && changed) ResumeAfterChange();
}

void PHCollisionObject::SetPoseAndRefile(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (mSuspended || mStatic || GetWorld() == nullptr) {
    SetPosition(position, false);
    SetRotation(rotation);
  } else {
    // Neither call updates the box of an object that is not static, so no box is computed from the
    // new position with the old rotation. The grid is told after both parts of the pose are in
    // place.
    PlaceWithoutBox(position, false);
    SetRotation(rotation);
  }
  RefileInGrid();
}

void PHCollisionObject::SetRotation(const VisMatrix3x3_cl& rotation) {
  // Only a suspended object asks whether the rotation changed.
  const bool changed = mSuspended && !(rotation == mRotation);
  if (mSuspended) mPendingChange = changed;
  mRotation = rotation;
  VisVector_cl forward = rotation.GetColumn(0);
  // A nearly zero column is kept as it is, because dividing by its length would give huge or
  // invalid components.
  if (forward.GetLength() >= 1e-6f) forward.Normalize();
  const bool turned = forward != mForward;
  mForward = forward;
  // In this mode the given rotation is only the base, and the pitch is multiplied on from the
  // right. Keeping the base apart lets Pitch and Step rebuild mRotation without piling one tilt on
  // another.
  if (GetCurrentCapsule().orientationMode == 1) {
    mBaseRotation = rotation;
    mRotation = mBaseRotation * mPitchMatrix;
  }
  if (mStatic) {
    if (turned) mRepositioned = 2;
    UpdateBox();
  }
  mTurnPending = false;
  if (changed) ResumeAfterChange();
}

void PHCollisionObject::SetRotationAngles(float roll, float pitch, float yaw) {
  VisMatrix3x3_cl r;
  MatrixFromEulerAngles(r, roll, pitch, yaw);
  SetRotation(r);
}

VisVector_cl PHCollisionObject::GetInterpolatedPosition() const {
  // An mInterpolation of 0 gives the start of the step and 1 the current position; with start 2,
  // position 4 and 0.25 the result is 2.5.
  return mStepStartPosition + (mPosition - mStepStartPosition) * mInterpolation;
}

void PHCollisionObject::SetStatic(bool isStatic) {
  mStatic = isStatic;
  UpdateBox();
}

void PHCollisionObject::ResumeAfterChange() {
  mPendingChange = false;
  SetSuspended(false);
}

// ---------------------------------------------------------------- box

void PHCollisionObject::SetBox(float width, float height, float length) {
  mBoxSize[0] = width;
  mBoxSize[1] = height;
  mBoxSize[2] = length;
  // The size is not among the inputs UpdateBox compares, so the cache is dropped by hand; without
  // this the old bounds would stay until the object moved. The world box itself changes at the
  // next UpdateBox.
  mBoxInputs.known = false;
  const VisVector_cl& o = mModelOffset;
  // The model offset is subtracted here and added to the origin in UpdateBox, so the box turns
  // about position + offset. Unrotated, the two cancel: width 4, offset 2 and position 10 give
  // local x from -4 to 0, origin 12 and world x from 8 to 12. A changed offset therefore needs a
  // new SetBox.
  CornersOf(-width / 2 - o.x, -height / 2 - o.y, -length / 2 - o.z, width / 2 - o.x, height / 2 - o.y,
            length / 2 - o.z, mBoxCorners);
  CornersOf(mSecondBox[0] - o.x, mSecondBox[1] - o.y, mSecondBox[2] - o.z, mSecondBox[3] - o.x, mSecondBox[4] - o.y,
            mSecondBox[5] - o.z, mSecondCorners);
}

float PHCollisionObject::GetSmallestSide() const { return Min3(mBoxSize[0], mBoxSize[1], mBoxSize[2]); }

bool PHCollisionObject::GetSecondBox(float* box) const {
  // The second box counts as present when its minimum x is below its maximum x. Otherwise the
  // caller's array is left untouched.
  if (!(mSecondBox[0] < mSecondBox[3])) return false;
  for (int i = 0; i < 6; ++i) box[i] = mSecondBox[i];
  return true;
}

bool PHCollisionObject::GetSecondBoxBounds(float* box) const {
  if (!(mSecondBox[0] < mSecondBox[3])) return false;
  // These are the world bounds of the last UpdateBox, whereas GetSecondBox returns the
  // untransformed box.
  for (int i = 0; i < 6; ++i) box[i] = mSecondBounds[i];
  return true;
}

void PHCollisionObject::UpdateBox() {
  const VisVector_cl origin = mPosition + mModelOffset;
  // The corners, bounds and mesh matrix follow from these alone (the shape changes only through SetBox).
  BoxInputs& last = mBoxInputs;
  const PHCollisionMesh* mesh = GetCollisionMesh();
  // Compares bits, not values: a change from 0 to -0 recomputes, which costs time but does no
  // harm. The mesh and its switch are included so that attaching a mesh or turning it on refreshes
  // the mesh matrix even for an object at rest.
  if (last.known && last.meshOn == mMeshCollision && last.mesh == mesh &&
      std::memcmp(&last.origin, &origin, sizeof origin) == 0 &&
      std::memcmp(&last.rotation, &mRotation, sizeof mRotation) == 0)
    return;
  last.known = true;
  last.meshOn = mMeshCollision;
  last.mesh = mesh;
  last.origin = origin;
  last.rotation = mRotation;
  PlaceCorners(mRotation, origin, mBoxCorners, mWorldCorners);
  BoundsOf(mWorldCorners, mBounds);
  if (mSecondBox[0] < mSecondBox[3]) {
    PlaceCorners(mRotation, origin, mSecondCorners, mSecondWorldCorners);
    BoundsOf(mSecondWorldCorners, mSecondBounds);
  }
  if (GetCollisionMesh() != nullptr && mMeshCollision) SetMeshMatrix(mRotation, origin);
}

// ---------------------------------------------------------------- mesh, suspension

bool PHCollisionObject::SetMeshCollision(bool on) {
  PHCollisionMesh* mesh = GetCollisionMesh();
  // Refuses only a mesh without triangles and leaves the switch as it was. Turning it on without
  // any mesh succeeds, and UpdateBox then sets no mesh matrix.
  if (on && mesh != nullptr && mesh->GetNumTriangles() == 0) {
    BLError error("You must populate the collision mesh with model data first.", 2, nullptr, -1);
    return false;
  }
  mMeshCollision = on;
  return true;
}

void PHCollisionObject::SetSuspended(bool suspended) {
  const bool was = mSuspended;
  mSuspended = suspended;
  PHWorld* world = GetWorld();
  if (world == nullptr) return;
  // The world is told only on a real transition, so repeating a call does not add or remove the
  // object twice. Without a world just the flag changes.
  if (!suspended && was) {
    world->AddSteppedObject(this);
    RefileInGrid();
  } else if (suspended && !was) {
    world->RemoveSteppedObject(this);
  }
}

void PHCollisionObject::NotifyMoved() {
  mActive = true;
  if (GetWorld() != nullptr) GetWorld()->ObjectMoved(this);
}

void PHCollisionObject::ResetCollisionState() {
  mExtra.SetZero();
  mPreviousExtra.SetZero();
  mActive = false;
}

// ---------------------------------------------------------------- motion

void PHCollisionObject::SetMoveMode(int mode) {
  if (mode != mMoveMode) mStepVelocity.SetZero();
  mMoveMode = mode;
}

void PHCollisionObject::SetStepVelocity(const VisVector_cl& velocity) {
  // An upward velocity ends ground contact at once, so the next Step treats the object as airborne
  // unless a contact sets the flags again.
  if (velocity.z > 0.0f) mOnGround = mSupported = false;
  mStepVelocity = velocity;
  mLanded = false;
}

void PHCollisionObject::SetVelocity(const VisVector_cl& velocity) {
  // mStepVelocity is a distance per step: with a step of 0.03, a velocity of 3 becomes 0.09.
  const float step = GetWorld() != nullptr ? GetWorld()->GetStepSize() : 0.03f;
  SetStepVelocity(velocity * step);
}

void PHCollisionObject::RememberVelocity(const VisVector_cl& vector) {
  mSavedVelocity = mStepVelocity;
  mSavedVector = vector;
  mRestorePending = true;
}

void PHCollisionObject::SavePose() {
  mSavedPosition = mPosition;
  mSavedRotation = mRotation;
  mSavedPitch = mPitchMatrix;
}

void PHCollisionObject::ReturnToSavedPose() {
  mRotation = mSavedRotation;
  mPosition = mSavedPosition;
  // Asks the next Step to rebuild the rotation from the base rotation and the saved pitch. A
  // SetPosition or SetRotation before then cancels the request.
  mTurnPending = true;
  mStepVelocity.SetZero();
  UpdateBox();
}

void PHCollisionObject::Step() {
  if (mStatic) return;
  if (mTouched) {
    mIdleSteps = 0;
    // A supported object in move mode 0 stops falling. mLanded then keeps the gravity code below
    // from adding a new fall while the object is on the ground without support.
    if (mOnGround && mSupported && mMoveMode == 0 && mStepVelocity.z < 0.0f) {
      mStepVelocity.z = 0.0f;
      mLanded = true;
    }
  } else {
    ++mIdleSteps;
  }
  const PHWorld* world = GetWorld();
  const float gravityZ = world != nullptr ? world->GetGravity().z : -9.81f;
  const int stepsPerSecond = world != nullptr ? world->GetStepsPerSecond() : 33;
  const float g = gravityZ / static_cast<float>(stepsPerSecond);
  if (mGravity) {
    // Touching the ground is not enough to count as grounded: an object that rises without
    // standing is still airborne.
    const bool airborne = !mOnGround || (!mStanding && mStepVelocity.z > 0.0f);
    if (airborne) {
      const float dz = mPosition.z - mStepStartPosition.z;
      mLanded = false;
      // A fall faster than 1 per step within two steps of losing support is replaced by a fraction
      // of the last vertical movement. With g = -9.81 / 33, about -0.297, and dz = -0.5, the new
      // velocity is 0.203 * -0.5, about -0.1.
      if (mStepVelocity.z < -1.0f && mStepsSinceSupport < 2)
        mStepVelocity.z = dz < 0.0f ? (g + 0.5f) * dz : 0.0f;
      else
        mStepVelocity.z += g;
    } else if (mPosition.z > mStepStartPosition.z && mStepVelocity.z < 0.0f) {
      mStepVelocity.z = 0.0f;
    } else if (!mSupported && !mLanded) {
      mStepVelocity.z += g;
    }
  }
  // Needs the old start position, so it comes before the start is overwritten, and both come
  // before the move below.
  mLastDisplacement = mPosition - mStepStartPosition;
  mStepStartPosition = mPosition;
  mStepStartRotation = mRotation;
  // The step velocity carries over to later steps, while mPush and mExtra act once and are cleared
  // in this call; mPreviousExtra keeps the last extra movement.
  mPosition.x += (mStepVelocity.x + mPush.x) + mExtra.x;
  mPosition.y += (mStepVelocity.y + mPush.y) + mExtra.y;
  mPosition.z += (mStepVelocity.z + mPush.z) + mExtra.z;
  mPreviousExtra = mExtra;
  mExtra.SetZero();
  UpdateBox();
  if (mTurnPending) {
    mRotation = mBaseRotation * mSavedPitch;
    // The box must match the rebuilt rotation before the world is told of the move.
    UpdateBox();
    if (GetWorld() != nullptr) GetWorld()->ObjectMovedWithCheck(this);
    mTurnPending = false;
  }
  UpdateBox();
  mForward = mRotation.GetColumn(0);
  mPreviousStepRotation = mRotation;
  // The counters read the contact flags, so they have to run before the flags are cleared below.
  // The next Step then sees just the contacts noted in between.
  if (mSupported)
    mStepsSinceSupport = 0;
  else
    ++mStepsSinceSupport;
  if (mOnGround)
    mStepsWithoutGround = 0;
  else
    ++mStepsWithoutGround;
  mTouched = false;
  mOnGround = mSupported = mStanding = false;
  mSteepSlope = false;
  mSlide.SetZero();
  mPush.SetZero();
  // The velocity stored by RememberVelocity comes back after the move, so whatever replaced it,
  // and the gravity added above, lasts for this one step.
  if (mRestorePending) {
    mStepVelocity = mSavedVelocity;
    mRestorePending = false;
  }
}

// ---------------------------------------------------------------- capsules and pitch

void PHCollisionObject::SetCapsule(int index, float radius, float height, int orientationMode) {
  if (index < 0 || index >= kMaxCapsules) return;
  PHCapsuleRecord& record = mCapsules[index];
  record.type = PHCapsuleRecord::kSphere;
  record.orientationMode = orientationMode;
  record.one = 1;
  record.radius = radius;
  record.diameter = 2.0f * radius;
  record.diameter2 = 2.0f * radius;
  record.height = height;
}

void PHCollisionObject::SetCapsuleShape(int index, float radius, float height, int orientationMode) {
  SetCapsule(index, radius, height, orientationMode);
  // Has to follow SetCapsule, which writes the sphere type. The index is tested again because
  // SetCapsule ignores a bad one without reporting it.
  if (index >= 0 && index < kMaxCapsules) mCapsules[index].type = PHCapsuleRecord::kCapsule;
}

void PHCollisionObject::Pitch(int direction) {
  if (direction == 0) {
    mPitchAngle = 0.0f;
    mPitchRate = 0.0f;
  } else if ((direction > 0 && mLastPitchStep < 0.0f) || (direction < 0 && mLastPitchStep > 0.0f)) {
    mPitchRate = 0.0f;
  }
  // The rate grows with each call, so a held pitch speeds up: from rest the steps are 0.002, 0.004
  // and 0.006, together 0.012 radians after three calls, and the 23rd call reaches the limit.
  // Reversing the direction starts the rate afresh.
  mPitchRate += 0.002f;
  if (direction > 0) {
    mLastPitchStep = mPitchRate;
    mPitchAngle += mPitchRate;
  } else {
    mLastPitchStep = -mPitchRate;
    mPitchAngle -= mPitchRate;
  }
  mPitchAngle = std::clamp(mPitchAngle, -kMaxPitch, kMaxPitch);
  mPitchMatrix = EulerToMatrix3(0.0f, mPitchAngle + kHalfPi, 0.0f);
  if (GetCurrentCapsule().orientationMode == 1 && direction != 0) mRotation = mBaseRotation * mPitchMatrix;
}

