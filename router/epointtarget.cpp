/*
 * Implements the target for one point with an optional heading. Its static distance measure also
 * serves the multi-point target, so a change there alters both. Saving and loading share one field
 * order, and a failed load leaves the point, heading and tolerance untouched.
 */
#include "router/epointtarget.h"

#include <cmath>

#include "baselib/streams/archive.h"

EPointTarget::EPointTarget() : ERouterTarget(kPoint) {}

EPointTarget::EPointTarget(const VisVector_cl& point) : ERouterTarget(kPoint), mPoint(point) {}

// The separate flag makes a heading of 0 a real requirement.
EPointTarget::EPointTarget(const VisVector_cl& point, float direction)
    : ERouterTarget(kPoint), mPoint(point), mHasDirection(true), mDirection(direction) {}

ERouterTarget* EPointTarget::Clone() const { return new EPointTarget(*this); }

float EPointTarget::MeasureDistance(const VisVector_cl& goal, const VisVector_cl& point) {
  float d = (goal - point).GetLength();
  const float dz = goal.z - point.z;
  // Applies just when the goal is higher: a goal 150 straight above measures 150 + 1500 = 1650,
  // one 150 below measures 150.
  if (dz > 100.0f) d += 10.0f * dz;
  return d;
}

float EPointTarget::GetDistance(const VisVector_cl& point) const { return MeasureDistance(mPoint, point); }

bool EPointTarget::IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (std::fabs(mPoint.z - position.z) > OwnerHeight(owner)) return false;
  if (mHasDirection && !HeadingFits(rotation, mDirection)) return false;
  const float dx = mPoint.x - position.x, dy = mPoint.y - position.y;
  // Both sides are squared, so the default 25 means a radius of 5.
  return mTolerance >= dx * dx + dy * dy;
}

bool EPointTarget::SerializeTo(Archive& archive) const {
  ERouterTarget::SerializeTo(archive);
  archive.Write(mPoint);
  archive.Write(static_cast<unsigned char>(mHasDirection ? 1 : 0));
  // Written even without a heading, because SerializeFrom reads it unconditionally.
  archive.Write(mDirection);
  archive.Write(mTolerance);
  return true;
}

bool EPointTarget::SerializeFrom(Archive& archive) {
  if (!ERouterTarget::SerializeFrom(archive)) return false;
  VisVector_cl point;
  unsigned char hasDirection = 0;
  float direction = 0.0f, tolerance = 0.0f;
  if (archive.Read(point) == 0 || archive.Read(hasDirection) == 0 || archive.Read(direction) == 0 ||
      archive.Read(tolerance) == 0)
    return false;
  mPoint = point;
  mHasDirection = hasDirection != 0;
  mDirection = direction;
  mTolerance = tolerance;
  return true;
}
