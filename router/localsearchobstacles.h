#pragma once
// A local search's own copy of the obstacle grid's shapes round its way:
// the shapes filed in the cells of the regions it asked about, gathered
// once per region (the start-target corridor first, then the surroundings
// of the places its moves reach beyond it) in one flat array in id order,
// with the filed cells of each. A question about a box of the plane is
// answered from the array as the grid would answer it: every shape filed in
// a cell of the box, in id order. Shapes the grid files or takes out later
// are taken over from the environment's record of filings by their ids, so
// that a shape that moves, goes away or comes is seen as the grid sees it;
// when the record no longer reaches back far enough the copy starts anew.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"
#include "router/coveredcells.h"

class ECollisionObject;
class ERouterEnvironment;

class LocalSearchObstacles {
 public:
  // Gathers the corridor's region at once.
  void Prime(ERouterEnvironment& environment, const VisVector_cl& min, const VisVector_cl& max);
  // Every shape filed in a cell of the box, in id order, into out (emptied
  // first).
  void Collect(ERouterEnvironment& environment, const VisVector_cl& min, const VisVector_cl& max,
               growarray<ECollisionObject*>& out);
  // Forgets everything.
  void Reset();
  int GetShapeCount() const { return static_cast<int>(mEntries.size()); }
  int GetRegionCount() const { return static_cast<int>(mRegions.size()); }
  // Makes the bucket index anew from the entries, as a change of shapes does.
  void RebuildIndex() { BuildBuckets(); }
  // How often the bucket index was made anew.
  int GetIndexBuildCount() const { return mIndexBuilds; }

 private:
  // With the shape's filed cells and kind as they were when it was filed in
  // the buckets (every filing since marks them for rebuilding), and the
  // number the buckets know it by (-1 while in none).
  struct Entry {
    int32_t id;
    ECollisionObject* shape;
    int filed[4];
    bool area;
    int32_t slot = -1;
  };
  struct Region {
    int x0, y0, x1, y1;
  };
  // Takes over what the grid filed and took out since the copy was made.
  void CatchUp(ERouterEnvironment& environment);
  void CatchUpFilings(ERouterEnvironment& environment);
  // Adds the shapes filed in the region's cells.
  void Gather(ERouterEnvironment& environment, const Region& region);
  // Whether the regions gathered cover the box, alone or together; tries
  // the region that covered the last question first.
  bool Covers(int x0, int y0, int x1, int y1);
  bool InRegions(ECollisionObject* shape) const;
  // In the first count entries.
  int Find(int32_t id, const ECollisionObject* shape, bool& found, size_t count = SIZE_MAX) const;
  // Files every entry's slot in the buckets of 8 x 8 cells it touches, over
  // the regions' bounds with room round them.
  void BuildBuckets();
  // Chains the entries with no slot yet, from the first on, onto the
  // buckets; false when the region lies beyond the buckets' bounds or the
  // chains grew long.
  bool FileNewEntries(const Region& region, size_t first);
  // The buckets a filed cell rectangle touches, clipped to the index.
  struct BucketSpan {
    int x0, y0, x1, y1;
  };
  BucketSpan BucketsOf(const int* filed) const;
  // Notes the entry's filed cells and kind.
  static void TakeFiling(Entry& entry);
  // The filed cells of a slot's entry as it was filed in the buckets.
  struct SlotCells {
    int x0, y0, x1, y1;
  };
  static SlotCells CellsOf(const Entry& entry);
  // The entries of the buckets bx0..bx1, by0..by1, each once and in id
  // order, with their filed cells and kind; kept for the bucket rectangles
  // asked about lately (two per set of them) while the index stays as it is.
  struct UnionItem {
    SlotCells cells;
    ECollisionObject* shape;
    bool area;
  };
  const std::vector<UnionItem>& BucketUnion(int bx0, int by0, int bx1, int by1);
  // Whether the grid filed the item's shape in a cell of the rectangle.
  static bool FiledInBox(const UnionItem& item, int x0, int y0, int x1, int y1);

  std::vector<Entry> mEntries;
  std::vector<Region> mRegions;
  std::vector<ECollisionObject*> mNew;
  // The cells of the regions.
  CoveredCells mCovered;
  // Per bucket the slots of its entries as the index was made, as one
  // stretch of mBucketEntries from mBucketStarts[bucket] to
  // mBucketStarts[bucket + 1] (the stretches of a row of buckets follow
  // each other), and those filed since, chained from
  // mBucketHeads[bucket] through mChain; per slot the entry's place in
  // mEntries; and one bit per entry for a question's answer, so that it
  // comes in id order.
  struct Link {
    int32_t slot;
    int32_t next;
  };
  std::vector<int32_t> mBucketStarts;
  std::vector<int32_t> mBucketEntries;
  std::vector<int32_t> mBucketHeads;
  std::vector<Link> mChain;
  // Where each bucket's stretch is filled next while they are made.
  std::vector<int32_t> mFill;
  std::vector<int32_t> mRanks;
  std::vector<uint64_t> mBits;
  // The words of mBits a question set.
  std::vector<int32_t> mWords;
  struct BucketUnionList {
    uint32_t version = 0;
    int bx0 = 0, by0 = 0, bx1 = -1, by1 = -1;
    std::vector<UnionItem> items;
  };
  static constexpr int kUnionSets = 32;
  BucketUnionList mUnions[2 * kUnionSets];
  uint8_t mNewerOfSet[kUnionSets] = {};
  // Changes whenever the buckets, the slots or the entries do.
  uint32_t mIndexVersion = 1;
  size_t mLastCover = 0;
  int mBucketX = 0;
  int mBucketY = 0;
  int mBucketColumns = 0;
  int mBucketRows = 0;
  int mIndexBuilds = 0;
  int mGridWidth = 0;
  int mGridHeight = 0;
  bool mBucketsDirty = true;
  bool mValid = false;
  uint32_t mSerial = 0;
  uint32_t mEpoch = 0;
};
