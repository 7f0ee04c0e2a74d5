#pragma once
// EActionLetDownEngineer: the lift-arm helicopter sets its engineer down on
// the ground and leaves him there.
// States: 1 the doors, 2 the engineer out, 3 down on the arm, 4 until the
// arm is down, 5 let go, 6 the arm up, 7 the arm in, 8 to 10 the doors.
#include "actions/eaction.h"

class EActionLetDownEngineer : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLetDownEngineer";

  ~EActionLetDownEngineer() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Aborted: the engineer back in the cabin (or on the ground once off the
  // arm), the arm in, the helicopter commandable.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mEngineerId = -1;
  int32_t mWinchSound = 0;
};
