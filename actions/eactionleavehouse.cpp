/*
 * Walks a person out through the entrance door of an open house, with Update picking up each step
 * from a few saved flags. The distance is checked once, the door is opened if it is shut, a free
 * target outside is chosen once, and the person then moves a step at a time until Arrive settles
 * the final spot. The follow-up that clears the entered house is queued when the walk starts, not
 * when it ends. A house without a ground entrance skips all of this after the distance check.
 */
#include "actions/eactionleavehouse.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "actions/eactionupdateenteredhouse.h"
#include "actions/housewalk.h"
#include "actions/movestep.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

unsigned char EActionLeaveHouse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLeaveHouse::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || !SetOwner(owner) || house == nullptr) return false;
  if (owner->mType != ACTOR_PERSON || house->mType != ACTOR_OPEN_HOUSE) return false;
  mHouseId = house->mID;
  mDoorOpening = false;
  mLeaving = false;
  mReserved = false;
  mCheckDistance = true;
  mArrivalTries = 0;
  return true;
}

// The turn is about the vertical axis only. For a point straight along +y the angle is 90 degrees,
// so c is 0 and s is 1. A point closer than 0.01 gives no usable direction and leaves the rotation
// alone.
void EActionLeaveHouse::TurnTowards(const VisVector_cl& point) {
  const VisVector_cl position = mOwner->mPosition;
  if ((point - position).GetLength() < 0.01f) return;
  const float a = std::atan2(point.y - position.y, point.x - position.x);
  const float c = std::cos(a), s = std::sin(a);
  mOwner->SetRotation(VisMatrix3x3_cl(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f));
}

// The target was free when the walk began but may have been taken since, so the search is made
// again from where the person now stands.
int EActionLeaveHouse::Arrive(EPerson* person, EOpenHouse* house) {
  VisVector_cl free = person->mPosition;
  if (housewalk::FreeOutside(person, free)) {
    person->SetPosition(free);
    return kFinished;
  }
  // Arrive can run in many steps in a row, so the message is written only at the first try.
  if (mArrivalTries == 0)
    Console::GetCurrent()->LogOnly("?ActionLeaveHouse: No free position found in front of entrance door.");
  VisVector_cl inside;
  house->GetEntrancePosition(inside, false);
  // No free point anywhere: tried again each step, but not for ever; the
  // person then stays in front of the door and takes the house it stands in.
  return housewalk::ArrivalFallback(person, inside, mTargetPosition, mArrivalTries, kMaxArrivalTries, "ActionLeaveHouse",
                                    "inside house", "leaving");
}

int EActionLeaveHouse::Update() {
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  if (house == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  VisVector_cl front, behind;
  house->GetEntrancePosition(front, true);
  house->GetEntrancePosition(behind, false);
  // The distance is tested in the first step only. Later the person is walking away from the inner
  // point, and a repeated test could abort a walk that is going well.
  if (mCheckDistance) {
    person->SetMovingFlag(true);
    if (person->GetDistanceXYToPoint(behind) > kMaxDoorDistance) {
      Console::GetCurrent()->LogOnly("?ActionLeaveHouse: Entrance door is too far away to leave house");
      return kAbort;
    }
    mCheckDistance = false;
  }
  if (!house->HasGroundEntrance()) {
    // The person is detached from the house before the house is asked whether squad persons remain
    // inside.
    person->SetEnteredHouse(nullptr);
    if (!house->HasSquadPersonsInside()) house->Close(true);
    return kFinished;
  }
  const int door = house->GetEntranceDoorID();
  const EOpenHouse::DoorRecord* record = house->GetDoorRecord(door);
  const bool opening = record != nullptr && record->motion.IsMoving();
  // This is tested in each step, so a door that shuts during the walk is opened again and the walk
  // pauses for it. With the door already open or in motion the flag stays false and the walk goes
  // on in the same step.
  if (!mDoorOpening && !opening && !house->IsDoorOpen(door)) {
    person->SetAnimation(BLString("opendoor"), true, false, true);
    house->OpenDoor(door);
    mDoorOpening = true;
  }
  // Both the person's opening animation and the door itself must have ended before the walk starts
  // or resumes.
  if (mDoorOpening && !(person->IsAnimationFinished() && house->IsDoorIdle(door))) return kRunning;
  mDoorOpening = false;
  if (!mLeaving) {
    mTargetPosition = front;
    // The turn is made while the person still stands inside, which makes it face the door.
    TurnTowards(mTargetPosition);
    const VisVector_cl was = person->mPosition;
    // The person is put at the outer entrance point only for the search and is then put back, so
    // nothing is seen to jump. The old position has to be restored before the result is tested, or
    // an abort would leave the person outside.
    person->SetPosition(mTargetPosition);
    VisVector_cl free = mTargetPosition;
    const bool found = housewalk::FreeOutside(person, free);
    person->SetPosition(was);
    if (!found) return kAbort;
    mTargetPosition = free;
    // The record is placed behind this action in the queue and carries no house, so it takes
    // effect after the walk.
    person->PushActionUpdateEnteredHouse(ACTION_INSERTAFTERFIRST, mTargetPosition, nullptr);
    person->UpdateMoveAnimation(false);
    mLeaving = true;
  }
  const VisVector_cl next = housewalk::Step(person, mTargetPosition);
  // Both axes must be within 0.1 of the target. With 0.05 left in x and 0.2 left in y the person
  // keeps walking.
  if (!(std::fabs(next.x - mTargetPosition.x) < 0.1f && std::fabs(next.y - mTargetPosition.y) < 0.1f))
    return kRunning;
  return Arrive(person, house);
}

void EActionLeaveHouse::End(bool aborted) { housewalk::EndWalk(mOwner, aborted); }

void EActionLeaveHouse::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mHouseId;
}

bool EActionLeaveHouse::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  // The reserved flag stands between the door flag and the leaving flag, unlike the order of the
  // members; SerializeFrom depends on this order.
  archive.Write(mDoorOpening);
  archive.Write(mReserved);
  archive.Write(mLeaving);
  archive.Write(mTargetPosition);
  archive.Write(mCheckDistance);
  return !archive.IsDamaged();
}

bool EActionLeaveHouse::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the house's id and a walk; leaving starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t house = -1;
    // The walk is read only to check it and to move the stream past it. Its content is dropped,
    // since a cleared leaving flag makes Update choose a new target.
    MoveRoute route;
    if (!in.Int(house, "the house")) return false;
    if (!route.SerializeFrom(archive) || archive.IsDamaged()) return in.Fail("cut off in the walk");
    mHouseId = house;
    mDoorOpening = false;
    mLeaving = false;
    mReserved = false;
    mCheckDistance = true;
    mArrivalTries = 0;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1;
  bool doorOpening = false, reserved = false, leaving = false, checkDistance = true;
  VisVector_cl target;
  if (!in.Int(house, "the house") || !in.Bool(doorOpening, "the door flag") || !in.Bool(reserved, "the reserved flag") ||
      !in.Bool(leaving, "the leaving flag") || !in.Vector(target, "the target") ||
      !in.Bool(checkDistance, "the distance flag"))
    return false;
  // With a target that is not a number the arrival test in Update could never succeed, and the
  // person would walk for ever.
  if (!housewalk::Finite(target)) return in.Fail("the target is not a number");
  mHouseId = house;
  mDoorOpening = doorOpening;
  mReserved = reserved;
  mLeaving = leaving;
  mTargetPosition = target;
  mCheckDistance = checkDistance;
  mArrivalTries = 0;
  return true;
}

EActionLeaveHouse* EGenericObject::PushActionLeaveHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionLeaveHouse>(mode, house);
}
