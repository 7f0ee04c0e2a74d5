#pragma once
// A world made of plain records for the route finder's tests, benchmarks,
// fuzzers and driver. Every actor is a FakeActor; the route finder sees it
// through opaque handles (the record's address as EActor and EGenericObject),
// which it never dereferences. Streets are FakeStreet records.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "router/routerworld.h"
#include "world/geometry/orientedbox.h"

class EActor;
class EGenericObject;
class EStreet;

struct FakeActor {
  int type = 0;
  int id = -1;
  BLWString name{u"Unnamed"};
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  // The bounding box relative to the position (world axes).
  VisVector_cl localMin{-50, -50, 0};
  VisVector_cl localMax{50, 50, 100};
  int terrain = 0;
  bool hasTerrain = false;
  RouterTerrain terrainRecord;
  uint32_t flags = 0;
  uint32_t prototypeFlags = 0;
  bool commandable = false;
  bool fireChilds = false;
  bool sameTerrainRecords = true;
  int openHouseId = -1;
  int specialKind = 0;
  bool moving = false;
  bool physicsMoving = false;
  VisVector_cl positionOffset{35, 0, 0};
  VisBaseEntity_cl* entity = nullptr;
  int linkedPersonId = -1;
  int carriedObjectId = -1;
  int placementMode = 0;  // 0 PLACEMENT_NONE
  bool hasContainerVolume = false;
  OrientedBox containerVolume;  // in the prototype's frame
  bool registered = false;
  // Persons.
  int role = 0;
  int behaviour = 0;
  bool idleCivilian = false;
  bool drowning = false;
  bool arrested = false;
  bool canDive = false;
  FakeActor* house = nullptr;
  int jumpCounter = 0;
  // Vehicles.
  int vehicleType = -1;
  bool onGround = true;
  // Physics: kind -1 none, 0 a collision box, 1 rigid bodies.
  int physicsKind = -1;
  VisVector_cl physicsMin, physicsMax;
  VisVector_cl modelTranslation;
  bool hasDescription = false;
  std::vector<RouterGeom> descriptionGeoms;
  std::vector<RouterGeom> bodyGeoms;
  // Open houses and children; doors in state 2 or 3 are open.
  std::vector<RouterHousePart> walls, doors, children;
  std::vector<bool> childRouterFlags;
  bool open = false;
  // The floor an open house stands on, for the open-house test at a point.
  bool hasFloor = false;
  OrientedBox floor;
  // Virtual objects.
  std::vector<VisVector_cl> polygon;
  float height = 0.0f;
};

// A line of the physics control's persistent list.
struct FakeDebugLine {
  VisVector_cl start, end;
  int red = 0, green = 0, blue = 0;
  float width = 1.0f;
};

struct FakeStreet {
  int id = -1;
  int type = 0;
  std::vector<VisVector_cl> points;
  std::vector<float> sideOffsets;
};

class FakeRouterWorld : public RouterWorld {
 public:
  FakeRouterWorld();
  ~FakeRouterWorld() override;

  // Records, kept at stable addresses; an id of -1 takes the next id.
  FakeActor* Add(const FakeActor& actor);
  FakeStreet* AddStreet(const FakeStreet& street);
  // Takes the record out of the scene's id map (the record itself stays, so
  // a handle the route finder still held would not dangle in a test).
  void Remove(FakeActor* actor);
  FakeActor* Find(int id) const;
  const std::deque<FakeActor>& GetActors() const { return mActors; }
  std::deque<FakeActor>& GetActors() { return mActors; }
  const std::deque<FakeStreet>& GetStreets() const { return mStreets; }

  static EActor* Actor(FakeActor* actor) { return reinterpret_cast<EActor*>(actor); }
  static EGenericObject* Object(FakeActor* actor) { return reinterpret_cast<EGenericObject*>(actor); }
  static EStreet* Street(FakeStreet* street) { return reinterpret_cast<EStreet*>(street); }
  static FakeActor* RecordOf(EActor* actor) { return reinterpret_cast<FakeActor*>(actor); }
  static FakeActor* RecordOf(EGenericObject* object) { return reinterpret_cast<FakeActor*>(object); }
  static FakeStreet* RecordOf(EStreet* street) { return reinterpret_cast<FakeStreet*>(street); }

  // The scene's boundary polygon (none while empty), the game and the editor.
  std::vector<VisVector_cl> areaPolygon;
  bool hasGame = false;
  uint32_t stepCounter = 0;
  bool multiplayer = false;
  bool editor = false;
  // The test vehicles' records by prototype file: "rtw" for the timing
  // commands and the street test, "dlk" for the path tests; a prototype
  // without a record is missing.
  bool hasTestVehicle = false;
  FakeActor testVehicle;
  bool hasLadderVehicle = false;
  FakeActor ladderVehicle;
  // The vehicles made and deleted for tests so far.
  int testVehiclesMade = 0;
  int testVehiclesDeleted = 0;
  // The persistent debug lines, and the surface (the higher of ground and
  // water) everywhere.
  std::vector<FakeDebugLine> debugLines;
  float surfaceHeight = 0.0f;
  // Opening or closing a house registers it again with the route finder.
  bool reregisterHouses = true;
  // Whether the owners' placement step may turn them (it never does here),
  // and how often it ran.
  bool placementTurns = false;
  int64_t customPlacements = 0;

  // RouterWorld.
  EActor* ActorOf(EGenericObject* object) override;
  EGenericObject* ObjectOf(EActor* actor) override;
  int GetActorType(EActor* actor) override;
  int GetId(EActor* actor) override;
  const BLWString& GetName(EActor* actor) override;
  void GetBoundingBox(EActor* actor, VisVector_cl& min, VisVector_cl& max) override;
  bool GetTerrainRecord(EActor* actor, RouterTerrain& terrain) override;
  void GetVirtualObjectPolygon(EActor* virtualObject, growarray<VisVector_cl>& points, float& height) override;
  bool IsInsidePolygon(EActor* virtualObject, float x, float y) override;
  float GetPolygonDistance(EActor* virtualObject, const VisVector_cl& point) override;
  VisVector_cl GetPosition(EGenericObject* object) override;
  VisMatrix3x3_cl GetRotation(EGenericObject* object) override;
  int GetTerrain(EGenericObject* object) override;
  uint32_t GetObjectFlags(EGenericObject* object) override;
  uint32_t GetPrototypeFlags(EGenericObject* object) override;
  bool IsCommandable(EGenericObject* object) override;
  bool HasFireChilds(EGenericObject* object) override;
  bool HasSameTerrainRecords(EGenericObject* object) override;
  int GetOpenHouseId(EGenericObject* object) override;
  int GetSpecialKind(EGenericObject* object) override;
  bool IsMoving(EGenericObject* object) override;
  bool IsPhysicsMoving(EGenericObject* object) override;
  float GetBoundingRadius(EGenericObject* object) override;
  float GetBoundingRadiusXY(EGenericObject* object) override;
  VisVector_cl GetPositionOffset(EGenericObject* object) override;
  VisBaseEntity_cl* GetEntity(EGenericObject* object) override;
  int GetLinkedPersonId(EGenericObject* object) override;
  int GetCarriedObjectId(EGenericObject* object) override;
  void ComputePlacementAt(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  void CustomPlacement(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  bool CustomPlacementTurns(EGenericObject* object) override;
  int GetPlacementMode(EGenericObject* object) override;
  void SetPositionAndRotation(EGenericObject* object, const VisVector_cl& position,
                              const VisMatrix3x3_cl& rotation) override;
  bool GetContainerVolume(EGenericObject* object, OrientedBox& volume) override;
  void SetRegistered(EGenericObject* object, bool registered) override;
  int GetRole(EGenericObject* person) override;
  int GetBehaviour(EGenericObject* person) override;
  bool IsIdleCivilian(EGenericObject* person) override;
  bool IsDrowning(EGenericObject* person) override;
  bool IsArrested(EGenericObject* person) override;
  bool CanDive(EGenericObject* person) override;
  EGenericObject* GetOpenHouse(EGenericObject* person) override;
  int GetJumpCounter(EGenericObject* person) override;
  int GetVehicleType(EGenericObject* vehicle) override;
  bool IsOnGround(EGenericObject* vehicle) override;
  int GetPhysicsKind(EGenericObject* object) override;
  bool GetPhysicsBox(EGenericObject* object, VisVector_cl& min, VisVector_cl& max, VisVector_cl& position,
                     VisMatrix3x3_cl& rotation, VisVector_cl& modelTranslation) override;
  bool GetPhysicsGeoms(EGenericObject* object, int source, growarray<RouterGeom>& geoms,
                       VisVector_cl& modelTranslation) override;
  void GetHouseParts(EGenericObject* object, int list, growarray<RouterHousePart>& parts) override;
  void SetChildRouterFlag(EGenericObject* object, int index) override;
  void OpenHouse(EGenericObject* openHouse, bool open) override;
  EGenericObject* GetObject(int id) override;
  EActor* GetActor(int id) override;
  void CollectActors(int typeMask, growarray<EActor*>& actors) override;
  EGenericObject* GetOpenHouseAt(const VisVector_cl& point) override;
  bool HasAreaPolygon() override;
  bool IsInsideAreaPolygon(float x, float y) override;
  bool IsWater(float x, float y, float z) override;
  float GetSurfaceHeight(const VisVector_cl& point) override;
  void AddDebugLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                    float width) override;
  EGenericObject* CreateTestVehicle(const char* prototypeFile) override;
  void DeleteTestVehicle(EGenericObject* vehicle) override;
  void CollectStreets(growarray<EStreet*>& streets) override;
  int GetStreetId(EStreet* street) override;
  int GetStreetType(EStreet* street) override;
  void GetStreetPoints(EStreet* street, growarray<VisVector_cl>& points, growarray<float>& sideOffsets) override;
  bool HasGame() override;
  uint32_t GetStepCounter() override;
  bool IsMultiplayerMode() override;
  bool IsEditorRunning() override;

  // Point in polygon in x-y by crossing count.
  static bool InsidePolygon(const std::vector<VisVector_cl>& polygon, float x, float y);
  // The water areas: virtual objects that stop cars and carry boats.
  static bool IsWaterTerrain(const RouterTerrain& terrain);

 private:
  static bool IsObjectType(int type);

  std::deque<FakeActor> mActors;
  std::deque<FakeStreet> mStreets;
  std::map<int, FakeActor*> mById;
  int mNextId = 1;
};

// A terrain record of the name with every factor set to value.
RouterTerrain UniformTerrain(const char* name, float value);
