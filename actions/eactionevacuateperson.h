#pragma once
// EActionEvacuatePerson: the lift-arm helicopter lowers its engineer to an
// uninjured person and takes the person up into the cabin.
// States: 1 the checks and the doors, 2 the engineer out, 3 down, 4 at the
// person, 5 both on the arm, 6 until the arm is up, 7 the arm in, 8 to 10
// the doors.
#include "actions/eaction.h"

class EActionEvacuatePerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEvacuatePerson";
  static constexpr float kReach = 30.0f;
  static constexpr float kEngineerReach = 50.0f;

  ~EActionEvacuatePerson() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Aborted: the engineer and a person on the arm are given back.
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mWinchSound = 0;
  int32_t mEngineerId = 0;
};
