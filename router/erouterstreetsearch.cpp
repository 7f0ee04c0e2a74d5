/*
 * Routes a unit along the street graph in a single run. FindPlaces snaps the start and the
 * target's first point to their closest graph edges, normally in the constructor. Compute then
 * expands nodes by lowest cost, walks the predecessors back into a node chain, shifts each node by
 * the edges' side offsets and has BuildStreetPath turn the points into curves in mPath, which
 * GetResult copies out. mState steers this: a missing place or route sets it to failed, and
 * Compute does nothing once it has left SEARCH_COMPUTING.
 */
#include "router/erouterstreetsearch.h"

#include <cmath>
#include <functional>
#include <queue>
#include <vector>

#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/scene/visgame.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterstreetgraph.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "router/routerworld.h"

namespace {

// Without a start the search comes out empty, to be filled by SerializeFrom.
ERouterSearch* MakeStreetSearch(const RouterSearchStart* start) {
  if (start == nullptr) return new ERouterStreetSearch();
  return new ERouterStreetSearch(*start);
}

const char* StreetStateText(int state) {
  switch (state) {
    case 0: return "failed";
    case 1: return "success";
    case 2: return "success with limit";
    default: return "computing";
  }
}

// To the right of a direction, with its height turned as well.
VisVector_cl Side(const VisVector_cl& d) { return VisVector_cl(d.y, -d.x, -d.z); }

// The right-hand normal in the ground plane.
VisVector_cl GroundNormal(const VisVector_cl& d) { return UnitVector(VisVector_cl(d.y, -d.x, 0.0f)); }

// The heading in radians, from the x axis towards the y axis, with negative angles moved up by a
// full turn: (0, -1) gives -1.571 from atan2 and 4.712 here.
float HeadingXY(const VisVector_cl& d) {
  float a = std::atan2(d.y, d.x);
  if (a < 0.0f) a += 6.2831855f;
  return a;
}

Bezier StreetQuad(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  Bezier curve;
  curve.InitQuadratic(a, b, c);
  return curve;
}

// The id of the test vehicle the last rss made, so that the next one removes
// it (it stays for the debug view meanwhile).
int gStreetTestVehicle = -1;

}  // namespace

void RegisterStreetSearch() { ERouterSearch::RegisterType(SEARCH_TYPE_STREET, MakeStreetSearch); }

// A street type other than ST_WATERSTREET is taken as 0. FindPlaces can already fail the search
// here, before the first Compute.
ERouterStreetSearch::ERouterStreetSearch(const RouterSearchStart& start)
    : ERouterSearch(SEARCH_TYPE_STREET, &start), mStreetType(start.streetType == ST_WATERSTREET ? 1 : 0) {
  FindPlaces();
}

ERouterStreetSearch::ERouterStreetSearch() : ERouterSearch(SEARCH_TYPE_STREET, nullptr) {}

// Null without a route finder; FindPlaces and Compute both turn that into a failed search.
ERouterStreetGraph* ERouterStreetSearch::Graph() const {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr ? &router->GetEnvironment().GetStreetGraph(mStreetType) : nullptr;
}

// Uses only point 0 of the target, so further points of a multi-point target play no part. One
// missing place is enough to fail the search; when both are found, mState stays as it was.
void ERouterStreetSearch::FindPlaces() {
  ERouterStreetGraph* graph = Graph();
  mStartKind = mEndKind = kNowhere;
  if (graph != nullptr && mTarget != nullptr && mTarget->GetNumPoints() > 0) {
    FindStreetPosition(*graph, mStartPosition, mStartKind, mStartNode, mStartSecond);
    FindStreetPosition(*graph, mTarget->GetPoint(0), mEndKind, mEndNode, mEndSecond);
  }
  if (mStartKind == kNowhere || mEndKind == kNowhere) mState = SEARCH_FAILED;
}

// Tries the edges of every node and keeps the closest projection of the point. The projection is
// worked out in the ground plane but the distance is measured in three dimensions, which tells
// apart streets that cross at different heights.
void ERouterStreetSearch::FindStreetPosition(ERouterStreetGraph& graph, const VisVector_cl& point, int& kind, int& node,
                                             int& second) {
  kind = kNowhere;
  node = second = 0;
  float best = 0.0f;
  bool found = false;
  VisVector_cl bestPoint;
  int bi = 0, bj = 0;
  const int n = graph.GetNodeCount();
  for (int i = 0; i < n; ++i) {
    const StreetNode& a = graph.GetNode(i);
    for (int e = 0; e < a.edges.GetCount(); ++e) {
      const int j = a.edges[e].neighbour;
      if (j < 0 || j >= n) continue;
      const VisVector_cl& p = a.position;
      const VisVector_cl& q = graph.GetNode(j).position;
      const float dx = q.x - p.x, dy = q.y - p.y;
      const float l2 = dx * dx + dy * dy;
      // The share of the way from p to q. With p (0, 0), q (10, 0) and the point (4, 3), t is 40 /
      // 100 = 0.4. An edge without ground length gets 0, which avoids a division by zero.
      float t = l2 > 0.0f ? ((point.x - p.x) * dx + (point.y - p.y) * dy) / l2 : 0.0f;
      t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
      const VisVector_cl projected = p + (q - p) * t;
      float distance = (point - projected).GetLength();
      const float above = point.z - projected.z;
      // A street more than 100 below the point is made unattractive: straight above it by 150, the
      // distance becomes 150 + 1500 = 1650. A street above the point gets no such penalty.
      if (above > 100.0f) distance += 10.0f * above;
      // On equal distances the edge scanned first stays, so the result depends on the order of
      // nodes and edges.
      if (!found || distance < best) {
        found = true;
        best = distance;
        bestPoint = projected;
        bi = i;
        bj = j;
      }
    }
  }
  // Without a usable edge the kind stays kNowhere and both node numbers stay 0.
  if (!found) return;
  const VisVector_cl& pi = graph.GetNode(bi).position;
  const VisVector_cl& pj = graph.GetNode(bj).position;
  // The comparison can be exact because a t of 0 yields p itself. A place at a node needs no
  // second node, so second keeps its 0.
  if (bestPoint.x == pi.x && bestPoint.y == pi.y && bestPoint.z == pi.z) {
    kind = kAtNode;
    node = bi;
  } else if (bestPoint.x == pj.x && bestPoint.y == pj.y && bestPoint.z == pj.z) {
    kind = kAtNode;
    node = bj;
  } else {
    kind = kOnSegment;
    node = bi;
    second = bj;
  }
}

// The lookup has a direction: only the edges stored at from are searched, so an edge from to back
// to from does not count.
float ERouterStreetSearch::GetEdgeSideOffset(ERouterStreetGraph& graph, int from, int to) {
  if (from >= 0 && from < graph.GetNodeCount()) {
    const StreetNode& node = graph.GetNode(from);
    for (int e = 0; e < node.edges.GetCount(); ++e)
      if (node.edges[e].neighbour == to) return node.edges[e].sideOffset;
  }
  LogPrintf("?no street segment found between nodes %d and %d", from, to);
  return 0.0f;
}

// Here a is the side offset of the leg into the node, b that of the leg out of it and c that of
// the leg after. The result is relative to the node; an unknown mode gives zero, which leaves the
// point on the node.
VisVector_cl ERouterStreetSearch::GetCornerOffset(int mode, const VisVector_cl& previous, const VisVector_cl& node,
                                                  const VisVector_cl& next, float a, float b, float c) {
  const VisVector_cl dIn = UnitVector(node - previous);
  const VisVector_cl dOut = UnitVector(next - node);
  const VisVector_cl nIn = GroundNormal(dIn);
  const VisVector_cl nOut = GroundNormal(dOut);
  switch (mode) {
    case 0: {
      // The corner is where the two shifted legs cross. Coming from (-10, 0) through (0, 0) to (0,
      // 10) with offsets of 2, the lines y = -2 and x = 2 meet at (2, -2). Normals less than about
      // 26 degrees apart skip this, since nearly parallel lines cross far away or nowhere.
      if (nIn.x * nOut.x + nIn.y * nOut.y < 0.9f) {
        const VisVector_cl p1 = previous + nIn * a, p2 = node + nIn * b;
        const VisVector_cl p3 = node + nOut * b, p4 = next + nOut * c;
        double x = 0.0, y = 0.0;
        IntersectLines2D(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, x, y);
        // Without a finite crossing the code drops to the plain offset below, as for a nearly
        // straight road.
        if (std::isfinite(x) && std::isfinite(y))
          return VisVector_cl(static_cast<float>(x) - node.x, static_cast<float>(y) - node.y, 0.0f);
      }
      const VisVector_cl offset = nIn * b;
      return VisVector_cl(offset.x, offset.y, 0.0f);
    }
    case 1: {
      // For level legs this is the sine of the turn. Below 0.1, about 6 degrees, the legs count as
      // parallel, which also keeps the divisor of m, the same value negated, away from zero.
      const float crossZ = dIn.x * dOut.y - dIn.y * dOut.x;
      if (std::fabs(crossZ) < 0.1f) return Side(dIn) * a;
      // previous + a nIn + s dIn = node + b nOut + m dOut, in x-y.
      const VisVector_cl p = previous + nIn * a;
      const VisVector_cl q = node + nOut * b;
      const float rx = q.x - p.x, ry = q.y - p.y;
      // Crossing both sides of the equation with dIn removes s and leaves m, the distance along
      // the outgoing leg. In the example of mode 0, r is (12, 2) and m is 2 / -1 = -2, so the
      // offset is (2, 0) + (0, -2) = (2, -2) again.
      const float m = (dIn.x * ry - dIn.y * rx) / (dOut.x * dIn.y - dOut.y * dIn.x);
      const VisVector_cl offset = nOut * b + dOut * m;
      return VisVector_cl(offset.x, offset.y, dOut.z * (m - b));
    }
    // The right side of the mean direction, at the mean of both offsets. The same corner gives
    // about (1.41, -1.41), nearer to the node than the crossing of modes 0 and 1.
    case 2: return UnitVector(VisVector_cl(dIn.y + dOut.y, -(dIn.x + dOut.x), -(dIn.z + dOut.z))) * ((a + b) * 0.5f);
    // Only the outgoing leg counts here: the same corner gives (2, 0).
    case 3: return Side(dOut) * b;
    default: return VisVector_cl(0.0f, 0.0f, 0.0f);
  }
}

// Cuts each corner with a curve and joins the cuts with straight pieces. Fewer than two points
// leave the path untouched; otherwise n points give 2n - 3 curves, so 3 points give 3.
void ERouterStreetSearch::BuildStreetPath(const growarray<VisVector_cl>& points, ERouterPath& path) {
  const int n = points.GetCount();
  if (n < 2) return;
  path.Clear();
  path.SetType(ERouterPath::kForwardCurves);
  path.AddNode(points[0], HeadingXY(points[1] - points[0]), 0);
  if (n == 2) {
    // A middle control point on the line between the ends makes the quadratic curve a straight
    // piece.
    path.AddCurve(points[1], StreetQuad(points[0], (points[0] + points[1]) * 0.5f, points[1]), 1);
    return;
  }
  growarray<float> allowance;
  growarray<VisVector_cl> unit;
  for (int i = 0; i + 1 < n; ++i) {
    const VisVector_cl leg = points[i + 1] - points[i];
    // How far from a corner its curve begins and ends: a leg of 300 gives 120, one of 1000 is
    // capped at 200. Two corners together take at most 80 percent of their shared leg, so their
    // curves cannot overlap.
    allowance.Add(std::fmin(0.4f * leg.GetLength(), 200.0f));
    unit.Add(UnitVector(leg));
  }
  const VisVector_cl firstEnd = points[1] - unit[0] * allowance[0];
  path.AddCurve(firstEnd, StreetQuad(points[0], (points[0] + points[1]) * 0.5f, firstEnd), 1);
  for (int i = 1; i <= n - 2; ++i) {
    const VisVector_cl in = points[i] - unit[i - 1] * allowance[i - 1];
    const VisVector_cl out = points[i] + unit[i] * allowance[i];
    // With the corner as control point the curve leaves along the incoming leg and arrives along
    // the outgoing one, so it joins the straight pieces without a kink.
    path.AddCurve(out, StreetQuad(in, points[i], out), 1);
    const VisVector_cl end = points[i + 1] - unit[i] * allowance[i];
    path.AddCurve(end, StreetQuad(out, (points[i] + points[i + 1]) * 0.5f, end), 1);
  }
}

// Guards the node lookups in Compute against numbers that do not fit the present graph. The second
// node is checked only on a segment, as it has no meaning elsewhere.
bool ERouterStreetSearch::NodesValid(ERouterStreetGraph& graph) const {
  const int n = graph.GetNodeCount();
  auto ok = [n](int kind, int node, int second) {
    if (node < 0 || node >= n) return false;
    return kind != kOnSegment || (second >= 0 && second < n);
  };
  return ok(mStartKind, mStartNode, mStartSecond) && ok(mEndKind, mEndNode, mEndSecond);
}

void ERouterStreetSearch::Compute(double) {
  if (mState != SEARCH_COMPUTING) return;
  if (mFindAgain) {
    mFindAgain = false;
    FindPlaces();
    if (mState != SEARCH_COMPUTING) return;
  }
  ERouterStreetGraph* graph = Graph();
  if (graph == nullptr || !NodesValid(*graph)) {
    mState = SEARCH_FAILED;
    return;
  }
  const bool startOn = mStartKind == kOnSegment, endOn = mEndKind == kOnSegment;
  // Places that share a node fail at once, for instance a start on segment 3-4 and an end on 4-5.
  // Their chain would be a single node, which has no travel direction to take a side from.
  if (mStartNode == mEndNode ||
      (startOn && endOn && (mStartNode == mEndSecond || mStartSecond == mEndNode || mStartSecond == mEndSecond)) ||
      (startOn && !endOn && mStartSecond == mEndNode) || (!startOn && endOn && mStartNode == mEndSecond)) {
    mState = SEARCH_FAILED;
    return;
  }
  struct Entry {
    float cost;
    int64_t order;
    int node;
    int predecessor;
    // Equal costs are settled by the order of pushing, so the same graph gives the same route each
    // time.
    bool operator>(const Entry& o) const { return cost != o.cost ? cost > o.cost : order > o.order; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  int64_t order = 0;
  // Both ends of a start segment enter at cost 0: the way from the start to either end is not
  // counted.
  queue.push(Entry{0.0f, order++, mStartNode, -1});
  if (startOn) queue.push(Entry{0.0f, order++, mStartSecond, -1});
  const int n = graph->GetNodeCount();
  std::vector<int> settled(static_cast<size_t>(n), -2);  // -2: not settled; -1: no predecessor
  int reached = -1;
  while (!queue.empty()) {
    const Entry entry = queue.top();
    queue.pop();
    // A node may be queued several times, and its first pop is the cheapest because steps are
    // never negative. Queued at 50 and later at 30, it settles at 30 and the entry of 50 is
    // dropped here.
    if (settled[static_cast<size_t>(entry.node)] != -2) continue;
    settled[static_cast<size_t>(entry.node)] = entry.predecessor;
    // The test waits until the node is popped; stopping when it is pushed could accept a longer
    // way.
    if (entry.node == mEndNode || (endOn && entry.node == mEndSecond)) {
      reached = entry.node;
      break;
    }
    const StreetNode& node = graph->GetNode(entry.node);
    for (int e = 0; e < node.edges.GetCount(); ++e) {
      const int next = node.edges[e].neighbour;
      if (next < 0 || next >= n) continue;
      const float step = (graph->GetNode(next).position - node.position).GetLength();
      queue.push(Entry{entry.cost + step, order++, next, entry.node});
    }
  }
  if (reached < 0) {
    mState = SEARCH_FAILED;
    return;
  }
  std::vector<int> chain;
  // Follows the predecessors back to a start node, whose -1 ends the loop. The size bound keeps
  // the walk finite.
  for (int at = reached; at >= 0 && chain.size() <= static_cast<size_t>(n); at = settled[static_cast<size_t>(at)])
    chain.insert(chain.begin(), at);
  if (chain.size() < 2) {
    mState = SEARCH_FAILED;
    return;
  }
  RouterWorld& world = GetRouterWorld();
  const int mode = RouterSettingInt("z4_rf_streetmode", 0);
  const int count = static_cast<int>(chain.size());
  growarray<VisVector_cl> points;
  for (int i = 0; i < count; ++i) {
    const VisVector_cl& p = graph->GetNode(chain[static_cast<size_t>(i)]).position;
    VisVector_cl point;
    // The first and last points have a single leg each and are shifted square to it; the points
    // between go through the corner mode.
    if (i == 0) {
      const int second = chain[1];
      point = p + Side(UnitVector(graph->GetNode(second).position - p)) * GetEdgeSideOffset(*graph, chain[0], second);
    } else if (i == count - 1) {
      const int before = chain[static_cast<size_t>(i - 1)];
      point = p + Side(UnitVector(p - graph->GetNode(before).position)) *
                      GetEdgeSideOffset(*graph, before, chain[static_cast<size_t>(i)]);
    } else {
      const int before = chain[static_cast<size_t>(i - 1)], here = chain[static_cast<size_t>(i)],
                after = chain[static_cast<size_t>(i + 1)];
      const float a = GetEdgeSideOffset(*graph, before, here);
      const float b = GetEdgeSideOffset(*graph, here, after);
      // At the last corner no leg follows, so b stands in for c. In a chain of four nodes this
      // happens at i = 2, while i = 1 reads the edge from the third node to the fourth.
      const float c = i + 1 == count - 1 ? b : GetEdgeSideOffset(*graph, after, chain[static_cast<size_t>(i + 2)]);
      point = p + GetCornerOffset(mode, graph->GetNode(before).position, p, graph->GetNode(after).position, a, b, c);
    }
    // The floor replaces the height that the side offset produced; it is asked for from 100 above
    // the point.
    point.z = world.GetFloorHeight(point + VisVector_cl(0.0f, 0.0f, 100.0f));
    points.Add(point);
  }
  BuildStreetPath(points, mPath);
  mState = SEARCH_SUCCESS;
}

// The caller's path is changed only on success, so the returned state must be checked before using
// it.
int ERouterStreetSearch::GetResult(ERouterPath& path) {
  if (mState == SEARCH_SUCCESS || mState == SEARCH_SUCCESS_WITH_LIMIT) path.CopyFrom(mPath);
  return mState;
}

void ERouterStreetSearch::DebugDraw() {
  mPath.DebugDraw(255, 255, 0, false, 25.0f);
  Vision::Game.DrawMessage3D(StreetStateText(mState), mStartPosition);
}

// SerializeFrom reads these values in the same order. mReserved has no other use here but holds
// its place in the data; leaving it out would shift mStreetType.
bool ERouterStreetSearch::SerializeTo(Archive& archive) {
  if (!ERouterSearch::SerializeTo(archive)) return false;
  archive.Write(mStartKind);
  archive.Write(mStartNode);
  archive.Write(mStartSecond);
  archive.Write(mEndKind);
  archive.Write(mEndNode);
  archive.Write(mEndSecond);
  archive.Write(mReserved);
  archive.Write(mStreetType);
  return true;
}

bool ERouterStreetSearch::SerializeFrom(Archive& archive) {
  if (!ERouterSearch::SerializeFrom(archive)) {
    LogPrintf("ERouterStreetSearch::SerializeFrom failed ");
    return false;
  }
  // Read into a local first, so that an unknown type never reaches mStreetType, which selects the
  // graph.
  int streetType = 0;
  if (archive.Read(mStartKind) == 0 || archive.Read(mStartNode) == 0 || archive.Read(mStartSecond) == 0 ||
      archive.Read(mEndKind) == 0 || archive.Read(mEndNode) == 0 || archive.Read(mEndSecond) == 0 ||
      archive.Read(mReserved) == 0 || archive.Read(streetType) == 0) {
    LogPrintf("ERouterStreetSearch::SerializeFrom failed ");
    return false;
  }
  if (streetType != ST_CARSTREET && streetType != ST_WATERSTREET) {
    LogPrintf("?ERouterStreetSearch::SerializeFrom: street type %d unknown", streetType);
    return false;
  }
  mStreetType = streetType;
  // The graph is built anew with the loaded world.
  mFindAgain = mState == SEARCH_COMPUTING;
  return true;
}

// With any other number of arguments than four, both ends keep their default position. Returns
// false without a route finder or a vehicle.
bool RouterStreetSearchCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  VisVector_cl from(0.0f, 0.0f, -780.0f), to(0.0f, 0.0f, -780.0f);
  if (args.GetCount() == 4) {
    from.x = static_cast<float>(std::atof(args.GetArg(0).c_str()));
    from.y = static_cast<float>(std::atof(args.GetArg(1).c_str()));
    to.x = static_cast<float>(std::atof(args.GetArg(2).c_str()));
    to.y = static_cast<float>(std::atof(args.GetArg(3).c_str()));
  }
  RouterWorld& world = GetRouterWorld();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  // The object is looked up by id and may be gone by now, hence the test before deleting it.
  if (gStreetTestVehicle != -1) {
    if (EGenericObject* previous = world.GetObject(gStreetTestVehicle)) world.DeleteTestVehicle(previous);
    gStreetTestVehicle = -1;
  }
  EGenericObject* vehicle = world.CreateTestVehicle("mod:Prototypes/Vehicles/Ambulance/rtw.z4p");
  if (vehicle == nullptr) {
    LogPrintf("?no prototype found");
    return false;
  }
  gStreetTestVehicle = world.GetId(world.ActorOf(vehicle));
  const VisMatrix3x3_cl identity(1, 0, 0, 0, 1, 0, 0, 0, 1);
  world.SetPositionAndRotation(vehicle, from, identity);
  router->UpdateObject(vehicle);
  EPointTarget target(to);
  router->StartStreetSearch(vehicle, world.GetPosition(vehicle), world.GetRotation(vehicle), &target, 0, ST_CARSTREET);
  router->Update();
  return true;
}
