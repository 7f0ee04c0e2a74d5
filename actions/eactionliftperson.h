#pragma once
// EActionLiftPerson: a unit takes a person into its arms or onto its
// stretcher: a swimming diver takes a person in the water (a diver on land
// walks to it first, up to three times), a unit that can carry lifts an
// injured person, a stretcher team puts the person on its stretcher and
// takes the prototype of a team with a patient. Not interruptible. An owner
// that can do none of these, or a person that vanished once held, ends the
// action aborted (logged) with the owner as it was before the lift.
#include "actions/eaction.h"

class EPerson;

class EActionLiftPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLiftPerson";
  static constexpr float kReach = 75.0f;
  static constexpr uint32_t kMaxState = 5;
  // The longest wait for an animation (a looping clip never ends).
  static constexpr float kMostWait = 10.0f;

  EActionLiftPerson() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without person.
  bool Init(EGenericObject* owner, EGenericObject* person);
  int Update() override;
  // Owner; 0 the person.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mState = 0;
  bool mCommitted = false;
  // Seconds waited for the current animation (not saved: a loaded lift waits afresh).
  float mWaited = 0.0f;

 private:
  // Whether the wait for the object's animation is over: done, or waited
  // longer than kMostWait (logged).
  bool WaitOver(EGenericObject& object, const char* name);
  int DiverLifts(EPerson& person);
  int ArmsLift(EPerson& person);
  int StretcherLifts(EPerson& person);
  // The person went after the owner took hold of it: the owner lets go.
  int PersonVanished();
};
