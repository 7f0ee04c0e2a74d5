// The world's cell grid: filing objects, their neighbour passes and partner
// registration, and the immediate removal of objects.
#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phdebugdraw.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phworldode.h"

namespace {

// Truncation toward zero of a grid coordinate that may lie far outside: held
// to +-1e9 first (both exact in float), without a branch.
int Trunc(float v) { return static_cast<int>(std::min(std::max(v, -1e9f), 1e9f)); }

bool SameRange(const int* a, const int* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3]; }

// A mode of NONE also means no external contact, so it is tested apart from the flag, which that
// value need not contain.
bool NoExternal(const PHObject* o) {
  const int mode = o->GetCollisionMode();
  return mode != PHYSIC_COLLISION_NONE ? (mode & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0 : true;
}

}  // namespace

void PHWorld::BuildGrids() {
  // The added cell holds what lies beyond the last full one: an extent of 2.5 cells truncates to 2
  // and gives 3. Each size can reach about 1e9, so the product is tested in 64 bits.
  mNx = Trunc((mBoundsMax[0] - mBoundsMin[0]) / kCellSize) + 1;
  mNy = Trunc((mBoundsMax[1] - mBoundsMin[1]) / kCellSize) + 1;
  // A grid too large to hold (a damaged map) is refused; nothing is filed then.
  if (mNx <= 0 || mNy <= 0 || static_cast<int64_t>(mNx) * mNy > 4000000) {
    LogPrintf("?PHWorld::BuildGrids: %d x %d cells are too many", mNx, mNy);
    mNx = mNy = 0;
    mHasGrid = false;
    mCollisionGrid.clear();
    mCollisionCounts.clear();
    mPhysicsGrid.clear();
    return;
  }
  mCollisionGrid.assign(static_cast<size_t>(mNx) * static_cast<size_t>(mNy), {});
  // Each count mirrors the size of its collision cell, so FileCollisionObject can judge a cell
  // without opening it. Whoever changes a cell must change its count too.
  mCollisionCounts.assign(static_cast<size_t>(mNx) * static_cast<size_t>(mNy), 0);
  mPhysicsGrid.assign(static_cast<size_t>(mNx) * static_cast<size_t>(mNy), {});
  mHasGrid = true;
}

int PHWorld::GetCollisionCellCount(int i, int j) const {
  if (!mHasGrid || i < 0 || j < 0 || i >= mNx || j >= mNy) return 0;
  return static_cast<int>(mCollisionGrid[static_cast<size_t>(i + j * mNx)].size());
}

int PHWorld::GetPhysicsCellCount(int i, int j) const {
  if (!mHasGrid || i < 0 || j < 0 || i >= mNx || j >= mNy) return 0;
  return static_cast<int>(mPhysicsGrid[static_cast<size_t>(i + j * mNx)].size());
}

// Gives the half-open range of cells under the box in x and y: columns from range[0] up to but not
// including range[2], rows from range[1] to range[3]. Height plays no part beyond the finite test.
void PHWorld::ComputeCellRange(const float* box, int* range) const {
  // One test of the six: a box is nearly always finite.
  const int finite = int(std::isfinite(box[0])) & int(std::isfinite(box[1])) & int(std::isfinite(box[2])) &
                     int(std::isfinite(box[3])) & int(std::isfinite(box[4])) & int(std::isfinite(box[5]));
  if (!finite) {
    // Equal ends make an empty range, so an object with a damaged box is filed in no cell.
    range[0] = range[1] = range[2] = range[3] = 0;
    return;
  }
  range[0] = Trunc((box[0] - mBoundsMin[0]) / kCellSize);
  range[1] = Trunc((box[1] - mBoundsMin[1]) / kCellSize);
  // The upper end is one past the cell holding the box's maximum: at 2.5 cells, Trunc(-2.5) is -2
  // and the end is 3, so cell 2 is included. A maximum of exactly 2 also gives 3.
  range[2] = 1 - Trunc(-(box[3] - mBoundsMin[0]) / kCellSize);
  range[3] = 1 - Trunc(-(box[4] - mBoundsMin[1]) / kCellSize);
  // Clamped so that the loops can use the range as indices. A box wholly past the last cell keeps
  // a start at or above the clamped end, and those loops don't run.
  range[0] = std::max(range[0], 0);
  range[1] = std::max(range[1], 0);
  range[2] = std::min(range[2], mNx);
  range[3] = std::min(range[3], mNy);
}

void PHWorld::RemoveFromCells(std::vector<std::vector<PHObject*>>& grid, PHObject* object, const int* range,
                              std::vector<uint32_t>* counts) {
  if (!mHasGrid || range[0] < 0) return;
  for (int i = std::max(range[0], 0); i < std::min(range[2], mNx); ++i)
    for (int j = std::max(range[1], 0); j < std::min(range[3], mNy); ++j) {
      const size_t index = static_cast<size_t>(i + j * mNx);
      auto& cell = grid[index];
      auto it = std::find(cell.begin(), cell.end(), object);
      if (it == cell.end()) continue;
      cell.erase(it);
      if (counts != nullptr) --(*counts)[index];
    }
}

void PHWorld::RemoveFromCollisionCells(PHObject* object, const int* range) {
  RemoveFromCells(mCollisionGrid, object, range, &mCollisionCounts);
}

bool PHWorld::InTested(const std::vector<PHObject*>& list, const PHObject* object) const {
  return std::find(list.begin(), list.end(), object) != list.end();
}

void PHWorld::ReportTestedLimit(std::vector<PHObject*>& list, int which) {
  if (static_cast<int>(list.size()) >= kTestedListLimit) ConPrintf("?exceeding collisioninfoobject limit %d", which);
}

void PHWorld::GetPhysicsObjectBox(PHPhysicsObject* object, float* box) const {
  // Starts inside out, so the first bounds taken replace both ends. With nothing to take, the box
  // stays inverted, and ComputeCellRange turns it into an empty range.
  for (int i = 0; i < 3; ++i) {
    box[i] = 1e38f;
    box[3 + i] = -1e38f;
  }
  const bool direct = object->GetNumBodies() == 1 && object->GetHostObject() == nullptr && object->HasOdeSide();
  if (direct) {
    PHBody* body = object->GetBody(0);
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      dGeomID geom = body->GetGeom(g)->GetOdeGeom();
      if (geom == nullptr) continue;
      dReal aabb[6];
      dGeomGetAABB(geom, aabb);
      for (int i = 0; i < 3; ++i) {
        box[i] = std::min(box[i], static_cast<float>(aabb[2 * i]));
        box[3 + i] = std::max(box[3 + i], static_cast<float>(aabb[2 * i + 1]));
      }
    }
  } else {
    for (int b = 0; b < object->GetNumBodies(); ++b) {
      const float* bounds = object->GetBody(b)->GetBounds();
      for (int i = 0; i < 3; ++i) {
        box[i] = std::min(box[i], bounds[i]);
        box[3 + i] = std::max(box[3 + i], bounds[3 + i]);
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    box[i] -= 30.0f;
    box[3 + i] += 30.0f;
  }
}

void PHWorld::DrawFilingDebug(PHObject* object, const float* box) {
  DrawBoxBounds(box, 255, 255, 255, 3.0f);
  for (int i = 0; i < object->GetCollisionInfoCount(); ++i) {
    const PHCollisionInfo& info = object->GetCollisionInfo(i);
    if (info.collisionPartner != nullptr)
      DrawCollisionObject(static_cast<PHCollisionObject*>(info.collisionPartner), 255, 130, 45, 2.0f);
    else if (info.physicsPartner != nullptr)
      DrawPhysicsObject(static_cast<PHPhysicsObject*>(info.physicsPartner), 255, 130, 45, 2.0f, false);
  }
}

// Rolls the object's contacts, finds the collision objects around it and files it in the cells of
// its box. A null box is measured here. Without events the object is only refiled, and no partners
// are registered.
void PHWorld::FilePhysicsObject(PHPhysicsObject* object, bool withEvents, const float* box) {
  float own[6];
  if (box == nullptr) {
    GetPhysicsObjectBox(object, own);
    box = own;
  }
  // Drawn before RollContacts, which clears the records that the drawing reads.
  if (mDebugDraw) DrawFilingDebug(object, box);
  if (withEvents) RollContacts(object);
  if (!mHasGrid) return;
  // Cleared after RollContacts, not before: an event callback could move another object, and its
  // filing uses the same list.
  mTestedCollision.clear();
  int range[4];
  ComputeCellRange(box, range);
  // An object that needs no simulation and has kept its cells stays filed as it is, and the search
  // for partners is skipped.
  if (!object->NeedsSimulation() && SameRange(range, object->GetCellRange())) return;
  RemoveFromCells(mPhysicsGrid, object, object->GetCellRange());
  for (int i = range[0]; i < range[2]; ++i)
    for (int j = range[1]; j < range[3]; ++j) {
      const size_t cell = static_cast<size_t>(i + j * mNx);
      if (withEvents) {
        for (PHObject* o : mCollisionGrid[cell]) {
          auto* c = static_cast<PHCollisionObject*>(o);
          // The tested list is needed because a large object is met in several cells; without it
          // the pair would be registered once per shared cell.
          if (!c->IsActive() || NoExternal(c) || !BoxesOverlap(c->GetBounds(), box) || InTested(mTestedCollision, c))
            continue;
          RegisterPhysicsPair(object, c);
          mTestedCollision.push_back(c);
        }
      }
      mPhysicsGrid[cell].push_back(object);
    }
  object->SetCellRange(range);
}

// Unlike a physics object, one whose range is unchanged stays in its cells while partners are
// sought. With events, a non-static object is paired with other collision objects; a static one
// looks for resting physics objects, and only if it was repositioned.
void PHWorld::FileCollisionObject(PHCollisionObject* object, bool withEvents) {
  const float* box = object->GetBounds();
  if (mDebugDraw) DrawFilingDebug(object, box);
  if (withEvents) RollContacts(object);
  if (!mHasGrid) return;
  mTestedCollision.clear();
  mTestedPhysics.clear();
  int range[4];
  ComputeCellRange(box, range);
  if (mDebugDraw) {
    const float x0 = mBoundsMin[0] + range[0] * kCellSize, y0 = mBoundsMin[1] + range[1] * kCellSize;
    const float x1 = mBoundsMin[0] + range[2] * kCellSize, y1 = mBoundsMin[1] + range[3] * kCellSize;
    const float z = mBoundsMin[2];
    AddDebugLine(x0, y0, z, x1, y0, z, 255, 255, 255, 2.0f);
    AddDebugLine(x1, y0, z, x1, y1, z, 255, 255, 255, 2.0f);
    AddDebugLine(x1, y1, z, x0, y1, z, 255, 255, 255, 2.0f);
    AddDebugLine(x0, y1, z, x0, y0, z, 255, 255, 255, 2.0f);
  }
  int old[4];
  object->GetCellRange(old[0], old[1], old[2], old[3]);
  const bool same = SameRange(range, old);
  if (!same) RemoveFromCollisionCells(object, old);
  const bool pairs = withEvents && !object->IsStatic();
  // Filed in the same cells the object is in each of them already; else in none.
  const uint32_t alone = same ? 1u : 0u;
  for (int i = range[0]; i < range[2]; ++i)
    for (int j = range[1]; j < range[3]; ++j) {
      const size_t cell = static_cast<size_t>(i + j * mNx);
      if (pairs) {
        // Skips a cell with nobody else in it: the object itself accounts for a count of 1 when it
        // stayed, and for 0 when it was taken out.
        if (mCollisionCounts[cell] != alone)
          for (PHObject* o : mCollisionGrid[cell]) {
            auto* a = static_cast<PHCollisionObject*>(o);
            if (a == object) continue;
            // Filed in every cell of its range: met first where its range and this one both start.
            const int* filed = a->GetCellRange();
            // Two ranges share a block of cells, and the pair is handled only in the first of
            // them. Starts at (2, 3) and (1, 4) meet first in (2, 4); later shared cells are
            // passed over. This relies on each stored range matching the cells the object is filed
            // in.
            if (i != std::max(filed[0], range[0]) || j != std::max(filed[1], range[1])) continue;
            if (!a->IsActive() || NoExternal(a) || !BoxesOverlap(a->GetBounds(), box) || InTested(mTestedCollision, a))
              continue;
            RegisterCollisionPair(a, object);
            mTestedCollision.push_back(a);
            ReportTestedLimit(mTestedCollision, same ? 3 : 1);
          }
      } else if (withEvents && object->GetRepositioned() != 0) {
        for (PHObject* o : mPhysicsGrid[cell]) {
          auto* p = static_cast<PHPhysicsObject*>(o);
          if (!p->IsSimulated() || !p->IsAtRest() || NoExternal(p) || InTested(mTestedPhysics, p)) continue;
          float pbox[6];
          GetPhysicsObjectBox(p, pbox);
          if (!BoxesOverlap(pbox, box)) continue;
          RegisterPhysicsPair(p, object);
          mTestedPhysics.push_back(p);
          ReportTestedLimit(mTestedPhysics, same ? 4 : 2);
        }
      }
      if (!same) {
        mCollisionGrid[cell].push_back(object);
        ++mCollisionCounts[cell];
      }
    }
  object->SetCellRange(range[0], range[1], range[2], range[3]);
}

void PHWorld::RegisterPhysicsPair(PHPhysicsObject* p, PHCollisionObject* c) {
  const bool pExternal = !NoExternal(p);
  if (PHCollisionMesh* mesh = c->GetCollisionMesh()) {
    // A static mesh that was repositioned marks the physics object as pushed, unless the mesh's
    // owner has NORESPONSE set.
    if (c->IsStatic() && c->GetRepositioned() != 0 && (c->GetCollisionMode() & PHYSIC_COLLISION_NORESPONSE) == 0)
      p->SetPushed(true);
    if (pExternal) p->AddCollisionInfo(c, nullptr, mesh);
  } else if (pExternal) {
    p->AddCollisionInfo(c, nullptr, nullptr);
  }
  c->AddCollisionInfo(nullptr, p, nullptr);
}

void PHWorld::RegisterCollisionPair(PHCollisionObject* a, PHCollisionObject* c) {
  const int inC = c->AddCollisionInfo(a, nullptr, a->GetCollisionMesh());
  const int inA = a->AddCollisionInfo(c, nullptr, c->GetCollisionMesh());
  // The oriented test runs only if at least one of the two asks for it; otherwise both are
  // recorded as partners but not marked touched here.
  if (!a->GetBoxContact() && !c->GetBoxContact()) return;
  const VisVector_cl ha(a->GetBoxWidth() / 2, a->GetBoxHeight() / 2, a->GetBoxLength() / 2);
  const VisVector_cl hc(c->GetBoxWidth() / 2, c->GetBoxHeight() / 2, c->GetBoxLength() / 2);
  if (!OrientedBoxesOverlap(a->GetPosition(), a->GetRotation(), ha, c->GetPosition(), c->GetRotation(), hc)) return;
  if (inA >= 0) a->GetCollisionInfo(inA).touched = true;
  if (inC >= 0) c->GetCollisionInfo(inC).touched = true;
}

void PHWorld::ObjectMoved(PHObject* object) {
  if (object == nullptr || object->GetWorld() != this) return;
  if (object->GetKind() == PHObject::kPhysicsObject) {
    FilePhysicsObject(static_cast<PHPhysicsObject*>(object), true, nullptr);
    return;
  }
  auto* c = static_cast<PHCollisionObject*>(object);
  // The box must be renewed before filing, which reads it through GetBounds; otherwise the object
  // would be filed at its old place.
  c->UpdateBox();
  FileCollisionObject(c, true);
  SyncCollisionBody(c);
}

bool PHWorld::ObjectMovedWithCheck(PHCollisionObject* object) {
  ObjectMoved(object);
  TestCollisionObjectFit(object, 4.0f, true, false, 0.0f);
  return false;
}

// ---------------------------------------------------------------- removal

void PHWorld::LinkRecordedPartners(PHObject* object) {
  // Both lists are linked, because RemoveFromAllPartnerLists visits only the holders linked to the
  // object. A record left unlinked would go on naming its partner after that partner's removal.
  for (int i = 0; i < object->GetCollisionInfoCount(); ++i) {
    object->LinkPartner(object->GetCollisionInfo(i).collisionPartner);
    object->LinkPartner(object->GetCollisionInfo(i).physicsPartner);
  }
  for (int i = 0; i < object->GetPreviousCollisionInfoCount(); ++i) {
    object->LinkPartner(object->GetPreviousCollisionInfo(i).collisionPartner);
    object->LinkPartner(object->GetPreviousCollisionInfo(i).physicsPartner);
  }
}

// Only the objects linked to it can hold a record naming it.
void PHWorld::RemoveFromAllPartnerLists(PHObject* object) {
  // The links are cut after the loop, because the loop still walks the list of holders.
  for (PHObject* holder : object->mNamedBy) holder->RemoveCollisionInfos(object);
  object->UnlinkAll();
}

void PHWorld::RemovePhysicsObject(PHPhysicsObject* object) {
  if (object == nullptr || object->GetWorld() != this) return;
  // During a step the removal is only queued, so for now the object keeps its world, its records
  // and its cells.
  if (mStepping)
    mPending.push_back({object, 1});
  else
    RemovePhysicsNow(object);
}

void PHWorld::RemoveCollisionObject(PHCollisionObject* object) {
  if (object == nullptr || object->GetWorld() != this) return;
  if (mStepping)
    mPending.push_back({object, 1});
  else
    RemoveCollisionNow(object);
}

void PHWorld::RemovePhysicsNow(PHPhysicsObject* object) {
  if (object == nullptr || object->GetWorld() != this) return;
  DestroyODEObject(object);
  // The order matters: with the current list empty, FireContactEvents reports an end for each
  // previous partner and no beginning. Only then may the previous list go.
  object->ClearCollisionInfos();
  object->SetEntity(nullptr);
  FireContactEvents(nullptr, object);
  object->ClearPreviousCollisionInfos();
  RemoveFromAllPartnerLists(object);
  auto it = std::find(mPhysicsObjects.begin(), mPhysicsObjects.end(), object);
  if (it != mPhysicsObjects.end()) mPhysicsObjects.erase(it);
  RemoveFromCells(mPhysicsGrid, object, object->GetCellRange());
  const int none[4] = {-1, -1, -1, -1};
  // Reset only after the cells were cleared with the old range. RemoveFromCells takes a negative
  // start to mean that the object is filed nowhere.
  object->SetCellRange(none);
  object->SetWorld(nullptr);
}

void PHWorld::RemoveCollisionNow(PHCollisionObject* object) {
  if (object == nullptr || object->GetWorld() != this) return;
  // Same order as in RemovePhysicsNow up to the events, but the world pointer is dropped soon
  // after them, so the steps that follow see an object without a world.
  object->ClearCollisionInfos();
  object->SetEntity(nullptr);
  FireContactEvents(object, nullptr);
  object->ClearPreviousCollisionInfos();
  object->SetWorld(nullptr);
  RemoveFromAllPartnerLists(object);
  RemoveSteppedObject(object);
  DestroyCapsuleBody(object);
  auto it = std::find(mCollisionObjects.begin(), mCollisionObjects.end(), object);
  if (it != mCollisionObjects.end()) mCollisionObjects.erase(it);
  RemoveFromCollisionCells(object, object->GetCellRange());
  object->SetCellRange(-1, -1, -1, -1);
}
