#pragma once
// EActionDive: a diver goes down in a diver water area for a while; when he
// comes up and a sunken object lies in that area, a buoy named
// "fgrr_signal" is dropped above it and the object becomes recoverable.
// States: 0 going down, 1 until under, 2 under water, 3 coming up.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EVirtualObject;

class EActionDive : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDive";
  static constexpr const char* kSplash = "watersplashes01";
  static constexpr const char16_t* kBuoyPrototype = u"mod:Prototypes/Objects/Misc/buoy01.z4p";

  EActionDive() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float duration);
  int Update() override;
  // Aborted: the diver shown and selectable again.
  void End(bool aborted) override;
  // Parameters 0 to 2: the object found, the buoy and the water area where
  // the diver stands (-1 for none).
  void GetInfo(ActionCallback* callback) override;
  // The duration is written twice.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The first diver area within 1 of the point; null when none.
  static EVirtualObject* FindWaterArea(const VisVector_cl& point);
  // The sunken object of the area; null when none or a buoy lies there.
  static EGenericObject* FindSunkenObject(EVirtualObject& area);

  float mDuration = 0.0f;
  int32_t mState = 0;
  int32_t mFoundId = -1;
  int32_t mBuoyId = -1;
  float mElapsed = 0.0f;

 private:
  void Splash();
  void DropBuoy(EGenericObject& sunken);

  ActionParticleEffect mSplash;
};
