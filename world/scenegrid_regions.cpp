// SceneGrid: the bank regions. At map save every cell gets the label of the
// bank it belongs to, flooded from the two banks of each bridge install
// point; water, blocked and outside cells keep their own bytes.
#include <cstring>
#include <vector>

#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"
#include "world/scenegrid.h"
#include "world/terraintype.h"

namespace {

// The region map holds one byte per cell, so this count is also its size in bytes.
constexpr int kCellCount = SceneGrid::kWidth * SceneGrid::kWidth;
// One fewer than the cells: the flood stack's capacity.
constexpr size_t kStackLimit = 65535;

// Actors of this name are passed over when the cells are marked, so they can cover ground without
// blocking it.
bool Ignored(EActor* actor) { return actor->GetName() == "ign_area"; }

// The first overlap of a 128-unit probe at the corner with the object's
// route-finder shapes.
bool BlocksCorner(EGenericObject* object, float x, float y) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Without a route finder there are no shapes to test, and the object blocks nothing.
  if (router == nullptr) return false;
  const float half = 0.5f * (object->mBox.m_vMax.z - object->mBox.m_vMin.z);
  // The probe is unrotated, has half extents of 64 units in x and y, and is as tall as the
  // object's box. It is centred on the object's own z, so the ground height at the corner plays no
  // part.
  const OrientedBox probe(VisVector_cl(64.0f, 64.0f, half), VisVector_cl(x, y, object->mPosition.z), VisMatrix3x3_cl());
  const int count = router->GetNumShapes(object);
  for (int i = 0; i < count; ++i) {
    ECollisionObject* shape = router->GetShape(object, i);
    // Only box shapes can block a corner; null entries and other kinds of shape are skipped.
    ECollisionBox* box = shape != nullptr ? shape->AsBox() : nullptr;
    if (box != nullptr && probe.Intersects(box->GetBox())) return true;
  }
  return false;
}

}  // namespace

void SceneGrid::BuildRegionMap() {
  // 0 means not yet labelled. The flood enters only cells that hold 0, so the marking loop has to
  // run before it: the bytes written there are the walls between the banks.
  std::memset(mRegions, 0, kCellCount);
  const Polygon* outer = gScene != nullptr ? &gScene->mMapOuterBoundaries : nullptr;
  for (int row = 0; row < kWidth; ++row)
    for (int column = 0; column < kWidth; ++column) {
      uint8_t& region = mRegions[row * kWidth + column];
      const float x = column * kCellSize - kHalfExtent, y = row * kCellSize - kHalfExtent;
      // An outline without vertices counts as no outline, so no cell is marked outside.
      if (outer != nullptr && outer->GetVertexCount() > 0 && !outer->IsInside(x, y)) {
        region = kRegionOutside;
        continue;
      }
      const Cell& cell = GetCell(column, row);
      // Water wins over blocked. It ends the scan at once, while a blocked cell scans on because a
      // later water area may still replace the byte. Solid objects are tested only until something
      // blocks, which spares further shape tests.
      for (int i = 0; i < cell.GetCount(); ++i) {
        EActor* actor = cell[i].actor;
        if (actor->mType == ACTOR_VIRTUAL) {
          auto* area = static_cast<EVirtualObject*>(actor);
          if (area->GetTerrainValue(TERRAIN_OFFROAD) != 0.0f || Ignored(area)) continue;
          if (area->IsWaterArea()) {
            region = kRegionWater;
            break;
          }
          region = kRegionBlocked;
        } else if (IsSolidActorType(actor) && region != kRegionBlocked) {
          auto* object = static_cast<EGenericObject*>(actor);
          if (object->GetTerrainValue(TERRAIN_OFFROAD) != 0.0f || Ignored(object)) continue;
          if (object->mPrototype != nullptr && object->mPrototype->mContainerVolume != nullptr) continue;
          if (BlocksCorner(object, x, y)) region = kRegionBlocked;
        }
      }
    }

  // Banks from the bridge install points.
  auto flood = [&](int start, uint8_t label) {
    std::vector<int> stack{start};
    mRegions[start] = label;
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      const int column = cell % kWidth, row = cell / kWidth;
      const int next[4][2] = {{column - 1, row}, {column, row + 1}, {column + 1, row}, {column, row - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= kWidth || n[1] >= kWidth) continue;
        const int index = n[1] * kWidth + n[0];
        if (mRegions[index] != 0) continue;
        mRegions[index] = label;
        stack.push_back(index);
      }
    }
  };
  int counter = 1;
  if (gScene != nullptr) {
    // The limit is tested once per bridge, and a bridge can use up two labels, so 251 is the
    // highest label given.
    for (auto* n = gScene->mBridgeInstallPoints.First(); n != nullptr && counter <= 250;
         n = gScene->mBridgeInstallPoints.Next(n)) {
      EBridgeInstallPoint* bridge = n->value;
      // Reuses the label under a target point or floods a new one from it. If the first bridge
      // made 1 and 2 and the second bridge's first point lies in region 2, that side gets 2 again,
      // and its other point on unlabelled ground starts 3. On false, out is left as it was.
      auto bank = [&](int kind, uint8_t& out) {
        const VisVector_cl p = bridge->GetTargetPoint(nullptr, kind, nullptr);
        const int column = Index(p.x), row = Index(p.y);
        if (column < 0 || row < 0 || column >= kWidth || row >= kWidth) return false;
        const int index = row * kWidth + column;
        if (mRegions[index] >= kRegionWater) return false;
        if (mRegions[index] > 0) {
          out = mRegions[index];
        } else {
          out = uint8_t(counter);
          flood(index, uint8_t(counter));
          ++counter;
        }
        return true;
      };
      // The second side is looked up only when the first one found a bank; otherwise neither
      // member is written.
      if (bank(29, bridge->mRegionA)) bank(27, bridge->mRegionB);
    }
  }
  // Ground that no flood reached turns blocked here, so the next pass treats it as one area with
  // the blocked cells beside it.
  for (int i = 0; i < kCellCount; ++i)
    if (mRegions[i] == 0) mRegions[i] = kRegionBlocked;

  // Blocked areas inside a single bank take its label.
  std::vector<uint8_t> scratch(kCellCount, 0);
  std::vector<int> area;
  for (int row = 0; row < kWidth; ++row)
    for (int column = 0; column < kWidth; ++column) {
      const int start = row * kWidth + column;
      if (mRegions[start] != kRegionBlocked || scratch[size_t(start)] != 0) continue;
      std::vector<int> stack{start};
      area.clear();
      // label is the first bank met along the area's border, and contacts rises only for a byte
      // that differs from it. Borders of 3, 3, 3 give 1 contact; 3, 5 give 2.
      int label = -1, contacts = 0;
      bool full = false;
      while (!stack.empty() && !full) {
        const int cell = stack.back();
        stack.pop_back();
        // Cells are marked when popped, not when pushed, so one cell can wait on the stack several
        // times. The repeats are dropped here.
        if (cell < 0 || cell >= kCellCount || scratch[size_t(cell)] != 0) continue;
        scratch[size_t(cell)] = 1;
        area.push_back(cell);
        const int c = cell % kWidth, r = cell / kWidth;
        const int next[4][2] = {{c - 1, r}, {c, r + 1}, {c + 1, r}, {c, r - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= kWidth || n[1] >= kWidth) continue;
          const int index = n[1] * kWidth + n[0];
          // A visited neighbour reads as blocked, so it is skipped below and not counted as a
          // contact.
          const uint8_t byte = scratch[size_t(index)] == 0 ? mRegions[index] : kRegionBlocked;
          if (byte == kRegionBlocked) {
            if (scratch[size_t(index)] != 0) continue;
            if (stack.size() >= kStackLimit) {
              // A full stack ends the walk with what it found.
              full = true;
              break;
            }
            stack.push_back(index);
          } else if (byte != kRegionOutside && byte != kRegionWater) {
            if (label == -1) {
              label = byte;
              contacts = 1;
            } else if (byte != label) {
              ++contacts;
            }
          }
        }
      }
      // With no contact or with several banks the area stays blocked, since no single label fits
      // it.
      if (contacts == 1)
        for (int cell : area) mRegions[cell] = uint8_t(label);
    }
}

// Returns the point's own label, or else looks outwards for the first cell with one. If none turns
// up within 49 steps, the cell's own water, blocked or outside byte comes back, so callers have to
// compare the result with kRegionWater.
uint8_t SceneGrid::FindNearestRegion(const VisVector_cl& point) const {
  const int column = Index(point.x), row = Index(point.y);
  const uint8_t own = GetRegion(column, row);
  if (own < kRegionWater) return own;
  for (int i = 0; i < 50; ++i) {
    // Only the four straight and four diagonal directions are looked at, not the whole ring.
    // Nearness is counted in steps: a diagonal hit at step 3, about 4.2 cells away, comes before a
    // straight one at step 4.
    const int offsets[8][2] = {{i, 0}, {-i, 0}, {0, i}, {0, -i}, {-i, -i}, {-i, i}, {i, -i}, {i, i}};
    for (const auto& o : offsets) {
      const int c = column + o[0], r = row + o[1];
      if (c < 0 || r < 0 || c >= kWidth || r >= kWidth) continue;
      const uint8_t region = mRegions[r * kWidth + c];
      if (region < kRegionWater) return region;
    }
  }
  return own;
}
