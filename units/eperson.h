#pragma once
// EPerson: a person of the world. It takes its role, voice, gender and
// resistances from its person prototype.
#include "world/egenericobject.h"

class EPerson : public EGenericObject {
 public:
  // The person states.
  enum PersonState : int32_t {
    PERSONSTATE_NORMAL = 0,
    PERSONSTATE_INJURED = 1,
    PERSONSTATE_COMATOSE = 2,
    PERSONSTATE_DEAD = 3,
  };

  EPerson();
  // The fields of the person prototype; another prototype leaves the defaults.
  explicit EPerson(Prototype* prototype);
  ~EPerson() override;

  int32_t mRole = 0;
  int32_t mVoice = -1;
  int32_t mGender = 0;
  float mResistance[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int32_t mState = PERSONSTATE_NORMAL;
};
