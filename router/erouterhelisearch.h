#pragma once
// The route finder's flight search for helicopters (type code 3): a chain of
// curves at flight altitude that bends round obstacles too tall to overfly,
// with a take-off curve when the helicopter stands on the ground. Heights in
// the curves are heights above the surface; only the path's start node
// carries the world position. The whole search runs in one Compute.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "router/eroutersearch.h"
#include "router/helirouternode.h"
#include "world/geometry/bezier.h"

class ECollisionObject;

class ERouterHeliSearch : public ERouterSearch {
 public:
  // Flags word bits.
  static constexpr uint32_t kHeadingFlag = 0x40;
  static constexpr uint32_t kIgnoreObstacles = 0x80;
  static constexpr uint32_t kHighAltitude = 0x100;

  explicit ERouterHeliSearch(const RouterSearchStart& start);
  // For reading.
  ERouterHeliSearch();
  ~ERouterHeliSearch() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  void Compute(double budget) override;
  int GetResult(ERouterPath& path) override;

  float GetAltitude() const;
  float GetClearance() const { return mClearance; }
  float GetStartHeight() const { return mStartHeight; }
  // The take-off curve from the start along the curve, b units of it.
  void BuildApproachCurve(const Bezier& curve, float length, Bezier& out) const;
  bool IsCurveFree(const Bezier& curve);
  // The first free take-off curve, halving the length; false after 10 tests.
  bool FitApproachCurve(const Bezier& curve, float length, Bezier& out);
  int GetFitTests() const { return mFitTests; }
  static float GetObstacleDistance(const Bezier& curve, ECollisionObject* obstacle);

 private:
  struct Leg {
    int32_t from;
    int32_t to;
    int curve;
    int predecessor;
  };
  int AddCurve(const Bezier& curve);
  HeliRouteNode* Waypoint(int32_t id);
  void AddDetour(const Leg& leg, ECollisionObject* obstacle);
  void Fail() { mState = 0; }

  VisVector_cl mStart;
  float mStartHeading = 0.0f;
  float mTargetHeading = -1.0f;
  float mClearance = 0.0f;
  bool mHeadingFlag = false;
  float mStartHeight = 0.0f;
  std::map<int32_t, std::unique_ptr<HeliRouteNode>> mWaypoints;
  std::map<int, Bezier> mCurves;
  std::map<int, int> mPredecessors;
  std::deque<Leg> mLegs;
  std::set<std::pair<int32_t, int>> mUsedCorners;  // shape id, corner
  int mFitTests = 0;
};

void RegisterHeliSearch();
