/*
 * Sends the civilians of a house away in a single step. Update shows the hint, works out the
 * direction from the house's centre through its entrance, and gives each suitable person a move to
 * a random point on that side. The house is kept by id and looked up when the step runs.
 */
#include "actions/eactionevacuate.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

unsigned char EActionEvacuate::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEvacuate::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || !SetOwner(owner)) return false;
  // Accepted before the owner's type is checked; the id -1 then makes Update finish without doing
  // anything.
  if (house == nullptr) {
    mHouseId = -1;
    return true;
  }
  if (owner->mType != ACTOR_VEHICLE || house->mType != ACTOR_OPEN_HOUSE) return false;
  mHouseId = house->mID;
  return true;
}

int EActionEvacuate::Update() {
  if (mHouseId == -1) return kFinished;
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  // A house that has vanished aborts, while no house at all or one without a ground entrance
  // counts as finished.
  if (house == nullptr) return kAbort;
  if (!house->HasGroundEntrance()) return kFinished;
  SceneLink& link = GetSceneLink();
  if (link.playerHint != nullptr) link.playerHint(mOwner, "ID_EVACUATE");
  VisVector_cl entrance;
  house->GetEntrancePosition(entrance, true);
  VisVector_cl away = entrance - house->mPosition;
  const float length = away.GetLength();
  // An entrance exactly at the house's position gives no direction; the x axis stands in and
  // avoids a division by zero.
  away = length > 0.0f ? away * (1.0f / length) : VisVector_cl(1.0f, 0.0f, 0.0f);
  // Copied first: the pushes may take persons out of the house.
  growarray<EPerson*> persons;
  for (int i = 0; i < house->GetNonSquadPersons().GetCount(); ++i) persons.Add(house->GetNonSquadPersons()[i]);
  for (int i = 0; i < persons.GetCount(); ++i) {
    EPerson* person = persons[i];
    // Injured persons and those in any higher state stay, so the order of the state values matters
    // here.
    if (person == nullptr || person->GetRole() != ROLE_CIVILIAN || person->mState >= EPerson::PERSONSTATE_INJURED ||
        person->mArrested || person->IsFlagSet(OF_BLOCKED) || person->mCarrierID != -1) {
      Console::GetCurrent()->LogOnly("Evacuate: Person not civilian");
      continue;
    }
    if (person->GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE) continue;
    // A remainder of 0 turns by -90 degrees and 179 by 89, so targets fan out on the entrance's
    // side. With the house at (0, 0), the entrance at (100, 0), angle 0 and distance 250, the
    // target is (350, 0).
    const float angle = static_cast<float>(GameRand() % 180 - 90);
    const float distance = 200.0f + static_cast<float>(GameRand() % 200);
    VisMatrix3x3_cl turn;
    RotationMatrixZDegrees(angle, turn);
    VisVector_cl target = entrance + (turn * away) * distance;
    // Replaces the height from the sum above, which comes from the entrance and not from the
    // ground at the target.
    target.z = GetFloorHeight(target);
    person->PushActionMove(ACTION_NEWLIST, target, false);
    // Reached only after somebody was sent out, so a house with no suitable person is not closed.
    // Squad members inside keep it open.
    if (!house->HasSquadPersonsInside()) house->Close(true);
  }
  return kFinished;
}

void EActionEvacuate::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mHouseId;
}

bool EActionEvacuate::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  return !archive.IsDamaged();
}

bool EActionEvacuate::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1;
  if (!in.Int(house, "the house")) return false;
  mHouseId = house;
  return true;
}

EActionEvacuate* EGenericObject::PushActionEvacuate(int mode, EOpenHouse* house) {
  return PushAction<EActionEvacuate>(mode, house);
}
