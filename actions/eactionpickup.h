#pragma once
// EActionPickUp: the owner takes something up. A person picks up an object
// (carried and hidden), a road block or a laid jump pad (each becomes its
// equipment again) or a person (who leaves the world five seconds later);
// a wheel loader lifts an object into its shovel; another vehicle (the fire
// boat) takes a floating object or a person on board.
// States: a person 0 (the approach test), 1 (taking), 2 (putting away);
// a jump pad 0 (packing up), 1, 2, 3; a wheel loader 0, 1 (0.8 s), 2.
#include "actions/eaction.h"

class EOpenHouse;

class EActionPickUp : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPickUp";
  static constexpr float kHandReach = 50.0f;
  static constexpr float kPadReach = 70.0f;
  static constexpr float kVehicleReach = 150.0f;
  static constexpr float kLoaderLift = 0.8f;
  static constexpr float kPersonLeavesAfter = 5.0f;
  static constexpr const char16_t* kBoatDummy = u"mod:Prototypes/Persons/Civil/fmb_dummy.z4p";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Aborted: a wheel loader's shovel goes down; a jump pad being packed up
  // is taken away.
  void End(bool aborted) override;
  // Parameters 0 and 1: the target's id and the state.
  void GetInfo(ActionCallback* callback) override;
  // From EScene::kPickUpBlockVersion on the block always ends with the
  // target's animation time (-1 for none); before, only when the target
  // existed.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The pad hidden, the houses it served cleared, and out of the scene.
  static void RemoveJumppad(EGenericObject* pad);

  int32_t mTargetId = -1;
  int32_t mState = 0;
  float mStartTime = 0.0f;
  bool mFirstStep = true;
  bool mJumppadMode = false;
  bool mRoadblockMode = false;
  float mSavedAnimTime = -1.0f;

 private:
  int UpdateJumppad(EGenericObject* target);
  int UpdateHand(EGenericObject* target);
  int UpdateVehicle(EGenericObject* target);
};
