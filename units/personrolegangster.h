#pragma once
// PersonRoleGangster: the role of gangsters: a behaviour number (attackers,
// hostage and passage guards, disguised ones, stone and molotov throwers,
// fist fighters), the shooting values the scripts set, and whether it was
// provoked or warned of.
#include <initializer_list>

#include "baselib/containers/array.h"
#include "units/personroleinfo.h"

class EGenericObject;

// The gangster behaviour numbers, as the scripts see them (10 and 11 have
// no script name).
enum GangsterBehaviour : int32_t {
  BEHAVIOUR_GANGSTER_ATTACKALL = 0,
  BEHAVIOUR_GANGSTER_ATTACKSQUAD = 1,
  BEHAVIOUR_GANGSTER_GUARDHOSTAGE = 2,
  BEHAVIOUR_GANGSTER_GUARDPASSAGE = 3,
  BEHAVIOUR_GANGSTER_CIVILARMED = 4,
  BEHAVIOUR_GANGSTER_CIVILUNARMED = 5,
  BEHAVIOUR_GANGSTER_THROWSTONES = 6,
  BEHAVIOUR_GANGSTER_FISTFIGHT = 7,
  BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART = 8,
  BEHAVIOUR_GANGSTER_THROWMOLOTOV = 9,
  BEHAVIOUR_GANGSTER_ATTACKTARGET = 10,
  BEHAVIOUR_GANGSTER_ATTACKPERSONS = 11,
};

class PersonRoleGangster : public PersonRoleInfo {
 public:
  static constexpr int32_t kMaxBehaviour = 11;

  explicit PersonRoleGangster(EPerson* owner);

  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file, int blockVersion) override;
  int GetBehaviour() const override { return mBehaviour; }

  // Stores the behaviour; the disguised ones (4, 5) hide the gangster symbol,
  // every other shows it.
  void SetBehaviour(int behaviour);

  // The gangster step: the behaviour (its busy or idle variant), a fleeing
  // gangster's waiting points, the civilians' fear. False for a gangster that
  // may not act.
  bool Think() override;
  // A disguised armed gangster addressed by a unit fires back; provoked.
  bool OnAskPerson(EPerson* asker) override;
  // Shot at by a squad member: it turns to the shooter, or a calm disguised
  // armed gangster fires back; provoked.
  bool OnShotAt(EPerson* shooter) override;
  // The object lies within half the sight angle of the facing.
  bool IsInSightAngle(const EGenericObject* object) const;
  // The object the line towards the target meets first (null: none).
  EGenericObject* GetFirstHitOnLine(EGenericObject* target) const;
  bool InLineOfSight(EGenericObject* target) const;
  // The psychologist rule.
  bool MayShootAt(const EPerson* person) const;
  // The running mission's warning of police nearing a hostage guard, once
  // in the gangster's life.
  void SendWarning();
  // Every hostage within the shooting reach gets a shot of the power and a
  // wait (the weapon drawn first when unarmed).
  void ShootAllHostages(float power);
  // The combat behaviours' best target by the behaviour's filters (null: none).
  EGenericObject* FindCombatTarget();

  // Tests replace the engine's line-of-sight trace (null: the trace).
  using LineOfSightTest = bool (*)(EPerson* gangster, EGenericObject* target);
  static inline LineOfSightTest mLineOfSight = nullptr;

  bool mProvoked = false;
  bool mWarningSent = false;
  bool mShootAtPsychologist = false;
  float mShotCooldown = 3.0f;
  float mWarningRange = 20.0f;
  float mShootRange = 18.0f;
  float mSpreadAngle = 10.0f;
  float mShootPower = 190.0f;
  int32_t mShootFrequency = 2000;
  float mSightAngle = 360.0f;
  float mStoneThrowLifeDuration = 20.0f;
  float mCivilsFleeRange = 30.0f;
  bool mCivilsFleeing = true;
  int32_t mPrimaryTargetID = -1;
  int32_t mBehaviour = BEHAVIOUR_GANGSTER_ATTACKSQUAD;

 protected:
  bool WriteOwnState(Archive& archive) override;
  bool ReadOwnState(Archive& archive) override;

 private:
  bool IsFreeToAct() const;
  bool HeadIsFistFight() const;
  bool HeadIsOneOf(std::initializer_list<const char*> kinds) const;
  bool PersonPasses(const EPerson* person) const;
  void QueueShot(EGenericObject* target, bool dummyRifleCounts, float armedCooldown, float unarmedCooldown);
  void AssignFallbackPath();
  bool CombatStep();
  bool GuardHostage();
  void ShootHostages(const growarray<EPerson*>& hostages);
  bool ThrowAt(bool molotov);
  bool FistFight();
  void FrightenCivilians();
};
