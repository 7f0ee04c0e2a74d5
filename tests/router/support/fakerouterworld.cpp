/*
 * Answers the route finder's world queries from plain records, casting each opaque handle back to
 * the record's address. Both record lists are deques because appending to them leaves earlier
 * elements in place, which the handles rely on. The id map is what lookups, collection, open-house
 * and water queries walk, so an actor taken out of it disappears from them even while its record
 * lives on. Opening a house and making or deleting a test vehicle also call the route finder, if
 * one exists, to keep its registrations in step with the records.
 */
#include "tests/router/support/fakerouterworld.h"

#include <cmath>
#include <cstring>

#include "router/eroutefinder.h"
#include "router/routerconstants.h"

namespace {

// Projects p onto the line through a and b and clamps the result to the segment. For a (0,0), b
// (10,0) and p (13,4), t is 130 / 100 = 1.3, clamped to 1, and the distance to b is 5. A segment
// of length zero leaves t at 0 and measures to a, which avoids a division by zero.
float DistanceToSegmentXY(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = dx * dx + dy * dy;
  float t = length > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

RouterTerrain UniformTerrain(const char* name, float value) {
  RouterTerrain terrain;
  terrain.name = name;
  for (float& f : terrain.factors) f = value;
  return terrain;
}

FakeRouterWorld::FakeRouterWorld() = default;

FakeRouterWorld::~FakeRouterWorld() = default;

// Open houses count as objects here, so ObjectOf and GetObject return them; for virtual objects
// both return null.
bool FakeRouterWorld::IsObjectType(int type) {
  return type == kActorObject || type == kActorHouse || type == kActorVehicle || type == kActorPerson ||
         type == kActorOpenHouse;
}

// A record that lets cars through is never water, whatever its boat factors: one with every factor
// at 1 fails the first condition.
bool FakeRouterWorld::IsWaterTerrain(const RouterTerrain& terrain) {
  const float* f = terrain.factors;
  return !(f[router::TERRAIN_CAR] > 0.0f) &&
         (f[router::TERRAIN_BOAT] > 0.0f || f[router::TERRAIN_SHIP] > 0.0f || f[router::TERRAIN_DIVER] > 0.0f);
}

bool FakeRouterWorld::InsidePolygon(const std::vector<VisVector_cl>& polygon, float x, float y) {
  bool inside = false;
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const VisVector_cl& a = polygon[i];
    const VisVector_cl& b = polygon[j];
    // An edge counts only if its ends lie on different sides of y, with an end exactly on y taken
    // as not above. That counts a corner shared by two edges consistently and keeps horizontal
    // edges, whose b.y - a.y is zero, away from the division. In a square from 0 to 10, the point
    // (5,5) has one edge crossing to its right, at x = 10, and so is inside.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Stores a copy, so later changes must go through the returned record and not the argument. An
// explicit id pushes the counter past itself: after adding id 7 to an empty world, the next actor
// with -1 gets 8. If an id is added twice, the map points to the later record and the earlier one
// can no longer be found by id.
FakeActor* FakeRouterWorld::Add(const FakeActor& actor) {
  mActors.push_back(actor);
  FakeActor* record = &mActors.back();
  if (record->id < 0) record->id = mNextId;
  if (record->id >= mNextId) mNextId = record->id + 1;
  mById[record->id] = record;
  return record;
}

FakeStreet* FakeRouterWorld::AddStreet(const FakeStreet& street) {
  mStreets.push_back(street);
  FakeStreet* record = &mStreets.back();
  if (record->id < 0) record->id = mNextId;
  // Streets draw from the same counter as actors, so automatic ids do not clash between them, but
  // they are not entered in mById and Find does not return them.
  if (record->id >= mNextId) mNextId = record->id + 1;
  return record;
}

void FakeRouterWorld::Remove(FakeActor* actor) {
  auto it = mById.find(actor->id);
  // The entry may belong to a later actor added with the same id; it is erased only if it points
  // to this one.
  if (it != mById.end() && it->second == actor) mById.erase(it);
  // The last one added goes with its record (a test vehicle made and deleted again), so that a
  // world that makes and deletes keeps its size; the others' records stay where they are.
  if (!mActors.empty() && &mActors.back() == actor) mActors.pop_back();
}

FakeActor* FakeRouterWorld::Find(int id) const {
  auto it = mById.find(id);
  return it != mById.end() ? it->second : nullptr;
}

// A plain cast with no look at the record's type; a null handle stays null.
EActor* FakeRouterWorld::ActorOf(EGenericObject* object) { return reinterpret_cast<EActor*>(object); }

EGenericObject* FakeRouterWorld::ObjectOf(EActor* actor) {
  FakeActor* a = RecordOf(actor);
  return a != nullptr && IsObjectType(a->type) ? reinterpret_cast<EGenericObject*>(actor) : nullptr;
}

int FakeRouterWorld::GetActorType(EActor* actor) { return actor != nullptr ? RecordOf(actor)->type : 0; }

int FakeRouterWorld::GetId(EActor* actor) { return actor != nullptr ? RecordOf(actor)->id : -1; }

const BLWString& FakeRouterWorld::GetName(EActor* actor) {
  return actor != nullptr ? RecordOf(actor)->name : RouterWorld::GetName(actor);
}

// Only the position shifts the box. The rotation is not applied, so turning an actor leaves its
// bounds as they were.
void FakeRouterWorld::GetBoundingBox(EActor* actor, VisVector_cl& min, VisVector_cl& max) {
  if (actor == nullptr) {
    RouterWorld::GetBoundingBox(actor, min, max);
    return;
  }
  const FakeActor* a = RecordOf(actor);
  min = a->position + a->localMin;
  max = a->position + a->localMax;
}

// On false the caller's terrain is left untouched.
bool FakeRouterWorld::GetTerrainRecord(EActor* actor, RouterTerrain& terrain) {
  if (actor == nullptr || !RecordOf(actor)->hasTerrain) return false;
  terrain = RecordOf(actor)->terrainRecord;
  return true;
}

void FakeRouterWorld::GetVirtualObjectPolygon(EActor* virtualObject, growarray<VisVector_cl>& points, float& height) {
  points.Clear();
  height = 0.0f;
  if (virtualObject == nullptr) return;
  const FakeActor* a = RecordOf(virtualObject);
  for (const VisVector_cl& p : a->polygon) points.Add(p);
  height = a->height;
}

bool FakeRouterWorld::IsInsidePolygon(EActor* virtualObject, float x, float y) {
  return virtualObject != nullptr && InsidePolygon(RecordOf(virtualObject)->polygon, x, y);
}

float FakeRouterWorld::GetPolygonDistance(EActor* virtualObject, const VisVector_cl& point) {
  if (virtualObject == nullptr) return 1e30f;
  const std::vector<VisVector_cl>& polygon = RecordOf(virtualObject)->polygon;
  if (InsidePolygon(polygon, point.x, point.y)) return 0.0f;
  float best = 1e30f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    // The modulo closes the outline by joining the last point to the first. A polygon without
    // points never enters the loop and yields 1e30, the same value as a null handle.
    const float d = DistanceToSegmentXY(point, polygon[i], polygon[(i + 1) % polygon.size()]);
    if (d < best) best = d;
  }
  return best;
}

VisVector_cl FakeRouterWorld::GetPosition(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->position : VisVector_cl();
}

VisMatrix3x3_cl FakeRouterWorld::GetRotation(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->rotation : VisMatrix3x3_cl();
}

int FakeRouterWorld::GetTerrain(EGenericObject* object) { return object != nullptr ? RecordOf(object)->terrain : 0; }

uint32_t FakeRouterWorld::GetObjectFlags(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->flags : 0;
}

uint32_t FakeRouterWorld::GetPrototypeFlags(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->prototypeFlags : 0;
}

bool FakeRouterWorld::IsCommandable(EGenericObject* object) {
  return object != nullptr && RecordOf(object)->commandable;
}

bool FakeRouterWorld::HasFireChilds(EGenericObject* object) {
  return object != nullptr && RecordOf(object)->fireChilds;
}

bool FakeRouterWorld::HasSameTerrainRecords(EGenericObject* object) {
  return object == nullptr || RecordOf(object)->sameTerrainRecords;
}

int FakeRouterWorld::GetOpenHouseId(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->openHouseId : -1;
}

int FakeRouterWorld::GetSpecialKind(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->specialKind : 0;
}

bool FakeRouterWorld::IsMoving(EGenericObject* object) { return object != nullptr && RecordOf(object)->moving; }

bool FakeRouterWorld::IsPhysicsMoving(EGenericObject* object) {
  return object != nullptr && RecordOf(object)->physicsMoving;
}

float FakeRouterWorld::GetBoundingRadius(EGenericObject* object) {
  if (object == nullptr) return 0.0f;
  const FakeActor* a = RecordOf(object);
  // Half the diagonal of the local box: the default box of 100 by 100 by 100 gives about 86.6, and
  // the x-y variant below about 70.7.
  return (a->localMax - a->localMin).GetLength() * 0.5f;
}

float FakeRouterWorld::GetBoundingRadiusXY(EGenericObject* object) {
  if (object == nullptr) return 0.0f;
  const FakeActor* a = RecordOf(object);
  const float dx = a->localMax.x - a->localMin.x, dy = a->localMax.y - a->localMin.y;
  return std::sqrt(dx * dx + dy * dy) * 0.5f;
}

VisVector_cl FakeRouterWorld::GetPositionOffset(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->positionOffset : VisVector_cl(35, 0, 0);
}

VisBaseEntity_cl* FakeRouterWorld::GetEntity(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->entity : nullptr;
}

int FakeRouterWorld::GetLinkedPersonId(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->linkedPersonId : -1;
}

int FakeRouterWorld::GetCarriedObjectId(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->carriedObjectId : -1;
}

// Position and rotation stay as the caller passed them; neither placement step moves anything, and
// the custom one only counts its runs.
void FakeRouterWorld::ComputePlacementAt(EGenericObject*, VisVector_cl&, VisMatrix3x3_cl&) {}

void FakeRouterWorld::CustomPlacement(EGenericObject*, VisVector_cl&, VisMatrix3x3_cl&) { ++customPlacements; }

bool FakeRouterWorld::CustomPlacementTurns(EGenericObject*) { return placementTurns; }

int FakeRouterWorld::GetPlacementMode(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->placementMode : 0;
}

// Changes the record alone. The route finder is not told, so a caller that wants the object
// registered at its new place has to arrange that itself.
void FakeRouterWorld::SetPositionAndRotation(EGenericObject* object, const VisVector_cl& position,
                                             const VisMatrix3x3_cl& rotation) {
  if (object == nullptr) return;
  RecordOf(object)->position = position;
  RecordOf(object)->rotation = rotation;
}

bool FakeRouterWorld::GetContainerVolume(EGenericObject* object, OrientedBox& volume) {
  if (object == nullptr || !RecordOf(object)->hasContainerVolume) return false;
  volume = RecordOf(object)->containerVolume;
  return true;
}

void FakeRouterWorld::SetRegistered(EGenericObject* object, bool registered) {
  if (object != nullptr) RecordOf(object)->registered = registered;
}

int FakeRouterWorld::GetRole(EGenericObject* person) { return person != nullptr ? RecordOf(person)->role : 0; }

int FakeRouterWorld::GetBehaviour(EGenericObject* person) {
  return person != nullptr ? RecordOf(person)->behaviour : 0;
}

bool FakeRouterWorld::IsIdleCivilian(EGenericObject* person) {
  return person != nullptr && RecordOf(person)->idleCivilian;
}

bool FakeRouterWorld::IsDrowning(EGenericObject* person) { return person != nullptr && RecordOf(person)->drowning; }

bool FakeRouterWorld::IsArrested(EGenericObject* person) { return person != nullptr && RecordOf(person)->arrested; }

bool FakeRouterWorld::CanDive(EGenericObject* person) { return person != nullptr && RecordOf(person)->canDive; }

EGenericObject* FakeRouterWorld::GetOpenHouse(EGenericObject* person) {
  return person != nullptr && RecordOf(person)->house != nullptr ? Object(RecordOf(person)->house) : nullptr;
}

int FakeRouterWorld::GetJumpCounter(EGenericObject* person) {
  return person != nullptr ? RecordOf(person)->jumpCounter : 0;
}

int FakeRouterWorld::GetVehicleType(EGenericObject* vehicle) {
  return vehicle != nullptr ? RecordOf(vehicle)->vehicleType : -1;
}

bool FakeRouterWorld::IsOnGround(EGenericObject* vehicle) { return vehicle == nullptr || RecordOf(vehicle)->onGround; }

int FakeRouterWorld::GetPhysicsKind(EGenericObject* object) {
  return object != nullptr ? RecordOf(object)->physicsKind : kPhysicsNone;
}

bool FakeRouterWorld::GetPhysicsBox(EGenericObject* object, VisVector_cl& min, VisVector_cl& max,
                                    VisVector_cl& position, VisMatrix3x3_cl& rotation, VisVector_cl& modelTranslation) {
  // The box exists only for the collision kind; for other kinds the five outputs keep the caller's
  // values.
  if (object == nullptr || RecordOf(object)->physicsKind != kPhysicsCollision) return false;
  const FakeActor* a = RecordOf(object);
  min = a->physicsMin;
  max = a->physicsMax;
  position = a->position;
  rotation = a->rotation;
  modelTranslation = a->modelTranslation;
  return true;
}

bool FakeRouterWorld::GetPhysicsGeoms(EGenericObject* object, int source, growarray<RouterGeom>& geoms,
                                      VisVector_cl& modelTranslation) {
  // Cleared before the checks, so a false return also leaves the list empty, while
  // modelTranslation is then not written.
  geoms.Clear();
  if (object == nullptr) return false;
  const FakeActor* a = RecordOf(object);
  if (source == kGeomsOfPrototype && !a->hasDescription) return false;
  if (source == kGeomsOfPhysicsObject && a->physicsKind != kPhysicsRigidBodies) return false;
  for (const RouterGeom& g : source == kGeomsOfPrototype ? a->descriptionGeoms : a->bodyGeoms) geoms.Add(g);
  modelTranslation = a->modelTranslation;
  return true;
}

void FakeRouterWorld::GetHouseParts(EGenericObject* object, int list, growarray<RouterHousePart>& parts) {
  parts.Clear();
  if (object == nullptr) return;
  const FakeActor* a = RecordOf(object);
  // Any list value other than walls or doors selects the children.
  const std::vector<RouterHousePart>& from =
      list == kPartWalls ? a->walls : (list == kPartDoors ? a->doors : a->children);
  for (const RouterHousePart& p : from) parts.Add(p);
}

void FakeRouterWorld::SetChildRouterFlag(EGenericObject* object, int index) {
  if (object == nullptr) return;
  FakeActor* a = RecordOf(object);
  // The flags are sized on first use and grow if children were added since; flags already set
  // survive the resize. An index outside the children is ignored.
  if (a->childRouterFlags.size() < a->children.size()) a->childRouterFlags.resize(a->children.size(), false);
  if (index >= 0 && index < static_cast<int>(a->childRouterFlags.size())) a->childRouterFlags[index] = true;
}

void FakeRouterWorld::OpenHouse(EGenericObject* openHouse, bool open) {
  if (openHouse == nullptr) return;
  FakeActor* a = RecordOf(openHouse);
  // Asking for the state the house already has ends here, which spares a needless registration.
  if (a->open == open) return;
  a->open = open;
  // The doors change before the route finder is called, so whatever it reads through GetHouseParts
  // during the registration shows the new state.
  for (RouterHousePart& door : a->doors) door.doorState = open ? 2 : 0;
  if (reregisterHouses)
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->ReregisterObject(openHouse);
}

EGenericObject* FakeRouterWorld::GetObject(int id) {
  FakeActor* a = Find(id);
  return a != nullptr && IsObjectType(a->type) ? Object(a) : nullptr;
}

EActor* FakeRouterWorld::GetActor(int id) {
  FakeActor* a = Find(id);
  return a != nullptr ? Actor(a) : nullptr;
}

// The mask is tested bitwise, so several types can be asked for at once. The actors come out in
// ascending id order because the map is sorted, which keeps results repeatable.
void FakeRouterWorld::CollectActors(int typeMask, growarray<EActor*>& actors) {
  actors.Clear();
  for (const auto& [id, actor] : mById)
    if ((actor->type & typeMask) != 0) actors.Add(Actor(actor));
}

EGenericObject* FakeRouterWorld::GetOpenHouseAt(const VisVector_cl& point) {
  // Where floors overlap, the house with the lowest id wins.
  for (const auto& [id, actor] : mById)
    if (actor->type == kActorOpenHouse && actor->hasFloor && actor->floor.Contains(point)) return Object(actor);
  return nullptr;
}

bool FakeRouterWorld::HasAreaPolygon() { return areaPolygon.size() >= 3; }

bool FakeRouterWorld::IsInsideAreaPolygon(float x, float y) { return InsidePolygon(areaPolygon, x, y); }

// The height is ignored: a point counts as water at any z above or below the area.
bool FakeRouterWorld::IsWater(float x, float y, float) {
  for (const auto& [id, actor] : mById)
    if (actor->type == kActorVirtualObject && actor->hasTerrain && IsWaterTerrain(actor->terrainRecord) &&
        InsidePolygon(actor->polygon, x, y))
      return true;
  return false;
}

float FakeRouterWorld::GetSurfaceHeight(const VisVector_cl&) { return surfaceHeight; }

void FakeRouterWorld::AddDebugLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                                   float width) {
  // The check runs before the append, so the list can reach 2501 lines; the next call empties it
  // and starts again with one.
  if (debugLines.size() > 2500) debugLines.clear();
  debugLines.push_back(FakeDebugLine{start, end, red, green, blue, width});
}

EGenericObject* FakeRouterWorld::CreateTestVehicle(const char* prototypeFile) {
  // Any path containing this file name picks the ladder record; all others, and a null path, pick
  // the ordinary test vehicle.
  const bool ladder = prototypeFile != nullptr && std::strstr(prototypeFile, "dlk.z4p") != nullptr;
  if (ladder ? !hasLadderVehicle : !hasTestVehicle) return nullptr;
  FakeActor vehicle = ladder ? ladderVehicle : testVehicle;
  // The copied record may carry an id from its template; -1 makes Add hand out a fresh one, so
  // vehicles made in turn do not share an id.
  vehicle.id = -1;
  ++testVehiclesMade;
  EGenericObject* object = Object(Add(vehicle));
  // Registration comes after Add, since the handle is the address of the stored record and not of
  // the local copy.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->AddObject(object);
  return object;
}

void FakeRouterWorld::DeleteTestVehicle(EGenericObject* vehicle) {
  if (vehicle == nullptr) return;
  // The route finder lets go of the vehicle first, because Remove may destroy the record the
  // handle points to.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(vehicle);
  Remove(RecordOf(vehicle));
  ++testVehiclesDeleted;
}

void FakeRouterWorld::CollectStreets(growarray<EStreet*>& streets) {
  streets.Clear();
  // The loop binds by reference because the handle is the element's own address; a copy would
  // leave a pointer to a dead local.
  for (FakeStreet& s : mStreets) streets.Add(Street(&s));
}

int FakeRouterWorld::GetStreetId(EStreet* street) { return street != nullptr ? RecordOf(street)->id : -1; }

int FakeRouterWorld::GetStreetType(EStreet* street) { return street != nullptr ? RecordOf(street)->type : 0; }

// Points and side offsets are copied separately, and nothing here makes their counts agree; a test
// that builds a street decides both.
void FakeRouterWorld::GetStreetPoints(EStreet* street, growarray<VisVector_cl>& points, growarray<float>& sideOffsets) {
  points.Clear();
  sideOffsets.Clear();
  if (street == nullptr) return;
  const FakeStreet* s = RecordOf(street);
  for (const VisVector_cl& p : s->points) points.Add(p);
  for (float f : s->sideOffsets) sideOffsets.Add(f);
}

bool FakeRouterWorld::HasGame() { return hasGame; }
// The counter is a public field that does not advance by itself; a test that needs time to pass
// has to raise it.
uint32_t FakeRouterWorld::GetStepCounter() { return stepCounter; }
bool FakeRouterWorld::IsMultiplayerMode() { return multiplayer; }
bool FakeRouterWorld::IsEditorRunning() { return editor; }
