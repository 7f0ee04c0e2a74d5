/*
 * Turns people or dogs already on the map into offenders and decides how each incident ends. Start
 * draws one fitting candidate, prepares its paths, actions or role, and adds an observer for it;
 * from then on the event keeps only the offender's id. Update looks that id up on each step, and a
 * failed lookup means the offender has left the scene. That leads towards success, while deaths
 * lead towards failure, after the waits each class asks for. An id of -1 stands for no offender,
 * and every Start except the amok runner's refuses to run while an id is set.
 */
#include "freeplay/efpviolentevents.h"

#include <cmath>

#include "actions/eactionbecomegangster.h"
#include "actions/eactionfightperson.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpoffenderobservers.h"
#include "freeplay/fptimezone.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"

namespace {

// Neither a child nor an animal by its prototype.
bool ViolentVictimGenderFits(const EPerson& person) {
  const Prototype* prototype = person.mPrototype;
  // A person without a prototype, or with one of another category, counts as fitting. The category
  // test also has to come before the cast below, which is unchecked.
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons) return true;
  const int gender = static_cast<const PrototypePerson*>(prototype)->mGender;
  return gender != PrototypePerson::GENDER_CHILD && gender != PrototypePerson::GENDER_ANIMAL;
}

// A civilian of normal state in no house, a grown-up, in the event area and within the
// distance of the offender: one of them at random.
EPerson* ViolentFindVictim(const EFPEvent& event, EPerson& offender, float maxDistance) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  const VisVector_cl at = offender.GetPosition();
  if (!grid.GetActorsInArea(at.x, at.y, at.z, maxDistance, ACTOR_PERSON)) return nullptr;
  // The hits are copied out before anything else is called, so the loop below does not depend on
  // the grid's result list staying as it is.
  std::vector<EPerson*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_PERSON)
      found.push_back(static_cast<EPerson*>(actor));
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (EPerson* person : found) {
    // The length is measured again because only the exact distance counts here: someone at exactly
    // maxDistance still fits, someone beyond it is dropped even if the grid returned them.
    if (person == &offender || person->GetRole() != ROLE_CIVILIAN ||
        person->GetState() != EPerson::PERSONSTATE_NORMAL || person->mEnteredHouseID >= 0 ||
        !ViolentVictimGenderFits(*person) || (person->GetPosition() - at).GetLength() > maxDistance ||
        !event.IsInEventArea(person->GetPosition(), false))
      continue;
    // Offer is reached by fitting persons only, so nobody who was ruled out takes part in the
    // draw. With no fitting person the result stays null.
    if (choice.Offer()) chosen = person;
  }
  return chosen;
}

// Decided by the kind of free play, not by the session mode; without a free play it is false.
bool ViolentEventIsMultiplayer() {
  return gFreeplay != nullptr &&
         (gFreeplay->GetKind() == FREEPLAY_ENDLESS_MP || gFreeplay->GetKind() == FREEPLAY_CHALLENGE_MP);
}

// Ids are looked up afresh instead of keeping pointers, since a person can leave the scene between
// two steps. The unset id -1 gives null without a lookup.
EPerson* ViolentPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

void ViolentClearPath(EPerson& person) { person.SetObjectPath(nullptr, true, 0.0f, false); }

}  // namespace

// The caller owns the new event. The names must match those given to the constructors below,
// letter for letter.
EFPEvent* CreateViolentEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPRunningAmok") return new EFPRunningAmok();
  if (name == u"EFPBecomingMurderer") return new EFPBecomingMurderer();
  if (name == u"EFPRowdy") return new EFPRowdy();
  if (name == u"EFPRabidDog") return new EFPRabidDog();
  if (name == u"EFPArsonist") return new EFPArsonist();
  return nullptr;
}

// ---- EFPRunningAmok

EFPRunningAmok::EFPRunningAmok()
    : EFPIncidentEvent(u"EFPRunningAmok", u"ID_FREEPLAY_EVENT_RUNNINGAMOK", "ScoreRunningAmok", TZ_RUNNINGAMOK, true) {}

void EFPRunningAmok::Reset() {
  EFPEvent::Reset();
  mPerson = -1;
}

bool EFPRunningAmok::LoadParameters(const XmlElement& element, bool defaults) {
  // Each read stands to the left of "&& ok", so one failed value does not keep the later ones from
  // being read; the result still reports the failure.
  bool ok = EFPEvent::LoadParameters(element, defaults);
  // Without defaults the members are not reset first, so the reads start from what an earlier pass
  // left in them.
  if (defaults) {
    mReactionRange = 20.0f;
    mShootRange = 18.0f;
    mSpread = 30.0f;
    mShootPower = 190.0f;
    mShotDuration = 1.0f;
    mSightAngle = 120.0f;
    mResistanceShot = 0.5f;
  }
  ok = ReadFloatValue(element, "ReactionRange", mReactionRange) && ok;
  ok = ReadFloatValue(element, "ShootRange", mShootRange) && ok;
  ok = ReadFloatValue(element, "Spread", mSpread) && ok;
  ok = ReadFloatValue(element, "ShootPower", mShootPower) && ok;
  ok = ReadFloatValue(element, "ShotDuration", mShotDuration) && ok;
  ok = ReadFloatValue(element, "SightAngle", mSightAngle) && ok;
  ok = ReadFloatValue(element, "ResistanceShot", mResistanceShot) && ok;
  return ok;
}

int EFPRunningAmok::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  // Offer stands last in the condition so that it is called for free passers-by only; moved
  // forward, it would let unfit persons into the draw.
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && FPIsFreePasserBy(*this, *n->value) && choice.Offer()) chosen = n->value;
  if (chosen == nullptr) return kNotStarted;
  // The path is looked for before the person is touched, so a start that fails here leaves them an
  // ordinary passer-by. Multiplayer kinds use paths of their own name.
  EPath* path =
      FPFindNearestPathQuiet(ViolentEventIsMultiplayer() ? "amokpath" : "escapepath", chosen->GetPosition());
  if (path == nullptr) {
    LogPrintf("?EFPRunningAmok: No nearest path found.");
    return kNotStarted;
  }
  FPMakeGangster(*chosen, BEHAVIOUR_GANGSTER_ATTACKTARGET);
  // The role info is cast to the gangster type, which is valid only once the person really has
  // that role, hence the test after FPMakeGangster.
  if (chosen->IsGangster()) {
    auto* role = static_cast<PersonRoleGangster*>(chosen->GetRoleInfo());
    role->mWarningRange = mReactionRange;
    role->mShootRange = mShootRange;
    role->mSpreadAngle = mSpread;
    role->mShootPower = mShootPower;
    // Seconds become whole milliseconds, rounded to the nearest: 1.0 gives 1000, and 0.2504 gives
    // 250.
    role->mShootFrequency = static_cast<int32_t>(std::floor(mShotDuration * 1000.0f + 0.5f));
    role->mSightAngle = mSightAngle;
  }
  FPArmPerson(*chosen);
  chosen->mResistance[INJUREREASON_SHOT] = mResistanceShot;
  chosen->mEscapePath = path->GetWideName();
  chosen->SetFleeing(true, true, true);
  position = chosen->GetPosition();
  mPerson = chosen->mID;
  // The lists are emptied before AddRunPerson below; the other way round the runner would be
  // dropped from the run again.
  ClearRunLists();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  // This start sets the running state itself and returns kStarted, while the other events in this
  // file return kStartedQuietly and leave the state alone.
  SetRunning();
  AddRunPerson(mPerson);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverRunningAmok(mPerson));
  return kStarted;
}

void EFPRunningAmok::Update() {
  if (!IsRunning()) return;
  // Success comes as soon as the runner is no longer in the scene, whatever took them out of it. A
  // dead runner whose body still lies there keeps the event running.
  if (ViolentPerson(mPerson) == nullptr) {
    mPerson = -1;
    Finish(true);
  }
}

bool EFPRunningAmok::WriteIncidentBlock(Archive& a) {
  // The order must stay the same as in ReadIncidentBlock, since the values carry no names. The
  // chain stops at the first write that fails.
  return a.Write(static_cast<int>(mPerson)) != 0 && a.Write(mReactionRange) != 0 && a.Write(mShootRange) != 0 &&
         a.Write(mSpread) != 0 && a.Write(mShootPower) != 0 && a.Write(mShotDuration) != 0 &&
         a.Write(mSightAngle) != 0 && a.Write(mResistanceShot) != 0;
}

bool EFPRunningAmok::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  // Values are read in the order they were written, and a failure ends the chain, leaving the
  // members after it unchanged. The texts name the value being read.
  return in.Int(mPerson, "the amok runner") && in.Float(mReactionRange, "the reaction range") &&
         in.Float(mShootRange, "the shoot range") && in.Float(mSpread, "the spread") &&
         in.Float(mShootPower, "the shoot power") && in.Float(mShotDuration, "the shot duration") &&
         in.Float(mSightAngle, "the sight angle") && in.Float(mResistanceShot, "the shot resistance");
}

// ---- EFPBecomingMurderer

EFPBecomingMurderer::EFPBecomingMurderer()
    : EFPIncidentEvent(u"EFPBecomingMurderer", u"ID_FREEPLAY_EVENT_MURDER", "ScoreBecomingMurderer", TZ_MURDERER,
                       false) {}

void EFPBecomingMurderer::Reset() {
  EFPEvent::Reset();
  mMurderer = -1;
}

bool EFPBecomingMurderer::LoadParameters(const XmlElement& element, bool defaults) {
  // The base class reads its part first; its result is joined only after the distance has been
  // read, so both reads take place.
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mMaxDistanceToVictim = 50.0f;
  return ReadFloatValue(element, "MaxDistanceToVictim", mMaxDistanceToVictim) && ok;
}

int EFPBecomingMurderer::Start(VisVector_cl& position, bool) {
  if (mMurderer >= 0 || gScene == nullptr) return kNotStarted;
  // The parameter is in metres and the search in world units, 50 to the metre: the default 50
  // gives a radius of 2500.
  const float radius = mMaxDistanceToVictim * 50.0f;
  FPWalkingChoice choice;
  EPerson* murderer = nullptr;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // Both civilian and gangster prototypes qualify, but the role must still be civilian. People
    // in cars, carried or arrested are left out.
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->GetRole() != ROLE_CIVILIAN ||
        (!IsCivilianCandidate(*person) && !IsGangsterPrototype(*person)) || person->GetEnteredCarID() >= 0 ||
        person->mCarrierID >= 0 || person->mArrested || !IsInEventArea(person->GetPosition(), false))
      continue;
    // Being inside a house does not rule a person out, as long as the house is found and has a
    // ground entrance.
    if (person->mEnteredHouseID >= 0) {
      const EOpenHouse* house = gScene->GetOpenHouse(person->mEnteredHouseID);
      if (house == nullptr || !house->HasGroundEntrance()) continue;
    }
    // A candidate without a civilian in reach never enters the draw, so a chosen murderer always
    // has a victim.
    EPerson* near = FindPersonNear(person, person->GetPosition(), radius, ROLE_CIVILIAN);
    if (near == nullptr) continue;
    // Both are stored together, so the victim always belongs to the murderer drawn last.
    if (choice.Offer()) {
      murderer = person;
      victim = near;
    }
  }
  if (murderer == nullptr) return kNotStarted;
  // Nothing has been changed up to here, so giving up for want of a path has no side effects.
  EPath* path = FPFindNearestPathQuiet("escapepath", murderer->GetPosition());
  if (path == nullptr) return kNotStarted;
  murderer->mStandardPath = BLWString(u"");
  ViolentClearPath(*murderer);
  murderer->mEscapePath = path->GetWideName();
  FPArmPerson(*murderer);
  // The appended actions follow one another: walk up to the victim, shoot, then become a gangster.
  // The role is thus still civilian during the approach.
  murderer->PushActionMoveToObject(ACTION_APPEND, victim, TARGET_TOUCHPERSON, 0);
  // The victim loses its actions, standard path and object path, so none of them leads it away
  // from the approaching murderer.
  victim->ClearActions();
  victim->mStandardPath = BLWString(u"");
  ViolentClearPath(*victim);
  murderer->PushActionShoot(ACTION_APPEND, victim, 5000.0f);
  murderer->PushAction<EActionBecomeGangster>(ACTION_APPEND, static_cast<int>(BEHAVIOUR_GANGSTER_ATTACKSQUAD), true,
                                               true);
  position = murderer->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  // Update counts the hurt persons under the run id, so the run needs one from the start.
  TakeRunIdIfNone();
  mMurderer = murderer->mID;
  ClearRunLists();
  AddRunPerson(mMurderer);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverMurderer(mMurderer));
  return kStartedQuietly;
}

void EFPBecomingMurderer::Update() {
  if (!IsRunning() || mMurderer < 0) return;
  EPerson* murderer = ViolentPerson(mMurderer);
  if (murderer == nullptr) {
    // With the murderer gone, the event still waits until no hurt person of its run is left.
    // Without a free play there is nothing to count and it ends at once.
    if (gFreeplay == nullptr || gFreeplay->CountHurtPersons(GetRunId()) == 0) {
      mMurderer = -1;
      Finish(true);
    }
    return;
  }
  // The order of the tests matters: the grace timer is asked only once the murderer is dead, and
  // the body only once the timer is through.
  if (!murderer->IsDead() || !FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*murderer)) return;
  // Finish clears mMurderer, so the body is removed through the pointer fetched above and not
  // through the id.
  Finish(false);
  mMurderer = -1;
  FPRemoveBody(*murderer);
}

void EFPBecomingMurderer::Finish(bool success) {
  // Start refuses while an id is set, so it has to be cleared on every way out, including a Finish
  // called from elsewhere.
  mMurderer = -1;
  EFPEvent::Finish(success);
}

bool EFPBecomingMurderer::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mMurderer)) != 0 && a.Write(mMaxDistanceToVictim) != 0;
}

bool EFPBecomingMurderer::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mMurderer, "the murderer") && in.Float(mMaxDistanceToVictim, "the distance to the victim");
}

// ---- EFPRowdy

EFPRowdy::EFPRowdy() : EFPIncidentEvent(u"EFPRowdy", u"ID_FREEPLAY_EVENT_ROWDY", "ScoreRowdy", TZ_ROWDY, false) {}

void EFPRowdy::Reset() {
  EFPEvent::Reset();
  mRowdy = -1;
  mVictim = -1;
}

bool EFPRowdy::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    // World units: 2500 is 50 metres at the 50 units per metre used by EFPBecomingMurderer::Start.
    mMaxDistance = 2500.0f;
    mResistance = 3.0f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return ReadFloatValue(element, "Resistance", mResistance) && ok;
}

EPerson* EFPRowdy::FindVictim(EPerson& rowdy) { return ViolentFindVictim(*this, rowdy, mMaxDistance); }

void EFPRowdy::BeginFight(EPerson& rowdy, EPerson& victim) {
  // This must run before mVictim is overwritten below. Someone attacked a second time is not sent
  // fleeing, nor is a previous victim no longer in the normal state.
  if (EPerson* previous = ViolentPerson(mVictim);
      previous != nullptr && previous != &victim && previous->GetState() == EPerson::PERSONSTATE_NORMAL)
    previous->SetFleeing(true, true, true);
  rowdy.ClearActions();
  rowdy.SetFleeing(true, false, false);
  rowdy.SetSpeed(4.0f);
  ViolentClearPath(rowdy);
  // The walk opens a new action list and the rest is appended to it: walk, change of role if
  // needed, fight. A rowdy who is already a gangster, as when going for a second victim, skips the
  // change.
  rowdy.PushActionMoveToObject(ACTION_NEWLIST, &victim, TARGET_TOUCHPERSON, 0);
  if (!rowdy.IsGangster())
    rowdy.PushAction<EActionBecomeGangster>(ACTION_APPEND, static_cast<int>(BEHAVIOUR_GANGSTER_CIVILUNARMED), false,
                                             true);
  rowdy.PushAction<EActionFightPerson>(ACTION_APPEND, &victim, false, 1.0f, true);
  rowdy.mResistance[INJUREREASON_ENERGY] = mResistance;
  mVictim = victim.mID;
  // The victim is stopped and gets an escape path for later; without one in the scene any former
  // escape path is cleared.
  victim.ClearActions();
  ViolentClearPath(victim);
  victim.mStandardPath = BLWString(u"");
  EPath* escape = FPFindNearestPathQuiet("escapepath", victim.GetPosition());
  victim.mEscapePath = escape != nullptr ? escape->GetWideName() : BLWString(u"");
}

int EFPRowdy::Start(VisVector_cl& position, bool) {
  if (mRowdy >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* rowdy = nullptr;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // Someone already in a fight is passed over, since BeginFight would throw that action away.
    if (person == nullptr || !FPIsFreePasserBy(*this, *person) || person->HasAction("EActionFightPerson")) continue;
    // Each candidate gets a victim search of its own with a separate draw, so this loop costs one
    // grid query per free passer-by.
    EPerson* found = FindVictim(*person);
    if (found == nullptr) continue;
    if (choice.Offer()) {
      rowdy = person;
      victim = found;
    }
  }
  if (rowdy == nullptr) return kNotStarted;
  position = rowdy->GetPosition();
  // A victim left over from an earlier run must not be sent fleeing by BeginFight, so the id is
  // cleared first.
  mVictim = -1;
  ClearRunLists();
  BeginFight(*rowdy, *victim);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  mRowdy = rowdy->mID;
  TakeRunIdIfNone();
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverRowdy(mRowdy));
  return kStartedQuietly;
}

void EFPRowdy::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  EPerson* rowdy = ViolentPerson(mRowdy);
  // The rowdy's absence alone is not enough: while hurt persons of the run remain, the event goes
  // on, and a death among them can still make it fail.
  if (rowdy == nullptr && gFreeplay->CountHurtPersons(GetRunId()) == 0) {
    mRowdy = -1;
    Finish(true);
    return;
  }
  const bool rowdyDead = rowdy != nullptr && rowdy->IsDead();
  // Either a dead rowdy or a dead person of the run leads on to failure; with neither, this step
  // is over.
  if (!rowdyDead && gFreeplay->CountDeadPersons(GetRunId()) == 0) return;
  if (!FPRunGraceTimer(*this)) return;
  // The rowdy's body goes only if the run's persons could be removed and it lies free. The event
  // ends in failure either way, unlike the rabid dog's, which waits for the removal.
  if (gFreeplay->RemoveRunPersons(GetRunId()) && rowdyDead && FPIsBodyLyingFree(*rowdy)) FPRemoveBody(*rowdy);
  Finish(false);
}

void EFPRowdy::Finish(bool success) {
  // mVictim is left as it is; the next Start clears it.
  mRowdy = -1;
  EFPEvent::Finish(success);
}

bool EFPRowdy::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mResistance) != 0 && a.Write(static_cast<int>(mRowdy)) != 0 &&
         a.Write(static_cast<int>(mVictim)) != 0;
}

bool EFPRowdy::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the victim distance") && in.Float(mResistance, "the fight resistance") &&
         in.Int(mRowdy, "the rowdy") && in.Int(mVictim, "the rowdy's victim");
}

// ---- EFPRabidDog

EFPRabidDog::EFPRabidDog()
    : EFPIncidentEvent(u"EFPRabidDog", u"ID_FREEPLAY_EVENT_RABIDDOG", "ScoreRabidDog", TZ_RABIDDOG, false) {}

void EFPRabidDog::Reset() {
  EFPEvent::Reset();
  mDog = -1;
}

bool EFPRabidDog::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mResistance = 100.0f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return ReadFloatValue(element, "Resistance", mResistance) && ok;
}

EPerson* EFPRabidDog::FindVictim(EPerson& dog) { return ViolentFindVictim(*this, dog, mMaxDistance); }

void EFPRabidDog::BeginAttack(EPerson& dog, EPerson& victim) {
  // The role is set again on every attack, before the old actions are dropped and the new ones
  // given.
  dog.SetRole(ROLE_ANIMAL, false);
  dog.ClearActions();
  dog.SetFleeing(true, false, false);
  dog.SetSpeed(5.0f);
  ViolentClearPath(dog);
  // The dog follows its victim instead of walking up to touch it, and the attack is appended
  // behind that. The victim keeps its own actions and paths, unlike in EFPRowdy::BeginFight.
  dog.PushActionMoveToObject(ACTION_NEWLIST, &victim, TARGET_FOLLOW, 0);
  dog.PushActionWolfAttack(ACTION_APPEND, &victim);
  dog.mResistance[INJUREREASON_ENERGY] = mResistance;
  mVictim = victim.mID;
}

int EFPRabidDog::Start(VisVector_cl& position, bool) {
  if (mDog >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* dog = nullptr;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // The dog must have the animal role and a dog's prototype, and be outdoors, on its own feet
    // and not yet fighting.
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->GetRole() != ROLE_ANIMAL ||
        !IsDogPrototype(*person) || person->HasAction("EActionFightPerson") ||
        !IsInEventArea(person->GetPosition(), false) || person->mEnteredHouseID >= 0 ||
        person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 || person->mArrested)
      continue;
    EPerson* found = FindVictim(*person);
    if (found == nullptr) continue;
    if (choice.Offer()) {
      dog = person;
      victim = found;
    }
  }
  if (dog == nullptr) return kNotStarted;
  position = dog->GetPosition();
  ClearRunLists();
  BeginAttack(*dog, *victim);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  mDog = dog->mID;
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverRabidDog(mDog));
  return kStartedQuietly;
}

void EFPRabidDog::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  EPerson* dog = ViolentPerson(mDog);
  // A dead dog counts like one that has gone: once nobody of the run is hurt, that is a success. A
  // living dog keeps the event open.
  if ((dog == nullptr || dog->IsDead()) && gFreeplay->CountHurtPersons(GetRunId()) == 0) {
    mDog = -1;
    Finish(true);
    return;
  }
  if (gFreeplay->CountDeadPersons(GetRunId()) == 0) return;
  if (!FPRunGraceTimer(*this)) return;
  // Until the run's persons can be removed the event stays running and comes back here on a later
  // step.
  if (!gFreeplay->RemoveRunPersons(GetRunId())) return;
  mDog = -1;
  if (dog != nullptr && dog->IsDead()) {
    FPRemoveBody(*dog);
  } else if (dog != nullptr && dog->GetState() == EPerson::PERSONSTATE_NORMAL) {
    // A dog still up and about is killed, so it does not outlive the failed event; one already
    // dead has its body removed instead.
    dog->SetRole(ROLE_ANIMAL, false);
    dog->Kill(INJUREREASON_UNKNOWN, nullptr);
  }
  Finish(false);
}

void EFPRabidDog::Finish(bool success) {
  mDog = -1;
  EFPEvent::Finish(success);
}

bool EFPRabidDog::WriteIncidentBlock(Archive& a) {
  // EFPRabidDog::ReadIncidentBlock relies on this order: distance, resistance, dog, victim.
  return a.Write(mMaxDistance) != 0 && a.Write(mResistance) != 0 && a.Write(static_cast<int>(mDog)) != 0 &&
         a.Write(static_cast<int>(mVictim)) != 0;
}

bool EFPRabidDog::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the victim distance") && in.Float(mResistance, "the fight resistance") &&
         in.Int(mDog, "the dog") && in.Int(mVictim, "the dog's victim");
}

// ---- EFPArsonist

EFPArsonist::EFPArsonist() : EFPIncidentEvent(u"EFPArsonist", u"ID_FREEPLAY_EVENT_ARSONIST", "ScoreArsonist", -1, false) {}

void EFPArsonist::Reset() {
  EFPEvent::Reset();
  mArsonist = -1;
}

bool EFPArsonist::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mTimeToNextArson = 45.0f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return ReadFloatValue(element, "TimeToNextArson", mTimeToNextArson) && ok;
}

EGenericObject* EFPArsonist::FindTarget(EPerson& arsonist) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  const VisVector_cl at = arsonist.GetPosition();
  // Both building types are asked for in one query by joining their bits.
  if (!grid.GetActorsInArea(at.x, at.y, at.z, mMaxDistance, ACTOR_HOUSE | ACTOR_OPEN_HOUSE)) return nullptr;
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    // The type is checked again because the cast below is unchecked.
    if (actor == nullptr || (actor->mType != ACTOR_HOUSE && actor->mType != ACTOR_OPEN_HOUSE)) continue;
    EGenericObject* building = static_cast<EGenericObject*>(actor);
    // A building already alight or without fire children is no use as a target; the rest are drawn
    // from at random.
    if (building->IsBurning() || building->mFireChildren.GetCount() == 0 ||
        !IsInEventArea(building->GetPosition(), false))
      continue;
    if (choice.Offer()) chosen = building;
  }
  return chosen;
}

int EFPArsonist::Start(VisVector_cl& position, bool) {
  if (mArsonist >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && FPIsFreePasserBy(*this, *n->value) && choice.Offer()) chosen = n->value;
  if (chosen == nullptr) return kNotStarted;
  // Only the behaviour changes: the arsonist is neither armed nor made a gangster here, and gets
  // no target from this method.
  chosen->SetBehaviour(BEHAVIOUR_CIVILIAN_DRIVER);
  mArsonist = chosen->mID;
  position = chosen->GetPosition();
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mArsonist);
  ViolentClearPath(*chosen);
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverArsonist(mArsonist));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStartedQuietly;
}

void EFPArsonist::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  EPerson* arsonist = ViolentPerson(mArsonist);
  // Once the arsonist is gone, the fires of the run decide: the event waits until none burns, then
  // takes the outcome the free play reports for them. This is the one event here that can fail
  // after its offender has left.
  if (arsonist == nullptr) {
    if (gFreeplay->GetBurningFires(GetRunId()) == 0) {
      const bool good = gFreeplay->IsFireOutcomeGood(GetRunId());
      mArsonist = -1;
      Finish(good);
    }
    return;
  }
  if (!arsonist->IsDead() || !FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*arsonist)) return;
  Finish(false);
  // This class does not override Finish, so the id is cleared by hand; left set, it would block
  // every later Start.
  mArsonist = -1;
  FPRemoveBody(*arsonist);
}

bool EFPArsonist::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mTimeToNextArson) != 0 && a.Write(static_cast<int>(mArsonist)) != 0;
}

bool EFPArsonist::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the target distance") && in.Float(mTimeToNextArson, "the arson interval") &&
         in.Int(mArsonist, "the arsonist");
}
