#pragma once
// SceneGrid: the two-dimensional spatial index of the world. Actors are
// filed in square cells of 128 units over -16384 .. +16384; the grid answers
// area queries, the terrain heights sampled once per cell corner by a
// vertical trace (lazily, cached), virtual floors and the floors of objects,
// water, the camera's view area, the ambient-sound masks and the bank
// region byte of every cell, with that byte's map and save blocks.
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"
#include "world/floortrianglegrid.h"

class Archive;
class BLFile;
class EActor;
class Polygon;

class SceneGrid {
 public:
  static constexpr float kExtent = 32768.0f;
  static constexpr float kHalfExtent = 16384.0f;
  static constexpr float kCellSize = 128.0f;
  static constexpr int kWidth = 256;  // cells per side
  static constexpr int kVertices = kWidth + 1;
  static constexpr float kOutsideHeight = -780.0f;
  static constexpr float kNoVirtualFloor = -1e30f;
  static constexpr uint32_t kMapVersion = 256;

  // Vertex flags.
  static constexpr uint8_t kFootprints = 0x01;
  static constexpr uint8_t kNotTraced = 0x02;
  static constexpr uint8_t kInView = 0x04;
  static constexpr uint8_t kWater = 0x08;
  static constexpr uint8_t kDust = 0x10;

  // Region bytes.
  static constexpr uint8_t kRegionWater = 253;
  static constexpr uint8_t kRegionBlocked = 254;
  static constexpr uint8_t kRegionOutside = 255;

  // An actor filed in a cell, with what a query needs to know of it without
  // reaching the actor: its type and the first cell of its rectangle (the
  // cell that lists it for a query reaching there). Liquids and virtual
  // objects are filed only where their outline covers a corner: they are
  // told apart by the query stamp instead.
  struct CellEntry {
    EActor* actor;
    int32_t type;
    int16_t firstColumn;
    int16_t firstRow;
    // The actor's id when it was filed: the cell's order, read without the actor.
    int32_t id;
    bool IsSparse() const { return type == 0x20 || type == 0x40; }  // ACTOR_LIQUID, ACTOR_VIRTUAL
  };

  // The actors filed in a cell, in the order of their ids: up to two in the cell
  // itself, more in a block of their own.
  class Cell {
   public:
    Cell() = default;
    ~Cell() {
      if (mData != mInline) delete[] mData;
    }
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    int GetCount() const { return mCount; }
    const CellEntry* GetEntries() const { return mData; }
    const CellEntry& operator[](int i) const { return mData[i]; }
    void Add(const CellEntry& entry);
    // Closes the gap of the actor's first entry, handed back in erased when
    // given; false when the actor is not filed here.
    bool Remove(const EActor* actor, CellEntry* erased = nullptr);
    // The index of the actor's first entry, -1 for none.
    int IndexOf(const EActor* actor) const;
    CellEntry& At(int i) { return mData[i]; }
    void Clear() { mCount = 0; }

   private:
    static constexpr int kInline = 2;
    CellEntry* mData = mInline;
    int32_t mCount = 0;
    int32_t mCapacity = kInline;
    CellEntry mInline[kInline];
  };

  // A subsequence of a cell's entries, in the same order: one in the list
  // itself, more in a block. Each cell has two: its home entries (the
  // actors whose rectangle starts in the cell, and the liquids and virtual
  // objects), all that a query reaching the cell from neither its first row
  // nor its first column lists; and its markers (waiting, stopping and spawn
  // points), all that a query for those kinds alone looks at.
  class alignas(32) EntryList {
   public:
    EntryList() = default;
    ~EntryList() {
      if (mData != mInline) delete[] mData;
    }
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    int GetCount() const { return mCount; }
    const CellEntry* GetEntries() const { return mData; }
    void Add(const CellEntry& entry);
    void Remove(const EActor* actor);
    void Clear() { mCount = 0; }

   private:
    CellEntry* mData = mInline;
    int32_t mCount = 0;
    int32_t mCapacity = 1;
    CellEntry mInline[1];
  };
  // The kinds kept in the marker lists.
  static constexpr int kMarkerTypes = 0x4000 | 0x10000 | 0x80000;  // ACTOR_SPAWNPOINT, _WAITINGPOINT, _STOPPINGPOINT

  struct Vertex {
    VisVector_cl normal{0.0f, 0.0f, 1.0f};
    float terrainHeight = kOutsideHeight;
    float virtualFloorHeight = kNoVirtualFloor;
    uint8_t flags = kNotTraced;
  };

  SceneGrid();
  ~SceneGrid();
  SceneGrid(const SceneGrid&) = delete;
  SceneGrid& operator=(const SceneGrid&) = delete;

  // The cell index of a coordinate: (c + 16384) / 128 truncated toward zero;
  // below 0 or at least kWidth lies outside.
  static int Index(float coordinate);

  // ---- filing
  void AddActor(EActor* actor);
  // False when nothing had to change: not forced and the actor's box still
  // covers the cells it is filed in. True for an actor that is not filed.
  bool RemoveActor(EActor* actor, bool force);
  // True when the actor is filed and its box still covers the cells it is
  // filed in: RemoveActor without force leaves it as it is.
  bool KeepsCells(const EActor* actor) const;
  // RemoveActor without force, then AddActor when it answered true, with
  // the same lists: a person, vehicle or fire that stays in some of its cells
  // keeps its entries there and changes only the cells it leaves or enters.
  void RefileActor(EActor* actor);


  // ---- collecting queries: the result list, empty first; true when it holds any
  bool GetActorsInArea(float x, float y, float z, float radius, int typeMask);
  bool GetActorsNearActor(EActor* actor, float radius, int typeMask);
  // GetActorsNearActor for a search that wants only counted actors: the
  // same results (the uncounted among them too) where a block of cells the
  // query reaches counts any, else none at once.
  bool GetCountedActorsNearActor(EActor* actor, float radius, int typeMask);
  // GetActorsNearActor for virtual objects alone: where no cell the query
  // reaches holds one, none at once.
  bool GetVirtualActorsNearActor(EActor* actor, float radius);
  // After the actor's mGridCounted changed: counted again where it is filed.
  void UpdateCounted(EActor* actor);
  // Counted actors within the blocks of the cells column0 .. column1, row0 .. row1.
  int CountedInCells(int column0, int row0, int column1, int row1) const;
  bool GetActorsInView(int typeMask);
  const growarray<EActor*>& GetResults() const { return mResults; }
  int GetResultCount() const { return mResults.GetCount(); }
  EActor* GetResult(int i) const { return mResults[i]; }

  // ---- yes/no queries
  bool AnyActorNearPoint(float x, float y, float z, float radius, EActor* skip, int typeMask);
  bool AnyActorNearActor(EActor* actor, float radius, int typeMask);
  bool AnyActorInArea(float x, float y, float radius, int typeMask);

  // ---- heights and the surface
  float GetTerrainHeight(float x, float y);
  // GetTerrainHeight, with GetTerrainNormal's answer at the point into normal.
  float GetTerrainHeightAndNormal(float x, float y, VisVector_cl& normal);
  // Whether every corner of the cells under the rectangle x0 .. x1, y0 .. y1
  // is traced, at terrain height +0 and with one normal (into normal): every
  // point of the rectangle then has height +0 and that normal.
  bool IsLevelAtZero(float x0, float y0, float x1, float y1, VisVector_cl& normal);
  // How many IsLevelAtZero calls answered true.
  int64_t GetLevelAnswerCount() const { return mLevelAnswers; }
  float GetVirtualFloorHeight(float x, float y);
  float GetSurfaceHeight(const VisVector_cl& point);
  float GetFloorHeight(const VisVector_cl& point);
  VisVector_cl GetTerrainNormal(float x, float y);
  uint8_t GetVertexFlags(float x, float y) const;
  bool InvalidateHeights(float x, float y, float z, float radius);
  void TraceAllHeights();
  bool TraceHeights(int firstColumn, int firstRow, int lastColumn, int lastRow);
  bool TraceHeightsAround(float x, float y, float z, float radius);

  // The terrain height field at a corner (column, row of the vertices), which
  // the heights take when it lies above what the trace hits.
  using TerrainSource = float (*)(void* user, int column, int row);
  void SetTerrainSource(TerrainSource source, void* user) {
    mTerrainSource = source;
    mTerrainUser = user;
    TraceAllHeights();
  }
  // ---- water
  // 0 no water around, 1 all water, 2 some, or a cell there holds several actors.
  int GetWaterCoverage(float x, float y, float radius);
  bool IsWater(float x, float y, float z, bool ignoreHeight);
  void FlagWaterVertices();

  // ---- view and ambient areas
  void UpdateViewArea(const VisVector_cl& p1, const VisVector_cl& p2, const VisVector_cl& p3,
                      const VisVector_cl& p4);
  bool CountViewCells(int* counts, int bits, int& inView, int& withFire);
  void ClearAmbientMasks();
  void AddAmbientArea(const Polygon& polygon, uint32_t bits);
  void RemoveAmbientArea(const Polygon& polygon, uint32_t bits);

  // ---- bank regions
  void BuildRegionMap();
  uint8_t GetRegion(int column, int row) const;
  uint8_t GetRegionAt(const VisVector_cl& point) const;
  uint8_t FindNearestRegion(const VisVector_cl& point) const;
  void SetRegion(int column, int row, uint8_t region);

  // ---- blocks, lifetime, debugging
  // The map block: version, width, the region bytes row by row.
  bool ReadMap(BLFile* file);
  bool WriteMap(BLFile* file) const;
  // The save block: width, the region bytes as a block, the query counter.
  bool SerializeFrom(Archive& archive);
  bool SerializeTo(Archive& archive) const;
  void Clear();
  void DebugDraw();

  // ---- inspection
  const Vertex& GetVertex(int column, int row) const { return mVertices[row * kVertices + column]; }
  Vertex& GetVertex(int column, int row) { return mVertices[row * kVertices + column]; }
  const Cell& GetCell(int column, int row) const { return mCells[row * kWidth + column]; }
  uint32_t GetAmbientMask(int column, int row) const { return mAmbientMasks[row * kWidth + column]; }
  int32_t GetQueryCounter() const { return mQueryCounter; }
  // A loaded game's counter, set back after the load's own queries.
  void SetQueryCounter(int32_t counter) { mQueryCounter = counter; }
  void GetViewRectangle(int& firstRow, int& firstColumn, int& lastRow, int& lastColumn) const;
  FloorTriangleGrid& GetFloorGrid() { return mFloors; }

 private:
  struct Rect {
    int firstColumn, firstRow, lastColumn, lastRow;
  };
  // The cells of the square around a point, clamped; false when it misses the grid.
  static bool SquareCells(float x, float y, float radius, Rect& rect);
  static bool BoxCells(float minX, float minY, float maxX, float maxY, Rect& rect);
  Cell& CellAt(int column, int row) { return mCells[row * kWidth + column]; }
  void TraceVertex(int column, int row);
  // The four corners of cell i, j traced.
  void EnsureTraced(int i, int j) {
    const Vertex* v = &mVertices[j * kVertices + i];
    if (((v[0].flags | v[1].flags | v[kVertices].flags | v[kVertices + 1].flags) & kNotTraced) != 0) TraceCorners(i, j);
  }
  void TraceCorners(int i, int j);
  float Interpolate(float x, float y, bool withVirtualFloors);
  void FileInCell(EActor* actor, int column, int row, const Rect& rect);
  bool UnfileFromCell(EActor* actor, int column, int row);
  // A cell the actor stays in while its rectangle changes from was to rect:
  // its entries as UnfileFromCell and FileInCell would leave them.
  void KeepInCell(EActor* actor, int column, int row, const Rect& was, const Rect& rect);
  void AddFloors(EActor* actor);
  bool Collect(const Rect& rect, int typeMask, EActor* skip, bool viewOnly);
  void CountActor(EActor* actor, const Rect& rect);
  void UncountActor(EActor* actor);
  void FlagLine(int u0, int v0, int u1, int v1);
  void ChangeAmbientArea(const Polygon& polygon, uint32_t bits, bool add);

  // A set bit per cell whose home (marker) list is not empty, row by row.
  static constexpr int kRowWords = kWidth / 64;
  // Lists the entries of the cells of a query rectangle that its mask
  // reaches; false when the result list could not grow.
  bool CollectMarkers(const Rect& rect, int typeMask, EActor* skip);
  // Whether a cell of the rectangle holds a waiting, stopping or spawn point.
  bool AnyMarkerCell(const Rect& rect) const;

  Cell* mCells;             // kWidth x kWidth
  EntryList* mHomes;        // kWidth x kWidth
  EntryList* mMarkers;      // kWidth x kWidth
  uint64_t* mHomeBits;      // kWidth x kRowWords
  uint64_t* mMarkerBits;    // kWidth x kRowWords
  uint32_t* mAmbientMasks;
  uint8_t* mRegions;
  Vertex* mVertices;  // kVertices x kVertices
  growarray<EActor*> mResults;
  // The counted actors per block of kBlockCells x kBlockCells cells; Clear
  // starts a new generation, so that no actor uncounts what it counted before.
  static constexpr int kBlockCells = 8;
  static constexpr int kBlocks = kWidth / kBlockCells;
  int32_t* mBlockCounts;  // kBlocks x kBlocks
  int32_t* mVirtualCounts;  // kWidth x kWidth: the virtual objects' entries per cell
  int32_t mCountGeneration = 1;
  int32_t mQueryCounter = 0;
  int64_t mLevelAnswers = 0;
  VisVector_cl mViewPoints[4];
  int mViewFirstRow = 0, mViewFirstColumn = 0, mViewLastRow = 0, mViewLastColumn = 0;
  growarray<int32_t> mFloodStack;
  FloorTriangleGrid mFloors;
  TerrainSource mTerrainSource = nullptr;
  void* mTerrainUser = nullptr;
};

// The actor kinds that stand solid in the world and may be targets: objects,
// houses, vehicles, persons and open houses; false for null.
bool IsSolidActorType(const EActor* actor);
