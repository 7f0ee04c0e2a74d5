/*
 * Runs one of three ways to take up a person, chosen anew in each Update from what the owner can
 * do: as a diver, in its arms, or on a stretcher. The three share mState but use different values
 * of it, so the choice has to stay the same while a lift runs. mCommitted marks that the owner has
 * hold of the person. Before that, a missing, carried or arrested person simply aborts; after it,
 * a missing person goes through PersonVanished, which undoes the hold.
 */
#include "actions/eactionliftperson.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/stretcherteamname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

void RefreshShownObjectInfo(EGenericObject* unit);

namespace {

void LiftPlay(EGenericObject& object, const char* name) { object.SetAnimation(BLString(name), true, false, false); }

// Other object types have no idle animation to return to, and the cast is valid for persons alone.
void LiftIdle(EGenericObject& owner) {
  if (owner.mType == ACTOR_PERSON) static_cast<EPerson&>(owner).UpdateIdleAnimation();
}

}  // namespace

unsigned char EActionLiftPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLiftPerson::Init(EGenericObject* owner, EGenericObject* person) {
  if (!SetOwner(owner) || owner == nullptr || person == nullptr) return false;
  // The id is kept instead of a pointer, so that Update can notice when the person has left the
  // scene.
  mTargetId = person->mID;
  mState = 0;
  return true;
}

int EActionLiftPerson::Update() {
  if (mOwner == nullptr) return kAbort;
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (!mCommitted && (person == nullptr || person->mCarrierID != -1 || person->mArrested)) return kAbort;
  // Reached with no person only after mCommitted was set, since the test above has ended the other
  // case.
  if (person == nullptr) return PersonVanished();
  if (person->IsPhysicsObject()) {
    person->DisablePhysicsSimulation(false);
    person->UpdateInjuredAnimation();
  }
  if (mState == 0) {
    VisVector_cl from = mOwner->mPosition, to = person->mPosition;
    if (mOwner->mPlacement == PLACEMENT_NONE) from.z = mOwner->mHeight;
    if (person->mPlacement == PLACEMENT_NONE) to.z = person->mHeight;
    // Measured in three dimensions and in state 0 alone, so later steps do not abort over
    // distance. With radii of 40 and 20 the person may be up to 40 + 20 + 75 = 135 away.
    if ((to - from).GetLength() > mOwner->GetBoundingRadiusXY() + person->GetBoundingRadiusXY() + kReach)
      return kAbort;
  }
  if (mOwner->CanDive()) {
    // On land the diver walks. Once in the water the lift is done in a single step, and a diver
    // without "swimperson" falls through to the two ways below.
    if (!mOwner->mInsideWater) return DiverLifts(*person);
    if (mOwner->HasAnimation(BLString("swimperson"))) {
      LiftPlay(*mOwner, "swimperson");
      mOwner->PickUpObject(person);
      LiftPlay(*person, "swimperson02");
      person->SetCarriedBy(mOwner, false);
      if (person->GetRole() == ROLE_DROWNING) person->SetRole(ROLE_CIVILIAN, false);
      RefreshShownObjectInfo(mOwner);
      return kFinished;
    }
  }
  if (mOwner->HasAnimation(BLString("getinjuredup"))) return ArmsLift(*person);
  if (mOwner->HasAnimation(BLString("paramedicput"))) return StretcherLifts(*person);
  // Nobody else can lift: waiting would leave the unit uncommandable for good.
  Console::GetCurrent()->PrintLog("?EActionLiftPerson: %s cannot lift a person", mOwner->GetName().Text());
  return kAbort;
}

int EActionLiftPerson::DiverLifts(EPerson& person) {
  if (mState == 5) return kFinished;
  // The states run 0, 3, 4, 5, with a walk to the person inserted at each change. That makes three
  // walks; a diver still on land in state 5 finishes without having lifted anyone.
  mState = mState == 0 ? 3 : (mState == 3 ? 4 : (mState == 4 ? 5 : 0));
  mOwner->PushActionMoveOntoFloor(ACTION_INSERT, &person, person.mPosition, false);
  return kRunning;
}

int EActionLiftPerson::ArmsLift(EPerson& person) {
  if (mState == 0) {
    LiftPlay(*mOwner, "getinjuredup");
    mOwner->PickUpObject(&person);
    LiftPlay(person, "getinjuredup02");
    person.SetCarriedBy(mOwner, false);
    // The hold is taken before the animation has played, so from here on the carrier test in
    // Update must no longer apply.
    mCommitted = true;
    mState = 1;
    return kRunning;
  }
  if (mState == 1 && WaitOver(*mOwner, "getinjuredup") && WaitOver(person, "getinjuredup02")) {
    RefreshShownObjectInfo(mOwner);
    return kFinished;
  }
  return kRunning;
}

int EActionLiftPerson::StretcherLifts(EPerson& person) {
  if (mState == 0) {
    LiftPlay(*mOwner, "paramedicput");
    mState = 1;
    return kRunning;
  }
  if (mState == 1) {
    if (!WaitOver(*mOwner, "paramedicput")) return kRunning;
    if (!person.mArrested && person.mCarrierID == -1) {
      // The name of the team with a patient is derived from the current file name. The new
      // prototype also needs "paramedicput" and must lack "getinjuredup", or Update would not come
      // back to this method for state 2.
      if (mOwner->mPrototype != nullptr)
        mOwner->ChangePrototype(StretcherTeamPrototypeName(mOwner->mPrototype->mFileName, true));
      mOwner->PickUpObject(&person);
      person.SetCarriedBy(mOwner, true);
      RefreshShownObjectInfo(mOwner);
    }
    mOwner->SetAnimation(BLString("paramedicget"), false, true, false);
    mCommitted = true;
    mState = 2;
    return kRunning;
  }
  if (mState == 2 && WaitOver(*mOwner, "paramedicget")) {
    LiftIdle(*mOwner);
    return kFinished;
  }
  return kRunning;
}

bool EActionLiftPerson::WaitOver(EGenericObject& object, const char* name) {
  // One the object does not have is over at once.
  if (!object.HasAnimation(BLString(name)) || object.IsAnimationFinished()) {
    mWaited = 0.0f;
    return true;
  }
  mWaited += GetSceneLink().StepLength();
  // With steps of 0.5 s the twentieth brings 10.0 and still waits; the twenty-first brings 10.5
  // and goes on.
  if (mWaited <= kMostWait) return false;
  Console::GetCurrent()->PrintLog("?EActionLiftPerson: %s waited %.0f s for \"%s\" to end; goes on",
                                  object.GetName().Text(), mWaited, name);
  mWaited = 0.0f;
  return true;
}

int EActionLiftPerson::PersonVanished() {
  Console::GetCurrent()->PrintLog("?EActionLiftPerson: person %d went while %s held it", static_cast<int>(mTargetId),
                                  mOwner->GetName().Text());
  // Cleared only if it still names this person, so that a hold on someone else is kept.
  if (mOwner->mCarriedPersonID == mTargetId) mOwner->mCarriedPersonID = -1;
  // A stretcher team that took the patient's prototype takes its own again.
  if (mOwner->mPrototype != nullptr && mOwner->HasAnimation(BLString("paramedicput"))) {
    const BLWString without = StretcherTeamPrototypeName(mOwner->mPrototype->mFileName, false);
    // Equal names mean the team never changed its prototype, and then there is nothing to put
    // back.
    if (!(without == mOwner->mPrototype->mFileName)) mOwner->ChangePrototype(without);
  }
  LiftIdle(*mOwner);
  return kAbort;
}

void EActionLiftPerson::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionLiftPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<unsigned int>(mState));
  archive.Write(mCommitted);
  return !archive.IsDamaged();
}

bool EActionLiftPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0;
  uint32_t state = 0;
  bool committed = false;
  if (!in.Int(target, "the person") || !in.UInt(state, "the state") || !in.Bool(committed, "the hold flag"))
    return false;
  // Read as unsigned, so one comparison also refuses negative states: a saved -1 arrives as
  // 4294967295.
  if (state > kMaxState) return in.Fail("state %u is none of 0 to %u", state, kMaxState);
  mTargetId = target;
  mState = static_cast<int32_t>(state);
  mCommitted = committed;
  return true;
}

EActionLiftPerson* EGenericObject::PushActionLiftPerson(int mode, EGenericObject* person) {
  return PushAction<EActionLiftPerson>(mode, person);
}
