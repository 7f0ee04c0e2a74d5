#pragma once
// A fixed uniform grid over the ground plane, 513 x 513 cells of 64 units
// from -16384 on x and y: each cell lists the collision shapes whose extent
// touches it. Answers whether a shape collides, which shapes it touches,
// which shapes lie in a box and how fast the ground lets an object move.
// Every query visits each shape once (a stamp per query), allocates nothing
// and must not run inside another query of the same grid. Beside each cell
// the grid keeps its home entries: the boxes whose cell range starts there
// and the areas. A query's cells beyond its first row and column list a box
// first only where it starts: there only the home entries are read.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"
#include "router/routercellmap.h"

class ECollisionBox;
class ECollisionObject;
class EActor;
class EGenericObject;
class ERouterEnvironment;
class RouterShapeSet;

class ERouterGrid {
 public:
  // Told of every shape the grid files (after it is filed) and takes out
  // (before it leaves), and of the grid being emptied.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnShapeFiled(ECollisionObject* shape) = 0;
    virtual void OnShapeLeaving(ECollisionObject* shape) = 0;
    virtual void OnGridCleared() = 0;
  };

  ERouterGrid();
  ~ERouterGrid();
  ERouterGrid(const ERouterGrid&) = delete;
  ERouterGrid& operator=(const ERouterGrid&) = delete;

  const RouterCellMap& GetCellMap() const { return mMap; }
  // Null for none; the caller keeps it.
  void SetListener(Listener* listener) { mListener = listener; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // The clamped cell rectangle of a box (inclusive).
  void GetCellRange(const VisVector_cl& min, const VisVector_cl& max, int& x0, int& y0, int& x1, int& y1) const;
  int GetCellIndex(float x, float y) const;
  // An empty list for a cell that holds no shape.
  const growarray<ECollisionObject*>& GetCell(int index) const { return mFilled[index] ? mCells[index] : EmptyCell(); }
  // The cell's entries that are at home there, in the cell's order.
  const growarray<ECollisionObject*>& GetHomeEntries(int index) const {
    return (mFilled[index] & kHasHome) ? mHomes[index] : EmptyCell();
  }

  // Files the shape in every cell of its bounding box.
  void Insert(ECollisionObject* shape);
  // Files an area in the cells of its box that its outline covers: the cell's
  // lower corner inside it, a side of the cell crossing it, or a corner of the
  // outline inside the cell. The area's cell flags are worked out at its
  // first filing.
  void InsertArea(ECollisionObject* shape);
  // Takes the shape's first entry out of every cell of its bounding box.
  void Remove(ECollisionObject* shape);
  // A filed shape that moves: LeaveForMove before it moves, then after it
  // FileAfterMove when LeaveForMove answered true (else Insert; a shape never
  // filed is inserted by FileAfterMove too). As Remove
  // and Insert, the listener told alike, but the cells the shape stays in
  // keep their entries. A static shape, or one not filed as a box, is
  // removed at once (false).
  bool LeaveForMove(ECollisionObject* shape);
  void FileAfterMove(ECollisionObject* shape);
  // A box filed as one, of any kind, whose geometry is put back in place:
  // LeaveForChange before, FileAfterMove after.
  void LeaveForChange(ECollisionObject* shape);
  void Clear();

  // Whether the shape (placed, not filed) overlaps an obstacle for the
  // querying object (or none): the filters of the flags, passable ground by
  // the object's terrain class (or the given class with useClass), and for
  // boats water that carries most of their outline.
  bool HasCollision(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass, int terrainClass);
  // Every obstacle the shape overlaps, into the set; whether the set grew
  // (with the boat rule: whether the boat is not carried by water).
  bool FindCollisions(EGenericObject* object, ECollisionObject* shape, RouterShapeSet& out, uint32_t flags);
  // The shapes filed in a block of at most 64 cells that pass an object's
  // filters, each with the cells it is filed in there: for several
  // FindCollisions of the object about those cells (a unit's look ahead),
  // answered by FindCollisionsAmong as FindCollisions answers while no shape
  // is filed or taken out.
  struct Candidates {
    struct Entry {
      ECollisionObject* shape;
      uint64_t cells;  // bit (y - y0) * width + x - x0
    };
    EGenericObject* object = nullptr;
    uint32_t flags = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::vector<Entry> entries;
  };
  // False (nothing gathered) for a block of more than 64 cells or a boat,
  // whose water rule works per query.
  bool GatherCandidates(EGenericObject* object, const VisVector_cl& min, const VisVector_cl& max, uint32_t flags,
                        Candidates& out);
  // FindCollisions for the shape placed within the gathered cells, into the
  // set; found as FindCollisions answers. False when the shape reaches
  // beyond those cells (nothing is asked then).
  bool FindCollisionsAmong(const Candidates& candidates, ECollisionObject* shape, RouterShapeSet& out, bool& found);
  // Every shape filed in the cells of the box that passes the flags' filters.
  void CollectObstacles(const VisVector_cl& min, const VisVector_cl& max, RouterShapeSet& out, uint32_t flags);
  // The filters of CollectObstacles for one shape.
  bool PassesQueryFilters(ECollisionObject* shape, uint32_t flags) const;
  // The lowest speed factor of the areas containing the point, for the
  // object (divers and drowning persons move at 0.8 in water); 1 for none.
  float GetSpeedFactor(EGenericObject* object, const VisVector_cl& point);
  float GetSpeedFactorForClass(int terrainClass, const VisVector_cl& point);

  // Replaces neighbouring mergeable static boxes by merged ones.
  void MergeBoxes(ERouterEnvironment& environment);
  // A merge partner of the box in its cells and their neighbours: the cell
  // index and the index in that cell.
  bool FindMergePartner(ECollisionBox& box, int& cellIndex, int& entryIndex);

 private:
  int CellOf(float v, int limit) const;
  // Every entry of the cells x0 .. x1, y0 .. y1 that can be a shape's first
  // in them, row by row: in the first row and column all of a cell's
  // entries, elsewhere its home entries. Stops when visit answers false.
  template <class Visit>
  void VisitFirstEntries(int x0, int y0, int x1, int y1, Visit visit) const;
  template <class Visit>
  static bool VisitSetColumns(const uint64_t* words, int first, int last, Visit visit);
  // The byte of a cell and its bits in the row words.
  void SetFilled(int index, uint8_t flags);
  // A shape's entry in a cell of its filing, with the home list when home.
  void AddEntry(int index, ECollisionObject* shape, bool home);
  void RemoveEntry(int index, ECollisionObject* shape, bool home);
  // The home list of the cell made anew from the cell's entries.
  void RebuildHome(int x, int y);
  // The querying object's facts, taken once per query.
  struct Querier {
    EGenericObject* object = nullptr;
    EActor* actor = nullptr;
    int actorType = 0;
    int terrain = 0;
    int id = -1;
    bool person = false;
    bool boat = false;
    bool jumping = false;
    bool waterCapable = false;
  };
  Querier Describe(EGenericObject* object) const;
  // FindCollisions' filters of a candidate S after its bounds, in their
  // order: false when S is skipped. lastWater takes a boat's water areas.
  bool PassesCandidateFilters(ECollisionObject* s, const Querier& q, uint32_t flags, ECollisionObject* shape,
                              ECollisionObject*& lastWater);
  // The filters every query applies to a candidate S, in their order; false
  // when S is skipped. flying is set when S is a flying helicopter.
  bool PassesOwnerFilters(ECollisionObject* s, uint32_t flags, bool& flying) const;
  bool PassesIgnoreFilters(ECollisionObject* s, uint32_t flags) const;
  static bool Overlap(ECollisionObject* shape, ECollisionObject* s);
  // Prepares the boat rule for the shape: its outline and cleared flags.
  void StartBoatRule(ECollisionObject* shape);
  // Flags the outline points of the shape that the area carries; true when a
  // point was newly flagged.
  bool MarkWater(ECollisionObject* shape, ECollisionObject* area);
  // The boat is carried: more than half of its outline points lie in water.
  bool BoatCarried(ECollisionObject* shape) const;

  RouterCellMap mMap;
  Listener* mListener = nullptr;
  int mWidth = 513;
  int mHeight = 513;
  int mOffset = 16384;
  unsigned mShift = 6;
  // Storage for every cell; the lists of a block of kBlockCells consecutive cells are made when
  // a shape is first filed into one of them: most of a grid stays empty, and making and
  // clearing its 263169 lists for every router cost more than the queries of a short run.
  // A cell whose filled flag is set lies in a made block.
  using Cell = growarray<ECollisionObject*>;
  static constexpr int kBlockShift = 10;
  static constexpr int kBlockCells = 1 << kBlockShift;
  static const Cell& EmptyCell();
  int CellCount() const { return mWidth * mHeight; }
  bool BlockMade(int index) const { return mMadeBlocks[static_cast<size_t>(index >> kBlockShift)]; }
  // The cell, its block made when it has none yet (the home lists' too).
  Cell& FileCell(int index);
  Cell* mCells = nullptr;
  Cell* mHomes = nullptr;
  std::vector<bool> mMadeBlocks;
  // One byte per cell: kHasEntries when the cell holds a shape, kHasHome
  // when its home list does. The queries skip empty cells without touching
  // their arrays.
  static constexpr uint8_t kHasEntries = 1;
  static constexpr uint8_t kHasHome = 2;
  uint8_t* mFilled = nullptr;
  // The same flags as bits, row by row in mRowWords words: the queries step over empty cells.
  int mRowWords = 0;
  std::vector<uint64_t> mEntryBits;
  std::vector<uint64_t> mHomeBits;
  int32_t mStamp = 0;
  growarray<uint8_t> mInWater;  // the boat rule's flags, kept between queries
  std::unordered_set<ECollisionObject*> mMergeVisited;
  std::unordered_set<ECollisionObject*> mPartnerVisited;
};
