#pragma once
// EActionLetDownOnRope: the hovering rescue helicopter lowers the person on
// its rope at a point within 100 and winds the rope up again.
// States: 1 the rope goes down, 2 until it arrives, 3 the person set down,
// 4 the rope goes up, 5 the end.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionLetDownOnRope : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLetDownOnRope";
  static constexpr float kReach = 100.0f;

  ~EActionLetDownOnRope() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  // A winch that ran starts again.
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTarget{0.0f, 0.0f, 0.0f};
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mWinchSound = 0;
};
