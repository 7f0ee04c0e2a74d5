/*
 * Holds the pointer to the installed world and gives the base class's answers for a world with
 * nothing in it. Callers go through GetRouterWorld, which falls back to a shared plain
 * RouterWorld, so they need no null test. The defaults ignore their arguments and signal absence
 * in the form each result allows: null, -1, false, or an emptied array.
 */
#include "router/routerworld.h"

#include "world/geometry/orientedbox.h"

namespace {

RouterWorld* gInstalled = nullptr;

// Built on the first call, so it is ready even when another file's static initialisation asks for
// the world.
RouterWorld& EmptyWorld() {
  static RouterWorld world;
  return world;
}

}  // namespace

// The choice is made at each call: a reference kept across SetRouterWorld still means the earlier
// world.
RouterWorld& GetRouterWorld() { return gInstalled != nullptr ? *gInstalled : EmptyWorld(); }
void SetRouterWorld(RouterWorld* world) { gInstalled = world; }

// A destroyed world uninstalls itself, so no dangling pointer stays behind; destroying a world
// that is not the installed one changes nothing.
RouterWorld::~RouterWorld() {
  if (gInstalled == this) gInstalled = nullptr;
}

EActor* RouterWorld::ActorOf(EGenericObject*) { return nullptr; }
EGenericObject* RouterWorld::ObjectOf(EActor*) { return nullptr; }

int RouterWorld::GetActorType(EActor*) { return 0; }
int RouterWorld::GetId(EActor*) { return -1; }

// The result is a reference, so the string has to outlive the call.
const BLWString& RouterWorld::GetName(EActor*) {
  static const BLWString unnamed(u"Unnamed");
  return unnamed;
}

// A box of no size at the origin, not an invalid one; the result alone does not show that there is
// no actor.
void RouterWorld::GetBoundingBox(EActor*, VisVector_cl& min, VisVector_cl& max) {
  min.SetZero();
  max.SetZero();
}

// On false the record is left as the caller passed it, so its factors mean something only after
// true.
bool RouterWorld::GetTerrainRecord(EActor*, RouterTerrain&) { return false; }

void RouterWorld::GetVirtualObjectPolygon(EActor*, growarray<VisVector_cl>& points, float& height) {
  points.Clear();
  height = 0.0f;
}

bool RouterWorld::IsInsidePolygon(EActor*, float, float) { return false; }
// Agrees with the polygon test above: 0 would mean inside, while this is beyond any practical
// range.
float RouterWorld::GetPolygonDistance(EActor*, const VisVector_cl&) { return 1e30f; }

VisVector_cl RouterWorld::GetPosition(EGenericObject*) { return VisVector_cl(); }
VisMatrix3x3_cl RouterWorld::GetRotation(EGenericObject*) { return VisMatrix3x3_cl(); }
// 0 is TERRAIN_ANYTHING, a valid index into the speed factors.
int RouterWorld::GetTerrain(EGenericObject*) { return 0; }
uint32_t RouterWorld::GetObjectFlags(EGenericObject*) { return 0; }
uint32_t RouterWorld::GetPrototypeFlags(EGenericObject*) { return 0; }
bool RouterWorld::IsCommandable(EGenericObject*) { return false; }
bool RouterWorld::HasFireChilds(EGenericObject*) { return false; }
// True, since without records there is no difference between them.
bool RouterWorld::HasSameTerrainRecords(EGenericObject*) { return true; }
int RouterWorld::GetOpenHouseId(EGenericObject*) { return -1; }
int RouterWorld::GetSpecialKind(EGenericObject*) { return kSpecialNone; }
bool RouterWorld::IsMoving(EGenericObject*) { return false; }
bool RouterWorld::IsPhysicsMoving(EGenericObject*) { return false; }
float RouterWorld::GetBoundingRadius(EGenericObject*) { return 0.0f; }
float RouterWorld::GetBoundingRadiusXY(EGenericObject*) { return 0.0f; }
// Not zero like the other vectors: a derived world that wants no offset has to override this.
VisVector_cl RouterWorld::GetPositionOffset(EGenericObject*) { return VisVector_cl(35.0f, 0.0f, 0.0f); }
VisBaseEntity_cl* RouterWorld::GetEntity(EGenericObject*) { return nullptr; }
int RouterWorld::GetLinkedPersonId(EGenericObject*) { return -1; }
int RouterWorld::GetCarriedObjectId(EGenericObject*) { return -1; }
// Position and rotation are passed in and out; doing nothing leaves the caller's pose as it was.
// The same holds for CustomPlacement, which is why CustomPlacementTurns answers false.
void RouterWorld::ComputePlacementAt(EGenericObject*, VisVector_cl&, VisMatrix3x3_cl&) {}
void RouterWorld::CustomPlacement(EGenericObject*, VisVector_cl&, VisMatrix3x3_cl&) {}
bool RouterWorld::CustomPlacementTurns(EGenericObject*) { return false; }
int RouterWorld::GetPlacementMode(EGenericObject*) { return 0; }
void RouterWorld::SetPositionAndRotation(EGenericObject*, const VisVector_cl&, const VisMatrix3x3_cl&) {}
bool RouterWorld::GetContainerVolume(EGenericObject*, OrientedBox&) { return false; }
void RouterWorld::SetRegistered(EGenericObject*, bool) {}

int RouterWorld::GetRole(EGenericObject*) { return 0; }
int RouterWorld::GetBehaviour(EGenericObject*) { return 0; }
bool RouterWorld::IsIdleCivilian(EGenericObject*) { return false; }
bool RouterWorld::IsDrowning(EGenericObject*) { return false; }
bool RouterWorld::IsArrested(EGenericObject*) { return false; }
bool RouterWorld::CanDive(EGenericObject*) { return false; }
EGenericObject* RouterWorld::GetOpenHouse(EGenericObject*) { return nullptr; }
int RouterWorld::GetJumpCounter(EGenericObject*) { return 0; }

// Type 0 would read as a vehicle type, so none is -1.
int RouterWorld::GetVehicleType(EGenericObject*) { return -1; }
bool RouterWorld::IsOnGround(EGenericObject*) { return true; }

// The constant is -1; 0 would claim a plain collision object.
int RouterWorld::GetPhysicsKind(EGenericObject*) { return kPhysicsNone; }

// None of the five outputs is written, so they may be read only after true.
bool RouterWorld::GetPhysicsBox(EGenericObject*, VisVector_cl&, VisVector_cl&, VisVector_cl&, VisMatrix3x3_cl&,
                                VisVector_cl&) {
  return false;
}

// The array is emptied even on failure, so one that is used again never shows the geoms of the
// object before; the translation is left alone.
bool RouterWorld::GetPhysicsGeoms(EGenericObject*, int, growarray<RouterGeom>& geoms, VisVector_cl&) {
  geoms.Clear();
  return false;
}

// There is no return value: an empty list is the only sign of an object without parts.
void RouterWorld::GetHouseParts(EGenericObject*, int, growarray<RouterHousePart>& parts) { parts.Clear(); }
void RouterWorld::SetChildRouterFlag(EGenericObject*, int) {}
void RouterWorld::OpenHouse(EGenericObject*, bool) {}

EGenericObject* RouterWorld::GetObject(int) { return nullptr; }
EActor* RouterWorld::GetActor(int) { return nullptr; }
void RouterWorld::CollectActors(int, growarray<EActor*>& actors) { actors.Clear(); }
EGenericObject* RouterWorld::GetOpenHouseAt(const VisVector_cl&) { return nullptr; }
// Lets a caller tell a missing area polygon from a point outside one, as the inside test answers
// false for both.
bool RouterWorld::HasAreaPolygon() { return false; }
bool RouterWorld::IsInsideAreaPolygon(float, float) { return false; }
// The three heights agree on flat ground at 0, with no water on it.
float RouterWorld::GetFloorHeight(const VisVector_cl&) { return 0.0f; }
float RouterWorld::GroundHeightAt(float, float) { return 0.0f; }
float RouterWorld::GetSurfaceHeight(const VisVector_cl&) { return 0.0f; }
bool RouterWorld::IsWater(float, float, float) { return false; }
// Null is also the answer for a prototype that is not found, so callers need just one check.
EGenericObject* RouterWorld::CreateTestVehicle(const char*) { return nullptr; }
void RouterWorld::DeleteTestVehicle(EGenericObject*) {}

void RouterWorld::CollectStreets(growarray<EStreet*>& streets) { streets.Clear(); }
int RouterWorld::GetStreetId(EStreet*) { return -1; }
int RouterWorld::GetStreetType(EStreet*) { return 0; }

// Both arrays are emptied together because they run in parallel, one offset per point.
void RouterWorld::GetStreetPoints(EStreet*, growarray<VisVector_cl>& points, growarray<float>& sideOffsets) {
  points.Clear();
  sideOffsets.Clear();
}

void RouterWorld::AddDebugLine(const VisVector_cl&, const VisVector_cl&, int, int, int, float) {}

bool RouterWorld::HasGame() { return false; }
// Stays 0, so code that compares it with an earlier step sees no time pass.
uint32_t RouterWorld::GetStepCounter() { return 0; }
bool RouterWorld::IsMultiplayerMode() { return false; }
bool RouterWorld::IsEditorRunning() { return false; }
