#pragma once
// VehicleRoleGetaway: the gangsters' getaway car (type 28). A rifle part that
// a gangster puts out of the window to shoot while driving; tyres that burst
// on a roadblock, after which the car skids off its path along two random
// legs and runs out; and, once it stands, its gangsters get out and flee.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EGenericObject;
class ParticleEffect;
class Prototype;

class VehicleRoleGetaway : public VehicleRole {
 public:
  static constexpr int32_t kType = 28;
  // The shooting sequence.
  enum Shooting : int32_t { kIdle = 0, kTakingOut = 1, kShooting = 2, kTakingIn = 3 };
  // The top speed sinks by this much every step once the car has skidded.
  static constexpr float kRunOut = 0.03f;
  static constexpr float kSkidDelay = 0.5f;
  static constexpr const char* kWheelBurst = "wheelburst01";
  static constexpr const char* kMuzzleFlash = "muzzleflash02";

  VehicleRoleGetaway(EVehicle& owner, int32_t type);
  ~VehicleRoleGetaway() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Update() override;
  bool OnOwnerMoved() override;
  // The top speed; 0 until the tyres burst.
  float GetMaxSpeed() override { return mTopSpeed; }

  void BurstTyres();
  void ShootOut(EGenericObject* target, float power);
  bool AddRifle();
  bool RestoreRifle(Prototype* prototype, const VisVector_cl& offset, const VisMatrix3x3_cl& rotation);
  void UpdateRifle();
  void LetGangstersOut();
  // The two skid targets from the car's pose and four numbers in 0 .. 1
  // (the leg lengths, then the turns).
  static void SkidTargets(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float r1, float r2, float t1,
                          float t2, VisVector_cl& base, VisVector_cl& first, VisVector_cl& second);

  EGenericObject* GetRifle() const { return mRifle; }
  bool WasStopped() const { return mStopped; }
  bool IsShooting() const { return mShooting != kIdle; }

  bool mStopped = false;
  float mShotPower = 0.0f;
  int32_t mTarget = -1;
  int32_t mShooting = kIdle;
  VisVector_cl mRifleOffset;
  VisMatrix3x3_cl mRifleRotation;
  float mTopSpeed = 0.0f;
  float mSkidTimer = 0.0f;
  ParticleEffect* mWheelBurst[2] = {nullptr, nullptr};  // owned
  ParticleEffect* mMuzzleFlash = nullptr;               // owned
  bool mTyresBurst = false;
  bool mAutoShoot = true;
  bool mFreeplay = false;

 private:
  void DeleteRifle();
  bool BuildRifle(Prototype* prototype, const VisVector_cl& offset, const VisMatrix3x3_cl& rotation);
  void Skid();
  void Stop();
  bool ReadBlock(Archive& archive);

  EGenericObject* mRifle = nullptr;  // owned, out of the scene
};
