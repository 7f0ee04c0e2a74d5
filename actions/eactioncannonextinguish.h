#pragma once
// EActionCannonExtinguish: the person in a turntable ladder's basket fights
// the fires of a target with the basket cannon and moves on by itself to the
// next burning target near the basket. A cooling action stays on its target,
// burning or not, with ten times the energy. The cannon is in use while it
// runs; End takes the cannon's target and its use back.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EFireObject;
class EVehicle;
class VehicleRoleDLK;

class EActionCannonExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCannonExtinguish";
  // How far from the basket the next target may lie, and how near at least
  // (the nearer limit for a target point high above the vehicle).
  static constexpr float kSearchRadius = 750.0f;
  static constexpr float kMinimumDistance = 350.0f;
  static constexpr float kHighMinimumDistance = 100.0f;
  static constexpr float kHighAbove = 150.0f;
  // The farthest fire child the cannon takes.
  static constexpr float kFireReach = 1000.0f;
  static constexpr const char16_t* kLoopSound = u"mod:Audio/FX/vehicles/extinguish01.wav";
  static constexpr const char* kEffectName = "waterjet";

  ~EActionCannonExtinguish() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or target, or for an energy that is not a number; a
  // target in the scene needs the owner in a turntable ladder.
  bool Init(EGenericObject* owner, EGenericObject* target, float energy, bool cool);
  int Update() override;
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The nearest burning object beyond the minimum and within the radius of
  // the basket becomes the target; -1 when there is none.
  void FindNextTarget();

  int32_t mTargetId = 0;
  // The fire being fought, by scene id (-1: none); looked up each step.
  int32_t mFireId = -1;
  bool mWatered = false;
  float mEnergy = 0.0f;
  bool mPrepared = false;
  float mReserved = 0.0f;
  bool mOutside = false;
  bool mCool = false;
  int32_t mSound = 0;
  ActionParticleEffect mEffect;

 private:
  // The vehicle the owner sits in, or null.
  EVehicle* Vehicle() const;
  // The turntable ladder of that vehicle, or null for any other.
  VehicleRoleDLK* Ladder() const;
  EFireObject* Fire() const;
  int UpdateVehicleTarget();
  // Picks the fire child to fight; false when none lies in reach.
  bool ChooseFire(EGenericObject& target);
  void StopSound();
  bool ReadEarlierBlock(Archive& archive);
};
