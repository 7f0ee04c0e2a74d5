#include "actions/eactionthrowstone.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionThrowStone::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionThrowStone::Init(EGenericObject* owner, float x, float y, float z, float lifeDuration) {
  if (owner == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  mOwner = owner;
  mTarget.Set(x, y, z);
  mLifeDuration = lifeDuration;
  return true;
}

bool EActionThrowStone::SerializeTo(Archive& archive) {
  archive.Write(mTarget);
  return archive.Write(mLifeDuration) != 0;
}

bool EActionThrowStone::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionThrowStone");
  return in.Vector(mTarget, "the target") && in.Float(mLifeDuration, "the stone's life");
}

EActionThrowStone* EGenericObject::PushActionThrowStone(int mode, float x, float y, float z, float lifeDuration) {
  return PushAction<EActionThrowStone>(mode, x, y, z, lifeDuration);
}
