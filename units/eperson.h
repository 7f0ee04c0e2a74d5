#pragma once
// EPerson: a person of the world. It takes its role, voice, gender and
// resistances from its person prototype.
#include "world/egenericobject.h"

class EOpenHouse;

class EPerson : public EGenericObject {
 public:
  // The person states.
  enum PersonState : int32_t {
    PERSONSTATE_NORMAL = 0,
    PERSONSTATE_INJURED = 1,
    PERSONSTATE_COMATOSE = 2,
    PERSONSTATE_DEAD = 3,
  };

  // Equipment bits that decide extinguishing distances.
  static constexpr int32_t EQUIP_FIRE_EXTINGUISHER = 1;
  static constexpr int32_t EQUIP_JUMPPAD = 8;
  static constexpr int32_t EQUIP_FIREHOSE = 256;

  EPerson();
  // The fields of the person prototype; another prototype leaves the defaults.
  explicit EPerson(Prototype* prototype);
  ~EPerson() override;

  // After OF_BLOCKED was cleared: releases the blocking companion actor, or
  // refreshes the blocked state; nothing to do until persons block.
  void RefreshBlocked() {}

  int32_t mRole = 0;
  int32_t mVoice = -1;
  int32_t mGender = 0;
  float mResistance[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int32_t mState = PERSONSTATE_NORMAL;

  // Injured by its surroundings (a house burning down around it).
  void Injure(int, int, int) {
    if (mState == PERSONSTATE_NORMAL) mState = PERSONSTATE_INJURED;
  }

  // Contamination: the kinds the person carries (one bit each) and the actor
  // the contamination came from (-1 for none).
  bool IsContaminated() const { return mContamination != 0; }
  void ExposeContamination(int kind) {
    if (kind >= 0 && kind < 32) mContamination |= 1u << kind;
  }
  uint32_t mContamination = 0;
  int32_t mContaminationSource = -1;
  // The open house the person entered (-1 for none) and the vehicle it
  // belongs to (0 for none). Entering or leaving files the person in the
  // house's list of squad members or of the others.
  void SetEnteredHouse(EOpenHouse* house);
  bool IsSquadMember() const { return mRole == 2; }
  // Leaving a house by its jump pad is a unit action that comes with the
  // actions of houses; nothing is queued yet.
  bool PushActionLeaveHouseByJumppad(int, EOpenHouse*, EGenericObject*) { return false; }
  int32_t mEnteredHouseID = -1;
  int32_t mVehicleID = 0;
  // The equipment bits and the side of the next footprint.
  int32_t mEquipment = 0;
  // Arrested by the police.
  bool mArrested = false;
  bool mFootstepSide = false;
  // The editor shows a blood puddle under the wounded person; the kind of
  // its injury (1 to 3 bleed).
  bool mBloodPuddle = false;
  int32_t mInjuryKind = 0;
};
