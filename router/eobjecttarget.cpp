/*
 * Implements a target that follows an object by id and keeps a snapshot of its box and position.
 * TakeFrom makes the snapshot, at construction and again when a clone finds the object still in
 * the world. Distance, reach and approach questions are answered from the snapshot, so they still
 * work after the object has gone, but they don't follow its movement until a new clone is taken.
 */
#include "router/eobjecttarget.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "router/routerworld.h"

EObjectTarget::EObjectTarget() : ERouterTarget(kObject) {}

EObjectTarget::EObjectTarget(int type) : ERouterTarget(type) {}

EObjectTarget::EObjectTarget(EGenericObject* object, float radius, int approachMode)
    : EObjectTarget(kObject, object, radius, approachMode) {}

EObjectTarget::EObjectTarget(int type, EGenericObject* object, float radius, int approachMode)
    : ERouterTarget(type), mRadius(radius), mApproachMode(approachMode) {
  TakeFrom(object);
}

// Sets the id, position and box, but not the radius or approach mode, which the callers set
// themselves.
void EObjectTarget::TakeFrom(EGenericObject* object) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  // The id -1 stands for no object; GetObject then returns null without a lookup.
  mObjectId = actor != nullptr ? world.GetId(actor) : -1;
  mPosition = object != nullptr ? world.GetPosition(object) : VisVector_cl();
  ECollisionObject* shape = nullptr;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) shape = router->GetCollisionBox(object);
  // A shape that is not a box is treated like no shape at all. The substitute box uses mPosition,
  // so the position must be set before this.
  if (ECollisionBox* box = shape != nullptr ? shape->AsBox() : nullptr) {
    mBox = *box;
  } else {
    const VisMatrix3x3_cl identity;
    mBox = ECollisionBox(VisVector_cl(), mPosition, identity, VisVector_cl(), identity, actor, false);
  }
}

EGenericObject* EObjectTarget::GetObject() const {
  return mObjectId != -1 ? GetRouterWorld().GetObject(mObjectId) : nullptr;
}

void EObjectTarget::CloneInto(EObjectTarget& clone) const {
  clone.mRadius = mRadius;
  clone.mApproachMode = mApproachMode;
  // The fresh snapshot goes to the clone alone; this target keeps its old one.
  if (EGenericObject* object = GetObject()) {
    clone.TakeFrom(object);
  } else {
    clone.mObjectId = mObjectId;
    clone.mBox = mBox;
    clone.mPosition = mPosition;
  }
}

ERouterTarget* EObjectTarget::Clone() const {
  auto* clone = new EObjectTarget();
  CloneInto(*clone);
  return clone;
}

VisVector_cl EObjectTarget::CentreOffset(EGenericObject* object) {
  if (object == nullptr) return VisVector_cl();
  RouterWorld& world = GetRouterWorld();
  VisVector_cl min, max;
  world.GetBoundingBox(world.ActorOf(object), min, max);
  // For example, a box from x 100 to 140 around a position at x 110 gives an offset of 10.
  return (min + max) * 0.5f - world.GetPosition(object);
}

float EObjectTarget::GetDistance(const VisVector_cl& point) const {
  float d = (mPosition - point).GetLength() - mRadius;
  const float dz = mPosition.z - point.z;
  // A target 150 straight above with radius 20 measures 150 - 20 + 1500 = 1630. With radius 80 the
  // height is not over 160, so it measures 70. A target below gets no surcharge.
  if (dz > 100.0f && dz > 2.0f * mRadius) d += 10.0f * dz;
  return d < 0.0f ? 0.0f : d;
}

bool EObjectTarget::IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  RouterWorld& world = GetRouterWorld();
  const OrientedBox& box = mBox.GetBox();
  const float dist = (box.mCentre - position).GetLength();
  // A cheap sphere test first: beyond the sum of the three radii the finer tests are skipped.
  if (!(world.GetBoundingRadius(owner) + mRadius + box.mRadius > dist)) return false;
  const VisVector_cl v = box.GetDistanceVector(position);
  const float reach = world.GetBoundingRadiusXY(owner) + mRadius;
  if (reach > v.GetLength()) return true;
  // The distance vector runs from the box to the position, so subtracting it gives the box point
  // to measure against. The last test asks the route finder for the owner's distance at this
  // position and rotation; without a route finder the target counts as not reached.
  const VisVector_cl nearest = position - v;
  VisVector_cl vector;
  float e = 0.0f;
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && router->GetDistanceToObjectAt(owner, position, rotation, nearest, vector, &e) &&
         reach > e;
}

VisVector_cl EObjectTarget::GetApproachPoint(const VisVector_cl& from, float margin) const {
  if (mRadius == 0.0f) return mPosition;
  const VisVector_cl v = mBox.GetBox().GetDistanceVector(from);
  const float d = v.GetLength();
  // For radius 100, margin 5 and a distance of 300, x is 300 - 95 - 5 = 200, so the point moves
  // two thirds of the way and stops 100 from the box.
  const float x = d - 0.95f * mRadius - margin;
  if (x > 0.0f) return from - v * (x / d);
  return mPosition;
}

bool EObjectTarget::SerializeTo(Archive& archive) const {
  ERouterTarget::SerializeTo(archive);
  archive.Write(mObjectId);
  mBox.SerializeTo(archive);
  archive.Write(mPosition);
  archive.Write(mRadius);
  archive.Write(mApproachMode);
  return true;
}

bool EObjectTarget::SerializeFrom(Archive& archive) {
  if (!ERouterTarget::SerializeFrom(archive)) return false;
  int id = -1;
  if (archive.Read(id) == 0) return false;
  ECollisionBox box;
  if (!box.SerializeFrom(archive)) {
    LogPrintf("EObjectTarget::SerializeFrom failed (2)");
    return false;
  }
  VisVector_cl position;
  float radius = 0.0f;
  int mode = 0;
  if (archive.Read(position) == 0 || archive.Read(radius) == 0 || archive.Read(mode) == 0) return false;
  // The id is stored without a lookup, so a target whose object is missing still loads, with its
  // saved box and position.
  mObjectId = id;
  mBox = box;
  mPosition = position;
  mRadius = radius;
  mApproachMode = mode;
  return true;
}
