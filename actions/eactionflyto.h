#pragma once
// EActionFlyTo: an aircraft's flight to a point along the helicopter
// search's route, or along a path object, with take-off, formation of the
// selected helicopters, the speed profile over the ground and the landing.
#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "router/erouterpath.h"

class EPath;
class ERouterTarget;

class EActionFlyTo : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFlyTo";

  enum State : int32_t {
    FLY_PREPARE = 0,
    FLY_SEARCH = 1,
    FLY_CLIMB = 2,
    FLY_TAKEOFF = 3,
    FLY_CRUISE = 4,
    FLY_LAND_ALIGN = 5,
    FLY_LAND_TURN = 6,
    FLY_DESCEND = 7,
    FLY_SHUTDOWN = 8,
    FLY_ABORT_CLIMB = 9,
  };

  EActionFlyTo();
  ~EActionFlyTo() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // To the point; the heading (degrees) is the one to land with. Only
  // vehicles fly.
  bool Init(EGenericObject* owner, float x, float y, float z, bool land, float headingDegrees);
  // Along the path object from its point number first to last (a number no
  // point has: its first or last point).
  bool InitWithPath(EGenericObject* owner, EPath* path, int first, int last);
  int Update() override;
  // Cancels a pending search and stops the flight, levelled.
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The speed of this step and the reference of the tilt.
  float GetFlightSpeed() const;
  float GetCruiseSpeed() const;
  // The owner's place in the group of selected helicopters.
  void ComputeFormation(bool land);
  VisVector_cl ApplyFormationOffset(const VisVector_cl& target, bool land);
  // The airborne helicopters the owner would touch at the pose: bit 1 one
  // flying in its way, bit 2 one hovering, bit 4 one hovering on its route.
  // The look-ahead form only slows the owner behind one flying its way.
  int CheckAhead(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool lookAhead);
  // Hovers; after a random half second to 1.5 s searches again.
  bool EnterAvoidMode(bool level, bool stopMoving);
  // Role types 9 and 400 fly as aircraft, 16, 22, 29 and 102 as helicopters.
  static bool IsAircraftType(int type) { return type == 9 || type == 400; }
  static bool IsHelicopterType(int type) { return type == 16 || type == 22 || type == 29 || type == 102; }

  VisVector_cl mTargetPosition;
  ERouterTarget* mRouterTarget = nullptr;
  bool mRetriedAfterClimb = false;
  float mClimbHeight = 1000.0f;
  bool mLand = false;
  float mLandingHeading = 0.0f;
  float mCurrentHeading = 0.0f;
  float mNormalSpeed = 20.0f;
  float mSpeedLimit = 20.0f;
  bool mFormationApplied = false;
  bool mInFormation = false;
  float mSideOffset = 0.0f;
  float mBackOffset = 0.0f;
  VisVector_cl mGroupCentre;
  VisVector_cl mDestination;
  float mDistanceToDestination = 0.0f;
  int32_t mState = FLY_PREPARE;
  ERouterPath mPath;
  float mPathPosition = 0.0f;
  float mPathHeight = 0.0f;
  bool mAvoidMode = false;
  float mAvoidTime = 0.0f;
  bool mPathPending = false;
  int32_t mPathId = -1;
  int32_t mStartPointId = 0;
  int32_t mEndPointId = 0;

 protected:
  int RoleType() const;
  void StopFlight(bool level, bool stopMoving);
  void ResumeMoving();
  void PlaceOwner(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float step);
  void PrepareTarget();
  void StartSearch();
  bool BuildPathFromPathObject();
  void TakeOff();
  // 1 when the flight is over.
  int FlyAlongPath();
  bool CollidesAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool landing) const;
  // The states shared with the following flight.
  int UpdateState();
};
