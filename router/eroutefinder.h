#pragma once
// The route finder: one per process. Keeps at most one search per owner,
// runs the unfinished ones in a time slice of 12 ms per frame shared out by
// priority, keeps finished ones until their owners collect them, and saves
// the pending searches with the game. Owns the obstacle environment, through
// which every collision, free-position and ground-speed question goes, and
// the street graphs.
//
// The world keeps it current: an object registers (AddObject) when it enters
// the world and leaves (RemoveObject, which also cancels its search) before it
// is deleted; a moved object has its shapes placed again (UpdateObject); a
// virtual object registers its area (AddVirtualObject, UpdateVirtualObject,
// RemoveVirtualObject); a street enters its graph (AddStreetPolygon,
// UpdateStreetPolygon, RemoveStreetPolygon). Everything runs on the main
// thread; no query may run inside another.
#include <cstdint>

#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "engine/math/vismatrix3x3.h"
#include "router/erouterenvironment.h"
#include "router/routerkey.h"

class Archive;
class ECollisionBox;
class ECollisionObject;
class EActor;
class EGenericObject;
class ERouterPath;
class ERouterSearch;
class ERouterTarget;
class EStreet;
class OrientedBox;
class PathTest;
class BLFile;
class BLString;
class RouterShapeSet;
struct RouterSearchStart;

class ERouteFinder : public Singleton<ERouteFinder> {
 public:
  // Most search entries a saved block may carry.
  static constexpr int kMaxSavedSearches = 65536;
  // The units of work a step grants while z4_rf_stepwork is not registered.
  static constexpr int kDefaultStepWork = 60000;
  // A round's units per point of priority.
  static constexpr int64_t kStepQuantum = 100;

  ERouteFinder();
  ~ERouteFinder() override;

  // Searches. Each replaces the owner's earlier search and queues the new one;
  // a type whose search is not available logs and starts nothing.
  void StartLocalSearch(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                        const ERouterTarget* target, uint32_t parameter);
  void StartStreetSearch(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                         const ERouterTarget* target, uint32_t parameter, int streetType);
  void StartHeliSearch(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                       const ERouterTarget* target, uint32_t flags, float targetHeading);
  void CancelSearch(EGenericObject* owner);
  // 0 without a search; otherwise the search's result. A finished search (0,
  // 1, 2) is collected and deleted; 3 (computing) changes nothing. reached,
  // when given, tells whether the path leads to the target (a search may
  // succeed with the best partial path it found).
  int GetSearchResult(EGenericObject* owner, ERouterPath& path, bool* reached = nullptr);
  // Inserts behind the last search of the same or a higher priority.
  void QueueSearch(ERouterSearch* search);
  // The frame's time slice: 12 ms on the real clock, shared by priority.
  void Update();
  // The fixed step's share of work, in place of Update once the game's step
  // calls it: z4_rf_stepwork units (a unit about a twentieth of a
  // microsecond of a local search's work, counted from what it does, not
  // timed). The pending searches are served in rounds that go on from step
  // to step: in each round a search gets kStepQuantum units per point of
  // priority and computes while its credit lasts; what it overran it pays
  // back from its next quanta. So over the rounds each search gets its
  // share by priority, and a step does its budget and at most one item more.
  // Only where searches pause depends on the budget, never their results,
  // and nothing depends on the clock.
  void UpdateStep();
  // The units a step grants: z4_rf_stepwork.
  static int64_t GetStepWork();
  // While UpdateStep serves the searches: a number no earlier step had; 0
  // otherwise. Nothing outside the searches changes while one step serves.
  uint32_t GetStepSerial() const { return mStepSerial; }
  int GetPendingSearchCount() const { return mPending.GetCount(); }
  int GetSearchCount() const { return mSearches.GetCount(); }
  // The owner's search, or null.
  ERouterSearch* GetSearch(EGenericObject* owner);
  // The pending searches from the head.
  const list<ERouterSearch*>& GetPendingSearches() const { return mPending; }

  // The router's block of the saved game. A search of an object that is no
  // longer in the world is read whole and dropped (logged).
  bool SerializeTo(Archive& archive);
  bool SerializeFrom(Archive& archive);
  // The saved game's record of the scheduling, read after the block: the
  // pending searches in their order (by owner id) with their work credits,
  // and the search the next step serves first. A damaged record fails with
  // a "?" line and leaves the order as the block's read made it.
  bool WriteSchedule(Archive& archive) const;
  bool ReadSchedule(Archive& archive);
  // Deletes every search, every shape and the street graphs.
  void Clear();
  // While z4_rf_debug is set: the environment, then every search.
  void DebugDraw();

  // Registration.
  void AddObject(EGenericObject* object);
  // Unregisters the object and cancels its search.
  void RemoveObject(EGenericObject* object);
  // Places a registered object's shapes again after it moved (in the editor
  // builds them anew).
  void UpdateObject(EGenericObject* object);
  void ReregisterObject(EGenericObject* object);
  void RefreshFootprints(EGenericObject* object);
  void UpdateObjectTerrain(EGenericObject* object);
  void UpdateObjectTerrain(EActor* virtualObject);
  void AddVirtualObject(EActor* virtualObject);
  void RemoveVirtualObject(EActor* virtualObject);
  void UpdateVirtualObject(EActor* virtualObject);

  // Collision and distance queries.
  bool HasCollision(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                    uint32_t flags, float margin);
  bool HasCollisionAt(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                      uint32_t flags, float margin, bool useClass, int terrainClass);
  bool TestShape(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass, int terrainClass);
  // A box of the half extents at the placement, for probes without object.
  bool TestBoxCollision(const VisVector_cl& extents, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                        int terrainClass, uint32_t flags);
  bool FindCollisions(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                      RouterShapeSet& out, uint32_t flags, float margin);
  bool FindShapeCollisions(EGenericObject* object, ECollisionObject* shape, RouterShapeSet& out, uint32_t flags);
  bool IsPlacementInWater(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                          float margin, bool useRadius);
  bool GetDistanceToObject(EGenericObject* object, const VisVector_cl& point, VisVector_cl& vector, float* distance);
  bool GetDistanceToObjectAt(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                             const VisVector_cl& point, VisVector_cl& vector, float* distance);
  float GetSpeedFactor(EGenericObject* object, const VisVector_cl& point);
  float GetSpeedFactorForKind(int terrainClass, const VisVector_cl& point);

  // The registered shapes of an object.
  int GetNumShapes(EGenericObject* object);
  // Null for an index out of range and for areas.
  ECollisionObject* GetShape(EGenericObject* object, int index);
  // The first registered shape; null without one and for an area.
  ECollisionObject* GetCollisionBox(EGenericObject* object);

  // Containers: the first object (in id order) whose volume holds the point.
  EGenericObject* FindOpenHouseAt(const VisVector_cl& point);
  EGenericObject* FindOpenHouseAtXY(const VisVector_cl& point);
  const OrientedBox* GetOpenHouseArea(EGenericObject* object);

  // Free places near a position (moved to the place found).
  bool FindFreePosition(EGenericObject* object, VisVector_cl& position, float radius, float margin, uint32_t flags);
  bool FindAvailablePosition(EGenericObject* object, VisVector_cl& position, float radius, uint32_t flags);

  // Obstacle maintenance.
  void OptimizeBoxes();
  void OptimizeAvoidance();
  // Unregisters plain objects of one static box that lies wholly inside an
  // area closed to every ground class.
  void RemoveObjectsInBlockedAreas();

  // Streets: graph 0 car streets, 1 water streets.
  void AddStreetPolygon(EStreet* street, bool rebuild);
  // A street whose type changed moves to the graph of its type.
  void UpdateStreetPolygon(EStreet* street, bool rebuild);
  void RemoveStreetPolygon(EStreet* street, bool rebuild);
  void ResetStreets();
  bool CheckStreetConnectivity(int streetType);
  bool IsStreetNetworkConnected(int streetType);
  // The last connectivity check of the graph of the type (0 car, 1 water),
  // without building it; false for another type.
  bool IsStreetGraphOk(int streetType) const;

  // The map's router test cases, in list order.
  PathTest* AddPathTest();
  // The first test of the name (ASCII letters folded), or null.
  PathTest* FindPathTest(const BLString& name);
  void RunPathTests();
  void RemovePathTest(PathTest* test);
  void ClearPathTests();
  int GetPathTestCount() const { return mPathTests.GetCount(); }
  const list<PathTest*>& GetPathTests() const { return mPathTests; }
  // The count (raw 4 bytes), then each test's record; false at the first
  // test that fails.
  bool WritePathTests(BLFile* file);
  // Replaces the list by the block's tests; a damaged block (logged) leaves
  // the list as it was.
  bool ReadPathTests(BLFile* file);

  ERouterEnvironment& GetEnvironment() { return mEnvironment; }

 private:
  using SearchNode = maptree<RouterKey, ERouterSearch*>::Node;
  SearchNode* FindSearch(EGenericObject* owner);
  // Also under an id that changed since the search started.
  SearchNode* FindSearchToRemove(EGenericObject* owner);
  void UnlinkPending(ERouterSearch* search);
  void DropSearch(SearchNode* node);
  // The rounds of one step.
  void ServeStep(int64_t budget);
  RouterKey KeyOf(EGenericObject* owner);
  // Replaces the owner's search by a new one of the type.
  void Start(int type, const RouterSearchStart& start);

  ERouterEnvironment mEnvironment;
  maptree<RouterKey, ERouterSearch*> mSearches;
  list<ERouterSearch*> mPending;
  list<PathTest*> mPathTests;  // owned
  int mProfilingRow = -1;
  int mStepProfilingRow = -1;
  // The search the next step serves first (null: the head).
  ERouterSearch* mStepNext = nullptr;
  uint32_t mStepSerial = 0;
  uint32_t mLastStepSerial = 0;
  // The boxes FindFreePosition and FindAvailablePosition place (neither runs
  // inside the other): their storage serves every call.
  growarray<ECollisionBox> mPlacedBoxes;
};

// Registers the three search kinds with the search factory and fills the
// route finder's console command slots (rfOptBox, rfOptAvoid, update_streets,
// rfCheckStreets, the test_ commands, oh, ch, z4_rf_rabso, rf_extremes, rss).
void InstallRouterCommands();
