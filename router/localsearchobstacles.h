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
#include <utility>
#include <vector>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"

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

 private:
  // With the shape's filed cells and kind as the buckets were last built
  // (every filing since marks them for rebuilding).
  struct Entry {
    int32_t id;
    ECollisionObject* shape;
    int filed[4];
    bool area;
  };
  struct Region {
    int x0, y0, x1, y1;
  };
  // Takes over what the grid filed and took out since the copy was made.
  void CatchUp(ERouterEnvironment& environment);
  // Adds the shapes filed in the region's cells.
  void Gather(ERouterEnvironment& environment, const Region& region);
  // Tries the region that covered the last question first.
  bool Covers(int x0, int y0, int x1, int y1);
  bool InRegions(ECollisionObject* shape) const;
  // Inserts in id order; false when it is there already.
  bool Insert(ECollisionObject* shape);
  // In the first count entries.
  int Find(int32_t id, const ECollisionObject* shape, bool& found, size_t count = SIZE_MAX) const;
  // Files every entry's index in the buckets of 8 x 8 cells it touches.
  void BuildBuckets();

  std::vector<Entry> mEntries;
  std::vector<Region> mRegions;
  std::vector<ECollisionObject*> mNew;
  std::vector<std::pair<int, int>> mSpans;
  // Over the regions' bounds: per bucket the indices of its entries,
  // ascending, as one stretch of mBucketEntries from mBucketStarts[bucket]
  // to mBucketStarts[bucket + 1]; and one bit per entry for a question's
  // answer.
  std::vector<int32_t> mBucketStarts;
  std::vector<int32_t> mBucketEntries;
  // Where each bucket's stretch is filled next while they are made.
  std::vector<int32_t> mFill;
  std::vector<uint64_t> mBits;
  // The words of mBits a question set.
  std::vector<int32_t> mWords;
  size_t mLastCover = 0;
  int mBucketX = 0;
  int mBucketY = 0;
  int mBucketColumns = 0;
  int mBucketRows = 0;
  bool mBucketsDirty = true;
  bool mValid = false;
  uint32_t mSerial = 0;
  uint32_t mEpoch = 0;
};
