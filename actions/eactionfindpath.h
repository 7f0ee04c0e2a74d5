#pragma once
// EActionFindPath: the drive or walk to a point or an object along the path
// the route finder answers. Persons take the local search; vehicles the local
// search for short distances and the street search, with a local leg onto
// the street route and one off it, for long ones. While following, the
// owner looks a few steps ahead, waits behind obstacles, plans again, and
// units sent together spread into a formation around the target.
#include <cstdint>
#include <vector>

#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "router/arclengthmemo.h"
#include "router/erouterpath.h"

class ERouterTarget;
class EVehicle;

class EActionFindPath : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFindPath";

  // States.
  static constexpr int kPrepare = 0;
  static constexpr int kFirstSearch = 1;
  static constexpr int kStartLegSearch = 2;
  static constexpr int kFinalLegSearch = 3;
  static constexpr int kFollowing = 4;
  static constexpr int kFailed = 5;
  // Collision bits of CheckCollision.
  static constexpr int kBlockMoving = 1;
  static constexpr int kBlockStatic = 2;
  static constexpr int kBlockTemporary = 4;
  // Most street waypoints a saved block may carry.
  static constexpr int kMaxWaypoints = 3;

  EActionFindPath();
  ~EActionFindPath() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // To a point; init flags bit 0 lifts the hose reach, bit 1 adds search
  // flag 0x8000.
  bool Init(EGenericObject* owner, float x, float y, float z, int flags);
  // To a point, arrived within the distance of it.
  bool Init(EGenericObject* owner, float x, float y, float z, float distance);
  // Arriving with the heading (radians).
  bool InitWithPositionAndHeading(EGenericObject* owner, float x, float y, float z, float heading);
  // To the object's target point of the kind; the follow distances serve
  // TARGET_FOLLOW.
  bool Init(EGenericObject* owner, EGenericObject* target, int kind, float parameter, float followStop,
            float followHold);
  // To the last of the points (the route finder plans the way there).
  bool Init(EGenericObject* owner, const std::vector<VisVector_cl>& route);
  // Towards a copy of the router target.
  bool InitWithTarget(EGenericObject* owner, const ERouterTarget* target);

  int Update() override;
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  // Owner; 0, 1, 2 the target point.
  void GetInfo(ActionCallback* callback) override;
  float GetRouteProgress() const override { return GetRemainingLength(); }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // ---- steps (eactionfindpath.cpp)
  void ComputeGroupFormation();
  VisVector_cl ApplyGroupOffset(const VisVector_cl& point);
  VisVector_cl AdjustTargetToStreet(const VisVector_cl& point);
  bool PrepareTarget();
  void StartSearch();
  void PlanStreetLegs();
  void PublishPath();
  // The distance driven on the whole route.
  float GetRemainingLength() const;

  // ---- following (eactionfindpathfollow.cpp)
  int ProcessNormal();
  int ProcessRoute();
  // At the pose of the heading, turned (about z) by it.
  int CheckCollision(const VisVector_cl& position, float heading, const VisMatrix3x3_cl& turned, int index,
                     bool onlyNew);
  // CheckCollision's answer where it finds nothing.
  int NothingInTheWay(int index);
  // True when every look ahead of the step from s0 to s1 on the path would
  // find nothing: the step's collision run gathered no shape and its cells
  // hold the owner's boxes about the pieces of the curves there.
  bool ClearAhead(const ERouterPath& path, float s0, float s1);
  bool WaitOrReplan(bool stopFully);
  void Stop(bool clearMoving);
  void StartMoving();
  void UpdateBlinker(float distance, const ERouterPath& path);
  void ResetSmoothing();
  void DoSmoothing();
  bool TryShortcut(ERouterPath& path, int first, int last);
  // The look aheads a clear run answered, process-wide (for the profile).
  static int64_t& ClearLooks();
  // The shortcuts every follower tried and those it took, process-wide (for the profile).
  struct ShortcutCounts {
    int64_t tried = 0;
    int64_t taken = 0;
  };
  static ShortcutCounts& Shortcuts();

  // The owner's speed: its object path's while it has one.
  float OwnerSpeed() const;
  bool IsVehicle() const;
  bool IsPerson() const;
  // The target's measure from the point; 1e30 without a target.
  float TargetDistance(const VisVector_cl& point) const;
  const ERouterPath& GetMainPath() const { return mMainPath; }
  const ERouterPath& GetStartLeg() const { return mStartLeg; }
  const ERouterPath& GetFinalLeg() const { return mFinalLeg; }
  const ERouterTarget* GetTarget() const { return mTarget; }
  const ERouterTarget* GetStreetLegTarget() const { return mStreetLegTarget; }

  VisVector_cl mTargetPoint{0, 0, 0};
  int32_t mTargetId = -1;
  bool mHasHeading = false;
  float mHeading = 0.0f;
  uint32_t mTargetKind = 0;
  float mKindParameter = 0.0f;
  bool mGroupOffsetApplied = false;
  bool mStreetAdjusted = false;
  bool mMovedOntoStreet = false;
  bool mInGroup = false;
  float mSideOffset = 0.0f;
  float mForwardOffset = 0.0f;
  VisVector_cl mGroupCentre{0, 0, 0};
  bool mFirstVehicleOfGroup = false;
  float mFollowStop = 0.0f;
  float mFollowHold = 0.0f;
  ERouterTarget* mTarget = nullptr;          // owned
  ERouterTarget* mStreetLegTarget = nullptr;  // owned
  ERouterTarget* mWaypointTarget = nullptr;   // owned
  int32_t mWaypoints[kMaxWaypoints] = {0, 0, 0};
  int32_t mChosenWaypoint = -1;
  int32_t mNumWaypoints = 0;
  float mSpeedLimit = 0.0f;
  float mCurrentSpeed = 0.0f;
  float mDistance = 0.0f;
  int32_t mState = kPrepare;
  bool mStreetRoute = false;
  bool mForceLocal = false;
  ERouterPath mStartLeg;
  ERouterPath mMainPath;
  ERouterPath mFinalLeg;
  int32_t mSegment = 0;
  int32_t mWaterVehicle = 0;
  bool mAccelerate = false;
  uint8_t mReverseFlag = 0;
  bool mWaiting = false;
  float mWaitTimer = 0.0f;
  bool mSquadFirstAttempt = false;
  bool mRedirectQueued = false;
  int32_t mSearchFlags = 2;
  uint32_t mInitFlags = 0;
  int32_t mAttempts = 0;
  float mSearchStart = 0.0f;
  bool mSlowWalk = false;
  bool mLimited = false;
  int32_t mSmoothFirst = 0;
  int32_t mSmoothLast = 0;
  int32_t mSmoothPath = 0;
  bool mOtherHouse = false;
  float mBlinkerOff = 0.0f;
  int32_t mBlinker = 0;
  BLString mEffectName;
  // Set on the first step of a path (ProcessRoute's first pass).
  bool mRouteStarted = false;
  // The step the last search started in: obstacles the route finder filed
  // in a later step (they appeared or moved) are newer than the search.
  // Saved behind the listed fields from the stream version that saves the
  // route finder's shapes.
  uint32_t mSearchStep = 0;

 private:
  // The lengths the poses' curve searches worked out (not saved: a cache).
  mutable ArcLengthMemo mArcLengths;
  bool InitCommon(EGenericObject* owner);
  // The route's segment paths in order (null where absent).
  ERouterPath* SegmentPath(int segment);
  // The drive's step along one path; the follow and hose checks on the main
  // path only.
  int StepAlong(ERouterPath& path, bool onRoute, bool allObstacles);
  // The pose at s on the path at the owner's height, set on the ground;
  // turned gets the heading's rotation about z.
  void PoseAt(const ERouterPath& path, float s, VisVector_cl& position, float& heading, VisMatrix3x3_cl& turned) const;
  int FollowCheck();
  int FollowEnd();
  EVehicle* Vehicle() const;
};
