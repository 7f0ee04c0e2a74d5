#pragma once
// EActionFistFight: a brawl (or street fight) between two persons with a
// looped sound, both losing health; a police unit may end it every three
// seconds; a polar bear attacks with it at a shorter reach. The target is
// held by a "fistfight" NOP while the fight runs.
#include "actions/eaction.h"

class EPerson;

class EActionFistFight : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFistFight";
  static constexpr float kReach = 50.0f;
  static constexpr float kBearReach = 20.0f;

  EActionFistFight() = default;
  ~EActionFistFight() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Both persons; a street fight takes the street animations.
  bool Init(EGenericObject* owner, EGenericObject* target, int streetFight, float damageFactor);
  int Update() override;
  // Aborted, both go back to idle and the target's list is cleared. A
  // normal end takes the target's "fistfight" NOP away, unless the owner's
  // next action arrests that target.
  void End(bool aborted) override;
  // Parameters 0 to 2: the target id, the address of the damage factor, the
  // target's weapon code.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  bool mFirstStep = true;
  int32_t mStepCount = 0;
  float mDamageFactor = 1.0f;
  bool mEnding = false;
  int32_t mWeaponCode = 0;
  bool mStreetFight = false;
  int32_t mSoundHandle = 0;  // not saved
  int32_t mSoundNumber = 0;

 private:
  void StartSound(const EGenericObject* at);
  void StopSound();
  void ReleaseTarget(EPerson* target);
};
