/*
 * Decides cell by cell where an owner of one profile surely cannot stand, then floods the open
 * cells so that two cells can be compared by label alone. NoteShape and NoteAll only record work;
 * the next GetLabel or IsClosed runs Update, which does it. A full pass goes shape by shape over
 * the collector's list, while a small one rejudges noted rectangles cell by cell from the grid and
 * relabels just the components touched. Both apply the same distance and height tests, so a change
 * to one must be made in the other. Doubtful cases are left open, because a wrongly closed cell
 * would rule out a path that exists.
 */
#include "router/routerconnectivity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "router/ecollisionbox.h"
#include "router/ecollisionvobject.h"
#include "router/eroutergrid.h"
#include "router/routerworld.h"

namespace {

// A cell's points lie within one unit of its edges; distances are judged
// with a unit more to spare.
constexpr float kConnectivityFuzz = 2.0f;
// Label values restart before they could run out.
constexpr int32_t kLastLabel = 2000000000;

// The x-y distance of a point from a convex outline, 0 inside. The root of
// the least square is the least root.
float OutlineDistanceXY(const ConvexPolygon& outline, float px, float py) {
  const int n = outline.GetCornerCount();
  // Without corners the distance is so large that the outline is within no limit and closes
  // nothing.
  if (n == 0) return 1e30f;
  if (outline.IsInside(VisVector_cl(px, py, 0.0f))) return 0.0f;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& a = outline.GetCorner(i);
    const VisVector_cl& b = outline.GetCorner((i + 1) % n);
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float l2 = ex * ex + ey * ey;
    // An edge of no length would divide by zero, so its first corner stands for it.
    float t = l2 > 0.0f ? ((px - a.x) * ex + (py - a.y) * ey) / l2 : 0.0f;
    // Clamping keeps the nearest point on the edge. From (0,0) to (10,0), the point (13,4) gives t
    // = 1.3, cut to 1, and so a distance of 5 from the end corner.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = a.x + t * ex - px, dy = a.y + t * ey - py;
    // fmin passes over a NaN, so one bad edge does not spoil the others; if every edge is bad,
    // best stays infinite and the far value is returned.
    best = std::fmin(best, dx * dx + dy * dy);
  }
  return best < std::numeric_limits<float>::infinity() ? std::sqrt(best) : 1e30f;
}

// How much of the radius a box gives up because it is not quite upright:
// its outline is the hull of all its corners, its slices are smaller.
float TiltSlack(const ECollisionBox& box) {
  const float* m = box.GetBox().mRotation.m;
  // The absolute value lets a box standing on its head count as upright. With 0.8 here the lean is
  // 0.6, and extents adding up to 10 give a slack of 6.
  const float upright = std::fabs(m[8]);
  // Rounding can bring upright slightly above 1; fmax keeps the root from becoming NaN.
  const float lean = std::sqrt(std::fmax(0.0f, 1.0f - upright * upright));
  return lean * (box.GetBox().mExtents.x + box.GetBox().mExtents.y + box.GetBox().mExtents.z);
}

}  // namespace

RouterConnectivity::RouterConnectivity(const Profile& profile, ERouterGrid& grid, ShapeCollector collector)
    : mProfile(profile), mGrid(grid), mCollector(std::move(collector)), mMap(grid.GetCellMap()) {
  const size_t cells = static_cast<size_t>(mMap.Count());
  mClosed.assign(cells, 0);
  mLabels.assign(cells, 0);
  mBandLow.assign(cells, 0.0f);
  mBandHigh.assign(cells, 0.0f);
  // The stamps start at 0 and mBandStamp at 1, so no band counts as worked out yet. Together with
  // mAllPending being set, the first query judges the whole grid.
  mBandStamps.assign(cells, 0);
}

// The full pass covers every noted rectangle, so they are dropped, and NoteShape adds no more
// until Update has run.
void RouterConnectivity::NoteAll() {
  mAllPending = true;
  mPending.clear();
}

void RouterConnectivity::NoteShape(ECollisionObject* shape, bool changed) {
  // A shape that is no wall now and was none before changes nothing.
  if (shape == nullptr || mAllPending || (!changed && !IsWall(shape))) return;
  // Where the grid filed it: a shape that leaves has moved since, perhaps.
  const VisVector_cl min = shape->mFiledCells[0] >= 0 ? shape->mFiledMin : shape->GetMin();
  const VisVector_cl max = shape->mFiledCells[0] >= 0 ? shape->mFiledMax : shape->GetMax();
  // The extra cell side makes sure that cells just beyond the shape's reach are judged too: a
  // radius of 100 gives 100 + 2 + 64 = 166 units on each side.
  const float reach = mProfile.radius + kConnectivityFuzz + mMap.Side();
  CellRect rect{mMap.CellX(min.x - reach), mMap.CellY(min.y - reach), mMap.CellX(max.x + reach),
                mMap.CellY(max.y + reach)};
  // Cells are kept, not the shape: it may be gone by the time Update runs, and the cells must then
  // be judged without it.
  mPending.push_back(rect);
  // Many small changes are judged faster all at once.
  if (mPending.size() > 4096) NoteAll();
}

// Needs no profile, so it serves as a first filter for all sizes and terrain classes. Whatever
// IsWall accepts must pass here as well, or changes to such a shape could go unnoticed.
bool RouterConnectivity::CanBeWall(ECollisionObject* shape) {
  return shape != nullptr && (shape->AsArea() != nullptr || shape->GetKind() == ECollisionObject::kStatic);
}

bool RouterConnectivity::IsWall(ECollisionObject* shape) const {
  // Written as a negated comparison so that a NaN factor makes no wall.
  if (shape == nullptr || !(shape->GetFactor(mProfile.terrainClass) <= 0.0f)) return false;
  if (shape->AsArea() != nullptr) return true;
  ECollisionBox* box = shape->AsBox();
  if (box == nullptr || shape->GetKind() != ECollisionObject::kStatic || shape->GetOwnerObject() == nullptr)
    return false;
  const int type = shape->GetOwnerType();
  if (type != RouterWorld::kActorObject && type != RouterWorld::kActorHouse && type != RouterWorld::kActorOpenHouse)
    return false;
  // A rigid body can be set moving, and a moving body stops nobody.
  if (GetRouterWorld().GetPhysicsKind(shape->GetOwnerObject()) == RouterWorld::kPhysicsRigidBodies) return false;
  // A tilted box loses reach in every distance test. At a radius of 40 the slack must stay below
  // 20, which leaves a limit above 40 - 2 - 20 = 18. For very small radii the limit can still be
  // zero or less, so the users of it check again.
  return TiltSlack(*box) < 0.5f * mProfile.radius;
}

void RouterConnectivity::GetHeightBand(int x, int y, float& low, float& high) {
  const int index = mMap.Index(x, y);
  // Each Update raises mBandStamp, so heights are sampled at most once per cell and pass, and a
  // later pass reads the world afresh.
  if (mBandStamps[index] != mBandStamp) {
    RouterWorld& world = GetRouterWorld();
    const float ex = mMap.Edge(x), ey = mMap.Edge(y), side = mMap.Side();
    const float xs[5] = {ex, ex + side, ex, ex + side, ex + 0.5f * side};
    const float ys[5] = {ey, ey, ey + side, ey + side, ey + 0.5f * side};
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i < 5; ++i) {
      // Ground and floor both count, since the owner may stand on either. Samples between 100 and
      // 180 give a band from 50 to 230. A wider band makes closing harder, never easier, as a wall
      // has to suit both ends of it.
      const float ground = world.GroundHeightAt(xs[i], ys[i]);
      const float floor = world.GetFloorHeight(VisVector_cl(xs[i], ys[i], 1e5f));
      lo = std::fmin(lo, std::fmin(ground, floor));
      hi = std::fmax(hi, std::fmax(ground, floor));
    }
    mBandLow[index] = lo - kHeightSlack;
    mBandHigh[index] = hi + kHeightSlack;
    mBandStamps[index] = mBandStamp;
  }
  low = mBandLow[index];
  high = mBandHigh[index];
}

bool RouterConnectivity::Closes(ECollisionObject* shape, int x, int y, float x0, float y0, float x1, float y1) {
  float low = 0.0f, high = 0.0f;
  if (ECollisionVObject* area = shape->AsArea()) {
    // A cell flagged neither outside nor border needs no outline test and goes straight to the
    // heights.
    const uint8_t flag = area->GetCellFlags().AtCell(x, y);
    if (flag == AreaCellFlags::kOutside) return false;
    if (flag == AreaCellFlags::kBorder) {
      // No edge near the square, its corners inside.
      const ConvexPolygon& outline = shape->GetOutline();
      const int n = outline.GetCornerCount();
      const float f = kConnectivityFuzz;
      for (int i = 0; i < n; ++i) {
        const VisVector_cl& a = outline.GetCorner(i);
        const VisVector_cl& b = outline.GetCorner((i + 1) % n);
        if (SegmentMeetsBox(a.x, a.y, b.x, b.y, x0 - f, y0 - f, x1 + f, y1 + f)) return false;
      }
      // With no edge crossing the grown square, all of it lies on one side of the outline, so its
      // middle answers for every point.
      if (!outline.IsInside(VisVector_cl(0.5f * (x0 + x1), 0.5f * (y0 + y1), 0.0f))) return false;
    }
    GetHeightBand(x, y, low, high);
    // Every centre the owner can have here lies inside the area.
    return shape->GetMin().z <= low + mProfile.centreLow && shape->GetMax().z >= high + mProfile.centreHigh;
  }
  ECollisionBox* box = shape->AsBox();
  if (box == nullptr) return false;
  // The fuzz is taken off the reach because points of the cell can lie slightly outside the
  // square. A radius of 40 and a slack of 3 leave 35.
  const float limit = mProfile.radius - kConnectivityFuzz - TiltSlack(*box);
  if (limit <= 0.0f) return false;
  const ConvexPolygon& outline = box->GetOutline();
  for (int k = 0; k < 4; ++k) {
    const float px = k & 1 ? x1 : x0, py = k & 2 ? y1 : y0;
    if (!(OutlineDistanceXY(outline, px, py) <= limit)) return false;
  }
  // The highest stand must still have its bottom below the box's top, and the lowest its top above
  // the box's underside. For a band of 50 to 230, a bottom of 10 and a top of 100, the box must
  // reach up to 241 or more and begin at 149 or lower.
  GetHeightBand(x, y, low, high);
  // The owner overlaps the box in height wherever it stands here.
  return high + mProfile.bottom <= shape->GetMax().z - 1.0f && low + mProfile.top >= shape->GetMin().z + 1.0f;
}

bool RouterConnectivity::ClosesCell(ECollisionObject* shape, int x, int y) {
  // A border cell has no outer edge, so no shape can hold all of it.
  if (mMap.IsBorder(x, y)) return false;
  const float ex = mMap.Edge(x), ey = mMap.Edge(y), side = mMap.Side();
  return Closes(shape, x, y, ex, ey, ex + side, ey + side);
}

bool RouterConnectivity::Touches(ECollisionObject* shape, int x, int y) {
  if (ECollisionVObject* area = shape->AsArea()) return area->GetCellFlags().AtCell(x, y) != AreaCellFlags::kOutside;
  const VisVector_cl min = shape->GetMin(), max = shape->GetMax();
  // The full radius is more than the limit used for closing, so this rough test does not lose a
  // box that could close part of the cell.
  const float reach = mProfile.radius, ex = mMap.Edge(x), ey = mMap.Edge(y), side = mMap.Side();
  return min.x - reach < ex + side && max.x + reach > ex && min.y - reach < ey + side && max.y + reach > ey;
}

bool RouterConnectivity::CloseTogether(const std::vector<ECollisionObject*>& candidates, int x, int y) {
  // A single candidate has already failed ClosesCell by itself and needs no second try.
  if (candidates.size() < 2 || mMap.IsBorder(x, y)) return false;
  // The boxes whose heights count here, with their reach; the areas.
  float low = 0.0f, high = 0.0f;
  GetHeightBand(x, y, low, high);
  // mCovers is shared scratch: IsCovered and CoverSquare read it, so it has to be filled for this
  // cell before either is called.
  mCovers.clear();
  bool areas = false;
  for (ECollisionObject* s : candidates) {
    if (ECollisionBox* box = s->AsBox()) {
      const float limit = mProfile.radius - kConnectivityFuzz - TiltSlack(*box);
      // Boxes of the wrong height are left out here, which is why CoverSquare measures only
      // distance for the rest.
      if (limit <= 0.0f ||
          !(high + mProfile.bottom <= s->GetMax().z - 1.0f && low + mProfile.top >= s->GetMin().z + 1.0f))
        continue;
      mCovers.push_back(Cover{s, &box->GetOutline(), limit});
    } else {
      mCovers.push_back(Cover{s, nullptr, 0.0f});
      areas = true;
    }
  }
  if (mCovers.size() < 2) return false;
  const float ex = mMap.Edge(x), ey = mMap.Edge(y), side = mMap.Side();
  // The cell's middle is a corner of its quarters: far from every box (and
  // no area among them), they stay open.
  if (!areas && !IsCovered(ex + 0.5f * side, ey + 0.5f * side)) return false;
  return CoverSquare(x, y, ex, ey, side, 0);
}

bool RouterConnectivity::IsCovered(float px, float py) const {
  for (const Cover& c : mCovers)
    if (c.outline == nullptr || OutlineDistanceXY(*c.outline, px, py) <= c.limit) return true;
  return false;
}

bool RouterConnectivity::CoverSquare(int x, int y, float x0, float y0, float size, int depth) {
  // One shape closing the whole square; a box does when its reach holds the
  // four corners (the grown outline is convex). A corner that no shape
  // reaches keeps the square open.
  bool reached[4] = {false, false, false, false};
  for (const Cover& c : mCovers) {
    if (c.outline == nullptr) {
      if (Closes(c.shape, x, y, x0, y0, x0 + size, y0 + size)) return true;
      // An area has no distance to compare, so it must not let the corner test give up early;
      // smaller squares ask Closes again.
      for (bool& r : reached) r = true;
      continue;
    }
    bool all = true;
    for (int k = 0; k < 4; ++k) {
      const bool in = OutlineDistanceXY(*c.outline, k & 1 ? x0 + size : x0, k & 2 ? y0 + size : y0) <= c.limit;
      reached[k] = reached[k] || in;
      all = all && in;
    }
    if (all) return true;
  }
  // Four corners reached by different shapes prove nothing about the points between, so the square
  // is split. A cell of 64 ends at squares of 2 units after five halvings, and one still undecided
  // there counts as open.
  if (!(reached[0] && reached[1] && reached[2] && reached[3]) || depth >= kCoverDepth) return false;
  // Else each quarter is closed by the shapes together.
  const float h = 0.5f * size;
  return CoverSquare(x, y, x0, y0, h, depth + 1) && CoverSquare(x, y, x0 + h, y0, h, depth + 1) &&
         CoverSquare(x, y, x0, y0 + h, h, depth + 1) && CoverSquare(x, y, x0 + h, y0 + h, h, depth + 1);
}

void RouterConnectivity::JudgeCell(int x, int y) {
  const int index = mMap.Index(x, y);
  bool closed = false;
  if (!mMap.IsBorder(x, y)) {
    // Searches far enough for boxes filed in other cells: a radius of 100 gives ceil(102 / 64) + 1
    // = 3 cells each way.
    const int reach = static_cast<int>(std::ceil((mProfile.radius + kConnectivityFuzz) / mMap.Side())) + 1;
    mSeen.clear();
    mCandidates.clear();
    for (int cy = std::max(0, y - reach); cy <= std::min(mMap.height - 1, y + reach) && !closed; ++cy) {
      for (int cx = std::max(0, x - reach); cx <= std::min(mMap.width - 1, x + reach) && !closed; ++cx) {
        const growarray<ECollisionObject*>& cell = mGrid.GetCell(mMap.Index(cx, cy));
        for (int i = 0; i < cell.GetCount() && !closed; ++i) {
          ECollisionObject* s = cell[i];
          // A shape can be filed in several cells; it is judged once.
          if (std::find(mSeen.begin(), mSeen.end(), s) != mSeen.end()) continue;
          mSeen.push_back(s);
          if (!IsWall(s) || !Touches(s, x, y)) continue;
          closed = ClosesCell(s, x, y);
          mCandidates.push_back(s);
        }
      }
    }
    if (!closed) closed = CloseTogether(mCandidates, x, y);
  }
  // Only a cell that flips is noted, so a judgement that alters nothing causes no relabelling.
  if ((mClosed[index] != 0) != closed) {
    mClosed[index] = closed ? 1 : 0;
    mChanged.push_back(index);
  }
}

void RouterConnectivity::Update() {
  if (!mAllPending && mPending.empty()) return;
  ++mBandStamp;
  if (mAllPending) {
    mAllPending = false;
    mPending.clear();
    mChanged.clear();
    std::fill(mClosed.begin(), mClosed.end(), 0);
    // Every filed shape closes the cells round it that it closes.
    std::vector<ECollisionObject*> shapes;
    if (mCollector) mCollector(shapes);
    const float reach = mProfile.radius + kConnectivityFuzz;
    mTouches.clear();
    for (ECollisionObject* s : shapes) {
      if (!IsWall(s)) continue;
      const VisVector_cl min = s->GetMin(), max = s->GetMax();
      const int x0 = mMap.CellX(min.x - reach), y0 = mMap.CellY(min.y - reach);
      const int x1 = mMap.CellX(max.x + reach), y1 = mMap.CellY(max.y + reach);
      ECollisionBox* box = s->AsBox();
      if (box != nullptr) {
        // The cell corners within the box's reach, each worked out once.
        const float limit = mProfile.radius - kConnectivityFuzz - TiltSlack(*box);
        // Three cells in a row have four corners, so cells 10 to 12 give 12 - 10 + 2 = 4 columns.
        // The corners of a cell are then at, at + 1 and the same two one row further on.
        const int columns = x1 - x0 + 2;
        mNear.assign(static_cast<size_t>(columns) * static_cast<size_t>(y1 - y0 + 2), 0);
        if (limit > 0.0f) {
          const ConvexPolygon& outline = box->GetOutline();
          for (int y = y0; y <= y1 + 1; ++y)
            for (int x = x0; x <= x1 + 1; ++x)
              mNear[static_cast<size_t>(x - x0) + static_cast<size_t>(y - y0) * static_cast<size_t>(columns)] =
                  OutlineDistanceXY(outline, mMap.Edge(x), mMap.Edge(y)) <= limit ? 1 : 0;
        }
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) {
            const int index = mMap.Index(x, y);
            if (mClosed[index] != 0 || !Touches(s, x, y)) continue;
            const size_t at = static_cast<size_t>(x - x0) + static_cast<size_t>(y - y0) * static_cast<size_t>(columns);
            const bool corners = mNear[at] && mNear[at + 1] && mNear[at + static_cast<size_t>(columns)] &&
                                 mNear[at + static_cast<size_t>(columns) + 1];
            float low = 0.0f, high = 0.0f;
            if (corners && !mMap.IsBorder(x, y)) {
              GetHeightBand(x, y, low, high);
              if (high + mProfile.bottom <= s->GetMax().z - 1.0f && low + mProfile.top >= s->GetMin().z + 1.0f) {
                mClosed[index] = 1;
                continue;
              }
            }
            mTouches.emplace_back(index, s);
          }
        continue;
      }
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const int index = mMap.Index(x, y);
          if (mClosed[index] != 0 || !Touches(s, x, y)) continue;
          if (ClosesCell(s, x, y))
            mClosed[index] = 1;
          else
            mTouches.emplace_back(index, s);
        }
    }
    // Cells that several walls touch may be closed by them together.
    {
      // The count stops at 2, which is all that matters and cannot overflow a byte. Cells touched
      // once are dropped before the sort, as their only wall has failed already.
      std::vector<uint8_t> count(mClosed.size(), 0);
      for (const auto& touch : mTouches)
        if (count[static_cast<size_t>(touch.first)] < 2) ++count[static_cast<size_t>(touch.first)];
      size_t kept = 0;
      for (const auto& touch : mTouches)
        if (count[static_cast<size_t>(touch.first)] >= 2 && mClosed[static_cast<size_t>(touch.first)] == 0)
          mTouches[kept++] = touch;
      mTouches.resize(kept);
    }
    // Sorting by cell index brings all walls of one cell together for the loop below.
    std::sort(mTouches.begin(), mTouches.end());
    for (size_t i = 0; i < mTouches.size();) {
      size_t j = i;
      mCandidates.clear();
      while (j < mTouches.size() && mTouches[j].first == mTouches[i].first) mCandidates.push_back(mTouches[j++].second);
      const int index = mTouches[i].first;
      // Undoes Index: 1032 is column 6 of row 2, as 6 + 2 * 513 = 1032.
      if (mClosed[index] == 0 && CloseTogether(mCandidates, index % mMap.width, index / mMap.width)) mClosed[index] = 1;
      i = j;
    }
    mTouches.clear();
    mTouches.shrink_to_fit();
    std::fill(mLabels.begin(), mLabels.end(), 0);
    // Labels begin at 1 because 0 marks a closed cell.
    mNextLabel = 1;
    for (int i = 0; i < mMap.Count(); ++i)
      if (mClosed[i] == 0 && mLabels[i] == 0) Flood(i, mNextLabel++);
    return;
  }
  for (const CellRect& r : mPending)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) JudgeCell(x, y);
  mPending.clear();
  // Labelling waits until every rectangle is judged, since a flood needs the final state of all
  // cells.
  if (!mChanged.empty()) Relabel();
}

void RouterConnectivity::Relabel() {
  // One pass hands out at most one label per cell, 263169 in all, so starting from 2000000000
  // still fits into 32 bits.
  if (mNextLabel > kLastLabel) {
    mChanged.clear();
    std::fill(mLabels.begin(), mLabels.end(), 0);
    mNextLabel = 1;
    for (int i = 0; i < mMap.Count(); ++i)
      if (mClosed[i] == 0 && mLabels[i] == 0) Flood(i, mNextLabel++);
    return;
  }
  // Each component a changed cell touches is labelled anew from it; the
  // others keep their labels.
  const int32_t first = mNextLabel;
  std::vector<int32_t> changed;
  changed.swap(mChanged);
  for (int32_t index : changed) {
    if (mClosed[index] != 0) mLabels[index] = 0;
    const int x = index % mMap.width, y = index / mMap.width;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= mMap.width || ny >= mMap.height) continue;
        const int n = mMap.Index(nx, ny);
        // A label below first has not been renewed in this pass. If a closing cell splits
        // component 3 and first is 7, one side becomes 7, and the other, still 3, becomes 8. A
        // cell that opens is flooded itself and joins what lies round it.
        if (mClosed[n] == 0 && mLabels[n] < first) Flood(n, mNextLabel++);
      }
    }
  }
}

// Expects an open start cell, which the callers check. Old labels are overwritten.
void RouterConnectivity::Flood(int start, int32_t label) {
  mQueue.clear();
  mQueue.push_back(start);
  mLabels[start] = label;
  for (size_t head = 0; head < mQueue.size(); ++head) {
    // Copied out, because push_back below may move the queue's storage.
    const int index = mQueue[head];
    const int x = index % mMap.width, y = index / mMap.width;
    for (int dy = -1; dy <= 1; ++dy) {
      const int ny = y + dy;
      if (ny < 0 || ny >= mMap.height) continue;
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        if (nx < 0 || nx >= mMap.width) continue;
        const int n = mMap.Index(nx, ny);
        if (mClosed[n] != 0 || mLabels[n] == label) continue;
        // Labelled when queued, not when taken out, so no cell enters the queue twice.
        mLabels[n] = label;
        mQueue.push_back(n);
      }
    }
  }
}

// Can be slow after changes, as all noted work is done here first. Cells outside the grid give 0
// and so count as closed.
int32_t RouterConnectivity::GetLabel(int x, int y) {
  Update();
  if (x < 0 || y < 0 || x >= mMap.width || y >= mMap.height) return 0;
  return mLabels[mMap.Index(x, y)];
}

bool RouterConnectivity::IsClosed(int x, int y) { return GetLabel(x, y) == 0; }
