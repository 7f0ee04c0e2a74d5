#pragma once
// PersonRoleGangster: the role of gangsters: a behaviour number (attackers,
// hostage and passage guards, disguised ones, stone and molotov throwers,
// fist fighters), the shooting values the scripts set, and whether it was
// provoked or warned of.
#include "units/personroleinfo.h"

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
};
