#pragma once
// The graph of one street type: the streets' segments cut where they cross
// at one height, segment ends that lie close together merged into one node,
// every piece a pair of opposite edges. Rebuilt from the streets when they
// change; a rebuild asked for runs once, before the graph is next read.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "engine/math/visvector.h"
#include "router/routerkey.h"

class EStreet;

// One straight piece of a street.
struct StreetSegment {
  VisVector_cl start;
  VisVector_cl end;
  // The street's side offset at the piece's first point: routes run on the
  // side line to the right of the travel direction.
  float sideOffset = 0.0f;
};

struct StreetEntry {
  EStreet* street = nullptr;
  growarray<StreetSegment> segments;
};

// A directed edge.
struct StreetEdge {
  int neighbour = -1;
  float sideOffset = 0.0f;
  float length = 0.0f;  // 3-D, between the two node positions
};

struct StreetNode {
  VisVector_cl position;
  growarray<StreetEdge> edges;

  // Skipped when an edge to the neighbour with the same side offset exists.
  void AddEdge(int neighbour, float sideOffset, float length);
};

class ERouterStreetGraph {
 public:
  // Pieces longer than this are cut into equal parts.
  static constexpr float kMaxPieceLength = 1000.0f;

  ERouterStreetGraph();
  ~ERouterStreetGraph();
  ERouterStreetGraph(const ERouterStreetGraph&) = delete;
  ERouterStreetGraph& operator=(const ERouterStreetGraph&) = delete;

  // Enters a street that is not in the table yet with its segments.
  void AddStreet(EStreet* street, bool rebuild);
  // Takes the street's segments anew (adds it when absent).
  void UpdateStreet(EStreet* street, bool rebuild);
  // Nothing for a street not in the table.
  void RemoveStreet(EStreet* street, bool rebuild);
  bool Contains(EStreet* street);
  void Clear();
  // Empties the graph and adds every street of the scene of the given type.
  void Reset(int streetType);
  // A flood from node 0 reaches every node (a graph without nodes is
  // connected); the result becomes the connected flag.
  bool CheckConnectivity();
  bool IsConnected();
  // The flag of the last connectivity check, without building.
  bool WasLastCheckOk() const { return mConnected; }
  void DebugDraw();

  // The nodes, built first when a rebuild is pending.
  int GetNodeCount();
  const StreetNode& GetNode(int index);
  const growarray<StreetSegment>& GetSplitSegments();

  // The segments of a street: point i to point i + 1 with the side offset of
  // point i.
  static void BuildStreetSegments(EStreet* street, growarray<StreetSegment>& out);
  // Pieces no longer than kMaxPieceLength, each oriented from the smaller x
  // (for equal x the smaller y).
  static void CutIntoPieces(const StreetSegment& segment, growarray<StreetSegment>& out);
  // Two pieces (oriented) cross properly: the point (with the height of the
  // piece that lies below before the crossing) and whether the crossing
  // counts: within 0.001 .. 0.999 of both, 0.01 away from their ends, at most
  // 150 apart in height.
  static bool FindCrossing(const StreetSegment& a, const StreetSegment& b, VisVector_cl& point, bool& accepted);

  // The plane sweep over every piece of the table into the split list, and
  // the nodes and edges from it.
  void SplitCrossings();
  void BuildNodes();

 private:
  using EntryNode = maptree<RouterKey, StreetEntry>::Node;
  EntryNode* FindEntry(EStreet* street);
  void EnsureBuilt();
  void FreeNodes();

  maptree<RouterKey, StreetEntry> mStreets;
  growarray<StreetSegment> mSplit;
  growarray<StreetNode*> mNodes;  // owned
  bool mConnected = false;
  bool mRebuildPending = false;
};
