/*
 * Holds a path as a centre line of points and derives two side lanes from it, one on each side at
 * the stored widths. A width is kept under the id of the point where its segment begins, so the
 * last point of an open path borrows the one before. UpdateLanes rebuilds both lanes from nothing
 * after every change of points or widths, which makes lane nodes invalid while the numbering of
 * their ids starts over. RefreshAfterEdit notices edits by the change counter of the points and
 * gives new points a width. Loading reads into locals first and replaces the path's points only
 * once everything has been read.
 */
#include "world/epath.h"

#include "world/elementblock.h"

#include <cmath>
#include <vector>

#include "app/pickingservices.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// A short transfer counts as failure, so a block that ends in the middle of a value is never half
// accepted.
bool PathReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool PathWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

int64_t BytesLeft(BLFile* file) { return int64_t(file->GetSize()) - int64_t(file->GetPosition()); }

void Line(const VisVector_cl& a, const VisVector_cl& b, int r, int g, int bl, float width = 1.0f) {
  // Without an installed drawing service nothing happens, so the drawing methods need no check of
  // their own.
  if (auto draw = GetPickingServices().drawLine) draw(a.x, a.y, a.z, b.x, b.y, b.z, r, g, bl, width);
}

void Box(const VisVector_cl& c, int r, int g, int b) {
  const VisVector_cl lo = c - VisVector_cl(10, 10, 10), hi = c + VisVector_cl(10, 10, 10);
  // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order. Each pass of
  // the loop draws one bottom edge, the top edge over it and one upright; at i = 3 the modulo
  // joins corner 3 back to corner 0.
  const VisVector_cl p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                             {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  for (int i = 0; i < 4; ++i) {
    Line(p[i], p[(i + 1) % 4], r, g, b, 2.0f);
    Line(p[i + 4], p[(i + 1) % 4 + 4], r, g, b, 2.0f);
    Line(p[i], p[i + 4], r, g, b, 2.0f);
  }
}

// Joins neighbours only; the last point is not connected to the first, not even for a loop.
void DrawPolygon(const Polygon& polygon, int grey) {
  const PolygonVertex* previous = nullptr;
  for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next) {
    if (previous != nullptr) Line(PointOf(previous), PointOf(n->value), grey, grey, grey);
    previous = n->value;
  }
}

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The vertex of a polygon nearest to a point (the first of equals), and its place in the list.
EPathNode* NearestVertex(Polygon* polygon, const VisVector_cl& point, int* indexOut) {
  // An empty polygon gives null and leaves indexOut untouched, so a caller must set its own start
  // value.
  EPathNode* best = nullptr;
  float bestDistance = 3.4028235e38f;
  int index = 0;
  for (auto* n = polygon->GetVertices().GetHead(); n != nullptr; n = n->next, ++index) {
    const float d = (point - PointOf(n->value)).GetLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
      if (indexOut != nullptr) *indexOut = index;
    }
  }
  return best;
}

}  // namespace

EPath::EPath() : EActor(ACTOR_PATH) {
  // The lanes follow the points; rebuilding them is no edit.
  mLaneA.mUndoable = false;
  mLaneB.mUndoable = false;
}

EPath::~EPath() {
  mLaneA.RemoveAllPoints();
  mLaneB.RemoveAllPoints();
  mPointWidths.Clear();
}

void EPath::LogNoPoints() const { LogPrintf("path \"%s\" has no points.", mName.ToNarrow().Text()); }

// An id without an entry reads as 0, the same as a stored width of 0; RefreshAfterEdit therefore
// asks the table itself when it needs to tell them apart.
float EPath::StoredWidth(int32_t id) const {
  auto* node = mPointWidths.Find(id);
  return node != nullptr ? node->value : 0.0f;
}

// The last point of an open path begins no segment and answers with the width of the point before
// it. With A = 300 and B = 200 on the open path A, B, C, asking for C gives 200. On a loop C
// begins the closing segment and has its own width.
float EPath::GetPointWidth(const PolygonVertex* point) const {
  if (point == nullptr) return 0.0f;
  const auto& vertices = mPoints.GetVertices();
  if (mPathType != PATH_LOOP && vertices.GetTail() != nullptr && vertices.GetTail()->value == point &&
      vertices.GetTail()->prev != nullptr)
    return StoredWidth(vertices.GetTail()->prev->value->id);
  return StoredWidth(point->id);
}

void EPath::SetPointWidth(const PolygonVertex* point, float width) {
  if (point == nullptr) return;
  // The value is written once more after the insert, so the new width holds even when the id was
  // in the table before.
  auto* node = mPointWidths.Insert(point->id, width);
  if (node != nullptr) node->value = width;
  // Each call rebuilds both lanes, so lane nodes fetched earlier must not be used after setting a
  // width.
  UpdateLanes();
}

void EPath::UpdateLanes() {
  mLaneA.RemoveAllPoints();
  mLaneB.RemoveAllPoints();
  // Lane points are numbered from 0 each time, so that their ids name the
  // same places after every refresh.
  mLaneA.mNextPointId = mLaneB.mNextPointId = 0;
  const auto& vertices = mPoints.GetVertices();
  // A single point has no direction to offset from, so both lanes stay empty. Otherwise each lane
  // gets exactly one point per path point, in the same order.
  if (vertices.GetCount() < 2) return;
  const bool loop = mPathType == PATH_LOOP;
  for (auto* n = vertices.GetHead(); n != nullptr; n = n->next) {
    const VisVector_cl p = PointOf(n->value);
    // An open path lacks one neighbour at each end. As there are at least two points, the other
    // neighbour exists, and the lines below can rely on it when one is null.
    auto* prevNode = n->prev != nullptr ? n->prev : (loop ? vertices.GetTail() : nullptr);
    auto* nextNode = n->next != nullptr ? n->next : (loop ? vertices.GetHead() : nullptr);
    // The direction into the point and the direction out of it. At an open end both come from the
    // one segment there is.
    VisVector_cl u = prevNode != nullptr ? p - PointOf(prevNode->value) : PointOf(nextNode->value) - p;
    VisVector_cl v = nextNode != nullptr ? PointOf(nextNode->value) - p : p - PointOf(prevNode->value);
    const bool uValid = u.GetLength() > 0.0f, vValid = v.GetLength() > 0.0f;
    if (uValid) u.Normalize();
    if (vValid) v.Normalize();
    // The incoming segment's width is stored at the previous point, the outgoing one's at this
    // point, so the two sides of a corner can differ.
    const float wi = prevNode != nullptr ? GetPointWidth(prevNode->value) : GetPointWidth(n->value);
    const float wo = GetPointWidth(n->value);
    // The offset is the direction turned by a quarter: heading (1, 0) with width 100 gives (0,
    // 100). Lane A subtracts it and lane B adds it, so the lanes run 200 apart for a width of 100.
    const VisVector_cl inOffset(-u.y * wi, u.x * wi, 0.0f);
    const VisVector_cl outOffset(-v.y * wo, v.x * wo, 0.0f);
    VisVector_cl a = p - outOffset, b = p + outOffset;
    // Joints that bend by less than about 11 degrees (a cosine of 0.98 or more) keep the plain
    // offset, since nearly parallel lines have no dependable crossing. Open ends and doubled
    // points keep it too.
    if (uValid && vValid && u.Dot(v) < 0.98f && prevNode != nullptr && nextNode != nullptr) {
      const VisVector_cl prev = PointOf(prevNode->value), next = PointOf(nextNode->value);
      double ax = 0, ay = 0, bx = 0, by = 0;
      // The lane corner is where the shifted incoming line meets the shifted outgoing one. For a
      // point at (0, 0), arriving along +x and leaving along +y with both widths 100, lane A runs
      // along y = -100 and then x = 100, so its corner is (100, -100); lane B's is (-100, 100).
      IntersectLines2D(prev.x - inOffset.x, prev.y - inOffset.y, p.x - inOffset.x, p.y - inOffset.y,
                       p.x - outOffset.x, p.y - outOffset.y, next.x - outOffset.x, next.y - outOffset.y, ax, ay);
      IntersectLines2D(prev.x + inOffset.x, prev.y + inOffset.y, p.x + inOffset.x, p.y + inOffset.y,
                       p.x + outOffset.x, p.y + outOffset.y, next.x + outOffset.x, next.y + outOffset.y, bx, by);
      // A U-turn has parallel lines: no finite corner, the plain offset stays.
      const float reach = 10.0f * (std::fabs(wi) + std::fabs(wo)) + 1.0f;
      // Very sharp turns throw the crossing far away, so both corners must lie within reach. With
      // both widths 100 that is 2001. If either fails, both lanes keep the plain offset at this
      // point.
      if (Finite(ax, ay) && Finite(bx, by) && std::hypot(ax - p.x, ay - p.y) <= reach &&
          std::hypot(bx - p.x, by - p.y) <= reach) {
        a.Set(float(ax), float(ay), p.z);
        b.Set(float(bx), float(by), p.z);
      }
    }
    a.z = b.z = p.z;
    mLaneA.AddPoint(a);
    mLaneB.AddPoint(b);
  }
}

void EPath::RefreshAfterEdit() {
  // Cheap to call often: nothing is done until the change counter of the points differs from the
  // one last seen.
  if (mPoints.mChangeCount == mSeenChangeCount) return;
  mSeenChangeCount = mPoints.mChangeCount;
  // Needed even when no width is missing, because a point that was only moved has its width
  // already and would not trigger a rebuild below.
  UpdateLanes();
  const auto& vertices = mPoints.GetVertices();
  for (auto* n = vertices.GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
    // A new point takes the width of the point before it, else of the one after, else the default.
    // If C is appended to the open path A, B with A = 300, B now begins a segment and gets 300.
    // Going forward lets several new points in a row inherit one after the other.
    if (mPointWidths.Find(n->value->id) != nullptr) continue;
    float width = kDefaultWidth;
    if (n->prev != nullptr && mPointWidths.Find(n->prev->value->id) != nullptr)
      width = StoredWidth(n->prev->value->id);
    else if (mPointWidths.Find(n->next->value->id) != nullptr)
      width = StoredWidth(n->next->value->id);
    SetPointWidth(n->value, width);
  }
  // Taken again at the end, so that the refresh does not count itself as an edit.
  mSeenChangeCount = mPoints.mChangeCount;
}

Polygon* EPath::GetLane(bool forward) {
  // A type outside the known range has no lanes, so callers must expect null.
  if (mPathType < PATH_FORWARD || mPathType > PATH_PINGPONG) return nullptr;
  // On a backward path the two lanes trade places: asking for forward yields lane B.
  if (mPathType == PATH_BACKWARD) forward = !forward;
  return forward ? &mLaneA : &mLaneB;
}

// Gives (0, 0, 0) while the lane is empty, which is the case for a path with fewer than two
// points.
VisVector_cl EPath::GetStartPoint() {
  const Polygon& lane = mPathType == PATH_BACKWARD ? mLaneB : mLaneA;
  auto* head = lane.GetVertices().GetHead();
  return head != nullptr ? PointOf(head->value) : VisVector_cl(0, 0, 0);
}

// Counts from 1 and stops at the last point: with three points, n = 5 gives the third. The lane
// only serves to see whether the path is usable; the position comes from the centre line. A path
// of one point has empty lanes and so gives (0, 0, 0).
VisVector_cl EPath::GetPoint(int n) {
  const Polygon& lane = mPathType == PATH_BACKWARD ? mLaneB : mLaneA;
  if (lane.GetVertexCount() == 0 || n < 1) return VisVector_cl(0, 0, 0);
  auto* node = mPoints.GetVertices().GetHead();
  for (int i = 1; i < n && node != nullptr && node->next != nullptr; ++i) node = node->next;
  return node != nullptr ? PointOf(node->value) : VisVector_cl(0, 0, 0);
}

// List 0 is the centre line, 1 is lane B and 2 is lane A; another number gives kNoDistance. The
// optional outputs receive the vector of the nearest segment and the node at its end, and stay
// untouched when nothing was measured.
float EPath::GetDistance(const VisVector_cl& point, int listNumber, VisVector_cl* segment, EPathNode** next) {
  Polygon* polygon = listNumber == 0 ? &mPoints : listNumber == 1 ? &mLaneB : listNumber == 2 ? &mLaneA : nullptr;
  if (polygon == nullptr) return kNoDistance;
  auto& vertices = polygon->GetVertices();
  if (vertices.GetCount() == 0) {
    LogNoPoints();
    return kNoDistance;
  }
  float best = kNoDistance;
  auto consider = [&](EPathNode* from, EPathNode* to) {
    const VisVector_cl a = PointOf(from->value), b = PointOf(to->value);
    const float d = PointSegmentDistance(point, a, b);
    // Strictly smaller, so where two segments are equally near, as at a shared point, the earlier
    // one is kept.
    if (d < best) {
      best = d;
      if (segment != nullptr) *segment = b - a;
      if (next != nullptr) *next = to;
    }
  };
  if (vertices.GetCount() == 1) {
    best = (point - PointOf(vertices.GetHead()->value)).GetLength();
    if (segment != nullptr) segment->SetZero();
    if (next != nullptr) *next = vertices.GetHead();
    return best;
  }
  for (auto* n = vertices.GetHead(); n->next != nullptr; n = n->next) consider(n, n->next);
  // The closing segment of a loop runs from the last point to the first, so here the node reported
  // as next is the head.
  if (mPathType == PATH_LOOP) consider(vertices.GetTail(), vertices.GetHead());
  return best;
}

VisVector_cl EPath::GetNearestPoint(const VisVector_cl& point) {
  auto& vertices = mPoints.GetVertices();
  if (vertices.GetCount() == 0) {
    LogNoPoints();
    return VisVector_cl(0, 0, 0);
  }
  // Starting from the first point gives a path of one point a correct answer without a segment.
  VisVector_cl nearest = PointOf(vertices.GetHead()->value);
  float best = (point - nearest).GetLength();
  auto consider = [&](EPathNode* from, EPathNode* to) {
    const VisVector_cl c = ClosestPointOnSegment(point, PointOf(from->value), PointOf(to->value));
    const float d = (point - c).GetLength();
    if (d < best) {
      best = d;
      nearest = c;
    }
  };
  for (auto* n = vertices.GetHead(); n->next != nullptr; n = n->next) consider(n, n->next);
  if (mPathType == PATH_LOOP && vertices.GetCount() > 1) consider(vertices.GetTail(), vertices.GetHead());
  return nearest;
}

// Gives the place of the nearest point itself, not of the nearest segment, counted from 0; -1
// means the path is empty.
int EPath::GetNearestPointIndex(const VisVector_cl& point) {
  auto& vertices = mPoints.GetVertices();
  if (vertices.GetCount() == 0) {
    LogNoPoints();
    return -1;
  }
  int index = -1;
  NearestVertex(&mPoints, point, &index);
  return index;
}

// Searches a circle around the middle of each lane A segment, with half its length plus 200 as
// radius: a segment of 1000 is searched within 700. Only vehicles assigned to this path that stand
// still, are not destroyed and have vehicle type 0 are counted.
int EPath::CountVehiclesOnPath(VisVector_cl* first) {
  if (gScene == nullptr) return 0;
  SceneGrid& grid = gScene->GetSceneGrid();
  int count = 0;
  auto& vertices = mLaneA.GetVertices();
  for (auto* n = vertices.GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
    const VisVector_cl p = PointOf(n->value), q = PointOf(n->next->value);
    const VisVector_cl mid = p + (q - p) * 0.5f;
    if (!grid.GetActorsInArea(mid.x, mid.y, mid.z, (q - p).GetLength() * 0.5f + 200.0f, ACTOR_VEHICLE)) continue;
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      // The cast relies on the grid having been asked for vehicles only; widening that filter
      // would make it invalid.
      auto* vehicle = static_cast<EVehicle*>(grid.GetResult(i));
      if (vehicle->mObjectPath != this || vehicle->mMoving || vehicle->mDestroyed ||
          vehicle->GetVehicleType() != 0)
        continue;
      // The output is written only for the first match, so it keeps the caller's value when the
      // count is 0.
      if (count == 0 && first != nullptr) *first = vehicle->mPosition;
      ++count;
    }
  }
  return count;
}

void EPath::Draw(bool selected) {
  DrawPolygon(mPoints, selected ? 255 : 160);
  const int r = selected ? 160 : 60, g = selected ? 255 : 160, b = selected ? 255 : 160;
  for (Polygon* lane : {&mLaneA, &mLaneB})
    for (auto* n = lane->GetVertices().GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
      Line(PointOf(n->value), PointOf(n->next->value), r, g, b);
      // Boxes mark the points of lane A only, and not its last one, because the loop ends one
      // point early.
      if (selected && lane == &mLaneA) Box(PointOf(n->value), 160, 255, 255);
    }
}

// Offsets each centre segment on its own, without the joined corners of UpdateLanes, so the lines
// can gap or cross at bends. They run from the width at one point to the width at the next and so
// can taper.
void EPath::DrawWidths(bool selected) {
  DrawPolygon(mPoints, selected ? 255 : 160);
  const int r = selected ? 160 : 60, g = selected ? 255 : 160, b = selected ? 255 : 160;
  for (auto* n = mPoints.GetVertices().GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
    const VisVector_cl s = PointOf(n->value), e = PointOf(n->next->value);
    VisVector_cl normal(e.y - s.y, -(e.x - s.x), 0.0f);
    // A segment without horizontal length has no side to offset to.
    if (normal.GetLength() <= 0.0f) continue;
    normal.Normalize();
    const float ws = GetPointWidth(n->value), we = GetPointWidth(n->next->value);
    Line(s - normal * ws, e - normal * we, r, g, b);
    Line(s + normal * ws, e + normal * we, r, g, b);
    if (selected) Box(s - normal * ws, r, g, b);
  }
}

EPathNode* EPath::NextNode(Polygon* lane, EPathNode* node) const {
  if (lane == nullptr || node == nullptr) return nullptr;
  if (node->next != nullptr) return node->next;
  // At the end of a loop the walk goes on at the head, so a caller that follows a loop needs its
  // own reason to stop; other types end with null.
  return mPathType == PATH_LOOP ? lane->GetVertices().GetHead() : nullptr;
}

// Lane ids are the same after each rebuild as long as the points are, so keep the id and look the
// node up again instead of holding on to the node.
EPathNode* EPath::FindNode(Polygon* lane, int32_t id) {
  if (lane == nullptr) return nullptr;
  for (auto* n = lane->GetVertices().GetHead(); n != nullptr; n = n->next)
    if (n->value->id == id) return n;
  return nullptr;
}

EPathNode* EPath::NearestNode(Polygon* lane, const VisVector_cl& position) {
  return lane != nullptr ? NearestVertex(lane, position, nullptr) : nullptr;
}

// ---------------------------------------------------------------- blocks

bool EPath::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  const uint32_t version = kMapVersion;
  bool ok = PathWriteRaw(file, &version, 4) && mPoints.WriteMap(file);
  ok = ok && PathWriteRaw(file, &mPathType, 4);
  const auto& vertices = mPoints.GetVertices();
  // Writes one width per segment, thus one fewer than there are points. The closing width of a
  // loop follows only after the speed: a loop of four points writes three widths, the speed, then
  // the fourth width.
  for (auto* n = vertices.GetHead(); n != nullptr && n->next != nullptr && ok; n = n->next) {
    const float width = GetPointWidth(n->value);
    ok = PathWriteRaw(file, &width, 4);
  }
  ok = ok && PathWriteRaw(file, &mPathSpeed, 4);
  if (ok && mPathType == PATH_LOOP && vertices.GetTail() != nullptr) {
    const float width = GetPointWidth(vertices.GetTail()->value);
    ok = PathWriteRaw(file, &width, 4);
  }
  const uint8_t deleteFlag = mOnFinishDeleteObject ? 1 : 0;
  return ok && PathWriteRaw(file, &deleteFlag, 1);
}

// Everything after the actor's own part is read into locals, so a damaged block leaves the points,
// widths and type as they were.
bool EPath::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  uint32_t version = 0;
  if (!PathReadRaw(file, &version, 4)) {
    LogPrintf("?Path %d: map block cut off before its version", mID);
    return false;
  }
  if (!AcceptBlockVersion("Path", mID, version, kMapVersion)) return false;
  Polygon points;
  if (!points.ReadMap(file)) {
    LogPrintf("?Path %d: map block cut off or damaged in its points", mID);
    return false;
  }
  int32_t type = mPathType;
  // Later versions added fields at the end: the type is read from 257 on, the widths from 258, the
  // speed from 259, the closing width from 260 and the delete flag from 261. For older blocks the
  // type, speed and flag keep the values the path already has.
  if (version >= 257 && !PathReadRaw(file, &type, 4)) {
    LogPrintf("?Path %d: map block cut off before its type", mID);
    return false;
  }
  const int count = points.GetVertexCount();
  std::vector<float> widths;
  if (version >= 258 && count > 1) {
    // Checked before the vector is sized, so a damaged point count cannot ask for a huge
    // allocation. The product is formed in 64 bits and cannot overflow.
    if (int64_t(count - 1) * 4 > BytesLeft(file)) {
      LogPrintf("?Path %d: map block holds %d widths, more than the bytes left", mID, count - 1);
      return false;
    }
    widths.resize(size_t(count - 1));
    if (!PathReadRaw(file, widths.data(), int32_t(widths.size() * 4))) {
      LogPrintf("?Path %d: map block cut off in its widths", mID);
      return false;
    }
  }
  float speed = mPathSpeed, lastWidth = 0.0f;
  uint8_t deleteFlag = mOnFinishDeleteObject ? 1 : 0;
  bool ok = version < 259 || PathReadRaw(file, &speed, 4);
  // Goes by the type just read, not by the member, which still holds the old one.
  const bool hasLast = version >= 260 && type == PATH_LOOP && count >= 1;
  ok = ok && (!hasLast || PathReadRaw(file, &lastWidth, 4));
  ok = ok && (version < 261 || PathReadRaw(file, &deleteFlag, 1));
  if (!ok) {
    LogPrintf("?Path %d: map block cut off after its widths", mID);
    return false;
  }
  mPoints.RemoveAllPoints();
  mPoints.Copy(points);
  mPoints.mClosed = points.mClosed;
  mPoints.mColor[0] = points.mColor[0];
  mPoints.mColor[1] = points.mColor[1];
  mPoints.mColor[2] = points.mColor[2];
  // The id counter comes along because widths are kept by point id; a restarted counter could give
  // a new point the width of an old one.
  mPoints.mNextPointId = points.mNextPointId;
  // Must be set before the widths, as each SetPointWidth rebuilds the lanes and these depend on
  // whether the path is a loop.
  mPathType = type;
  mPointWidths.Clear();
  int i = 0;
  for (auto* n = mPoints.GetVertices().GetHead(); n != nullptr && i < int(widths.size()); n = n->next, ++i)
    SetPointWidth(n->value, widths[size_t(i)]);
  if (hasLast) SetPointWidth(mPoints.GetVertices().GetTail()->value, lastWidth);
  mPathSpeed = speed;
  mOnFinishDeleteObject = deleteFlag != 0;
  // Marks the loaded points as seen, so the next RefreshAfterEdit does not take the load for an
  // edit. The lanes are then rebuilt explicitly, since a block without widths has not caused it.
  mSeenChangeCount = mPoints.mChangeCount;
  UpdateLanes();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

bool EPath::SerializeTo(Archive& archive) {
  if (!EActor::SerializeTo(archive) || !mPoints.SerializeTo(archive)) return false;
  bool ok = archive.Write(int(mPathType)) != 0;
  const auto& vertices = mPoints.GetVertices();
  for (auto* n = vertices.GetHead(); n != nullptr && n->next != nullptr && ok; n = n->next)
    ok = archive.Write(GetPointWidth(n->value)) != 0;
  ok = ok && archive.Write(mPathSpeed) != 0;
  // A loop writes its closing width even without points, as 0, because SerializeFrom reads one for
  // any loop. This state carries no version, so both methods have to change together.
  if (ok && mPathType == PATH_LOOP) {
    const float width = vertices.GetTail() != nullptr ? StoredWidth(vertices.GetTail()->value->id) : 0.0f;
    ok = archive.Write(width) != 0;
  }
  return ok && archive.Write(mOnFinishDeleteObject) != 0;
}

bool EPath::SerializeFrom(Archive& archive) {
  if (!EActor::SerializeFrom(archive)) return false;
  Polygon points;
  if (!points.SerializeFrom(archive)) {
    LogPrintf("?Path %d: save state damaged in its points", mID);
    return false;
  }
  int type = 0;
  if (archive.Read(type) == 0) {
    LogPrintf("?Path %d: save state cut off before its type", mID);
    return false;
  }
  const int count = points.GetVertexCount();
  // The number of widths is not stored but follows from the points: none for zero or one point,
  // otherwise one fewer than the points.
  std::vector<float> widths(size_t(count > 1 ? count - 1 : 0));
  for (float& width : widths)
    if (archive.Read(width) == 0) {
      LogPrintf("?Path %d: save state cut off in its widths", mID);
      return false;
    }
  float speed = 0.0f, lastWidth = 0.0f;
  bool deleteFlag = true;
  bool ok = archive.Read(speed) != 0;
  ok = ok && (type != PATH_LOOP || archive.Read(lastWidth) != 0);
  ok = ok && archive.Read(deleteFlag) != 0;
  if (!ok) {
    LogPrintf("?Path %d: save state cut off after its widths", mID);
    return false;
  }
  mPoints.RemoveAllPoints();
  mPoints.Copy(points);
  mPoints.mClosed = points.mClosed;
  mPoints.mNextPointId = points.mNextPointId;
  mPathType = type;
  mPointWidths.Clear();
  int i = 0;
  for (auto* n = mPoints.GetVertices().GetHead(); n != nullptr && i < int(widths.size()); n = n->next, ++i)
    SetPointWidth(n->value, widths[size_t(i)]);
  // A loop may be empty here, in which case its closing width was read only to keep the archive in
  // step.
  if (type == PATH_LOOP && mPoints.GetVertices().GetTail() != nullptr)
    SetPointWidth(mPoints.GetVertices().GetTail()->value, lastWidth);
  mPathSpeed = speed;
  mOnFinishDeleteObject = deleteFlag;
  mSeenChangeCount = mPoints.mChangeCount;
  UpdateLanes();
  return true;
}

// With prefix set, "Road" also matches "Road_2"; otherwise the whole name must be equal. Distance
// is measured to the centre line, and the first of equally near paths wins. A null name or no
// scene ends in the same log line and null as finding no match.
EPath* FindNearestPath(const char* name, const VisVector_cl& point, bool prefix) {
  EPath* best = nullptr;
  if (gScene != nullptr && name != nullptr) {
    const BLWString wanted = BLString(name).ToWide();
    float bestDistance = 3.4028235e38f;
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
      EPath* path = n->value;
      const BLWString& pathName = path->GetWideName();
      const bool match = prefix ? pathName.Length() >= wanted.Length() && pathName.Left(wanted.Length()) == wanted
                                : pathName == wanted;
      if (!match) continue;
      const float d = path->GetDistance(point, 0);
      if (d < bestDistance) {
        bestDistance = d;
        best = path;
      }
    }
  }
  if (best == nullptr) LogPrintf("?FindNearestPath: No nearest path found.");
  return best;
}
