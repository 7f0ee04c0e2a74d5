/*
 * Builds, edits, measures, saves and draws a path held as nodes with running distances and, for
 * the two curve types, a parallel list in which curve i leads to node i. AddNode and AddCurve
 * extend the running distance from the last node, while ReplaceRange and Truncate shorten both
 * lists together. Queries turn an arc length into a node index with FindSegment, then into a curve
 * parameter or a point on a straight piece. Edits set mChanged, which stays set until SetChanged
 * clears it. Both readers fill a separate path and copy it over at the end, so a failed read
 * changes nothing.
 */
#include "router/erouterpath.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "router/arclengthmemo.h"
#include "router/routerworld.h"

namespace {

constexpr float kPathPi = 3.1415927f;

// Adds or subtracts half a turn, whichever keeps the result from going negative or beyond 2 pi:
// 1.0 becomes about 4.14, and 4.0 becomes about 0.86.
float TurnedHeading(float heading) { return heading <= kPathPi ? heading + kPathPi : heading - kPathPi; }

// Distances are stored outside multiplayer games only.
bool StoresDistances() {
  // Writer and reader both ask this, so a path has to be read in the same mode as it was written;
  // otherwise the bytes of the distances would shift everything after them.
  RouterWorld& world = GetRouterWorld();
  return !world.HasGame() || !world.IsMultiplayerMode();
}

// The casts keep the low eight bits, so a component has to lie in 0 to 255; 256 would come out as
// 0.
VColorRef Rgb(int r, int g, int b) {
  return VColorRef(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
}

}  // namespace

float ERouterPath::EndHeading(const Bezier& curve, uint8_t moveDirection) {
  // The derivative at parameter 1 points along the travel; a unit backing along the curve faces
  // the other way, hence the turn for bit 2.
  const float heading = VectorToAngle(curve.GetDerivative(1.0f));
  return (moveDirection & 2) ? TurnedHeading(heading) : heading;
}

// AddNode and AddCurve leave the type alone, so after this a caller has to set it or let Append
// take over another path's type.
void ERouterPath::Clear() {
  mNodes.Clear();
  mCurves.Clear();
  mType = kEmpty;
  mChanged = true;
}

void ERouterPath::CopyFrom(const ERouterPath& other) {
  // Copying onto itself has to stop here, since the Clear calls below would empty the source as
  // well.
  if (this == &other) return;
  mType = other.mType;
  mNodes.Clear();
  mCurves.Clear();
  if (mNodes.SetCount(other.mNodes.GetCount()))
    for (int i = 0; i < other.mNodes.GetCount(); ++i) mNodes[i] = other.mNodes[i];
  if (mCurves.SetCount(other.mCurves.GetCount()))
    for (int i = 0; i < other.mCurves.GetCount(); ++i) mCurves[i] = other.mCurves[i];
  // The flag is set and not copied: for the receiver the content is new, whatever the source's
  // flag says.
  mChanged = true;
}

void ERouterPath::ReserveNodes(int n) {
  if (n > mNodes.GetSize()) mNodes.SetSize(n);
}

void ERouterPath::AddNode(const VisVector_cl& position, float heading, uint8_t moveDirection) {
  ERouterPathNode node;
  node.position = position;
  node.heading = heading;
  node.moveDirection = moveDirection;
  const int n = mNodes.GetCount();
  // The first node keeps the default distance 0 and later ones sum up: nodes at (0, 0), (30, 40)
  // and (30, 100) get 0, 50 and 110.
  if (n > 0) node.distance = mNodes[n - 1].distance + DistanceXY(mNodes[n - 1].position, position);
  mNodes.Add(node);
  // A curve path needs a curve for each node, the start included, because ReplaceRange refuses a
  // path whose two counts differ. Three equal control points make a curve that stays at the node.
  if (IsCurveType()) {
    Bezier point;
    point.InitQuadratic(position, position, position);
    mCurves.Add(point);
  }
  mChanged = true;
}

void ERouterPath::AddCurve(const VisVector_cl& endPoint, const Bezier& curve, uint8_t moveDirection) {
  ERouterPathNode node;
  node.position = endPoint;
  node.heading = EndHeading(curve, moveDirection);
  node.moveDirection = moveDirection;
  const int n = mNodes.GetCount();
  // The curve's own length counts, not the straight distance between the nodes, so the distances
  // agree with what the queries measure along the curves. The path must already be of a curve
  // type, as the type is not checked here.
  node.distance = (n > 0 ? mNodes[n - 1].distance : 0.0f) + curve.mLength;
  mNodes.Add(node);
  mCurves.Add(curve);
  mChanged = true;
}

bool ERouterPath::ReplaceRange(int a, int b, const Bezier& curve, uint8_t moveDirection, bool checkLength) {
  const int n = mNodes.GetCount();
  if (a < 0 || b <= a || b >= n || !IsCurveType() || mCurves.GetCount() != n) return false;
  const float e = mNodes[a].distance + curve.mLength;
  const float d = mNodes[b].distance;
  // Both values are measured from the path's start, so the 10 % applies to the whole way to b and
  // not just to the replaced piece. With a at 100 and b at 200, a curve of 115 gives 215 / 200 =
  // 1.075 and passes; one of 130 gives 1.15 and is refused.
  if (checkLength && e >= d && e / d > 1.1f) return false;
  ERouterPathNode& node = mNodes[a + 1];
  // Node a + 1 becomes the new end. With b = a + 1 it is node b itself, which is why the old
  // distance was taken into d before this point.
  node.position = mNodes[b].position;
  node.heading = EndHeading(curve, moveDirection);
  node.distance = e;
  node.moveDirection = moveDirection;
  mCurves[a + 1] = curve;
  const int removed = b - a - 1;
  // Closes the gap from front to back, so a node is read before its place is overwritten, and
  // shifts later distances by the change in length. With 7 nodes, a = 1 and b = 4, removed is 2:
  // nodes 5 and 6 move to 3 and 4, and 5 nodes remain.
  for (int i = b + 1; i < n; ++i) {
    mNodes[i - removed] = mNodes[i];
    mNodes[i - removed].distance += e - d;
    mCurves[i - removed] = mCurves[i];
  }
  mNodes.SetCount(n - removed);
  mCurves.SetCount(n - removed);
  mChanged = true;
  return true;
}

void ERouterPath::Truncate(int n) {
  mChanged = true;
  // Cutting everything also resets the type, as Clear does. An n above the count leaves the nodes
  // as they are, though the path is still marked as changed.
  if (n <= 0) {
    mNodes.Clear();
    mCurves.Clear();
    mType = kEmpty;
    return;
  }
  if (mNodes.GetCount() >= n) {
    mNodes.SetCount(n);
    if (mCurves.GetCount() > n) mCurves.SetCount(n);
  }
}

void ERouterPath::Append(const ERouterPath& other, int from, bool joinSmoothly) {
  if (other.mType == kEmpty) return;
  // Has to come before the next check, since kEmpty counts as a type without curves and would turn
  // every curve path away.
  if (mType == kEmpty) mType = other.mType;
  if (IsCurveType() != other.IsCurveType()) return;
  if (from < 0) from = 0;
  // The distances stored in other are not copied; AddNode and AddCurve work them out anew from
  // this path's last node.
  for (int i = from; i < other.mNodes.GetCount(); ++i) {
    const ERouterPathNode& node = other.mNodes[i];
    if (!IsCurveType()) {
      AddNode(node.position, node.heading, node.moveDirection);
      continue;
    }
    if (i == from && joinSmoothly && mNodes.GetCount() > 0) {
      // Other's curve to this node need not start where this path ends, so a straight one replaces
      // it: from (0, 0) to (100, 0) the middle control point is (50, 0). The heading then comes
      // from this join and not from the node. The reference points into mNodes, so it has to be
      // used before AddCurve adds to that array.
      const VisVector_cl& last = mNodes[mNodes.GetCount() - 1].position;
      Bezier join;
      join.InitQuadratic(last, (last + node.position) * 0.5f, node.position);
      AddCurve(node.position, join, node.moveDirection);
    } else if (i < other.mCurves.GetCount()) {
      AddCurve(node.position, other.mCurves[i], node.moveDirection);
    }
  }
}

float ERouterPath::GetLength() const {
  const int n = mNodes.GetCount();
  return n > 0 ? mNodes[n - 1].distance : 0.0f;
}

// Gives the index of the node that ends the piece containing s: distances 0, 10 and 25 give 1 for
// s = 10 and 2 for s = 10.5. The result can lie outside the nodes, as an empty path gives 1 or -1
// and a single node gives 1 for s <= 0, so callers have to check it before indexing.
int ERouterPath::FindSegment(float s) const {
  const int n = mNodes.GetCount();
  if (s <= 0.0f) return 1;
  if (s >= GetLength()) return n - 1;
  for (int i = 1; i < n; ++i)
    if (mNodes[i].distance >= s) return i;
  return n - 1;
}

// The piece leading to node i begins at the distance of node i - 1. Indices out of range are
// clamped: below 1 gives 0, past the last node gives the full length.
float ERouterPath::GetNodeStartDistance(int i) const {
  const int n = mNodes.GetCount();
  if (n == 0 || i < 1) return 0.0f;
  if (i >= n) return mNodes[n - 1].distance;
  return mNodes[i - 1].distance;
}

float ERouterPath::CurveParameter(int i, float s, ArcLengthMemo* memo) const {
  // The search runs on one curve, so s is made local first: with node i - 1 at 100, s = 130 looks
  // 30 along curve i.
  const float local = CurveLength(i, s);
  return memo != nullptr ? memo->GetParameterAtLength(mCurves[i], local) : mCurves[i].GetParameterAtLength(local);
}

VisVector_cl ERouterPath::GetPosition(float s) const {
  const int n = mNodes.GetCount();
  if (n == 0 || mType == kEmpty || mType > kCurves) return VisVector_cl();
  const int i = FindSegment(s);
  if (IsCurveType()) {
    const int curves = mCurves.GetCount();
    if (curves == 0) return mNodes[n - 1].position;
    if (i >= 0 && i < curves) return mCurves[i].GetPoint(CurveParameter(i, s));
    // A path of a single node gets here for s <= 0, as FindSegment answers 1 while only curve 0
    // exists.
    return mCurves[curves - 1].GetPoint(1.0f);
  }
  if (n == 1 || i < 1) return mNodes[0].position;
  const ERouterPathNode& from = mNodes[i - 1];
  const VisVector_cl unit = (mNodes[i].position - from.position).GetNormalized();
  // s is not clamped on a polyline, so a value below 0 or past the end runs on along the line of
  // the first or last piece.
  return from.position + unit * (s - from.distance);
}

float ERouterPath::GetDirection(float s) const {
  const int n = mNodes.GetCount();
  if (n == 0) return 0.0f;
  const int i = FindSegment(s);
  if (IsCurveType()) {
    if (i >= 0 && i < mCurves.GetCount() && i < n) {
      const float heading = VectorToAngle(mCurves[i].GetDerivative(CurveParameter(i, s)));
      return (mNodes[i].moveDirection & 2) ? TurnedHeading(heading) : heading;
    }
    return mNodes[n - 1].heading;
  }
  // A polyline has one heading per piece, that of the node the piece leads to, so the heading
  // jumps at a node instead of turning gradually.
  if (i >= 0 && i < n) return mNodes[i].heading;
  return mNodes[n - 1].heading;
}

void ERouterPath::GetPositionAndDirection(float s, VisVector_cl& position, float& heading,
                                          ArcLengthMemo* memo) const {
  // On a curve both come from one parameter search (the costly part).
  const int n = mNodes.GetCount();
  if (n > 0 && mType != kEmpty && mType <= kCurves && IsCurveType()) {
    const int i = FindSegment(s);
    if (i >= 0 && i < mCurves.GetCount() && i < n) {
      float along = 0.0f;
      if (memo != nullptr) {
        memo->GetPoseAtLength(mCurves[i], CurveLength(i, s), position, along);
      } else {
        const float t = CurveParameter(i, s);
        position = mCurves[i].GetPoint(t);
        along = VectorToAngle(mCurves[i].GetDerivative(t));
      }
      heading = (mNodes[i].moveDirection & 2) ? TurnedHeading(along) : along;
      return;
    }
  }
  // Polylines and indices without a curve end up here, as the two single queries have their own
  // answers for those and for an empty path.
  position = GetPosition(s);
  heading = GetDirection(s);
}

uint8_t ERouterPath::GetMoveKind(float s) const {
  if (mType == kForwardPolyline || mType == kForwardCurves) return 1;
  const int n = mNodes.GetCount();
  // The range is half open: s equal to the length already gives 0, so a caller that wants the last
  // piece's direction has to ask just before the end.
  if (n == 0 || s < 0.0f || s >= GetLength()) return 0;
  const int i = FindSegment(s);
  return i >= 0 && i < n ? mNodes[i].moveDirection : 0;
}

float ERouterPath::LimitAdvance(float s, float step) const {
  if (mType == kForwardPolyline || mType == kForwardCurves) return s + step;
  const int n = mNodes.GetCount();
  if (n == 0) return 0.0f;
  if (s <= 0.0f) return step;
  const float length = GetLength();
  if (s >= length) return length;
  const int i = FindSegment(s);
  const int j = FindSegment(s + step);
  if (i < 0 || j < 0 || i >= n || j >= n) return length;
  // Stops one unit past the node where the direction changes. FindSegment still counts the node's
  // own distance to the old piece, so stopping exactly there would find the same change again and
  // never get on. From s = 95 with step 20 and the change at 100 the answer is 101, and the next
  // call starts on the new piece.
  if ((mNodes[j].moveDirection & 1) != (mNodes[i].moveDirection & 1)) return mNodes[i].distance + 1.0f;
  return s + step;
}

int ERouterPath::FindFirstDifference(const ERouterPath& other) const {
  const int n = mNodes.GetCount() < other.mNodes.GetCount() ? mNodes.GetCount() : other.mNodes.GetCount();
  const bool curves = IsCurveType();
  for (int i = 0; i < n; ++i) {
    const ERouterPathNode& a = mNodes[i];
    const ERouterPathNode& b = other.mNodes[i];
    // The comparison is exact, so even a rounding difference counts: a heading of 1.5708 differs
    // from the 1.57 that the saved form gives back.
    if (a.position != b.position || a.heading != b.heading || a.distance != b.distance ||
        a.moveDirection != b.moveDirection)
      return i;
    if (curves && i < mCurves.GetCount() && i < other.mCurves.GetCount() && mCurves[i] != other.mCurves[i]) return i;
  }
  return mNodes.GetCount() == other.mNodes.GetCount() ? -1 : n;
}

bool ERouterPath::WriteNodes(Archive& archive, int start, int end) const {
  const int count = end - start;
  if (count > kMaxSavedNodes) {
    LogPrintf("?ERouterPath::SerializeTo: %d nodes, at most %d can be saved", count, kMaxSavedNodes);
    return false;
  }
  archive.Write(static_cast<unsigned char>(mType));
  archive.Write(static_cast<short>(count));
  const bool distances = StoresDistances();
  for (int i = start; i < end; ++i) {
    const ERouterPathNode& node = mNodes[i];
    archive.WriteCompactPosition(node.position);
    // The cast cuts off the rest, so 1.5708 is stored as 157. A full turn is about 628, which a
    // short holds easily.
    archive.Write(static_cast<short>(node.heading * 100.0f));
    if (distances) archive.Write(node.distance);
    archive.Write(static_cast<unsigned char>(node.moveDirection));
  }
  bool ok = true;
  if (IsCurveType()) {
    // The count promises a curve for every node, so nodes without one get a default curve below.
    // Write stands before ok in the expressions so that it still runs after a failure and the
    // later curves are written too.
    archive.Write(static_cast<short>(count));
    for (int i = start; i < end; ++i) {
      if (i < mCurves.GetCount()) {
        ok = mCurves[i].Write(archive) && ok;
      } else {
        Bezier none;
        ok = none.Write(archive) && ok;
      }
    }
  }
  return ok;
}

bool ERouterPath::SerializeTo(Archive& archive) const { return WriteNodes(archive, 0, mNodes.GetCount()); }

bool ERouterPath::SerializeRangeTo(Archive& archive, int start, int end) const {
  // WriteNodes indexes without checks, so the range is cut to the nodes here; a reversed range
  // writes a path of no nodes.
  if (start < 0) start = 0;
  if (end > mNodes.GetCount()) end = mNodes.GetCount();
  if (end < start) end = start;
  return WriteNodes(archive, start, end);
}

bool ERouterPath::SerializeFrom(Archive& archive) {
  unsigned char type = 0;
  if (archive.Read(type) == 0) return false;
  if (type > kCurves) {
    LogPrintf("?ERouterPath::SerializeFrom: path type %d unknown", type);
    return false;
  }
  short stored = 0;
  if (archive.Read(stored) == 0) return false;
  const bool distances = StoresDistances();
  // A node takes at least a compact position, a heading and a direction.
  const int nodeBytes = 5 + (distances ? 4 : 0);
  const int count = stored;
  // Tested before the array is sized, so a damaged count can't ask for storage the stream could
  // never fill: 1000 nodes with distances need at least 9000 bytes.
  if (count < 0 || static_cast<int64_t>(count) * nodeBytes > archive.GetBytesLeft()) {
    LogPrintf("?ERouterPath::SerializeFrom: node count %d out of range", count);
    return false;
  }
  // Read into a copy; in multiplayer games the nodes keep their distances.
  ERouterPath read;
  read.CopyFrom(*this);
  read.mType = type;
  if (!read.mNodes.SetCount(count)) return false;
  for (int i = 0; i < count; ++i) {
    ERouterPathNode& node = read.mNodes[i];
    short heading = 0;
    unsigned char move = 0;
    if (archive.ReadCompactPosition(node.position) == 0 || archive.Read(heading) == 0) return false;
    if (distances && archive.Read(node.distance) == 0) return false;
    if (archive.Read(move) == 0) return false;
    node.heading = heading * 0.01f;
    node.moveDirection = move;
  }
  if (read.IsCurveType()) {
    short storedCurves = 0;
    if (archive.Read(storedCurves) == 0) return false;
    const int curves = storedCurves;
    if (curves < 0 || curves > archive.GetBytesLeft()) {
      LogPrintf("?ERouterPath::SerializeFrom: curve count %d out of range", curves);
      return false;
    }
    if (!read.mCurves.SetCount(curves)) return false;
    for (int i = 0; i < curves; ++i) {
      if (!read.mCurves[i].Read(archive)) {
        LogPrintf("ERouterPath::SerializeFrom failed at curve %d", i);
        return false;
      }
    }
  } else {
    read.mCurves.Clear();
  }
  CopyFrom(read);
  return true;
}

bool ERouterPath::WriteExact(Archive& archive) const {
  archive.Write(static_cast<unsigned char>(mType));
  archive.Write(mNodes.GetCount());
  for (int i = 0; i < mNodes.GetCount(); ++i) {
    const ERouterPathNode& node = mNodes[i];
    archive.Write(node.position);
    archive.Write(node.heading);
    archive.Write(node.distance);
    archive.Write(static_cast<unsigned char>(node.moveDirection));
  }
  archive.Write(mCurves.GetCount());
  for (int i = 0; i < mCurves.GetCount(); ++i) {
    const Bezier& curve = mCurves[i];
    archive.Write(static_cast<unsigned char>(curve.mDegree));
    for (int p = 0; p <= curve.mDegree && p < 5; ++p) archive.Write(curve.mPoints[p]);
    archive.Write(curve.mLength);
  }
  return true;
}

bool ERouterPath::ReadExact(Archive& archive) {
  unsigned char type = 0;
  int count = 0;
  if (archive.Read(type) == 0 || archive.Read(count) == 0) return false;
  // A node takes a position, two floats and a direction; a curve at least
  // its degree and length.
  if (type > kCurves || count < 0 || count > kMaxSavedNodes ||
      static_cast<int64_t>(count) * 21 > archive.GetBytesLeft()) {
    LogPrintf("?ERouterPath::ReadExact: path type %d or node count %d out of range", type, count);
    return false;
  }
  // Starts empty, unlike in SerializeFrom, because this form carries the distances in every mode.
  // The 21 bytes in the test above are 12 for the position, 8 for the two floats and 1 for the
  // direction.
  ERouterPath read(type);
  if (!read.mNodes.SetCount(count)) return false;
  for (int i = 0; i < count; ++i) {
    ERouterPathNode& node = read.mNodes[i];
    unsigned char move = 0;
    if (archive.Read(node.position) == 0 || archive.Read(node.heading) == 0 || archive.Read(node.distance) == 0 ||
        archive.Read(move) == 0)
      return false;
    node.moveDirection = move;
  }
  int curves = 0;
  if (archive.Read(curves) == 0) return false;
  if (curves < 0 || curves > kMaxSavedNodes || curves > archive.GetBytesLeft()) {
    LogPrintf("?ERouterPath::ReadExact: curve count %d out of range", curves);
    return false;
  }
  if (!read.mCurves.SetCount(curves)) return false;
  for (int i = 0; i < curves; ++i) {
    unsigned char stored = 0;
    if (archive.Read(stored) == 0) return false;
    // The degree was written as an unsigned byte, so the cast through int8_t brings -1 back from
    // 255. The upper limit of 4 keeps the loop below within the five points.
    const int degree = static_cast<int8_t>(stored);
    if (degree < -1 || degree > 4) {
      LogPrintf("?ERouterPath::ReadExact: curve degree %d out of range", degree);
      return false;
    }
    VisVector_cl p[5];
    float length = 0.0f;
    for (int k = 0; k <= degree; ++k)
      if (archive.Read(p[k]) == 0) return false;
    if (archive.Read(length) == 0) return false;
    Bezier& curve = read.mCurves[i];
    if (degree == 2) {
      curve.InitQuadratic(p[0], p[1], p[2]);
    } else if (degree == 3) {
      curve.InitCubic(p[0], p[1], p[2], p[3]);
    } else if (degree == 4) {
      curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]);
    } else {
      curve = Bezier();
      curve.mDegree = static_cast<int8_t>(degree);
      for (int k = 0; k <= degree; ++k) curve.mPoints[k] = p[k];
    }
    // Set last, so that the saved length replaces whatever the Init calls left there and the
    // distances along the path stay the same.
    curve.mLength = length;
  }
  CopyFrom(read);
  return true;
}

void ERouterPath::Print() const {
  LogPrintf("pathtype: %d numNodes: %d numcurves: %d", mType, mNodes.GetCount(), mCurves.GetCount());
  for (int i = 0; i < mNodes.GetCount(); ++i) {
    const ERouterPathNode& n = mNodes[i];
    LogPrintf("node %d: pos:%.1f %.1f %.1f dir: %.1f dist: %.1f mov: %d", i, n.position.x, n.position.y, n.position.z,
              n.heading, n.distance, n.moveDirection);
  }
  for (int i = 0; i < mCurves.GetCount(); ++i) {
    LogPrintf("curve %d:", i);
    mCurves[i].Dump();
  }
}

void ERouterPath::DebugDraw(int red, int green, int blue, bool atNodeHeight, float step) const {
  RouterWorld& world = GetRouterWorld();
  const int n = mNodes.GetCount();
  if (n == 0) return;
  auto lifted = [&world, atNodeHeight](VisVector_cl p) {
    const float floor = world.GetFloorHeight(p);
    p.z = floor + (atNodeHeight ? p.z : 10.0f);
    return p;
  };
  if (IsCurveType()) {
    // With a step of 0 or less the loop below would never reach the end of the path.
    if (step < 1.0f) step = 1.0f;
    const float length = GetLength();
    VisVector_cl previous = lifted(GetPosition(0.0f));
    for (float s = step;; s += step) {
      // The last sample is held at the end: a length of 25 with step 10 draws to 10, 20 and 25.
      const float at = s < length ? s : length;
      const VisVector_cl p = lifted(GetPosition(at));
      // The line ends at this sample, and GetMoveKind gives 0 at the full length, so the direction
      // is asked for slightly before it.
      const bool backwards = (GetMoveKind(at > 0.0f ? at - 0.001f : at) & 2) != 0;
      const int k = backwards ? 2 : 1;
      Vision::Game.DrawSingleLine(previous, p, Rgb(red / k, green / k, blue / k));
      previous = p;
      if (at >= length) break;
    }
  } else {
    // A forward polyline is drawn in grey, whatever colour is passed.
    const VColorRef colour = mType == kForwardPolyline ? Rgb(128, 128, 128) : Rgb(red, green, blue);
    for (int i = 1; i < n; ++i)
      Vision::Game.DrawSingleLine(lifted(mNodes[i - 1].position), lifted(mNodes[i].position), colour);
  }
  for (int i = 0; i < n; ++i) {
    const VisVector_cl p = lifted(mNodes[i].position);
    Vision::Game.DrawSingleLine(p, p + VisVector_cl(0.0f, 0.0f, 50.0f), Rgb(128, 255, 128));
    const BLString text = BLString::Printf("%.2f, %.2f", mNodes[i].position.x, mNodes[i].position.y);
    Vision::Game.DrawMessage3D(text.c_str(), p);
    Vision::Game.DrawSingleLine(p, p + AngleToVector(mNodes[i].heading) * 50.0f, Rgb(255, 255, 255));
  }
}
