#include "router/localsearchobstacles.h"

#include <algorithm>
#include <cstdint>

#include "router/ecollisionobject.h"
#include "router/ecollisionvobject.h"
#include "router/erouterenvironment.h"

namespace {

// Cells added round a box that lies beyond the regions gathered so far.
constexpr int kRegionGrowth = 8;
// Buckets of 8 x 8 cells index the entries.
constexpr int kBucketShift = 3;
// Buckets made round the regions on each side, at least.
constexpr int kBucketMargin = 2;
// Filings chained onto the buckets before the index is made anew, at
// least; else as many as the index holds.
constexpr size_t kChainedFilings = 256;

bool EntryBefore(int32_t aId, const ECollisionObject* a, int32_t bId, const ECollisionObject* b) {
  if (aId != bId) return aId < bId;
  return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
}

// Whether the grid filed the area in a cell of the rectangle.
bool AreaFiledInCells(const ECollisionObject* shape, const ECollisionVObject& area, int x0, int y0, int x1, int y1) {
  const int* filed = shape->mFiledCells;
  if (filed[0] < 0 || filed[0] > x1 || filed[2] < x0 || filed[1] > y1 || filed[3] < y0) return false;
  return area.GetCellFlags().IsFiledInAny(std::max(x0, filed[0]), std::max(y0, filed[1]), std::min(x1, filed[2]),
                                          std::min(y1, filed[3]));
}

// Whether the grid filed the shape in a cell of the rectangle.
bool FiledInCells(ECollisionObject* shape, int x0, int y0, int x1, int y1) {
  if (ECollisionVObject* area = shape->AsArea()) return AreaFiledInCells(shape, *area, x0, y0, x1, y1);
  const int* filed = shape->mFiledCells;
  // Boxes fill their whole rectangle.
  return !(filed[0] < 0 || filed[0] > x1 || filed[2] < x0 || filed[1] > y1 || filed[3] < y0);
}

// The shapes one catch-up met so far, by id and address: an open table
// whose slots of the current stamp are taken, shared by every copy.
struct SeenShapes {
  struct Slot {
    const ECollisionObject* shape = nullptr;
    int32_t id = 0;
    uint32_t stamp = 0;
  };
  std::vector<Slot> slots;
  uint32_t stamp = 0;

  // Empties the table, with room for count shapes.
  void Begin(int count) {
    size_t size = 16;
    while (size < 2 * static_cast<size_t>(count)) size *= 2;
    if (slots.size() < size || ++stamp == 0) {
      slots.assign(std::max(size, slots.size()), Slot{});
      stamp = 1;
    }
  }
  // False when the shape was met already; else notes it.
  bool Add(int32_t id, const ECollisionObject* shape) {
    const size_t mask = slots.size() - 1;
    const uintptr_t address = reinterpret_cast<uintptr_t>(shape);
    size_t at = ((address >> 4) ^ (static_cast<size_t>(static_cast<uint32_t>(id)) * 0x9E3779B1u)) & mask;
    for (; slots[at].stamp == stamp; at = (at + 1) & mask)
      if (slots[at].shape == shape && slots[at].id == id) return false;
    slots[at] = Slot{shape, id, stamp};
    return true;
  }
};

thread_local SeenShapes seenShapes;

}  // namespace

LocalSearchObstacles::SlotCells LocalSearchObstacles::CellsOf(const Entry& entry) {
  return SlotCells{entry.filed[0], entry.filed[1], entry.filed[2], entry.filed[3]};
}

void LocalSearchObstacles::TakeFiling(Entry& entry) {
  const int* filed = entry.shape->mFiledCells;
  for (int k = 0; k < 4; ++k) entry.filed[k] = filed[k];
  entry.area = entry.shape->AsArea() != nullptr;
}

void LocalSearchObstacles::BuildBuckets() {
  ++mIndexBuilds;
  ++mIndexVersion;
  mBucketsDirty = false;
  mBucketStarts.clear();
  mBucketHeads.clear();
  mChain.clear();
  mBucketEntries.clear();
  mRanks.clear();
  if (mRegions.empty()) {
    mBucketColumns = mBucketRows = 0;
    return;
  }
  int x0 = mRegions[0].x0, y0 = mRegions[0].y0, x1 = mRegions[0].x1, y1 = mRegions[0].y1;
  for (const Region& r : mRegions) {
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
  }
  // Room round the regions, so that those gathered next mostly fall within.
  int bx0 = x0 >> kBucketShift, by0 = y0 >> kBucketShift;
  int bx1 = x1 >> kBucketShift, by1 = y1 >> kBucketShift;
  const int margin = std::max(kBucketMargin, std::max(bx1 - bx0, by1 - by0) / 2);
  bx0 = std::max(0, bx0 - margin);
  by0 = std::max(0, by0 - margin);
  bx1 = std::min(std::max(bx1, (mGridWidth - 1) >> kBucketShift), bx1 + margin);
  by1 = std::min(std::max(by1, (mGridHeight - 1) >> kBucketShift), by1 + margin);
  mBucketX = bx0;
  mBucketY = by0;
  mBucketColumns = bx1 - bx0 + 1;
  mBucketRows = by1 - by0 + 1;
  const size_t buckets = static_cast<size_t>(mBucketColumns) * static_cast<size_t>(mBucketRows);
  mBucketStarts.assign(buckets + 1, 0);
  mBucketHeads.assign(buckets, -1);
  mRanks.resize(mEntries.size());
  // Counted, then filled in entry order.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t b = 0; b < buckets; ++b) mBucketStarts[b + 1] += mBucketStarts[b];
      mBucketEntries.resize(static_cast<size_t>(mBucketStarts[buckets]));
      mFill.assign(mBucketStarts.begin(), mBucketStarts.end() - 1);
    }
    for (size_t i = 0; i < mEntries.size(); ++i) {
      Entry& entry = mEntries[i];
      if (pass == 0) {
        TakeFiling(entry);
        entry.slot = static_cast<int32_t>(i);
        mRanks[i] = static_cast<int32_t>(i);
      }
      if (entry.filed[0] < 0) continue;
      const BucketSpan span = BucketsOf(entry.filed);
      for (int by = span.y0; by <= span.y1; ++by)
        for (int bx = span.x0; bx <= span.x1; ++bx) {
          const size_t bucket = static_cast<size_t>(bx + by * mBucketColumns);
          if (pass == 0)
            ++mBucketStarts[bucket + 1];
          else
            mBucketEntries[static_cast<size_t>(mFill[bucket]++)] = static_cast<int32_t>(i);
        }
    }
  }
  mBits.assign((mEntries.size() + 63) / 64, 0);
}

LocalSearchObstacles::BucketSpan LocalSearchObstacles::BucketsOf(const int* filed) const {
  return BucketSpan{std::max(0, (filed[0] >> kBucketShift) - mBucketX),
                    std::max(0, (filed[1] >> kBucketShift) - mBucketY),
                    std::min(mBucketColumns - 1, (filed[2] >> kBucketShift) - mBucketX),
                    std::min(mBucketRows - 1, (filed[3] >> kBucketShift) - mBucketY)};
}

bool LocalSearchObstacles::FileNewEntries(const Region& region, size_t first) {
  ++mIndexVersion;
  if (mBucketsDirty || mBucketColumns == 0 || (region.x0 >> kBucketShift) < mBucketX ||
      (region.y0 >> kBucketShift) < mBucketY || (region.x1 >> kBucketShift) >= mBucketX + mBucketColumns ||
      (region.y1 >> kBucketShift) >= mBucketY + mBucketRows)
    return false;
  for (size_t i = first; i < mEntries.size(); ++i) {
    Entry& entry = mEntries[i];
    if (entry.slot >= 0) {
      mRanks[static_cast<size_t>(entry.slot)] = static_cast<int32_t>(i);
      continue;
    }
    TakeFiling(entry);
    entry.slot = static_cast<int32_t>(mRanks.size());
    mRanks.push_back(static_cast<int32_t>(i));
    if (entry.filed[0] < 0) continue;
    const BucketSpan span = BucketsOf(entry.filed);
    for (int by = span.y0; by <= span.y1; ++by)
      for (int bx = span.x0; bx <= span.x1; ++bx) {
        const size_t bucket = static_cast<size_t>(bx + by * mBucketColumns);
        mChain.push_back(Link{entry.slot, mBucketHeads[bucket]});
        mBucketHeads[bucket] = static_cast<int32_t>(mChain.size() - 1);
      }
  }
  if (mChain.size() > std::max(kChainedFilings, mBucketEntries.size())) return false;
  mBits.resize((mEntries.size() + 63) / 64, 0);
  return true;
}

void LocalSearchObstacles::Reset() {
  mBucketStarts.clear();
  mBucketStarts.shrink_to_fit();
  mBucketEntries.clear();
  mBucketEntries.shrink_to_fit();
  mBucketHeads.clear();
  mBucketHeads.shrink_to_fit();
  mChain.clear();
  mChain.shrink_to_fit();
  mFill.clear();
  mFill.shrink_to_fit();
  mRanks.clear();
  mRanks.shrink_to_fit();
  mBits.clear();
  mBits.shrink_to_fit();
  for (BucketUnionList& list : mUnions) {
    list.items.clear();
    list.items.shrink_to_fit();
  }
  ++mIndexVersion;
  mBucketsDirty = true;
  mEntries.clear();
  mEntries.shrink_to_fit();
  mRegions.clear();
  mRegions.shrink_to_fit();
  mCovered.Release();
  mNew.clear();
  mNew.shrink_to_fit();
  mValid = false;
}

int LocalSearchObstacles::Find(int32_t id, const ECollisionObject* shape, bool& found, size_t count) const {
  const int size = static_cast<int>(std::min(count, mEntries.size()));
  int lo = 0, hi = size;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (EntryBefore(mEntries[mid].id, mEntries[mid].shape, id, shape))
      lo = mid + 1;
    else
      hi = mid;
  }
  found = lo < size && mEntries[lo].shape == shape && mEntries[lo].id == id;
  return lo;
}

bool LocalSearchObstacles::Covers(int x0, int y0, int x1, int y1) {
  auto covers = [&](const Region& r) { return r.x0 <= x0 && r.y0 <= y0 && r.x1 >= x1 && r.y1 >= y1; };
  if (mLastCover < mRegions.size() && covers(mRegions[mLastCover])) return true;
  // Mostly one region covers the box, one of the newest.
  for (size_t i = mRegions.size(); i-- > 0;)
    if (covers(mRegions[i])) {
      mLastCover = i;
      return true;
    }
  return mCovered.Covers(x0, y0, x1, y1);
}

bool LocalSearchObstacles::InRegions(ECollisionObject* shape) const {
  for (const Region& r : mRegions)
    if (FiledInCells(shape, r.x0, r.y0, r.x1, r.y1)) return true;
  return false;
}

void LocalSearchObstacles::CatchUp(ERouterEnvironment& environment) {
  if (!mValid || mEpoch != environment.GetFilingEpoch() || mSerial != environment.GetFilingSerial())
    CatchUpFilings(environment);
}

void LocalSearchObstacles::CatchUpFilings(ERouterEnvironment& environment) {
  const uint32_t serial = environment.GetFilingSerial();
  const ERouterEnvironment::FilingRecord* records = nullptr;
  int count = 0;
  const bool known =
      mValid && mEpoch == environment.GetFilingEpoch() && environment.GetFilingsSince(mSerial, records, count);
  mValid = true;
  mEpoch = environment.GetFilingEpoch();
  mSerial = serial;
  mBucketsDirty = true;
  if (!known) {
    mEntries.clear();
    mRegions.clear();
    mCovered.Clear();
    return;
  }
  // The last record of each shape tells where it is now; a shape that left
  // last may be gone, so only its id and address are looked at. Walked from
  // the newest, the first record seen of a shape is its last.
  seenShapes.Begin(count);
  for (int i = count - 1; i >= 0; --i) {
    const ERouterEnvironment::FilingRecord& record = records[i];
    if (!seenShapes.Add(record.id, record.shape)) continue;
    bool found = false;
    if (!record.filed) {
      const int at = Find(record.id, record.shape, found);
      if (found) mEntries.erase(mEntries.begin() + at);
    } else if (InRegions(record.shape)) {
      const int at = Find(record.id, record.shape, found);
      if (!found) mEntries.insert(mEntries.begin() + at, Entry{record.id, record.shape, {-1, -1, -1, -1}, false, -1});
    }
  }
}

void LocalSearchObstacles::Gather(ERouterEnvironment& environment, const Region& region) {
  ERouterGrid& grid = environment.GetGrid();
  const int width = grid.GetWidth();
  // Each shape once; cells of the regions gathered before hold none that
  // is new.
  static uint32_t gatherStamp = 0;
  ++gatherStamp;
  mNew.clear();
  for (int y = region.y0; y <= region.y1; ++y) {
    // The stretches of the row the earlier regions leave open.
    for (int x = mCovered.NextUncovered(y, region.x0, region.x1); x <= region.x1;
         x = mCovered.NextUncovered(y, x, region.x1)) {
      const int end = mCovered.NextCovered(y, x, region.x1);
      for (; x < end; ++x) {
        const growarray<ECollisionObject*>& cell = grid.GetCell(x + y * width);
        for (int i = 0; i < cell.GetCount(); ++i) {
          ECollisionObject* s = cell[i];
          if (s->mGatherStamp == gatherStamp) continue;
          s->mGatherStamp = gatherStamp;
          mNew.push_back(s);
        }
      }
    }
  }
  std::sort(mNew.begin(), mNew.end(), [](const ECollisionObject* a, const ECollisionObject* b) {
    return EntryBefore(a->GetId(), a, b->GetId(), b);
  });
  const size_t before = mEntries.size();
  for (ECollisionObject* s : mNew) {
    bool found = false;
    Find(s->GetId(), s, found, before);
    if (!found) mEntries.push_back(Entry{s->GetId(), s, {-1, -1, -1, -1}, false, -1});
  }
  // The entries before the first new one keep their places.
  size_t first = mEntries.size();
  if (first > before) {
    const Entry least = mEntries[before];
    std::inplace_merge(mEntries.begin(), mEntries.begin() + static_cast<std::ptrdiff_t>(before), mEntries.end(),
                       [](const Entry& a, const Entry& b) { return EntryBefore(a.id, a.shape, b.id, b.shape); });
    bool found = false;
    first = static_cast<size_t>(Find(least.id, least.shape, found));
  }
  mRegions.push_back(region);
  mCovered.Add(region.x0, region.y0, region.x1, region.y1);
  mLastCover = mRegions.size() - 1;
  mGridWidth = width;
  mGridHeight = grid.GetHeight();
  // The new entries go into the buckets as they are, when these hold the
  // region and have room; else they are made anew.
  if (!FileNewEntries(region, first)) mBucketsDirty = true;
}

void LocalSearchObstacles::Prime(ERouterEnvironment& environment, const VisVector_cl& min, const VisVector_cl& max) {
  CatchUp(environment);
  Region region;
  environment.GetGrid().GetCellRange(min, max, region.x0, region.y0, region.x1, region.y1);
  if (!Covers(region.x0, region.y0, region.x1, region.y1)) Gather(environment, region);
}

void LocalSearchObstacles::Collect(ERouterEnvironment& environment, const VisVector_cl& min, const VisVector_cl& max,
                                   growarray<ECollisionObject*>& out) {
  out.Clear();
  CatchUp(environment);
  ERouterGrid& grid = environment.GetGrid();
  int x0, y0, x1, y1;
  grid.GetCellRange(min, max, x0, y0, x1, y1);
  if (!Covers(x0, y0, x1, y1)) {
    const Region region{std::max(0, x0 - kRegionGrowth), std::max(0, y0 - kRegionGrowth),
                        std::min(grid.GetWidth() - 1, x1 + kRegionGrowth),
                        std::min(grid.GetHeight() - 1, y1 + kRegionGrowth)};
    Gather(environment, region);
  }
  if (mBucketsDirty) BuildBuckets();
  const int bx0 = std::max(0, (x0 >> kBucketShift) - mBucketX),
            bx1 = std::min(mBucketColumns - 1, (x1 >> kBucketShift) - mBucketX);
  const int by0 = std::max(0, (y0 >> kBucketShift) - mBucketY),
            by1 = std::min(mBucketRows - 1, (y1 >> kBucketShift) - mBucketY);
  // The entries filed in a cell of the box, of those of its buckets.
  const std::vector<UnionItem>& items = BucketUnion(bx0, by0, bx1, by1);
  const int count = static_cast<int>(items.size());
  if (count > out.GetSize() && !out.SetSize(std::max(count, 2 * out.GetSize()))) {
    for (const UnionItem& item : items)
      if (FiledInBox(item, x0, y0, x1, y1)) out.Add(item.shape);
    return;
  }
  // Each box written at the next place and counted only when its rectangle
  // meets the box's, which no branch could guess; areas are few.
  ECollisionObject** slots = out.GetData();
  int kept = 0;
  for (const UnionItem& item : items) {
    const SlotCells& cells = item.cells;
    if (item.area) {
      if (FiledInBox(item, x0, y0, x1, y1)) slots[kept++] = item.shape;
      continue;
    }
    const bool apart = (cells.x0 > x1) | (cells.x1 < x0) | (cells.y0 > y1) | (cells.y1 < y0);
    slots[kept] = item.shape;
    kept += apart ? 0 : 1;
  }
  out.SetCount(kept);
}

bool LocalSearchObstacles::FiledInBox(const UnionItem& item, int x0, int y0, int x1, int y1) {
  const SlotCells& cells = item.cells;
  if (cells.x0 > x1 || cells.x1 < x0 || cells.y0 > y1 || cells.y1 < y0) return false;
  // Boxes fill their whole rectangle; an area only its own cells.
  return !item.area ||
         AreaFiledInCells(item.shape, *static_cast<const ECollisionVObject*>(item.shape), x0, y0, x1, y1);
}

const std::vector<LocalSearchObstacles::UnionItem>& LocalSearchObstacles::BucketUnion(int bx0, int by0, int bx1,
                                                                                      int by1) {
  // Two lists per set of rectangles; a new one takes the place of the
  // older of its set.
  const uint32_t mixed = (static_cast<uint32_t>(bx0) * 73856093u) ^ (static_cast<uint32_t>(by0) * 19349663u) ^
                        (static_cast<uint32_t>(bx1) * 83492791u) ^ (static_cast<uint32_t>(by1) * 2654435761u);
  const unsigned set = (mixed >> 16) % kUnionSets;
  BucketUnionList* pair = mUnions + 2 * set;
  for (int k = 0; k < 2; ++k) {
    BucketUnionList& list = pair[k];
    if (list.version == mIndexVersion && list.bx0 == bx0 && list.by0 == by0 && list.bx1 == bx1 && list.by1 == by1) {
      mNewerOfSet[set] = static_cast<uint8_t>(k);
      return list.items;
    }
  }
  const int older = 1 - mNewerOfSet[set];
  mNewerOfSet[set] = static_cast<uint8_t>(older);
  BucketUnionList& list = pair[older];
  list.version = mIndexVersion;
  list.bx0 = bx0;
  list.by0 = by0;
  list.bx1 = bx1;
  list.by1 = by1;
  list.items.clear();
  // Each entry once and in id order: the words of the bits its slots set,
  // ascending, cleared as they are read.
  mWords.clear();
  auto mark = [&](int32_t slot) {
    const int32_t index = mRanks[static_cast<size_t>(slot)];
    uint64_t& word = mBits[static_cast<size_t>(index) >> 6];
    if (word == 0) mWords.push_back(index >> 6);
    word |= uint64_t{1} << (index & 63);
  };
  for (int by = by0; by <= by1 && bx0 <= bx1; ++by) {
    const size_t row = static_cast<size_t>(by) * static_cast<size_t>(mBucketColumns);
    const int32_t end = mBucketStarts[row + static_cast<size_t>(bx1) + 1];
    for (int32_t at = mBucketStarts[row + static_cast<size_t>(bx0)]; at < end; ++at)
      mark(mBucketEntries[static_cast<size_t>(at)]);
    if (mChain.empty()) continue;
    for (int bx = bx0; bx <= bx1; ++bx)
      for (int32_t link = mBucketHeads[row + static_cast<size_t>(bx)]; link >= 0;
           link = mChain[static_cast<size_t>(link)].next)
        mark(mChain[static_cast<size_t>(link)].slot);
  }
  std::sort(mWords.begin(), mWords.end());
  for (int32_t word : mWords) {
    uint64_t bits = mBits[static_cast<size_t>(word)];
    mBits[static_cast<size_t>(word)] = 0;
    while (bits != 0) {
      const int bit = __builtin_ctzll(bits);
      bits &= bits - 1;
      const Entry& entry = mEntries[static_cast<size_t>(word) * 64 + static_cast<size_t>(bit)];
      list.items.push_back(UnionItem{CellsOf(entry), entry.shape, entry.area});
    }
  }
  return list.items;
}
