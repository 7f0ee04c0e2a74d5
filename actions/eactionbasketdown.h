#pragma once
// EActionBasketDown: the ladder brings its basket down (in to 30, yaw 0,
// pitch 0, in to 0) and lets the basket person out beside the ladder; pushed
// on that person, the person then walks to the given point.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionBasketDown : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionBasketDown";
  static constexpr const char16_t* kLoopSound = u"mod:Audio/FX/vehicles/Basket02.wav";

  EActionBasketDown() { mInterruptible = false; }
  ~EActionBasketDown() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  int32_t mSound = 0;
  bool mSoundPending = true;
  VisVector_cl mTarget;
};
