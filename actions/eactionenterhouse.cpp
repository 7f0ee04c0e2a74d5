/*
 * Steps a person through an entrance in stages kept in three flags: a one-time distance check, the
 * door's opening, then the walk to a free point behind it. Update looks the house up by its id in
 * each step and runs until the walk reaches the target, where Arrive settles the person on a free
 * place. A person in a vehicle branches off early into UpdateFromBasket, which needs no door and
 * no walk. Both ways queue the record of the new house before the person is inside, and the flags
 * are saved so that a loaded entry goes on where it was.
 */
#include "actions/eactionenterhouse.h"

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
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// The turntable ladder whose basket holds the person, or null.
VehicleRoleDLK* EnterHouseBasketLadder(EPerson* person) {
  EVehicle* vehicle = person->GetEnteredCar();
  // The type tag is compared before the cast, so a role of another kind gives null instead of a
  // wrongly typed pointer.
  VehicleRole* role = vehicle != nullptr ? vehicle->GetRole() : nullptr;
  return role != nullptr && role->mType == VehicleRoleDLK::kType ? static_cast<VehicleRoleDLK*>(role) : nullptr;
}

}  // namespace

unsigned char EActionEnterHouse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Only the house's id is kept, not the pointer, so a house that is gone later makes Update abort.
bool EActionEnterHouse::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || !SetOwner(owner) || house == nullptr) return false;
  if (owner->mType != ACTOR_PERSON || house->mType != ACTOR_OPEN_HOUSE) return false;
  mHouseId = house->mID;
  mDoorOpening = false;
  mEntering = false;
  mCheckDistance = true;
  mArrivalTries = 0;
  return true;
}

void EActionEnterHouse::TurnTowards(const VisVector_cl& point) {
  const VisVector_cl position = mOwner->mPosition;
  // A point this close gives no usable direction. Otherwise a person at (0, 0) turning to (0, 10)
  // gets an angle of 90 degrees.
  if ((point - position).GetLength() < 0.01f) return;
  const float a = std::atan2(point.y - position.y, point.x - position.x);
  const float c = std::cos(a), s = std::sin(a);
  const VisMatrix3x3_cl turned(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
  const VisMatrix3x3_cl before = mOwner->mRotation;
  mOwner->SetRotation(turned);
  VisVector_cl free = position;
  if (housewalk::FreeAt(mOwner, free, 10.0f, 0.5f, housewalk::kDoorFlags))
    mOwner->SetPosition(free);
  else
    mOwner->SetRotation(before);
}

// Puts the person straight behind the door in one step. The ladder, the vehicle and the companions
// are touched only after a free place is found, so a failed attempt leaves the person in its
// basket.
int EActionEnterHouse::UpdateFromBasket(EPerson* person, EOpenHouse* house) {
  VehicleRoleDLK* ladder = EnterHouseBasketLadder(person);
  // Only a turntable ladder's basket carries a person to a window.
  if (ladder == nullptr) {
    LogPrintf("?ActionEnterHouse: the person's vehicle is no turntable ladder");
    return kAbort;
  }
  // Waiting comes before the push below; otherwise each waiting step would queue another record.
  if (ladder->mMoving) return kRunning;
  VisVector_cl target;
  house->GetEntrancePosition(target, false);
  person->PushActionUpdateEnteredHouse(ACTION_INSERTAFTERFIRST, target, house);
  const VisVector_cl was = person->mPosition;
  person->SetPosition(target);
  VisVector_cl free = target;
  if (!housewalk::FreeTwice(person, free, 30.0f, 2.0f, 100.0f, 3.0f, housewalk::kDoorFlags)) {
    // Back to the basket, as the person was moved to the target for the search. The action still
    // counts as finished, not aborted.
    person->SetPosition(was);
    person->UpdateEnteredHouse();
    return kFinished;
  }
  person->SetPosition(free);
  person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
  person->SetEnteredHouse(house);
  person->SetEnteredCar(nullptr);
  EPerson* linked = person->mLinkedPersonID != -1 && gScene != nullptr ? gScene->GetPerson(person->mLinkedPersonID)
                                                                        : nullptr;
  // The linked person goes first: a carried one is handled only when no linked person was found.
  // The linked person keeps its offset in the person's turned frame: without rotation, a person at
  // (100, 200, 0) and an offset of (0, 50, 0) give (100, 250, 0).
  if (linked != nullptr) {
    linked->SetRotation(person->mRotation);
    VisVector_cl offset;
    linked->GetPositionOffset(offset);
    const VisVector_cl at = person->mPosition + person->mRotation * offset;
    linked->SetPosition(at);
    linked->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
    if (linked->IsSelected()) linked->PlaceRing(at);
    linked->SetEnteredHouse(house);
  } else if (person->mCarriedPersonID != -1 && gScene != nullptr) {
    if (EPerson* carried = gScene->GetPerson(person->mCarriedPersonID)) carried->SetEnteredHouse(house);
  }
  // The other half of SetEnteredCar(nullptr) above: person and basket must both let go of each
  // other.
  ladder->SetOccupant(nullptr);
  house->UpdateOpenCloseState();
  return kFinished;
}

// Searches again around the target, because the point found before the walk may have been taken
// meanwhile. The message appears on the first failed try only, not on each repeated step.
int EActionEnterHouse::Arrive(EPerson* person) {
  VisVector_cl free = mTargetPosition;
  if (housewalk::FreeTwice(person, free, 30.0f, 2.0f, 100.0f, 3.0f, housewalk::kDoorFlags)) {
    person->SetPosition(free);
    return kFinished;
  }
  if (mArrivalTries == 0) Console::GetCurrent()->LogOnly("?ActionEnterHouse: No free position found behind entrance door.");
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  // Starts as the person's own position, so the fallback has a usable point even when the house is
  // gone.
  VisVector_cl front = person->mPosition;
  if (house != nullptr) house->GetEntrancePosition(front, true);
  // No free point anywhere: tried again each step, but not for ever; the
  // person then stays behind the door and takes the house it stands in.
  return housewalk::ArrivalFallback(person, front, mTargetPosition, mArrivalTries, kMaxArrivalTries, "ActionEnterHouse",
                                    "before house", "the entry");
}

int EActionEnterHouse::Update() {
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  if (house == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  VisVector_cl front, behind;
  house->GetEntrancePosition(front, true);
  house->GetEntrancePosition(behind, false);
  // Checked once, because the walk itself leads away from the front point. It also holds for a
  // person in a basket, whose height does not count. A distance of 50 passes, 50.1 aborts.
  if (mCheckDistance) {
    person->SetMovingFlag(true);
    if (person->GetDistanceXYToPoint(front) > kMaxDoorDistance) {
      Console::GetCurrent()->LogOnly("?ActionEnterHouse: Entrance door is too far away to enter house");
      return kAbort;
    }
    mCheckDistance = false;
  }
  // Tested before the lock and the door, so neither stops a person coming from a basket.
  if (person->GetEnteredCarID() != -1) return UpdateFromBasket(person, house);
  // A locked house ends the action as finished, with or without a fire axe; the axe only
  // suppresses the hint, which is meant for the current player's own commandable persons.
  if (house->IsLocked()) {
    SceneLink& link = GetSceneLink();
    if (link.HasGame() && person->mEquipment != EQUIP_FIREAXE && person->IsCommandable() &&
        person->mPlayer == link.CurrentPlayer() && link.playerHint != nullptr)
      link.playerHint(person, "ALLM_DOOR_CLOSED");
    return kFinished;
  }
  const int door = house->GetEntranceDoorID();
  const EOpenHouse::DoorRecord* record = house->GetDoorRecord(door);
  const bool opening = record != nullptr && record->motion.IsMoving();
  // Three cases: a closed, resting door is opened by this person; a door somebody else has set in
  // motion is waited for; an open, resting door is passed at once. The tests run during the walk
  // too, so a door that closes meanwhile is opened again.
  if (!opening && !house->IsDoorOpen(door)) {
    person->SetAnimation(BLString("opendoor"), true, false, true);
    house->OpenDoor(door);
    mDoorOpening = true;
  } else if (!mDoorOpening && !house->IsDoorIdle(door)) {
    return kRunning;
  }
  // After its own opening the person waits for both its animation and the door, whichever takes
  // longer.
  if (mDoorOpening && !(person->IsAnimationFinished() && house->IsDoorIdle(door))) return kRunning;
  mDoorOpening = false;
  // Runs once per entry. mEntering is saved, so a loaded game does not queue the record a second
  // time.
  if (!mEntering) {
    mTargetPosition = behind;
    TurnTowards(mTargetPosition);
    // Taken after TurnTowards, which may have moved the person. The person stands at the target
    // only for the search and is put back before the result is looked at.
    const VisVector_cl was = person->mPosition;
    person->SetPosition(mTargetPosition);
    VisVector_cl free = mTargetPosition;
    const bool found = housewalk::FreeTwice(person, free, 30.0f, 0.5f, 100.0f, 2.0f, housewalk::kDoorFlags);
    person->SetPosition(was);
    if (!found) return kAbort;
    mTargetPosition = free;
    person->PushActionUpdateEnteredHouse(ACTION_INSERTAFTERFIRST, mTargetPosition, house);
    person->UpdateMoveAnimation(false);
    mEntering = true;
  }
  // The walk: the speed x 50 x the step, slowed by the ground.
  const VisVector_cl next = housewalk::Step(person, mTargetPosition);
  // An exact comparison: the arrival depends on Step returning the target itself in the last step.
  if (!(next == mTargetPosition)) return kRunning;
  return Arrive(person);
}

void EActionEnterHouse::End(bool aborted) { housewalk::EndWalk(mOwner, aborted); }

void EActionEnterHouse::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mHouseId;
}

EActionInfo EActionEnterHouse::GetPlanInfo() const {
  EActionInfo info;
  info.houseId = mHouseId;
  return info;
}

// The order of the fields is the format: SerializeFrom must read them in the same sequence.
bool EActionEnterHouse::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(mDoorOpening);
  archive.Write(mCheckDistance);
  archive.Write(mEntering);
  archive.Write(mTargetPosition);
  return !archive.IsDamaged();
}

bool EActionEnterHouse::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the house's id and a walk; the entry starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t house = -1;
    // The route is read only to move the archive past it and is then dropped. The target needs no
    // value here, since Update computes it while mEntering is false.
    MoveRoute route;
    if (!in.Int(house, "the house")) return false;
    if (!route.SerializeFrom(archive) || archive.IsDamaged()) return in.Fail("cut off in the walk");
    mHouseId = house;
    mDoorOpening = false;
    mEntering = false;
    mCheckDistance = true;
    mArrivalTries = 0;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1;
  bool doorOpening = false, checkDistance = true, entering = false;
  VisVector_cl target;
  if (!in.Int(house, "the house") || !in.Bool(doorOpening, "the door flag") ||
      !in.Bool(checkDistance, "the distance flag") || !in.Bool(entering, "the entering flag") ||
      !in.Vector(target, "the target"))
    return false;
  // A target that is not a number would never equal the next position in Update, and the walk
  // would not end.
  if (!housewalk::Finite(target)) return in.Fail("the target is not a number");
  mHouseId = house;
  mDoorOpening = doorOpening;
  mCheckDistance = checkDistance;
  mEntering = entering;
  mTargetPosition = target;
  mArrivalTries = 0;
  return true;
}

EActionEnterHouse* EGenericObject::PushActionEnterHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionEnterHouse>(mode, house);
}
