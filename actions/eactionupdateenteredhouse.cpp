/*
 * Records on a person which open house it is in, or that it is in none, and carries that over to
 * the persons and the object moving with it. Init keeps the house as an id, and Update resolves
 * that id in the scene again, so the action can be stored and loaded without holding a pointer.
 * The whole change happens in one Update, which either aborts before touching anything or
 * finishes.
 */
#include "actions/eactionupdateenteredhouse.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

unsigned char EActionUpdateEnteredHouse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUpdateEnteredHouse::Init(EGenericObject* owner, const VisVector_cl& position, EOpenHouse* house) {
  if (owner == nullptr || !SetOwner(owner) || owner->mType != ACTOR_PERSON) return false;
  // A null house leaves mHouseId at 0, which Update reads as leaving.
  if (house != nullptr) mHouseId = house->mID;
  mPosition = position;
  return true;
}

int EActionUpdateEnteredHouse::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  EOpenHouse* house = mHouseId < 1 ? nullptr : gScene->GetOpenHouse(mHouseId);
  // The distance is checked before any change, so a person who was pushed away from the expected
  // point keeps its old house. Height does not count.
  if (person->GetDistanceXYToPoint(mPosition) > kMaxDistance) {
    LogPrintf("?ActionUpdateEnteredHouse: Owner is to far away from desired position.");
    return kAbort;
  }
  person->SetEnteredHouse(house);
  // An id of -1 means nobody is led or carried, and an id the scene no longer knows is passed
  // over.
  for (int32_t id : {person->mLinkedPersonID, person->mCarriedPersonID})
    if (EPerson* other = id != -1 ? gScene->GetPerson(id) : nullptr) other->SetEnteredHouse(house);
  EGenericObject* pulled = person->mPulledObjectID != -1 ? gScene->GetObject(person->mPulledObjectID) : nullptr;
  if (pulled != nullptr) {
    if (house != nullptr) {
      pulled->mParentHouseID = house->mID;
      house->mContents.Add(pulled->mID);
    } else {
      // The old house is looked up through the object's own mParentHouseID, so this must run
      // before that id is reset to -1.
      if (EOpenHouse* was = gScene->GetOpenHouse(pulled->mParentHouseID)) was->RemoveContainedObject(pulled->mID);
      pulled->mParentHouseID = -1;
      return kFinished;
    }
  }
  if (house != nullptr) house->UpdateOpenCloseState();
  return kFinished;
}

void EActionUpdateEnteredHouse::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mHouseId;
  callback->Parameters[1].fValue = mPosition.x;
  callback->Parameters[2].fValue = mPosition.y;
}

bool EActionUpdateEnteredHouse::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(mPosition);
  return !archive.IsDamaged();
}

bool EActionUpdateEnteredHouse::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = 0;
  VisVector_cl position;
  if (!in.Int(house, "the house") || !in.Vector(position, "the position")) return false;
  // The members are set only after this check, so a failed load leaves the house and position as
  // they were.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return in.Fail("the position is not a number");
  mHouseId = house;
  mPosition = position;
  return true;
}

EActionUpdateEnteredHouse* EGenericObject::PushActionUpdateEnteredHouse(int mode, const VisVector_cl& position,
                                                                        EOpenHouse* house) {
  return PushAction<EActionUpdateEnteredHouse>(mode, position, house);
}
