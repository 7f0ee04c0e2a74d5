/*
 * Puts down the person whose ID SetOwner took from the owner. Each Update looks the person up
 * again by that ID and picks one of three ways from the owner's abilities: the diver's takes one
 * step, the other two advance mState while clips play. All three end the carrying through
 * UnloadLayDown, and a person who has vanished in the meantime aborts the action.
 */
#include "actions/eactionunloadperson.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/stretcherteamname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenegrid.h"

void RefreshShownObjectInfo(EGenericObject* unit);

namespace {

// The floor height under a point raised by 100.
VisVector_cl UnloadOnFloor(const VisVector_cl& point) {
  // The x and y of the point are kept. Without a scene the result simply stays 100 above the given
  // point.
  VisVector_cl raised(point.x, point.y, point.z + 100.0f);
  if (gScene != nullptr) raised.z = gScene->GetSceneGrid().GetFloorHeight(raised);
  return raised;
}

// Ends the carrying on both sides, the owner's and the person's. Doing only one would leave the
// two disagreeing about who carries whom.
void UnloadLayDown(EGenericObject& owner, EPerson& person) {
  owner.ReleaseCarriedObject(&person);
  person.SetCarriedBy(nullptr, false);
}

}  // namespace

unsigned char EActionUnloadPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUnloadPerson::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner) || owner == nullptr || owner->mCarriedPersonID == -1) return false;
  // The ID is kept here because Update and GetInfo work from mTargetId, not from the owner's
  // field.
  mTargetId = owner->mCarriedPersonID;
  mState = 0;
  return true;
}

int EActionUnloadPerson::Update() {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (mOwner == nullptr || person == nullptr) return kAbort;
  // The order of these tests decides for an owner that fits several: a diver out of the water
  // comes first, then the arms, then the stretcher.
  if (mOwner->HasCommand("Dive") && !mOwner->mInsideWater) return DiverPutsDown(*person);
  if (mOwner->HasAnimation(BLString("putinjuredup"))) return ArmsPutDown(*person);
  if (mOwner->HasAnimation(BLString("paramedicput"))) return StretcherPutsDown(*person);
  // Nobody else can put a person down: waiting would leave the unit
  // uncommandable for good.
  Console::GetCurrent()->PrintLog("?EActionUnloadPerson: %s cannot put a carried person down", mOwner->GetName().Text());
  return kAbort;
}

int EActionUnloadPerson::DiverPutsDown(EPerson& person) {
  UnloadLayDown(*mOwner, person);
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  // The spot lies 50 along the owner's x axis from the person, not from the owner. With an
  // unturned owner and the person at (10, 20), it is (60, 20) at floor height.
  VisVector_cl drop = UnloadOnFloor(person.mPosition + mOwner->mRotation * VisVector_cl(50.0f, 0.0f, 0.0f));
  VisVector_cl free = drop;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->FindFreePosition(&person, free, 100.0f, 30.0f, 0)) {
    Console::GetCurrent()->PrintLog("?UnloadPerson: Diver: Not enough space.");
    // Drops whatever the failed search may have left in free; the person is then laid at the
    // unsearched spot.
    free = drop;
  }
  person.PlaceAt(free, person.mRotation);
  person.UpdateInjuredAnimation();
  RefreshShownObjectInfo(mOwner);
  // The diver's list ends with the put-down.
  return kAbort;
}

int EActionUnloadPerson::ArmsPutDown(EPerson& person) {
  if (mState == 0) {
    // The house at the person's position must be the one the person is registered in, or the
    // put-down would move them between houses without entering or leaving. Both this check and the
    // next abort before anything has changed, so the person stays carried.
    EOpenHouse* here = person.GetOpenHouseAt(person.mPosition);
    if (here != person.GetEnteredHouse()) {
      Console::GetCurrent()->PrintLog("?drop position is not in the same house");
      return kAbort;
    }
    ERouteFinder* router = ERouteFinder::GetInstance();
    if (router != nullptr && router->HasCollision(&person, person.mPosition, person.mRotation, 0x10000, 30.0f)) {
      Console::GetCurrent()->PrintLog("?drop position is blocked");
      return kAbort;
    }
    mOwner->SetAnimation(BLString("putinjuredup"), true, false, false);
    person.SetAnimation(BLString("putinjuredup02"), true, false, false);
    if (person.mBloodPuddle && person.IsBleeding() && gScene != nullptr) person.LayBloodSpot(32.0f, 60.0f);
    mState = 1;
    return kRunning;
  }
  // The two clips can differ in length. If the person's ends first, a lying pose follows while the
  // owner's clip plays on.
  if (person.IsAnimationFinished()) {
    if (person.GetState() >= EPerson::PERSONSTATE_COMATOSE)
      person.SetAnimation(BLString("unconscious01"), true, false, false);
    else
      person.UpdateInjuredAnimation();
  }
  // The person counts as carried until the owner's clip is over; ending the action earlier leaves
  // them with the owner.
  if (!mOwner->IsAnimationFinished()) return kRunning;
  UnloadLayDown(*mOwner, person);
  RefreshShownObjectInfo(mOwner);
  return kFinished;
}

int EActionUnloadPerson::StretcherPutsDown(EPerson& person) {
  if (mState == 0) {
    mOwner->SetAnimation(BLString("paramedicput"), false, false, false);
    mState = 1;
    return kRunning;
  }
  if (mState == 1) {
    if (!mOwner->IsAnimationFinished()) return kRunning;
    // Without a router the floor point under the team is used unsearched.
    VisVector_cl drop = UnloadOnFloor(mOwner->mPosition);
    ERouteFinder* router = ERouteFinder::GetInstance();
    if (router != nullptr && !router->FindFreePosition(&person, drop, 100.0f, 30.0f, 0)) {
      Console::GetCurrent()->PrintLog("?no free position found to unload person");
      // With no free place, the patient stays on the stretcher and the prototype is kept. Phase 2
      // then only waits for a clip, if need be, and the action still returns kFinished.
      mState = 2;
      return kRunning;
    }
    if (mOwner->mPrototype != nullptr)
      mOwner->ChangePrototype(StretcherTeamPrototypeName(mOwner->mPrototype->mFileName, false));
    // Started after the prototype change, so the clip is asked of the team's new prototype.
    mOwner->SetAnimation(BLString("paramedicget"), false, true, false);
    if (person.GetState() >= EPerson::PERSONSTATE_COMATOSE)
      person.SetAnimation(BLString("unconscious03"), false, true, false);
    else
      person.UpdateInjuredAnimation();
    // The carrying ends before PlaceAt, so the place is given to a person who no longer belongs to
    // the stretcher.
    UnloadLayDown(*mOwner, person);
    person.PlaceAt(drop, mOwner->mRotation);
    mState = 2;
    return kRunning;
  }
  // A team without the pick-up clip has nothing to wait for.
  if (mOwner->HasAnimation(BLString("paramedicget")) && !mOwner->IsAnimationFinished()) return kRunning;
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  RefreshShownObjectInfo(mOwner);
  return kFinished;
}

void EActionUnloadPerson::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionUnloadPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<unsigned int>(mState));
  return !archive.IsDamaged();
}

bool EActionUnloadPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  if (archive.GetVersion() < static_cast<int>(EScene::kCareActionBlockVersion)) {
    // The earlier block is the base part alone: the owner's carried person, from the start.
    mTargetId = mOwner != nullptr ? mOwner->mCarriedPersonID : -1;
    mState = 0;
    return true;
  }
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1;
  uint32_t state = 0;
  if (!in.Int(target, "the person") || !in.UInt(state, "the phase")) return false;
  // The phase is read unsigned, so one upper bound also rejects a stored negative: -1 arrives as
  // 4294967295.
  if (state > static_cast<uint32_t>(kMaxState)) return in.Fail("phase %u is none of 0 to %d", state, kMaxState);
  mTargetId = target;
  mState = static_cast<int32_t>(state);
  return true;
}

EActionUnloadPerson* EGenericObject::PushActionUnloadPerson(int mode) { return PushAction<EActionUnloadPerson>(mode); }
