/*
 * Keeps an ordered list of heap-allocated points and answers questions about the outline they
 * form, such as inside tests, distances, winding and edge crossings. Points come in one by one, as
 * copies of another polygon, or from a map block or save state, and success raises both the
 * polygon's own change counter and the shared one. The cached box is widened or recomputed apart
 * from the queries, which walk the list itself.
 */
#include "world/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "world/undocommand.h"

Polygon::Polygon() = default;

// The purge comes before the points are freed, so the history keeps no command for a polygon that
// is gone. A snapshot belongs to such a command itself and skips it.
Polygon::~Polygon() {
  if (!mSnapshot) PurgeUndoCommands(this);
  RemoveAllPoints();
}

PolygonVertex* Polygon::GetPoint(int index) const {
  int i = 0;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next, ++i)
    if (i == index) return node->value;
  return nullptr;
}

void Polygon::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  mColor[0] = red;
  mColor[1] = green;
  mColor[2] = blue;
}

void Polygon::SetPointSelected(PolygonVertex* point, bool selected) {
  if (point != nullptr) point->selected = selected;
}

void Polygon::ClearSelection() {
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) node->value->selected = false;
}

PolygonVertex* Polygon::NewPoint(float x, float y, float z) {
  auto* vertex = new PolygonVertex;
  vertex->x = x;
  vertex->y = y;
  vertex->z = z;
  vertex->id = mNextPointId++;
  return vertex;
}

// The box only grows here. It starts inverted (1e30 to -1e30), so the first point sets both
// corners.
void Polygon::Widen(float x, float y, float z) {
  mBoxMin.Set(std::min(mBoxMin.x, x), std::min(mBoxMin.y, y), std::min(mBoxMin.z, z));
  mBoxMax.Set(std::max(mBoxMax.x, x), std::max(mBoxMax.y, y), std::max(mBoxMax.z, z));
}

// The list holds bare pointers, so the points are deleted before it is cleared. The box and the
// next id keep their values.
void Polygon::RemoveAllPoints() {
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) delete node->value;
  mVertices.Clear();
  ++mChangeCount;  
  ++sChanges;
}

bool Polygon::IsInside(float x, float y) const {
  if (!mClosed || mVertices.GetCount() < 3) return false;
  bool inside = false;
  const PolygonVertex* previous = mVertices.GetTail()->value;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* current = node->value;
    // An edge counts only when its ends lie on different sides of y, an end exactly at y being
    // taken as below. Horizontal edges are thus skipped, and the division below is never by zero.
    if ((current->y > y) != (previous->y > y)) {
      const float crossX = (previous->x - current->x) * (y - current->y) / (previous->y - current->y) + current->x;
      // Each crossing to the right of the point flips the answer. For the square (0,0), (10,0),
      // (10,10), (0,10) and the point (5,5), the left edge gives crossX 0 and no flip, the right
      // edge 10 and one flip: inside.
      if (x < crossX) inside = !inside;
    }
    previous = current;
  }
  return inside;
}

void Polygon::AddVertex(float x, float y, float z) {
  mVertices.Append(NewPoint(x, y, z));
  ++mChangeCount;  
  ++sChanges;
  Widen(x, y, z);
}

void Polygon::Copy(const Polygon& other) {
  // Copying onto itself would free the points before they are read.
  if (&other == this) return;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) delete node->value;
  mVertices.Clear();
  for (auto* node = other.mVertices.GetHead(); node != nullptr; node = node->next)
    mVertices.Append(new PolygonVertex(*node->value));
  mBoxMin = other.mBoxMin;
  mBoxMax = other.mBoxMax;
  mChangeCount += 2;
  ++sChanges;
}

// Starts from nothing, so unlike Widen it can also shrink the box after points moved or went. With
// an empty list the box stays inverted, minimum above maximum.
void Polygon::UpdateBoundingBox() {
  mBoxMin.Set(1e30f, 1e30f, 1e30f);
  mBoxMax.Set(-1e30f, -1e30f, -1e30f);
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* v = node->value;
    mBoxMin.Set(std::min(mBoxMin.x, v->x), std::min(mBoxMin.y, v->y), std::min(mBoxMin.z, v->z));
    mBoxMax.Set(std::max(mBoxMax.x, v->x), std::max(mBoxMax.y, v->y), std::max(mBoxMax.z, v->z));
  }
}

VisVector_cl Polygon::GetCenter() const {
  VisVector_cl sum;
  const int n = mVertices.GetCount();
  if (n == 0) return sum;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next)
    sum += VisVector_cl(node->value->x, node->value->y, node->value->z);
  return sum * (1.0f / float(n));
}

// c / d is the share of the way from a to b, measured in x and y alone; z then follows it. For a
// (0,0,0), b (10,0,20) and p (5,3,0), c is 50 and d is 100, so the result is (5,0,10).
VisVector_cl ClosestPointOnSegment(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float c = (p.x - a.x) * ex + (p.y - a.y) * ey;
  const float d = ex * ex + ey * ey;
  // A segment without length on the ground plane has c and d both 0 and ends here, before the
  // division by d.
  if (c <= 0.0f) return a;
  if (c >= d) return b;
  return a + (b - a) * (c / d);
}

float PointSegmentDistance(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  return (p - ClosestPointOnSegment(p, a, b)).GetLength();
}

bool Polygon::FindNearestSegment(const VisVector_cl& position, float& distance, VisVector_cl& start,
                                 VisVector_cl& end) const {
  // One segment needs two points, and the loop's first test needs a head. On false the outputs are
  // left untouched.
  if (mVertices.GetCount() < 2) return false;
  float best = 3.4028235e38f;
  for (auto* node = mVertices.GetHead(); node->next != nullptr; node = node->next) {
    const VisVector_cl a(node->value->x, node->value->y, node->value->z);
    const VisVector_cl b(node->next->value->x, node->next->value->y, node->next->value->z);
    const float d = PointSegmentDistance(position, a, b);
    if (d < best) {
      best = d;
      start = a;
      end = b;
    }
  }
  distance = best;
  return true;
}

// ---------------------------------------------------------------- blocks

namespace {

bool ReadBytes(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool WriteBytes(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

}  // namespace

bool Polygon::WriteMap(BLFile* file) {
  if (file == nullptr) return false;
  // Some edits leave the cached box stale, so it is recomputed before it is stored.
  UpdateBoundingBox();
  const uint32_t version = kMapVersion;
  const uint32_t count = static_cast<uint32_t>(mVertices.GetCount());
  // After the first failed write, ok holds back all later ones. A block with four points takes 4 +
  // 4 + 48 + 1 + 3 + 24 = 84 bytes; ids and selection are not stored.
  bool ok = WriteBytes(file, &version, 4) && WriteBytes(file, &count, 4);
  for (auto* node = mVertices.GetHead(); node != nullptr && ok; node = node->next) {
    const float xyz[3] = {node->value->x, node->value->y, node->value->z};
    ok = WriteBytes(file, xyz, sizeof xyz);
  }
  const uint8_t closed = mClosed ? 1 : 0;
  const float box[6] = {mBoxMin.x, mBoxMin.y, mBoxMin.z, mBoxMax.x, mBoxMax.y, mBoxMax.z};
  return ok && WriteBytes(file, &closed, 1) && WriteBytes(file, mColor, 3) && WriteBytes(file, box, sizeof box);
}

bool Polygon::ReadMap(BLFile* file) {
  if (file == nullptr) return false;
  uint32_t version = 0;
  if (!ReadBytes(file, &version, 4)) {
    LogPrintf("?Polygon block cut off before its version");
    return false;
  }
  if (version > kMapVersion) {
    LogPrintf("?Invalid polygon version %u (newer than %u)", version, kMapVersion);
    return false;
  }
  uint32_t count = 0;
  if (!ReadBytes(file, &count, 4)) {
    LogPrintf("?Polygon block cut off before its point count");
    return false;
  }
  // The count comes from the file, so it is checked before any point is allocated. At 12 bytes a
  // point, a count of 10 needs at least 120 bytes left.
  const int64_t left = int64_t(file->GetSize()) - int64_t(file->GetPosition());
  if (count > uint32_t(kMaxPoints) || int64_t(count) * 12 > left) {
    LogPrintf("?Polygon block holds %u points (at most %d, %ld bytes left)", count, kMaxPoints,
                  static_cast<long>(left));
    return false;
  }
  // Read points go behind those already in the list, and their ids start at its length: with 3
  // points present, a block of 2 gets ids 3 and 4, and the next id becomes 5.
  const int32_t base = mVertices.GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    float xyz[3];
    if (!ReadBytes(file, xyz, sizeof xyz)) {
      LogPrintf("?Polygon block cut off in point %u of %u", i + 1, count);
      return false;
    }
    auto* vertex = new PolygonVertex;
    vertex->x = xyz[0];
    vertex->y = xyz[1];
    vertex->z = xyz[2];
    vertex->id = base + int32_t(i);
    mVertices.Append(vertex);
  }
  uint8_t closed = 1;
  // Blocks before 258 carry no closed flag, so the polygon keeps the one it has. Blocks before 257
  // have no box either, and it is worked out from the points below.
  if (version >= 258 && !ReadBytes(file, &closed, 1)) {
    LogPrintf("?Polygon block cut off before its closed flag");
    return false;
  }
  if (version >= 258) mClosed = closed != 0;
  if (!ReadBytes(file, mColor, 3)) {
    LogPrintf("?Polygon block cut off before its colour");
    return false;
  }
  if (version >= 257) {
    float box[6];
    if (!ReadBytes(file, box, sizeof box)) {
      LogPrintf("?Polygon block cut off before its box");
      return false;
    }
    mBoxMin.Set(box[0], box[1], box[2]);
    mBoxMax.Set(box[3], box[4], box[5]);
  } else {
    UpdateBoundingBox();
  }
  mNextPointId = mVertices.GetCount();
  ++mChangeCount;  
  ++sChanges;
  return true;
}

// No version is stored, so the order of count, points, closed flag, colour and box must match
// SerializeFrom exactly. The cached box is written as it stands.
bool Polygon::SerializeTo(Archive& archive) const {
  bool ok = archive.Write(int(mVertices.GetCount())) != 0;
  for (auto* node = mVertices.GetHead(); node != nullptr && ok; node = node->next)
    ok = archive.Write(node->value->x) != 0 && archive.Write(node->value->y) != 0 &&
         archive.Write(node->value->z) != 0;
  return ok && archive.Write(mClosed) != 0 && archive.Write(static_cast<unsigned char>(mColor[0])) != 0 &&
         archive.Write(static_cast<unsigned char>(mColor[1])) != 0 &&
         archive.Write(static_cast<unsigned char>(mColor[2])) != 0 && archive.Write(mBoxMin) != 0 &&
         archive.Write(mBoxMax) != 0;
}

bool Polygon::SerializeFrom(Archive& archive) {
  int count = 0;
  if (archive.Read(count) == 0) {
    LogPrintf("?Polygon save state cut off before its point count");
    return false;
  }
  const int left = archive.GetBytesLeft();
  // A negative value from GetBytesLeft switches the size test off, and then only the fixed limits
  // bound the count.
  if (count < 0 || count > kMaxPoints || (left >= 0 && int64_t(count) * 12 > int64_t(left))) {
    LogPrintf("?Polygon save state holds %d points (at most %d)", count, kMaxPoints);
    return false;
  }
  const int32_t base = mVertices.GetCount();
  for (int i = 0; i < count; ++i) {
    float x = 0, y = 0, z = 0;
    if (archive.Read(x) == 0 || archive.Read(y) == 0 || archive.Read(z) == 0) {
      LogPrintf("?Polygon save state cut off in point %d of %d", i + 1, count);
      return false;
    }
    auto* vertex = new PolygonVertex;
    vertex->x = x;
    vertex->y = y;
    vertex->z = z;
    vertex->id = base + i;
    mVertices.Append(vertex);
  }
  // The trailing values go into locals first, so a state cut off here leaves the closed flag,
  // colour and box unchanged, though the points read before stay in the list.
  unsigned char colour[3] = {255, 255, 255};
  bool closed = true;
  VisVector_cl lo, hi;
  if (archive.Read(closed) == 0 || archive.Read(colour[0]) == 0 || archive.Read(colour[1]) == 0 ||
      archive.Read(colour[2]) == 0 || archive.Read(lo) == 0 || archive.Read(hi) == 0) {
    LogPrintf("?Polygon save state cut off after its points");
    return false;
  }
  mClosed = closed;
  for (int i = 0; i < 3; ++i) mColor[i] = colour[i];
  mBoxMin = lo;
  mBoxMax = hi;
  ++mChangeCount;  
  ++sChanges;
  mNextPointId = mVertices.GetCount();
  return true;
}

VisBoundingBox_cl Polygon::GetBoundingBox() const {
  VisBoundingBox_cl box;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next)
    box.ExpandToInclude(VisVector_cl(node->value->x, node->value->y, node->value->z));
  return box;
}

float Polygon::GetDistance(float x, float y) const {
  float best = 3.4028235e38f;
  if (mVertices.GetCount() == 0) return best;
  // Starting from the tail measures the closing edge first, whatever the closed flag says. A
  // single point is its own neighbour: the length is 0, t is 0, and the distance to that point
  // results.
  const PolygonVertex* previous = mVertices.GetTail()->value;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* current = node->value;
    const float ex = current->x - previous->x, ey = current->y - previous->y;
    const float length = ex * ex + ey * ey;
    float t = length > 0.0f ? ((x - previous->x) * ex + (y - previous->y) * ey) / length : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = previous->x + t * ex - x, dy = previous->y + t * ey - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < best) best = d;
    previous = current;
  }
  return best;
}

int Polygon::IsCounterClockwise() const {
  auto* first = mVertices.GetHead();
  if (first == nullptr) return 0;
  float sum = 0.0f;
  for (auto* node = first; node != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : first->value;
    // Adds up twice the signed area. The square (0,0), (10,0), (10,10), (0,10) gives 0 + 100 + 100
    // + 0 = 200 and so 1; in reverse order it gives -200 and so 0.
    sum += a->x * b->y - b->x * a->y;
  }
  return sum > 0.0f ? 1 : 0;
}

// The closed flag is not consulted, so an open outline is handed on like a closed one. With two
// points or fewer, out is left untouched.
bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out) {
  if (polygon.GetVertexCount() <= 2) return false;
  std::vector<VisVector_cl> points;
  points.reserve(static_cast<size_t>(polygon.GetVertexCount()));
  for (auto* node = polygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.emplace_back(node->value->x, node->value->y, node->value->z);
  return Triangulate(points, polygon.IsCounterClockwise() != 0, out);
}

float Polygon::GetDistance(const VisVector_cl& point, bool edgeDistance) const {
  // IsInside is false for an open outline, which therefore gets its edge distance in either case.
  // In the 10 by 10 square the point (5,5) gives 0 with the flag false and 5 with it true.
  if (!edgeDistance && IsInside(point.x, point.y)) return 0.0f;
  return mVertices.GetCount() == 0 ? 1e30f : GetDistance(point.x, point.y);
}

PolygonVertex* Polygon::FindPointNearSegment(const VisVector_cl& a, const VisVector_cl& b, float maximum) const {
  const VisVector_cl ab = b - a;
  const float d = ab.Dot(ab);
  PolygonVertex* found = nullptr;
  float best = 1e30f;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const VisVector_cl q = node->value->Position();
    // The projection uses all three dimensions, unlike ClosestPointOnSegment. When a equals b, r
    // stays 0 and the distance is measured to a.
    float r = d > 0.0f ? (q - a).Dot(ab) / d : 0.0f;
    r = std::clamp(r, 0.0f, 1.0f);
    const float distance = (a + ab * r - q).GetLength();
    if (distance < best && distance <= maximum) {
      best = distance;
      found = node->value;
    }
  }
  return found;
}

PolygonVertex* Polygon::FindNearestPoint(const VisVector_cl& position, const PolygonVertex* skip,
                                         const PolygonVertex* skip2) const {
  PolygonVertex* found = nullptr;
  float best = 1e30f;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    if (node->value == skip || (skip2 != nullptr && node->value == skip2)) continue;
    const VisVector_cl d = node->value->Position() - position;
    // Squared lengths sort the same way as lengths, so no root is needed.
    const float squared = d.Dot(d);
    if (squared < best) {
      best = squared;
      found = node->value;
    }
  }
  return found;
}

bool Polygon::FindFirstCrossedEdge(float x1, float y1, float x2, float y2, float& t, int& edge) const {
  t = 100.0f;
  edge = -1;
  int index = 0;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next, ++index) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : mVertices.GetHead()->value;
    double u = 0.0, x = 0.0, y = 0.0;
    if (!IntersectSegments2D(x1, y1, x2, y2, a->x, a->y, b->x, b->y, u, x, y)) continue;
    // For the 10 by 10 square and a query from (-5,5) to (15,5), edge 1 is met at 15/20 = 0.75 and
    // edge 3 at 5/20 = 0.25, so the result is edge 3 with t 0.25.
    if (float(u) < t) {
      t = float(u);
      edge = index;
    }
  }
  return edge != -1;
}

bool Polygon::CollectEdgeCrossings(float x1, float y1, float x2, float y2, growarray<float>& parameters,
                                   growarray<int>& edges) const {
  // The arrays may already hold entries from earlier calls, so the result is judged against the
  // count at the start.
  const int before = edges.GetCount();
  int index = 0;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next, ++index) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : mVertices.GetHead()->value;
    double u = 0.0, x = 0.0, y = 0.0;
    if (!IntersectSegments2D(x1, y1, x2, y2, a->x, a->y, b->x, b->y, u, x, y)) continue;
    parameters.Add(float(u));
    edges.Add(index);
  }
  // Adjacent swaps until a pass swaps nothing: stable, over the whole arrays.
  const int n = std::min(parameters.GetCount(), edges.GetCount());
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      // Only a strictly greater pair is swapped; swapping equal ones would keep the passes going
      // forever. The query above collects 0.75 and 0.25 with edges 1 and 3, and ends with 0.25 and
      // 0.75 with edges 3 and 1.
      if (!(parameters[i] > parameters[i + 1])) continue;
      std::swap(parameters[i], parameters[i + 1]);
      std::swap(edges[i], edges[i + 1]);
      swapped = true;
    }
  }
  return edges.GetCount() > before;
}

void Polygon::Draw(bool pointBoxes) const {
  if (mVertices.GetCount() == 0 || !Vision::IsInitialized()) return;
  const VColorRef lineColour(mColor[0], mColor[1], mColor[2], 255);
  const PolygonVertex* previous = nullptr;
  int index = 0;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next, ++index) {
    const PolygonVertex* p = node->value;
    const VisVector_cl at = p->Position();
    if (pointBoxes) {
      const VisBoundingBox_cl box(at - VisVector_cl(20, 20, 20), at + VisVector_cl(20, 20, 20));
      if (p->selected)
        Vision::Game.DrawBoundingBox(box, VColorRef(255, 100, 100, 255), 10.0f);
      else
        Vision::Game.DrawBoundingBox(box, VColorRef(255, 255, 255, 255), 1.0f);
    }
    char number[16];
    // The number shown is the position in the list, not the point's id, so it shifts when a point
    // is put in ahead.
    std::snprintf(number, sizeof number, "%i", index);
    Vision::Game.DrawMessage3D(number, at);
    if (previous != nullptr)
      Vision::Game.DrawSingleLine(previous->Position() + VisVector_cl(0, 0, 1), at + VisVector_cl(0, 0, 1), lineColour,
                                  1.0f);
    previous = p;
  }
  const PolygonVertex* first = mVertices.GetHead()->value;
  // After the loop previous is the last point. With a single point it equals first, and no closing
  // line is drawn.
  if (mClosed && previous != first)
    Vision::Game.DrawSingleLine(previous->Position() + VisVector_cl(0, 0, 1), first->Position() + VisVector_cl(0, 0, 1),
                                lineColour, 1.0f);
}
