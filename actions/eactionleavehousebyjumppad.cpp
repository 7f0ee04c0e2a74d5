/*
 * Leads a civilian out of a house and onto a jump pad by inserting one helper action per phase:
 * the walk to the door, the leaving and the jump. The pad's action queue serves as the lock
 * between civilians, since an action on the pad means it is taken. Phase 0 takes the lock, and
 * from then on the finish, a failed attempt or an abort has to release it. The protection against
 * energy loss spans the whole action, raised in Init and lowered in End.
 */
#include "actions/eactionleavehousebyjumppad.h"

#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"

unsigned char EActionLeaveHouseByJumppad::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// This is asked in Init and again in each step, because the civilian can be arrested, picked up or
// hurt while the action runs.
bool EActionLeaveHouseByJumppad::CanJump() const {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return false;
  const auto* person = static_cast<const EPerson*>(mOwner);
  return person->GetRole() == ROLE_CIVILIAN && person->mState <= EPerson::PERSONSTATE_NORMAL && !person->mArrested &&
         person->mCarrierID == -1;
}

bool EActionLeaveHouseByJumppad::Init(EGenericObject* owner, EGenericObject* house, EGenericObject* pad) {
  if (owner == nullptr || !SetOwner(owner) || house == nullptr || pad == nullptr) return false;
  // CanJump reads the stored owner, so SetOwner has to come before it. The protection is raised
  // only after the last check, so a failed Init leaves no count behind.
  if (owner->mType != ACTOR_PERSON || house->mType != ACTOR_OPEN_HOUSE || !CanJump()) return false;
  static_cast<EPerson*>(owner)->PushIgnoreEnergy();
  mProtecting = true;
  mInterruptible = false;
  mHouseId = house->mID;
  mJumppadId = pad->mID;
  return true;
}

namespace {

// The pad is ready for a jump: no animation, or "blownup" or "none".
bool LeaveByPadReady(EGenericObject* pad) {
  if (pad->mAnimation == nullptr) return true;
  BLString name = pad->mAnimation->GetEffectiveName();
  // Lower case makes the comparison independent of spelling, so "BlownUp" counts as ready too.
  name.ToLower();
  return name == "blownup" || name == "none";
}

}  // namespace

int EActionLeaveHouseByJumppad::Update() {
  EGenericObject* pad = gScene != nullptr ? gScene->GetObject(mJumppadId) : nullptr;
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  if (pad == nullptr || house == nullptr || mOwner == nullptr) return kAbort;
  if (!CanJump()) {
    // In phase 0 an action on the pad may belong to another civilian, so the pad is cleared only
    // once this action holds it.
    if (mPhase != 0) pad->ClearActions();
    return kAbort;
  }
  VisVector_cl behind;
  house->GetEntrancePosition(behind, false);
  switch (mPhase) {
    case 0:
      // A busy pad is waited for, while a free pad in the wrong animation ends the attempt.
      if (pad->HasAnyAction()) return kRunning;
      if (!LeaveByPadReady(pad)) return kAbort;
      // The placeholder goes onto the pad before the walk starts, so the next civilian finds the
      // pad busy in its own phase 0.
      pad->PushActionNOP(ACTION_APPEND);
      mOwner->PushActionMove(ACTION_INSERT, behind, false);
      mPhase = 1;
      return kRunning;
    case 1:
      // The leaving is pushed only if the distance test passes. At 50 it is still pushed; at 51
      // the pad is released for others, the civilian waits two seconds and everything starts again
      // from phase 0.
      if (mOwner->GetDistanceXYToPoint(behind) <= kMaxDoorDistance &&
          mOwner->PushActionLeaveHouse(ACTION_INSERT, house) != nullptr) {
        mPhase = 2;
      } else {
        pad->ClearActions();
        mOwner->PushActionWait(ACTION_INSERT, 2.0f);
        mPhase = 0;
      }
      return kRunning;
    case 2:
      mOwner->PushActionJumpOnPad(ACTION_INSERT, pad);
      mPhase = 3;
      return kRunning;
    // This phase lets one more step pass between the jump and the release of the pad.
    case 3:
      mPhase = 4;
      return kRunning;
    case 4:
      // The pad is released here because End leaves it alone when the action was not aborted.
      pad->ClearActions();
      return kFinished;
    default:
      return kRunning;
  }
}

void EActionLeaveHouseByJumppad::End(bool aborted) {
  // The flag ties each lowering to one raising, so a second call of End does not lower the count
  // again.
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON && mProtecting) static_cast<EPerson*>(mOwner)->PopIgnoreEnergy();
  mProtecting = false;
  // In phase 0 the pad is not held by this action, and clearing it could remove another civilian's
  // placeholder.
  if (!aborted || mPhase == 0 || gScene == nullptr) return;
  if (EGenericObject* pad = gScene->GetObject(mJumppadId)) pad->ClearActions();
}

bool EActionLeaveHouseByJumppad::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(static_cast<int>(mJumppadId));
  archive.Write(static_cast<unsigned int>(mPhase));
  return !archive.IsDamaged();
}

bool EActionLeaveHouseByJumppad::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the house, the pad and whether the energy was
    // switched off; the rescue starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t house = -1, pad = -1;
    bool protecting = false;
    if (!in.Int(house, "the house") || !in.Int(pad, "the target") || !in.Bool(protecting, "the energy switch"))
      return false;
    mHouseId = house;
    mJumppadId = pad;
    // The stored switch decides whether End lowers the protection count, so it must match what the
    // saved person carries.
    mProtecting = protecting;
    mPhase = 0;
    mInterruptible = false;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1, pad = -1;
  uint32_t phase = 0;
  if (!in.Int(house, "the house") || !in.Int(pad, "the pad") || !in.UInt(phase, "the phase")) return false;
  mHouseId = house;
  mJumppadId = pad;
  mPhase = phase;
  // Init does not run on this path, so the flag is set here for End to lower the count.
  mProtecting = true;
  return true;
}

EActionLeaveHouseByJumppad* EGenericObject::PushActionLeaveHouseByJumppad(int mode, EGenericObject* house,
                                                                          EGenericObject* target) {
  return PushAction<EActionLeaveHouseByJumppad>(mode, house, target);
}
