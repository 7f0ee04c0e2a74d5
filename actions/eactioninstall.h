#pragma once
// EActionInstall: a vehicle sets its superstructure up. The turntable
// ladder puts its supports out and its basket down (docked at a house
// window or standing free), the crane truck puts its supports out, and the
// pontoon-bridge vehicle lays a whole bridge, pontoon by pontoon, at a
// bridge install point.
// Ladder states: 0 supports out, 1 waiting for them, 2 basket down,
// 3 waiting for it. Crane: 0 supports out, 1 waiting. Bridge: 0 to 24, as
// the crane and the boat take turns (see the .cpp).
#include <cstdint>

#include "actions/eaction.h"

class EBridgeInstallPoint;
class EVehicle;
class VehicleRoleBKF;
class VehicleRoleBLF;
class VehicleRoleDLK;

class EActionInstall : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionInstall";
  static constexpr float kWindowReach = 1000.0f;
  static constexpr float kTraceLowering = 110.0f;
  static constexpr float kOutPause = 1.8f;
  static constexpr float kInPause = 1.6f;
  static constexpr int32_t kLastBridgeState = 24;
  static constexpr const char* kBlockedText = "ALLM_FGRB_BLOCKED";
  static constexpr const char16_t* kCraneSound = u"mod:Audio/FX/Vehicles/crane01.wav";

  EActionInstall() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // The house the ladder docks at, the vehicle itself, or (bridge) the
  // install point.
  bool Init(EGenericObject* owner, EActor* target);
  int Update() override;
  // Parameter 0 (iValue): the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mPontoonsLaid = 0;

 private:
  int UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder);
  int UpdateCrane(EVehicle& vehicle, VehicleRoleBKF& crane);
  int UpdateBridge(EVehicle& vehicle, VehicleRoleBLF& bridge);
  int StartBridge(EVehicle& vehicle, VehicleRoleBLF& bridge, EBridgeInstallPoint& point);
  void CraneSound(const EVehicle& vehicle) const;
};
