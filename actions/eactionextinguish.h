#pragma once
// EActionExtinguish: a firefighter (extinguisher or hose) or a roof-cannon
// vehicle puts water on the fires of a burning target. Each step chooses the
// fire to fight (the one in reach, else the nearest), turns or aims at it and
// waters it; the action is done once the target stops burning or leaves the
// reach after water was applied.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EFireObject;
class EPerson;
class VehicleRoleCannon;

class EActionExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionExtinguish";
  // Reaches: extinguisher, hose, owners without a cannon or equipment.
  static constexpr float kExtinguisherReach = 300.0f;
  static constexpr float kHoseReach = 750.0f;
  static constexpr float kDefaultReach = 1500.0f;
  // A hose user this near its aim point is sent to a better place once.
  static constexpr float kHoseMinimumDistance = 200.0f;
  // SelectFire's answers.
  enum { kKeepFire = 0, kFireDone = 1, kFireFailed = 2 };

  ~EActionExtinguish() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, float energy);
  int Update() override;
  // The cannon's target cleared; a person's jet, effect and idle animation.
  void End(bool aborted) override;
  // Owner; 0 the target's id, 1 the energy.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int SelectFire();
  // The cannon of a roof-cannon vehicle owner, else null.
  VehicleRoleCannon* Cannon() const;
  EFireObject* Fire() const;

  int32_t mTargetId = 0;
  // Water reached a fire at least once.
  bool mWatered = false;
  bool mInside = false;
  float mEnergy = 0.0f;
  bool mPrepared = false;
  // The fire being fought, by scene id (-1: none); looked up each step.
  int32_t mFireId = -1;
  int32_t mSound = 0;
  bool mBackedOff = false;

 private:
  float Reach() const;
  void StartEquipment(EPerson& person);
  // The person's turn, jet or back-off; false ends the step with done.
  bool PersonActs(EPerson& person, EFireObject& fire);
  void Water(EFireObject& fire);

  // The aim point SelectFire found for the fire it kept (by id, -1: none);
  // the turn of the same step takes it instead of asking again.
  int32_t mAimFireId = -1;
  VisVector_cl mAimPoint;
};
