/*
 * Turns streets into a graph of nodes and two-way edges. Adding, updating or removing a street
 * changes only the table and may set a pending flag; the next reader goes through EnsureBuilt,
 * which runs SplitCrossings and then BuildNodes. The first cuts the street segments into short
 * pieces and sweeps them from left to right, writing the parts between counted crossings to the
 * split list. The second merges nearby ends of those parts, moving them in place, and links the
 * resulting nodes. Node indices and references hold only until the next rebuild or Clear.
 */
#include "router/erouterstreetgraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "router/routerworld.h"

namespace {

float LengthXY(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// The height of a piece at the x-y of a point on it.
float HeightAt(const StreetSegment& s, const VisVector_cl& p) {
  const float dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
  const float length = dx * dx + dy * dy;
  // A piece without extent in x-y has no direction to project on, and the division below would be
  // by zero.
  if (length <= 0.0f) return s.start.z;
  // The projection of p on the piece as a fraction of its length. For a piece from (0,0,0) to
  // (10,0,20) and p at x 5, t is 50 / 100 = 0.5 and the height 10.
  const float t = ((p.x - s.start.x) * dx + (p.y - s.start.y) * dy) / length;
  return s.start.z + (s.end.z - s.start.z) * t;
}

// y of the piece's line at x; vertical pieces stand at their lower end.
float YAt(const StreetSegment& s, float x) {
  const float dx = s.end.x - s.start.x;
  if (dx == 0.0f) return s.start.y;
  return s.start.y + (x - s.start.x) * (s.end.y - s.start.y) / dx;
}

// a runs steeper upwards than b (vertical pieces steepest).
bool Steeper(const StreetSegment& a, const StreetSegment& b) {
  const float dxa = a.end.x - a.start.x, dya = a.end.y - a.start.y;
  const float dxb = b.end.x - b.start.x, dyb = b.end.y - b.start.y;
  // Compares the slopes dy/dx by cross-multiplying, which avoids dividing by zero for vertical
  // pieces. This holds only while both dx are at least 0, as CutIntoPieces orients them.
  // Directions (1,2) and (1,1) give 2 > 1, so the first is steeper.
  return dya * dxb > dyb * dxa;
}

struct SweepEvent {
  float x, y;
  int kind;  // 0 start, 1 end, 2 crossing
  int piece;
  int other;  // crossings: the upper piece
  float z;
  bool accepted;
};

// The heap's order: x, then y, then ends before crossings before starts.
struct LaterEvent {
  // A priority queue hands out its largest element, so the comparison answers which event comes
  // later. At one point, ending pieces leave the sequence before new ones enter, so pieces that
  // merely join end to start are not compared there.
  static int Rank(int kind) { return kind == 1 ? 0 : (kind == 2 ? 1 : 2); }
  bool operator()(const SweepEvent& a, const SweepEvent& b) const {
    if (a.x != b.x) return a.x > b.x;
    if (a.y != b.y) return a.y > b.y;
    if (a.kind != b.kind) return Rank(a.kind) > Rank(b.kind);
    return a.piece > b.piece;
  }
};

// The exact-position key of the node build: distance from the origin, then
// the coordinates.
struct NodeKey {
  float distance, x, y, z;
  // Compares floats without tolerance: two positions share a key only when their coordinates are
  // equal. Nearby positions must be made equal before they are looked up.
  bool operator<(const NodeKey& o) const {
    if (distance != o.distance) return distance < o.distance;
    if (x != o.x) return x < o.x;
    if (y != o.y) return y < o.y;
    return z < o.z;
  }
};

NodeKey KeyOf(const VisVector_cl& p) { return NodeKey{p.GetLength(), p.x, p.y, p.z}; }

}  // namespace

void StreetNode::AddEdge(int neighbour, float sideOffset, float length) {
  // The same neighbour with another side offset is a separate edge, so two nodes can be linked by
  // several parallel edges.
  for (int i = 0; i < edges.GetCount(); ++i)
    if (edges[i].neighbour == neighbour && edges[i].sideOffset == sideOffset) return;
  StreetEdge edge;
  edge.neighbour = neighbour;
  edge.sideOffset = sideOffset;
  edge.length = length;
  edges.Add(edge);
}

ERouterStreetGraph::ERouterStreetGraph() = default;

ERouterStreetGraph::~ERouterStreetGraph() { FreeNodes(); }

void ERouterStreetGraph::FreeNodes() {
  for (int i = 0; i < mNodes.GetCount(); ++i) delete mNodes[i];
  mNodes.Clear();
}

ERouterStreetGraph::EntryNode* ERouterStreetGraph::FindEntry(EStreet* street) {
  if (street == nullptr) return nullptr;
  // The key contains the street's current id, so this quick lookup misses an entry made under an
  // older id; the scan below then compares the pointers.
  if (EntryNode* node = mStreets.Find(RouterKey(GetRouterWorld().GetStreetId(street), street))) return node;
  // A street whose id changed since it was entered.
  for (EntryNode* node = mStreets.First(); node != nullptr; node = mStreets.Next(node))
    if (node->value.street == street) return node;
  return nullptr;
}

void ERouterStreetGraph::BuildStreetSegments(EStreet* street, growarray<StreetSegment>& out) {
  out.Clear();
  growarray<VisVector_cl> points;
  growarray<float> offsets;
  GetRouterWorld().GetStreetPoints(street, points, offsets);
  // A street of n points gives n - 1 segments, and one with fewer than two points gives none.
  // Points beyond the offset list get side offset 0.
  for (int i = 0; i + 1 < points.GetCount(); ++i) {
    StreetSegment segment;
    segment.start = points[i];
    segment.end = points[i + 1];
    segment.sideOffset = i < offsets.GetCount() ? offsets[i] : 0.0f;
    out.Add(segment);
  }
}

void ERouterStreetGraph::AddStreet(EStreet* street, bool rebuild) {
  if (street == nullptr) return;
  // A street already in the table keeps its old segments here; UpdateStreet is the call that reads
  // them again. The rebuild request below counts in both cases.
  if (FindEntry(street) == nullptr) {
    StreetEntry entry;
    entry.street = street;
    BuildStreetSegments(street, entry.segments);
    mStreets.Insert(RouterKey(GetRouterWorld().GetStreetId(street), street), entry);
  }
  if (rebuild) mRebuildPending = true;
}

void ERouterStreetGraph::UpdateStreet(EStreet* street, bool rebuild) {
  EntryNode* node = FindEntry(street);
  if (node == nullptr) {
    AddStreet(street, rebuild);
    return;
  }
  // Only the segments are replaced. The entry stays under the key it was inserted with, even if
  // the street's id has changed since.
  BuildStreetSegments(street, node->value.segments);
  if (rebuild) mRebuildPending = true;
}

void ERouterStreetGraph::RemoveStreet(EStreet* street, bool rebuild) {
  EntryNode* node = FindEntry(street);
  if (node == nullptr) return;
  mStreets.RemoveAt(node);
  if (rebuild) mRebuildPending = true;
}

bool ERouterStreetGraph::Contains(EStreet* street) { return FindEntry(street) != nullptr; }

void ERouterStreetGraph::Clear() {
  mStreets.Clear();
  mSplit.Clear();
  FreeNodes();
  mRebuildPending = false;
}

void ERouterStreetGraph::Reset(int streetType) {
  Clear();
  RouterWorld& world = GetRouterWorld();
  growarray<EStreet*> streets;
  world.CollectStreets(streets);
  // When no street has the type, nothing is marked pending and the graph simply stays empty after
  // Clear.
  for (int i = 0; i < streets.GetCount(); ++i)
    if (world.GetStreetType(streets[i]) == streetType) AddStreet(streets[i], true);
  EnsureBuilt();
}

void ERouterStreetGraph::EnsureBuilt() {
  if (!mRebuildPending) return;
  // Must be cleared before building: BuildNodes can call CheckConnectivity, which calls
  // EnsureBuilt again and would otherwise recurse without end.
  mRebuildPending = false;
  SplitCrossings();
  BuildNodes();
}

int ERouterStreetGraph::GetNodeCount() {
  EnsureBuilt();
  return mNodes.GetCount();
}

const StreetNode& ERouterStreetGraph::GetNode(int index) {
  EnsureBuilt();
  // The index is not checked. The node is deleted by the next rebuild, so callers must not keep
  // the reference across street changes.
  return *mNodes[index];
}

const growarray<StreetSegment>& ERouterStreetGraph::GetSplitSegments() {
  EnsureBuilt();
  return mSplit;
}

void ERouterStreetGraph::CutIntoPieces(const StreetSegment& segment, growarray<StreetSegment>& out) {
  const float length = (segment.end - segment.start).GetLength();
  // A length of exactly 1000 stays whole, while 2500 gives 1 + 2 = 3 parts of about 833. An exact
  // multiple gets one part more than needed: 2000 becomes three parts of about 667.
  const int n = length > kMaxPieceLength ? 1 + static_cast<int>(length / kMaxPieceLength) : 1;
  for (int k = 0; k < n; ++k) {
    StreetSegment piece;
    piece.start = segment.start + (segment.end - segment.start) * (static_cast<float>(k) / n);
    // The last part takes the segment's own end point instead of a computed one, so rounding
    // cannot open a gap to the next segment.
    piece.end =
        k + 1 == n ? segment.end : segment.start + (segment.end - segment.start) * (static_cast<float>(k + 1) / n);
    piece.sideOffset = segment.sideOffset;
    // The sweep and the slope comparison need pieces that run left to right. The travel direction
    // lost here does not matter, as BuildNodes links both ways.
    if (piece.start.x > piece.end.x || (piece.start.x == piece.end.x && piece.start.y > piece.end.y))
      std::swap(piece.start, piece.end);
    out.Add(piece);
  }
}

bool ERouterStreetGraph::FindCrossing(const StreetSegment& a, const StreetSegment& b, VisVector_cl& point,
                                      bool& accepted) {
  accepted = false;
  const float dax = a.end.x - a.start.x, day = a.end.y - a.start.y;
  const float dbx = b.end.x - b.start.x, dby = b.end.y - b.start.y;
  const float den = dax * dby - day * dbx;
  // Parallel pieces meet at most at an end, which never counts.
  if (std::fabs(den) < 0.001f) return false;
  // Solves for the fractions t along a and u along b where the lines meet. With a from (0,0) to
  // (10,0) and b from (5,-5) to (5,5), den is 100, and t and u are both 0.5, giving the point
  // (5,0).
  const float rx = b.start.x - a.start.x, ry = b.start.y - a.start.y;
  const float t = (rx * dby - ry * dbx) / den;
  const float u = (rx * day - ry * dax) / den;
  if (!(t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f)) return false;
  point.Set(a.start.x + dax * t, a.start.y + day * t, 0.0f);
  const float za = HeightAt(a, point), zb = HeightAt(b, point);
  // When b is the steeper one it lies below a to the left of the crossing, so its height is taken.
  point.z = Steeper(b, a) ? zb : za;
  auto awayFromEnds = [&point](const StreetSegment& s) {
    return LengthXY(point.x - s.start.x, point.y - s.start.y) >= 0.01f &&
           LengthXY(point.x - s.end.x, point.y - s.end.y) >= 0.01f;
  };
  // The crossing is reported even when it does not count, because the sweep must still swap the
  // two pieces. Roads passing 200 apart in height, for example, cross in the plane but get no
  // common node.
  accepted = t >= 0.001f && t <= 0.999f && u >= 0.001f && u <= 0.999f && awayFromEnds(a) && awayFromEnds(b) &&
             std::fabs(za - zb) <= 150.0f;
  return true;
}

void ERouterStreetGraph::SplitCrossings() {
  mSplit.Clear();
  growarray<StreetSegment> pieces;
  for (EntryNode* node = mStreets.First(); node != nullptr; node = mStreets.Next(node))
    for (int i = 0; i < node->value.segments.GetCount(); ++i) CutIntoPieces(node->value.segments[i], pieces);
  const int n = pieces.GetCount();
  // For each piece, the point up to which it has already been written to the split list; it moves
  // forward at each counted crossing.
  std::vector<VisVector_cl> current(static_cast<size_t>(n));
  std::priority_queue<SweepEvent, std::vector<SweepEvent>, LaterEvent> events;
  for (int i = 0; i < n; ++i) {
    current[i] = pieces[i].start;
    events.push(SweepEvent{pieces[i].start.x, pieces[i].start.y, 0, i, -1, 0.0f, false});
    events.push(SweepEvent{pieces[i].end.x, pieces[i].end.y, 1, i, -1, 0.0f, false});
  }
  // The pieces under the sweep line, from the lowest y to the highest. Crossings are looked for
  // only between neighbours in this list, so its order must be kept up at each event.
  std::vector<int> sequence;
  std::set<std::pair<int, int>> tested;
  auto emit = [this, &pieces, &current](int piece, const VisVector_cl& to) {
    StreetSegment part;
    part.start = current[piece];
    part.end = to;
    part.sideOffset = pieces[piece].sideOffset;
    mSplit.Add(part);
  };
  // Neighbours are tested once; a crossing swaps them in the sequence when
  // the sweep reaches it and splits them when it counts.
  auto test = [&](int lower, int upper) {
    // The pair is stored without regard to order: after a swap the same two pieces are neighbours
    // the other way round, and testing them again would queue their crossing twice.
    const std::pair<int, int> key(std::min(lower, upper), std::max(lower, upper));
    if (!tested.insert(key).second) return;
    VisVector_cl point;
    bool accepted = false;
    if (!FindCrossing(pieces[lower], pieces[upper], point, accepted)) return;
    events.push(SweepEvent{point.x, point.y, 2, lower, upper, point.z, accepted});
  };
  auto position = [&sequence](int piece) {
    for (size_t i = 0; i < sequence.size(); ++i)
      if (sequence[i] == piece) return static_cast<int>(i);
    return -1;
  };
  while (!events.empty()) {
    const SweepEvent e = events.top();
    events.pop();
    if (e.kind == 0) {
      const StreetSegment& piece = pieces[e.piece];
      // Before the first piece that lies at or above the new one here (the
      // steeper one above when they meet at this point).
      size_t lo = 0, hi = sequence.size();
      // Binary search, valid because the sequence is sorted by y at the sweep position. It ends
      // with lo at the slot where the new piece goes.
      while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const StreetSegment& other = pieces[sequence[mid]];
        const float y = YAt(other, e.x);
        // Within 0.001 the two count as meeting here, and the slope decides, since the steeper
        // piece is the upper one just to the right of the point.
        const bool above = y > e.y + 1e-3f || (std::fabs(y - e.y) <= 1e-3f && !Steeper(piece, other));
        if (above)
          hi = mid;
        else
          lo = mid + 1;
      }
      sequence.insert(sequence.begin() + static_cast<long>(lo), e.piece);
      if (lo > 0) test(sequence[lo - 1], e.piece);
      if (lo + 1 < sequence.size()) test(e.piece, sequence[lo + 1]);
    } else if (e.kind == 1) {
      const int at = position(e.piece);
      if (at < 0) continue;
      sequence.erase(sequence.begin() + at);
      // With the piece gone, the pieces below and above it have become neighbours and may cross
      // further on.
      if (at > 0 && at < static_cast<int>(sequence.size())) test(sequence[at - 1], sequence[at]);
      // Writes what remains after the last counted crossing, or the whole piece if there was none.
      emit(e.piece, pieces[e.piece].end);
    } else {
      const int at = position(e.piece);
      // The partner must lie directly above; otherwise the crossing is skipped.
      if (at < 0 || at + 1 >= static_cast<int>(sequence.size()) || sequence[at + 1] != e.other) continue;
      const VisVector_cl point(e.x, e.y, e.z);
      // Both pieces are cut at the same point, so one counted crossing of two pieces yields four
      // parts whose ends meet exactly.
      if (e.accepted) {
        emit(e.piece, point);
        emit(e.other, point);
        current[e.piece] = point;
        current[e.other] = point;
      }
      // Done for uncounted crossings too: past this point the former upper piece is the lower one,
      // and later searches rely on that order.
      std::swap(sequence[at], sequence[at + 1]);
      if (at > 0) test(sequence[at - 1], sequence[at]);
      if (at + 2 < static_cast<int>(sequence.size())) test(sequence[at + 1], sequence[at + 2]);
    }
  }
}

void ERouterStreetGraph::BuildNodes() {
  FreeNodes();
  const int segments = mSplit.GetCount();
  const int count = 2 * segments;
  // Numbers the ends of all parts: even for a start, odd for an end, so 5 is the end of part 2. It
  // returns a reference because merging moves the ends in place.
  auto endpoint = [this](int i) -> VisVector_cl& { return (i & 1) ? mSplit[i / 2].end : mSplit[i / 2].start; };
  // Endpoints by x, so that a group's candidates are found in a window.
  std::vector<int> byX(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) byX[i] = i;
  std::vector<float> xs(static_cast<size_t>(count));
  // A copy of the x values from before any merging. Moving ends later does not disturb the sort
  // order or the window search.
  for (int i = 0; i < count; ++i) xs[i] = endpoint(i).x;
  std::sort(byX.begin(), byX.end(), [&xs](int a, int b) { return xs[a] != xs[b] ? xs[a] < xs[b] : a < b; });
  std::vector<char> taken(static_cast<size_t>(count), 0);
  std::map<NodeKey, int> lookup;
  std::vector<VisVector_cl> positions;
  std::vector<int> group;
  for (int i = 0; i < count; ++i) {
    if (taken[i]) continue;
    const VisVector_cl p = endpoint(i);
    group.clear();
    auto first =
        std::lower_bound(byX.begin(), byX.end(), p.x - 50.0f, [&xs](int index, float x) { return xs[index] <= x; });
    for (auto it = first; it != byX.end() && xs[*it] < p.x + 50.0f; ++it) {
      const int j = *it;
      if (j <= i || taken[j]) continue;
      const VisVector_cl& q = endpoint(j);
      // Distances are measured from p alone, not from other members, so groups do not chain. Ends
      // at x 0, 40 and 80 give a node at 20 from the first two, while the third stays out.
      if (std::fabs(q.x - p.x) < 50.0f && std::fabs(q.y - p.y) < 50.0f && std::fabs(q.z - p.z) < 150.0f)
        group.push_back(j);
    }
    // Back to index order, so the rounding of the sum below does not depend on the order in x.
    std::sort(group.begin(), group.end());
    VisVector_cl node = p;
    if (!group.empty()) {
      VisVector_cl sum = p;
      for (int j : group) sum += endpoint(j);
      node = sum / static_cast<float>(group.size() + 1);
      endpoint(i) = node;
      for (int j : group) {
        // Each member gets the identical mean position, which is what lets the exact key lookup of
        // the edge pass find its node.
        endpoint(j) = node;
        taken[j] = 1;
      }
    }
    taken[i] = 1;
    // The new index is the count of positions so far. If another group already ended at exactly
    // this position, its node is reused and nothing is added.
    if (lookup.emplace(KeyOf(node), static_cast<int>(positions.size())).second) positions.push_back(node);
  }
  for (const VisVector_cl& p : positions) {
    auto* node = new StreetNode();
    node->position = p;
    mNodes.Add(node);
  }
  for (int k = 0; k < segments; ++k) {
    const auto a = lookup.find(KeyOf(mSplit[k].start));
    const auto b = lookup.find(KeyOf(mSplit[k].end));
    if (a == lookup.end() || b == lookup.end()) continue;
    const float length = (positions[b->second] - positions[a->second]).GetLength();
    // One edge each way with the same offset and length. Parts that join the same two nodes with
    // equal offsets collapse into one pair in AddEdge.
    mNodes[a->second]->AddEdge(b->second, mSplit[k].sideOffset, length);
    mNodes[b->second]->AddEdge(a->second, mSplit[k].sideOffset, length);
  }
  // Outside the editor the flag is not refreshed by a build and keeps the result of the last
  // explicit check.
  if (GetRouterWorld().IsEditorRunning()) CheckConnectivity();
}

bool ERouterStreetGraph::CheckConnectivity() {
  EnsureBuilt();
  const int n = mNodes.GetCount();
  if (n == 0) {
    mConnected = true;
    return true;
  }
  std::vector<char> seen(static_cast<size_t>(n), 0);
  std::vector<int> stack{0};
  // Nodes are marked when pushed, not when popped, so each enters the stack once and the count of
  // reached nodes stays exact. One start is enough because the edges run both ways.
  seen[0] = 1;
  int reached = 1;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const StreetNode& node = *mNodes[i];
    for (int k = 0; k < node.edges.GetCount(); ++k) {
      const int j = node.edges[k].neighbour;
      if (j < 0 || j >= n || seen[j]) continue;
      seen[j] = 1;
      ++reached;
      stack.push_back(j);
    }
  }
  mConnected = reached == n;
  return mConnected;
}

bool ERouterStreetGraph::IsConnected() {
  // Building updates the flag only in the editor; otherwise this returns the value
  // CheckConnectivity last stored.
  EnsureBuilt();
  return mConnected;
}

void ERouterStreetGraph::DebugDraw() {
  EnsureBuilt();
  const VColorRef white(255, 255, 255, 255);
  const VColorRef blue(0, 0, 255, 255);
  for (int i = 0; i < mNodes.GetCount(); ++i) {
    const StreetNode& node = *mNodes[i];
    Vision::Game.DrawSingleLine(node.position, node.position + VisVector_cl(0.0f, 0.0f, 50.0f), white, 2.0f);
    for (int k = 0; k < node.edges.GetCount(); ++k) {
      const int j = node.edges[k].neighbour;
      // Each link is drawn from both of its nodes, so the lines lie on top of each other.
      if (j >= 0 && j < mNodes.GetCount()) Vision::Game.DrawSingleLine(node.position, mNodes[j]->position, blue, 2.0f);
    }
  }
}
