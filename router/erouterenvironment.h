#pragma once
// The route finder's picture of the world: every object that can block a
// unit is registered with its collision shapes, filed in the obstacle grid
// (areas also in the area grid); every collision, free-place and ground-speed
// query goes through here. Owns the shapes, the container volumes of
// enterable objects and the two street graphs. Collision tests of registered
// objects allocate nothing: they copy each shape into a shared temporary box,
// so that none of these tests may run inside another.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "router/ecollisionbox.h"
#include "router/eroutergrid.h"
#include "router/erouterstreetgraph.h"
#include "router/routerconnectivity.h"
#include "router/routerkey.h"
#include "world/geometry/orientedbox.h"

class Archive;
class EActor;
class EGenericObject;
class RouterShapeSet;

// The shapes registered for one actor.
struct RouterShapeList {
  EActor* actor = nullptr;
  EGenericObject* object = nullptr;  // null for a virtual object
  growarray<ECollisionObject*> shapes;
};

// The container volume of an object, in world coordinates.
struct RouterContainerVolume {
  EGenericObject* object = nullptr;
  OrientedBox volume;
};

// A free-position candidate recorded for the debug view.
struct RouterCandidate {
  VisVector_cl point;
  bool blocked = false;
};

class ERouterEnvironment : private ERouterGrid::Listener {
 public:
  // The owner size classes of the connectivity labellings.
  static constexpr int kSizePersons = 0;
  static constexpr int kSizeVehicles = 1;

  // The free-position search modes.
  static constexpr int kAvailableRecord = 0;
  static constexpr int kAvailableSearch = 1;
  static constexpr int kFreeRecord = 2;
  static constexpr int kFreeSearch = 3;

  ERouterEnvironment();
  ~ERouterEnvironment() override;
  ERouterEnvironment(const ERouterEnvironment&) = delete;
  ERouterEnvironment& operator=(const ERouterEnvironment&) = delete;

  // Registration. An object whose shapes come out empty stays unregistered.
  void AddObject(EGenericObject* object);
  void AddVirtualObject(EActor* virtualObject);
  // A merged box that stands for the object goes as well; the other objects
  // it stood for register again.
  void RemoveObject(EGenericObject* object);
  void RemoveVirtualObject(EActor* virtualObject);
  // The boxes that stand for an object; the caller owns them.
  void BuildShapes(EGenericObject* object, growarray<ECollisionObject*>& out);
  ECollisionObject* GetShapeById(int32_t id);
  // The registered shapes of an actor, or null.
  RouterShapeList* FindShapes(EActor* actor);

  // Collision tests of an object at a placement: its registered shapes, or
  // shapes built for the call.
  bool HasCollision(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                    uint32_t flags, float margin, bool useClass, int terrainClass);
  bool FindCollisions(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                      RouterShapeSet& out, uint32_t flags, float margin);
  // A run of FindCollisions of one object with one set of flags about a box
  // (a unit's look ahead along its path): the shapes of the box's cells that
  // pass the object's filters are gathered once, and each query of the run
  // within those cells tests just them. The answers are FindCollisions' own:
  // a query of another object or flags, beyond the cells or after a shape
  // was filed or taken out asks the grid as before. Runs do not nest.
  void BeginCollisionRun(EGenericObject* object, const VisVector_cl& min, const VisVector_cl& max, uint32_t flags);
  void EndCollisionRun() { mRunActive = false; }
  // True when every FindCollisions of the running run's object with its
  // flags and the margin, placed anywhere within the x-y box (at any
  // rotation), finds nothing: the run gathered no shape and its cells hold
  // every such query.
  bool RunFindsNothingWithin(EGenericObject* object, const VisVector_cl& min, const VisVector_cl& max, float margin);
  // The FindCollisions calls so far (for the profile), and those a run answered.
  int64_t GetCollisionQueryCount() const { return mCollisionQueries; }
  int64_t GetRunQueryCount() const { return mRunQueries; }
  // More than half of the outline points of a shape at the placement lie in
  // water (per shape, until one does).
  bool IsPlacementInWater(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                          float margin, bool useRadius);
  // The shortest vector from the object's registered boxes to the point.
  bool GetDistanceToPoint(EGenericObject* object, const VisVector_cl& point, VisVector_cl& vector, float* distance);
  // The same with the boxes moved to the placement.
  bool GetDistanceAt(EGenericObject* object, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                     const VisVector_cl& point, VisVector_cl& vector, float* distance);
  // Copies of the object's boxes grown by margin (on x and y only).
  void GetPlacedBoxes(growarray<ECollisionBox>& out, EGenericObject* object, float margin);
  void GetPlacedBoxesXY(growarray<ECollisionBox>& out, EGenericObject* object, float margin);

  // The grids.
  bool TestShape(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass, int terrainClass);
  void QueryObstacles(const VisVector_cl& min, const VisVector_cl& max, RouterShapeSet& out, uint32_t flags);
  float GetSpeedFactor(EGenericObject* object, const VisVector_cl& point);
  float GetSpeedFactorForClass(int terrainClass, const VisVector_cl& point);
  void OptimizeBoxes();
  // Caps every static outline corner's offset at half the distance to the
  // nearest other static obstacle in reach.
  void OptimizeAvoidance();

  // The 25 lattice points around the point, the first free one; modes above.
  bool SearchFreePosition(EGenericObject* object, VisVector_cl& point, float step, growarray<ECollisionBox>& boxes,
                          RouterShapeSet& candidates, const OrientedBox* volume, uint32_t flags, int mode);
  bool SearchAvailablePosition(EGenericObject* object, VisVector_cl& point, float step, growarray<ECollisionBox>& boxes,
                               RouterShapeSet& candidates, uint32_t flags, int mode);

  void Clear();
  void DrawDebug();

  // The saved game's record of the registered shapes: the id counter, then
  // per owner (in key order) its actor id and its shapes' ids, kinds and
  // filing steps. The ids order every walk over shapes, a kind follows its
  // owner only when the owner moves, and the filing step tells obstacles
  // newer than a search; a load that makes the shapes anew takes them back.
  // With boxes every box's geometry (placement, extents, offset and rotation
  // on the owner, placement stamp) follows its record: a box stays as placed
  // while its owner changes its model, a box made at the load would not.
  bool WriteShapeRecords(Archive& archive, bool withBoxes);
  // Reads the record and keeps it for RestoreShapeRecords; a damaged record
  // fails with a "?" line and nothing is kept.
  bool ReadShapeRecords(Archive& archive, bool withBoxes);
  // Once every loaded owner is registered (and the boxes are merged): each
  // owner whose shapes match the record in count and sort takes the saved
  // ids, kinds, filing steps and boxes, the others get new ids above the
  // saved counter (logged).
  // Without a kept record nothing changes.
  void RestoreShapeRecords();
  // Most owners and shapes of one owner a record may carry.
  static constexpr int kMaxRecordOwners = 1 << 20;
  static constexpr int kMaxRecordShapes = 1 << 12;

  // The connectivity of the obstacle grid for owners of the size class
  // (kSizePersons, kSizeVehicles) and terrain class, made on first use and
  // kept up to date from then on.
  RouterConnectivity& GetConnectivity(int sizeClass, int terrainClass);
  // A registered shape's terrain or outline changed in place.
  void NoteShapeChanged(ECollisionObject* shape);

  // What the obstacle grid filed and took out, for the searches' own copies
  // of it: a serial that counts the changes, and the latest changes in
  // order (at most kFilingLogSize; older ones are forgotten). Emptying the
  // grid starts a new epoch.
  struct FilingRecord {
    int32_t id;
    ECollisionObject* shape;  // not to be followed once it left
    bool filed;
  };
  static constexpr uint32_t kFilingLogSize = 8192;
  uint32_t GetFilingSerial() const { return mFilingSerial; }
  uint32_t GetFilingEpoch() const { return mFilingEpoch; }
  // The changes after the serial, in order; false when they are forgotten.
  bool GetFilingsSince(uint32_t serial, const FilingRecord*& first, int& count) const;

  // The merge pass: c takes a's place with a's owner, b leaves its owner.
  void ReplaceMerged(ECollisionBox* a, ECollisionBox* b, ECollisionBox* c);

  ERouterGrid& GetGrid() { return mGrid; }
  ERouterGrid& GetAreaGrid() { return mAreaGrid; }
  ERouterStreetGraph& GetStreetGraph(int streetType) { return mStreets[streetType == 1 ? 1 : 0]; }
  const ERouterStreetGraph& GetStreetGraph(int streetType) const { return mStreets[streetType == 1 ? 1 : 0]; }
  maptree<RouterKey, RouterShapeList>& GetShapeMap() { return mShapes; }
  maptree<RouterKey, RouterContainerVolume>& GetContainerVolumes() { return mVolumes; }
  // Changes whenever a container volume comes or goes.
  uint32_t GetVolumeSerial() const { return mVolumeSerial; }
  // The container volumes in key order, each with its world bounds a unit
  // wider than its corners' reach, so that rounding never decides; made
  // again after a volume came or went.
  struct HouseVolume {
    float low[3], high[3];
    EGenericObject* object;
    OrientedBox volume;
  };
  const std::vector<HouseVolume>& GetHouseVolumes();
  // The indices into GetHouseVolumes() of the volumes whose bounds reach
  // into the square of the plane that holds the point, ascending; none for
  // a point beyond the bounds of all. Count entries from the pointer.
  const int32_t* GetHouseVolumesAt(float x, float y, int& count);
  const growarray<RouterCandidate>& GetFreeCandidates() const { return mFreeCandidates; }
  const growarray<RouterCandidate>& GetAvailableCandidates() const { return mAvailableCandidates; }
  // The key of an actor in the maps.
  static RouterKey KeyOf(EActor* actor);

 private:
  using ShapeNode = maptree<RouterKey, RouterShapeList>::Node;
  // The entry of an actor (found by its address, whatever its id now is).
  ShapeNode* FindEntry(EActor* actor);
  // Enters and takes out an entry with its address.
  void Enter(const RouterKey& key, const RouterShapeList& list);
  void Drop(ShapeNode* node);
  // Deletes the entry's shapes and the entry.
  void DropEntry(ShapeNode* node, bool areaGrid);
  // Takes a merged box out of everything and deletes it; the objects it stood
  // for are added to others.
  void DissolveMerged(ECollisionBox* merged, std::vector<EGenericObject*>& others);
  // The shapes to test for an object: its registered ones, else ones built
  // into the list (built true).
  growarray<ECollisionObject*>* ShapesToTest(EGenericObject* object, growarray<ECollisionObject*>& built,
                                             bool& wasBuilt);
  static void DeleteShapes(growarray<ECollisionObject*>& shapes);
  void Record(growarray<RouterCandidate>& record, const VisVector_cl& point, bool blocked);
  static bool InVolume(const OrientedBox& volume, const VisVector_cl& point);
  // Tells the connectivity labellings.
  void NoteShape(ECollisionObject* shape, bool changed);
  // The obstacle grid's news.
  void OnShapeFiled(ECollisionObject* shape) override;
  void OnShapeLeaving(ECollisionObject* shape) override;
  void OnGridCleared() override;

  maptree<RouterKey, RouterShapeList> mShapes;
  // The entries by address, for look-ups of an actor's shapes.
  std::unordered_map<const EActor*, ShapeNode*> mShapeIndex;
  // The last look-up of mShapeIndex and its answer (null for none), until
  // an entry is made or dropped.
  const EActor* mLastLookedUp = nullptr;
  ShapeNode* mLastEntry = nullptr;
  maptree<int32_t, ECollisionObject*> mShapeIds;
  ERouterStreetGraph mStreets[2];
  ERouterGrid mGrid;
  ERouterGrid mAreaGrid;
  maptree<RouterKey, RouterContainerVolume> mVolumes;
  uint32_t mVolumeSerial = 1;
  std::vector<HouseVolume> mHouseVolumes;
  uint32_t mHouseVolumesSerial = 0;
  // The house volumes by squares of the plane, made with the list: per
  // square (columns x rows from x0, y0) its stretch of volume indices.
  struct HouseBins {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, side = 1.0f;
    int columns = 0, rows = 0;
    std::vector<int32_t> starts;
    std::vector<int32_t> indices;
    int Column(float x) const;
    int Row(float y) const;
  };
  void MakeHouseBins();
  HouseBins mHouseBins;
  growarray<RouterCandidate> mFreeCandidates;
  growarray<RouterCandidate> mAvailableCandidates;
  // The merged boxes that stand for each object.
  std::unordered_map<EGenericObject*, std::vector<ECollisionBox*>> mMergedBy;

  // Shared temporaries of the collision tests.
  ECollisionBox mTempBox;
  ECollisionBox mTempBox2;
  growarray<ECollisionObject*> mTempShapes;
  growarray<ECollisionObject*> mTempShapes2;
  int mFindCollisionsRow = -1;
  int64_t mCollisionQueries = 0;
  int64_t mRunQueries = 0;
  // Every shape filed, taken out or changed, and the grid emptied, counts
  // here; the collision run's candidates are good while the count is the
  // one they were gathered at.
  uint32_t mShapeChanges = 0;
  ERouterGrid::Candidates mRunCandidates;
  uint32_t mRunChanges = 0;
  bool mRunActive = false;
  // The run's object's registered boxes as its queries test them, with the
  // margin they were made with: copied at the run's first query with a
  // margin, kept for the others (the shapes stay as they were while the run
  // holds). mRunBoxCount -1: none made.
  std::vector<std::unique_ptr<ECollisionBox>> mRunBoxes;
  int mRunBoxCount = -1;
  float mRunBoxMargin = 0.0f;
  void PrepareRunBoxes(EGenericObject* object, float margin);
  std::unique_ptr<RouterConnectivity> mConnectivity[2][16];
  uint32_t mFilingSerial = 0;
  uint32_t mFilingEpoch = 0;
  // The records from serial mFilingLogBase + 1 on.
  std::vector<FilingRecord> mFilingLog;
  uint32_t mFilingLogBase = 0;
  void RecordFiling(ECollisionObject* shape, bool filed);
  // A box made at a load takes the saved one's geometry, filed anew where it
  // differs.
  void RestoreBox(ECollisionBox* box, const ECollisionBox::Geometry& saved);

  // A read record of the shapes, kept until it is taken back.
  struct ShapeRecord {
    int32_t owner = -1;
    struct Shape {
      int32_t id = 0;
      int kind = 0;
      uint32_t filedStep = 0;
      bool hasBox = false;
      ECollisionBox::Geometry box;
    };
    std::vector<Shape> shapes;
  };
  std::vector<ShapeRecord> mRecordRead;
  int32_t mRecordCounter = 0;
  bool mHasRecordRead = false;
};
