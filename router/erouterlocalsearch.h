#pragma once
// The route finder's search over driving and walking moves (type code 1): a
// best-first search whose graph grows while it searches. It starts with a
// node at the owner's pose and one per target point; candidate moves
// (straight lines, curves, two curves with a change of direction) wait in an
// open list ordered by estimated cost and are swept with the owner's box only
// when taken; a move that hits an obstacle puts nodes at the corners of the
// obstacle's outline so that later candidates lead round it. The budget of a
// Compute call only decides where the search pauses.
//
// Nodes, keys and the water area refer to shapes by id through the
// environment and to open houses by object id, so that nothing pending holds
// a pointer to a shape that may go away between frames; a node whose shape
// is gone counts as a plain node.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "router/approachset.h"
#include "router/cornerkey.h"
#include "router/cornerkeyset.h"
#include "router/ecollisionbox.h"
#include "router/erouterenvironment.h"
#include "router/eroutersearch.h"
#include "router/failedsweeps.h"
#include "router/localsearchobstacles.h"
#include "router/localsearchwork.h"
#include "router/searchitem.h"
#include "router/searchnode.h"
#include "router/searchnodemap.h"
#include "router/searchopenlist.h"

class ECollisionObject;
class RouterShapeSet;

class ERouterLocalSearch : public ERouterSearch {
 public:
  // Most entries of one list a saved search may carry.
  static constexpr int kMaxSavedEntries = 1 << 20;

  explicit ERouterLocalSearch(const RouterSearchStart& start);
  // For reading.
  ERouterLocalSearch();
  ~ERouterLocalSearch() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  void Compute(double budget) override;
  // Pauses, as Compute does on its time, once the units are used; only
  // where the search pauses depends on them.
  int64_t ComputeWork(int64_t units) override;
  int GetResult(ERouterPath& path) override;
  void DebugDraw() override;

  // The open list, smallest f first.
  void PushItem(const SearchItem& item);
  void PopItem(SearchItem& out);
  // Destroys the node graph.
  void Clear();

  // Whether the path leads to the target (false for a best partial path).
  bool HasReachedTarget() const override { return mReached; }
  int GetIterations() const { return mIterations; }
  int GetMaxOpen() const { return mMaxOpen; }
  int GetMaxNodes() const { return mMaxNodes; }
  // Box placements tested so far.
  int GetPlacements() const { return mPlacements; }
  // What it has done so far, and its work in units.
  const LocalSearchWork& GetWorkDone() const { return mWorkDone; }
  int64_t GetWork() const { return mWorkDone.Units(); }
  const LocalSearchObstacles& GetObstacles() const { return mObstacles; }
  int GetOpenCount() const { return mOpen.GetCount(); }
  const SearchItem& GetOpenItem(int i) const { return mOpen.Get(i); }
  int GetNodeCount() const { return mNodes.GetCount(); }
  SearchNode* GetNode(int32_t id) const;
  SearchNode* GetStartNode() const { return mStartNode; }
  int GetMoveCount() const { return mMoves.GetCount(); }
  const SearchMove& GetMove(int32_t id) const { return mMoves[id - 1]; }
  int32_t GetParentMove(int32_t id) const { return mParents[id - 1]; }
  const ECollisionBox& GetCollisionBox() const { return mCollisionBox; }
  float GetClearance() const { return mClearance; }
  float GetCurveLength() const { return mCurveLength; }
  bool CanReverse() const { return mCanReverse != 0; }
  bool CanTurnOnSpot() const { return mCanTurnOnSpot != 0; }
  bool UsesCurves() const { return mUseCurves != 0; }
  bool UsesShunting() const { return mUseShunting != 0; }
  int32_t GetWaterAreaId() const { return mWaterArea; }
  // Loaded while computing: set up again from the start at the next Compute.
  bool IsRestartPending() const { return mRestartPending; }
  // The owner's connectivity labelling puts every place that reaches the
  // target into another component than the start.
  bool IsTargetCutOff() const { return mTargetCutOff; }
  // The owner's box fits nowhere within reach of the target, so no move
  // ends there; the search then ended as at a limit.
  bool IsTargetUnplaceable() const { return mTargetUnplaceable; }
  // Items after which a search still going asks whether it does.
  static constexpr int kPoseCheckAfter = 300;
  // One of the limits on items, open candidates or nodes ended it.
  bool HasHitLimit() const { return mHitLimit; }
  // Then what the moves head for instead: the place of the start's
  // component nearest to the target (null otherwise).
  const ERouterTarget* GetGoal() const { return mGoal; }

  // Move generation (also used by the tests with hand-made nodes).
  void Connect(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent, int32_t depth, float g,
               bool strict);
  void AddTargetNodes(SearchNode* node, bool connect);

  // The silhouette corners of an outline seen from a point: at most one per
  // side (0, 1), -1 for none. Also the rule of rf_extremes.
  static void FindSilhouetteCorners(const ConvexPolygon& outline, const VisVector_cl& from, int corners[2], int& order0,
                                    int& order1);
  // s(i - 1) and s(i) of different sign beyond 0.001.
  static bool IsSilhouetteCorner(const ConvexPolygon& outline, const VisVector_cl& from, int i, int& side);

  // Whether a point comes nearer than the limit to one of the pieces first
  // to last of a polyline (piece k from point k - 1 to point k), each
  // piece's nearest point found by the projection clamped to it; xs and ys
  // have room for three points past the last.
  static bool NearPieces(const float* xs, const float* ys, int first, int last, float cx, float cy, float limit);

  // Node constructors; each enters the node into the node map.
  SearchNode* AddNode(const VisVector_cl& position);
  SearchNode* AddNodeWithHeading(const VisVector_cl& position, float heading);
  SearchNode* AddDoorNode(const VisVector_cl& position, int door, int32_t house);
  SearchNode* AddCornerNode(int32_t obstacle, int side, int corner, const VisVector_cl& position);
  SearchNode* AddWalkedCornerNode(int32_t obstacle, int side, int corner, int walk, const VisVector_cl& position);

 private:
  // Sets everything up from the start, the target and the flags.
  void Setup();
  // The settings the move generation reads, taken once per Compute call or
  // per step of the route finder (the console changes them only between
  // frames).
  struct MoveSettings {
    float mad = 0.05235988f;
    float tdtf = 0.6f;
    float htp = 200.0f;
    float penalty = 200.0f;
    float back = 2.0f;
    float tef = 1.5f;
  };
  void LoadMoveSettings();
  // The open houses' volumes in the environment's order with their world
  // bounds, taken again whenever a volume came or went; the first one
  // holding the point (in x and y only: the volume's column), as the route
  // finder finds it.
  EGenericObject* HouseAt(const VisVector_cl& point, bool column);
  // The work of Compute and ComputeWork: until the slice is used (the time
  // since the start reaches the budget, or with units above 0 the work
  // reaches them).
  void Run(double budget, int64_t units);
  // Drops the graph, the open list, the moves and the sets.
  void ResetGraph();
  // Deletes every node and empties the node map.
  void FreeNodes();
  bool IsVehicle() const;
  bool IsPerson() const;
  // Whether the connectivity labelling shows that no path reaches the
  // target (false whenever it cannot tell); then the goal is set.
  bool FindTargetCutOff();
  // Whether every pose of the box within reach of the target meets a wall
  // (false whenever it cannot tell).
  bool TargetHasNoFreePose();
  // The tolerance of a point or multi-point target, for the two checks above; false for another
  // target, or for a search whose flags pass some kinds of walls, which they do not judge.
  bool JudgedTargetTolerance(float& tolerance) const;
  // Whether a shape never stops the owner's box: the owner's own, or an arrested person's.
  bool IsOwnOrArrested(const ECollisionObject* s) const;
  // The target the moves head for: the goal while the target is cut off.
  const ERouterTarget* Heading() const { return mGoal != nullptr ? mGoal : mTarget; }
  // The shape of an id, or null when it is gone.
  ECollisionObject* ShapeOf(int32_t id) const;
  // The distance of a point from what the moves head for.
  float TargetDistance(const VisVector_cl& point) const;
  // The distance from the target itself, by which the best move is chosen.
  float BestDistance(const VisVector_cl& point) const;
  bool TargetReached(const VisVector_cl& position, float heading) const;
  void EnterNode(SearchNode* node);
  bool Known(const CornerKey& key) const { return mReachedSet.Contains(key); }
  // Enters the node made for an outline corner into the corner map.
  void EnterCorner(const CornerKey& key, SearchNode* node) { mCornerNodes.Add(CornerEntry{key, node}); }
  // False when it was there already.
  bool EnterApproach(const VisVector_cl& position, float heading, int32_t obstacle, int32_t corner);
  void BuildPath(const growarray<int32_t>& moves);

  // Cost and push of one candidate.
  void PushStraight(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent, int32_t depth, float g,
                    int direction);
  void PushCurve(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent, int32_t depth, float g,
                 int direction, const Bezier& curve);
  void PushShunting(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent, int32_t depth, float g,
                    int direction, const Bezier& curve1, const Bezier& curve2);

  bool RouteThroughDoors(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent, int32_t depth,
                         float g);
  // line: the heading of the line from one node to the other.
  void AddForwardMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent, int32_t depth, float g,
                       bool strict, float line);
  void AddReverseMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent, int32_t depth, float g,
                       bool strict, float line);
  void AddTurnMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent, int32_t depth, float g,
                    bool strict, float a, float line);
  // AngleToVector(heading), read from the rotation of the last box placed
  // when it was placed at this very heading.
  VisVector_cl HeadingVector(float heading) const;

  // Starts a new sorting of the shapes for the sweeps; once per Compute call
  // or per step of the route finder, as the filters' answers may change
  // between them.
  static void BeginSorting();
  // The sorting the sweeps use now.
  static uint32_t CurrentSorting();
  // The sweeps: the id of the stored move, or 0.
  int32_t TryMove(const SearchItem& item, RouterPose& end);
  int32_t TryStraightMove(const SearchItem& item, RouterPose& end, bool strict);
  int32_t TryCurveMove(const SearchItem& item, RouterPose& end);
  int32_t TryShuntingMove(const SearchItem& item, RouterPose& end);
  // Sweeps one curve with samples at equal arc-length steps from its start;
  // endPlaced tells whether the last box stood at the curve's end (the pose
  // then holds its tangent heading).
  bool SweepShuntingCurve(const SearchItem& item, const Bezier& curve, uint8_t direction, float margin,
                          RouterPose& pose, bool& endPlaced);
  // Whether the shape comes near the move being swept, judged once per
  // sweep.
  bool IsNearSweep(const SearchItem& item, ECollisionObject* shape);
  // The shapes near a sweep segment into mKept; false when none. The
  // shapes after the first one kept may be kept before they are judged.
  // The sweep then says which of them its placements may reach
  // (CullKeptBounds, KeepAllBounds).
  bool GatherObstacles(const SearchItem& item, const VisVector_cl& a, const VisVector_cl& b, float margin,
                       const Bezier* curve);
  // Places the box at the pose; false on a collision (or dry land). With a
  // curve the pose's heading is the curve's tangent heading at t, set only
  // when the box is placed: a placement that no blocking kept shape can
  // reach at any heading counts as made but is made only if it is the
  // sweep's last (MakeSkippedPlacement).
  bool PlaceBox(const SearchItem& item, RouterPose& pose, bool strict, const Bezier* curve = nullptr, float t = 0.0f,
                bool backwards = false);
  // The placement PlaceBox makes, with the curve's derivative at t when it
  // was worked out.
  bool MakePlacement(const SearchItem& item, RouterPose& pose, bool strict, const Bezier* curve, float t,
                     bool backwards, VisVector_cl tangent, bool tangentKnown);
  // Whether a box placed at the position, at the heading of the curve's
  // tangent at t (or the pose's heading without a curve), lies apart from
  // the bounds of every kept blocking shape by more than the placements'
  // bounds test needs; false whenever the placement cannot be judged
  // before it is made. The curve's derivative at t goes to tangent when it
  // was worked out (tangentKnown is then set).
  bool FarFromKeptBounds(const VisVector_cl& position, float heading, const Bezier* curve, float t,
                         VisVector_cl& tangent, bool& tangentKnown);
  // What FarFromKeptBounds and CullKeptBounds read of the owner's box,
  // once per run.
  void SetupPlacementSkips();
  // Leaves for the segment's placements only the kept bounds that a box
  // placed within the x-y rectangle may reach (all of them without one).
  void CullKeptBounds(float lowX, float lowY, float highX, float highY);
  void KeepAllBounds();
  // Makes the last placement of a sweep when it was left unmade, so that
  // the box stands as the sweep left it.
  void MakeSkippedPlacement();
  int32_t StoreMove(const SearchItem& item, uint8_t direction, const Bezier& curve, const RouterPose& start,
                    const RouterPose& end, int32_t parent);

  // Growing the graph round obstacles.
  void AvoidObstacle(const SearchItem& item, ECollisionObject* obstacle);
  bool ConnectViaCorner(const SearchItem& item, SearchNode* corner, SearchNode* from, SearchNode* to);
  bool CheckWaterArea(const SearchItem& item);
  // False when the map boundary rule rejects the point; else its z is set.
  bool UsablePoint(const SearchItem& item, VisVector_cl& point) const;

  float mSweepStep = 100.0f;
  MoveSettings mSettings;
  SearchNodeMap mNodes;
  SearchNode* mStartNode = nullptr;
  SearchOpenList mOpen;
  // The corner map as it was entered: of entries with one key the first
  // counts; a save writes it in key order.
  struct CornerEntry {
    CornerKey key;
    SearchNode* node = nullptr;
  };
  growarray<CornerEntry> mCornerNodes;
  RouterPose mStartPose;
  // Moves by id - 1, and the move before each (0 from the start).
  growarray<SearchMove> mMoves;
  growarray<int32_t> mParents;
  CornerKeySet mReachedSet;
  ApproachSet mApproaches;
  float mClearance = 0.0f;
  float mNarrowClearance = 0.0f;
  int32_t mBestMove = 0;
  float mBestDistance = 1e30f;
  int32_t mBestDepth = 0;
  uint8_t mCanReverse = 0;
  uint8_t mCanTurnOnSpot = 0;
  uint8_t mUseCurves = 0;
  uint8_t mUseShunting = 0;
  float mCurveLength = 0.0f;
  float mMargin = 0.0f;
  float mRadiusXY = 0.0f;
  float mRadius3D = 0.0f;
  ECollisionBox mCollisionBox;
  int32_t mWaterArea = -1;  // shape id, -1 for none
  float mCollisionStep = 5.0f;
  int32_t mIterations = 0;
  int32_t mMaxOpen = 0;
  int32_t mMaxNodes = 0;

  int32_t mPlacements = 0;
  LocalSearchWork mWorkDone;
  bool mReached = false;
  bool mRestartPending = false;
  bool mIsVehicle = false;
  bool mIsPerson = false;
  bool mTargetCutOff = false;
  bool mHitLimit = false;
  bool mTargetUnplaceable = false;
  bool mPosesChecked = false;
  // Which search ran last, and in which step of the route finder (0: not in
  // one): a search that goes on in the same step with no other between
  // keeps what it read and sorted at its first run of the step.
  struct LastRun {
    uint64_t search = 0;
    uint32_t step = 0;
  };
  static LastRun sLastRun;
  uint64_t mRunId = 0;
  // The limits of Run: z4_rf_mscl, z4_rf_mqsl, z4_rf_mtsl.
  int mLimitItems = 3500;
  int mLimitOpen = 5000;
  int mLimitNodes = 5000;
  // While the target is cut off: the place of the start's component nearest
  // to it, owned.
  ERouterTarget* mGoal = nullptr;
  int mPlacementMode = 0;
  // The shapes round the search's way, and those of the sweep segment
  // being tested: the ones the grid would give, and the ones kept of them.
  LocalSearchObstacles mObstacles;
  growarray<ECollisionObject*> mNearby;
  growarray<ECollisionObject*> mKept;
  // The kept shapes that block the owner, in their order, with their
  // bounds.
  struct KeptBounds {
    VisVector_cl min, max;
    ECollisionObject* shape = nullptr;
  };
  std::vector<KeptBounds> mKeptBounds;
  // The indices of the kept bounds the placements of the segment being
  // swept may reach, in their order (the first mSegmentCount of the room
  // made so far), and their bounds side by side, filled up to a multiple of
  // four with bounds no placement reaches.
  std::vector<int> mSegmentBounds;
  size_t mSegmentCount = 0;
  std::vector<float> mSegmentLowX, mSegmentHighX, mSegmentLowY, mSegmentHighY, mSegmentLowZ, mSegmentHighZ;
  // How far the box's bounds reach from the position in x and y at most,
  // however the world's placement turns it.
  float mCullReach = 0.0f;
  // Placements may be judged before they are made: the world's placement
  // of the owner keeps its x, y and rotation, and the box turns with the
  // heading as it is or not at all.
  bool mPlacementsJudged = false;
  // How far the box's bounds, as the placements test them, reach from the
  // position in x and y for a box that keeps its rotation; for one that
  // turns with the heading its x-y extents and how far its centre lies from
  // the position in x-y.
  float mReachX = 0.0f, mReachY = 0.0f;
  bool mReachTurns = false;
  float mBoxExtentX = 0.0f, mBoxExtentY = 0.0f, mBoxShiftXY = 0.0f;
  // A placement counted but not made: where, and its heading (or the curve
  // and parameter that give it). One of a shunting sweep may be left at an
  // arc length: its parameter and its x-y (its z too with keepZ) are then
  // the curve's there, worked out only if it is made.
  struct SkippedPlacement {
    bool pending = false;
    VisVector_cl position;
    float heading = 0.0f;
    const Bezier* curve = nullptr;
    float t = 0.0f;
    bool backwards = false;
    bool atLength = false;
    float length = 0.0f;
    bool keepZ = false;
  };
  SkippedPlacement mSkipped;
  // For a shunting sweep's curve: whether its placements may be judged
  // from the stretch of curve their parameter lies in before the parameter
  // is known; the bisection level where that is tried with its spread
  // (CurveArcLengths::ProbeSpread), and the bounds of
  // the curve's second derivative in x and y.
  bool SetupStretchSkips(const Bezier& curve);
  // Whether every placement on the curve within spread of the parameter
  // lies apart from the segment's kept bounds as FarFromKeptBounds judges
  // it.
  bool StretchFarFromKeptBounds(const Bezier& curve, float t, float spread) const;
  int mStretchLevel = 0;
  float mStretchSpread = 0.0f;
  float mStretchBend[2] = {};
  growarray<int32_t> mWet;
  // The shapes the box overlapped where the sweep being made first hit;
  // the blocked sweeps of this sorting of the shapes, and one read back.
  growarray<ECollisionObject*> mHits;
  FailedSweeps mFailedSweeps;
  growarray<ECollisionObject*> mReplay;
  // The curve being swept (null: none yet): its control points' x-y
  // bounds, and per run of kSampleRun pieces between its samples, made when
  // a shape first comes near: the x-y bounds of the run's piece of curve
  // (its ends grown by how far the curve can bend away between them), then
  // its x-y samples.
  static constexpr int kSampleRun = 8;
  // Makes the curve's sample count and forgets its runs.
  void BeginCurve(const Bezier& curve);
  // The run's hull bounds; its samples.
  void BoundRun(int run);
  // The curve's point where a run starts (runs for the last one's end).
  const VisVector_cl& RunEnd(int end);
  void SampleRun(int run);
  const Bezier* mSampledCurve = nullptr;
  // The rotation of the last heading a box was placed at: a straight move
  // keeps its heading.
  float mPlacedHeading = 0.0f;
  bool mPlacedHeadingKnown = false;
  VisMatrix3x3_cl mPlacedHeadingRotation;
  // The box's local rotation is the identity (it does not change while the
  // search computes).
  bool mBoxUnturned = false;
  VisVector_cl mHullBounds[2];
  float mRunBend[2] = {};
  float mRunBendLength = 0.0f;
  int mSamplePieces = 0;
  std::vector<float> mSampleX, mSampleY;
  // Per run: 0 nothing made, 1 its bounds, 2 its bounds and samples.
  growarray<uint8_t> mRunState;
  growarray<VisVector_cl> mRunBounds;
  growarray<VisVector_cl> mRunEnds;
  growarray<uint8_t> mRunEndKnown;
};

// Registers the factory of type code 1.
void RegisterLocalSearch();
// rf_extremes x y: red lines from the silhouette corners of the large
// outlines round the point to it.
bool RouterExtremesCommand(const BLString& args);
