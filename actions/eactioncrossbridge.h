#pragma once
// EActionCrossBridge: the drive over an installed bridge from the bank end
// the owner stands at to the other end, waiting while another unit uses the
// bridge or while the exit is blocked.
#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class EBridgeInstallPoint;

class EActionCrossBridge : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCrossBridge";

  EActionCrossBridge() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or a bridge install point.
  bool Init(EGenericObject* owner, EBridgeInstallPoint* bridge);
  int Update() override;
  // Always stops the owner and releases the bridge.
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The owner's crossing speed (units per second).
  float CrossingSpeed() const;
  // The install point, looked up by id each time (null once it is gone).
  EBridgeInstallPoint* Bridge() const;

  int32_t mBridgeId = -1;
  VisVector_cl mTarget;
  VisVector_cl mDirection;
  VisMatrix3x3_cl mMoveRotation;
  VisMatrix3x3_cl mCrossingRotation;
  float mEndDistance = 0.0f;
  float mDefaultSpeed = 0.0f;
  bool mStartPending = false;
  bool mWaiting = false;
  // This action set the bridge's in-use flag (End clears only its own).
  bool mHoldsBridge = false;

 private:
  bool StartCrossing(float step);
  void StopCrossing();
};
