// The free-position candidate searches of the router environment.
#include <cmath>

#include "router/eroutefinder.h"
#include "router/erouterenvironment.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

// The candidate lattice, ring by ring.
constexpr int kLattice[25][2] = {
    {0, 0},                              //
    {0, -1},  {0, 1},  {-1, 0}, {1, 0},  //
    {-1, -1}, {1, -1}, {-1, 1}, {1, 1},  //
    {0, -2},  {0, 2},  {-2, 0}, {2, 0},  //
    {-1, -2}, {1, -2}, {-1, 2}, {1, 2},  //
    {-2, -1}, {-2, 1}, {2, -1}, {2, 1},  //
    {-2, -2}, {2, -2}, {-2, 2}, {2, 2},  //
};

bool IsLandingHelicopter(int vehicleType) { return vehicleType == 16 || vehicleType == 22 || vehicleType == 102; }

}  // namespace

// Keeps one entry per distinct point by scanning the list before adding. With a step of zero the
// 25 lattice points of SearchAvailablePosition fall on one spot, and the list ends up with a
// single entry at most.
void ERouterEnvironment::Record(growarray<RouterCandidate>& record, const VisVector_cl& point, bool blocked) {
  for (int i = 0; i < record.GetCount(); ++i)
    if (record[i].point == point) return;  // the first flag stays
  RouterCandidate candidate;
  candidate.point = point;
  candidate.blocked = blocked;
  record.Add(candidate);
}

// A point outside the box still passes when it lies between the two end planes of the box's local
// y axis, however far off it is along x or z. With a y extent of 200 and a point 150 along that
// axis, t is 200 * 150 / 40000 = 0.75, so the point passes.
bool ERouterEnvironment::InVolume(const OrientedBox& volume, const VisVector_cl& point) {
  if (volume.Contains(point)) return true;
  const VisVector_cl a = volume.mRotation.GetColumn(1) * volume.mExtents.y;
  const float aa = a.Dot(a);
  // A box flat in y has no axis to measure along, and the division below would be by zero;
  // Contains alone decides then.
  if (aa <= 0.0f) return false;
  const float t = a.Dot(point - volume.mCentre) / aa;
  return t >= -1.0f && t <= 1.0f;
}

// Tries the lattice from the centre outwards and writes the first unblocked candidate to point.
// With kFreeRecord it instead lists each candidate that passes the filters, with its blocked flag,
// leaves point alone and returns false, so false is no failure in that mode. The caller's boxes
// stay at the last placement tested.
bool ERouterEnvironment::SearchFreePosition(EGenericObject* object, VisVector_cl& point, float step,
                                            growarray<ECollisionBox>& boxes, RouterShapeSet& candidates,
                                            const OrientedBox* volume, uint32_t flags, int mode) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  // Lattice offsets run from -2 to 2, so half steps make the search reach one full step: a step of
  // 100 gives offsets of 0, 50 and 100.
  const float s = step * 0.5f;
  // The polygon binds the search only when it starts inside; from outside, candidates on either
  // side of the border are accepted.
  const bool startInside = world.HasAreaPolygon() && world.IsInsideAreaPolygon(point.x, point.y);
  EGenericObject* house = (flags & RCF_ANY_HOUSE) ? nullptr : world.GetOpenHouse(object);
  const bool heliLanding = (flags & RCF_HELI_LANDING) && actor != nullptr &&
                           world.GetActorType(actor) == RouterWorld::kActorVehicle &&
                           IsLandingHelicopter(world.GetVehicleType(object));
  const bool waterCapable = actor != nullptr && world.GetActorType(actor) == RouterWorld::kActorPerson &&
                            (world.CanDive(object) || world.GetRole(object) == RouterWorld::kRoleDrowning);
  if (mode == kFreeRecord) mFreeCandidates.Clear();
  for (const auto& offset : kLattice) {
    VisVector_cl candidate(point.x + offset[0] * s, point.y - offset[1] * s, point.z);
    VisMatrix3x3_cl rotation = world.GetRotation(object);
    world.ComputePlacementAt(object, candidate, rotation);
    if (startInside && !world.IsInsideAreaPolygon(candidate.x, candidate.y)) continue;
    // Two null houses count as equal, so an object without an open house gets no candidate inside
    // one unless RCF_ANY_HOUSE is set. SearchAvailablePosition differs: a null house sets no limit
    // there.
    if (!(flags & RCF_ANY_HOUSE) && world.GetOpenHouseAt(candidate) != house) continue;
    if (volume != nullptr && !InVolume(*volume, candidate)) continue;
    if ((flags & RCF_NOT_IN_OPEN_HOUSE) && world.GetOpenHouseAt(candidate) != nullptr) continue;
    bool blocked = false;
    for (int i = 0; i < candidates.GetCount() && !blocked; ++i) {
      ECollisionObject* shape = candidates.Get(i);
      if (actor != nullptr && shape->GetOwner() == actor) continue;
      if (shape->GetOwnerType() == RouterWorld::kActorPerson && shape->GetOwnerObject() != nullptr &&
          world.IsArrested(shape->GetOwnerObject()))
        continue;
      const float factor = heliLanding ? shape->GetFactor(router::TERRAIN_HELILANDING) : shape->GetSpeedFactor(object);
      // A positive factor means the object can cross the shape, so only shapes with a factor of
      // zero or less can block.
      if (factor > 0.0f) continue;
      if (shape->GetKind() == ECollisionObject::kArea && shape->IsWaterArea() &&
          ((flags & RCF_IGNORE_WATER) || waterCapable))
        continue;
      for (int b = 0; b < boxes.GetCount() && !blocked; ++b) {
        boxes[b].SetPlacement(candidate, rotation, false);
        blocked = boxes[b].Intersects(*shape);
      }
    }
    if (mode == kFreeRecord) {
      Record(mFreeCandidates, candidate, blocked);
    } else if (!blocked) {
      point = candidate;
      return true;
    }
  }
  return false;
}

// Works like SearchFreePosition, but turns the lattice to the object's direction of approach and
// decides by distances to outlines and by height gaps. The boxes are not placed; only their radii
// are read.
bool ERouterEnvironment::SearchAvailablePosition(EGenericObject* object, VisVector_cl& point, float step,
                                                 growarray<ECollisionBox>& boxes, RouterShapeSet& candidates,
                                                 uint32_t flags, int mode) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  const int type = actor != nullptr ? world.GetActorType(actor) : 0;
  const float s = step * 0.5f;
  VisVector_cl d = point - world.GetPosition(object);
  d.z = 0.0f;
  d = d.GetNormalized();
  // The side vector is d turned a quarter to the right: d = (1, 0) gives (0, -1). With a step of
  // 100 the offset {0, -1} then lies 50 units to the left of the target.
  const VisVector_cl side(d.y, -d.x, 0.0f);
  EGenericObject* house = type == RouterWorld::kActorPerson ? world.GetOpenHouse(object) : nullptr;
  const OrientedBox* volume = nullptr;
  if (ERouteFinder* router = ERouteFinder::GetInstance())
    volume = router->GetOpenHouseArea(router->FindOpenHouseAt(point));
  const int terrain = world.GetTerrain(object);
  const bool boat =
      type == RouterWorld::kActorVehicle && (terrain == router::TERRAIN_BOAT || terrain == router::TERRAIN_SHIP);
  const bool heliLanding = (flags & RCF_HELI_LANDING) && type == RouterWorld::kActorVehicle &&
                           IsLandingHelicopter(world.GetVehicleType(object));
  const bool waterCapable = type == RouterWorld::kActorPerson &&
                            (world.CanDive(object) || world.GetRole(object) == RouterWorld::kRoleDrowning);
  VisVector_cl min, max;
  world.GetBoundingBox(actor, min, max);
  const float height = max.z - min.z;
  const VisMatrix3x3_cl rotation = world.GetRotation(object);
  if (mode == kAvailableRecord) mAvailableCandidates.Clear();
  for (const auto& offset : kLattice) {
    const VisVector_cl candidate = point + d * (offset[0] * s) + side * (offset[1] * s);
    if (house != nullptr && world.GetOpenHouseAt(candidate) != house) continue;
    if (volume != nullptr && !InVolume(*volume, candidate)) continue;
    if (boat && !IsPlacementInWater(object, candidate, rotation, 0.0f, true)) continue;
    if ((flags & RCF_NOT_IN_OPEN_HOUSE) && world.GetOpenHouseAt(candidate) != nullptr) continue;
    bool blocked = false;
    for (int i = 0; i < candidates.GetCount() && !blocked; ++i) {
      ECollisionObject* shape = candidates.Get(i);
      if (actor != nullptr && shape->GetOwner() == actor) continue;
      if (shape->GetOwnerType() == RouterWorld::kActorPerson && shape->GetOwnerObject() != nullptr &&
          world.IsArrested(shape->GetOwnerObject()))
        continue;
      const float factor = heliLanding ? shape->GetFactor(router::TERRAIN_HELILANDING) : shape->GetSpeedFactor(object);
      if (factor > 0.0f) continue;
      if ((flags & RCF_IGNORE_MOVING) && shape->GetKind() == ECollisionObject::kMoving) continue;
      // Areas are settled here by polygon distance and a height band and do not reach the outline
      // test below. The band runs from one box radius below the area to 5 units above it.
      if (shape->GetKind() == ECollisionObject::kArea) {
        if (waterCapable && shape->IsWaterArea()) continue;
        VisVector_cl areaMin, areaMax;
        world.GetBoundingBox(shape->GetOwner(), areaMin, areaMax);
        const float distance = world.GetPolygonDistance(shape->GetOwner(), candidate);
        for (int b = 0; b < boxes.GetCount() && !blocked; ++b) {
          const OrientedBox& box = boxes[b].GetBox();
          blocked =
              distance <= box.mRadiusXY && candidate.z >= areaMin.z - box.mRadius && candidate.z <= areaMax.z + 5.0f;
        }
        continue;
      }
      const VisVector_cl bottom = shape->GetMin();
      const VisVector_cl top = shape->GetMax();
      // The gap is negative when the shape starts above the candidate, positive when it ends below
      // it and zero when the candidate's height lies within it. For an object 180 high, a shape
      // starting 200 above gives -200, which is under -185, so the object fits beneath; at 150
      // above it can block.
      float gap = 0.0f;
      if (bottom.z > candidate.z)
        gap = -(bottom.z - candidate.z);
      else if (candidate.z > top.z)
        gap = candidate.z - top.z;
      const float distance = shape->GetOutline().GetDistanceAtBaseHeight(candidate);
      for (int b = 0; b < boxes.GetCount() && !blocked; ++b)
        blocked = distance <= boxes[b].GetBox().mRadiusXY && gap >= -height - 5.0f && gap <= 5.0f;
    }
    if (mode == kAvailableRecord) {
      Record(mAvailableCandidates, candidate, blocked);
    } else if (!blocked) {
      point = candidate;
      return true;
    }
  }
  return false;
}
