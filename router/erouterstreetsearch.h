#pragma once
// The route finder's search along the street graph of one street type (type
// code 2): from the street place nearest to the start to the one nearest to
// the target, the shortest chain of street nodes, moved onto the side line
// to the right of the travel direction and smoothed into quadratic curves.
// It runs to its end in its first Compute, whatever the budget.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "router/eroutersearch.h"

class ERouterStreetGraph;

class ERouterStreetSearch : public ERouterSearch {
 public:
  // Where a point lies on the graph.
  static constexpr int kNowhere = 0;
  static constexpr int kAtNode = 1;
  static constexpr int kOnSegment = 2;

  explicit ERouterStreetSearch(const RouterSearchStart& start);
  // For reading.
  ERouterStreetSearch();

  bool SerializeTo(Archive& archive) override;
  // A computing search finds its street places again: node numbers belong
  // to the graph as it was built when the search began.
  bool SerializeFrom(Archive& archive) override;
  void Compute(double budget) override;
  int GetResult(ERouterPath& path) override;
  void DebugDraw() override;

  // The street place of a point: kind, node and second node.
  static void FindStreetPosition(ERouterStreetGraph& graph, const VisVector_cl& point, int& kind, int& node,
                                 int& second);
  // The side offset of the first edge from one node to the other; 0 (logged)
  // without one.
  static float GetEdgeSideOffset(ERouterStreetGraph& graph, int from, int to);
  // The offset of a middle route point by the corner mode (z4_rf_streetmode).
  static VisVector_cl GetCornerOffset(int mode, const VisVector_cl& previous, const VisVector_cl& node,
                                      const VisVector_cl& next, float a, float b, float c);
  // The route points as a path of quadratic curves.
  static void BuildStreetPath(const growarray<VisVector_cl>& points, ERouterPath& path);

  int GetStartKind() const { return mStartKind; }
  int GetStartNode() const { return mStartNode; }
  int GetStartSecond() const { return mStartSecond; }
  int GetEndKind() const { return mEndKind; }
  int GetEndNode() const { return mEndNode; }
  int GetEndSecond() const { return mEndSecond; }
  int GetStreetType() const { return mStreetType; }
  bool IsFindAgainPending() const { return mFindAgain; }

 private:
  ERouterStreetGraph* Graph() const;
  void FindPlaces();
  bool NodesValid(ERouterStreetGraph& graph) const;

  int mStartKind = kNowhere;
  int mStartNode = 0;
  int mStartSecond = 0;
  int mEndKind = kNowhere;
  int mEndNode = 0;
  int mEndSecond = 0;
  VisVector_cl mReserved;
  int mStreetType = 0;
  // Loaded while computing: the street places are found again first.
  bool mFindAgain = false;
};

void RegisterStreetSearch();
// rss x1 y1 x2 y2: a street search for a test vehicle, drawn in the debug
// view; the vehicle stays until the next rss.
bool RouterStreetSearchCommand(const BLString& args);
