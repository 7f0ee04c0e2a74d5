// How the local search's graph grows round obstacles: corner nodes at the
// silhouette of an obstacle that stopped a move, walked on along its outline,
// and for boats the corners of the water areas, pushed inwards.
#include <cmath>

#include "baselib/core/geometry.h"
#include "engine/math/vismath.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"

namespace {

// Positive while p lies left of edge i's direction, negative to the right and zero on its line, so
// a change of sign between neighbouring edges marks a corner where the outline turns away from p.
// With e = (1, 0) and c = (0, 0), p = (0, 5) gives 5 and p = (0, -5) gives -5.
float S(const ConvexPolygon& outline, const VisVector_cl& p, int i) {
  const VisVector_cl& e = outline.GetEdge(i);
  const VisVector_cl& c = outline.GetCorner(i);
  return e.y * (c.x - p.x) - e.x * (c.y - p.y);
}

// The x-y distance of c from the segment p-x; -1 when its foot does not fall
// strictly inside the segment.
float InnerDistance(const VisVector_cl& p, const VisVector_cl& x, const VisVector_cl& c) {
  const float dx = x.x - p.x, dy = x.y - p.y;
  const float l2 = dx * dx + dy * dy;
  if (l2 <= 0.0f) return -1.0f;
  // t is the foot's place along the segment, 0 at p and 1 at x. For p (0, 0) and x (10, 0), c (4,
  // 3) gives t = 0.4 and distance 3; c (12, 3) gives t = 1.2 and so -1.
  const float t = ((c.x - p.x) * dx + (c.y - p.y) * dy) / l2;
  // The negated range also refuses a NaN, which two separate comparisons would let through.
  if (!(t > 0.0f && t < 1.0f)) return -1.0f;
  const float fx = p.x + t * dx - c.x, fy = p.y + t * dy - c.y;
  return std::sqrt(fx * fx + fy * fy);
}

// A vector of length zero comes back unchanged, so coinciding points cause no division by zero.
VisVector_cl Normalised(const VisVector_cl& v) {
  const float l = v.GetLength();
  return l > 0.0f ? v * (1.0f / l) : v;
}

}  // namespace

// A corner counts when S changes sign from the edge before it to its own edge: minus to plus is
// side 0, plus to minus side 1. An edge pointing almost straight at from has an S within 0.001 of
// zero, and neither of its ends counts. side is written only when the result is true.
bool ERouterLocalSearch::IsSilhouetteCorner(const ConvexPolygon& outline, const VisVector_cl& from, int i, int& side) {
  const int n = outline.GetCornerCount();
  if (n == 0 || i < 0 || i >= n) return false;
  const float before = S(outline, from, (i + n - 1) % n);
  const float at = S(outline, from, i);
  if (before < -0.001f && at > 0.001f) {
    side = 0;
    return true;
  }
  if (before > 0.001f && at < -0.001f) {
    side = 1;
    return true;
  }
  return false;
}

// Gathers both silhouette corners in one pass; corners is indexed by side, while order0 and order1
// name the sides as they were met, -1 for none. S values of -5, 0.5, 6 and 0.5 for edges 0 to 3
// make corner 0 side 1 and corner 1 side 0, so corners is {1, 0}, order0 is 1 and order1 is 0.
void ERouterLocalSearch::FindSilhouetteCorners(const ConvexPolygon& outline, const VisVector_cl& from, int corners[2],
                                               int& order0, int& order1) {
  corners[0] = corners[1] = -1;
  order0 = order1 = -1;
  const int n = outline.GetCornerCount();
  if (n == 0) return;
  // s(i - 1) and s(i) as IsSilhouetteCorner takes them, each worked out once.
  float before = S(outline, from, n - 1);
  for (int i = 0; i < n; ++i) {
    const float at = S(outline, from, i);
    const bool rising = before < -0.001f && at > 0.001f, falling = before > 0.001f && at < -0.001f;
    before = at;
    if (!rising && !falling) continue;
    const int side = rising ? 0 : 1;
    const int k = corners[side];
    if (k < 0) {
      corners[side] = i;
      if (order0 < 0)
        order0 = side;
      else
        order1 = side;
      continue;
    }
    const VisVector_cl w = outline.GetCorner(k) - from;
    const VisVector_cl v = outline.GetCorner(i) - from;
    // A second corner for the same side replaces the first if it lies further out as seen from
    // from: clockwise for side 0, counterclockwise for side 1. With w = (1, 0) and v = (1, -1),
    // cross is 1, so side 0 takes the new corner. The order found stays as it was.
    const float cross = w.y * v.x - v.y * w.x;
    if ((side == 0 && cross > 0.0f) || (side == 1 && cross < 0.0f)) corners[side] = i;
  }
}

// Refuses a point off the map only while the item's target is on it, so a search towards a place
// off the map can still use such points. The point's height is set only on success.
bool ERouterLocalSearch::UsablePoint(const SearchItem& item, VisVector_cl& point) const {
  RouterWorld& world = GetRouterWorld();
  if (world.HasAreaPolygon() && !world.IsInsideAreaPolygon(point.x, point.y) && item.mTarget != nullptr &&
      world.IsInsideAreaPolygon(item.mTarget->position.x, item.mTarget->position.y))
    return false;
  point.z = world.GetFloorHeight(point);
  return true;
}

void ERouterLocalSearch::AvoidObstacle(const SearchItem& item, ECollisionObject* obstacle) {
  if (mParameter & RCF_NO_AVOIDANCE) return;
  SearchNode* F = item.mStart;
  SearchNode* N = item.mTarget;
  if (F == nullptr || N == nullptr || obstacle == nullptr) return;
  // The direct link goes before the corners are looked for, so it stays removed even if no corner
  // can be used.
  F->RemoveLink(N->id);
  const ConvexPolygon& outline = obstacle->GetOutline();
  const int n = outline.GetCornerCount();
  if (n == 0) return;
  const VisVector_cl& P = item.start.position;
  const float h0 = item.start.heading;
  const int32_t id = obstacle->GetId();

  // The move already began at a corner of this obstacle, so the search goes one corner further the
  // same way round instead of choosing a side again.
  if (F->obstacle == id && F->corner >= 0 && F->corner < n) {
    // Ends the walk before it circles the outline: with four corners, a node whose walk is 3 goes
    // no further.
    if (F->walk >= n - 1) return;
    const int j = F->side == 0 ? (F->corner + 1) % n : (F->corner + n - 1) % n;
    if (!EnterApproach(P, h0, id, j)) return;
    VisVector_cl X = outline.GetOffsetCorner(j, mClearance, false);
    if (!UsablePoint(item, X)) return;
    SearchNode* K = AddWalkedCornerNode(id, F->side, j, F->walk + 1, X);
    ConnectViaCorner(item, K, F, N);
    return;
  }

  int corners[2];
  int order[2];
  FindSilhouetteCorners(outline, P, corners, order[0], order[1]);
  const bool both = corners[0] >= 0 && corners[1] >= 0;
  for (int o = 0; o < 2; ++o) {
    const int d = order[o];
    if (d < 0) continue;
    int B = corners[d];
    if (!EnterApproach(P, h0, id, B)) continue;
    VisVector_cl X = outline.GetOffsetCorner(B, mClearance, false);
    if (!UsablePoint(item, X)) continue;
    if (both) {
      const int other = corners[1 - d];
      // Steps from this silhouette corner to the other over the edges with negative S, which is
      // the opposite way to the walk above. With n = 6, d = 0, B = 4 and other = 1, corners 3 and
      // 2 are tested.
      const int step = d == 1 ? 1 : n - 1;
      for (int c = (B + step) % n, guard = 0; c != other && guard < n; c = (c + step) % n, ++guard) {
        const float distance = InnerDistance(P, X, outline.GetCorner(c));
        // An outline corner this close to the line from P to X would be grazed on the way, so the
        // first one met becomes the corner to go round.
        if (distance >= 0.0f && distance < mNarrowClearance) {
          B = c;
          X = outline.GetOffsetCorner(B, mClearance, false);
          X.z = GetRouterWorld().GetFloorHeight(X);
          break;
        }
      }
    }
    SearchNode* K = AddCornerNode(id, d, B, X);
    ConnectViaCorner(item, K, F, N);
  }
}

// Puts K between F and N and pushes the moves from F to K in place of the stopped item. Returns
// false, with nothing changed, when F already links to K or K's corner key is known.
bool ERouterLocalSearch::ConnectViaCorner(const SearchItem& item, SearchNode* K, SearchNode* F, SearchNode* N) {
  if (F->HasLink(K->id) || Known(CornerKey(*K))) return false;
  F->AddLink(K->id);
  ECollisionObject* obstacle = ShapeOf(K->obstacle);
  bool walked = false;
  if (obstacle != nullptr && K->obstacle != mWaterArea) {
    const ConvexPolygon& outline = obstacle->GetOutline();
    const int n = outline.GetCornerCount();
    if (n > 0 && K->corner >= 0 && K->corner < n) {
      const int j = K->side == 0 ? (K->corner + 1) % n : (K->corner + n - 1) % n;
      VisVector_cl X = outline.GetOffsetCorner(j, mClearance, false);
      if (UsablePoint(item, X)) {
        const float angleX =
            VisMath_cl::AngleBetweenVectors(Normalised(X - K->position), Normalised(F->position - K->position));
        const float angleN = VisMath_cl::AngleBetweenVectors(Normalised(N->position - K->position),
                                                             Normalised(F->position - K->position));
        // The angles are measured at K against the way back to F, so the larger one is the
        // straighter way on. With F (0, 0), K (10, 0), X (20, 2) and N (15, 20) they are about 169
        // and 104 degrees and N is further off than X, so the route takes the next corner as well.
        if ((N->position - K->position).GetLength() > (X - K->position).GetLength() && angleX > angleN) {
          SearchNode* M = AddWalkedCornerNode(K->obstacle, K->side, j, K->walk + 1, X);
          EnterCorner(CornerKey(K->obstacle, j, -1, K->side), M);
          if (obstacle->GetKind() != ECollisionObject::kArea) {
            const VisVector_cl L(-(X.y - K->position.y), X.x - K->position.x, X.z - K->position.z);
            const float U = L.GetLength();
            if (U > 0.0f) {
              // The shift is at most a quarter of the step from K to X and grows with the sine of
              // the turn at K. With U = 8, mCurveLength = 6 and a right angle, r goes from 3 to
              // 1.5.
              float r = std::fmin(U * 0.5f, mCurveLength * 0.5f);
              const float t = AngleDifference(VectorToAngle(K->position - F->position), VectorToAngle(X - K->position));
              r = std::sin(t) * r * 0.5f;
              const VisVector_cl shift = L * (r / U);
              const VisVector_cl& cornerK = outline.GetCorner(K->corner);
              const VisVector_cl& cornerJ = outline.GetCorner(j);
              const VisVector_cl a = F->position - cornerK, b = cornerJ - cornerK;
              // If F lies behind K's corner, seen along the edge to the next one, M is moved;
              // otherwise K is moved the opposite way. This has to precede the calls below, which
              // read both positions.
              if (a.x * b.x + a.y * b.y + a.z * b.z < 0.0f)
                M->position = M->position + (K->side == 1 ? shift : shift * -1.0f);
              else
                K->position = K->position + (K->side == 1 ? shift * -1.0f : shift);
            }
          }
          K->AddLink(M->id);
          AddTargetNodes(M, false);
          M->AddLink(N->id);
          walked = true;
        }
      }
    }
  }
  if (!walked) {
    AddTargetNodes(K, false);
    K->AddLink(N->id);
  }
  // BeginItem adds one to the depth, so item.depth - 1 gives the new items the depth of the one
  // they replace: 3 becomes 2 and then 3 again. g0 is the cost before that item, so its own length
  // is not charged.
  Connect(F, K, item.start, item.parent, item.depth - 1, item.g0, false);
  EnterCorner(CornerKey(*K), K);
  return true;
}

bool ERouterLocalSearch::CheckWaterArea(const SearchItem& item) {
  RouterWorld& world = GetRouterWorld();
  const ConvexPolygon& box = mCollisionBox.GetOutline();
  const int corners = box.GetCornerCount();
  mWet.Clear();
  int wet = 0;
  for (int i = 0; i < corners; ++i) {
    const VisVector_cl& c = box.GetCorner(i);
    for (int k = 0; k < mKept.GetCount(); ++k) {
      ECollisionObject* s = mKept[k];
      // Only water areas with a positive factor for the owner's terrain count.
      if (s->GetKind() != ECollisionObject::kArea || !s->IsWaterArea() || !(s->GetFactor(mOwnerTerrain) > 0.0f))
        continue;
      if (!world.IsInsidePolygon(s->GetOwner(), c.x, c.y)) continue;
      ++wet;
      mWet.Add(s->GetId());
      // One area is enough for a corner, so overlapping areas do not count it twice.
      break;
    }
  }
  // More than half the corners must be wet: of four, three pass and two do not. The result stays
  // false below even when corner nodes are added.
  if (2 * wet > corners) return true;
  if (mParameter & RCF_NO_AVOIDANCE) return false;
  SearchNode* F = item.mStart;
  SearchNode* N = item.mTarget;
  const VisVector_cl centre = mCollisionBox.GetBox().mCentre;
  for (int w = 0; w < mWet.GetCount(); ++w) {
    ECollisionObject* shape = ShapeOf(mWet[w]);
    if (shape == nullptr) continue;
    const ConvexPolygon& outline = shape->GetOutline();
    const int n = outline.GetCornerCount();
    const int g = outline.GetNearestCorner(centre);
    if (g < 0) continue;
    // The nearest corner and its two neighbours; g = 0 and n = 5 give 0, 1 and 4.
    const int js[3] = {g, (g + 1) % n, (g + n - 1) % n};
    for (int j : js) {
      if (!EnterApproach(item.start.position, item.start.heading, shape->GetId(), j)) continue;
      // The negative clearance puts the point inside the area, where AvoidObstacle's offset is
      // positive.
      VisVector_cl X = outline.GetOffsetCorner(j, -mClearance, false);
      if (!UsablePoint(item, X)) continue;
      SearchNode* K = AddWalkedCornerNode(shape->GetId(), F->side, j, F->walk + 1, X);
      ConnectViaCorner(item, K, F, N);
    }
  }
  return false;
}
