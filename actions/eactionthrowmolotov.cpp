#include "actions/eactionthrowmolotov.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionThrowMolotov::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionThrowMolotov::Init(EGenericObject* owner, const VisVector_cl& point, EGenericObject* target, float value,
                               float range, int flag) {
  if (owner == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  mOwner = owner;
  mPoint = point;
  mTargetId = target != nullptr ? target->mID : -1;
  mValue = value;
  mRange = range;
  mFlag = flag;
  return true;
}

bool EActionThrowMolotov::SerializeTo(Archive& archive) {
  archive.Write(mPoint);
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mValue);
  archive.Write(mRange);
  return archive.Write(static_cast<int>(mFlag)) != 0;
}

bool EActionThrowMolotov::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionThrowMolotov");
  return in.Vector(mPoint, "the point") && in.Int(mTargetId, "the target") && in.Float(mValue, "a value") &&
         in.Float(mRange, "the range") && in.Int(mFlag, "a flag");
}

EActionThrowMolotov* EGenericObject::PushActionThrowMolotov(int mode, const VisVector_cl& point, EGenericObject* target,
                                                            float value) {
  return PushAction<EActionThrowMolotov>(mode, point, target, value, 250.0f, -1);
}
