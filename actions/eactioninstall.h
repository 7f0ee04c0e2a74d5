#pragma once
// EActionInstall: a vehicle sets its superstructure up. The turntable ladder
// puts its supports out and lowers the basket onto the ladder (docked at a
// house window, or free-standing when the target is the vehicle itself); the
// crane truck puts its supports out; the pontoon-bridge vehicle lays a whole
// bridge at an install point, pontoon by pontoon.
#include <cstdint>

#include "actions/eaction.h"

class EBridgeInstallPoint;
class EVehicle;
class VehicleRoleBLF;
class VehicleRoleDLK;

class EActionInstall : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionInstall";
  static constexpr const char16_t* kCraneSound = u"mod:Audio/FX/Vehicles/crane01.wav";
  // The farthest the ladder's base may stand from the window it docks at.
  static constexpr float kWindowReach = 1000.0f;
  // How far the installed basket's trace box is lowered.
  static constexpr float kBasketTraceDrop = 110.0f;
  // The pauses after the supports went out and came in.
  static constexpr float kOutPause = 1.8f;
  static constexpr float kInPause = 1.6f;

  EActionInstall() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  bool Init(EGenericObject* owner, EBridgeInstallPoint* point);
  int Update() override;
  // A bridge left unfinished gives the vehicle its commands back and frees
  // the install point.
  void End(bool aborted) override;
  // Owner; 0 the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mPontoonsLaid = 0;

 private:
  bool Bind(EGenericObject* owner, int32_t targetId);
  int UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder);
  int UpdateCrane(EVehicle& vehicle);
  int UpdatePontoons(EVehicle& vehicle, VehicleRoleBLF& boat);
  int StartBridge(EVehicle& vehicle, VehicleRoleBLF& boat, EBridgeInstallPoint& point);
  void CraneSound(EVehicle& vehicle);
};
