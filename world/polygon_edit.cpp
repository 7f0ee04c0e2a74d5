// Polygon: the edits of its points. Each edit that names an operation
// records a snapshot first (PolygonEditCommand) while the editor's history
// records and the polygon is undoable.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/visglobals.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/polygoneditcommand.h"
#include "world/undocommand.h"

namespace polygonedit {

// Edits the outline: points are added, inserted, removed, moved, turned, refined, thinned out or
// set on the floor. An edit calls RecordEdit before it touches the points, because the undo
// command copies them at that moment, and it raises both mChangeCount and the shared sChanges.
// Offset differs: it only reads this polygon and rebuilds another one. The segment distance
// decides where InsertPoint puts a point and which ones Optimize drops. The list holds pointers,
// so taking out a node and deleting its point are two separate steps.
bool IsFiniteVector(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Squared 3-D distance from p to the segment a-b.
float SegmentDistanceSquared(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  // c compares p's projection with the segment: 0 or less lies before a, vv or more lies beyond b,
  // and between them c / vv is the share of the way. For a = (0,0,0), b = (10,0,0) and p =
  // (5,3,0), c is 50, vv is 100 and the result is 9.
  const VisVector_cl v = b - a;
  const VisVector_cl w = p - a;
  const float c = w.Dot(v);
  if (c <= 0.0f) return w.Dot(w);
  const float vv = v.Dot(v);
  if (c >= vv) return (p - b).Dot(p - b);
  if (vv == 0.0f) return 0.0f;
  const VisVector_cl d = w - v * (c / vv);
  return d.Dot(d);
}

// The list node holding the point, or null.
list<PolygonVertex*>::Node* NodeOf(list<PolygonVertex*>& points, PolygonVertex* point) {
  return point != nullptr ? points.Find(point) : nullptr;
}

}  // namespace polygonedit

using polygonedit::IsFiniteVector;
using polygonedit::NodeOf;
using polygonedit::SegmentDistanceSquared;

void Polygon::RecordEdit(const char* operation) {
  // Snapshot polygons are left out, so filling or changing one never pushes a further command.
  if (!mUndoable || mSnapshot || !IsUndoRecording()) return;
  PushUndoCommand(new PolygonEditCommand(this, operation));
}

PolygonVertex* Polygon::AddPoint(float x, float y, float z, bool atFront) {
  RecordEdit("Add point");
  ++mChangeCount;  
  ++sChanges;
  PolygonVertex* point = NewPoint(x, y, z);
  Widen(x, y, z);
  if (atFront)
    mVertices.Prepend(point);
  else
    mVertices.Append(point);
  return point;
}

PolygonVertex* Polygon::InsertPointAfter(PolygonVertex* after, float x, float y, float z) {
  ++mChangeCount;  
  ++sChanges;
  // A null point, or one of another polygon, has no node here; nothing is recorded or inserted
  // then.
  auto* node = NodeOf(mVertices, after);
  if (node == nullptr) return nullptr;
  RecordEdit("Insert point");
  PolygonVertex* point = NewPoint(x, y, z);
  Widen(x, y, z);
  mVertices.InsertAfter(node, point);
  return point;
}

PolygonVertex* Polygon::InsertPoint(float x, float y, float z) {
  // Without an edge there is nothing to search. AddPoint records the edit itself, so this return
  // comes before RecordEdit.
  if (mVertices.GetCount() < 2) return AddPoint(x, y, z, false);
  RecordEdit("Insert point");
  const VisVector_cl position(x, y, z);
  list<PolygonVertex*>::Node* best = nullptr;
  float bestDistance = 1e30f;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* end = node->next != nullptr ? node->next->value : nullptr;
    if (end == nullptr) {
      // An open outline has no edge from its last point back to the first.
      if (!mClosed) break;
      end = mVertices.GetHead()->value;
    }
    const float d = SegmentDistanceSquared(position, node->value->Position(), end->Position());
    // Being strict, the test keeps the earlier of two equally near edges.
    if (d < bestDistance) {
      bestDistance = d;
      best = node;
    }
  }
  PolygonVertex* point = NewPoint(x, y, z);
  Widen(x, y, z);
  if (best != nullptr)
    mVertices.InsertAfter(best, point);
  else
    mVertices.Append(point);
  ++mChangeCount;  
  ++sChanges;
  return point;
}

void Polygon::RemovePoint(PolygonVertex* point) {
  auto* node = NodeOf(mVertices, point);
  if (node != nullptr) {
    RecordEdit("Remove point");
    mVertices.RemoveAt(node);
    delete point;
  }
  ++mChangeCount;  
  ++sChanges;
}

void Polygon::Move(float dx, float dy, float dz) {
  RecordEdit("Move");
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    node->value->x += dx;
    node->value->y += dy;
    node->value->z += dz;
  }
  // A shift leaves the box's size alone, so its corners move along and no pass over the points is
  // needed.
  mBoxMin += VisVector_cl(dx, dy, dz);
  mBoxMax += VisVector_cl(dx, dy, dz);
  ++mChangeCount;  
  ++sChanges;
}

void Polygon::MovePoint(PolygonVertex* point, float dx, float dy, float dz) {
  if (point == nullptr) return;
  RecordEdit("Move point");
  point->x += dx;
  point->y += dy;
  point->z += dz;
  // One moved point can shrink the box as well as widen it, so all points are measured again.
  UpdateBoundingBox();
  ++mChangeCount;  
  ++sChanges;
}

void Polygon::Rotate(float degrees) {
  RecordEdit("Rotate");
  // Taken before the box is reset and before a point moves, so that all points turn about the same
  // centre. At 90 degrees an offset of (10, 0) from it becomes (0, 10); z stays.
  const VisVector_cl c = GetCenter();
  const float r = degrees * 0.017453292f;
  const float cs = std::cos(r), sn = std::sin(r);
  mBoxMin.Set(1e30f, 1e30f, 1e30f);
  mBoxMax.Set(-1e30f, -1e30f, -1e30f);
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    PolygonVertex* p = node->value;
    const float dx = p->x - c.x, dy = p->y - c.y;
    p->x = c.x + cs * dx - sn * dy;
    p->y = c.y + sn * dx + cs * dy;
    Widen(p->x, p->y, p->z);
  }
  ++mChangeCount;  
  ++sChanges;
}

void Polygon::Subdivide(bool smooth) {
  if (mVertices.GetCount() < 2) return;
  RecordEdit("Subdivide");
  ++mChangeCount;  
  ++sChanges;
  auto* p = mVertices.GetHead();
  while (p != nullptr) {
    // Fetched before the insertion: afterwards p->next is the new midpoint, and stepping to it
    // would halve the same edge without end.
    auto* n = p->next;
    bool last = false;
    if (n == nullptr) {
      if (!mClosed) break;
      n = mVertices.GetHead();
      last = true;
    }
    const VisVector_cl P = p->value->Position(), N = n->value->Position();
    VisVector_cl m = (P + N) * 0.5f;
    if (smooth) {
      const auto* q = p->prev != nullptr ? p->prev : mVertices.GetTail();
      const auto* r = n->next != nullptr ? n->next : mVertices.GetHead();
      const VisVector_cl a = P - q->value->Position();
      const VisVector_cl d = N - P;
      const VisVector_cl e = r->value->Position() - N;
      const float la = a.GetLength(), ld = d.GetLength(), le = e.GetLength();
      // A zero-length edge has no turning: the point stays in the middle.
      if (la > 0.0f && ld > 0.0f && le > 0.0f) {
        // Each cross product is the sine of the turn at one end of the edge, and their sum pushes
        // the midpoint to the outer side. For the edge (0,0) to (10,0) of a closed square with
        // corners (10,10) and (0,10), bend is (0,0,-2) and the midpoint goes from (5,0) to
        // (5,-2.5).
        const VisVector_cl bend = d.Cross(a) * (1.0f / (ld * la)) + e.Cross(d) * (1.0f / (le * ld));
        const VisVector_cl bent = m + bend.Cross(d) * 0.125f;
        if (IsFiniteVector(bent)) m = bent;
      }
    }
    mVertices.InsertAfter(p, NewPoint(m.x, m.y, m.z));
    if (last) break;
    p = n;
  }
}

void Polygon::Optimize() {
  if (mVertices.GetCount() < 3) return;
  RecordEdit("Optimize");
  ++mChangeCount;  
  ++sChanges;
  auto* p = mVertices.GetHead();
  for (;;) {
    auto* n = p->next;
    if (n == nullptr) break;
    auto* r = n->next;
    bool lastTest = false;
    if (r == nullptr) {
      if (!mClosed) break;
      r = mVertices.GetHead();
      lastTest = true;
    }
    // The limit is a squared distance, about 5.5 units. Between (0,0) and (100,0) the point (50,5)
    // gives 25 and goes; (50,6) gives 36 and stays. After a removal p stays in place, so the next
    // point is tested against the longer segment. The first point is never a candidate.
    if (SegmentDistanceSquared(n->value->Position(), p->value->Position(), r->value->Position()) < 30.0f) {
      delete n->value;
      mVertices.RemoveAt(n);
      if (lastTest) break;
      continue;
    }
    if (lastTest) break;
    p = n;
  }
}

void Polygon::ToFloor(float offset) {
  RecordEdit("To Floor");
  ++mChangeCount;  
  ++sChanges;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    PolygonVertex* p = node->value;
    // Without a scene the floor counts as 0, and the points end up at the offset itself.
    const float floor =
        gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(p->x, p->y, 32000.0f)) : 0.0f;
    p->z = floor + offset;
    mBoxMin.z = std::min(mBoxMin.z, p->z);
    mBoxMax.z = std::max(mBoxMax.z, p->z);
  }
}

void Polygon::ToFloorByTrace(float offset) {
  RecordEdit("To Floor");
  ++mChangeCount;  
  ++sChanges;
  if (!Vision::IsInitialized()) return;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    PolygonVertex* p = node->value;
    VisTraceLineInfo_t info;
    // The ray runs from 32000 above the point's own height to 32000 below it. A point whose trace
    // fails or hits nothing keeps its height.
    const VisVector_cl from(p->x, p->y, p->z + 32000.0f), to(p->x, p->y, p->z - 32000.0f);
    if (Vision::CollisionToolkit.TraceLine(from, to, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &info) != 0 ||
        !info.detected)
      continue;
    p->z = info.touchPoint.z + offset;
    mBoxMin.z = std::min(mBoxMin.z, p->z);
    mBoxMax.z = std::max(mBoxMax.z, p->z);
  }
}

void Polygon::Flatten() {
  RecordEdit("Flatten");
  ++mChangeCount;  
  ++sChanges;
  const float z = GetCenter().z;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) node->value->z = z;
  mBoxMin.z = z;
  mBoxMax.z = z;
}

void Polygon::Offset(float distance, Polygon& target) const {
  std::vector<VisVector_cl> points;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) points.push_back(node->value->Position());
  const size_t n = points.size();
  std::vector<VisVector_cl> moved(n);
  auto unit = [](float& x, float& y) {
    const float length = std::sqrt(x * x + y * y);
    if (length != 0.0f) {
      x /= length;
      y /= length;
    }
  };
  for (size_t i = 0; i < n; ++i) {
    const VisVector_cl& p = points[i];
    const VisVector_cl& prev = points[i == 0 ? n - 1 : i - 1];
    const VisVector_cl& next = points[i + 1 == n ? 0 : i + 1];
    float ux = prev.x - p.x, uy = prev.y - p.y;
    float vx = next.x - p.x, vy = next.y - p.y;
    unit(ux, uy);
    unit(vx, vy);
    // The sum of the unit vectors to both neighbours points along the bisector of the corner. For
    // (0,0) with neighbours (0,10) and (10,0) and a distance of 2, the candidate is (1.41, 1.41).
    // If it is not inside the outline, the point goes the opposite way, so a positive distance
    // aims inwards.
    float wx = ux + vx, wy = uy + vy;
    unit(wx, wy);
    const float cx = p.x + distance * wx, cy = p.y + distance * wy;
    if (IsInside(cx, cy))
      moved[i].Set(cx, cy, p.z);
    else
      moved[i].Set(p.x - distance * wx, p.y - distance * wy, p.z);
  }
  // Emptied only now that all results are in moved, so the target may be this very polygon.
  target.RemoveAllPoints();
  for (const VisVector_cl& p : moved) target.AddPoint(p, false);
}
