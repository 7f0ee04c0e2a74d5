#pragma once
// EActionLiftWithRope: a helicopter hooks a person on its rope. The lift-arm
// helicopter lowers its engineer to the person, who gives first aid before
// the person is hooked and both come up; the rescue helicopter, without arm
// or engineer, lowers the rope alone.
// States: 1 the start, 2 the engineer out, 3 down, 4 until rope and arm are
// down, 5 to the person, 6 to 9 first aid, 10 hooked, 11, 12, 13 the
// engineer up, 14 until rope and arm are up, 15 the arm in, 16 to 18 the
// doors.
#include "actions/eaction.h"

class EActionLiftWithRope : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLiftWithRope";
  static constexpr float kReach = 30.0f;
  // From this stream version on the block holds the engineer's id twice.
  static constexpr int kEngineerIdVersion = 274;

  ~EActionLiftWithRope() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Aborted: as the lift-arm helicopter's other actions; a person already
  // on the rope stays there.
  void End(bool aborted) override;
  // Parameters 0 and 1: the person's id and the address of mAllowInHouse,
  // through which a mission lets the lift reach into a house.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mAllowInHouse = 0;
  int32_t mWinchSound = 0;
  int32_t mEngineerId = 0;

 private:
  int UpdateArm(EGenericObject* person);
  void Hook(EGenericObject* person, bool armed);
};
