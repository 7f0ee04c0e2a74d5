// The merging of neighbouring static boxes and the corner limits of the
// static outlines.
#include <cmath>

#include "router/ecollisionbox.h"
#include "router/erouterenvironment.h"
#include "router/eroutergrid.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

float Volume(const OrientedBox& box) { return 8.0f * box.mExtents.x * box.mExtents.y * box.mExtents.z; }

// The box stands on the ground: an axis near vertical and the ground under
// its centre above its bottom less 50.
bool OnGround(ECollisionBox& box, float& footprint) {
  footprint = box.GetBox().GetTopFaceArea(0.9f);
  if (!(footprint > 0.0f)) return false;
  const VisVector_cl& c = box.GetBox().mCentre;
  return GetRouterWorld().GroundHeightAt(c.x, c.y) > box.GetMin().z - 50.0f;
}

}  // namespace

// Looks through the cells the box covers and one ring more, clamped to the grid, and gives the
// first fitting partner, not the best one. The answer is a cell and an index in it, so it holds
// just until the cells change; MergeBoxes reads it at once.
bool ERouterGrid::FindMergePartner(ECollisionBox& a, int& cellIndex, int& entryIndex) {
  int x0, y0, x1, y1;
  GetCellRange(a.GetMin(), a.GetMax(), x0, y0, x1, y1);
  x0 = x0 > 0 ? x0 - 1 : 0;
  y0 = y0 > 0 ? y0 - 1 : 0;
  x1 = x1 < mWidth - 1 ? x1 + 1 : mWidth - 1;
  y1 = y1 < mHeight - 1 ? y1 + 1 : mHeight - 1;
  mPartnerVisited.clear();
  const OrientedBox& boxA = a.GetBox();
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const growarray<ECollisionObject*>& cell = GetCell(x + y * mWidth);
      for (int i = 0; i < cell.GetCount(); ++i) {
        ECollisionObject* candidate = cell[i];
        if (candidate == &a || candidate->GetKind() == ECollisionObject::kArea) continue;
        // A shape filed in several of these cells is measured once.
        if (!mPartnerVisited.insert(candidate).second) continue;
        ECollisionBox* b = candidate->AsBox();
        if (b == nullptr || !b->IsMergeable() || !b->HasSameSpeedFactors(a)) continue;
        const OrientedBox& boxB = b->GetBox();
        // Centres may lie 40 further apart than the two radii reach: radii of 100 and 80 allow
        // 220. This spares distant pairs the measuring below.
        if ((boxA.mCentre - boxB.mCentre).GetLength() > boxA.mRadius + boxB.mRadius + 40.0f) continue;
        const float l = Volume(boxA) + Volume(boxB);
        VisVector_cl extents;
        float footprint = 0.0f;
        const float m = ECollisionBox::MeasureMerged(a, *b, extents, footprint);
        float fa = 0.0f, fb = 0.0f;
        const bool grounded = OnGround(a, fa) && OnGround(*b, fb) && footprint - (fa + fb) < 4900.0f;
        // l > 1 is tested first and keeps the division from zero. Two boxes of 1000000 that merge
        // to 2200000 have a ratio of 1.1 and fit. At 2400000 the ratio is 1.2 and the growth is
        // exactly 400000, so they fit only if both stand on the ground and the footprint grows by
        // less than 4900.
        if (l > 1.0f && l < 1.25e8f && m > 1.0f &&
            ((m / l < 1.15f && m - l < 3000000.0f) || m - l < 400000.0f || grounded)) {
          cellIndex = x + y * mWidth;
          entryIndex = i;
          return true;
        }
      }
    }
  }
  return false;
}

void ERouterGrid::MergeBoxes(ERouterEnvironment& environment) {
  mMergeVisited.clear();
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      const growarray<ECollisionObject*>& cell = GetCell(x + y * mWidth);
      for (int i = 0; i < cell.GetCount(); ++i) {
        ECollisionObject* shape = cell[i];
        if (shape->GetKind() == ECollisionObject::kArea || mMergeVisited.count(shape) != 0) continue;
        ECollisionBox* a = shape->AsBox();
        int partnerCell = 0, partnerEntry = 0;
        if (a != nullptr && a->IsMergeable() && FindMergePartner(*a, partnerCell, partnerEntry)) {
          ECollisionBox* b = GetCell(partnerCell)[partnerEntry]->AsBox();
          ECollisionBox* merged = ECollisionBox::CreateMerged(*a, *b);
          // Taken out before the replacement so that the set keeps no pointer to a replaced box; b
          // may be in it from an earlier entry. The merged box is not in the set and gets its own
          // search for a partner.
          mMergeVisited.erase(a);
          mMergeVisited.erase(b);
          environment.ReplaceMerged(a, b, merged);
          i = -1;  // this cell again from its first entry
        } else {
          // No partner now: skipped in its other cells, though a later box may still choose it.
          mMergeVisited.insert(shape);
        }
      }
    }
  }
  mMergeVisited.clear();
}

void ERouterEnvironment::OptimizeAvoidance() {
  RouterShapeSet near;
  ConvexPolygon grown;
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node)) {
    for (int k = 0; k < node->value.shapes.GetCount(); ++k) {
      ECollisionObject* shape = node->value.shapes[k];
      if (shape->GetKind() != ECollisionObject::kStatic) continue;
      ConvexPolygon& outline = shape->GetOutline();
      VisVector_cl min, max;
      if (!outline.GetBounds(min, max)) continue;
      near.Clear();
      // 987 is twice 493.5: once for the offset corner, once for the growth of the other outline.
      mGrid.CollectObstacles(VisVector_cl(min.x - 987.0f, min.y - 987.0f, min.z),
                             VisVector_cl(max.x + 987.0f, max.y + 987.0f, max.z), near, RCF_STATIC_ONLY);
      for (int c = 0; c < outline.GetCornerCount(); ++c) {
        const VisVector_cl q = outline.GetOffsetCorner(c, 493.5f, false);
        float best = 1e30f;
        for (int i = 0; i < near.GetCount(); ++i) {
          ECollisionObject* other = near.Get(i);
          if (other == shape) continue;
          grown.CopyFrom(other->GetOutline());
          grown.Grow(493.5f, false);
          if (grown.IsInside(q)) {
            // The gap runs from the true corner to the outline before growing. With 600 to the
            // nearest such neighbour the limit becomes 300; with none, the corner's limit is left
            // as it was.
            const float d = other->GetOutline().GetDistance(outline.GetCorner(c));
            if (d < best) best = d;
          }
        }
        if (best != 1e30f) outline.SetCornerLimit(c, best * 0.5f);
      }
    }
  }
}
