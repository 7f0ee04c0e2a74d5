#include "actions/eactionreturntobase.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"

unsigned char EActionReturnToBase::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionReturnToBase::Init(EGenericObject* owner) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mFirstStep = true;
  return true;
}

bool EActionReturnToBase::SerializeTo(Archive& archive) {
  archive.Write(mFirstStep);
  archive.Write(mBasePosition.x);
  archive.Write(mBasePosition.y);
  return archive.Write(mBasePosition.z) != 0;
}

bool EActionReturnToBase::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionReturnToBase");
  return in.Bool(mFirstStep, "the first step") && in.Float(mBasePosition.x, "the exit") &&
         in.Float(mBasePosition.y, "the exit") && in.Float(mBasePosition.z, "the exit");
}

EActionReturnToBase* EVehicle::PushActionReturnToBase(int mode) { return PushAction<EActionReturnToBase>(mode); }
