#pragma once
// The result of every route search and the path the movement actions follow:
// nodes (position, heading, distance from the start, move direction) and, for
// curved paths, one curve per node leading to it. Queried by arc length.
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"
#include "world/geometry/bezier.h"

class Archive;
class ArcLengthMemo;

struct ERouterPathNode {
  VisVector_cl position;
  float heading = 0.0f;   // radians in [0, 2 pi)
  float distance = 0.0f;  // path length from the start (x-y)
  // 1 forwards, 2 backwards (facing against the travel), 0 at the start.
  uint8_t moveDirection = 0;
};

class ERouterPath {
 public:
  // Path types.
  static constexpr uint8_t kEmpty = 0;
  static constexpr uint8_t kPolyline = 1;         // with move directions
  static constexpr uint8_t kForwardPolyline = 2;  // forwards throughout
  static constexpr uint8_t kForwardCurves = 3;    // curves, forwards throughout
  static constexpr uint8_t kCurves = 4;           // curves with move directions
  // Most nodes the saved form can carry (a signed 16-bit count).
  static constexpr int kMaxSavedNodes = 32767;

  ERouterPath() = default;
  explicit ERouterPath(uint8_t type) : mType(type) {}

  // Building.
  void Clear();
  void CopyFrom(const ERouterPath& other);
  void ReserveNodes(int n);
  // Distance: the previous node's plus the x-y distance to it; curve paths
  // also get a curve of no length at the position.
  void AddNode(const VisVector_cl& position, float heading, uint8_t moveDirection);
  // A node at the curve's end, reached by the curve; heading along its end
  // tangent (turned by pi for backwards).
  void AddCurve(const VisVector_cl& endPoint, const Bezier& curve, uint8_t moveDirection);
  // Replaces the nodes after a up to b by one node reached by the curve; false
  // (nothing changed) when checkLength refuses a path more than 10 % longer,
  // for indices out of range or for a path without curves.
  bool ReplaceRange(int a, int b, const Bezier& curve, uint8_t moveDirection, bool checkLength);
  void Truncate(int n);
  // Appends other's nodes from index from on; curve paths and polylines are
  // never mixed.
  void Append(const ERouterPath& other, int from, bool joinSmoothly);
  void Append(const ERouterPath& other, bool joinSmoothly) { Append(other, 0, joinSmoothly); }

  // Queries by arc length s.
  float GetLength() const;
  int FindSegment(float s) const;
  float GetNodeStartDistance(int i) const;
  VisVector_cl GetPosition(float s) const;
  float GetDirection(float s) const;
  // Both from one curve parameter search; a memo, when given, keeps the
  // search's lengths for the next calls (the answers are the same).
  void GetPositionAndDirection(float s, VisVector_cl& position, float& heading, ArcLengthMemo* memo = nullptr) const;
  uint8_t GetMoveKind(float s) const;
  // How far a unit at s may advance by step before the travel direction
  // changes.
  float LimitAdvance(float s, float step) const;
  // The first node that differs from other's; -1 when none and the counts
  // agree, else the shorter count.
  int FindFirstDifference(const ERouterPath& other) const;

  // The saved form (typed values). A path of more nodes than the form can
  // carry is not written (logged, false). The read refuses a type or count
  // out of range (logged, path unchanged).
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);
  // The nodes start to end - 1 only.
  bool SerializeRangeTo(Archive& archive, int start, int end) const;
  // The full-precision form (the saved form keeps whole units and truncated
  // hundredths of radians): the type, every node's position, heading,
  // distance and direction, every curve's degree, control points and length. A
  // saved game carries it so that a loaded unit follows the very path the
  // saved one followed.
  bool WriteExact(Archive& archive) const;
  // That form; a type, count or degree out of range or a stream that ends
  // early fails (logged) and leaves the path unchanged.
  bool ReadExact(Archive& archive);

  void Print() const;
  // Curves sampled every step units (halved colour where the unit drives
  // backwards), 10 above the floor or at the path's own height above it.
  void DebugDraw(int red, int green, int blue, bool atNodeHeight, float step) const;

  uint8_t GetType() const { return mType; }
  void SetType(uint8_t type) { mType = type; }
  int GetNodeCount() const { return mNodes.GetCount(); }
  const ERouterPathNode& GetNode(int i) const { return mNodes[i]; }
  int GetCurveCount() const { return mCurves.GetCount(); }
  const Bezier& GetCurve(int i) const { return mCurves[i]; }
  bool IsChanged() const { return mChanged; }
  void SetChanged(bool changed) { mChanged = changed; }

 private:
  bool IsCurveType() const { return mType == kForwardCurves || mType == kCurves; }
  // The parameter of curve i at arc length s of the path.
  float CurveParameter(int i, float s, ArcLengthMemo* memo = nullptr) const;
  // The arc length along curve i at arc length s of the path.
  float CurveLength(int i, float s) const { return i < 1 ? 0.0f : s - mNodes[i - 1].distance; }
  bool WriteNodes(Archive& archive, int start, int end) const;
  // The end tangent's heading, turned by pi for backwards.
  static float EndHeading(const Bezier& curve, uint8_t moveDirection);

  uint8_t mType = kEmpty;
  growarray<ERouterPathNode> mNodes;
  growarray<Bezier> mCurves;
  bool mChanged = false;
};
