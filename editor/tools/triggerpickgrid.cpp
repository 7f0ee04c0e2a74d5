/*
 * Finds the trigger under a ground point by testing few outlines instead of the whole map. Pick
 * asks IsCurrent whether the stored grid still fits and has Build remake it from scratch if not.
 * The grid only narrows the candidates; the exact answer still comes from the polygon's own inside
 * test. mSeen, mTriggers and the indices in mCells all follow the map's order, and overlapping
 * triggers are decided by that order.
 */
#include "editor/tools/triggerpickgrid.h"

#include <algorithm>
#include <cmath>

#include "world/etrigger.h"
#include "world/polygon.h"

namespace {

// The cells along one side of the grid at most, and the margin around an outline's extents
// (a crossing computed at an extent's edge may round past it).
constexpr int kTriggerGridSide = 64;
constexpr float kTriggerGridMargin = 1.0f;

// Gives false for an outline without vertices, since the start values then leave left greater than
// right, and for one whose extents are infinite. Such a trigger is filed in no cell.
bool TriggerExtents(const Polygon& outline, float& left, float& top, float& right, float& bottom) {
  left = top = 1e30f;
  right = bottom = -1e30f;
  for (auto* node = outline.GetVertices().GetHead(); node != nullptr; node = node->next) {
    left = std::min(left, node->value->x);
    right = std::max(right, node->value->x);
    top = std::min(top, node->value->y);
    bottom = std::max(bottom, node->value->y);
  }
  if (!(left <= right && top <= bottom) || !std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
      !std::isfinite(bottom))
    return false;
  left -= kTriggerGridMargin;
  top -= kTriggerGridMargin;
  right += kTriggerGridMargin;
  bottom += kTriggerGridMargin;
  return true;
}

}  // namespace

ETrigger* TriggerPickGrid::PickByTesting(const maptree<int32_t, ETrigger*>& triggers, float x, float y) {
  for (auto* n = triggers.First(); n != nullptr; n = triggers.Next(n))
    if (n->value != nullptr && n->value->GetPolygon().IsInside(x, y)) return n->value;
  return nullptr;
}

bool TriggerPickGrid::IsCurrent(const maptree<int32_t, ETrigger*>& triggers) {
  if (mBuilds > 0 && EActor::GetDisplayChanges() == mActorChanges && Polygon::GetAnyChanges() == mPolygonChanges)
    return true;
  // Stored before the closer comparison: if the counters moved because of other actors or
  // polygons, the next pick can take the short way again. A false answer must be followed by
  // Build, as Pick does, or the stale grid would pass as current.
  mActorChanges = EActor::GetDisplayChanges();
  mPolygonChanges = Polygon::GetAnyChanges();
  // Equal counts keep mSeen[i] within range in the loop below.
  if (mBuilds == 0 || size_t(triggers.GetCount()) != mSeen.size()) return false;
  size_t i = 0;
  for (auto* n = triggers.First(); n != nullptr; n = triggers.Next(n), ++i) {
    const ETrigger* trigger = n->value;
    const Seen& seen = mSeen[i];
    // The id is compared along with the address, because a new trigger may be allocated where a
    // deleted one stood.
    if (trigger != seen.trigger || trigger == nullptr || trigger->mID != seen.id ||
        trigger->GetPolygon().mChangeCount != seen.changes || trigger->GetPolygon().mClosed != seen.closed)
      return false;
  }
  return true;
}

void TriggerPickGrid::Build(const maptree<int32_t, ETrigger*>& triggers) {
  ++mBuilds;
  mSeen.clear();
  mTriggers.clear();
  mCells.clear();
  struct Box {
    float left, top, right, bottom;
    bool valid;
  };
  std::vector<Box> boxes;
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  for (auto* n = triggers.First(); n != nullptr; n = triggers.Next(n)) {
    ETrigger* trigger = n->value;
    // Null triggers and those without extents get an entry too, so index i means the same trigger
    // in mSeen, mTriggers and boxes.
    mSeen.push_back(Seen{trigger, trigger != nullptr ? trigger->mID : -1,
                         trigger != nullptr ? trigger->GetPolygon().mChangeCount : 0,
                         trigger != nullptr && trigger->GetPolygon().mClosed});
    mTriggers.push_back(trigger);
    Box box{0.0f, 0.0f, 0.0f, 0.0f, false};
    if (trigger != nullptr) box.valid = TriggerExtents(trigger->GetPolygon(), box.left, box.top, box.right, box.bottom);
    if (box.valid) {
      left = std::min(left, box.left);
      top = std::min(top, box.top);
      right = std::max(right, box.right);
      bottom = std::max(bottom, box.bottom);
    }
    boxes.push_back(box);
  }
  // No trigger has usable extents. Zero columns tell Pick to answer null without touching mCells.
  if (!(left <= right && top <= bottom)) {
    mColumns = mRows = 0;
    return;
  }
  mLeft = left;
  mTop = top;
  // The longer side sets the size of the square cells, at least 1. Extents of 640 by 320 give 10
  // and 5, so 10 is taken, with 65 columns and 33 rows; the added one holds the far edge.
  mCellSize = std::max({(right - left) / float(kTriggerGridSide), (bottom - top) / float(kTriggerGridSide), 1.0f});
  mColumns = std::clamp(int((right - left) / mCellSize) + 1, 1, kTriggerGridSide + 1);
  mRows = std::clamp(int((bottom - top) / mCellSize) + 1, 1, kTriggerGridSide + 1);
  mCells.assign(size_t(mColumns) * size_t(mRows), {});
  auto column = [this](float x) { return std::clamp(int((x - mLeft) / mCellSize), 0, mColumns - 1); };
  auto row = [this](float y) { return std::clamp(int((y - mTop) / mCellSize), 0, mRows - 1); };
  // Indices are filed in rising order, which gives each cell the order Pick relies on.
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    if (!box.valid) continue;
    for (int r = row(box.top); r <= row(box.bottom); ++r)
      for (int c = column(box.left); c <= column(box.right); ++c)
        mCells[size_t(r) * size_t(mColumns) + size_t(c)].push_back(int32_t(i));
  }
}

ETrigger* TriggerPickGrid::Pick(const maptree<int32_t, ETrigger*>& triggers, float x, float y) {
  if (!IsCurrent(triggers)) Build(triggers);
  if (mColumns == 0 || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
  const float fx = (x - mLeft) / mCellSize, fy = (y - mTop) / mCellSize;
  // Checked before the conversion to int, which cuts toward zero: -0.5 would otherwise land in
  // cell 0.
  if (fx < 0.0f || fy < 0.0f || fx >= float(mColumns) || fy >= float(mRows)) return nullptr;
  // The cell's triggers are in the list's order: the first inside is the one the list gives.
  for (int32_t i : mCells[size_t(int(fy)) * size_t(mColumns) + size_t(int(fx))]) {
    ETrigger* trigger = mTriggers[size_t(i)];
    if (trigger != nullptr && trigger->GetPolygon().IsInside(x, y)) return trigger;
  }
  return nullptr;
}
