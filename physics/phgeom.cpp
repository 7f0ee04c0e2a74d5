/*
 * Holds the values of one collision shape and derives from its sizes the local corners and the
 * volume. The size setter of a kind has to run before corners, extents or volume mean anything,
 * since sizes start at zero. During a step contacts are offered one by one and the deepest is
 * kept; CommitContact then publishes its depth and opens the next round. IsUsable tells whether
 * the values fit the simulation, and Clone copies the settings but no simulation state.
 */
#include "physics/phgeom.h"

#include <cmath>

#include "physics/phbody.h"
#include "physics/phprimitives.h"
#include "physics/phsettings.h"

namespace {

constexpr float kFourThirdsPi = 4.18879f;
constexpr float kPi = 3.14159f;

bool Finite(float v) { return std::isfinite(v); }

bool FiniteVector(const VisVector_cl& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

}  // namespace

// This initializer takes the place of the 30 given at the member's declaration: a new geom starts
// with a tenth of the default friction setting.
PHGeom::PHGeom(short geomClass) : mFriction(phsettings::DefaultFriction() * 0.1f), mClass(geomClass) {}

void PHGeom::SetWorldCorners(const VisVector_cl* corners) {
  for (int i = 0; i < 8; ++i) mWorldCorners[i] = corners[i];
}

bool PHGeom::IsUsable() const {
  // Sizes and masses that the simulation can hold without overflowing.
  constexpr float kMaxSize = 1e6f, kMinSize = 1e-3f, kMaxMass = 1e9f, kMinMass = 1e-6f;
  // The class can be changed through SetClass, so it is checked before anything that depends on
  // the kind.
  if (mClass < kBox || mClass > kCapsule) return false;
  for (int i = 0; i < GetSizeCount(); ++i) {
    const float s = GetSizeParameter(i);
    // A capsule's straight part may be empty.
    const bool mayBeZero = (mClass == kCapsule && i == 1);
    // The finite test has to be there for NaN, which would pass both range comparisons. Sizes from
    // 0.001 to 1e6 are accepted; a capsule's length (index 1) may also be 0, which leaves a
    // sphere.
    if (!Finite(s) || s > kMaxSize || (mayBeZero ? s < 0.0f : s < kMinSize)) return false;
  }
  if (!Finite(mMass) || mMass < kMinMass || mMass > kMaxMass) return false;
  if (!Finite(mDensity) || mDensity <= 0.0f) return false;
  if (!FiniteVector(mLocalPosition) || std::fabs(mLocalPosition.x) > kMaxSize ||
      std::fabs(mLocalPosition.y) > kMaxSize || std::fabs(mLocalPosition.z) > kMaxSize)
    return false;
  // Elements are checked for being finite only, not for forming a proper rotation.
  for (float v : mLocalRotation.m)
    if (!Finite(v)) return false;
  return true;
}

void PHGeom::SetDensity(float density) {
  mDensity = density;
  // Without an owner the value is just stored.
  if (mBody != nullptr) mBody->ResetDensityFigure();
}

void PHGeom::SetAngles(float yaw, float pitch, float roll) {
  mYaw = yaw;
  mPitch = pitch;
  mRoll = roll;
  mLocalRotation = EulerToMatrix3(yaw, pitch, roll);
  mAnglesGiven = true;
}

void PHGeom::GetAngles(float& yaw, float& pitch, float& roll) const {
  yaw = mYaw;
  pitch = mPitch;
  roll = mRoll;
}

void PHGeom::SetBounds(const float* bounds) {
  for (int i = 0; i < 6; ++i) mBounds[i] = bounds[i];
}

void PHGeom::OfferContact(const PHCollisionContact& contact, dxJoint* joint) {
  // Written as a negated comparison so that a NaN depth is refused too. On equal depth the earlier
  // contact stays.
  if (!(contact.depth > mDeepest.depth)) return;
  mDeepest = contact;
  mDeepestJoint = joint;
}

void PHGeom::GetDeepestContact(PHCollisionContact& contact, dxJoint*& joint) const {
  contact = mDeepest;
  joint = mDeepestJoint;
}

// Ends a round of OfferContact calls. With no contact offered since the last commit, the
// candidate's depth is still -1 and that becomes the contact depth. The candidate's other fields
// keep their old values, so its depth tells whether it counts.
void PHGeom::CommitContact() {
  mContactDepth = mDeepest.depth;
  mDeepest.depth = -1.0f;
  mDeepestJoint = nullptr;
}

// Corners 0 to 3 lie on the -y side and 4 to 7 on the +y side, with corner i + 4 straight across
// from corner i. Code that uses corners by index relies on this order.
void PHGeom::SetHalfSizes(float x, float y, float z) {
  const float sx[8] = {-x, x, x, -x, -x, x, x, -x};
  const float sy[8] = {-y, -y, -y, -y, y, y, y, y};
  const float sz[8] = {-z, -z, z, z, -z, -z, z, z};
  for (int i = 0; i < 8; ++i) mLocalCorners[i].Set(sx[i], sy[i], sz[i]);
}

// The caller owns the result. Sizes go through the kind's own setter, so that corners and volume
// are derived again. Body, ODE geom, world corners, bounds, contact and water values are not
// copied.
PHGeom* PHGeom::Clone() const {
  PHGeom* clone = nullptr;
  switch (mClass) {
    case kBox: {
      auto* box = new PHBoxGeom;
      const auto* self = static_cast<const PHBoxGeom*>(this);
      float w, h, l;
      self->GetSize(w, h, l);
      box->SetSize(w, h, l);
      clone = box;
      break;
    }
    case kSphere: {
      auto* sphere = new PHSphereGeom;
      sphere->SetRadius(static_cast<const PHSphereGeom*>(this)->GetRadius());
      clone = sphere;
      break;
    }
    case kCylinder: {
      auto* cylinder = new PHCylinderGeom;
      float r, l;
      static_cast<const PHCylinderGeom*>(this)->GetSize(r, l);
      cylinder->SetSize(r, l);
      clone = cylinder;
      break;
    }
    case kCapsule: {
      auto* capsule = new PHCapsuleGeom;
      float r, l;
      static_cast<const PHCapsuleGeom*>(this)->GetSize(r, l);
      capsule->SetSize(r, l);
      clone = capsule;
      break;
    }
    default: return nullptr;
  }
  // Going through SetAngles also sets the clone's angles-given flag; a plain rotation leaves it
  // unset.
  if (mAnglesGiven)
    clone->SetAngles(mYaw, mPitch, mRoll);
  else
    clone->SetLocalRotation(mLocalRotation);
  clone->SetMass(mMass);
  // The clone has no body yet, so no density figure is recomputed here.
  clone->SetDensity(mDensity);
  clone->SetFriction(mFriction);
  clone->SetBounce(mBounce);
  clone->SetBounceVelocity(mBounceVelocity);
  clone->SetLocalPosition(mLocalPosition);
  return clone;
}

// ---------------------------------------------------------------- kinds

void PHBoxGeom::SetSize(float width, float height, float length) {
  mWidth = width;
  mHeight = height;
  mLength = length;
  SetHalfSizes(width / 2.0f, height / 2.0f, length / 2.0f);
  mVolume = width * height * length;
}

void PHBoxGeom::GetSize(float& width, float& height, float& length) const {
  width = mWidth;
  height = mHeight;
  length = mLength;
}

// The smallest side less 1, but at least 0.5: sides 4, 6 and 10 give 3, and a cube of side 1 gives
// 0.5.
float PHBoxGeom::GetMinExtent() const { return Max2(0.5f, Min3(mWidth, mHeight, mLength) - 1.0f); }
float PHBoxGeom::GetMaxExtent() const { return Max3(mWidth, mHeight, mLength); }

float PHBoxGeom::GetSizeParameter(int index) const { return index == 0 ? mWidth : (index == 1 ? mHeight : mLength); }

void PHSphereGeom::SetRadius(float radius) {
  mRadius = radius;
  SetHalfSizes(radius, radius, radius);
  mVolume = radius * radius * radius * kFourThirdsPi;
}

void PHCylinderGeom::SetSize(float radius, float length) {
  mRadius = radius;
  mLength = length;
  // The cylinder's axis is z, so the radius bounds x and y.
  SetHalfSizes(radius, radius, length / 2.0f);
  mVolume = radius * radius * length * kPi;
}

void PHCylinderGeom::GetSize(float& radius, float& length) const {
  radius = mRadius;
  length = mLength;
}

float PHCylinderGeom::GetMinExtent() const { return Max2(0.5f, mRadius < mLength ? mRadius : mLength); }
float PHCylinderGeom::GetMaxExtent() const { return Max2(mRadius, mLength); }

void PHCapsuleGeom::SetSize(float radius, float length) {
  mRadius = radius;
  mLength = length;
  SetHalfSizes(radius, radius, 2.0f * radius + length / 2.0f);
  // Both caps make one full sphere, and the straight part is a cylinder; r² is factored out.
  // Radius 1 and length 2 give 4.18879 + 6.28318, about 10.472.
  mVolume = (radius * kFourThirdsPi + length * kPi) * radius * radius;
}

void PHCapsuleGeom::GetSize(float& radius, float& length) const {
  radius = mRadius;
  length = mLength;
}

float PHCapsuleGeom::GetMinExtent() const {
  const float d = 2.0f * mRadius;
  // The smaller of diameter and straight length, less 1, but at least 0.5: radius 2 and length 6
  // give 3, and an empty straight part gives 0.5.
  return Max2(0.5f, (d < mLength ? d : mLength) - 1.0f);
}
float PHCapsuleGeom::GetMaxExtent() const { return Max2(2.0f * mRadius, mLength); }
