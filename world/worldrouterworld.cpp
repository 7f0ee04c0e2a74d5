/*
 * Connects the route finder with the scene in both directions. WorldRouterWorld answers the
 * finder's questions about actors, objects, streets and ground by reading the scene's own classes,
 * and checks an actor's type before it casts down. Four functions placed in SceneLink carry news
 * the other way, when actors are added or removed, the router is reset or a speed factor is
 * wanted. InstallWorldRouter sets up both sides and RemoveWorldRouter undoes them. Queries given a
 * null object return a neutral answer or the one of the RouterWorld base class.
 */
#include "world/worldrouterworld.h"

#include "app/picking.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phdebugdraw.h"
#include "physics/phgeom.h"
#include "physics/phobject.h"
#include "physics/phphysicsobject.h"
#include "physics/phprototypeobject.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/estreet.h"
#include "world/evirtualobject.h"
#include "world/geometry/orientedbox.h"
#include "world/polygon.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

// The prototype's record for the object's burn state: normal, half burned,
// any other the fully burned one.
int TerrainStateOf(const EGenericObject* object) {
  if (object->mBurnStatus == OBS_NORMAL) return Prototype::kTerrainNormal;
  if (object->mBurnStatus == OBS_HALFBURNED) return Prototype::kTerrainHalfBurned;
  return Prototype::kTerrainFullBurned;
}

// May be null, so the hooks below test it and do nothing while there is no route finder.
ERouteFinder* Router() { return ERouteFinder::GetInstance(); }

// The type tag is what makes the static_cast valid; another kind of actor or null gives null,
// which callers use as their test.
EVirtualObject* VirtualOf(EActor* actor) {
  return actor != nullptr && actor->mType == ACTOR_VIRTUAL ? static_cast<EVirtualObject*>(actor) : nullptr;
}

// Streets, virtual objects and model actors each go to their own list of calls in the finder; an
// actor of another type is ignored. RouterRemove must sort the types in the same way, or an actor
// would be added by one call and removed by another.
void RouterAdd(EActor* actor) {
  ERouteFinder* router = Router();
  if (router == nullptr || actor == nullptr) return;
  if (actor->mType == ACTOR_STREET)
    router->AddStreetPolygon(static_cast<EStreet*>(actor), true);
  else if (actor->mType == ACTOR_VIRTUAL)
    router->AddVirtualObject(actor);
  else if (IsModelActorType(actor->mType)) {
    router->AddObject(static_cast<EGenericObject*>(actor));
  }
}

void RouterRemove(EActor* actor) {
  ERouteFinder* router = Router();
  if (router == nullptr || actor == nullptr) return;
  if (actor->mType == ACTOR_STREET)
    router->RemoveStreetPolygon(static_cast<EStreet*>(actor), true);
  else if (actor->mType == ACTOR_VIRTUAL)
    router->RemoveVirtualObject(actor);
  else if (IsModelActorType(actor->mType))
    router->RemoveObject(static_cast<EGenericObject*>(actor));
}

void RouterReset() {
  if (ERouteFinder* router = Router()) router->Clear();
}

// Without a finder or an object the factor is 1, which leaves a speed multiplied by it unchanged.
float RouterSpeedFactor(EGenericObject* object, const VisVector_cl& point) {
  ERouteFinder* router = Router();
  return router != nullptr && object != nullptr ? router->GetSpeedFactor(object, point) : 1.0f;
}

}  // namespace

// Sets the world before the hooks, so that when a hook first reaches the finder its questions can
// already be answered. The caller keeps the world alive until RemoveWorldRouter.
void InstallWorldRouter(WorldRouterWorld* world) {
  SetRouterWorld(world);
  SceneLink& link = GetSceneLink();
  link.routerAdd = RouterAdd;
  link.routerRemove = RouterRemove;
  link.routerReset = RouterReset;
  link.routerSpeedFactor = RouterSpeedFactor;
}

// Goes in the opposite order: the hooks are cleared first, so none is still set when the world is
// taken away.
void RemoveWorldRouter() {
  SceneLink& link = GetSceneLink();
  link.routerAdd = nullptr;
  link.routerRemove = nullptr;
  link.routerReset = nullptr;
  link.routerSpeedFactor = nullptr;
  SetRouterWorld(nullptr);
}

EActor* WorldRouterWorld::ActorOf(EGenericObject* object) { return object; }

// Only model actor types are EGenericObject, so a street or a virtual object gives null here.
EGenericObject* WorldRouterWorld::ObjectOf(EActor* actor) {
  return actor != nullptr && IsModelActorType(actor->mType) ? static_cast<EGenericObject*>(actor) : nullptr;
}

int WorldRouterWorld::GetActorType(EActor* actor) { return actor != nullptr ? actor->mType : 0; }

// No actor gives -1, while GetActorType above gives 0.
int WorldRouterWorld::GetId(EActor* actor) { return actor != nullptr ? actor->mID : -1; }

// Returns a reference, so the null case borrows the base class's string instead of a temporary
// one.
const BLWString& WorldRouterWorld::GetName(EActor* actor) {
  return actor != nullptr ? actor->GetWideName() : RouterWorld::GetName(actor);
}

// An actor whose box is marked empty is treated like no actor: the corners in mBox are not read
// and the base class fills in the result.
void WorldRouterWorld::GetBoundingBox(EActor* actor, VisVector_cl& min, VisVector_cl& max) {
  if (actor == nullptr || actor->mBoxEmpty) {
    RouterWorld::GetBoundingBox(actor, min, max);
    return;
  }
  min = actor->mBox.m_vMin;
  max = actor->mBox.m_vMax;
}

// A virtual object carries its own terrain record; a model takes the one of its prototype for its
// present burn state, so the answer can change when the object burns. On false the caller's record
// is left as it was.
bool WorldRouterWorld::GetTerrainRecord(EActor* actor, RouterTerrain& terrain) {
  if (EVirtualObject* area = VirtualOf(actor)) {
    terrain.name = area->mTerrainType.mName;
    for (int i = 0; i < TERRAIN_NUMCLASSES; ++i) terrain.factors[i] = area->mTerrainType.mValues[i];
    return true;
  }
  EGenericObject* object = ObjectOf(actor);
  if (object == nullptr || object->mPrototype == nullptr) return false;
  const TerrainType* type = object->mPrototype->GetTerrain(TerrainStateOf(object));
  if (type == nullptr) return false;
  terrain.name = type->mName;
  for (int i = 0; i < TERRAIN_NUMCLASSES; ++i) terrain.factors[i] = type->mValues[i];
  return true;
}

// Clears both results first, so an actor that is not a virtual object gives no points and the
// height 0.
void WorldRouterWorld::GetVirtualObjectPolygon(EActor* virtualObject, growarray<VisVector_cl>& points,
                                               float& height) {
  points.Clear();
  height = 0.0f;
  EVirtualObject* area = VirtualOf(virtualObject);
  if (area == nullptr) return;
  // Null vertices are skipped, so the number of points can be smaller than the number of list
  // nodes.
  for (auto* n = area->mPolygon.GetVertices().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) points.Add(VisVector_cl(n->value->x, n->value->y, n->value->z));
  height = area->mHeight;
}

// Tests x and y only; the height that GetVirtualObjectPolygon reports plays no part.
bool WorldRouterWorld::IsInsidePolygon(EActor* virtualObject, float x, float y) {
  EVirtualObject* area = VirtualOf(virtualObject);
  return area != nullptr && area->mPolygon.IsInside(x, y);
}

// A point inside counts as distance 0, so only points outside get a distance to the polygon.
float WorldRouterWorld::GetPolygonDistance(EActor* virtualObject, const VisVector_cl& point) {
  EVirtualObject* area = VirtualOf(virtualObject);
  if (area == nullptr) return RouterWorld::GetPolygonDistance(virtualObject, point);
  if (area->mPolygon.IsInside(point.x, point.y)) return 0.0f;
  return area->mPolygon.GetDistance(point.x, point.y);
}

VisVector_cl WorldRouterWorld::GetPosition(EGenericObject* object) {
  return object != nullptr ? object->mPosition : VisVector_cl();
}

VisMatrix3x3_cl WorldRouterWorld::GetRotation(EGenericObject* object) {
  return object != nullptr ? object->mRotation : VisMatrix3x3_cl();
}

// A terrain of 0 on the object means it has none of its own, and the prototype's class is used.
// Without a prototype the 0 is returned as it is.
int WorldRouterWorld::GetTerrain(EGenericObject* object) {
  if (object == nullptr) return 0;
  if (object->mTerrain == 0 && object->mPrototype != nullptr) return object->mPrototype->mTerrainClass;
  return object->mTerrain;
}

uint32_t WorldRouterWorld::GetObjectFlags(EGenericObject* object) {
  return object != nullptr ? static_cast<uint32_t>(object->mFlags) : 0;
}

uint32_t WorldRouterWorld::GetPrototypeFlags(EGenericObject* object) {
  return object != nullptr && object->mPrototype != nullptr ? static_cast<uint32_t>(object->mPrototype->mFlags) : 0;
}

// The object's own switch: whether the local player may command it does not
// change its obstacle.
bool WorldRouterWorld::IsCommandable(EGenericObject* object) {
  return object != nullptr && object->GetCommandableFlag();
}

bool WorldRouterWorld::HasFireChilds(EGenericObject* object) {
  return object != nullptr && object->mFireChildren.GetCount() > 0;
}

// Compares the names of the records 0, 1 and 2, not their factors. Two comparisons are enough, as
// equality carries over from the first to the third. An object without a prototype has nothing
// that differs and answers true.
bool WorldRouterWorld::HasSameTerrainRecords(EGenericObject* object) {
  if (object == nullptr || object->mPrototype == nullptr) return true;
  const Prototype& p = *object->mPrototype;
  return p.GetTerrainName(0) == p.GetTerrainName(1) && p.GetTerrainName(1) == p.GetTerrainName(2);
}

int WorldRouterWorld::GetOpenHouseId(EGenericObject* object) { return object != nullptr ? object->mParentHouseID : -1; }

// The order decides when an object has more than one of these: a roadblock that also has an area
// light is reported as a roadblock.
int WorldRouterWorld::GetSpecialKind(EGenericObject* object) {
  if (object == nullptr) return kSpecialNone;
  if (object->mRoadblock) return kSpecialRoadBlock;
  if (object->mJumppad) return kSpecialJumpPad;
  if (object->mHydrant) return kSpecialHydrant;
  if (object->mAreaLight) return kSpecialLightDummy;
  return kSpecialNone;
}

bool WorldRouterWorld::IsMoving(EGenericObject* object) { return object != nullptr && object->mMoving; }

// Looks at the physics state alone: a rigid body object counts as moving until it is frozen,
// whatever mMoving says.
bool WorldRouterWorld::IsPhysicsMoving(EGenericObject* object) {
  return object != nullptr && object->IsPhysicsObject() && !object->mPhysicsFrozen;
}

// For a null object position and rotation keep the values the caller passed in; CustomPlacement
// below does the same.
void WorldRouterWorld::ComputePlacementAt(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  if (object != nullptr) object->ComputePlacementAt(position, rotation);
}

void WorldRouterWorld::CustomPlacement(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  if (object != nullptr) object->CustomPlacement(position, rotation);
}

// A person's step sets only the height; a vehicle's tilts it with the ground.
bool WorldRouterWorld::CustomPlacementTurns(EGenericObject* object) {
  return object != nullptr && object->mType != ACTOR_PERSON;
}

// Only a person has an entered house, so the type is checked before the cast. The id is looked up
// in the scene at each call and no pointer is held here.
EGenericObject* WorldRouterWorld::GetOpenHouse(EGenericObject* person) {
  if (person == nullptr || person->mType != ACTOR_PERSON || gScene == nullptr) return nullptr;
  return gScene->GetOpenHouse(static_cast<EPerson*>(person)->mEnteredHouseID);
}

float WorldRouterWorld::GetBoundingRadius(EGenericObject* object) {
  return object != nullptr ? object->GetBoundingRadius() : 0.0f;
}

float WorldRouterWorld::GetBoundingRadiusXY(EGenericObject* object) {
  return object != nullptr ? object->GetBoundingRadiusXY() : 0.0f;
}

VisBaseEntity_cl* WorldRouterWorld::GetEntity(EGenericObject* object) {
  return object != nullptr ? object->mEntity : nullptr;
}

int WorldRouterWorld::GetLinkedPersonId(EGenericObject* object) {
  return object != nullptr ? object->mLinkedPersonID : -1;
}

// The first of the objects it carries.
int WorldRouterWorld::GetCarriedObjectId(EGenericObject* object) {
  if (object == nullptr || object->mCarriedObjects.GetHead() == nullptr) return -1;
  return object->mCarriedObjects.GetHead()->value;
}

// Copies the prototype's volume, so the caller may change its copy without touching the prototype.
// On false the volume is left as it was.
bool WorldRouterWorld::GetContainerVolume(EGenericObject* object, OrientedBox& volume) {
  if (object == nullptr || object->mPrototype == nullptr || object->mPrototype->mContainerVolume == nullptr)
    return false;
  volume = *object->mPrototype->mContainerVolume;
  return true;
}

// The flag is set before the open house is told, so the house already sees itself as registered.
// It is told of a registration only, not of a removal.
void WorldRouterWorld::SetRegistered(EGenericObject* object, bool registered) {
  if (object == nullptr) return;
  object->mRouterRegistered = registered;
  if (registered && object->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(object)->NoteRouterRegistered();
}

int WorldRouterWorld::GetRole(EGenericObject* person) {
  return person != nullptr && person->mType == ACTOR_PERSON ? static_cast<EPerson*>(person)->GetRole() : 0;
}

// CanDive is called through the base type, so unlike GetRole this needs no cast; the type test
// still keeps other objects out.
bool WorldRouterWorld::CanDive(EGenericObject* person) {
  return person != nullptr && person->mType == ACTOR_PERSON && person->CanDive();
}

// ---- the persons' answers
namespace {
// The shared check for the queries below: each of them then only has to choose its answer for
// something that is not a person.
EPerson* RouterPersonOf(EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_PERSON ? static_cast<EPerson*>(object) : nullptr;
}
}  // namespace

int WorldRouterWorld::GetBehaviour(EGenericObject* person) {
  EPerson* p = RouterPersonOf(person);
  return p != nullptr ? p->GetBehaviour() : 0;
}

bool WorldRouterWorld::IsIdleCivilian(EGenericObject* person) {
  EPerson* p = RouterPersonOf(person);
  return p != nullptr && p->IsIdleCivilian();
}

bool WorldRouterWorld::IsDrowning(EGenericObject* person) {
  EPerson* p = RouterPersonOf(person);
  return p != nullptr && p->IsDrowning();
}

bool WorldRouterWorld::IsArrested(EGenericObject* person) {
  EPerson* p = RouterPersonOf(person);
  return p != nullptr && p->mArrested;
}

int WorldRouterWorld::GetJumpCounter(EGenericObject* person) {
  EPerson* p = RouterPersonOf(person);
  return p != nullptr ? p->mJumpCounter : 0;
}

// Gives -1 for anything but a vehicle, so the result can be told apart from a type of 0.
int WorldRouterWorld::GetVehicleType(EGenericObject* vehicle) {
  if (vehicle == nullptr || vehicle->mType != ACTOR_VEHICLE) return -1;
  const auto* v = static_cast<EVehicle*>(vehicle);
  return v->GetVehicleType();
}

// Only a vehicle with the helicopter role can answer false. The dynamic_cast gives null for a
// missing role and for other roles, and those count as standing on the ground.
bool WorldRouterWorld::IsOnGround(EGenericObject* vehicle) {
  if (vehicle == nullptr || vehicle->mType != ACTOR_VEHICLE) return true;
  const auto* heli = dynamic_cast<const VehicleRoleHeli*>(static_cast<EVehicle*>(vehicle)->GetRole());
  return heli == nullptr || heli->IsOnGround();
}

// There are two answers for an existing physics object: a kind other than kPhysicsObject is
// reported as collision.
int WorldRouterWorld::GetPhysicsKind(EGenericObject* object) {
  if (object == nullptr || object->mPhysicsObject == nullptr) return kPhysicsNone;
  return object->mPhysicsObject->GetKind() == PHObject::kPhysicsObject ? kPhysicsRigidBodies : kPhysicsCollision;
}

// Only for a collision object; a rigid body is described by GetPhysicsGeoms instead. On false none
// of the results is written.
bool WorldRouterWorld::GetPhysicsBox(EGenericObject* object, VisVector_cl& min, VisVector_cl& max,
                                     VisVector_cl& position, VisMatrix3x3_cl& rotation,
                                     VisVector_cl& modelTranslation) {
  if (object == nullptr || object->mPhysicsObject == nullptr ||
      object->mPhysicsObject->GetKind() != PHObject::kCollisionObject)
    return false;
  const auto* collision = static_cast<const PHCollisionObject*>(object->mPhysicsObject);
  // The box's corners lie at plus and minus half its sides from the model
  // offset's opposite (see PHCollisionObject::SetBox).
  const VisVector_cl half(0.5f * collision->GetBoxWidth(), 0.5f * collision->GetBoxHeight(),
                          0.5f * collision->GetBoxLength());
  modelTranslation = collision->GetModelOffset();
  // With a width of 2 and a model offset of 0.5 in x, the box runs from -1 - 0.5 = -1.5 to 1 - 0.5
  // = 0.5. The corners are in the object's own frame; position and rotation below place it in the
  // world.
  min = half * -1.0f - modelTranslation;
  max = half - modelTranslation;
  position = collision->GetPosition();
  rotation = collision->GetRotation();
  return true;
}

namespace {

// A geom as the route finder sees it: its kind, its sizes and its placement.
RouterGeom RouterGeomOf(const PHGeom& geom, int body, int index, bool enabled, const VisVector_cl& position,
                        const VisMatrix3x3_cl& rotation) {
  RouterGeom out;
  out.body = body;
  out.geom = index;
  out.enabled = enabled;
  out.geomClass = geom.GetClass();
  // Copies at most three sizes. A geom with fewer leaves the rest of the array at the defaults of
  // RouterGeom, so readers must go by geomClass.
  for (int k = 0; k < 3 && k < geom.GetSizeCount(); ++k) out.size[k] = geom.GetSizeParameter(k);
  out.position = position;
  out.rotation = rotation;
  return out;
}

}  // namespace

// Lists the geoms either from the prototype's description or from the live rigid body. Both forms
// give the placement in the frame of the whole object and not of the single body, so the finder
// can treat them alike. The list is cleared first, so after a false it is empty.
bool WorldRouterWorld::GetPhysicsGeoms(EGenericObject* object, int source, growarray<RouterGeom>& geoms,
                                       VisVector_cl& modelTranslation) {
  geoms.Clear();
  modelTranslation.SetZero();
  if (object == nullptr) return false;
  const PHPrototypeObject* description = object->mPrototype != nullptr ? object->mPrototype->mPhysicsTemplate : nullptr;
  if (source == kGeomsOfPrototype) {
    // A description without bodies counts as none at all, while a live object without bodies still
    // gives true with an empty list.
    if (description == nullptr || description->GetNumBodies() == 0) return false;
    // In the description's frame: the body's placement carries its geoms.
    for (int b = 0; b < description->GetNumBodies(); ++b) {
      const PHBody* body = description->GetBody(b);
      if (body == nullptr) continue;
      for (int g = 0; g < body->GetNumGeoms(); ++g) {
        const PHGeom* geom = body->GetGeom(g);
        if (geom == nullptr) continue;
        // Keeps b and g as they are in the description, even after skipped null entries, since
        // they are what GetRouterCollision is asked with. A geom at (2, 0, 0) in a body turned a
        // quarter about z and placed at (1, 0, 0) lands at (1, 2, 0).
        geoms.Add(RouterGeomOf(*geom, b, g, description->GetRouterCollision(b, g),
                               body->GetRotation() * geom->GetLocalPosition() + body->GetPosition(),
                               body->GetRotation() * geom->GetLocalRotation()));
      }
    }
    modelTranslation = description->GetModelTranslation();
    return true;
  }
  if (!object->IsPhysicsObject()) return false;
  const PHPhysicsObject* live = object->GetRigidBody();
  // In the physics object's frame, wherever its bodies have gone.
  const VisVector_cl origin = live->GetPosition();
  // The transpose of a rotation matrix is its inverse, so this turns world directions back into
  // the object's frame.
  const VisMatrix3x3_cl back = live->GetRotation().GetTransposed();
  for (int b = 0; b < live->GetNumBodies(); ++b) {
    const PHBody* body = live->GetBody(b);
    if (body == nullptr) continue;
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      const PHGeom* geom = body->GetGeom(g);
      if (geom == nullptr) continue;
      // The live body is looked up in the description by the same two indices, so both must keep
      // their bodies and geoms in the same order. Without a description each geom counts as
      // enabled.
      const bool enabled = description == nullptr || description->GetRouterCollision(b, g);
      const VisVector_cl at = body->GetPosition() + body->GetRotation() * geom->GetLocalPosition();
      // The origin is subtracted before the turn back; the other way round, the offset would still
      // be in world axes.
      geoms.Add(RouterGeomOf(*geom, b, g, enabled, back * (at - origin),
                             back * (body->GetRotation() * geom->GetLocalRotation())));
    }
  }
  modelTranslation = live->GetModelTranslation();
  return true;
}

VisVector_cl WorldRouterWorld::GetPositionOffset(EGenericObject* object) {
  if (object == nullptr) return RouterWorld::GetPositionOffset(object);
  VisVector_cl offset;
  object->GetPositionOffset(offset);
  return offset;
}

// The walls and doors of an open house: one entry per prototype part, active
// when its record shows an entity, the doors with their states. The child
// models: one entry per prototype child without the instantiate flag
// (instantiated children are objects of their own), active when its record
// is enabled and shows an entity. The physics descriptions of child
// prototypes are not offered: a part is boxed by its entity.
void WorldRouterWorld::GetHouseParts(EGenericObject* object, int list, growarray<RouterHousePart>& parts) {
  parts.Clear();
  if (object == nullptr || object->mPrototype == nullptr) return;
  if (list == kPartWalls || list == kPartDoors) {
    // Both tests are needed: one for the cast of the object to EOpenHouse, the other for the cast
    // of its prototype to PrototypeOpenHouse.
    if (object->mType != ACTOR_OPEN_HOUSE || object->mPrototype->mCategory != Prototype::kOpenHouses) return;
    auto* house = static_cast<EOpenHouse*>(object);
    const auto* prototype = static_cast<const PrototypeOpenHouse*>(object->mPrototype);
    const growarray<PrototypeChild*>& entries = list == kPartWalls ? prototype->mWalls : prototype->mDoors;
    const ChildModelMap& records = list == kPartWalls ? house->GetWallParts() : house->GetDoorParts();
    for (int i = 0; i < entries.GetCount(); ++i) {
      const PrototypeChild* entry = entries[i];
      if (entry == nullptr) continue;
      RouterHousePart part;
      part.hasChild = true;
      part.childPosition = entry->mPosition;
      part.childRotation = entry->mRotation;
      // A part without a record is still listed but stays inactive, so a part's place in the list
      // depends on the prototype alone and not on the state of the house.
      if (const auto* record = records.Find(entry->mId)) {
        part.entity = record->value.mEntity;
        part.active = part.entity != nullptr;
      }
      // The door's state is read even if it shows no entity. A door without a record keeps the
      // default state of RouterHousePart.
      if (list == kPartDoors)
        if (const EOpenHouse::DoorRecord* door = house->GetDoorRecord(entry->mId))
          part.doorState = house->GetRouterDoorState(*door);
      parts.Add(part);
    }
    return;
  }
  if (list != kPartChildren) return;
  const growarray<PrototypeChild*>& entries = object->mPrototype->mChildren;
  for (int i = 0; i < entries.GetCount(); ++i) {
    const PrototypeChild* entry = entries[i];
    // SetChildRouterFlag skips the same entries to find a child by its place in this list, so a
    // change to this condition must be made there too.
    if (entry == nullptr || entry->mInstantiate) continue;
    RouterHousePart part;
    part.hasChild = true;
    part.childPosition = entry->mPosition;
    part.childRotation = entry->mRotation;
    if (const auto* record = object->mChildren.Find(entry->mId)) {
      part.entity = record->value.mEntity;
      // Unlike a wall or a door, a child can have an entity and yet be switched off.
      part.active = record->value.mEnabled && part.entity != nullptr;
    }
    parts.Add(part);
  }
}

// The index counts the children as GetHouseParts lists them, not as the prototype holds them. With
// an instantiated child first, then two plain ones, index 1 means the third entry.
void WorldRouterWorld::SetChildRouterFlag(EGenericObject* object, int index) {
  if (object == nullptr || object->mPrototype == nullptr) return;
  const growarray<PrototypeChild*>& entries = object->mPrototype->mChildren;
  int listed = 0;
  for (int i = 0; i < entries.GetCount(); ++i) {
    const PrototypeChild* entry = entries[i];
    if (entry == nullptr || entry->mInstantiate) continue;
    // Counts each listed child, the matching one included, and goes on until the index is reached.
    // A negative or too large index ends the loop with nothing set.
    if (listed++ != index) continue;
    // A child without a record has nowhere to hold the flag, so the call then does nothing.
    if (auto* record = object->mChildren.Find(entry->mId)) record->value.mRouterFlag = true;
    return;
  }
}

// Ignores anything that is not an open house, so the finder can pass on an object without asking
// for its type.
void WorldRouterWorld::OpenHouse(EGenericObject* openHouse, bool open) {
  if (openHouse == nullptr || openHouse->mType != ACTOR_OPEN_HOUSE) return;
  auto* house = static_cast<EOpenHouse*>(openHouse);
  if (open)
    house->Open(false);
  else
    house->Close(false);
}

EGenericObject* WorldRouterWorld::GetOpenHouseAt(const VisVector_cl& point) { return FindOpenHouseAt(point, nullptr); }

EGenericObject* WorldRouterWorld::GetObject(int id) { return gScene != nullptr ? gScene->GetObject(id) : nullptr; }

EActor* WorldRouterWorld::GetActor(int id) { return gScene != nullptr ? gScene->GetActor(id) : nullptr; }

// The types are tested as bits, so one call can gather several kinds with a mask such as
// ACTOR_STREET | ACTOR_VIRTUAL. The list holds plain pointers into the scene and goes stale when
// an actor is removed.
void WorldRouterWorld::CollectActors(int typeMask, growarray<EActor*>& actors) {
  actors.Clear();
  if (gScene == nullptr) return;
  for (auto* node = gScene->mActors.First(); node != nullptr; node = gScene->mActors.Next(node))
    if ((node->value->mType & typeMask) != 0) actors.Add(node->value);
}

bool WorldRouterWorld::HasAreaPolygon() { return gScene != nullptr && gScene->GetAreaPolygon().GetVertexCount() > 0; }

// Also false without a scene, so a false alone does not prove that the point lies outside an area;
// HasAreaPolygon tells whether there is one.
bool WorldRouterWorld::IsInsideAreaPolygon(float x, float y) {
  return gScene != nullptr && gScene->GetAreaPolygon().IsInside(x, y);
}

// Without a scene the height is 0, which a caller cannot tell from real ground at that height.
// GetSurfaceHeight does the same.
float WorldRouterWorld::GetFloorHeight(const VisVector_cl& point) {
  return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f;
}

// The leading :: is needed: without it the name would mean this method, which would call itself
// without end.
float WorldRouterWorld::GroundHeightAt(float x, float y) { return ::GroundHeightAt(x, y); }

float WorldRouterWorld::GetSurfaceHeight(const VisVector_cl& point) {
  return gScene != nullptr ? gScene->GetSceneGrid().GetSurfaceHeight(point) : 0.0f;
}

bool WorldRouterWorld::IsWater(float x, float y, float z) {
  return gScene != nullptr && gScene->GetSceneGrid().IsWater(x, y, z, false);
}

// Refuses a prototype that failed to load or is no vehicle, so a result that is not null can be
// used as a vehicle. The new object lives in the scene and is taken out again with
// DeleteTestVehicle.
EGenericObject* WorldRouterWorld::CreateTestVehicle(const char* prototypeFile) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (gScene == nullptr || prototypes == nullptr) return nullptr;
  Prototype* prototype = prototypes->GetPrototype(BLWString(prototypeFile));
  if (prototype == nullptr || prototype->mLoadFailed || prototype->mCategory != Prototype::kVehicles) return nullptr;
  return gScene->CreateObject(prototype, -1);
}

void WorldRouterWorld::DeleteTestVehicle(EGenericObject* vehicle) {
  if (gScene != nullptr) gScene->RemoveActor(vehicle);
}

void WorldRouterWorld::CollectStreets(growarray<EStreet*>& streets) {
  streets.Clear();
  if (gScene == nullptr) return;
  // Compares the whole type instead of testing bits, since the cast to EStreet must hold for each
  // actor added.
  for (auto* node = gScene->mActors.First(); node != nullptr; node = gScene->mActors.Next(node))
    if (node->value->mType == ACTOR_STREET) streets.Add(static_cast<EStreet*>(node->value));
}

int WorldRouterWorld::GetStreetId(EStreet* street) { return street != nullptr ? street->mID : -1; }

int WorldRouterWorld::GetStreetType(EStreet* street) { return street != nullptr ? street->GetStreetType() : 0; }

// Fills two lists of equal length: entry i of sideOffsets is the width at point i of the centre
// line. Both are cleared before the null test, so no street gives two empty lists.
void WorldRouterWorld::GetStreetPoints(EStreet* street, growarray<VisVector_cl>& points,
                                       growarray<float>& sideOffsets) {
  points.Clear();
  sideOffsets.Clear();
  if (street == nullptr) return;
  for (auto* n = street->GetCentreLine().GetVertices().GetHead(); n != nullptr; n = n->next) {
    points.Add(n->value->Position());
    sideOffsets.Add(street->GetWidth(n->value));
  }
}

bool WorldRouterWorld::HasGame() { return GetSceneLink().HasGame(); }

// The counter is handed over as unsigned, so the difference of two readings stays right even when
// the count wraps round.
uint32_t WorldRouterWorld::GetStepCounter() { return static_cast<uint32_t>(GetSceneLink().StepCounter()); }

bool WorldRouterWorld::IsMultiplayerMode() { return GetSceneLink().IsMultiplayer(); }

bool WorldRouterWorld::IsEditorRunning() { return GetSceneLink().InEditor(); }

// The null case is left to the base class, so its default is kept in one place.
int WorldRouterWorld::GetPlacementMode(EGenericObject* object) {
  return object != nullptr ? object->mPlacement : RouterWorld::GetPlacementMode(object);
}

// Sets the position first and the rotation second, as two separate calls: for a moment the object
// stands at the new place with its old rotation.
void WorldRouterWorld::SetPositionAndRotation(EGenericObject* object, const VisVector_cl& position,
                                              const VisMatrix3x3_cl& rotation) {
  if (object == nullptr) return;
  object->SetPosition(position);
  object->SetRotation(rotation);
}

void WorldRouterWorld::AddDebugLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                                    float width) {
  AddPermanentDebugLine(start.x, start.y, start.z, end.x, end.y, end.z, red, green, blue, width);
}
