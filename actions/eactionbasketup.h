#pragma once
// EActionBasketUp: the turntable ladder swings its basket up: out to 30,
// pitched, turned and extended to the window of the house it is docked at,
// or to a rest pose when it stands free.
#include <cstdint>

#include "actions/eaction.h"

class EActionBasketUp : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionBasketUp";
  static constexpr const char16_t* kLoopSound = u"mod:Audio/FX/vehicles/Basket01.wav";

  EActionBasketUp() { mInterruptible = false; }
  ~EActionBasketUp() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Owner; 0 the state.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  bool mPrepared = true;
  float mPitch = -30.0f;
  float mYaw = 0.0f;
  float mExtension = 50.0f;
  float mRaise = 30.0f;
  int32_t mSound = 0;

 private:
  void Prepare();
};
