#pragma once
// The route finder's questions answered by the world's real classes: the
// scene and its registry and grid, actors, objects and their child models,
// virtual objects, streets, open houses with their walls and doors,
// prototypes and their terrain types, persons and vehicles; the game and
// the editor through the scene's link. Where a class does not offer a
// feature yet (physics descriptions, placement), the answer is that of an
// object without it.
#include "router/routerworld.h"

class WorldRouterWorld : public RouterWorld {
 public:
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
  void ComputePlacementAt(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  void CustomPlacement(EGenericObject* object, VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  bool CustomPlacementTurns(EGenericObject* object) override;
  EGenericObject* GetOpenHouse(EGenericObject* person) override;
  float GetBoundingRadius(EGenericObject* object) override;
  float GetBoundingRadiusXY(EGenericObject* object) override;
  VisBaseEntity_cl* GetEntity(EGenericObject* object) override;
  int GetLinkedPersonId(EGenericObject* object) override;
  int GetCarriedObjectId(EGenericObject* object) override;
  bool GetContainerVolume(EGenericObject* object, OrientedBox& volume) override;
  void SetRegistered(EGenericObject* object, bool registered) override;

  int GetRole(EGenericObject* person) override;
  bool CanDive(EGenericObject* person) override;
  // The persons' answers.
  int GetBehaviour(EGenericObject* person) override;
  bool IsIdleCivilian(EGenericObject* person) override;
  bool IsDrowning(EGenericObject* person) override;
  bool IsArrested(EGenericObject* person) override;
  int GetJumpCounter(EGenericObject* person) override;
  int GetVehicleType(EGenericObject* vehicle) override;
  // A helicopter's controller answers; every other object stands.
  bool IsOnGround(EGenericObject* vehicle) override;

  int GetPhysicsKind(EGenericObject* object) override;
  // The collision object's box in its own frame, its placement and its
  // model offset.
  bool GetPhysicsBox(EGenericObject* object, VisVector_cl& min, VisVector_cl& max, VisVector_cl& position,
                     VisMatrix3x3_cl& rotation, VisVector_cl& modelTranslation) override;
  // The geoms of the prototype's physics description in its frame (enabled
  // as its router collisions say), or of the object's rigid bodies in the
  // physics object's frame.
  bool GetPhysicsGeoms(EGenericObject* object, int source, growarray<RouterGeom>& geoms,
                       VisVector_cl& modelTranslation) override;
  VisVector_cl GetPositionOffset(EGenericObject* object) override;
  void GetHouseParts(EGenericObject* object, int list, growarray<RouterHousePart>& parts) override;
  void SetChildRouterFlag(EGenericObject* object, int index) override;
  void OpenHouse(EGenericObject* openHouse, bool open) override;
  EGenericObject* GetOpenHouseAt(const VisVector_cl& point) override;

  EGenericObject* GetObject(int id) override;
  EActor* GetActor(int id) override;
  void CollectActors(int typeMask, growarray<EActor*>& actors) override;
  bool HasAreaPolygon() override;
  bool IsInsideAreaPolygon(float x, float y) override;
  float GetFloorHeight(const VisVector_cl& point) override;
  float GroundHeightAt(float x, float y) override;
  float GetSurfaceHeight(const VisVector_cl& point) override;
  bool IsWater(float x, float y, float z) override;
  EGenericObject* CreateTestVehicle(const char* prototypeFile) override;
  int GetPlacementMode(EGenericObject* object) override;
  void SetPositionAndRotation(EGenericObject* object, const VisVector_cl& position,
                              const VisMatrix3x3_cl& rotation) override;
  void AddDebugLine(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue,
                    float width) override;
  void DeleteTestVehicle(EGenericObject* vehicle) override;

  void CollectStreets(growarray<EStreet*>& streets) override;
  int GetStreetId(EStreet* street) override;
  int GetStreetType(EStreet* street) override;
  void GetStreetPoints(EStreet* street, growarray<VisVector_cl>& points, growarray<float>& sideOffsets) override;

  // The game and the editor, as the scene's link tells them.
  bool HasGame() override;
  uint32_t GetStepCounter() override;
  bool IsMultiplayerMode() override;
  bool IsEditorRunning() override;
};

// Installs the world into the route finder and the route finder's
// registration of obstacles (objects, virtual objects, streets) into the
// scene's link table; the program's top installs its own world over it.
void InstallWorldRouter(WorldRouterWorld* world);
// Takes the entries away and installs the empty world again.
void RemoveWorldRouter();
