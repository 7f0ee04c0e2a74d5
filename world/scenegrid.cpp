/*
 * Divides the square world into cells and files actors in the cells their boxes touch, so that a
 * search looks at a few cells instead of the whole scene. AddActor, RemoveActor and RefileActor
 * keep the cell lists, the shorter home and marker lists with their bit rows, and the block counts
 * in step; Collect reads them and leaves its finds in mResults, which the next query overwrites.
 * The cells' corners are vertices with height, normal and flags, traced from the collision world
 * and an optional terrain source. View area, water, ambient masks and bank regions share the same
 * cell numbering.
 */
#include "world/scenegrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visgame.h"
#include "world/archiveblock.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/polygon.h"
#include "world/prototype.h"
#include "world/terraintype.h"

namespace {

// A far-off place for the stored view points, so that the first UpdateViewArea after construction
// or Clear measures a move of more than a cell and builds the view area.
const VisVector_cl kUnsetView(-65500.0f, 65500.0f, -65500.0f);

}  // namespace

SceneGrid::SceneGrid()
    : mCells(new Cell[kWidth * kWidth]),
      mHomes(new EntryList[kWidth * kWidth]),
      mMarkers(new EntryList[kWidth * kWidth]),
      mHomeBits(new uint64_t[kWidth * kRowWords]),
      mMarkerBits(new uint64_t[kWidth * kRowWords]),
      mAmbientMasks(new uint32_t[kWidth * kWidth]),
      mRegions(new uint8_t[kWidth * kWidth]),
      mVertices(new Vertex[kVertices * kVertices]),
      mBlockCounts(new int32_t[kBlocks * kBlocks]),
      mVirtualCounts(new int32_t[kWidth * kWidth]) {
  // Room for 512 finds to start with; Collect enlarges it when a query needs more.
  mResults.SetSize(512);
  // Arrays of plain integers come from new uninitialised, so counts, bits, masks and regions have
  // to be zeroed before the first actor is filed.
  std::memset(mVirtualCounts, 0, sizeof(int32_t) * kWidth * kWidth);
  std::memset(mBlockCounts, 0, sizeof(int32_t) * kBlocks * kBlocks);
  std::memset(mHomeBits, 0, sizeof(uint64_t) * kWidth * kRowWords);
  std::memset(mMarkerBits, 0, sizeof(uint64_t) * kWidth * kRowWords);
  std::memset(mAmbientMasks, 0, sizeof(uint32_t) * kWidth * kWidth);
  std::memset(mRegions, 0, kWidth * kWidth);
  for (VisVector_cl& point : mViewPoints) point = kUnsetView;
}

SceneGrid::~SceneGrid() {
  delete[] mCells;
  delete[] mBlockCounts;
  delete[] mVirtualCounts;
  delete[] mHomes;
  delete[] mMarkers;
  delete[] mHomeBits;
  delete[] mMarkerBits;
  delete[] mAmbientMasks;
  delete[] mRegions;
  delete[] mVertices;
}

// The cast truncates toward zero, so a point up to one cell below the low edge still lands in
// index 0: u = -0.4 gives 0, u = -1.4 gives -1. Results below 0 or from kWidth up mean outside,
// and callers have to test or clamp for that. NaN fails the range test and answers -1.
int SceneGrid::Index(float coordinate) {
  const float u = (coordinate + kHalfExtent) / kCellSize;
  // Beyond the int range the point lies far outside either way.
  if (!(u > -1e9f && u < 1e9f)) return u > 0.0f ? kWidth : -1;
  return static_cast<int>(u);
}

// The test for a box wholly outside comes before the clamping, which would otherwise pull such a
// box onto the edge cells. Columns -3 to 2 become 0 to 2, while -5 to -2 answers false. A box
// whose maximum falls in an earlier cell than its minimum is refused as well. After false, rect
// must not be used.
bool SceneGrid::BoxCells(float minX, float minY, float maxX, float maxY, Rect& rect) {
  rect.firstColumn = Index(minX);
  rect.firstRow = Index(minY);
  rect.lastColumn = Index(maxX);
  rect.lastRow = Index(maxY);
  if (rect.firstRow >= kWidth || rect.firstColumn >= kWidth || rect.lastRow < 0 || rect.lastColumn < 0) return false;
  rect.firstColumn = std::max(rect.firstColumn, 0);
  rect.firstRow = std::max(rect.firstRow, 0);
  rect.lastColumn = std::min(rect.lastColumn, kWidth - 1);
  rect.lastRow = std::min(rect.lastRow, kWidth - 1);
  return rect.firstColumn <= rect.lastColumn && rect.firstRow <= rect.lastRow;
}

bool SceneGrid::SquareCells(float x, float y, float radius, Rect& rect) {
  return BoxCells(x - radius, y - radius, x + radius, y + radius, rect);
}

// ---------------------------------------------------------------- filing

void SceneGrid::FileInCell(EActor* actor, int column, int row, const Rect& rect) {
  // The cell's vertex is its low corner, and for liquids and virtual areas that one point decides:
  // when it lies outside the outline, the actor is not filed in this cell at all. Other actors are
  // filed in each cell of their rectangle.
  Vertex& v = GetVertex(column, row);
  const float x = column * kCellSize - kHalfExtent;
  const float y = row * kCellSize - kHalfExtent;
  if (actor->mType == ACTOR_LIQUID) {
    const Liquid* liquid = static_cast<const Liquid*>(actor);
    if (!liquid->ContainsPoint(x, y)) return;
    if (liquid->HasWaterSurface()) {
      const VisBoundingBox_cl box = liquid->GetOutline().GetBoundingBox();
      const float top = box.IsValid() ? box.m_vMax.z : v.terrainHeight;
      // Lifts the corner 10 units above the higher of ground and water surface: ground 40 and
      // surface 100 give 110. This overwrites the traced height, which is why RemoveActor traces
      // the corner again.
      v.terrainHeight = std::max(v.terrainHeight, top) + 10.0f;
    }
  } else if (actor->mType == ACTOR_VIRTUAL) {
    const EVirtualObject* area = static_cast<const EVirtualObject*>(actor);
    if (!area->mPolygon.IsInside(x, y)) return;
    if (area->mFootprints) v.flags |= kFootprints;
    if (area->mDustEffects) v.flags |= kDust;
    if (area->GetTerrainValue(TERRAIN_VIRTUALFLOOR) > 0.0f) {
      float depth = area->mHeight;
      const float d = area->mPolygon.GetDistance(x, y);
      const float smooth = cvar::z4_smooth_Camfloor_dist().GetFloat();
      // Near the outline the floor ramps up instead of standing as a step: with a height of 200
      // and a smoothing distance of 100, a corner at distance 25 gets 25 / 100 * 200 = 50.
      if (d < smooth) depth = d / smooth * depth;
      const VisBoundingBox_cl box = area->mPolygon.GetBoundingBox();
      v.virtualFloorHeight = (box.IsValid() ? box.m_vMax.z : 0.0f) + depth;
    }
  }
  // The entry copies type, id and the rectangle's first cell, so a query can decide about an
  // ordinary actor without reading the actor itself. It also records how the actor was filed,
  // which UnfileFromCell goes by later.
  const CellEntry entry{actor, actor->mType, int16_t(rect.firstColumn), int16_t(rect.firstRow), actor->mID};
  CellAt(column, row).Add(entry);
  if ((entry.type & ACTOR_VIRTUAL) != 0) ++mVirtualCounts[row * kWidth + column];
  const uint64_t bit = uint64_t(1) << (column % 64);
  // An ordinary actor has one home, the cell where its rectangle starts: one covering columns 3 to
  // 5 and rows 7 to 8 is filed in six cells but has its home at column 3, row 7. A sparse one may
  // be missing from its first cell, so each cell it is filed in counts as a home.
  if (entry.IsSparse() || (rect.firstColumn == column && rect.firstRow == row)) {
    mHomes[row * kWidth + column].Add(entry);
    // One bit per column, 64 columns to a word: column 70 is bit 6 of word 1. A set bit means that
    // the list is not empty, and Collect passes over columns whose bit is clear.
    mHomeBits[row * kRowWords + column / 64] |= bit;
  }
  if ((entry.type & kMarkerTypes) != 0) {
    mMarkers[row * kWidth + column].Add(entry);
    mMarkerBits[row * kRowWords + column / 64] |= bit;
  }
}

void SceneGrid::AddFloors(EActor* actor) {
  // Only objects and open houses have floors; the class is checked as well, as a damaged state can give
  // another actor an object's type.
  if (actor->mType != ACTOR_OPEN_HOUSE && actor->mType != ACTOR_OBJECT) return;
  auto* object = dynamic_cast<EGenericObject*>(actor);
  if (object == nullptr) return;
  if (actor->mType == ACTOR_OPEN_HOUSE) {
    mFloors.AddActorFloors(actor, object->mEntity);
    return;
  }
  if (actor->mType != ACTOR_OBJECT) return;
  if (object->mPrototype == nullptr) return;
  // The burn status picks the terrain table, so an object that has burned may gain or lose its
  // floors the next time they are added.
  const int state = object->mBurnStatus == OBS_HALFBURNED   ? Prototype::kTerrainHalfBurned
                    : object->mBurnStatus == OBS_FULLBURNED ? Prototype::kTerrainFullBurned
                                                            : Prototype::kTerrainNormal;
  const TerrainType* terrain = object->mPrototype->GetTerrain(state);
  if (terrain == nullptr) return;
  const bool walkable = terrain->mValues[TERRAIN_CAR] > 0.0f || terrain->mValues[TERRAIN_TRUCK] > 0.0f ||
                        terrain->mValues[TERRAIN_OFFROAD] > 0.0f || terrain->mValues[TERRAIN_CIVILIAN] > 0.0f ||
                        terrain->mValues[TERRAIN_SQUAD] > 0.0f;
  // Either the prototype's flag or being passable for one of the five terrain values above is
  // enough.
  if ((object->mPrototype->mFlags & 0x4000) != 0 || walkable) mFloors.AddActorFloors(actor, object->mEntity);
}

// Expects an actor that is not filed yet: a second call would enter it twice, and a removal takes
// out only one entry per cell. An actor wholly off the grid is left unfiled with its mGridCells
// untouched. The clipped rectangle is stored on the actor, and RemoveActor and RefileActor rely on
// it to find the cells again.
void SceneGrid::AddActor(EActor* actor) {
  if (actor == nullptr) return;
  Rect rect;
  if (!BoxCells(actor->mBox.m_vMin.x, actor->mBox.m_vMin.y, actor->mBox.m_vMax.x, actor->mBox.m_vMax.y, rect))
    return;
  actor->mGridCells[0] = rect.firstColumn;
  actor->mGridCells[1] = rect.firstRow;
  actor->mGridCells[2] = rect.lastColumn;
  actor->mGridCells[3] = rect.lastRow;
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) FileInCell(actor, column, row, rect);
  // Queries raise the counter before they search, so stamp 0 stands for an actor that no current
  // query has met.
  actor->mQueryStamp = 0;
  AddFloors(actor);
  // Taken off first, so that an actor that is already counted does not count twice.
  UncountActor(actor);
  CountActor(actor, rect);
}

// ---------------------------------------------------------------- counted actors

void SceneGrid::CountActor(EActor* actor, const Rect& rect) {
  if (!actor->mGridCounted) return;
  // Were kBlockCells 8, columns 6 to 9 would fall in blocks 0 and 1, and the actor would add one
  // to both.
  const int16_t blocks[4] = {int16_t(rect.firstColumn / kBlockCells), int16_t(rect.firstRow / kBlockCells),
                             int16_t(rect.lastColumn / kBlockCells), int16_t(rect.lastRow / kBlockCells)};
  for (int row = blocks[1]; row <= blocks[3]; ++row)
    for (int column = blocks[0]; column <= blocks[2]; ++column) ++mBlockCounts[row * kBlocks + column];
  // Remembered on the actor, so that UncountActor takes off exactly the blocks that were added,
  // even after the box has moved or mGridCounted has changed.
  for (int i = 0; i < 4; ++i) actor->mCountedBlocks[i] = blocks[i];
  actor->mCountingGrid = this;
  actor->mCountedGeneration = mCountGeneration;
}

// Only what this grid counted in this generation; a count never falls below 0.
void SceneGrid::UncountActor(EActor* actor) {
  if (actor->mCountingGrid != this) return;
  actor->mCountingGrid = nullptr;
  // Clear has zeroed the counts and raised the generation since, so nothing of this actor is left
  // in them; subtracting would eat into counts made later.
  if (actor->mCountedGeneration != mCountGeneration) return;
  const int16_t* blocks = actor->mCountedBlocks;
  for (int row = blocks[1]; row <= blocks[3]; ++row)
    for (int column = blocks[0]; column <= blocks[2]; ++column) {
      int32_t& count = mBlockCounts[row * kBlocks + column];
      if (count > 0) --count;
    }
}

// Counted over the cells it is filed in and those of its box, should the two
// differ (a rectangle read from a save).
void SceneGrid::UpdateCounted(EActor* actor) {
  // Reads mGridCounted anew, so an actor whose flag was switched is counted or dropped without
  // being filed again. An actor that is filed nowhere, with -1 in its cells, or whose stored
  // rectangle leaves the grid ends up uncounted.
  if (actor == nullptr) return;
  UncountActor(actor);
  const int32_t* cells = actor->mGridCells;
  if (cells[0] < 0 || cells[1] < 0 || cells[2] >= kWidth || cells[3] >= kWidth || cells[0] > cells[2] ||
      cells[1] > cells[3])
    return;
  Rect rect{cells[0], cells[1], cells[2], cells[3]};
  Rect box;
  if (BoxCells(actor->mBox.m_vMin.x, actor->mBox.m_vMin.y, actor->mBox.m_vMax.x, actor->mBox.m_vMax.y, box)) {
    rect.firstColumn = std::min(rect.firstColumn, box.firstColumn);
    rect.firstRow = std::min(rect.firstRow, box.firstRow);
    rect.lastColumn = std::max(rect.lastColumn, box.lastColumn);
    rect.lastRow = std::max(rect.lastRow, box.lastRow);
  }
  CountActor(actor, rect);
}

// Sums whole blocks, so it looks somewhat beyond the cells asked for, and an actor spread over
// three of the blocks adds three. The sum is therefore no number of actors; only 0 is exact and
// says that no counted actor touches these cells.
int SceneGrid::CountedInCells(int column0, int row0, int column1, int row1) const {
  column0 = std::max(column0, 0) / kBlockCells;
  row0 = std::max(row0, 0) / kBlockCells;
  column1 = std::min(column1, kWidth - 1) / kBlockCells;
  row1 = std::min(row1, kWidth - 1) / kBlockCells;
  int sum = 0;
  for (int row = row0; row <= row1; ++row)
    for (int column = column0; column <= column1; ++column) sum += mBlockCounts[row * kBlocks + column];
  return sum;
}

// Undoes the list entries of FileInCell by the erased entry rather than by the actor, whose type
// or box may have changed since it was filed; going by the actor could leave its pointer behind in
// the home or marker list. False means that the actor was not in this cell, which is normal for
// areas and liquids.
bool SceneGrid::UnfileFromCell(EActor* actor, int column, int row) {
  CellEntry erased{};
  if (!CellAt(column, row).Remove(actor, &erased)) return false;
  if ((erased.type & ACTOR_VIRTUAL) != 0) --mVirtualCounts[row * kWidth + column];
  const uint64_t bit = uint64_t(1) << (column % 64);
  if (erased.IsSparse() || (erased.firstColumn == column && erased.firstRow == row)) {
    EntryList& home = mHomes[row * kWidth + column];
    home.Remove(actor);
    // Other actors may share this list, so the bit goes only with the last entry.
    if (home.GetCount() == 0) mHomeBits[row * kRowWords + column / 64] &= ~bit;
  }
  if ((erased.type & kMarkerTypes) != 0) {
    EntryList& markers = mMarkers[row * kWidth + column];
    markers.Remove(actor);
    if (markers.GetCount() == 0) mMarkerBits[row * kRowWords + column / 64] &= ~bit;
  }
  return true;
}

namespace scenegridcells {

// Files into a list that starts in its own storage, in the order of the actors' ids, so that a
// query lists a cell's actors alike however they came there (a loaded scene files them anew); a
// full list moves to a block twice its size.
void Append(SceneGrid::CellEntry*& data, int32_t& count, int32_t& capacity, const SceneGrid::CellEntry* own,
            const SceneGrid::CellEntry& entry) {
  // Doubling keeps growth rare. The first storage is part of the list object itself, hence the
  // test against own: only a block that came from new may be deleted.
  if (count == capacity) {
    const int larger = capacity * 2;
    auto* block = new SceneGrid::CellEntry[size_t(larger)];
    for (int i = 0; i < count; ++i) block[i] = data[i];
    if (data != own) delete[] data;
    data = block;
    capacity = larger;
  }
  // Shifts larger ids up one place and puts the entry in the gap: with 3, 7 and 9 filed, id 5
  // moves 9 and 7 and lands second. An equal id stays in front, so entries of one id keep the
  // order in which they were filed.
  int at = count++;
  for (; at > 0 && data[at - 1].id > entry.id; --at) data[at] = data[at - 1];
  data[at] = entry;
}

// Closes the gap of the actor's first entry; false when it has none.
bool Erase(SceneGrid::CellEntry* data, int32_t& count, const EActor* actor, SceneGrid::CellEntry* erased) {
  for (int i = 0; i < count; ++i) {
    if (data[i].actor != actor) continue;
    if (erased != nullptr) *erased = data[i];
    // Shifting keeps the rest sorted, which Append counts on; filling the gap with the last entry
    // would break that order.
    for (int k = i + 1; k < count; ++k) data[k - 1] = data[k];
    --count;
    return true;
  }
  return false;
}

}  // namespace scenegridcells

void SceneGrid::Cell::Add(const CellEntry& entry) { scenegridcells::Append(mData, mCount, mCapacity, mInline, entry); }

int SceneGrid::Cell::IndexOf(const EActor* actor) const {
  for (int i = 0; i < mCount; ++i)
    if (mData[i].actor == actor) return i;
  return -1;
}

bool SceneGrid::Cell::Remove(const EActor* actor, CellEntry* erased) {
  return scenegridcells::Erase(mData, mCount, actor, erased);
}

void SceneGrid::EntryList::Add(const CellEntry& entry) {
  scenegridcells::Append(mData, mCount, mCapacity, mInline, entry);
}

void SceneGrid::EntryList::Remove(const EActor* actor) { scenegridcells::Erase(mData, mCount, actor, nullptr); }

// Compares the stored, clipped rectangle with the unclipped indices of the box. An actor whose box
// starts more than a cell below the low edge therefore does not pass, as 0 is stored where Index
// gives -1 or less. It is then unfiled and filed again even when it has not moved, and ends up in
// the same cells.
bool SceneGrid::KeepsCells(const EActor* actor) const {
  const int32_t* stored = actor->mGridCells;
  if (stored[1] >= kWidth || stored[0] >= kWidth || stored[3] < 0 || stored[2] < 0) return false;
  return Index(actor->mBox.m_vMin.x) == stored[0] && Index(actor->mBox.m_vMin.y) == stored[1] &&
         Index(actor->mBox.m_vMax.x) == stored[2] && Index(actor->mBox.m_vMax.y) == stored[3];
}

// True means that the actor is in no cell now and may be added; false, possible only without
// force, means that it still fills the right cells and nothing was touched. RefileActor decides by
// this answer whether to call AddActor.
bool SceneGrid::RemoveActor(EActor* actor, bool force) {
  if (actor == nullptr) return true;
  const int32_t* stored = actor->mGridCells;
  if (stored[1] >= kWidth || stored[0] >= kWidth || stored[3] < 0 || stored[2] < 0) return true;
  if (!force && KeepsCells(actor)) return false;
  // A rectangle read from a save stream may be damaged: only the grid's cells are visited.
  const int firstColumn = std::max(stored[0], 0), firstRow = std::max(stored[1], 0);
  const int lastColumn = std::min(stored[2], kWidth - 1), lastRow = std::min(stored[3], kWidth - 1);
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // Areas and liquids are filed only where the corner lies inside them, so a miss is expected.
      // The vertex is then left alone, because this actor did not change it.
      if (!UnfileFromCell(actor, column, row)) continue;
      Vertex& v = GetVertex(column, row);
      if (actor->mType == ACTOR_VIRTUAL) {
        const EVirtualObject* area = static_cast<const EVirtualObject*>(actor);
        if (area->mFootprints) v.flags &= uint8_t(~kFootprints);
        if (area->mDustEffects) v.flags &= uint8_t(~kDust);
        if (area->GetTerrainValue(TERRAIN_VIRTUALFLOOR) > 0.0f) v.virtualFloorHeight = kNoVirtualFloor;
      } else if (actor->mType == ACTOR_LIQUID) {
        v.flags &= kNotTraced;
        // Filing a water surface raised this corner; tracing it again takes the raise out.
        TraceVertex(column, row);
      }
    }
  if (actor->mType == ACTOR_OBJECT || actor->mType == ACTOR_OPEN_HOUSE) mFloors.RemoveActorFloors(actor);
  // -1 marks the actor as filed nowhere, the state that the checks at the top of RemoveActor and
  // in RefileActor look for.
  for (int i = 0; i < 4; ++i) actor->mGridCells[i] = -1;
  UncountActor(actor);
  return true;
}

namespace {

bool InRect(int column, int row, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
}

}  // namespace

// For a cell in both the old and the new rectangle, the entry is updated in place instead of being
// erased and inserted. RefileActor sends only plain actors here, so marker lists, area counts and
// vertices need no care.
void SceneGrid::KeepInCell(EActor* actor, int column, int row, const Rect& was, const Rect& rect) {
  Cell& cell = CellAt(column, row);
  const int at = cell.IndexOf(actor);
  // An entry filed with another id or type, or one of an equal id after it, would move: filed anew.
  if (at < 0 || cell[at].id != actor->mID || cell[at].type != actor->mType ||
      (at + 1 < cell.GetCount() && cell[at + 1].id == actor->mID)) {
    UnfileFromCell(actor, column, row);
    FileInCell(actor, column, row, rect);
    return;
  }
  CellEntry& entry = cell.At(at);
  entry.firstColumn = int16_t(rect.firstColumn);
  entry.firstRow = int16_t(rect.firstRow);
  const bool wasHome = was.firstColumn == column && was.firstRow == row;
  const bool isHome = rect.firstColumn == column && rect.firstRow == row;
  // When both are true the rectangle starts where it did before, and when both are false the actor
  // had no home entry here and needs none. Only a difference changes the home list.
  if (wasHome == isHome) return;
  const uint64_t bit = uint64_t(1) << (column % 64);
  EntryList& home = mHomes[row * kWidth + column];
  if (isHome) {
    home.Add(entry);
    mHomeBits[row * kRowWords + column / 64] |= bit;
  } else {
    home.Remove(actor);
    if (home.GetCount() == 0) mHomeBits[row * kRowWords + column / 64] &= ~bit;
  }
}

// Brings the grid up to date after an actor's box has changed, touching only the cells concerned.
// A move from columns 2 to 4 to columns 3 to 5 within one row unfiles column 2, updates 3 and 4
// and files 5, and the home entry goes from column 2 to 3.
void SceneGrid::RefileActor(EActor* actor) {
  if (actor == nullptr) return;
  const int32_t* stored = actor->mGridCells;
  Rect rect;
  // Areas, liquids and markers change more than their entries; an actor filed nowhere or
  // leaving the grid, or one whose stored rectangle is not the grid's (a damaged save).
  const bool plain = (actor->mType & (ACTOR_LIQUID | ACTOR_VIRTUAL | kMarkerTypes)) == 0 &&
                     actor->mType != ACTOR_OBJECT && actor->mType != ACTOR_OPEN_HOUSE;
  // Objects and open houses are not plain either: AddActor registers their floors and RemoveActor
  // drops them, while the short way below would leave the floors at the old place.
  if (!plain || stored[0] < 0 || stored[1] < 0 || stored[2] >= kWidth || stored[3] >= kWidth || stored[0] > stored[2] ||
      stored[1] > stored[3] ||
      !BoxCells(actor->mBox.m_vMin.x, actor->mBox.m_vMin.y, actor->mBox.m_vMax.x, actor->mBox.m_vMax.y, rect)) {
    // RemoveActor answers false when the cells still fit; adding the actor then would file it
    // twice.
    if (RemoveActor(actor, false)) AddActor(actor);
    return;
  }
  const Rect was{stored[0], stored[1], stored[2], stored[3]};
  if (was.firstColumn == rect.firstColumn && was.firstRow == rect.firstRow && was.lastColumn == rect.lastColumn &&
      was.lastRow == rect.lastRow) {
    actor->mQueryStamp = 0;
    return;
  }
  for (int row = was.firstRow; row <= was.lastRow; ++row)
    for (int column = was.firstColumn; column <= was.lastColumn; ++column)
      if (!InRect(column, row, rect.firstColumn, rect.firstRow, rect.lastColumn, rect.lastRow))
        UnfileFromCell(actor, column, row);
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      if (InRect(column, row, was.firstColumn, was.firstRow, was.lastColumn, was.lastRow))
        KeepInCell(actor, column, row, was, rect);
      else
        FileInCell(actor, column, row, rect);
    }
  actor->mGridCells[0] = rect.firstColumn;
  actor->mGridCells[1] = rect.firstRow;
  actor->mGridCells[2] = rect.lastColumn;
  actor->mGridCells[3] = rect.lastRow;
  actor->mQueryStamp = 0;
  UncountActor(actor);
  CountActor(actor, rect);
}

// ---------------------------------------------------------------- queries

static_assert(SceneGrid::kMarkerTypes == (ACTOR_SPAWNPOINT | ACTOR_WAITINGPOINT | ACTOR_STOPPINGPOINT));

namespace scenegridcells {

// Visits the columns first .. last whose bits are set in a row's words, in
// order; false as soon as a visit answers false.
template <class Visit>
bool VisitSetColumns(const uint64_t* words, int first, int last, Visit visit) {
  // first may lie past last, as when Collect asks for the columns after the first of a one-column
  // rectangle; the loop then visits nothing. For first 3 and last 66, word 0 loses its bits 0 to 2
  // and word 1 keeps only its bits 0 to 2.
  for (int word = first / 64; first <= last && word <= last / 64; ++word) {
    uint64_t bits = words[word];
    if (word == first / 64) bits &= ~uint64_t(0) << (first % 64);
    // A last column at bit 63 needs no mask, and building one would shift by 64, which is
    // undefined for a 64-bit value.
    if (word == last / 64 && last % 64 != 63) bits &= (uint64_t(1) << (last % 64 + 1)) - 1;
    // bits & (bits - 1) clears the lowest set bit, so the loop runs once per set column and in
    // rising order.
    for (; bits != 0; bits &= bits - 1)
      if (!visit(word * 64 + std::countr_zero(bits))) return false;
  }
  return true;
}

}  // namespace scenegridcells

// Callers raise mQueryCounter and clear mResults first. The finds are written through a raw
// pointer, and the array's own count is brought up to date only when it grows and at the end.
// Types are matched bit by bit, so one mask can ask for several.
bool SceneGrid::Collect(const Rect& rect, int typeMask, EActor* skip, bool viewOnly) {
  int n = mResults.GetCount();
  int capacity = mResults.GetSize();
  EActor** out = mResults.GetData();
  auto room = [&](int count) {
    // take and takeHome write without a check per entry, so the room for a whole list is secured
    // beforehand. With 510 finds, a capacity of 512 and a list of 5, the array is asked to grow to
    // 1024.
    if (n + count <= capacity) return true;
    // The finds so far have to count as contents before the array grows, or they could be lost.
    // Growing may also move the storage, which is why out is fetched again below.
    mResults.SetCount(n);
    if (!mResults.SetCount(std::max(2 * capacity, n + count))) return false;
    mResults.SetCount(n);
    capacity = mResults.GetSize();
    out = mResults.GetData();
    return true;
  };
  // Entries of the cell at column, row (all of them, or one of its lists).
  // A whole rectangle lists the actor once: in its first cell that the query
  // reaches; the actor itself is not touched. Liquids and virtual objects
  // (and everything in a view query) are told apart by the stamp instead:
  // the actor may be missing from the first cell.
  auto take = [&](const CellEntry* entries, int count, int column, int row) {
    if (!room(count)) return false;
    const bool firstRow = row == rect.firstRow, firstColumn = column == rect.firstColumn;
    for (int i = 0; i < count; ++i) {
      const CellEntry& entry = entries[i];
      if (entry.IsSparse() || viewOnly) {
        // A stamp equal to the counter says that this query has already listed the actor from
        // another cell.
        if ((entry.type & typeMask) == 0 || entry.actor == skip || entry.actor->mQueryStamp == mQueryCounter) continue;
        entry.actor->mQueryStamp = mQueryCounter;
        out[n++] = entry.actor;
        continue;
      }
      // In a query over columns 4 to 9, an actor covering 2 to 6 is taken in column 4, where 2 <=
      // 4 is enough, and not in 5 or 6, where its first column would have to be equal. Rows work
      // alike, and both tests must hold. The single & joins the tests without a branch for each.
      const int keep = int((entry.type & typeMask) != 0) & int(entry.actor != skip) &
                       int(firstColumn ? entry.firstColumn <= column : entry.firstColumn == column) &
                       int(firstRow ? entry.firstRow <= row : entry.firstRow == row);
      // Written in any case, but kept only when n moves on; otherwise the next find overwrites it.
      out[n] = entry.actor;
      n += keep;
    }
    return true;
  };
  // A home list inside the first row and column: each rectangle starts here.
  auto takeHome = [&](const EntryList& list) {
    const int count = list.GetCount();
    if (!room(count)) return false;
    const CellEntry* entries = list.GetEntries();
    for (int i = 0; i < count; ++i) {
      const CellEntry& entry = entries[i];
      if (entry.IsSparse()) {
        if ((entry.type & typeMask) == 0 || entry.actor == skip || entry.actor->mQueryStamp == mQueryCounter) continue;
        entry.actor->mQueryStamp = mQueryCounter;
        out[n++] = entry.actor;
        continue;
      }
      // The first cell needs no test here: an ordinary actor has just this one home, and the query
      // comes to each cell once.
      out[n] = entry.actor;
      n += int((entry.type & typeMask) != 0) & int(entry.actor != skip);
    }
    return true;
  };
  auto all = [&](int column, int row) {
    const Cell& cell = mCells[row * kWidth + column];
    if (cell.GetCount() == 0 || (viewOnly && (GetVertex(column, row).flags & kInView) == 0)) return true;
    return take(cell.GetEntries(), cell.GetCount(), column, row);
  };
  bool complete = true;
  if (!viewOnly && (typeMask & ~kMarkerTypes) == 0) {
    // Waiting, stopping and spawn points alone: only the cells that hold any.
    for (int row = rect.firstRow; complete && row <= rect.lastRow; ++row)
      complete = scenegridcells::VisitSetColumns(&mMarkerBits[row * kRowWords], rect.firstColumn, rect.lastColumn,
                                                 [&](int column) {
                                                   const EntryList& list = mMarkers[row * kWidth + column];
                                                   return take(list.GetEntries(), list.GetCount(), column, row);
                                                 });
  } else {
    for (int row = rect.firstRow; complete && row <= rect.lastRow; ++row) {
      // An actor reaching in from outside touches the query's first row or first column, so those
      // cells are read in full. A view query reads the full list of each flagged cell, because an
      // actor's first cell may be out of view while a later one is in it.
      if (viewOnly || row == rect.firstRow) {
        for (int column = rect.firstColumn; complete && column <= rect.lastColumn; ++column) complete = all(column, row);
        continue;
      }
      complete = all(rect.firstColumn, row);
      // Inside the first row and column a cell lists just its home entries
      // (the rectangles that start there); empty cells are passed over.
      if (complete)
        complete = scenegridcells::VisitSetColumns(&mHomeBits[row * kRowWords], rect.firstColumn + 1, rect.lastColumn,
                                                   [&](int column) { return takeHome(mHomes[row * kWidth + column]); });
    }
  }
  // The array could not grow. room has already set the count to the finds made so far, and these
  // stay as the answer.
  if (!complete) return n > 0;
  mResults.SetCount(n);
  return n > 0;
}

// The unnamed height is not used, and the answer is as coarse as the cells: an actor is listed
// when its cells meet the square around the point, even if it is farther away than radius. A
// caller that needs more tests the finds itself, as IsWater does with the outlines.
bool SceneGrid::GetActorsInArea(float x, float y, float, float radius, int typeMask) {
  ++mQueryCounter;
  mResults.Clear();
  Rect rect;
  if (!SquareCells(x, y, radius, rect)) return false;
  return Collect(rect, typeMask, nullptr, false);
}

// Widens the actor's box by radius on each side and leaves the actor itself out of the finds. The
// results are cleared before the null test, so a caller does not walk the finds of an earlier
// query after false.
bool SceneGrid::GetActorsNearActor(EActor* actor, float radius, int typeMask) {
  ++mQueryCounter;
  mResults.Clear();
  if (actor == nullptr) return false;
  Rect rect;
  if (!BoxCells(actor->mBox.m_vMin.x - radius, actor->mBox.m_vMin.y - radius, actor->mBox.m_vMax.x + radius,
                actor->mBox.m_vMax.y + radius, rect))
    return false;
  // The bit rows tell at once that no marker is near, which saves the walk through Collect.
  if ((typeMask & ~kMarkerTypes) == 0 && !AnyMarkerCell(rect)) return false;
  return Collect(rect, typeMask, actor, false);
}

bool SceneGrid::AnyMarkerCell(const Rect& rect) const {
  // A visit ends the walk at the first marked column.
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    if (!scenegridcells::VisitSetColumns(&mMarkerBits[row * kRowWords], rect.firstColumn, rect.lastColumn,
                                         [](int) { return false; }))
      return true;
  return false;
}

// A block sum of 0 ends the search early. This agrees with the plain query only while typeMask
// asks for actors that have mGridCounted set: an uncounted actor nearby does not show in the sums
// and would be missed.
bool SceneGrid::GetCountedActorsNearActor(EActor* actor, float radius, int typeMask) {
  if (actor == nullptr) return GetActorsNearActor(actor, radius, typeMask);
  Rect rect;
  if (BoxCells(actor->mBox.m_vMin.x - radius, actor->mBox.m_vMin.y - radius, actor->mBox.m_vMax.x + radius,
               actor->mBox.m_vMax.y + radius, rect) &&
      CountedInCells(rect.firstColumn, rect.firstRow, rect.lastColumn, rect.lastRow) == 0) {
    // What the query leaves when it finds nothing.
    ++mQueryCounter;
    mResults.Clear();
    return false;
  }
  return GetActorsNearActor(actor, radius, typeMask);
}

// Looks at the area counts of the cells first and starts the real query only if one of them is not
// 0. With null or a box off the grid, the query itself clears the results and answers false.
bool SceneGrid::GetVirtualActorsNearActor(EActor* actor, float radius) {
  Rect rect;
  if (actor != nullptr && BoxCells(actor->mBox.m_vMin.x - radius, actor->mBox.m_vMin.y - radius,
                                   actor->mBox.m_vMax.x + radius, actor->mBox.m_vMax.y + radius, rect)) {
    bool any = false;
    for (int row = rect.firstRow; row <= rect.lastRow && !any; ++row)
      for (int column = rect.firstColumn; column <= rect.lastColumn && !any; ++column)
        any = mVirtualCounts[row * kWidth + column] != 0;
    if (!any) {
      // What the query leaves when it finds nothing.
      ++mQueryCounter;
      mResults.Clear();
      return false;
    }
  }
  return GetActorsNearActor(actor, radius, ACTOR_VIRTUAL);
}

bool SceneGrid::GetActorsInView(int typeMask) {
  ++mQueryCounter;
  mResults.Clear();
  const Rect rect{mViewFirstColumn, mViewFirstRow, mViewLastColumn, mViewLastRow};
  if (rect.firstColumn > rect.lastColumn || rect.firstRow > rect.lastRow) return false;
  return Collect(rect, typeMask, nullptr, true);
}

// Stops at the first hit and touches neither mResults nor the stamps, so it may be called while a
// caller still walks the finds of an earlier query. The same holds for the two searches after it.
bool SceneGrid::AnyActorNearPoint(float x, float y, float, float radius, EActor* skip, int typeMask) {
  Rect rect;
  if (!SquareCells(x, y, radius, rect)) return false;
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      const Cell& cell = mCells[row * kWidth + column];
      if (skip == nullptr) {
        if (cell.GetCount() > 0) return true;
        continue;
      }
      for (int i = 0; i < cell.GetCount(); ++i)
        if (cell[i].actor != skip && (cell[i].type & typeMask) != 0) return true;
    }
  return false;
}

bool SceneGrid::AnyActorNearActor(EActor* actor, float radius, int typeMask) {
  if (actor == nullptr) return false;
  Rect rect;
  if (!BoxCells(actor->mBox.m_vMin.x - radius, actor->mBox.m_vMin.y - radius, actor->mBox.m_vMax.x + radius,
                actor->mBox.m_vMax.y + radius, rect))
    return false;
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      const Cell& cell = mCells[row * kWidth + column];
      for (int i = 0; i < cell.GetCount(); ++i)
        if (cell[i].actor != actor && (cell[i].type & typeMask) != 0) return true;
    }
  return false;
}

bool SceneGrid::AnyActorInArea(float x, float y, float radius, int typeMask) {
  Rect rect;
  if (!SquareCells(x, y, radius, rect)) return false;
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      const Cell& cell = mCells[row * kWidth + column];
      for (int i = 0; i < cell.GetCount(); ++i)
        if ((cell[i].type & typeMask) != 0) return true;
    }
  return false;
}

// ---------------------------------------------------------------- heights

void SceneGrid::TraceVertex(int column, int row) {
  // Follows a vertical line from z 32000 down to -32000 through the corner, so geometry outside
  // that range is not found. With neither a hit nor a terrain source, the old height and normal
  // stay.
  Vertex& v = GetVertex(column, row);
  const float x = column * kCellSize - kHalfExtent;
  const float y = row * kCellSize - kHalfExtent;
  VisTraceLineInfo_t hit;
  if (Vision::CollisionToolkit.TraceLine(VisVector_cl(x, y, 32000.0f), VisVector_cl(x, y, -32000.0f), 0xffffffffu, 0,
                                         nullptr, nullptr, &hit, 0) == 0 &&
      hit.detected) {
    v.terrainHeight = hit.touchPoint.z;
    VisVector_cl normal = hit.primitivePlane;
    if (normal.GetLength() > 0.0f) normal.Normalize();
    v.normal = normal;
  } else if (mTerrainSource != nullptr) {
    // The lowest float value, so that any ordinary height from the terrain source wins the
    // comparison below.
    v.terrainHeight = -3.4028235e38f;
  }
  if (mTerrainSource != nullptr) {
    const float field = mTerrainSource(mTerrainUser, column, row);
    // The higher of the two surfaces counts, and on a tie the source does, with a normal worked
    // out from its own heights.
    if (field >= v.terrainHeight) {
      v.terrainHeight = field;
      // The normal of the field from its neighbouring corners.
      auto at = [&](int c, int r) {
        c = std::clamp(c, 0, kWidth);
        r = std::clamp(r, 0, kWidth);
        return mTerrainSource(mTerrainUser, c, r);
      };
      // Were the cells 10 units wide, neighbours at 30 on the left and 10 on the right would give
      // x = 20 / 20 = 1, a normal leaning toward the lower side. At the grid's edge the clamp puts
      // the corner itself in place of the neighbour that is not there.
      VisVector_cl normal((at(column - 1, row) - at(column + 1, row)) / (2.0f * kCellSize),
                          (at(column, row - 1) - at(column, row + 1)) / (2.0f * kCellSize), 1.0f);
      normal.Normalize();
      v.normal = normal;
    }
  }
  v.flags &= uint8_t(~kNotTraced);
}

void SceneGrid::TraceCorners(int i, int j) {
  // Cell i, j uses the vertices up to i + 1 and j + 1, so the last cell reaches vertex kWidth and
  // the vertex array has to be one wider than the cells. Corners that are already traced are not
  // traced again.
  for (int row = j; row <= j + 1; ++row)
    for (int column = i; column <= i + 1; ++column)
      if ((GetVertex(column, row).flags & kNotTraced) != 0) TraceVertex(column, row);
}

float SceneGrid::Interpolate(float x, float y, bool withVirtualFloors) {
  const float u = (x + kHalfExtent) / kCellSize;
  const float v = (y + kHalfExtent) / kCellSize;
  // Comparing as floats first keeps NaN and huge values from the casts below, whose result would
  // be undefined. A point less than one cell below the low edge passes; it uses cell 0 with a
  // negative fraction, which carries the slope of that cell outward.
  if (!(u > -1.0f && u < float(kWidth) && v > -1.0f && v < float(kWidth))) return kOutsideHeight;
  const int i = static_cast<int>(u);
  const int j = static_cast<int>(v);
  if (i >= kWidth || j >= kWidth || i < 0 || j < 0) return kOutsideHeight;
  EnsureTraced(i, j);
  auto h = [&](int column, int row) {
    const Vertex& vertex = GetVertex(column, row);
    // The higher surface is chosen at each corner before blending, so between a corner with a
    // virtual floor and one without, the height slopes instead of jumping.
    return withVirtualFloors ? std::max(vertex.terrainHeight, vertex.virtualFloorHeight) : vertex.terrainHeight;
  };
  const float fx = u - float(i), fy = v - float(j);
  // Blends along x on the near and the far row, then between the two along y. For u = 2.25 and v =
  // 5.5 the fractions are 0.25 and 0.5; near corners of 0 and 8 give 2, far corners of 4 and 4
  // give 4, and the result is 3.
  return ((1.0f - fx) * h(i, j) + fx * h(i + 1, j)) * (1.0f - fy) + fy * ((1.0f - fx) * h(i, j + 1) + fx * h(i + 1, j + 1));
}

float SceneGrid::GetTerrainHeight(float x, float y) { return Interpolate(x, y, false); }

float SceneGrid::GetVirtualFloorHeight(float x, float y) { return Interpolate(x, y, true); }

float SceneGrid::GetSurfaceHeight(const VisVector_cl& point) {
  return std::max(GetTerrainHeight(point.x, point.y), GetVirtualFloorHeight(point.x, point.y));
}

float SceneGrid::GetFloorHeight(const VisVector_cl& point) {
  const float terrain = GetTerrainHeight(point.x, point.y);
  // These are the floors that AddFloors registered for open houses and walkable objects. One below
  // the ground is ignored, so the answer is not lower than the terrain.
  const float floor = mFloors.GetFloorHeight(point);
  return floor >= terrain ? floor : terrain;
}

float SceneGrid::GetTerrainHeightAndNormal(float x, float y, VisVector_cl& normal) {
  const float u = (x + kHalfExtent) / kCellSize;
  const float v = (y + kHalfExtent) / kCellSize;
  // Off the grid the caller gets straight up together with kOutsideHeight. On it the normal is
  // that of the cell's low corner, not a blend of four, so it changes in steps from cell to cell
  // while the height runs smoothly.
  normal = VisVector_cl(0.0f, 0.0f, 1.0f);
  if (!(u > -1.0f && u < float(kWidth) && v > -1.0f && v < float(kWidth))) return kOutsideHeight;
  const int i = static_cast<int>(u);
  const int j = static_cast<int>(v);
  if (i >= kWidth || j >= kWidth || i < 0 || j < 0) return kOutsideHeight;
  EnsureTraced(i, j);
  normal = GetVertex(i, j).normal;
  const float fx = u - float(i), fy = v - float(j);
  const float h00 = GetVertex(i, j).terrainHeight, h10 = GetVertex(i + 1, j).terrainHeight;
  const float h01 = GetVertex(i, j + 1).terrainHeight, h11 = GetVertex(i + 1, j + 1).terrainHeight;
  return ((1.0f - fx) * h00 + fx * h10) * (1.0f - fy) + fy * ((1.0f - fx) * h01 + fx * h11);
}

// True promises that all corners under the rectangle are traced, lie at height +0 and share one
// normal, so a terrain height asked for inside it would come out as 0. Nothing is traced here: a
// single untraced corner answers false, as does a rectangle that leaves the grid. On false, normal
// is left unchanged.
bool SceneGrid::IsLevelAtZero(float x0, float y0, float x1, float y1, VisVector_cl& normal) {
  if (!(x0 >= -kHalfExtent && y0 >= -kHalfExtent && x1 < kHalfExtent && y1 < kHalfExtent && x0 <= x1 && y0 <= y1))
    return false;
  const int firstColumn = int((x0 + kHalfExtent) / kCellSize), lastColumn = int((x1 + kHalfExtent) / kCellSize);
  const int firstRow = int((y0 + kHalfExtent) / kCellSize), lastRow = int((y1 + kHalfExtent) / kCellSize);
  if (lastColumn >= kWidth || lastRow >= kWidth) return false;
  // Compared bit for bit: -0 and +0 interpolate differently.
  auto bits = [](float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  const VisVector_cl first = GetVertex(firstColumn, firstRow).normal;
  const uint32_t nx = bits(first.x), ny = bits(first.y), nz = bits(first.z);
  // One row and one column more than the cells, since the last cells also blend with their far
  // corners.
  for (int row = firstRow; row <= lastRow + 1; ++row) {
    const Vertex* v = &GetVertex(firstColumn, row);
    for (int k = 0; k <= lastColumn + 1 - firstColumn; ++k)
      if ((v[k].flags & kNotTraced) != 0 || bits(v[k].terrainHeight) != 0u || bits(v[k].normal.x) != nx ||
          bits(v[k].normal.y) != ny || bits(v[k].normal.z) != nz)
        return false;
  }
  normal = first;
  ++mLevelAnswers;
  return true;
}

VisVector_cl SceneGrid::GetTerrainNormal(float x, float y) {
  const float u = (x + kHalfExtent) / kCellSize;
  const float v = (y + kHalfExtent) / kCellSize;
  if (!(u > -1.0f && u < float(kWidth) && v > -1.0f && v < float(kWidth))) return VisVector_cl(0.0f, 0.0f, 1.0f);
  const int i = static_cast<int>(u);
  const int j = static_cast<int>(v);
  if (i >= kWidth || j >= kWidth || i < 0 || j < 0) return VisVector_cl(0.0f, 0.0f, 1.0f);
  EnsureTraced(i, j);
  return GetVertex(i, j).normal;
}

// Gives the flags of the cell's low corner. Nothing is traced, so kNotTraced may be among them,
// and a point off the grid has no flags.
uint8_t SceneGrid::GetVertexFlags(float x, float y) const {
  const int i = Index(x), j = Index(y);
  if (i < 0 || j < 0 || i >= kWidth || j >= kWidth) return 0;
  return GetVertex(i, j).flags;
}

// Only marks the vertices, which is cheap for a large radius; a marked one gets its new height
// when TraceCorners or TraceVertex comes to it.
bool SceneGrid::InvalidateHeights(float x, float y, float, float radius) {
  Rect rect;
  if (!SquareCells(x, y, radius, rect)) return false;
  // Through a row pointer and local bounds: a byte store may touch anything, so members would be
  // read again for every vertex.
  const int first = rect.firstColumn, count = rect.lastColumn + 2 - rect.firstColumn;
  // Columns 3 to 5 have the corners 3 to 6, so count is 5 + 2 - 3 = 4, and for the same reason the
  // rows go one further.
  for (int row = rect.firstRow; row <= rect.lastRow + 1; ++row) {
    Vertex* vertices = &GetVertex(first, row);
    for (int k = 0; k < count; ++k) vertices[k].flags |= kNotTraced;
  }
  return true;
}

void SceneGrid::TraceAllHeights() {
  for (int row = 0; row < kVertices; ++row)
    for (int column = 0; column < kVertices; ++column) TraceVertex(column, row);
}

// Traces at once and whether or not a vertex is marked, unlike TraceCorners. A rectangle partly
// off the grid is clipped, and one wholly outside answers false.
bool SceneGrid::TraceHeights(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (firstRow >= kWidth || firstColumn >= kWidth || lastRow < 0 || lastColumn < 0) return false;
  firstColumn = std::max(firstColumn, 0);
  firstRow = std::max(firstRow, 0);
  lastColumn = std::min(lastColumn, kWidth - 1);
  lastRow = std::min(lastRow, kWidth - 1);
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) TraceVertex(column, row);
  return true;
}

bool SceneGrid::TraceHeightsAround(float x, float y, float, float radius) {
  Rect rect;
  if (!SquareCells(x, y, radius, rect)) return false;
  return TraceHeights(rect.firstColumn, rect.firstRow, rect.lastColumn, rect.lastRow);
}

// ---------------------------------------------------------------- water

namespace {

// The type is tested before the cast, as only a virtual object may be read as an EVirtualObject.
bool IsWaterActor(const EActor* actor) {
  return actor->mType == ACTOR_VIRTUAL && static_cast<const EVirtualObject*>(actor)->IsWaterArea();
}

}  // namespace

void SceneGrid::FlagWaterVertices() {
  // Water areas are found through the cells, so they have to be filed before this runs. It only
  // sets kWater and clears it nowhere.
  for (int row = 0; row < kWidth; ++row)
    for (int column = 0; column < kWidth; ++column) {
      const Cell& cell = mCells[row * kWidth + column];
      const float x = column * kCellSize - kHalfExtent;
      const float y = row * kCellSize - kHalfExtent;
      for (int i = 0; i < cell.GetCount(); ++i)
        if (IsWaterActor(cell[i].actor) && static_cast<const EVirtualObject*>(cell[i].actor)->mPolygon.IsInside(x, y))
          GetVertex(column, row).flags |= kWater;
    }
}

// Answers 0 for no water, 1 when the low corner of each cell looked at is flagged, and 2 when only
// a closer look can tell: some corners are flagged and some are not, as with three out of four, or
// a cell holds more than one actor. Points off the grid are clamped to the edge cells, so at least
// one cell is looked at.
int SceneGrid::GetWaterCoverage(float x, float y, float radius) {
  const int firstColumn = std::clamp(Index(x - radius), 0, kWidth - 1);
  const int lastColumn = std::clamp(Index(x + radius), firstColumn, kWidth - 1);
  const int firstRow = std::clamp(Index(y - radius), 0, kWidth - 1);
  const int lastRow = std::clamp(Index(y + radius), firstRow, kWidth - 1);
  int cells = 0, water = 0;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (mCells[row * kWidth + column].GetCount() > 1) return 2;
      ++cells;
      if ((GetVertex(column, row).flags & kWater) != 0) ++water;
    }
  if (water == 0) return 0;
  return water == cells ? 1 : 2;
}

// FlagWaterVertices must have run before, because an unflagged cell with at most one actor ends
// the test right here. What passes is then checked against the outlines of the areas. The query
// overwrites mResults, so this must not be called while earlier finds are still being walked.
bool SceneGrid::IsWater(float x, float y, float z, bool ignoreHeight) {
  if (GetWaterCoverage(x, y, 0.0f) == 0) return false;
  if (!GetActorsInArea(x, y, z, 1.0f, ACTOR_VIRTUAL)) return false;
  for (int i = 0; i < mResults.GetCount(); ++i) {
    const EActor* actor = mResults[i];
    if (!IsWaterActor(actor)) continue;
    const EVirtualObject* area = static_cast<const EVirtualObject*>(actor);
    if (area->mPolygon.GetVertexCount() == 0 || !area->mPolygon.IsInside(x, y)) continue;
    if (ignoreHeight) return true;
    // Strictly between bottom and top: a point exactly at the box's upper face is not in the water
    // of this area, though another area may still hold it.
    if (z > area->mBox.m_vMin.z && z < area->mBox.m_vMax.z) return true;
  }
  return false;
}

// ---------------------------------------------------------------- view and ambient areas

void SceneGrid::FlagLine(int u0, int v0, int u1, int v1) {
  // Draws the line in integers by Bresenham's method, where error tells when the shorter axis
  // takes a step. From (0, 0) to (4, 2) it flags (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2). The
  // vertices are not checked against the grid; UpdateViewArea clamps both ends beforehand.
  const int dx = u1 - u0, dy = v1 - v0;
  const bool xMajor = std::abs(dy) <= std::abs(dx);
  if (xMajor) {
    // Walking in rising order along the longer axis makes a line flag the same vertices whichever
    // end comes first.
    if (u0 > u1) {
      std::swap(u0, u1);
      std::swap(v0, v1);
    }
  } else if (v0 > v1) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  const int ax = std::abs(u1 - u0), ay = std::abs(v1 - v0);
  const int sx = u1 >= u0 ? 1 : -1, sy = v1 >= v0 ? 1 : -1;
  int u = u0, v = v0;
  if (xMajor) {
    int error = 2 * ay - ax;
    for (int k = 0; k <= ax; ++k) {
      GetVertex(u, v).flags |= kInView;
      if (error > 0) {
        v += sy;
        error -= 2 * ax;
      }
      error += 2 * ay;
      u += sx;
    }
  } else {
    int error = 2 * ax - ay;
    for (int k = 0; k <= ay; ++k) {
      GetVertex(u, v).flags |= kInView;
      if (error > 0) {
        u += sx;
        error -= 2 * ay;
      }
      error += 2 * ax;
      v += sy;
    }
  }
}

void SceneGrid::UpdateViewArea(const VisVector_cl& p1, const VisVector_cl& p2, const VisVector_cl& p3,
                               const VisVector_cl& p4) {
  const VisVector_cl points[4] = {p1, p2, p3, p4};
  bool moved = false;
  // Measured from the points of the last rebuild, not of the last call, so slow movement adds up
  // until it triggers a rebuild. Written as a negated "less than" so that NaN counts as moved.
  for (int i = 0; i < 4 && !moved; ++i) moved = !((points[i] - mViewPoints[i]).GetLength() < kCellSize);
  if (!moved) return;
  // The fill may flag one vertex past the rectangle's last column: the
  // clearing covers that ring too.
  for (int row = std::max(mViewFirstRow - 1, 0); row <= std::min(mViewLastRow + 1, kVertices - 1); ++row)
    for (int column = std::max(mViewFirstColumn - 1, 0); column <= std::min(mViewLastColumn + 1, kVertices - 1);
         ++column)
      GetVertex(column, row).flags &= uint8_t(~kInView);
  for (int i = 0; i < 4; ++i) mViewPoints[i] = points[i];
  auto clampIndex = [](float c) {
    const float u = (c + kHalfExtent) / kCellSize;
    const int i = u > -1e9f && u < 1e9f ? static_cast<int>(u) : (u > 0.0f ? kWidth : -kWidth);
    return i;
  };
  int firstColumn = kWidth, firstRow = kWidth, lastColumn = 0, lastRow = 0;
  for (int e = 0; e < 4; ++e) {
    const VisVector_cl& a = points[e];
    const VisVector_cl& b = points[(e + 1) % 4];
    // Starts go one cell lower and ends one higher; as each point is once a start and once an end,
    // the rectangle grows by a cell on all sides. The clamp to 1 .. kWidth - 2 leaves an outer
    // ring free, so that the fill can step one row and column beyond the rectangle and stay on the
    // grid.
    const int u0 = std::clamp(clampIndex(a.x) - 1, 1, kWidth - 2);
    const int v0 = std::clamp(clampIndex(a.y) - 1, 1, kWidth - 2);
    const int u1 = std::clamp(clampIndex(b.x) + 1, 1, kWidth - 2);
    const int v1 = std::clamp(clampIndex(b.y) + 1, 1, kWidth - 2);
    FlagLine(u0, v0, u1, v1);
    firstColumn = std::min(firstColumn, u0);
    firstRow = std::min(firstRow, v0);
    lastColumn = std::max(lastColumn, u1);
    lastRow = std::max(lastRow, v1);
  }
  mViewFirstRow = firstRow;
  mViewFirstColumn = firstColumn;
  mViewLastRow = lastRow;
  mViewLastColumn = lastColumn;
  for (int row = firstRow - 1; row <= lastRow + 1; ++row) {
    // inside begins at a flagged vertex, skip passes over the rest of that run, and the gap is
    // then filled until the next flagged vertex ends it. With 4, 5 and 9 flagged, columns 6, 7 and
    // 8 are added.
    bool inside = false, skip = false;
    for (int column = firstColumn - 1; column <= lastColumn + 1; ++column) {
      Vertex& v = GetVertex(column, row);
      const bool flagged = (v.flags & kInView) != 0;
      if (!inside) {
        if (flagged) inside = skip = true;
        continue;
      }
      if (skip) {
        if (flagged) continue;
        skip = false;
      }
      if (!flagged)
        v.flags |= kInView;
      else
        inside = false;
    }
  }
}

void SceneGrid::GetViewRectangle(int& firstRow, int& firstColumn, int& lastRow, int& lastColumn) const {
  firstRow = mViewFirstRow;
  firstColumn = mViewFirstColumn;
  lastRow = mViewLastRow;
  lastColumn = mViewLastColumn;
}

bool SceneGrid::CountViewCells(int* counts, int bits, int& inView, int& withFire) {
  inView = withFire = 0;
  // The masks have 32 bits, and shifting 1u by 32 or more is undefined. counts may be null;
  // otherwise it needs room for this many numbers.
  bits = std::clamp(bits, 0, 32);
  if (counts != nullptr)
    for (int k = 0; k < bits; ++k) counts[k] = 0;
  for (int row = mViewFirstRow; row <= mViewLastRow; ++row)
    for (int column = mViewFirstColumn; column <= mViewLastColumn; ++column) {
      if ((GetVertex(column, row).flags & kInView) == 0) continue;
      ++inView;
      const Cell& cell = mCells[row * kWidth + column];
      for (int i = 0; i < cell.GetCount(); ++i)
        if (cell[i].type == ACTOR_FIREOBJECT && cell[i].actor->mBurning) {
          ++withFire;
          // withFire counts cells and not fires, so the first burning one settles the cell.
          break;
        }
      const uint32_t mask = mAmbientMasks[row * kWidth + column];
      if (counts != nullptr)
        for (int k = 0; k < bits; ++k)
          if ((mask & (1u << k)) != 0) ++counts[k];
    }
  return true;
}

void SceneGrid::ClearAmbientMasks() { std::memset(mAmbientMasks, 0, sizeof(uint32_t) * kWidth * kWidth); }

void SceneGrid::ChangeAmbientArea(const Polygon& polygon, uint32_t bits, bool add) {
  // A cell belongs to the area when its low corner lies inside the polygon, so a small polygon
  // that falls between corners changes nothing. Adding bits 0010 to a mask of 0101 gives 0111, and
  // removing 0001 from that gives 0110.
  const VisBoundingBox_cl box = polygon.GetBoundingBox();
  if (!box.IsValid()) return;
  Rect rect;
  if (!BoxCells(box.m_vMin.x, box.m_vMin.y, box.m_vMax.x, box.m_vMax.y, rect)) return;
  for (int row = rect.firstRow; row <= rect.lastRow; ++row)
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      if (!polygon.IsInside(column * kCellSize - kHalfExtent, row * kCellSize - kHalfExtent)) continue;
      uint32_t& mask = mAmbientMasks[row * kWidth + column];
      mask = add ? (mask | bits) : (mask & ~bits);
    }
}

void SceneGrid::AddAmbientArea(const Polygon& polygon, uint32_t bits) { ChangeAmbientArea(polygon, bits, true); }

void SceneGrid::RemoveAmbientArea(const Polygon& polygon, uint32_t bits) { ChangeAmbientArea(polygon, bits, false); }

// ---------------------------------------------------------------- bank regions

// The region map is built when a map is saved; until the bank regions are
// computed the bytes stay as read.

uint8_t SceneGrid::GetRegion(int column, int row) const {
  // For points off the grid Index usually gives a number outside 0 .. kWidth - 1, so GetRegionAt
  // needs no test of its own and gets kRegionOutside from here.
  if (column < 0 || row < 0 || column >= kWidth || row >= kWidth) return kRegionOutside;
  return mRegions[row * kWidth + column];
}

uint8_t SceneGrid::GetRegionAt(const VisVector_cl& point) const { return GetRegion(Index(point.x), Index(point.y)); }


void SceneGrid::SetRegion(int column, int row, uint8_t region) {
  if (column < 0 || row < 0 || column >= kWidth || row >= kWidth) return;
  mRegions[row * kWidth + column] = region;
}

// ---------------------------------------------------------------- blocks

bool SceneGrid::WriteMap(BLFile* file) const {
  if (file == nullptr) return false;
  // Version and width come first, four bytes each, then one byte per cell, row by row. ReadMap
  // depends on this order.
  const uint32_t header[2] = {kMapVersion, uint32_t(kWidth)};
  return file->Write(header, sizeof header) == int32_t(sizeof header) &&
         file->Write(mRegions, kWidth * kWidth) == kWidth * kWidth;
}

bool SceneGrid::ReadMap(BLFile* file) {
  if (file == nullptr) return false;
  uint32_t version = 0, width = 0;
  if (file->Read(&version, 4) != 4) {
    LogPrintf("?SceneGrid::ReadMap: the block ends before its version");
    return false;
  }
  // Lower versions pass and are read with the same layout; only a higher one is refused.
  if (version > kMapVersion) {
    LogPrintf("?Invalid grid version.");
    return false;
  }
  if (file->Read(&width, 4) != 4) {
    LogPrintf("?SceneGrid::ReadMap: the block ends before its width");
    return false;
  }
  if (width != uint32_t(kWidth)) {
    LogPrintf("?Invalid grid size.");
    return false;
  }
  // Read aside first, so that a block that is cut off leaves the present regions as they are.
  std::vector<uint8_t> regions(size_t(kWidth) * kWidth);
  if (file->Read(regions.data(), kWidth * kWidth) != kWidth * kWidth) {
    LogPrintf("?SceneGrid::ReadMap: the region map is cut off");
    return false;
  }
  std::memcpy(mRegions, regions.data(), regions.size());
  return true;
}

bool SceneGrid::SerializeTo(Archive& archive) const {
  bool ok = archive.Write(int(kWidth)) != 0;
  // ok stands last in the condition, so the write runs even after an earlier one has failed; the
  // failure still shows in the result.
  ok = archive.Write(static_cast<const void*>(mRegions), kWidth * kWidth) != 0 && ok;
  ok = archive.Write(int(mQueryCounter)) != 0 && ok;
  return ok;
}

bool SceneGrid::SerializeFrom(Archive& archive) {
  int width = 0;
  if (archive.Read(width) == 0) {
    LogPrintf("?SceneGrid::SerializeFrom: the block ends before its width");
    return false;
  }
  if (width != kWidth) {
    LogPrintf("?Invalid grid size: %i", width);
    return false;
  }
  std::vector<uint8_t> regions;
  // The block brings its own length, which has to match the grid exactly, or the copy below would
  // read past the end of regions or leave part of them out.
  if (!ReadDataBlock(archive, regions) || regions.size() != size_t(kWidth) * kWidth) {
    LogPrintf("?SceneGrid::SerializeFrom: the region map does not hold %i bytes", kWidth * kWidth);
    return false;
  }
  int counter = 0;
  if (archive.Read(counter) == 0) {
    LogPrintf("?SceneGrid::SerializeFrom: the block ends before its query counter");
    return false;
  }
  // The grid changes only now that all three parts have been read. The counter matters because
  // stamps are compared with it: a sparse actor that carries the number of a coming query would be
  // passed over in it as already listed.
  std::memcpy(mRegions, regions.data(), regions.size());
  mQueryCounter = counter;
  return true;
}

// Empties the cells without touching the actors, which keep their mGridCells. They have to come
// back through AddActor: RefileActor would find the rectangle of an unmoved actor unchanged and
// file nothing.
void SceneGrid::Clear() {
  for (int i = 0; i < kWidth * kWidth; ++i) {
    mCells[i].Clear();
    mHomes[i].Clear();
    mMarkers[i].Clear();
  }
  std::memset(mVirtualCounts, 0, sizeof(int32_t) * kWidth * kWidth);
  std::memset(mHomeBits, 0, sizeof(uint64_t) * kWidth * kRowWords);
  std::memset(mMarkerBits, 0, sizeof(uint64_t) * kWidth * kRowWords);
  ClearAmbientMasks();
  std::memset(mRegions, 0, kWidth * kWidth);
  mFloodStack.Clear();
  for (int i = 0; i < kVertices * kVertices; ++i) mVertices[i] = Vertex();
  mQueryCounter = 0;
  std::memset(mBlockCounts, 0, sizeof(int32_t) * kBlocks * kBlocks);
  // Actors counted before this carry the old generation, so UncountActor will not take them off
  // the zeroed counts.
  ++mCountGeneration;
  mViewFirstRow = mViewFirstColumn = mViewLastRow = mViewLastColumn = 0;
  for (VisVector_cl& point : mViewPoints) point = kUnsetView;
}

void SceneGrid::DebugDraw() {
  const VColorRef blue(0, 0, 255, 255), magenta(255, 0, 255, 255);
  for (int row = 0; row < kWidth; ++row)
    for (int column = 0; column < kWidth; ++column) {
      const Vertex& v = GetVertex(column, row);
      const float x = column * kCellSize - kHalfExtent;
      const float y = row * kCellSize - kHalfExtent;
      if ((v.flags & kWater) != 0) {
        // Magenta marks water cells with two or more actors, the ones for which GetWaterCoverage
        // answers 2 whatever their flags say.
        const bool crowded = mCells[row * kWidth + column].GetCount() >= 2;
        Vision::Game.DrawSingleLine(VisVector_cl(x - 64.0f, y - 64.0f, v.terrainHeight),
                                    VisVector_cl(x + 64.0f, y + 64.0f, v.terrainHeight), crowded ? magenta : blue,
                                    4.0f);
      }
      const uint8_t region = mRegions[row * kWidth + column];
      if (region != 0 && (v.flags & kInView) != 0) {
        char text[8];
        std::snprintf(text, sizeof text, "%i", int(region));
        Vision::Game.DrawMessage3D(text, VisVector_cl(x, y, GetTerrainHeight(x, y)), 1);
      }
    }
  mFloors.DebugDraw();
}

// Null counts as not solid, so callers may pass the result of a failed lookup.
bool IsSolidActorType(const EActor* actor) { return actor != nullptr && IsModelActorType(actor->mType); }
