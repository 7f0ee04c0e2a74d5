// The world's queries: the line trace that walks the grid cells along a segment and merges the
// objects' and the world mesh's hits, the move test against one object, and the penetration
// depth of a physics object in its surroundings.
#include <algorithm>
#include <cmath>

#include "engine/core/vision.h"
#include "physics/phbody.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phprofiling.h"
#include "physics/phtraceresult.h"
#include "physics/phworldode.h"

namespace {

// Squared distances start from this value, so a reported hit below it wins the strict comparison
// with the best so far.
constexpr float kQueryFar = 1e38f;
constexpr int kProfileTraceLine = 3916;

int QueryTrunc(float v) {
  // The negated comparison also catches NaN, which compares false with everything and so becomes
  // 1000000000.
  if (!(v < 1e9f)) return 1000000000;
  if (!(v > -1e9f)) return -1000000000;
  return static_cast<int>(v);
}

bool NoTrace(const PHObject* o) { return (o->GetCollisionMode() & PHYSIC_COLLISION_NOTRACELINE) != 0; }

// The farther of the first two crossings of the segment with the cell's borders, or the end when
// that is nearer to the start.
VisVector_cl ClipToCell(const VisVector_cl& start, const VisVector_cl& end, float x0, float y0, float x1, float y1) {
  // Crossings are kept as fractions of the segment, so the returned point has its z interpolated
  // too. From (0, 5) to (20, 5) with a cell of 0 to 10 on both axes, the borders x = 0 and x = 10
  // give 0 and 0.5, and the farther one yields (10, 5).
  const VisVector_cl d = end - start;
  float t[2];
  int found = 0;
  const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
  for (int k = 0; k < 2 && found < 2; ++k) {
    // A segment parallel to these borders has no crossing with them, and going on would divide by
    // zero.
    if (d.x == 0.0f) break;
    const float s = (xs[k] - start.x) / d.x;
    const float y = start.y + d.y * s;
    if (s >= 0.0f && s <= 1.0f && y >= y0 && y <= y1) t[found++] = s;
  }
  // The y borders are tried with whatever room the x borders left in t. A segment leaving through
  // a corner may enter the same fraction twice, which does no harm because both name one point.
  for (int k = 0; k < 2 && found < 2; ++k) {
    if (d.y == 0.0f) break;
    const float s = (ys[k] - start.y) / d.y;
    const float x = start.x + d.x * s;
    if (s >= 0.0f && s <= 1.0f && x >= x0 && x <= x1) t[found++] = s;
  }
  // No crossing is found when both ends lie inside the cell, and the piece then runs to the end.
  if (found == 0) return end;
  const float far = found == 2 ? std::fmax(t[0], t[1]) : t[0];
  return start + d * far;
}

}  // namespace

// ---------------------------------------------------------------- line trace

bool PHWorld::TraceLine(const VisVector_cl& start, const VisVector_cl& end, bool meshRequired, PHTraceResult& result,
                        PHCollisionObject* ignoredCollision1, PHPhysicsObject* ignoredPhysics1, int flags, bool filter1,
                        bool filter2, bool filter3, bool useInterpolated, PHCollisionObject* ignoredCollision2,
                        PHPhysicsObject* ignoredPhysics2) {
  PHProfileScope scope(kProfileTraceLine);
  // The hit fields are cleared before the range check, so an out-of-range call also returns
  // without an object, a geom or a mesh flag. On false the triangle and the hit point keep what
  // the caller had in them.
  result.hitObject = nullptr;
  result.hitGeom = nullptr;
  result.meshFlag = 0;
  result.material = PHTraceMaterial();
  float best = kQueryFar;
  bool found = false;
  if (!PHInRange(start) || !PHInRange(end)) return false;
  // The walk runs with all three filters off. The caller's filters are set after it, before the
  // world mesh is traced as a whole.
  mCollisionManager->SetTraceFilter(false, false, false);

  const float sgx = (start.x - mBoundsMin[0]) / kCellSize, sgy = (start.y - mBoundsMin[1]) / kCellSize;
  const float egx = (end.x - mBoundsMin[0]) / kCellSize, egy = (end.y - mBoundsMin[1]) / kCellSize;
  // Rows climbed per column. A segment that stays at one x gets a huge finite slope instead of a
  // division by zero, and the endRow test then ends its row loop. With sgx = egx = 2.5, column 2
  // alone is visited, from the start row to the end row.
  const float slope = egx - sgx == 0.0f ? 268435456.0f : (egy - sgy) / (egx - sgx);
  int c = QueryTrunc(sgx);
  const int h = sgx < egx ? 1 : -1;
  const int v = sgy < egy ? 1 : -1;
  const float boundary = h > 0 ? static_cast<float>(c + 1) : static_cast<float>(c);
  const float distance = h > 0 ? boundary - sgx : sgx - boundary;
  // The height at which the segment leaves its first column. From (1.25, 0.5) to (3.5, 2.75) in
  // cells the slope is 1 and the border at 2 is 0.75 away, so exitY is 1.25 and column 1 covers
  // rows 0 and 1. Column 2 then runs from 1.25 to 2.25, rows 1 and 2.
  float exitY = sgy + distance * static_cast<float>(h) * slope;
  float entryY = sgy;
  // One column past the last in walking direction, as the loop excludes e. An end at 3.5 gives 4
  // when walking right and 2 when walking left.
  int e = QueryTrunc(egx) + h;
  if (e > mNx) e = mNx;
  if (c > mNx - 1) c = mNx - 1;
  // Both end columns lie below 0, so c and e are made equal and no cell is visited.
  if (c < 0 && e - h < 0) {
    c = e = 0;
  } else {
    // Walking left, e may be -1 so that column 0 is still visited.
    if (e < -1) e = -1;
    if (c < 0) c = 0;
  }
  const int endRow = QueryTrunc(egy);
  // Where the last visited cell's piece of the segment ends: the world mesh is asked only for the
  // faces around the piece since then, as the nearer ones were asked for in the cells before.
  VisVector_cl from = start;
  // The direction test matters after the limits above, which can put e behind c. In a grid of 10
  // columns a segment from column 15 to 12 gets c = 9 and e = 10 with h = -1; testing c != e alone
  // would walk away from e. The walk ends with the first cell that yields a hit.
  while (mHasGrid && c != e && (h > 0 ? c < e : c > e) && !found) {
    const int rowEnd = QueryTrunc(exitY) + v;
    for (int row = QueryTrunc(entryY); row != rowEnd && !found; row += v) {
      // In the last column exitY lies on the segment's extension beyond its end, so the rows are
      // also bounded by the row of the end.
      if ((v > 0 && row > endRow) || (v < 0 && row < endRow)) break;
      // A row outside the grid is skipped instead of ending the loop, since a segment that starts
      // below the grid can still climb into it.
      if (row < 0 || row >= mNy) continue;
      const float x0 = mBoundsMin[0] + kCellSize * static_cast<float>(c);
      const float y0 = mBoundsMin[1] + kCellSize * static_cast<float>(row);
      const VisVector_cl clip = ClipToCell(start, end, x0, y0, x0 + kCellSize, y0 + kCellSize);
      if (mDebugDraw)
        Vision::Game.DrawSingleLine2D(4.0f * c + 2.0f, 4.0f * row + 170.0f, 4.0f * c + 2.0f, 4.0f * row + 173.0f,
                                      VColorRef(0, 255, 0, 255), 3.0f);
      const size_t cell = static_cast<size_t>(c + row * mNx);
      // Bit 1 of flags asks for the objects, bit 2 for the world mesh.
      if ((flags & 1) != 0) {
        // Collision objects, then physics objects: the nearest hit of the cell.
        float cellBest = kQueryFar;
        PHTraceResult cellHit;
        bool any = false;
        for (PHObject* o : mCollisionGrid[cell]) {
          auto* object = static_cast<PHCollisionObject*>(o);
          if (!object->IsActive() || object == ignoredCollision1 || object == ignoredCollision2 || NoTrace(object))
            continue;
          PHTraceResult hit;
          float distSq = kQueryFar;
          if (!mCollisionManager->TraceCollisionObject(start, end, object, &hit.triangle, &hit.hitPoint, &distSq,
                                                       &hit.material))
            continue;
          if (distSq < cellBest) {
            cellBest = distSq;
            cellHit = hit;
            cellHit.hitObject = object;
            cellHit.hitGeom = nullptr;
            cellHit.meshFlag = 0;
            any = true;
          }
        }
        for (PHObject* o : mPhysicsGrid[cell]) {
          auto* object = static_cast<PHPhysicsObject*>(o);
          if (!object->IsSimulated() || object == ignoredPhysics1 || object == ignoredPhysics2 || NoTrace(object))
            continue;
          PHTraceResult hit;
          float geomDistSq = kQueryFar, meshDistSq = kQueryFar;
          VisVector_cl meshHit;
          if (!mCollisionManager->TracePhysicsObject(start, end, object, meshRequired, &hit.triangle, &hit.geomHitPoint,
                                                     &geomDistSq, &meshHit, &meshDistSq, &hit.hitGeom, &hit.meshFlag,
                                                     &hit.material, useInterpolated))
            continue;
          // With a mesh flag the mesh's point and distance compete with the other hits, otherwise
          // the geom's do. The geom's point stays available in geomHitPoint either way.
          hit.hitPoint = hit.meshFlag != 0 ? meshHit : hit.geomHitPoint;
          const float distSq = hit.meshFlag != 0 ? meshDistSq : geomDistSq;
          if (distSq < cellBest) {
            cellBest = distSq;
            cellHit = hit;
            // A null hitObject marks the hit as not belonging to a collision object; hitGeom holds
            // what the trace reported.
            cellHit.hitObject = nullptr;
            any = true;
          }
        }
        if (any && cellBest < best) {
          best = cellBest;
          result = cellHit;
          found = true;
        }
      }
      // An external world mesh is asked here, cell by cell, and any other one once after the walk.
      // It comes after the cell's objects and must be nearer than their best hit to replace it.
      if ((flags & 2) != 0 && mWorldMesh != nullptr && mWorldMesh->IsExternal()) {
        // The margin of 0.1 keeps the box from being flat when the piece is parallel to an axis.
        // From (0, 5, 2) to (10, 5, 2) it spans 4.9 to 5.1 in y and 1.9 to 2.1 in z.
        const float box[6] = {std::fmin(from.x, clip.x) - 0.1f, std::fmin(from.y, clip.y) - 0.1f,
                              std::fmin(from.z, clip.z) - 0.1f, std::fmax(from.x, clip.x) + 0.1f,
                              std::fmax(from.y, clip.y) + 0.1f, std::fmax(from.z, clip.z) + 0.1f};
        PHTraceTriangle triangle;
        VisVector_cl hit;
        float distSq = kQueryFar;
        if (mCollisionManager->TraceMeshFaces(start, clip, mWorldMesh, box, &triangle, &hit, &distSq) &&
            distSq < best) {
          best = distSq;
          result.hitPoint = hit;
          result.hitObject = nullptr;
          result.hitGeom = nullptr;
          result.meshFlag = 0;
          result.triangle = triangle;
          result.material = PHTraceMaterial();
          found = true;
        }
      }
      from = clip;
    }
    c += h;
    entryY = exitY;
    exitY += static_cast<float>(h) * slope;
  }

  // This setting outlives the call, because the collision manager keeps it. It is made whether or
  // not the walk found a hit or a world mesh exists.
  mCollisionManager->SetTraceFilter(filter1, filter2, filter3);
  if ((flags & 2) != 0 && mWorldMesh != nullptr && !mWorldMesh->IsExternal()) {
    PHTraceTriangle triangle;
    VisVector_cl hit;
    float distSq = kQueryFar;
    PHTraceMaterial material;
    if (mCollisionManager->TraceMesh(start, end, mWorldMesh, nullptr, &triangle, &hit, &distSq, &material) &&
        distSq < best) {
      result.hitPoint = hit;
      result.hitObject = nullptr;
      result.hitGeom = nullptr;
      result.meshFlag = 0;
      result.triangle = triangle;
      result.material = material;
      return true;
    }
  }
  return found;
}

// The cell is the one TraceLine's walk visits for such a segment: its column and row by QueryTrunc,
// none outside the grid.
bool PHWorld::VerticalTraceMayHit(const VisVector_cl& start, const VisVector_cl& end,
                                  bool (*candidate)(const PHObject*), bool filter1, bool filter2, bool filter3) {
  // Out of range the trace answers no hit before it touches the filters.
  if (!PHInRange(start) || !PHInRange(end)) return false;
  // True means that the trace has to be run. For a segment that is not vertical no cell is looked
  // at, and the answer is true.
  if (start.x != end.x || start.y != end.y) return true;
  const int column = QueryTrunc((start.x - mBoundsMin[0]) / kCellSize);
  const int row = QueryTrunc((start.y - mBoundsMin[1]) / kCellSize);
  if (mHasGrid && column >= 0 && column < mNx && row >= 0 && row < mNy) {
    const size_t cell = static_cast<size_t>(column + row * mNx);
    // Inactive and ignored objects are not sorted out here as in TraceLine; the candidate function
    // alone decides, and the first object it accepts ends the search.
    for (PHObject* o : mCollisionGrid[cell])
      if (candidate(o)) return true;
    for (PHObject* o : mPhysicsGrid[cell])
      if (candidate(o)) return true;
  }
  // The answer false replaces the trace, so the filters are left as TraceLine would leave them.
  // The true answers need not do this, since TraceLine sets them itself.
  mCollisionManager->SetTraceFilter(filter1, filter2, filter3);
  return false;
}

// ---------------------------------------------------------------- one object

bool PHWorld::CheckObjectMove(const VisVector_cl& start, const VisVector_cl& end, PHObject* object,
                              PHTraceResult& result) {
  if (object == nullptr) return false;
  if (object->GetKind() == PHObject::kPhysicsObject) {
    float geomDistSq = kQueryFar, meshDistSq = kQueryFar;
    VisVector_cl meshHit;
    unsigned char meshFlag = 0;
    // The object is traced whatever its simulation state or its no-traceline mode, and the filters
    // stay as last set. The mesh flag goes into a local, so result.meshFlag is not written.
    const bool hit = mCollisionManager->TracePhysicsObject(
        start, end, static_cast<PHPhysicsObject*>(object), false, &result.triangle, &result.geomHitPoint, &geomDistSq,
        &meshHit, &meshDistSq, &result.hitGeom, &meshFlag, &result.material, false);
    result.hitPoint = result.geomHitPoint;
    result.hitObject = nullptr;
    return hit;
  }
  float distSq = kQueryFar;
  const bool hit =
      mCollisionManager->TraceCollisionObject(start, end, static_cast<PHCollisionObject*>(object), &result.triangle,
                                              &result.hitPoint, &distSq, &result.material);
  // The object is entered even when nothing was hit, so the return value has to be checked first.
  result.hitObject = static_cast<PHCollisionObject*>(object);
  result.hitGeom = nullptr;
  return hit;
}

// ---------------------------------------------------------------- penetration

int PHWorld::CheckObjectCollision(PHPhysicsObject* object, float& deepest) {
  // The depth is delivered through this parameter; the return value is 0 on every path.
  deepest = 0.0f;
  if (object == nullptr) return 0;
  if (object->GetWorld() == this) {
    // The object is filed anew so that the search below uses its present cells. Removal needs the
    // range under which it was filed, so it must come before the range is reset.
    RemoveFromCells(mPhysicsGrid, object, object->GetCellRange());
    // A range of -1 covers no cell: the loops below would run from 0 up to -1.
    const int none[4] = {-1, -1, -1, -1};
    object->SetCellRange(none);
    FilePhysicsObject(object, true, nullptr);
  }
  const bool withWorld = mWorldMesh != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0;
  const int before = object->GetCollisionInfoCount();
  if (withWorld) object->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
  // Comparing the counts shows whether the mesh was really added. Dropping the last entry without
  // that would remove one that was there before the call.
  const bool registered = object->GetCollisionInfoCount() > before;
  const bool external = (object->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) == 0;
  std::vector<PHPhysicsObject*> others;
  if (external && mHasGrid) {
    const int* range = object->GetCellRange();
    // The range is half open, first column and row, then the column and row past the last. A range
    // of 2, 3, 4, 5 visits columns 2 and 3 in rows 3 and 4.
    for (int i = std::max(range[0], 0); i < std::min(range[2], mNx); ++i)
      for (int j = std::max(range[1], 0); j < std::min(range[3], mNy); ++j)
        for (PHObject* o : mPhysicsGrid[static_cast<size_t>(i + j * mNx)]) {
          auto* other = static_cast<PHPhysicsObject*>(o);
          if (other == object || !other->IsSimulated() ||
              (other->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0)
            continue;
          // An object spanning several cells is listed in each of them but must be tested once.
          if (std::find(others.begin(), others.end(), other) == others.end()) others.push_back(other);
        }
  }
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    PHBody* body = object->GetBody(b);
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      PHGeom* geom = body->GetGeom(g);
      int count = 0;
      body->UpdateGeomBounds(g);
      mCollisionManager->CollideGeom(object->GetCollisionInfos(), object->GetCollisionInfoCount(), geom,
                                     body->GetGeomWorldPosition(g), body->GetGeomWorldRotation(g), mContactsA.data(),
                                     static_cast<int>(mContactsA.size()), count);
      // The largest depth is kept, not a sum, and it starts at 0, so a negative depth has no
      // effect.
      for (int k = 0; k < count; ++k) deepest = std::fmax(deepest, mContactsA[static_cast<size_t>(k)].depth);
      if (geom->GetOdeGeom() == nullptr) continue;
      for (PHPhysicsObject* other : others)
        for (int ob = 0; ob < other->GetNumBodies(); ++ob) {
          PHBody* otherBody = other->GetBody(ob);
          // Each side's mode switches on its own test, and either test can rule the pair out.
          // Collide bits 6 against category bits 1 share no bit, so the pair is skipped if this
          // object uses categories.
          if ((object->GetCollisionMode() & PHYSIC_COLLISION_USECATEGORIES) != 0 &&
              (otherBody->GetCategoryBits() & body->GetCollideBits()) == 0)
            continue;
          if ((other->GetCollisionMode() & PHYSIC_COLLISION_USECATEGORIES) != 0 &&
              (otherBody->GetCollideBits() & body->GetCategoryBits()) == 0)
            continue;
          for (int og = 0; og < otherBody->GetNumGeoms(); ++og) {
            dGeomID otherGeom = otherBody->GetGeom(og)->GetOdeGeom();
            if (otherGeom == nullptr) continue;
            dContactGeom contact;
            // One contact per pair is requested, so the depth is that of the contact ODE returns
            // first.
            if (dCollide(geom->GetOdeGeom(), otherGeom, 1, &contact, sizeof(dContactGeom)) > 0)
              deepest = std::fmax(deepest, static_cast<float>(contact.depth));
          }
        }
    }
  }
  if (registered) object->DropLastCollisionInfo();
  return 0;
}
