#pragma once
// What the route finder asks of the world above it: objects, persons,
// vehicles, virtual objects, open houses, streets, physics descriptions, the
// scene, the game and the editor. The base class answers as for a world that
// has none of them (no objects, no game, no editor); the program's top
// installs the real world, tests install a fake. Asking allocates nothing;
// the operations that fill arrays serve shape building and console commands.
// Everything runs on the main thread.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"

class EActor;
class EGenericObject;
class EStreet;
class OrientedBox;
class VisBaseEntity_cl;

// A terrain record: a name and one speed factor per router terrain class.
struct RouterTerrain {
  BLString name;
  float factors[16] = {};
};

// One collision geom of a physics description or a physics object. For a
// prototype's description the placement is in the description frame (body
// rotation x geom position + body position), for a live physics object the
// geom's own.
struct RouterGeom {
  int body = 0;
  int geom = 0;
  bool enabled = true;  // the enable map's entry body x 1024 + geom
  // 1 box (width, height, length), 2 sphere (radius), 3 cylinder (radius,
  // length), 4 capsule (radius, length).
  int geomClass = 0;
  float size[3] = {};
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
};

// A wall, door or child entry of an object.
struct RouterHousePart {
  bool active = false;
  bool hasChild = false;  // the prototype child exists
  int doorState = 0;      // doors: 2 and 3 are open
  VisBaseEntity_cl* entity = nullptr;
  VisVector_cl childPosition;  // the prototype child's placement in the object
  VisMatrix3x3_cl childRotation;
  bool hasPhysics = false;  // the child's prototype has a physics description
  VisVector_cl modelTranslation;
  growarray<RouterGeom> geoms;
};

class RouterWorld {
 public:
  // Actor-type bits.
  static constexpr int kActorObject = 2;
  static constexpr int kActorHouse = 4;
  static constexpr int kActorVehicle = 8;
  static constexpr int kActorPerson = 16;
  static constexpr int kActorVirtualObject = 64;
  static constexpr int kActorStreet = 4096;
  static constexpr int kActorOpenHouse = 8192;

  // Object flags.
  static constexpr uint32_t kFlagPersonEnclosed = 1;
  static constexpr uint32_t kFlagUsable = 4;
  static constexpr uint32_t kFlagBulldozable = 8;
  static constexpr uint32_t kFlagTransportable = 16;
  static constexpr uint32_t kFlagPullable = 32;
  static constexpr uint32_t kFlagCutable = 512;
  static constexpr uint32_t kFlagRecoverable = 2048;
  static constexpr uint32_t kFlagFlotsam = 4096;
  static constexpr uint32_t kFlagCarryableByBulldozer = 32768;

  // Special kinds of plain objects.
  static constexpr int kSpecialNone = 0;
  static constexpr int kSpecialRoadBlock = 1;  // unburnt terrain "Road Block"
  static constexpr int kSpecialJumpPad = 2;    // prototype "Jump Pad 02"
  static constexpr int kSpecialHydrant = 3;
  static constexpr int kSpecialLightDummy = 4;

  // Person roles and the behaviours the router reads.
  static constexpr int kRoleCivilian = 1;
  static constexpr int kRoleSquad = 2;
  static constexpr int kRoleGangster = 3;
  static constexpr int kRoleDrowning = 4;
  static constexpr int kRoleAnimal = 5;
  static constexpr int kBehaviourSheep = 2;
  static constexpr int kBehaviourCow = 3;
  static constexpr int kBehaviourHorse = 5;
  static constexpr int kBehaviourDeer = 6;
  static constexpr int kBehaviourPolarBear = 12;

  // Physics: the kinds of a physics object and the two geom sources.
  static constexpr int kPhysicsNone = -1;
  static constexpr int kPhysicsCollision = 0;
  static constexpr int kPhysicsRigidBodies = 1;
  static constexpr int kGeomsOfPrototype = 0;
  static constexpr int kGeomsOfPhysicsObject = 1;

  // House part lists.
  static constexpr int kPartWalls = 0;
  static constexpr int kPartDoors = 1;
  static constexpr int kPartChildren = 2;

  RouterWorld() = default;
  virtual ~RouterWorld();
  RouterWorld(const RouterWorld&) = delete;
  RouterWorld& operator=(const RouterWorld&) = delete;

  // The actor an object is, and the object an actor is (null for actors that
  // are no objects: virtual objects, streets).
  virtual EActor* ActorOf(EGenericObject* object);
  virtual EGenericObject* ObjectOf(EActor* actor);

  // Actors.
  virtual int GetActorType(EActor* actor);
  virtual int GetId(EActor* actor);  // -1 for none
  virtual const BLWString& GetName(EActor* actor);
  // The world bounding box.
  virtual void GetBoundingBox(EActor* actor, VisVector_cl& min, VisVector_cl& max);
  // The terrain record of an actor: for an object, house, vehicle, person or
  // open house the prototype's record for its terrain state, for a virtual
  // object its own; false without one.
  virtual bool GetTerrainRecord(EActor* actor, RouterTerrain& terrain);

  // Virtual objects: the polygon points and the height, the point-in-polygon
  // test and the distance to the polygon (0 inside).
  virtual void GetVirtualObjectPolygon(EActor* virtualObject, growarray<VisVector_cl>& points, float& height);
  virtual bool IsInsidePolygon(EActor* virtualObject, float x, float y);
  virtual float GetPolygonDistance(EActor* virtualObject, const VisVector_cl& point);

  // Objects.
  virtual VisVector_cl GetPosition(EGenericObject* object);
  virtual VisMatrix3x3_cl GetRotation(EGenericObject* object);
  virtual int GetTerrain(EGenericObject* object);  // the router terrain class
  virtual uint32_t GetObjectFlags(EGenericObject* object);
  virtual uint32_t GetPrototypeFlags(EGenericObject* object);  // the prototype's "Flags"
  virtual bool IsCommandable(EGenericObject* object);
  virtual bool HasFireChilds(EGenericObject* object);
  // The prototype's three terrain records are one and the same.
  virtual bool HasSameTerrainRecords(EGenericObject* object);
  virtual int GetOpenHouseId(EGenericObject* object);  // the open house it lies in, -1
  virtual int GetSpecialKind(EGenericObject* object);
  virtual bool IsMoving(EGenericObject* object);         // the moving flag
  virtual bool IsPhysicsMoving(EGenericObject* object);  // rigid bodies awake
  virtual float GetBoundingRadius(EGenericObject* object);
  virtual float GetBoundingRadiusXY(EGenericObject* object);
  virtual VisVector_cl GetPositionOffset(EGenericObject* object);
  virtual VisBaseEntity_cl* GetEntity(EGenericObject* object);
  virtual int GetLinkedPersonId(EGenericObject* object);   // -1 for none
  virtual int GetCarriedObjectId(EGenericObject* object);  // -1 for none
  // The height and tilt the object would get at the position.
  virtual void ComputePlacementAt(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation);
  // The object's own placement step before it is put at a pose.
  virtual void CustomPlacement(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation);
  // Whether that step may turn the object or move it in x and y (it may
  // always set the height).
  virtual bool CustomPlacementTurns(EGenericObject* object);
  // The placement mode (0 PLACEMENT_NONE: the object keeps the height it is
  // given) and moving the object to a pose.
  virtual int GetPlacementMode(EGenericObject* object);
  virtual void SetPositionAndRotation(EGenericObject* object, const VisVector_cl& position,
                                      const VisMatrix3x3_cl& rotation);
  // The prototype's container volume ("contvol") in the prototype's frame.
  virtual bool GetContainerVolume(EGenericObject* object, OrientedBox& volume);
  // The router-registered flag.
  virtual void SetRegistered(EGenericObject* object, bool registered);

  // Persons (0 or false for other objects).
  virtual int GetRole(EGenericObject* person);
  virtual int GetBehaviour(EGenericObject* person);
  virtual bool IsIdleCivilian(EGenericObject* person);
  virtual bool IsDrowning(EGenericObject* person);
  virtual bool IsArrested(EGenericObject* person);
  virtual bool CanDive(EGenericObject* person);
  virtual EGenericObject* GetOpenHouse(EGenericObject* person);  // the house it is in
  virtual int GetJumpCounter(EGenericObject* person);

  // Vehicles: the controller's vehicle type (-1 for none) and whether a
  // helicopter stands on the ground.
  virtual int GetVehicleType(EGenericObject* vehicle);
  virtual bool IsOnGround(EGenericObject* vehicle);

  // Physics: the kind of the object's physics object (kPhysicsNone without
  // one); the collision box of a plain collision object with the object's
  // placement and model translation; the geoms of the prototype's
  // description or of the physics object (false when there is none).
  virtual int GetPhysicsKind(EGenericObject* object);
  virtual bool GetPhysicsBox(EGenericObject* object, VisVector_cl& min, VisVector_cl& max, VisVector_cl& position,
                             VisMatrix3x3_cl& rotation, VisVector_cl& modelTranslation);
  virtual bool GetPhysicsGeoms(EGenericObject* object, int source, growarray<RouterGeom>& geoms,
                               VisVector_cl& modelTranslation);

  // Open houses and objects with children: the entries of a part list; the
  // router flag of a child entry; opening and closing ("oh", "ch").
  virtual void GetHouseParts(EGenericObject* object, int list, growarray<RouterHousePart>& parts);
  virtual void SetChildRouterFlag(EGenericObject* object, int index);
  virtual void OpenHouse(EGenericObject* openHouse, bool open);

  // The scene.
  virtual EGenericObject* GetObject(int id);
  virtual EActor* GetActor(int id);
  // The actors of the type mask in id order.
  virtual void CollectActors(int typeMask, growarray<EActor*>& actors);
  virtual EGenericObject* GetOpenHouseAt(const VisVector_cl& point);
  virtual bool HasAreaPolygon();
  virtual bool IsInsideAreaPolygon(float x, float y);
  virtual float GetFloorHeight(const VisVector_cl& point);
  virtual float GroundHeightAt(float x, float y);
  virtual float GetSurfaceHeight(const VisVector_cl& point);
  virtual bool IsWater(float x, float y, float z);
  // A vehicle made from a prototype and added to the scene for a console
  // test; null when the prototype is not found. The delete removes it from
  // the scene (which unregisters it) and deletes it.
  virtual EGenericObject* CreateTestVehicle(const char* prototypeFile);
  virtual void DeleteTestVehicle(EGenericObject* vehicle);

  // Streets.
  virtual void CollectStreets(growarray<EStreet*>& streets);  // id order
  virtual int GetStreetId(EStreet* street);
  virtual int GetStreetType(EStreet* street);
  // The points in order and the side offset stored for each (0 for none).
  virtual void GetStreetPoints(EStreet* street, growarray<VisVector_cl>& points, growarray<float>& sideOffsets);

  // Physics: a line of the physics control's persistent debug lines (the
  // list is emptied first when it holds more than 2500).
  virtual void AddDebugLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                            float width);

  // The game and the editor.
  virtual bool HasGame();
  virtual uint32_t GetStepCounter();
  virtual bool IsMultiplayerMode();
  virtual bool IsEditorRunning();
};

// The installed world, or the one without anything; the caller keeps
// ownership of what it installs (null installs the empty world again).
RouterWorld& GetRouterWorld();
void SetRouterWorld(RouterWorld* world);
