#pragma once
// VehicleRoleBLF: the pontoon-bridge vehicle (type 2). A truck with a
// loading crane that carries a work boat and two support legs; the install
// action drives it step by step: the crane's rope winds toward a target
// length, the boat is let down into the water, and the boat tows pontoon
// after pontoon into place at the bridge install point. The boat's and the
// pontoons' motion is in vehicleroleblf_motion.cpp.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/ropestrip.h"
#include "units/vehiclerole.h"

class EBridgeInstallPoint;
class EGenericObject;
class ParticleEffect;
class Prototype;

class VehicleRoleBLF : public VehicleRole {
 public:
  static constexpr int32_t kType = 2;
  static constexpr const char16_t* kPontoonPrototype = u"mod:Prototypes/Vehicles/TEC/fgrb_ponton_super.z4p";
  static constexpr const char* kSplash = "watersplash02";
  // The boat's speed on the water, its reach tolerance and the falls'
  // gravity (half of 9.81 x 50).
  static constexpr float kBoatSpeed = 120.0f;
  static constexpr float kReached = 10.0f;
  static constexpr float kFall = 245.25f;
  // The boat's id in the save while it still rides on the truck.
  static constexpr int32_t kOwnBoat = -2;

  VehicleRoleBLF(EVehicle& owner, int32_t type);
  ~VehicleRoleBLF() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  // ---- what the install action calls
  void SetSupportsOut(bool out);
  void EnableDriveCommands(bool enable);
  void SetRopeTarget(float length);
  void LaunchBoat(int unused);
  void CreatePontoon();
  void DropPontoon();
  EGenericObject* ReleaseBoat();
  // The pontoons a crossing of the half length needs (in single precision:
  // 101 gives exactly 1).
  static int PontoonCount(float halfLength);
  // The rope's length: the crane tip's height minus the hook's.
  float RopeLength() const { return mCraneTip.z - mHook.z; }

  // ---- the motion (vehicleroleblf_motion.cpp)
  void UpdateRope();
  void StepBoat();
  void Rock();
  // Drives the boat toward the target; true when it is within 10. Turning
  // and towing by the state's row.
  bool Drive(const VisVector_cl& target, float* headingOff = nullptr);

  EGenericObject* GetBoat() const { return mBoat; }
  EGenericObject* GetPontoon() const { return mPontoon; }
  EGenericObject* GetSupport(int i) const { return i == 0 ? mSupport[0] : mSupport[1]; }
  const RopeStrip& GetRope() const { return mRope; }
  bool BoatIsOwn() const { return mBoat != nullptr && !mBoatInScene; }

  EGenericObject* mBoat = nullptr;
  // The boat was handed to the scene (it is no longer the controller's).
  bool mBoatInScene = false;
  EGenericObject* mPontoon = nullptr;
  VisVector_cl mLaunchPoint;
  // Waypoints 1, 2, 3, the pontoon offset, waypoints 5 and 6.
  VisVector_cl mWaypoints[6];
  VisMatrix3x3_cl mLaunchRotation;
  Prototype* mPontoonPrototype = nullptr;
  int32_t mBoatState = 0;
  float mRockAngle[2] = {0.0f, 0.0f};
  float mRockTarget[2] = {0.0f, 0.0f};
  bool mInstalled = false;
  ParticleEffect* mSplash = nullptr;  // owned
  EBridgeInstallPoint* mInstallPoint = nullptr;
  int32_t mEngineSound = 0;
  bool mRopeActive = false;
  float mRopeLength = 0.0f;
  VisVector_cl mCraneTip;
  VisVector_cl mHook;
  float mRopeTarget = 0.0f;
  VisVector_cl mBoatOffset;
  VisMatrix3x3_cl mBoatRotation;
  EGenericObject* mSupport[2] = {nullptr, nullptr};
  VisVector_cl mSupportOffset[2];
  VisMatrix3x3_cl mSupportRotation[2];
  bool mPontoonOnHook = false;
  float mFallTime = 0.0f;
  float mFallStart = 0.0f;

 private:
  void PlaceParts(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool boat);
  void DeleteOwnBoat();
  void Splash(EGenericObject& object, float waterZ);
  bool ReadBlock(Archive& archive);

  RopeStrip mRope;
};
