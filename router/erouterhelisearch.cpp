/*
 * Finds a chain of Bezier curves for a helicopter by working through a queue of legs between
 * waypoints. Compute starts with one leg from start to target; a leg that comes too near a tall
 * obstacle is replaced by legs to the obstacle's outer corners, and a free leg queues the legs
 * that follow it. Accepted curves remember their predecessor, and the route is read back along
 * these numbers. For a helicopter near the ground the first curve is then exchanged for a tested
 * take-off curve and a connection. GetResult hands out the finished path.
 */
#include "router/erouterhelisearch.h"

#include <cmath>
#include <set>

#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "router/ecollisionobject.h"
#include "router/eobjecttarget.h"
#include "router/eroutefinder.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "router/routergeometry.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

// Without a start the search is an empty one, to be filled by SerializeFrom.
ERouterSearch* MakeHeliSearch(const RouterSearchStart* start) {
  if (start == nullptr) return new ERouterHeliSearch();
  return new ERouterHeliSearch(*start);
}

// A vector with no x-y length gives the zero vector instead of a division by zero.
VisVector_cl UnitXY(const VisVector_cl& v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 0.0f ? VisVector_cl(v.x / l, v.y / l, 0.0f) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

Bezier Quad(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  Bezier curve;
  curve.InitQuadratic(a, b, c);
  return curve;
}

// The x-y distance of a point from an outline; 0 inside.
float OutlineDistanceXY(const ConvexPolygon& outline, const VisVector_cl& p) {
  const int n = outline.GetCornerCount();
  // An outline without corners counts as endlessly far, so it does not hold up a leg.
  if (n == 0) return 1e30f;
  if (outline.IsInside(p)) return 0.0f;
  float best = 1e30f;
  for (int i = 0; i < n; ++i) {
    const float d = SegmentDistanceXY(outline.GetCorner(i), outline.GetCorner((i + 1) % n), p, p);
    if (d < best) best = d;
  }
  return best;
}

}  // namespace

void RegisterHeliSearch() { ERouterSearch::RegisterType(SEARCH_TYPE_HELI, MakeHeliSearch); }

// The base is built first, so the owner and the flags can be used here. The clearance of 1.3 radii
// is the distance at which detours pass a corner, and it also sets the handle of the detour
// curves.
ERouterHeliSearch::ERouterHeliSearch(const RouterSearchStart& start)
    : ERouterSearch(SEARCH_TYPE_HELI, &start), mStart(start.position), mTargetHeading(start.heading) {
  RouterWorld& world = GetRouterWorld();
  mStartHeading = MatrixHeading(start.rotation);
  mClearance = world.GetBoundingRadiusXY(mOwner) * 1.3f;
  mHeadingFlag = (mParameter & kHeadingFlag) != 0;
  mStartHeight = mStart.z - world.GetSurfaceHeight(mStart);
}

ERouterHeliSearch::ERouterHeliSearch() : ERouterSearch(SEARCH_TYPE_HELI, nullptr) {}

ERouterHeliSearch::~ERouterHeliSearch() = default;

float ERouterHeliSearch::GetAltitude() const { return (mParameter & kHighAltitude) ? 1300.0f : 1000.0f; }

// Numbers run from 0 without gaps because curves are not removed singly, just all together at the
// start of Compute. Compute relies on this when it names the first curve 0.
int ERouterHeliSearch::AddCurve(const Bezier& curve) {
  const int number = static_cast<int>(mCurves.size());
  mCurves[number] = curve;
  return number;
}

// The waypoint stays owned by the map; an unknown id gives null.
HeliRouteNode* ERouterHeliSearch::Waypoint(int32_t id) {
  auto it = mWaypoints.find(id);
  return it != mWaypoints.end() ? it->second.get() : nullptr;
}

// The curve leaves the start in the helicopter's own heading and meets the given curve at the
// given length along its tangent, already at flight altitude, so the route goes on there without a
// kink.
void ERouterHeliSearch::BuildApproachCurve(const Bezier& curve, float length, Bezier& out) const {
  const float A = GetAltitude();
  const VisVector_cl P0(curve.mPoints[0].x, curve.mPoints[0].y, mStartHeight);
  const float t = curve.GetParameterAtLength(length);
  VisVector_cl P3 = curve.GetPoint(t);
  P3.z = A;
  const VisVector_cl tangent = UnitXY(curve.GetDerivative(t));
  // The x difference alone sets the handles.
  const float l = std::fmin(0.4f * std::fabs(P3.x - P0.x), 400.0f);
  const VisVector_cl d = AngleToVector(mStartHeading);
  // The first handle lies three tenths of the way up: from height 0 to an altitude of 1000 it is
  // at 300. The second handle is already at full altitude, so the climb levels out before the end.
  const VisVector_cl P1(P0.x + l * d.x, P0.y + l * d.y, 0.3f * A + 0.7f * P0.z);
  const VisVector_cl P2(P3.x - l * tangent.x, P3.y - l * tangent.y, A);
  out.InitCubic(P0, P1, P2, P3);
}

// Places the owner's box at steps of 20 along the curve. A length of 0 has nothing to test and is
// free; the test for a usable length is written negated so that a length that is not a number is
// refused too, and its upper bound also limits the number of steps.
bool ERouterHeliSearch::IsCurveFree(const Bezier& curve) {
  const float length = curve.mLength;
  if (length == 0.0f) return true;
  // Far beyond the grid, or of no finite length: never free.
  if (!(length > 0.0f && length <= 1e6f)) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return true;
  RouterWorld& world = GetRouterWorld();
  const float last = std::ceil(length / 20.0f) * 20.0f;
  bool first = true;
  for (float s = 20.0f; s <= last; s += 20.0f) {
    // Rounding up and then cutting to the length makes the end point a sample as well: a length of
    // 50 is tested at 20, 40 and 50.
    const float t = curve.GetParameterAtLength(std::fmin(s, length));
    VisVector_cl p = curve.GetPoint(t);
    // Curve heights count from the surface, while the collision test wants a world position.
    p.z += world.GetSurfaceHeight(p);
    const float heading = VectorToAngle(curve.GetDerivative(t));
    // Tilted forwards as in flight; on the high route not at the first sample.
    const float pitch = (mParameter & kHighAltitude) && first ? 0.0f : 4.5f;
    first = false;
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(VisMath_cl::RadToDeg(heading), pitch, 0.0f);
    if (router->HasCollision(mOwner, p, rotation, RCF_IGNORE_MOVING | RCF_FLYING_ONLY, 5.0f)) return false;
  }
  return true;
}

bool ERouterHeliSearch::FitApproachCurve(const Bezier& curve, float length, Bezier& out) {
  // Starting from 1100, the tests use 1100, 550, 275 and so on down to about 2.1 at the tenth. A
  // shorter curve means a steeper climb that stays nearer to the start.
  float b = std::fmin(length, 1100.0f);
  for (mFitTests = 1; mFitTests <= 10; ++mFitTests) {
    BuildApproachCurve(curve, b, out);
    if (IsCurveFree(out)) return true;
    b *= 0.5f;
  }
  // The loop leaves the counter at 11, but ten tests were made. The output then holds the last
  // blocked curve.
  mFitTests = 10;
  return false;
}

// Measures in x-y from the lines between the control points, not from the curve itself. A control
// point inside the outline gives 0, and heights play no part.
float ERouterHeliSearch::GetObstacleDistance(const Bezier& curve, ECollisionObject* obstacle) {
  const ConvexPolygon& outline = obstacle->GetOutline();
  const int points = curve.mDegree + 1;
  for (int j = 0; j < points; ++j)
    if (outline.IsInside(curve.mPoints[j])) return 0.0f;
  const int n = outline.GetCornerCount();
  float best = 1e30f;
  for (int j = 0; j + 1 < points; ++j)
    for (int i = 0; i < n; ++i) {
      const float d = SegmentDistanceXY(curve.mPoints[j], curve.mPoints[j + 1], outline.GetCorner(i),
                                        outline.GetCorner((i + 1) % n));
      if (d < best) best = d;
    }
  return best;
}

// Replaces the leg by legs from the same waypoint to the corners at which the outline turns out of
// sight. The new waypoints take over the link to the old destination. If no unused corner is left,
// nothing is queued and this branch ends.
void ERouterHeliSearch::AddDetour(const Leg& leg, ECollisionObject* obstacle) {
  HeliRouteNode* F = Waypoint(leg.from);
  if (F == nullptr) return;
  F->RemoveLink(leg.to);
  const ConvexPolygon& outline = obstacle->GetOutline();
  const int n = outline.GetCornerCount();
  const VisVector_cl& f = F->GetPosition();
  // The sign tells on which side of an edge the waypoint lies. The reference to its position stays
  // good while waypoints are added, as the map holds them by pointer.
  auto c = [&f](const VisVector_cl& e, const VisVector_cl& q) { return e.y * (q.x - f.x) - e.x * (q.y - f.y); };
  for (int i = 0; i < n; ++i) {
    const int before = (i + n - 1) % n;
    const float a = c(outline.GetEdge(before), outline.GetCorner(before));
    const float b = c(outline.GetEdge(i), outline.GetCorner(i));
    // A change of sign between the two edges at a corner marks an outer corner as seen from f. For
    // a square from (0, 0) to (10, 10) seen from (-10, 5) these are (0, 0) and (0, 10). The band
    // of 0.001 leaves out edges that point almost straight at the waypoint.
    if (!((a < -0.001f && b > 0.001f) || (a > 0.001f && b < -0.001f))) continue;
    // A corner serves once in a search, which bounds the number of detours and lets the queue run
    // empty.
    if (!mUsedCorners.insert({obstacle->GetId(), i}).second) continue;
    VisVector_cl position = outline.GetOffsetCorner(i, mClearance, true);
    position.z = GetAltitude();
    const Bezier curve = Quad(f, f + AngleToVector(F->GetHeading()) * mClearance, position);
    // The waypoint's heading is the direction in which the curve arrives, so the next curve can
    // leave it without a kink.
    auto waypoint = std::make_unique<HeliRouteNode>(mOwner, i, position, VectorToAngle(curve.GetDerivative(1.0f)));
    waypoint->AddLink(leg.to);
    const int32_t id = waypoint->GetId();
    mWaypoints[id] = std::move(waypoint);
    F->AddLink(id);
    // The blocked curve is not flown, so the new leg follows the curve that came before it.
    mLegs.push_back(Leg{leg.from, id, AddCurve(curve), leg.predecessor});
  }
}

void ERouterHeliSearch::Compute(double) {
  if (mState != SEARCH_COMPUTING) return;
  mWaypoints.clear();
  mCurves.clear();
  mPredecessors.clear();
  mLegs.clear();
  mUsedCorners.clear();
  mPath.Clear();
  RouterWorld& world = GetRouterWorld();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || mTarget == nullptr || mTarget->GetNumPoints() < 1) {
    Fail();
    return;
  }
  const float A = GetAltitude();
  const float radius = world.GetBoundingRadiusXY(mOwner);
  VisVector_cl T = mTarget->GetPoint(0);
  if (mTarget->GetType() == ERouterTarget::kObject)
    T = static_cast<const EObjectTarget*>(mTarget)->GetApproachPoint(mStart, radius);
  T.z = A;
  const VisVector_cl S(mStart.x, mStart.y, mStartHeight);

  // Only obstacles that reach far above the surface are flown round: first
  // those round start and target, then those round every detour taken, so
  // that no leg flies through a tower it never looked at.
  const float H = radius + 0.5f;
  std::vector<ECollisionObject*> obstacles;
  // Obstacles already looked at, tall or not, so that gathering again over a larger box adds none
  // twice.
  std::set<ECollisionObject*> known;
  RouterShapeSet gathered;
  VisVector_cl low(std::fmin(S.x, T.x), std::fmin(S.y, T.y), 0.0f);
  VisVector_cl high(std::fmax(S.x, T.x), std::fmax(S.y, T.y), 0.0f);
  auto gather = [&]() {
    if (mParameter & kIgnoreObstacles) return;
    gathered.Clear();
    router->GetEnvironment().QueryObstacles(VisVector_cl(low.x - H, low.y - H, -1e9f),
                                            VisVector_cl(high.x + H, high.y + H, 1e9f), gathered, RCF_IGNORE_MOVING);
    for (int i = 0; i < gathered.GetCount(); ++i) {
      ECollisionObject* s = gathered.Get(i);
      if (mOwner != nullptr && s->GetOwnerObject() == mOwner) continue;
      if (!known.insert(s).second) continue;
      const VisVector_cl min = s->GetMin(), max = s->GetMax();
      const VisVector_cl centre = (min + max) * 0.5f;
      // A top at 1500 over a surface at 400 rises 1100 and must be flown round; a top at 1300
      // there rises 900 and is flown over.
      if (max.z - world.GetSurfaceHeight(centre) > 1000.0f) obstacles.push_back(s);
    }
  };
  // Grows the gathered box over the curves; true when it grew.
  auto cover = [&]() {
    bool grew = false;
    for (const auto& entry : mCurves) {
      const Bezier& c = entry.second;
      // A Bezier curve lies within the hull of its control points, so a box over these holds the
      // whole curve.
      for (int j = 0; j <= c.mDegree && j < 5; ++j) {
        const VisVector_cl& p = c.mPoints[j];
        const VisVector_cl before = low, after = high;
        low.x = std::fmin(low.x, p.x);
        low.y = std::fmin(low.y, p.y);
        high.x = std::fmax(high.x, p.x);
        high.y = std::fmax(high.y, p.y);
        if (low.x != before.x || low.y != before.y || high.x != after.x || high.y != after.y) grew = true;
      }
    }
    return grew;
  };
  gather();

  const float L = std::fmin(0.5f * DistanceXY(S, T), 400.0f);
  auto start = std::make_unique<HeliRouteNode>(S, mStartHeading);
  auto goal = std::make_unique<HeliRouteNode>(T, 0.0f);
  const int32_t w0 = start->GetId(), wt = goal->GetId();
  start->AddLink(wt);
  mWaypoints[w0] = std::move(start);
  mWaypoints[wt] = std::move(goal);
  const VisVector_cl d = AngleToVector(mStartHeading);
  const VisVector_cl n(-d.y, d.x, 0.0f);
  const VisVector_cl v = T - S;
  // n points to the left of the heading, and the sign is positive when the target lies behind:
  // with heading (1, 0) the value is -v.x.
  const bool behind = n.x * v.y - n.y * v.x > 0.0f;
  if (!behind) {
    AddCurve(Quad(S, S + d * L, T));
  } else {
    // The turn goes to the side on which the target lies, left when the cross product is positive
    // and right otherwise.
    const VisVector_cl m = d.x * v.y - d.y * v.x > 0.0f ? n : n * -1.0f;
    Bezier curve;
    curve.InitCubic(S, S + d * L, S + m * L, T);
    AddCurve(curve);
  }
  // Curve 0 is the one just added, and predecessor -1 marks the beginning of the route.
  mLegs.push_back(Leg{w0, wt, 0, -1});

  int result = -1;
  bool ended = false;
  while (!mLegs.empty() && !ended) {
    // Legs are taken in the order they were queued and the first one to reach the target ends the
    // search; the lengths of routes are not compared.
    const Leg leg = mLegs.front();
    mLegs.pop_front();
    auto found = mCurves.find(leg.curve);
    if (found == mCurves.end()) {
      LogPrintf("?ERouterHeliSearch::Compute: error gettting curve");
      Fail();
      return;
    }
    const Bezier curve = found->second;
    bool blocked = false;
    for (ECollisionObject* obstacle : obstacles) {
      if (GetObstacleDistance(curve, obstacle) >= H) continue;
      if (blocked) break;  // a detour was added: the leg is only dropped
      if (OutlineDistanceXY(obstacle->GetOutline(), T) <= H) {
        // The route ends short of the building next to the target.
        const VisVector_cl P = curve.mPoints[0];
        const VisVector_cl centre = (obstacle->GetMin() + obstacle->GetMax()) * 0.5f;
        VisVector_cl D = P - centre;
        D.z = 0.0f;
        const float length = D.GetLength();
        if (length > 1.2f * H) {
          // The new end lies on the line from the obstacle's centre to P, 1.2 * H from the centre.
          // With H 100 and P 500 away, the curve covers 380 of the 500.
          const int number = AddCurve(Quad(P, curve.mPoints[1], P - D * ((length - 1.2f * H) / length)));
          mPredecessors[number] = leg.predecessor;
          result = number;
        } else {
          // Already that near: the route ends with the curve before this leg. For the first leg
          // that is -1, and the search fails.
          result = leg.predecessor;
        }
        ended = true;
        break;
      }
      AddDetour(leg, obstacle);
      blocked = true;
    }
    // Gathering appends to the obstacles, so it has to wait until the loop over them has ended.
    if (blocked && cover()) gather();
    if (ended || blocked) continue;
    // Entered for accepted curves, so that the walk back from the result finds an entry for each
    // curve of the route.
    mPredecessors[leg.curve] = leg.predecessor;
    if (leg.to == wt) {
      result = leg.curve;
      break;
    }
    HeliRouteNode* G = Waypoint(leg.to);
    if (G == nullptr) continue;
    for (int i = 0; i < G->GetLinks().GetCount(); ++i) {
      HeliRouteNode* next = Waypoint(G->GetLinks()[i]);
      if (next == nullptr) continue;
      const float h = std::fmin(0.5f * DistanceXY(G->GetPosition(), next->GetPosition()), 400.0f);
      const int number =
          AddCurve(Quad(G->GetPosition(), G->GetPosition() + AngleToVector(G->GetHeading()) * h, next->GetPosition()));
      mLegs.push_back(Leg{G->GetId(), next->GetId(), number, leg.curve});
    }
  }
  if (result < 0) {
    Fail();
    return;
  }

  std::vector<int> route;
  for (int at = result; at != -1;) {
    // Bounds the walk should the predecessors ever form a ring.
    if (route.size() > mCurves.size()) break;
    route.insert(route.begin(), at);
    auto it = mPredecessors.find(at);
    if (it == mPredecessors.end()) {
      LogPrintf("?ERouterHeliSearch::Compute: error while retrieving heli path");
      Fail();
      return;
    }
    at = it->second;
  }
  const bool airborne = mStart.z - world.GetSurfaceHeight(mStart) > 990.0f;
  mPath.Clear();
  mPath.SetType(ERouterPath::kCurves);
  mPath.AddNode(mStart, mStartHeading, 0);
  for (size_t i = 0; i < route.size(); ++i) {
    auto it = mCurves.find(route[i]);
    if (it == mCurves.end()) {
      LogPrintf("?ERouterHeliSearch::Compute: error while building path");
      Fail();
      return;
    }
    const Bezier& curve = it->second;
    // A helicopter not yet near flight altitude gets two curves in place of the first: the
    // take-off, and a connection from its end to the end of the first curve. If no take-off is
    // free, the whole search fails.
    if (i == 0 && !airborne) {
      Bezier takeOff;
      if (!FitApproachCurve(curve, 0.95f * curve.mLength, takeOff)) {
        mPath.Clear();
        Fail();
        return;
      }
      const VisVector_cl E = takeOff.GetPoint(1.0f);
      VisVector_cl end = curve.GetPoint(1.0f);
      // Keeps the connection from sinking. A first curve shortened next to the target ends at the
      // start height, below the end of the take-off.
      if (end.z < E.z) end.z = E.z;
      const float h = std::fmin(0.5f * (end - E).GetLength(), 400.0f);
      const Bezier connection = Quad(E, E + UnitVector(takeOff.GetDerivative(1.0f)) * h, end);
      mPath.AddCurve(E, takeOff, 1);
      mPath.AddCurve(end, connection, 1);
      continue;
    }
    mPath.AddCurve(curve.GetPoint(1.0f), curve, 1);
  }
  mState = SEARCH_SUCCESS;
}

// The caller's path is left as it was unless the search succeeded.
int ERouterHeliSearch::GetResult(ERouterPath& path) {
  if (mState == SEARCH_SUCCESS) path.CopyFrom(mPath);
  return mState;
}

// Writes what the constructor worked out, not the waypoints and curves, since Compute builds those
// anew. SerializeFrom must read the same fields in the same order.
bool ERouterHeliSearch::SerializeTo(Archive& archive) {
  if (!ERouterSearch::SerializeTo(archive)) return false;
  archive.Write(mStart);
  archive.Write(mStartHeading);
  archive.Write(mTargetHeading);
  archive.Write(mClearance);
  archive.Write(mHeadingFlag);
  archive.Write(mStartHeight);
  return true;
}

bool ERouterHeliSearch::SerializeFrom(Archive& archive) {
  // Reading stops at the first field that fails, so after a false some members may already hold
  // new values.
  if (!ERouterSearch::SerializeFrom(archive) || archive.Read(mStart) == 0 || archive.Read(mStartHeading) == 0 ||
      archive.Read(mTargetHeading) == 0 || archive.Read(mClearance) == 0 || archive.Read(mHeadingFlag) == 0 ||
      archive.Read(mStartHeight) == 0) {
    LogPrintf("ERouterHeliSearch::SerializeFrom failed");
    return false;
  }
  return true;
}
