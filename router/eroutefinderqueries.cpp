// The route finder's object registry, collision and place queries, obstacle
// maintenance and streets.
#include <cstdint>
#include <vector>

#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

// Returns 0 for an object that has no actor, and callers compare the result with the RouterWorld
// actor kinds.
int TypeOf(EGenericObject* object) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  return actor != nullptr ? world.GetActorType(actor) : 0;
}

}  // namespace

void ERouteFinder::AddObject(EGenericObject* object) { mEnvironment.AddObject(object); }

// The shapes leave the environment first, then the object's own search is cancelled.
void ERouteFinder::RemoveObject(EGenericObject* object) {
  mEnvironment.RemoveObject(object);
  CancelSearch(object);
}

// Brings a registered object's boxes to its present position and rotation. An object without
// shapes is left alone, so this never registers anything new.
void ERouteFinder::UpdateObject(EGenericObject* object) {
  RouterWorld& world = GetRouterWorld();
  RouterShapeList* list = mEnvironment.FindShapes(world.ActorOf(object));
  if (list == nullptr) return;
  // While the editor runs, the shapes are thrown away and built anew instead of being moved in
  // place.
  if (world.IsEditorRunning()) {
    mEnvironment.RemoveObject(object);
    mEnvironment.AddObject(object);
    return;
  }
  const VisVector_cl position = world.GetPosition(object);
  const VisMatrix3x3_cl rotation = world.GetRotation(object);
  ERouterGrid& grid = mEnvironment.GetGrid();
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    ECollisionBox* box = list->shapes[i]->AsBox();
    if (box == nullptr) continue;
    // The box has to leave the grid before its placement changes. The result is remembered because
    // it decides how the box goes back in: filed again if it was kept, inserted afresh if not.
    const bool kept = grid.LeaveForMove(box);
    box->SetPlacement(position, rotation, true);
    // Refreshed after the new placement and before the grid takes the box back, so that the box is
    // filed by its new state.
    box->Refresh();
    if (kept)
      grid.FileAfterMove(box);
    else
      grid.Insert(box);
  }
}

// Rebuilds the shapes from scratch, in the editor or not. The check up front keeps an object that
// was never registered, or was already removed, from being added here.
void ERouteFinder::ReregisterObject(EGenericObject* object) {
  if (mEnvironment.FindShapes(GetRouterWorld().ActorOf(object)) == nullptr) return;
  mEnvironment.RemoveObject(object);
  mEnvironment.AddObject(object);
}

// Rebuilds the outlines of the object's boxes where they stand, without taking them out and adding
// them again. Shapes that aren't boxes are passed over.
void ERouteFinder::RefreshFootprints(EGenericObject* object) {
  RouterShapeList* list = mEnvironment.FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr) return;
  for (int i = 0; i < list->shapes.GetCount(); ++i)
    if (ECollisionBox* box = list->shapes[i]->AsBox()) {
      // The outline is rebuilt before the environment is told, so whatever reacts to the change
      // sees the new outline.
      box->RebuildOutline();
      mEnvironment.NoteShapeChanged(box);
    }
}

void ERouteFinder::UpdateObjectTerrain(EGenericObject* object) {
  UpdateObjectTerrain(GetRouterWorld().ActorOf(object));
}

// Unlike RefreshFootprints, this covers shapes of every kind, areas included, since each can
// depend on its actor's terrain data.
void ERouteFinder::UpdateObjectTerrain(EActor* actor) {
  RouterShapeList* list = mEnvironment.FindShapes(actor);
  if (list == nullptr) return;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    list->shapes[i]->RefreshTerrain(actor);
    mEnvironment.NoteShapeChanged(list->shapes[i]);
  }
}

void ERouteFinder::AddVirtualObject(EActor* virtualObject) { mEnvironment.AddVirtualObject(virtualObject); }

void ERouteFinder::RemoveVirtualObject(EActor* virtualObject) { mEnvironment.RemoveVirtualObject(virtualObject); }

// Removes and adds again without asking whether the virtual object was known before, unlike
// ReregisterObject.
void ERouteFinder::UpdateVirtualObject(EActor* virtualObject) {
  mEnvironment.RemoveVirtualObject(virtualObject);
  mEnvironment.AddVirtualObject(virtualObject);
}

// The short form of HasCollisionAt: it passes no terrain class, so the environment isn't given one
// to use in place of the object's own.
bool ERouteFinder::HasCollision(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                uint32_t flags, float margin) {
  return mEnvironment.HasCollision(object, position, rotation, flags, margin, false, 0);
}

bool ERouteFinder::HasCollisionAt(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                  uint32_t flags, float margin, bool useClass, int terrainClass) {
  return mEnvironment.HasCollision(object, position, rotation, flags, margin, useClass, terrainClass);
}

bool ERouteFinder::TestShape(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass,
                             int terrainClass) {
  return mEnvironment.TestShape(object, shape, flags, useClass, terrainClass);
}

// Tests a box that belongs to no object. The probe lives on the stack, has no owner and is handed
// straight to the grid for this one query; with no object to derive a terrain class from, the
// caller's class is always used.
bool ERouteFinder::TestBoxCollision(const VisVector_cl& extents, const VisVector_cl& position,
                                    const VisMatrix3x3_cl& rotation, int terrainClass, uint32_t flags) {
  const VisMatrix3x3_cl identity;
  ECollisionBox probe(extents, position, rotation, VisVector_cl(), identity, nullptr, false);
  probe.SetPlacement(position, rotation, true);
  return mEnvironment.GetGrid().HasCollision(nullptr, &probe, flags, true, terrainClass);
}

bool ERouteFinder::FindCollisions(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                  RouterShapeSet& out, uint32_t flags, float margin) {
  return mEnvironment.FindCollisions(object, position, rotation, out, flags, margin);
}

// A null shape counts as no collision, and the set is then left untouched.
bool ERouteFinder::FindShapeCollisions(EGenericObject* object, ECollisionObject* shape, RouterShapeSet& out,
                                       uint32_t flags) {
  return shape != nullptr && mEnvironment.GetGrid().FindCollisions(object, shape, out, flags);
}

bool ERouteFinder::IsPlacementInWater(EGenericObject* object, const VisVector_cl& position,
                                      const VisMatrix3x3_cl& rotation, float margin, bool useRadius) {
  return mEnvironment.IsPlacementInWater(object, position, rotation, margin, useRadius);
}

bool ERouteFinder::GetDistanceToObject(EGenericObject* object, const VisVector_cl& point, VisVector_cl& vector,
                                       float* distance) {
  return mEnvironment.GetDistanceToPoint(object, point, vector, distance);
}

bool ERouteFinder::GetDistanceToObjectAt(EGenericObject* object, const VisVector_cl& position,
                                         const VisMatrix3x3_cl& rotation, const VisVector_cl& point,
                                         VisVector_cl& vector, float* distance) {
  return mEnvironment.GetDistanceAt(object, position, rotation, point, vector, distance);
}

float ERouteFinder::GetSpeedFactor(EGenericObject* object, const VisVector_cl& point) {
  return mEnvironment.GetSpeedFactor(object, point);
}

float ERouteFinder::GetSpeedFactorForKind(int terrainClass, const VisVector_cl& point) {
  return mEnvironment.GetSpeedFactorForClass(terrainClass, point);
}

// Counts shapes of every kind, including the areas GetShape refuses to hand out. An unregistered
// object has 0.
int ERouteFinder::GetNumShapes(EGenericObject* object) {
  RouterShapeList* list = mEnvironment.FindShapes(GetRouterWorld().ActorOf(object));
  return list != nullptr ? list->shapes.GetCount() : 0;
}

// Null stands for an unregistered object, an index out of range or an area. A loop up to
// GetNumShapes must therefore test each result: with a box at 0 and an area at 1 the count is 2,
// but index 1 gives null.
ECollisionObject* ERouteFinder::GetShape(EGenericObject* object, int index) {
  RouterShapeList* list = mEnvironment.FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr || index < 0 || index >= list->shapes.GetCount()) return nullptr;
  ECollisionObject* shape = list->shapes[index];
  return shape->GetKind() == ECollisionObject::kArea ? nullptr : shape;
}

// Looks at the first shape only, so the result is null when that one is an area, even if boxes
// follow it.
ECollisionObject* ERouteFinder::GetCollisionBox(EGenericObject* object) { return GetShape(object, 0); }

EGenericObject* ERouteFinder::FindOpenHouseAt(const VisVector_cl& point) {
  // Only the volumes binned where the point lies can hold it; they come in
  // the list's order, so the first that holds it is the walk's answer.
  int count = 0;
  // The returned numbers are indices into the house volume list, and count says how many there
  // are. With a count of zero the loop doesn't run and the answer is null.
  const int32_t* near = mEnvironment.GetHouseVolumesAt(point.x, point.y, count);
  const std::vector<ERouterEnvironment::HouseVolume>& houses = mEnvironment.GetHouseVolumes();
  for (int i = 0; i < count; ++i) {
    const ERouterEnvironment::HouseVolume& house = houses[static_cast<size_t>(near[i])];
    // The cheap test against the upright bounds comes before the exact one. The limits are
    // inclusive: with x bounds of 10 .. 20, a point at 20 goes on to Contains and one at 20.5 is
    // skipped.
    if (point.x < house.low[0] || point.x > house.high[0] || point.y < house.low[1] || point.y > house.high[1] ||
        point.z < house.low[2] || point.z > house.high[2])
      continue;
    if (house.volume.Contains(point)) return house.object;
  }
  return nullptr;
}

// Walks all the volumes instead of one bin, and the first match in list order wins.
EGenericObject* ERouteFinder::FindOpenHouseAtXY(const VisVector_cl& point) {
  // A tilted volume reaches beyond its bounds in x and y at other heights.
  for (const ERouterEnvironment::HouseVolume& house : mEnvironment.GetHouseVolumes())
    if (house.volume.ContainsXY(point)) return house.object;
  return nullptr;
}

// Accepts null and returns null, so FindFreePosition can pass on the result of FindOpenHouseAt
// unchecked. The pointer refers into the environment's map and must not be kept beyond a change to
// it.
const OrientedBox* ERouteFinder::GetOpenHouseArea(EGenericObject* object) {
  if (object == nullptr) return nullptr;
  auto& volumes = mEnvironment.GetContainerVolumes();
  // The lookup by the actor's key is the quick way. If it finds nothing, the walk below compares
  // the stored object pointers instead.
  if (auto* node = volumes.Find(ERouterEnvironment::KeyOf(GetRouterWorld().ActorOf(object))))
    return &node->value.volume;
  for (auto* node = volumes.First(); node != nullptr; node = volumes.Next(node))
    if (node->value.object == object) return &node->value.volume;
  return nullptr;
}

// Takes position as the starting point and passes it to the search by reference. The placed boxes
// are kept in a member shared with FindAvailablePosition, so the two must not run at the same time
// or inside one another.
bool ERouteFinder::FindFreePosition(EGenericObject* object, VisVector_cl& position, float radius, float margin,
                                    uint32_t flags) {
  RouterWorld& world = GetRouterWorld();
  const int type = TypeOf(object);
  const bool unit = type == RouterWorld::kActorPerson || type == RouterWorld::kActorVehicle;
  // The placed boxes' storage is kept from call to call.
  growarray<ECollisionBox>& boxes = mPlacedBoxes;
  // Persons and vehicles use the XY variant of the placed boxes, everything else the full one. An
  // object without an actor has type 0.
  if (unit)
    mEnvironment.GetPlacedBoxesXY(boxes, object, margin);
  else
    mEnvironment.GetPlacedBoxes(boxes, object, margin);
  // The reach covers the object standing at the edge of the search circle: a bounding radius of 50
  // and a search radius of 200 give 250, so obstacles are gathered from a cube 500 units on a
  // side.
  const float r = world.GetBoundingRadiusXY(object) + radius;
  // Adds to the caller's flags by kind: a person gets neither, a vehicle gets both, and any other
  // object gets RCF_ANY_HOUSE alone.
  if (type != RouterWorld::kActorPerson) flags |= RCF_ANY_HOUSE;
  if (type == RouterWorld::kActorVehicle) flags |= RCF_NOT_IN_OPEN_HOUSE;
  RouterShapeSet candidates;
  // Gathered once for the whole search, so that the candidate places are tested against this set
  // and not against a new query each time.
  mEnvironment.QueryObstacles(position - VisVector_cl(r, r, r), position + VisVector_cl(r, r, r), candidates, 0);
  // Null when the starting position lies in no open house.
  const OrientedBox* volume = GetOpenHouseArea(FindOpenHouseAt(position));
  // With the debug view on, the search runs an extra time in record mode. It works on a copy, so
  // the real search below still starts from the caller's position.
  if (RouterDebugView()) {
    VisVector_cl recorded = position;
    mEnvironment.SearchFreePosition(object, recorded, radius, boxes, candidates, volume, flags,
                                    ERouterEnvironment::kFreeRecord);
  }
  return mEnvironment.SearchFreePosition(object, position, radius, boxes, candidates, volume, flags,
                                         ERouterEnvironment::kFreeSearch);
}

// Goes the same way as FindFreePosition, but chooses the margin itself, adds no house flags and
// passes no house volume to the search.
bool ERouteFinder::FindAvailablePosition(EGenericObject* object, VisVector_cl& position, float radius, uint32_t flags) {
  RouterWorld& world = GetRouterWorld();
  const int type = TypeOf(object);
  const bool unit = type == RouterWorld::kActorPerson || type == RouterWorld::kActorVehicle;
  // Persons keep a margin of 3 units, all other objects 8.
  const float margin = type == RouterWorld::kActorPerson ? 3.0f : 8.0f;
  // The placed boxes' storage is kept from call to call.
  growarray<ECollisionBox>& boxes = mPlacedBoxes;
  if (unit)
    mEnvironment.GetPlacedBoxesXY(boxes, object, margin);
  else
    mEnvironment.GetPlacedBoxes(boxes, object, margin);
  const float r = world.GetBoundingRadiusXY(object) + radius;
  RouterShapeSet candidates;
  mEnvironment.QueryObstacles(position - VisVector_cl(r, r, r), position + VisVector_cl(r, r, r), candidates, 0);
  // The recording pass gets its own copy of the position here too, leaving the caller's value for
  // the search that counts.
  if (RouterDebugView()) {
    VisVector_cl recorded = position;
    mEnvironment.SearchAvailablePosition(object, recorded, radius, boxes, candidates, flags,
                                         ERouterEnvironment::kAvailableRecord);
  }
  return mEnvironment.SearchAvailablePosition(object, position, radius, boxes, candidates, flags,
                                              ERouterEnvironment::kAvailableSearch);
}

void ERouteFinder::OptimizeBoxes() { mEnvironment.OptimizeBoxes(); }

void ERouteFinder::OptimizeAvoidance() { mEnvironment.OptimizeAvoidance(); }

// Works in three steps: collect the areas closed to the listed terrain classes, find the plain
// objects lying inside one of them, then remove those from the environment. The objects themselves
// stay in the world.
void ERouteFinder::RemoveObjectsInBlockedAreas() {
  static const int kGroundClasses[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
  auto& shapes = mEnvironment.GetShapeMap();
  growarray<ECollisionObject*> blocking;
  for (auto* node = shapes.First(); node != nullptr; node = shapes.Next(node)) {
    for (int i = 0; i < node->value.shapes.GetCount(); ++i) {
      ECollisionObject* shape = node->value.shapes[i];
      if (shape->GetKind() != ECollisionObject::kArea) continue;
      // An area counts as closed only if no listed class has a factor above zero. If all factors
      // are 0 but class 9 has 0.5, the flag turns false at 9 and stays false for the rest of the
      // loop.
      bool closed = true;
      for (int c : kGroundClasses) closed = closed && !(shape->GetFactor(c) > 0.0f);
      if (closed) blocking.Add(shape);
    }
  }
  // Without a closed area nothing can be inside one, so the second walk is spared.
  if (blocking.GetCount() == 0) return;
  RouterWorld& world = GetRouterWorld();
  growarray<EGenericObject*> inside;
  for (auto* node = shapes.First(); node != nullptr; node = shapes.Next(node)) {
    const RouterShapeList& list = node->value;
    // Only entries with exactly one shape are considered; with several, one box inside an area
    // would not show that the whole object is.
    if (list.object == nullptr || list.shapes.GetCount() != 1) continue;
    ECollisionObject* shape = list.shapes[0];
    ECollisionBox* box = shape->AsBox();
    if (box == nullptr || shape->GetKind() != ECollisionObject::kStatic) continue;
    // Restricts the removal to static boxes of ordinary objects without any object flags set.
    // Persons, vehicles and flagged objects stay registered.
    if (shape->GetOwnerType() != RouterWorld::kActorObject || world.GetObjectFlags(list.object) != 0) continue;
    for (int i = 0; i < blocking.GetCount(); ++i) {
      // The area has to contain the box as a whole; one that only overlaps the edge is kept.
      if (!blocking[i]->ContainsShape(*box)) continue;
      inside.Add(list.object);
      // A merged box stands for objects whose own boxes lie inside it too.
      growarray<EGenericObject*>& merged = box->GetMergedOwners();
      // The entry's own object was added above and is left out here. Merged owners must pass the
      // same flag test as the entry itself.
      for (int k = 0; k < merged.GetCount(); ++k)
        if (merged[k] != list.object && world.GetObjectFlags(merged[k]) == 0) inside.Add(merged[k]);
      // One containing area is enough. Going on would add the same objects again for each further
      // area that holds the box.
      break;
    }
  }
  // Removal waits until both walks are done, because it changes the shape map they go through.
  for (int i = 0; i < inside.GetCount(); ++i) mEnvironment.RemoveObject(inside[i]);
}

// The street's current type picks the graph, so the type must be set before the street is added.
void ERouteFinder::AddStreetPolygon(EStreet* street, bool rebuild) {
  mEnvironment.GetStreetGraph(GetRouterWorld().GetStreetType(street)).AddStreet(street, rebuild);
}

// Handles a street whose type has changed since it was added: it leaves the graph of the other
// type before the graph of its present type is updated.
void ERouteFinder::UpdateStreetPolygon(EStreet* street, bool rebuild) {
  const int type = GetRouterWorld().GetStreetType(street);
  // With two graphs, the other one is the water graph for a car street and the car graph for
  // anything else.
  ERouterStreetGraph& other = mEnvironment.GetStreetGraph(type == ST_CARSTREET ? ST_WATERSTREET : ST_CARSTREET);
  if (other.Contains(street)) other.RemoveStreet(street, rebuild);
  mEnvironment.GetStreetGraph(type).UpdateStreet(street, rebuild);
}

// From both graphs: a street whose type changed without an update must not
// stay behind in the other one.
void ERouteFinder::RemoveStreetPolygon(EStreet* street, bool rebuild) {
  mEnvironment.GetStreetGraph(ST_CARSTREET).RemoveStreet(street, rebuild);
  mEnvironment.GetStreetGraph(ST_WATERSTREET).RemoveStreet(street, rebuild);
}

// Each graph is told its own type again on the reset. The console command update_streets ends up
// here.
void ERouteFinder::ResetStreets() {
  mEnvironment.GetStreetGraph(ST_CARSTREET).Reset(ST_CARSTREET);
  mEnvironment.GetStreetGraph(ST_WATERSTREET).Reset(ST_WATERSTREET);
}

// Runs the check now, whereas IsStreetGraphOk only reads the outcome of the last one.
bool ERouteFinder::CheckStreetConnectivity(int streetType) {
  return mEnvironment.GetStreetGraph(streetType).CheckConnectivity();
}

// Any type other than the two known ones yields false before a graph is looked up. Being const, it
// can be asked without starting a new check.
bool ERouteFinder::IsStreetGraphOk(int streetType) const {
  if (streetType != ST_CARSTREET && streetType != ST_WATERSTREET) return false;
  return mEnvironment.GetStreetGraph(streetType).WasLastCheckOk();
}

bool ERouteFinder::IsStreetNetworkConnected(int streetType) {
  return mEnvironment.GetStreetGraph(streetType).IsConnected();
}
