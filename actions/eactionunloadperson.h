#pragma once
// EActionUnloadPerson: a unit puts the person it carries down. A diver on
// land lays it in front of himself in one step (and ends his list); a unit
// carrying in its arms checks the spot and plays the put-down animations; a
// stretcher team puts the patient on the ground at a free place and takes
// the prototype without the patient. An owner that can do none of these
// says so and gives up with the person still carried. Not interruptible.
#include "actions/eaction.h"

class EPerson;

class EActionUnloadPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnloadPerson";
  static constexpr int32_t kMaxState = 2;

  EActionUnloadPerson() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False for an owner that carries nobody; else keeps the carried person.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Owner; 0 the carried person.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mState = 0;

 private:
  int DiverPutsDown(EPerson& person);
  int ArmsPutDown(EPerson& person);
  int StretcherPutsDown(EPerson& person);
};
