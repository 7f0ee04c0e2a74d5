/*
 * Files collision shapes in a grid of cells and answers which of them meet a shape, a region or a
 * point. Filing writes a shape into the lists of its cells, into home lists that let range queries
 * skip repeats, and into bit rows that mark the cells in use; the range is noted on the shape so
 * that removal finds the same cells. Range queries stamp the shapes they meet, filter them by
 * owner, flags and terrain, and may then test overlap. They write to shapes and grid, so one must
 * not start inside another's walk.
 */
#include "router/eroutergrid.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "router/convexpolygon.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionobject.h"
#include "router/ecollisionvobject.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

bool IsObjectType(int type) {
  return type == RouterWorld::kActorObject || type == RouterWorld::kActorHouse || type == RouterWorld::kActorVehicle ||
         type == RouterWorld::kActorPerson;
}

// Open houses can have moving physics but are not asked for a terrain in Describe, hence the two
// separate tests.
bool CarriesPhysics(int type) { return IsObjectType(type) || type == RouterWorld::kActorOpenHouse; }

bool GridIsHelicopterType(int vehicleType) {
  return vehicleType == 16 || vehicleType == 22 || vehicleType == 29 || vehicleType == 102;
}

// A box S can only overlap the tested shape where their bounds meet; the
// test spares the owner queries for the many shapes of the cells that lie
// beside it.
bool BoundsApart(const ECollisionObject* s, const VisVector_cl& min, const VisVector_cl& max) {
  // Shapes other than boxes have no shortcut here: false only means that the later tests have to
  // decide. The bounds compared are those noted at filing, so they must be renewed whenever a box
  // moves.
  if (!s->mFiledBox) return false;
  const VisVector_cl& smin = s->mFiledMin;
  const VisVector_cl& smax = s->mFiledMax;
  // Touching bounds count as meeting: 0 to 10 and 10 to 20 are not apart.
  return smin.x > max.x || smax.x < min.x || smin.y > max.y || smax.y < min.y || smin.z > max.z || smax.z < min.z;
}

// Remove, FileAfterMove, RebuildHome and BoundsApart all work from what is noted here, so a filing
// that skips this step leaves them with an old range.
void NoteFiling(ECollisionObject* shape, const VisVector_cl& min, const VisVector_cl& max, int x0, int y0, int x1,
                int y1) {
  shape->mFiledCells[0] = x0;
  shape->mFiledCells[1] = y0;
  shape->mFiledCells[2] = x1;
  shape->mFiledCells[3] = y1;
  shape->mFiledMin = min;
  shape->mFiledMax = max;
  shape->mFiledBox = shape->AsBox() != nullptr;
}

}  // namespace

// The cell lists are only reserved as raw memory; FileCell constructs them block by block when
// something is filed. The fill flags have to start at zero, because GatherCandidates reads a list
// only where its flag is set.
ERouterGrid::ERouterGrid() {
  const size_t cells = static_cast<size_t>(CellCount());
  mCells = static_cast<Cell*>(::operator new(cells * sizeof(Cell)));
  mHomes = static_cast<Cell*>(::operator new(cells * sizeof(Cell)));
  // Rounds up so that a partial last block has a flag too: 1000 cells in blocks of 256 would need
  // (1000 + 255) / 256 = 4.
  mMadeBlocks.assign((cells + kBlockCells - 1) / kBlockCells, false);
  mFilled = new uint8_t[cells]();
  // Each row starts on a word of its own. A width of 100 takes (100 + 63) / 64 = 2 words per row.
  mRowWords = (mWidth + 63) / 64;
  mEntryBits.assign(static_cast<size_t>(mRowWords) * static_cast<size_t>(mHeight), 0);
  mHomeBits.assign(static_cast<size_t>(mRowWords) * static_cast<size_t>(mHeight), 0);
}

// Destroys lists only in blocks that were made, as the others were never constructed. The last
// block may be shorter than kBlockCells, hence the minimum. The shapes in the lists are not
// deleted.
ERouterGrid::~ERouterGrid() {
  for (size_t block = 0; block < mMadeBlocks.size(); ++block) {
    if (!mMadeBlocks[block]) continue;
    const int first = static_cast<int>(block) << kBlockShift;
    std::destroy_n(mCells + first, std::min(kBlockCells, CellCount() - first));
    std::destroy_n(mHomes + first, std::min(kBlockCells, CellCount() - first));
  }
  ::operator delete(mCells);
  ::operator delete(mHomes);
  delete[] mFilled;
}

const ERouterGrid::Cell& ERouterGrid::EmptyCell() {
  static const Cell empty;
  return empty;
}

// Has to run before a cell's lists are written. It constructs the entry and home lists of the
// whole block together, so one flag answers for both.
ERouterGrid::Cell& ERouterGrid::FileCell(int index) {
  if (!BlockMade(index)) {
    // The mask needs kBlockCells to be a power of two: with blocks of 256, index 700 gives first =
    // 512.
    const int first = index & ~(kBlockCells - 1);
    std::uninitialized_value_construct_n(mCells + first, std::min(kBlockCells, CellCount() - first));
    std::uninitialized_value_construct_n(mHomes + first, std::min(kBlockCells, CellCount() - first));
    mMadeBlocks[static_cast<size_t>(index >> kBlockShift)] = true;
  }
  return mCells[index];
}

int ERouterGrid::CellOf(float v, int limit) const { return mMap.Cell(v, limit); }

// Keeps the flag byte and the two bit rows in step, so flags should change through here; Clear
// resets all three itself. With a width of 100, index 370 is x = 70, y = 3, which is word 3 * 2 +
// 1 = 7 and bit 6.
void ERouterGrid::SetFilled(int index, uint8_t flags) {
  if (mFilled[index] == flags) return;
  mFilled[index] = flags;
  const int y = index / mWidth, x = index - y * mWidth;
  const size_t word = static_cast<size_t>(y) * static_cast<size_t>(mRowWords) + static_cast<size_t>(x / 64);
  const uint64_t bit = uint64_t(1) << (x % 64);
  mEntryBits[word] = (flags & kHasEntries) ? mEntryBits[word] | bit : mEntryBits[word] & ~bit;
  mHomeBits[word] = (flags & kHasHome) ? mHomeBits[word] | bit : mHomeBits[word] & ~bit;
}

// There is no check for an entry that is already present, so filing a shape twice without removing
// it leaves two entries. FileCell comes first because it also constructs the home list used on the
// next line.
void ERouterGrid::AddEntry(int index, ECollisionObject* shape, bool home) {
  FileCell(index).Add(shape);
  if (home) mHomes[index].Add(shape);
  SetFilled(index, uint8_t(mFilled[index] | kHasEntries | (home ? kHasHome : 0)));
}

namespace {

bool RemoveFirst(growarray<ECollisionObject*>& list, ECollisionObject* shape) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list[i] == shape) {
      list.RemoveAt(i);
      return true;
    }
  return false;
}

}  // namespace

// An entry that is not in the cell is simply passed over. Remove depends on this, since an area's
// noted range can include cells that its outline does not touch.
void ERouterGrid::RemoveEntry(int index, ECollisionObject* shape, bool home) {
  if (!BlockMade(index)) return;
  if (RemoveFirst(mCells[index], shape) && home) RemoveFirst(mHomes[index], shape);
  SetFilled(index,
            uint8_t((mCells[index].GetCount() > 0 ? kHasEntries : 0) | (mHomes[index].GetCount() > 0 ? kHasHome : 0)));
}

// A box is at home in the first cell of its filing, any other shape in every cell it is filed in.
void ERouterGrid::RebuildHome(int x, int y) {
  const int index = x + y * mWidth;
  if (!BlockMade(index)) return;
  const Cell& cell = mCells[index];
  Cell& home = mHomes[index];
  // Refilling from the cell's list gives the home list the same order, which adding the shape at
  // the end would not.
  home.Clear();
  for (int i = 0; i < cell.GetCount(); ++i) {
    const ECollisionObject* s = cell[i];
    if (!s->mFiledBox || (s->mFiledCells[0] == x && s->mFiledCells[1] == y)) home.Add(cell[i]);
  }
  SetFilled(index, uint8_t((cell.GetCount() > 0 ? kHasEntries : 0) | (home.GetCount() > 0 ? kHasHome : 0)));
}

// Visits the columns first .. last whose bits are set in a row's words, in
// order; false as soon as a visit answers false.
template <class Visit>
bool ERouterGrid::VisitSetColumns(const uint64_t* words, int first, int last, Visit visit) {
  if (first > last) return true;
  // Columns are not negative: the words and bits by shifts and masks.
  const unsigned firstWord = unsigned(first) >> 6, lastWord = unsigned(last) >> 6;
  // For columns 70 to 75 both ends fall in word 1: the first mask drops bits 0 to 5 and the last
  // mask keeps bits 0 to 11, leaving bits 6 to 11.
  const uint64_t firstMask = ~uint64_t(0) << (unsigned(first) & 63);
  const uint64_t lastMask = ~uint64_t(0) >> (63 - (unsigned(last) & 63));
  for (unsigned word = firstWord; word <= lastWord; ++word) {
    uint64_t bits = words[word];
    if (word == firstWord) bits &= firstMask;
    if (word == lastWord) bits &= lastMask;
    // Taking the lowest set bit and clearing it with bits & (bits - 1) gives the columns in rising
    // order and costs one round per set bit.
    for (; bits != 0; bits &= bits - 1)
      if (!visit(int(word * 64 + unsigned(std::countr_zero(bits))))) return false;
  }
  return true;
}

// A shape filed in every cell of its range (a box) is first met in the first cell of the
// range that the query reaches: in the query's first row or column, or where its range
// starts. Every other entry of the later cells was met before.
template <class Visit>
void ERouterGrid::VisitFirstEntries(int x0, int y0, int x1, int y1, Visit visit) const {
  // The visits write stamps that could alias the grid's members: they are read once.
  const Cell* const cells = mCells;
  // For a query over cells (2, 2) to (4, 4), a box filed from (3, 3) to (6, 6) is found through
  // the home list of (3, 3). One filed from (0, 3) to (5, 3) is found in the entry list of (2, 3),
  // where the query cuts into its range.
  const Cell* const homes = mHomes;
  const uint64_t* const entryBits = mEntryBits.data();
  const uint64_t* const homeBits = mHomeBits.data();
  const int gridWidth = mWidth;
  const int rowWords = mRowWords;
  auto visitList = [&](const Cell& list) {
    ECollisionObject* const* entries = list.GetData();
    for (int i = 0, count = list.GetCount(); i < count; ++i)
      if (!visit(entries[i])) return false;
    return true;
  };
  for (int y = y0; y <= y1; ++y) {
    const Cell* const cellRow = cells + y * gridWidth;
    const Cell* const homeRow = homes + y * gridWidth;
    const uint64_t* const entryWords = entryBits + static_cast<ptrdiff_t>(y) * rowWords;
    const uint64_t* const homeWords = homeBits + static_cast<ptrdiff_t>(y) * rowWords;
    // The first row reads the full lists of all its columns, so a box several columns wide comes
    // up more than once. Visitors therefore still need the stamp.
    if (y == y0) {
      if (!VisitSetColumns(entryWords, x0, x1, [&](int x) { return visitList(cellRow[x]); })) return;
      continue;
    }
    // In later rows only the first column needs its full list, for boxes that begin left of the
    // query. The bit is tested first because a cell without entries may lie in a block whose lists
    // were never constructed.
    if (((entryWords[unsigned(x0) >> 6] >> (unsigned(x0) & 63)) & 1) != 0 && !visitList(cellRow[x0])) return;
    if (!VisitSetColumns(homeWords, x0 + 1, x1, [&](int x) { return visitList(homeRow[x]); })) return;
  }
}

// The four coordinates' cells at once, each as RouterCellMap::Cell: the
// maximum with the lower limit first takes a NaN to it, then the upper
// limit, the truncation, the offset and the shift, and the clamp to the grid.
void ERouterGrid::GetCellRange(const VisVector_cl& min, const VisVector_cl& max, int& x0, int& y0, int& x1,
                               int& y1) const {
  __m128 v = _mm_set_ps(max.y, max.x, min.y, min.x);
  // The order of the operands matters: _mm_max_ps returns its second operand when one is NaN. The
  // limits of 1e9 keep the conversion within a 32-bit integer.
  v = _mm_max_ps(v, _mm_set1_ps(-1e9f));
  v = _mm_min_ps(_mm_set1_ps(1e9f), v);
  // The shift is arithmetic, so positions before the grid stay negative and clamp to cell 0. With
  // an offset of 1000 and a shift of 8, a coordinate of 600 gives 1600 >> 8 = 6, and -1300 gives
  // -300 >> 8 = -2, clamped to 0.
  const __m128i c = _mm_sra_epi32(_mm_add_epi32(_mm_cvttps_epi32(v), _mm_set1_epi32(mMap.offset)),
                                  _mm_cvtsi32_si128(static_cast<int>(mMap.shift)));
  alignas(16) int32_t cells[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(cells), c);
  auto clamp = [](int cell, int limit) { return cell < 0 ? 0 : cell > limit - 1 ? limit - 1 : cell; };
  x0 = clamp(cells[0], mWidth);
  y0 = clamp(cells[1], mHeight);
  x1 = clamp(cells[2], mWidth);
  y1 = clamp(cells[3], mHeight);
}

int ERouterGrid::GetCellIndex(float x, float y) const { return CellOf(x, mWidth) + CellOf(y, mHeight) * mWidth; }

// Files a shape by its bounds alone. Shapes beyond the grid land in its border cells through the
// clamp, and queries out there clamp to the same cells, so they still meet.
void ERouterGrid::Insert(ECollisionObject* shape) {
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  NoteFiling(shape, min, max, x0, y0, x1, y1);
  const bool box = shape->mFiledBox;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) AddEntry(x + y * mWidth, shape, !box || (x == x0 && y == y0));
  // The listener is told last, when the shape is already in all its cells.
  if (mListener != nullptr) mListener->OnShapeFiled(shape);
}

// Files a shape only in those cells of its bounds that its outline touches, which keeps a slanted
// or narrow area out of the lists of cells beside it.
void ERouterGrid::InsertArea(ECollisionObject* shape) {
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const ConvexPolygon& outline = shape->GetOutline();
  ECollisionVObject* area = shape->AsArea();
  // The cell flags are built once per area and kept if it is filed again; they have to exist
  // before MarkFiled is called below.
  if (area != nullptr && !area->GetCellFlags().IsBuilt()) area->GetCellFlags().Build(outline, mMap, x0, y0, x1, y1);
  // The sides come from the grid's full span, the corners below from the shift. The two agree when
  // 2 * mOffset equals mWidth << mShift: an offset of 12800, a width of 100 and a shift of 8 give
  // sides of 256.
  const float sideX = 2.0f * static_cast<float>(mOffset) / static_cast<float>(mWidth);
  const float sideY = 2.0f * static_cast<float>(mOffset) / static_cast<float>(mHeight);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float cx = static_cast<float>((x << mShift) - mOffset);
      const float cy = static_cast<float>((y << mShift) - mOffset);
      // An area that covers the whole cell crosses none of its sides, so the inside test of one
      // corner is needed beside the four side tests.
      bool covered = outline.IsInside(VisVector_cl(cx, cy, 0.0f)) ||
                     outline.IntersectsSegment(cx, cy, cx + sideX, cy) ||
                     outline.IntersectsSegment(cx + sideX, cy, cx + sideX, cy + sideY) ||
                     outline.IntersectsSegment(cx + sideX, cy + sideY, cx, cy + sideY) ||
                     outline.IntersectsSegment(cx, cy + sideY, cx, cy);
      // An area smaller than a cell covers no cell corner and crosses no side.
      for (int i = 0; i < outline.GetCornerCount() && !covered; ++i) {
        const VisVector_cl& c = outline.GetCorner(i);
        covered = CellOf(c.x, mWidth) == x && CellOf(c.y, mHeight) == y;
      }
      if (covered) {
        AddEntry(x + y * mWidth, shape, true);
        if (area != nullptr) area->GetCellFlags().MarkFiled(x, y);
      }
    }
  }
  // The whole range is noted, with the cells that were left out.
  NoteFiling(shape, min, max, x0, y0, x1, y1);
  if (mListener != nullptr) mListener->OnShapeFiled(shape);
}

void ERouterGrid::Remove(ECollisionObject* shape) {
  // The listener hears of it while the shape is still filed under its old cells and bounds.
  if (mListener != nullptr) mListener->OnShapeLeaving(shape);
  int x0, y0, x1, y1;
  // The noted range is used because the shape may have moved since it was filed, and its present
  // bounds could miss old cells and leave pointers behind in them.
  if (shape->mFiledCells[0] >= 0) {
    x0 = shape->mFiledCells[0];
    y0 = shape->mFiledCells[1];
    x1 = shape->mFiledCells[2];
    y1 = shape->mFiledCells[3];
  } else {
    GetCellRange(shape->GetMin(), shape->GetMax(), x0, y0, x1, y1);
  }
  // An area filed anew (InsertArea keeps no box mark) is at home in each of its cells.
  const bool box = shape->mFiledCells[0] >= 0 && shape->mFiledBox;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) RemoveEntry(x + y * mWidth, shape, !box || (x == x0 && y == y0));
}

// The first half of a move, called before the shape's bounds change. True means that the entries
// stay and FileAfterMove will shift them. False means that the shape has been taken out of the
// cells, as for static shapes and non-boxes, and has to be filed in full again.
bool ERouterGrid::LeaveForMove(ECollisionObject* shape) {
  if (shape->mFiledCells[0] < 0 || !shape->mFiledBox || shape->GetKind() == ECollisionObject::kStatic) {
    Remove(shape);
    return false;
  }
  if (mListener != nullptr) mListener->OnShapeLeaving(shape);
  return true;
}

// Only the listener is told; the entries and the noted cells and bounds stay as they are.
void ERouterGrid::LeaveForChange(ECollisionObject* shape) {
  if (mListener != nullptr) mListener->OnShapeLeaving(shape);
}

void ERouterGrid::FileAfterMove(ECollisionObject* shape) {
  // Never filed: there are no old cells to leave.
  if (shape->mFiledCells[0] < 0) {
    Insert(shape);
    return;
  }
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const int ox0 = shape->mFiledCells[0], oy0 = shape->mFiledCells[1], ox1 = shape->mFiledCells[2],
            oy1 = shape->mFiledCells[3];
  // Only cells that differ are touched. Moving from (2, 2)-(3, 3) to (3, 2)-(4, 3) drops the shape
  // from column 2, adds it to column 4 and leaves column 3 alone. Cell (3, 2), now its first, gets
  // a rebuilt home list.
  if (x0 != ox0 || y0 != oy0 || x1 != ox1 || y1 != oy1) {
    auto inNew = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    auto inOld = [&](int x, int y) { return x >= ox0 && x <= ox1 && y >= oy0 && y <= oy1; };
    for (int y = oy0; y <= oy1; ++y)
      for (int x = ox0; x <= ox1; ++x)
        if (!inNew(x, y)) RemoveEntry(x + y * mWidth, shape, x == ox0 && y == oy0);
    const bool moved = x0 != ox0 || y0 != oy0;
    // Its old first cell kept: the shape leaves its home list only.
    if (moved && inNew(ox0, oy0) && BlockMade(ox0 + oy0 * mWidth)) {
      const int index = ox0 + oy0 * mWidth;
      RemoveFirst(mHomes[index], shape);
      if (mHomes[index].GetCount() == 0) SetFilled(index, uint8_t(mFilled[index] & ~kHasHome));
    }
    // The new range has to be noted before RebuildHome runs, since that compares the noted first
    // cell with its own position.
    NoteFiling(shape, min, max, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!inOld(x, y)) AddEntry(x + y * mWidth, shape, x == x0 && y == y0);
    // Its new first cell was kept: the home list takes it in the cell's order.
    if (moved && inOld(x0, y0)) RebuildHome(x0, y0);
  } else {
    // Even within the same cells the bounds have changed, and BoundsApart would otherwise reject
    // the box by its old position.
    NoteFiling(shape, min, max, x0, y0, x1, y1);
  }
  if (mListener != nullptr) mListener->OnShapeFiled(shape);
}

// Empties the lists but leaves the blocks made, so they can be filled again without constructing
// them. The noted cells on the shapes are not reset here.
void ERouterGrid::Clear() {
  for (size_t block = 0; block < mMadeBlocks.size(); ++block) {
    if (!mMadeBlocks[block]) continue;
    const int first = static_cast<int>(block) << kBlockShift;
    const int last = std::min(first + kBlockCells, CellCount());
    for (int i = first; i < last; ++i) {
      mCells[i].Clear();
      mHomes[i].Clear();
    }
  }
  std::fill(mFilled, mFilled + CellCount(), uint8_t{0});
  std::fill(mEntryBits.begin(), mEntryBits.end(), uint64_t{0});
  std::fill(mHomeBits.begin(), mHomeBits.end(), uint64_t{0});
  if (mListener != nullptr) mListener->OnGridCleared();
}

// Collects what the filters need to know about the asking object, so that it is looked up once per
// query and not once per shape. A null object gives the default querier.
ERouterGrid::Querier ERouterGrid::Describe(EGenericObject* object) const {
  Querier q;
  q.object = object;
  if (object == nullptr) return q;
  RouterWorld& world = GetRouterWorld();
  q.actor = world.ActorOf(object);
  q.actorType = q.actor != nullptr ? world.GetActorType(q.actor) : 0;
  // Other actor types get -1, which the queries turn into a factor of 0, so terrain lets no shape
  // through for them.
  q.terrain = IsObjectType(q.actorType) ? world.GetTerrain(object) : -1;
  q.id = q.actor != nullptr ? world.GetId(q.actor) : -1;
  q.person = q.actorType == RouterWorld::kActorPerson;
  q.boat = q.actorType == RouterWorld::kActorVehicle &&
           (q.terrain == router::TERRAIN_SHIP || q.terrain == router::TERRAIN_BOAT);
  q.jumping = q.person && world.GetJumpCounter(object) != 0;
  q.waterCapable = q.person && (world.CanDive(object) || world.GetRole(object) == RouterWorld::kRoleDrowning);
  return q;
}

// The first owner test shared by the shape queries. When it sets flying, the callers skip their
// remaining owner and terrain filters, so an airborne helicopter counts whatever its factors say.
bool ERouterGrid::PassesOwnerFilters(ECollisionObject* s, uint32_t flags, bool& flying) const {
  RouterWorld& world = GetRouterWorld();
  EGenericObject* owner = s->GetOwnerObject();
  const int type = s->GetOwnerType();
  flying = false;
  // Moving shapes are dropped under this flag, except those of drowning persons, which stay
  // obstacles.
  if ((flags & RCF_IGNORE_MOVING) && s->GetKind() == ECollisionObject::kMoving &&
      !(type == RouterWorld::kActorPerson && owner != nullptr && world.IsDrowning(owner)))
    return false;
  if (owner != nullptr && CarriesPhysics(type) && world.IsPhysicsMoving(owner)) return false;
  if (flags & RCF_FLYING_ONLY) {
    flying = type == RouterWorld::kActorVehicle && owner != nullptr && GridIsHelicopterType(s->GetOwnerVehicleType()) &&
             !world.IsOnGround(owner);
    return flying;
  }
  return true;
}

// At least one of the two has to be a box, as the box does the testing; two other shapes count as
// not overlapping.
bool ERouterGrid::Overlap(ECollisionObject* shape, ECollisionObject* s) {
  if (ECollisionBox* box = shape->AsBox()) return box->Intersects(*s);
  if (ECollisionBox* other = s->AsBox()) return other->Intersects(*shape);
  return false;
}

// Prepares one water mark per outline corner. The box's outline is rebuilt first, because
// MarkWater and BoatCarried read its corners.
void ERouterGrid::StartBoatRule(ECollisionObject* shape) {
  if (ECollisionBox* box = shape->AsBox()) box->RebuildOutline();
  const int n = shape->GetOutline().GetCornerCount();
  mInWater.SetCount(n);
  for (int i = 0; i < n; ++i) mInWater[i] = 0;
}

// Answers true only if this area put a further corner in water; corners already marked by an
// earlier area are not tested again.
bool ERouterGrid::MarkWater(ECollisionObject* shape, ECollisionObject* area) {
  RouterWorld& world = GetRouterWorld();
  const ConvexPolygon& outline = shape->GetOutline();
  bool marked = false;
  for (int i = 0; i < outline.GetCornerCount() && i < mInWater.GetCount(); ++i) {
    if (mInWater[i]) continue;
    const VisVector_cl& p = outline.GetCorner(i);
    if (world.IsInsidePolygon(area->GetOwner(), p.x, p.y)) {
      mInWater[i] = 1;
      marked = true;
    }
  }
  return marked;
}

bool ERouterGrid::BoatCarried(ECollisionObject* shape) const {
  const int n = shape->GetOutline().GetCornerCount();
  int inWater = 0;
  for (int i = 0; i < n && i < mInWater.GetCount(); ++i) inWater += mInWater[i] ? 1 : 0;
  // More than half of the corners must be in water: of four corners three carry the boat and two
  // do not. An outline without corners is not carried.
  return inWater > n - inWater;
}

// Stops at the first obstacle. For boats it also gathers the water under the shape's corners
// during the walk, so a boat that hits nothing still collides when too little water carries it.
bool ERouterGrid::HasCollision(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass,
                               int terrainClass) {
  RouterWorld& world = GetRouterWorld();
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const Querier q = Describe(object);
  if (q.boat) StartBoatRule(shape);
  // A new stamp makes the marks of all earlier queries stale at once, without a pass to reset
  // them.
  const int32_t stamp = ++mStamp;
  bool hit = false;
  VisitFirstEntries(x0, y0, x1, y1, [&](ECollisionObject* s) {
    if (s->mQueryStamp == stamp) return true;
    s->mQueryStamp = stamp;
    // The bounds are compared before the owner filters because those ask the world about each
    // shape.
    if (BoundsApart(s, min, max)) return true;
    if (q.actor != nullptr && s->GetOwner() == q.actor) return true;
    bool flying = false;
    if (!PassesOwnerFilters(s, flags, flying)) return true;
    if (!flying) {
      EGenericObject* owner = s->GetOwnerObject();
      const int type = s->GetOwnerType();
      if (type == RouterWorld::kActorPerson && owner != nullptr && world.IsArrested(owner)) return true;
      if (type == RouterWorld::kActorObject) {
        if ((flags & RCF_IGNORE_ROADBLOCKS) && s->GetOwnerSpecialKind() == RouterWorld::kSpecialRoadBlock) return true;
        if ((flags & RCF_IGNORE_BULLDOZABLE) && owner != nullptr &&
            (world.GetObjectFlags(owner) & RouterWorld::kFlagBulldozable))
          return true;
      }
      if (type == RouterWorld::kActorPerson && owner != nullptr) {
        if ((flags & RCF_IGNORE_IDLE_CIVILIANS) && world.IsIdleCivilian(owner)) return true;
        if ((flags & RCF_IGNORE_CARRIERS) && object != nullptr && q.id != -1 && world.GetCarriedObjectId(owner) == q.id)
          return true;
      }
      if (type == RouterWorld::kActorVirtualObject) {
        if ((flags & RCF_IGNORE_WATER) && s->IsWaterArea()) return true;
        if (q.boat && s->GetFactor(q.terrain) > 0.0f) MarkWater(shape, s);
      }
      // A given terrain class takes the place of the object's own terrain; without either the
      // factor is 0 and the shape goes on to the overlap test.
      const float f = useClass ? s->GetFactor(terrainClass) : (q.terrain >= 0 ? s->GetFactor(q.terrain) : 0.0f);
      if (f > 0.0f) return true;
    }
    hit = Overlap(shape, s);
    return !hit;
  });
  if (hit) return true;
  return q.boat ? !BoatCarried(shape) : false;
}

bool ERouterGrid::FindCollisions(EGenericObject* object, ECollisionObject* shape, RouterShapeSet& out, uint32_t flags) {
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const Querier q = Describe(object);
  if (q.boat) StartBoatRule(shape);
  // The set may arrive with shapes in it, so the answer at the end is whether it has grown.
  const int before = out.GetCount();
  ECollisionObject* lastWater = nullptr;
  const int32_t stamp = ++mStamp;
  VisitFirstEntries(x0, y0, x1, y1, [&](ECollisionObject* s) {
    if (s->mQueryStamp == stamp) return true;
    s->mQueryStamp = stamp;
    if (BoundsApart(s, min, max)) return true;
    if (PassesCandidateFilters(s, q, flags, shape, lastWater) && Overlap(shape, s)) out.Insert(s);
    return true;
  });
  // A boat that is not carried always collides, even if no shape was added. The last area that put
  // a corner in water is then added, if there was one, so that the caller has a shape to work
  // with.
  if (q.boat && !BoatCarried(shape)) {
    if (lastWater != nullptr) out.Insert(lastWater);
    return true;
  }
  return out.GetCount() > before;
}

// The road blocks, bulldozable objects and idle civilians the flags ignore.
bool ERouterGrid::PassesIgnoreFilters(ECollisionObject* s, uint32_t flags) const {
  RouterWorld& world = GetRouterWorld();
  EGenericObject* owner = s->GetOwnerObject();
  const int type = s->GetOwnerType();
  if (type == RouterWorld::kActorObject) {
    if ((flags & RCF_IGNORE_ROADBLOCKS) && s->GetOwnerSpecialKind() == RouterWorld::kSpecialRoadBlock) return false;
    if ((flags & RCF_IGNORE_BULLDOZABLE) && owner != nullptr &&
        (world.GetObjectFlags(owner) & RouterWorld::kFlagBulldozable))
      return false;
  }
  if (type == RouterWorld::kActorPerson && owner != nullptr && (flags & RCF_IGNORE_IDLE_CIVILIANS) &&
      world.IsIdleCivilian(owner))
    return false;
  return true;
}

// Decides whether a shape can obstruct the querier at all, before geometry is looked at. For boats
// it also marks water corners on the way, which needs a shape; GatherCandidates passes null and
// therefore turns boats away first.
bool ERouterGrid::PassesCandidateFilters(ECollisionObject* s, const Querier& q, uint32_t flags, ECollisionObject* shape,
                                         ECollisionObject*& lastWater) {
  if (q.actor != nullptr && s->GetOwner() == q.actor) return false;
  bool flying = false;
  if (!PassesOwnerFilters(s, flags, flying)) return false;
  if (flying) return true;
  RouterWorld& world = GetRouterWorld();
  EGenericObject* owner = s->GetOwnerObject();
  const int type = s->GetOwnerType();
  if (type == RouterWorld::kActorPerson && owner != nullptr && world.IsArrested(owner)) return false;
  if (!PassesIgnoreFilters(s, flags)) return false;
  if (type == RouterWorld::kActorVirtualObject) {
    if ((flags & RCF_IGNORE_WATER) && s->IsWaterArea()) return false;
    if (q.boat && s->GetFactor(q.terrain) > 0.0f && MarkWater(shape, s)) lastWater = s;
  }
  if (q.jumping && type == RouterWorld::kActorObject && s->GetOwnerSpecialKind() == RouterWorld::kSpecialJumpPad)
    return false;
  const float f = q.terrain >= 0 ? s->GetFactor(q.terrain) : 0.0f;
  return !(f > 0.0f);
}

// Filters the shapes of a region once so that FindCollisionsAmong can test many shapes in it. The
// result is a snapshot: shapes filed later are missing from it. False means that the region is too
// large or the object is a boat.
bool ERouterGrid::GatherCandidates(EGenericObject* object, const VisVector_cl& min, const VisVector_cl& max,
                                   uint32_t flags, Candidates& out) {
  out.entries.clear();
  out.object = object;
  out.flags = flags;
  // This empty range stays in place on failure, so FindCollisionsAmong refuses the set.
  out.x0 = 0, out.y0 = 0, out.x1 = -1, out.y1 = -1;
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const int width = x1 - x0 + 1;
  // Each cell takes one bit of a 64-bit mask, which limits the region to 64 cells.
  if (width * (y1 - y0 + 1) > 64) return false;
  const Querier q = Describe(object);
  if (q.boat) return false;
  ECollisionObject* lastWater = nullptr;
  const int32_t stamp = ++mStamp;
  const uint8_t* const filled = mFilled;
  const Cell* const cells = mCells;
  const int gridWidth = mWidth;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!filled[x + y * gridWidth]) continue;
      // In a region 5 cells wide, the cell 2 rows down and 3 columns in gets bit 2 * 5 + 3 = 13.
      const uint64_t bit = uint64_t(1) << ((y - y0) * width + x - x0);
      const growarray<ECollisionObject*>& cell = cells[x + y * gridWidth];
      ECollisionObject* const* entries = cell.GetData();
      for (int i = 0, count = cell.GetCount(); i < count; ++i) {
        ECollisionObject* s = entries[i];
        if (s->mQueryStamp != stamp) {
          s->mQueryStamp = stamp;
          // The slot counts only together with the current stamp. It stays -1 for a rejected
          // shape, so the shape's other cells neither filter it again nor add bits for it.
          s->mQuerySlot = -1;
          if (!PassesCandidateFilters(s, q, flags, nullptr, lastWater)) continue;
          s->mQuerySlot = static_cast<int32_t>(out.entries.size());
          out.entries.push_back(Candidates::Entry{s, 0});
        }
        if (s->mQuerySlot >= 0) out.entries[static_cast<size_t>(s->mQuerySlot)].cells |= bit;
      }
    }
  out.x0 = x0, out.y0 = y0, out.x1 = x1, out.y1 = y1;
  return true;
}

// The return value says whether the candidates cover the shape's cells, and found says whether
// something was hit. On false, found is not written and the caller needs a full query.
bool ERouterGrid::FindCollisionsAmong(const Candidates& candidates, ECollisionObject* shape, RouterShapeSet& out,
                                      bool& found) {
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  if (x0 < candidates.x0 || y0 < candidates.y0 || x1 > candidates.x1 || y1 > candidates.y1) return false;
  // The query's cells as bits of the gathered block.
  const int width = candidates.x1 - candidates.x0 + 1;
  // Starting from 2 covers a full row of 64 columns, where the shift runs over to 0 and the
  // subtraction sets all bits. Three columns give (2 << 2) - 1 = 7.
  const uint64_t row = (uint64_t(2) << (x1 - x0)) - 1;
  uint64_t cells = 0;
  for (int y = y0; y <= y1; ++y) cells |= row << ((y - candidates.y0) * width + x0 - candidates.x0);
  const int before = out.GetCount();
  // A box is filed in every cell of its bounds: where the bounds meet the
  // shape's it lies in one of the shape's cells. Other shapes are asked by
  // their cells.
  for (const Candidates::Entry& entry : candidates.entries) {
    if (entry.shape->mFiledBox ? BoundsApart(entry.shape, min, max) : (entry.cells & cells) == 0) continue;
    if (Overlap(shape, entry.shape)) out.Insert(entry.shape);
  }
  found = out.GetCount() > before;
  return true;
}

// No querier is involved, so neither terrain nor the object's own shapes are considered.
bool ERouterGrid::PassesQueryFilters(ECollisionObject* s, uint32_t flags) const {
  if ((flags & RCF_STATIC_ONLY) && s->GetKind() != ECollisionObject::kStatic) return false;
  bool flying = false;
  if (!PassesOwnerFilters(s, flags, flying)) return false;
  if (flying) return true;
  if (!PassesIgnoreFilters(s, flags)) return false;
  if ((flags & RCF_IGNORE_WATER) && s->GetOwnerType() == RouterWorld::kActorVirtualObject && s->IsWaterArea())
    return false;
  return true;
}

// Gives the shapes that share cells with the region, without comparing bounds, so some may lie
// outside it and callers may have to test further.
void ERouterGrid::CollectObstacles(const VisVector_cl& min, const VisVector_cl& max, RouterShapeSet& out,
                                   uint32_t flags) {
  int x0, y0, x1, y1;
  GetCellRange(min, max, x0, y0, x1, y1);
  const int32_t stamp = ++mStamp;
  VisitFirstEntries(x0, y0, x1, y1, [&](ECollisionObject* s) {
    if (s->mQueryStamp == stamp) return true;
    s->mQueryStamp = stamp;
    if (PassesQueryFilters(s, flags)) out.Insert(s);
    return true;
  });
}

// The lowest factor among the shapes at the point wins. The start value of 1 is the answer where
// no shape holds the point and also the ceiling, so a factor above 1 has no effect.
float ERouterGrid::GetSpeedFactor(EGenericObject* object, const VisVector_cl& point) {
  const int index = GetCellIndex(point.x, point.y);
  // The object is described once a shape holds the point.
  Querier q;
  bool described = false;
  float result = 1.0f;
  const growarray<ECollisionObject*>& cell = GetCell(index);
  for (int i = 0; i < cell.GetCount(); ++i) {
    ECollisionObject* s = cell[i];
    if (!s->ContainsPoint(point)) continue;
    if (!described) {
      q = Describe(object);
      described = true;
    }
    // Divers and drowning persons get 0.8 in water, whatever the area's factor for their terrain
    // is.
    const float f = q.waterCapable && s->IsWaterArea() ? 0.8f : (q.terrain >= 0 ? s->GetFactor(q.terrain) : 0.0f);
    if (f < result) result = f;
  }
  return result;
}

// Takes the class from the caller, so no object is described and the water rule for divers does
// not apply. Shapes with factors of 0.8 and 0.5 at the point give 0.5.
float ERouterGrid::GetSpeedFactorForClass(int terrainClass, const VisVector_cl& point) {
  float result = 1.0f;
  const growarray<ECollisionObject*>& cell = GetCell(GetCellIndex(point.x, point.y));
  for (int i = 0; i < cell.GetCount(); ++i) {
    ECollisionObject* s = cell[i];
    if (!s->ContainsPoint(point)) continue;
    const float f = s->GetFactor(terrainClass);
    if (f < result) result = f;
  }
  return result;
}
