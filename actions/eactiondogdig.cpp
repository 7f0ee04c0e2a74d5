#include "actions/eactiondogdig.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionDogDig::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDogDig::Init(EGenericObject* owner, float seconds) {
  if (owner == nullptr || !std::isfinite(seconds)) return false;
  mOwner = owner;
  mSeconds = seconds;
  return true;
}

bool EActionDogDig::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionDogDig");
  return in.Float(mSeconds, "the time");
}

EActionDogDig* EGenericObject::PushActionDogDig(int mode, float seconds) {
  return PushAction<EActionDogDig>(mode, seconds);
}

bool EActionDogDig::SerializeTo(Archive& archive) { return archive.Write(mSeconds) != 0; }
