#pragma once
// EActionLiftWithCrane: the crane truck lifts an object on its hook: it puts
// its supports out when they are in, swings the hook above the object,
// lowers it, hooks the object and lifts it to a fixed height. A target named
// "fgrr_signal" (a buoy above sunken debris) makes the crane fish out the
// recoverable object under water near it.
// States: 0 supports and reach, 1 the hook above, 2 the hook down, 3 lifting,
// 4 let go (aborts next step), 5 the rope in (the hook could not reach),
// 6 the boom parked.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class VehicleRoleBKF;

class EActionLiftWithCrane : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLiftWithCrane";
  static constexpr const char* kSplash = "watersplash05";
  static constexpr float kAreaSearch = 250.0f;

  EActionLiftWithCrane() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Parameters 0 and 1: the target's id and the address of mReleaseRequest,
  // through which a mission lets the load go.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The recoverable object in the diver area nearest below the point, -1
  // for none; sets mAreaTop and mUnderwater.
  int32_t FindSunkenObject(const VisVector_cl& point);

  int32_t mState = 0;
  VisVector_cl mLiftPoint{0.0f, 0.0f, 0.0f};
  int32_t mTargetId = -1;
  int32_t mSignalId = -1;
  bool mUnderwater = false;
  bool mSplashed = false;
  float mAreaTop = 0.0f;
  int32_t mReleaseRequest = 0;

 private:
  int Hook(EGenericObject* target, VehicleRoleBKF& role);
  bool PushInstall();

  ActionParticleEffect mSplash;
};
