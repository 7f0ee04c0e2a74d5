#pragma once
// EActionMove: a move without route search, in a straight line to a point or
// along the waypoints of the owner's object path. Obstacles are not avoided
// but put to the mission, whose answer lets the owner wait, drive on, finish
// or abort.
#include <cstddef>
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "router/erouterpath.h"

class EPath;

class EActionMove : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMove";
  // A move to a point nearer than this finishes at once.
  static constexpr float kArrived = 3.0f;
  // Seconds without an obstacle after which a waiting owner goes on.
  static constexpr float kResumeTime = 0.6f;

  EActionMove();
  ~EActionMove() override;
  // Moves are made and ended all the time while objects drive their paths:
  // their blocks, and the paths they build, are kept for the next ones.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z, int flags);
  // Along the owner's object path, from the lane node of the id on.
  bool Init(EGenericObject* owner, EPath* path, int nodeId);
  int Update() override;
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  // Owner; 0, 1 the target x and y, 2 the current speed, 3 the target z.
  void GetInfo(ActionCallback* callback) override;
  float GetRouteProgress() const override { return mDistance; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The speed it moves by: the object path's while the owner has one.
  float GetCurrentSpeed() const;
  // The step's length in units: the speed x 50 x the step length x the
  // ground's speed factor at the owner.
  float StepLength() const;
  bool Begin();
  int UpdateToPoint();
  int UpdateOnPath();
  // What the obstacles at the position and the look point make of the move.
  int CheckMoveCollision(const VisVector_cl& position, const VisVector_cl& look, const VisMatrix3x3_cl& rotation);
  void Stop();
  // The end of the move: the owner stands at its last pose.
  void ArriveAtEnd();
  void UpdateBlinker(float distance);
  const ERouterPath* GetBuiltPath() const { return mBuiltPath; }

  VisVector_cl mTarget{0, 0, 0};
  float mSpeed = 5.0f;
  float mTurnAngle = 0.0f;
  float mCornerLeft = 0.0f;
  float mLegLength = 0.0f;
  float mCornerAngle = 0.0f;
  float mSmoothDistance = 0.0f;
  bool mFirstStep = true;
  uint32_t mInitFlags = 0;
  VisVector_cl mStart{0, 0, 0};
  VisVector_cl mDirection{0, 0, 0};
  VisMatrix3x3_cl mBaseRotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool mWaiting = false;
  bool mCornerSmoothing = false;
  float mWaitTimer = 0.0f;
  float mArrivalPlane = 0.0f;
  bool mGetaway = false;
  ERouterPath* mBuiltPath = nullptr;  // owned
  int32_t mPathId = -1;
  int32_t mStartWaypoint = -1;
  float mDistance = 0.0f;
  float mBlinkerOff = 0.0f;
  uint32_t mBlinker = 0;
  BLString mEffectName;

 private:
  void ComputeTurnAngle();
  bool IsVehicle() const;
  bool IsPerson() const;
};
