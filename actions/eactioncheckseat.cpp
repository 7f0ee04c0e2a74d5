#include "actions/eactioncheckseat.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

unsigned char EActionCheckSeat::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCheckSeat::Init(EGenericObject* owner, WaitingPoint* point) {
  if (owner == nullptr || point == nullptr) return false;
  mOwner = owner;
  mPointId = point->mID;
  return true;
}

int EActionCheckSeat::Update() {
  WaitingPoint* point = gScene != nullptr ? gScene->GetWaitingPoint(mPointId) : nullptr;
  if (mOwner == nullptr || point == nullptr) return 2;
  return (mOwner->mPosition - point->GetPointPosition()).GetLength() > 50.0f ? 2 : kFinished;
}

bool EActionCheckSeat::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionCheckSeat");
  return in.Int(mPointId, "the waiting point");
}

EActionCheckSeat* EGenericObject::PushActionCheckSeat(int mode, WaitingPoint* point) {
  return PushAction<EActionCheckSeat>(mode, point);
}

bool EActionCheckSeat::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mPointId)) != 0; }
