/*
 * Keeps the geoms, joints, pose and motion of one rigid body and passes changes on to its ODE body
 * through PHWorld. Velocities and forces are read from ODE while mOdeBody is set and from the
 * body's own members otherwise. Setting a pose also refreshes the world bounds of the geoms, which
 * GetBounds later merges. For coming to rest, UpdateRestState gathers speed samples, ReadyToRest
 * judges their averages, and Rest and WakeUp switch the state and clear the samples.
 */
#include "physics/phbody.h"

#include <algorithm>
#include <cmath>

#include "baselib/core/blerror.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"

namespace {

// An infinite or NaN velocity counts as 0; added to the running sums, it would spoil each later
// average until they are cleared.
float SafeLength(const VisVector_cl& v) {
  const float length = v.GetLength();
  return std::isfinite(length) ? length : 0.0f;
}

}  // namespace

PHBody::PHBody() : mName("") {}

// The body owns its geoms and joints, so deleting it also deletes joints that tie other bodies to
// it.
PHBody::~PHBody() {
  // A joint is listed under both of its bodies: the other body lets go of it too.
  while (!mJoints.empty()) {
    PHJoint* joint = mJoints.back();
    mJoints.pop_back();
    PHBody* other = joint->GetFirstBody() == this ? joint->GetSecondBody() : joint->GetFirstBody();
    if (other != nullptr && other != this) {
      auto& list = other->mJoints;
      auto it = std::find(list.begin(), list.end(), joint);
      if (it != list.end()) list.erase(it);
    }
    delete joint;
  }
  for (PHGeom* geom : mGeoms) delete geom;
}

// ---------------------------------------------------------------- geoms

void PHBody::AddGeom(PHGeom* geom) {
  // The body takes ownership of the geom and adds its mass and volume to the totals.
  if (geom == nullptr) return;
  mGeoms.push_back(geom);
  geom->SetBody(this);
  mSmallestExtent = std::min(mSmallestExtent, geom->GetMinExtent());
  mMass += geom->GetMass();
  mVolume += geom->GetVolume();
  // Zero means not computed yet; GetDensityFigure works it out again at its next call.
  mDensityFigure = 0.0f;
}

PHGeom* PHBody::GetGeom(int index) const {
  return index >= 0 && index < GetNumGeoms() ? mGeoms[static_cast<size_t>(index)] : nullptr;
}

void PHBody::ReplaceGeom(int index, PHGeom* geom) {
  if (index < 0 || index >= GetNumGeoms()) return;
  // The old geom is deleted and its slot reused, so the indices of the other geoms hold.
  delete mGeoms[static_cast<size_t>(index)];
  mGeoms[static_cast<size_t>(index)] = geom;
  if (geom != nullptr) geom->SetBody(this);
}

// Deletes the geom if this body lists it, and leaves it alone otherwise. Geoms after it move down
// one index.
void PHBody::RemoveGeom(PHGeom* geom) {
  auto it = std::find(mGeoms.begin(), mGeoms.end(), geom);
  if (it == mGeoms.end()) return;
  mGeoms.erase(it);
  delete geom;
}

float PHBody::GetDensityFigure() {
  if (mDensityFigure == 0.0f) {
    float sum = 0.0f;
    for (PHGeom* geom : mGeoms) {
      const float v = geom->GetVolume();
      // Geoms without volume are left out, which also keeps the division from meeting a zero.
      if (v > 0.0f) sum += mVolume / v * geom->GetDensity();
    }
    mDensityFigure = sum;
  }
  return mDensityFigure;
}

// ---------------------------------------------------------------- joints

void PHBody::AddJoint(PHJoint* joint) {
  // Enters the joint in this body's list alone. The destructor expects to find it under both
  // bodies.
  if (joint != nullptr) mJoints.push_back(joint);
}

PHJoint* PHBody::GetJoint(int index) const {
  return index >= 0 && index < GetNumJoints() ? mJoints[static_cast<size_t>(index)] : nullptr;
}

// Takes the joint off this list without deleting it and without touching the other body's list.
bool PHBody::RemoveJoint(PHJoint* joint) {
  auto it = std::find(mJoints.begin(), mJoints.end(), joint);
  if (it == mJoints.end()) {
    BLError error("The joint can't be removed because it is not attached to this body.", 2, nullptr, -1);
    return false;
  }
  mJoints.erase(it);
  return true;
}

// ---------------------------------------------------------------- pose

void PHBody::SetPosition(const VisVector_cl& p) {
  // The previous position is set along with the current one, so GetInterpolatedPosition returns p
  // at once instead of sliding there from the old place.
  mPosition = mPreviousPosition = mStoredPosition = mPositionCopy = p;
  PHWorld::SetBodyPosition(this, p);
  // Must follow the assignment above, because the bounds are computed from mPosition.
  UpdateAllGeomBounds();
  mPositionSet = true;
  if (mOwner != nullptr) mOwner->UpdatePosition();
}

void PHBody::SetRotation(const VisMatrix3x3_cl& r) {
  mRotation = mRotationCopy = mPreviousRotation = r;
  PHQuaternion q;
  QuaternionFromMatrix(q, r);
  // Both ends of the interpolation get the new orientation, so the body doesn't visibly turn
  // towards it.
  mStoredQuaternion = mPreviousQuaternion = q;
  PHWorld::SetBodyRotation(this, r);
  UpdateAllGeomBounds();
  mRotationSet = true;
}

// ---------------------------------------------------------------- motion

VisVector_cl PHBody::GetLinearVelocity() const {
  // The simulation changes ODE's value, not the member, so the member serves just for a body
  // without an ODE body.
  return mOdeBody != nullptr ? PHWorld::GetBodyLinearVelocity(this) : mLinearVelocity;
}

VisVector_cl PHBody::GetAngularVelocity() const {
  return mOdeBody != nullptr ? PHWorld::GetBodyAngularVelocity(this) : mAngularVelocity;
}

VisVector_cl PHBody::GetForce() const { return mOdeBody != nullptr ? PHWorld::GetBodyForce(this) : mForce; }

void PHBody::SetLinearVelocity(const VisVector_cl& v) {
  mLinearVelocity = v;
  PHWorld::SetBodyLinearVelocity(this, v);
}

void PHBody::SetAngularVelocity(const VisVector_cl& v) {
  mAngularVelocity = v;
  PHWorld::SetBodyAngularVelocity(this, v);
}

void PHBody::SetForce(const VisVector_cl& f) {
  mForce = f;
  PHWorld::SetBodyForce(this, f);
}

void PHBody::AddForceAtPosition(const VisVector_cl& position, const VisVector_cl& force) {
  if (mOwner != nullptr && mOwner->IsStatic()) return;
  // ODE doesn't step a disabled body, so the owner is woken before the force is added.
  if (mOwner != nullptr) mOwner->WakeUp();
  PHWorld::AddBodyForceAtPosition(this, position, force);
}

// ---------------------------------------------------------------- rest

bool PHBody::IsResting() const { return PHWorld::IsBodyDisabled(this); }

// Without an ODE body, mResting records the rest. The force is cleared here and in the world, so
// none is left over for the next waking, and the cleared statistics make the body gather a full
// period again before it can rest.
void PHBody::Rest() {
  if (mOdeBody != nullptr)
    PHWorld::DisableBody(this);
  else
    mResting = true;
  mForce.SetZero();
  PHWorld::SetBodyForce(this, mForce);
  for (PHGeom* geom : mGeoms) geom->SetContactDepth(-1.0f);
  mDampingSteps = 0;
  ClearRestStatistics();
  PHWorld* world = mOwner != nullptr ? mOwner->GetWorld() : nullptr;
  mRestStamp = world != nullptr ? world->GetControlStepCounter() : 0;
}

void PHBody::WakeUp() {
  // A body of a static owner isn't enabled, but its resting flag and statistics are still cleared.
  if (mOwner == nullptr || !mOwner->IsStatic()) PHWorld::EnableBody(this);
  mResting = false;
  ClearRestStatistics();
}

void PHBody::ClearRestStatistics() {
  mSpeedSum = mSpinSum = mAverageSpeed = mAverageSpin = 0.0f;
  mSampleCount = 0;
}

// The number of samples to gather before resting is judged. For an owner's period of 30 it is 10
// under load, 90 when floating and 30 otherwise; load takes precedence over floating. The division
// drops the remainder, so a loaded owner's period of 2 gives 0, for which ReadyToRest returns
// false.
int PHBody::GetRestPeriod() const {
  if (mOwner == nullptr) return 30;
  int p = mOwner->GetRestPeriod();
  const bool loaded = mOwner->GetLoad(0) != 0;
  if (loaded)
    p /= 3;
  else if (mOwner->IsFloating())
    p *= 3;
  return p;
}

void PHBody::UpdateRestState(float linearDamping, float angularDamping, uint32_t stepCounter) {
  const float v = SafeLength(GetLinearVelocity());
  const float w = SafeLength(GetAngularVelocity());
  const int p = GetRestPeriod();
  ++mSampleCount;
  mSpeedSum += v;
  mSpinSum += w;
  // With a period of 30, averages exist from sample 31 on. They cover all samples since the last
  // clearing, not a sliding window.
  if (mSampleCount > p) {
    mAverageSpeed = mSpeedSum / static_cast<float>(mSampleCount);
    mAverageSpin = mSpinSum / static_cast<float>(mSampleCount);
  } else if (!ReadyToRest(stepCounter) && v < 3.0f && w < 0.2f && mOdeBody != nullptr && !IsResting()) {
    // Reached while samples are still being gathered: a slow, awake body is damped to help it
    // settle.
    PHWorld::DampBody(this, linearDamping, angularDamping);
  }
  // One fast step throws the history away, so a body must stay slow for a whole period. The limit
  // of 1000 samples keeps old motion from weighing on the average indefinitely.
  if (v > 30.0f || w > 1.5f || mSampleCount > 1000) ClearRestStatistics();
}

bool PHBody::ReadyToRest(uint32_t stepCounter) const {
  const int p = GetRestPeriod();
  const uint32_t period = static_cast<uint32_t>(2 * p);
  // Rest is considered just at every second period: with a period of 30, at steps 60, 120 and so
  // on. The zero test also guards the remainder.
  if (period == 0 || stepCounter % period != 0) return false;
  if (mSampleCount <= p) return false;
  const float a = mAverageSpeed, b = mAverageSpin;
  const bool loaded = mOwner != nullptr && mOwner->GetLoad(0) != 0;
  // Tests run from the general to the special, and one success is enough. Average speed 5 with
  // spin 0.3 fails here, but passes below for an owner of two to four bodies. Speed 6 with spin
  // 0.15 on a single unloaded body passes only after more than 200 samples.
  if (loaded ? (a < 8.0f && b < 0.2f) : (a < 4.0f && b < 0.1f)) return true;
  const int bodies = mOwner != nullptr ? mOwner->GetNumBodies() : 1;
  if (bodies >= 2 && bodies <= 4 && a < 6.0f && b < 0.4f) return true;
  if (bodies >= 5 && a < 20.0f && b < 0.5f) return true;
  if (mSampleCount > 200 && a < 8.0f && b < 0.2f) return true;
  return false;
}

PHBodyRestState PHBody::GetRestState() const {
  PHBodyRestState s;
  s.speedSum = mSpeedSum;
  s.spinSum = mSpinSum;
  s.averageSpeed = mAverageSpeed;
  s.averageSpin = mAverageSpin;
  s.sampleCount = mSampleCount;
  s.dampingSteps = mDampingSteps;
  return s;
}

// Puts back what GetRestState returned. Whether the body is resting isn't part of it.
void PHBody::SetRestState(const PHBodyRestState& s) {
  mSpeedSum = s.speedSum;
  mSpinSum = s.spinSum;
  mAverageSpeed = s.averageSpeed;
  mAverageSpin = s.averageSpin;
  mSampleCount = s.sampleCount;
  mDampingSteps = s.dampingSteps;
}

// ---------------------------------------------------------------- interpolation

VisVector_cl PHBody::GetInterpolatedPosition() const {
  // From 10 to 20 with mInterpolation 0.25 this gives 12.5.
  return mPreviousPosition + (mPosition - mPreviousPosition) * mInterpolation;
}

const VisMatrix3x3_cl& PHBody::GetInterpolatedRotation() {
  // Without an ODE body the body's own orientation stands in for ODE's.
  const PHQuaternion current = mOdeBody != nullptr ? PHWorld::GetBodyQuaternion(this) : mStoredQuaternion;
  PHQuaternion q;
  SlerpQuaternion(q, mPreviousQuaternion, current, mInterpolation);
  MatrixFromQuaternion(mInterpolatedRotation, q);
  // The reference is to a member that the next call overwrites; copy it to keep the value.
  return mInterpolatedRotation;
}

// ---------------------------------------------------------------- bone joints

void PHBody::SetBoneJoint(int index, const VisVector_cl& local) {
  if (index < 0 || index >= kMaxBoneJoints) return;
  mBoneJoints[index] = local;
  // The count is the highest index set plus one, so setting index 3 first gives 4, with the slots
  // below it counted too.
  if (mBoneJointCount < index + 1) mBoneJointCount = index + 1;
}

void PHBody::SetBoneJointWorld(int index, const VisVector_cl& world) {
  // The transposed rotation undoes the body's rotation, so this is the inverse of
  // GetBoneJointWorld. For an unrotated body at x = 10, world x = 12 is stored as 2. The pose must
  // be set first.
  SetBoneJoint(index, mRotation.TransposedMul(world - mPosition));
}

VisVector_cl PHBody::GetBoneJoint(int index) const {
  return index >= 0 && index < kMaxBoneJoints ? mBoneJoints[index] : VisVector_cl();
}

VisVector_cl PHBody::GetBoneJointWorld(int index) const { return mRotation * GetBoneJoint(index) + mPosition; }

VisVector_cl PHBody::GetBoneJointInterpolated(int index) {
  const VisMatrix3x3_cl& r = GetInterpolatedRotation();
  return r * GetBoneJoint(index) + GetInterpolatedPosition();
}

// ---------------------------------------------------------------- geom placement

VisVector_cl PHBody::GetGeomWorldPosition(int index) const {
  const PHGeom* geom = GetGeom(index);
  return geom != nullptr ? mRotation * geom->GetLocalPosition() + mPosition : mPosition;
}

VisMatrix3x3_cl PHBody::GetGeomWorldRotation(int index) const {
  const PHGeom* geom = GetGeom(index);
  return geom != nullptr ? mRotation * geom->GetLocalRotation() : mRotation;
}

void PHBody::UpdateGeomBounds(int index, const VisVector_cl* position, const VisMatrix3x3_cl* rotation) {
  PHGeom* geom = GetGeom(index);
  if (geom == nullptr) return;
  // A null position or rotation stands for the body's own, so bounds can also be computed for
  // another pose.
  const VisVector_cl& p = position != nullptr ? *position : mPosition;
  const VisMatrix3x3_cl& r = rotation != nullptr ? *rotation : mRotation;
  const VisVector_cl& t = geom->GetLocalPosition();
  VisVector_cl corners[8];
  float bounds[6];
  if (geom->GetClass() == PHGeom::kSphere) {
    const float radius = static_cast<PHSphereGeom*>(geom)->GetRadius();
    // A sphere's bounds come from its centre and radius, since turning it doesn't change them:
    // centre 5 and radius 2 give 3 and 7. Its corners are moved but not rotated.
    const VisVector_cl m = r * t + p;
    const VisVector_cl* local = geom->GetLocalCorners();
    for (int i = 0; i < 8; ++i) corners[i] = m + local[i];
    for (int i = 0; i < 3; ++i) {
      bounds[i] = m[i] - radius;
      bounds[3 + i] = m[i] + radius;
    }
  } else {
    const VisMatrix3x3_cl& g = geom->GetLocalRotation();
    for (int i = 0; i < 3; ++i) {
      // Minimum in 0 to 2, maximum in 3 to 5. They start inverted, so the first corner replaces
      // both.
      bounds[i] = 1e38f;
      bounds[3 + i] = -1e38f;
    }
    for (int c = 0; c < 8; ++c) {
      // The geom's own rotation and offset come first, then the body's; swapped, the offset would
      // not turn with the body.
      corners[c] = r * (g * geom->GetLocalCorner(c) + t) + p;
      for (int i = 0; i < 3; ++i) {
        bounds[i] = std::min(bounds[i], corners[c][i]);
        bounds[3 + i] = std::max(bounds[3 + i], corners[c][i]);
      }
    }
  }
  geom->SetWorldCorners(corners);
  geom->SetBounds(bounds);
}

void PHBody::UpdateAllGeomBounds() {
  for (int i = 0; i < GetNumGeoms(); ++i) UpdateGeomBounds(i);
}

// Merges the bounds stored in the geoms, so they are as current as the last UpdateGeomBounds.
// Without geoms the minimum stays above the maximum. The array is a member, rewritten at each
// call.
const float* PHBody::GetBounds() {
  for (int i = 0; i < 3; ++i) {
    mBounds[i] = 1e38f;
    mBounds[3 + i] = -1e38f;
  }
  for (PHGeom* geom : mGeoms) {
    const float* b = geom->GetBounds();
    for (int i = 0; i < 3; ++i) {
      mBounds[i] = std::min(mBounds[i], b[i]);
      mBounds[3 + i] = std::max(mBounds[3 + i], b[3 + i]);
    }
  }
  return mBounds;
}

// Copies the name, collision settings and geoms; pose, motion and joints are not carried over.
// Mass and volume build up again through AddGeom.
PHBody* PHBody::Clone() const {
  PHBody* body = PHWorld::CreateBody();
  body->SetName(mName);
  body->mCollisionMode = mCollisionMode;
  body->mRollingFriction = mRollingFriction;
  body->mCategoryBits = mCategoryBits;
  body->mCollideBits = mCollideBits;
  for (const PHGeom* geom : mGeoms)
    if (PHGeom* copy = geom->Clone()) body->AddGeom(copy);
  // Set after the geoms, because AddGeom may lower it.
  body->mSmallestExtent = mSmallestExtent;
  return body;
}
