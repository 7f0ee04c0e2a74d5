/*
 * Follows single offenders through a running event: the amok runner, murderer, rowdy, arsonist and
 * rabid dog. The action hooks mostly record what happened in flags and timers, and Update acts on
 * them in a later step by choosing victims, starting fires or ending the watch. The matching event
 * is looked up by class name whenever it is needed and may be null, so most steps must work
 * without it. Persons hurt and fires lit are handed to that event, and an offender who gets to the
 * end of his path makes it fail. The flags and timers are saved, so a loaded game resumes in the
 * same state.
 */
#include "freeplay/efpoffenderobservers.h"

#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpviolentevents.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/personrolegangster.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

// A hook may pass a null name, which strcmp does not accept; it counts as no match.
bool OffenderActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

// Reads the first parameter as an id, so call it only once the action's name has been matched to
// one that has its target there.
int OffenderActionTarget(const MissionActionInfo& info) { return static_cast<int32_t>(info.parameters[0]); }

EPerson* OffenderPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

float OffenderStep() { return EFreeplay::StepSeconds(); }

void OffenderReport(EFPEvent* event, const VisVector_cl& position) {
  if (gFreeplay != nullptr && event != nullptr) gFreeplay->ReportEventStarted(event, position);
}

}  // namespace

// The observers are made without an offender; SerializeFrom fills in the id afterwards. Null for
// any other kind.
EFPObserver* CreateOffenderObserver(int kind) {
  switch (kind) {
    case OBSERVER_RUNNING_AMOK: return new EFPObserverRunningAmok();
    case OBSERVER_MURDERER: return new EFPObserverMurderer();
    case OBSERVER_ROWDY: return new EFPObserverRowdy();
    case OBSERVER_ARSONIST: return new EFPObserverArsonist();
    case OBSERVER_RABID_DOG: return new EFPObserverRabidDog();
    default: return nullptr;
  }
}

// ---- the shared part

EPerson* EFPOffenderObserver::GetOffender() const { return OffenderPerson(mObservedId); }

// Answers 1 when the observer is done. With busy set, an idle offender also counts as done. The
// call to IsIdle relies on FPIsFreePerson turning down a null offender first.
int EFPOffenderObserver::CommonEndTest(bool busy) const {
  const EPerson* offender = GetOffender();
  if (mFinished || !FPIsFreePerson(offender)) return 1;
  return busy && offender->IsIdle() ? 1 : 0;
}

bool EFPOffenderObserver::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0; }

bool EFPOffenderObserver::ReadKindBlock(ArchiveBlockReader& in) { return in.Bool(mFinished, "the finished flag"); }

// ---- running amok

int EFPObserverRunningAmok::OnPathFinished(EPath* path, EGenericObject*) {
  // Other path types do not count as an escape, so their end is ignored.
  if (path == nullptr || (path->mPathType != PATH_FORWARD && path->mPathType != PATH_BACKWARD)) return 0;
  if (EFPEvent* event = FPFindEvent<EFPRunningAmok>(u"EFPRunningAmok")) event->Finish(false);
  // The hook itself still answers 0; the flag makes CommonEndTest answer 1 the next time it is
  // asked.
  mFinished = true;
  return 0;
}

// ---- murderer

int EFPObserverMurderer::Update() {
  const int answer = CommonEndTest(true);
  if (answer == 1) LogPrintf("EFPObserverMurderer finished.");
  return answer;
}

int EFPObserverMurderer::OnPreAction(const char* action, const MissionActionInfo& info) {
  EPerson* murderer = GetOffender();
  if (murderer == nullptr || info.owner != murderer) return 0;
  EFPBecomingMurderer* event = FPFindEvent<EFPBecomingMurderer>(u"EFPBecomingMurderer");
  if (OffenderActionIs(action, "EActionShoot")) {
    EPerson* target = OffenderPerson(OffenderActionTarget(info));
    // The target joins the run's persons before the shot has taken effect, so he is listed whether
    // or not it hurts him.
    if (target != nullptr && event != nullptr && event->IsInEventArea(target->GetPosition(), false)) {
      event->AddRunPerson(target->mID);
      return 0;
    }
    // Without a target inside the event area, or without the event, the murderer loses his weapon
    // and the watch ends.
    murderer->RemoveEquipment();
    mFinished = true;
    return 1;
  }
  // The event is announced at the moment he turns gangster, not when the observer starts.
  if (OffenderActionIs(action, "EActionBecomeGangster")) OffenderReport(event, murderer->GetPosition());
  return 0;
}

// Any aborted action of the murderer answers 1, but only a shot that was broken off also disarms
// him and makes him flee.
int EFPObserverMurderer::OnAbortAction(const char* action, const MissionActionInfo& info) {
  EPerson* murderer = GetOffender();
  if (murderer == nullptr || info.owner != murderer) return 0;
  if (OffenderActionIs(action, "EActionShoot")) {
    murderer->RemoveEquipment();
    murderer->SetFleeing(true, true, true);
    mFinished = true;
  }
  return 1;
}

int EFPObserverMurderer::OnPathFinished(EPath*, EGenericObject*) {
  const EPerson* murderer = GetOffender();
  // A murderer who has not yet turned gangster may finish a path without failing the event.
  if (murderer != nullptr && murderer->IsGangster())
    if (EFPEvent* event = FPFindEvent<EFPBecomingMurderer>(u"EFPBecomingMurderer")) event->Finish(false);
  return 0;
}

// ---- rowdy

int EFPObserverRowdy::Update() {
  EPerson* rowdy = GetOffender();
  EFPRowdy* event = FPFindEvent<EFPRowdy>(u"EFPRowdy");
  // Must come before the code further down, which uses the rowdy without a null test: a missing
  // rowdy always leaves through the finished branch.
  if (!FPIsFreePerson(rowdy)) mFinished = true;
  if (mFinished) {
    // A victim who is still unhurt is made to flee, so he does not stay behind in the fight; an
    // injured one is left as he is.
    if (event != nullptr)
      if (EPerson* victim = OffenderPerson(event->GetVictim());
          victim != nullptr && victim->GetState() == EPerson::PERSONSTATE_NORMAL)
        victim->SetFleeing(true, true, true);
    if (rowdy != nullptr) {
      rowdy->SetFleeing(true, true, true);
      rowdy->SetObjectPath(nullptr, true, 0.0f, false);
      rowdy->ClearActions();
    }
    return 1;
  }
  // Counts steps, not seconds. A value of 3 reaches 0 on the third update, and the search runs in
  // that same step. At 0 the countdown rests.
  if (mRetry > 0 && --mRetry == 0) mNextVictim = true;
  if (mNextVictim && event != nullptr) {
    if (EPerson* victim = event->FindVictim(*rowdy)) {
      event->BeginFight(*rowdy, *victim);
    } else {
      // The way out is set only on the first failed search after a fight. The victim id then
      // becomes -1, so later failed searches do not start the path afresh, and the next try comes
      // after kRetrySteps updates.
      if (event->GetVictim() >= 0)
        if (EPath* path = FPFindNearestPathQuiet("escapepath", rowdy->GetPosition()))
          rowdy->SetObjectPath(path, true, 0.0f, false);
      event->SetVictim(-1);
      mRetry = kRetrySteps;
    }
  }
  mNextVictim = false;
  return 0;
}

// Looks at the rowdy's own fights only. A target that no longer exists sets the flag, and the next
// Update looks for another.
int EFPObserverRowdy::OnPreAction(const char* action, const MissionActionInfo& info) {
  EPerson* rowdy = GetOffender();
  if (rowdy == nullptr || info.owner != rowdy || !OffenderActionIs(action, "EActionFightPerson")) return 0;
  EPerson* target = OffenderPerson(OffenderActionTarget(info));
  if (target == nullptr) {
    mNextVictim = true;
    return 0;
  }
  // From 50 units on (one metre by the scale of ReadMetres) a walk to the target is put in ahead
  // of the fight. The event is reported only once a fight starts closer than that, and only the
  // first time.
  if (rowdy->GetBoundingRadiusDistXYToObject(target) >= 50.0f) {
    rowdy->PushActionMoveToObject(ACTION_INSERT, target, TARGET_TOUCHPERSON, 0);
  } else if (mReportPending) {
    OffenderReport(FPFindEvent<EFPRowdy>(u"EFPRowdy"), rowdy->GetPosition());
    rowdy->SetFleeing(true, false, true);
    mReportPending = false;
  }
  return 0;
}

int EFPObserverRowdy::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* rowdy = GetOffender();
  if (rowdy == nullptr || info.owner != rowdy || !OffenderActionIs(action, "EActionFightPerson")) return 0;
  EPerson* target = OffenderPerson(OffenderActionTarget(info));
  // Only a target who is really injured or worse joins the run's persons.
  if (target != nullptr && target->GetState() >= EPerson::PERSONSTATE_INJURED)
    if (EFPRowdy* event = FPFindEvent<EFPRowdy>(u"EFPRowdy")) event->AddRunPerson(target->mID);
  // A rowdy who came out of the fight unhurt goes on to the next victim; the search itself is left
  // to Update.
  if (rowdy->GetState() == EPerson::PERSONSTATE_NORMAL) mNextVictim = true;
  return 0;
}

int EFPObserverRowdy::OnPathFinished(EPath*, EGenericObject*) {
  if (EFPEvent* event = FPFindEvent<EFPRowdy>(u"EFPRowdy")) event->Finish(false);
  return 0;
}

// The base flag goes first and the rest in the order ReadKindBlock expects; a new field must be
// added to both at the same place.
bool EFPObserverRowdy::WriteKindBlock(Archive& a) {
  return EFPOffenderObserver::WriteKindBlock(a) && a.Write(mNextVictim) != 0 && a.Write(mReportPending) != 0 &&
         a.Write(static_cast<int>(mRetry)) != 0;
}

bool EFPObserverRowdy::ReadKindBlock(ArchiveBlockReader& in) {
  return EFPOffenderObserver::ReadKindBlock(in) && in.Bool(mNextVictim, "the next-victim flag") &&
         in.Bool(mReportPending, "the report flag") && in.Int(mRetry, "the retry countdown");
}

// ---- arsonist

int EFPObserverArsonist::Update() {
  EPerson* arsonist = GetOffender();
  if (mFinished || arsonist == nullptr || arsonist->GetEnteredCarID() >= 0 || arsonist->mCarrierID >= 0 ||
      arsonist->mArrested || arsonist->GetState() != EPerson::PERSONSTATE_NORMAL)
    return 1;
  EFPArsonist* event = FPFindEvent<EFPArsonist>(u"EFPArsonist");
  // A timer above 0 is a wait for the next arson; 0 means the action list below is under way and
  // nothing counts down. Without the event the timer stands still.
  if (mTimer > 0.0f && event != nullptr) {
    mTimer -= OffenderStep();
    if (mTimer <= 0.0f) {
      EGenericObject* building = event->FindTarget(*arsonist);
      EFireObject* fire = nullptr;
      // A building without fire objects cannot be lit. The count test also keeps the modulo from
      // dividing by zero.
      if (building != nullptr && building->mFireChildren.GetCount() > 0)
        fire = building->mFireChildren[GameRand() % building->mFireChildren.GetCount()];
      if (fire != nullptr) {
        mTimer = 0.0f;
        // Kept as an id because the object may be gone by the time the arsonist arrives, and
        // because an id can be saved.
        mFire = fire->mID;
        // The first entry replaces his current actions and the others queue behind it: walk up,
        // turn, tag, step back to a distance, turn to watch. The tag has to sit between the
        // approach and the retreat, since its end is what makes OnPostAction light the fire.
        arsonist->PushActionMoveToObject(ACTION_NEWLIST, building, TARGET_ANY, 0);
        arsonist->PushActionTurnTo(ACTION_APPEND, building);
        arsonist->PushActionTag(ACTION_APPEND, "arsonist");
        arsonist->PushActionMoveToObject(ACTION_APPEND, building, TARGET_HOUSE_SAFE_DISTANCE, 0);
        arsonist->PushActionTurnTo(ACTION_APPEND, building);
      } else {
        // No target this time: the full wait starts again instead of a search on every step.
        mTimer = event->mTimeToNextArson;
      }
    }
  }
  return 0;
}

int EFPObserverArsonist::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* arsonist = GetOffender();
  if (arsonist == nullptr || info.owner != arsonist || !OffenderActionIs(action, "EActionTag")) return 0;
  EFPArsonist* event = FPFindEvent<EFPArsonist>(u"EFPArsonist");
  // If the fire object has vanished, nothing is lit or reported, and the report stays pending for
  // a later fire.
  if (EFireObject* fire = gScene != nullptr ? gScene->GetFireObject(mFire) : nullptr) {
    FPMakeGangster(*arsonist, BEHAVIOUR_GANGSTER_FISTFIGHT);
    fire->Burn();
    if (event != nullptr) event->AddOwnFire(fire->mID);
    if (mReportPending) {
      OffenderReport(event, fire->GetPosition());
      mReportPending = false;
    }
  }
  // Set even when no fire was lit; otherwise the timer would stay at 0 and Update would never look
  // for another target.
  if (event != nullptr) mTimer = event->mTimeToNextArson;
  return 0;
}

bool EFPObserverArsonist::WriteKindBlock(Archive& a) {
  return EFPOffenderObserver::WriteKindBlock(a) && a.Write(static_cast<int>(mFire)) != 0 && a.Write(mTimer) != 0 &&
         a.Write(mReportPending) != 0;
}

bool EFPObserverArsonist::ReadKindBlock(ArchiveBlockReader& in) {
  return EFPOffenderObserver::ReadKindBlock(in) && in.Int(mFire, "the fire object") &&
         in.Float(mTimer, "the arson timer") && in.Bool(mReportPending, "the report flag");
}

// ---- rabid dog

EFPObserverRabidDog::EFPObserverRabidDog(int dogId) : EFPOffenderObserver(OBSERVER_RABID_DOG, dogId) {}

int EFPObserverRabidDog::Update() {
  EPerson* dog = GetOffender();
  if (dog == nullptr || dog->GetEnteredCarID() >= 0 || dog->mCarrierID >= 0 || dog->mArrested || dog->IsDead() ||
      dog->mHidden)
    return 1;
  // The flag is set when no victim was left, so the watch ends one update after the dog was sent
  // away.
  if (mFinished) {
    dog->SetFleeing(false, false, false);
    return 1;
  }
  EFPRabidDog* event = FPFindEvent<EFPRabidDog>(u"EFPRabidDog");
  EPerson* victim = event != nullptr ? OffenderPerson(event->GetVictim()) : nullptr;
  // This branch returns before the search for victims, so a dog that is down gets no new attack.
  if (dog->IsInjured() || dog->IsComatose()) {
    dog->SetRole(ROLE_ANIMAL, false);
    dog->Kill(INJUREREASON_UNKNOWN, nullptr);
    if (mRemovalTimer > 0.01f) {
      mRemovalTimer -= OffenderStep();
      if (mRemovalTimer < 0.0f) {
        if (gScene != nullptr) gScene->RemoveActor(dog);
        return 1;
      }
    } else {
      mRemovalTimer = kRemovalSeconds;
    }
    // OnPreAction took the victim off his path for the attack; this sends him back along his
    // standard one.
    if (victim != nullptr) victim->SetObjectPathNamed(victim->mStandardPath.Text(), true, 0.0f, false);
    return 0;
  }
  // The event becomes known only when an attack has done harm: with a maximum life of 100, the
  // victim must be below 90. It is reported once.
  if (mAttacking && victim != nullptr && victim->mLife < 0.9f * victim->mMaxLife && mReportPending) {
    OffenderReport(event, dog->GetPosition());
    mReportPending = false;
  }
  if (mRetry > 0 && --mRetry == 0) mNextVictim = true;
  if (mNextVictim) {
    // Without the event there is no search, and the dog leaves just as when nobody is found.
    if (EPerson* next = event != nullptr ? event->FindVictim(*dog) : nullptr) {
      event->BeginAttack(*dog, *next);
    } else {
      dog->ClearActions();
      FPFleeAlongNearestPath(*dog, "escapepath");
      mFinished = true;
      mRetry = kRetrySteps;
    }
    mNextVictim = false;
  } else if (mRetry < 1) {
    if (victim == nullptr || victim->mArrested || victim->GetState() >= EPerson::PERSONSTATE_INJURED ||
        victim->GetEnteredCarID() >= 0)
      mNextVictim = true;
  }
  return 0;
}

int EFPObserverRabidDog::OnPreAction(const char* action, const MissionActionInfo& info) {
  EPerson* dog = GetOffender();
  if (dog == nullptr || info.owner != dog || !OffenderActionIs(action, "EActionWolfAttack")) return 0;
  if (EFPRabidDog* event = FPFindEvent<EFPRabidDog>(u"EFPRabidDog"))
    if (EPerson* victim = OffenderPerson(event->GetVictim())) victim->SetObjectPath(nullptr, true, 0.0f, false);
  // Lets Update start checking the victim's life for the report.
  mAttacking = true;
  return 0;
}

int EFPObserverRabidDog::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* dog = GetOffender();
  if (dog == nullptr || info.owner != dog || !OffenderActionIs(action, "EActionWolfAttack")) return 0;
  EPerson* target = OffenderPerson(OffenderActionTarget(info));
  if (target != nullptr && target->GetState() >= EPerson::PERSONSTATE_INJURED)
    if (EFPRabidDog* event = FPFindEvent<EFPRabidDog>(u"EFPRabidDog")) event->AddRunPerson(target->mID);
  if (dog->GetState() == EPerson::PERSONSTATE_NORMAL) mNextVictim = true;
  return 0;
}

int EFPObserverRabidDog::OnAbortAction(const char* action, const MissionActionInfo& info) {
  EPerson* dog = GetOffender();
  if (dog == nullptr || info.owner != dog) return 0;
  // An attack or a path search that was broken off makes a healthy dog choose again. Clearing the
  // attack flag holds the report back until a new attack starts.
  if ((OffenderActionIs(action, "EActionFindPath") || OffenderActionIs(action, "EActionWolfAttack")) &&
      dog->GetState() == EPerson::PERSONSTATE_NORMAL) {
    mNextVictim = true;
    mAttacking = false;
  }
  return 0;
}

bool EFPObserverRabidDog::OnHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl*) {
  EPerson* dog = GetOffender();
  // The type test must come before the cast to a person below. Hits by anything else, or by the
  // dog itself, change nothing here.
  if (dog == nullptr || hit != dog || shooter == nullptr || shooter->mType != ACTOR_PERSON || shooter == dog) return true;
  if (EFPRabidDog* event = FPFindEvent<EFPRabidDog>(u"EFPRabidDog"))
    event->BeginAttack(*dog, *static_cast<EPerson*>(shooter));
  // Cancels a pending search and the countdown, so that the next Update does not send the dog from
  // the shooter to someone else.
  mNextVictim = false;
  mRetry = 0;
  mAttacking = false;
  // The hit keeps its normal effect; the dog only changes its target.
  return true;
}

int EFPObserverRabidDog::OnPathFinished(EPath*, EGenericObject*) {
  if (EFPEvent* event = FPFindEvent<EFPRabidDog>(u"EFPRabidDog")) event->Finish(false);
  return 0;
}

bool EFPObserverRabidDog::WriteKindBlock(Archive& a) {
  return EFPOffenderObserver::WriteKindBlock(a) && a.Write(mNextVictim) != 0 && a.Write(mRemovalTimer) != 0 &&
         a.Write(static_cast<int>(mRetry)) != 0 && a.Write(mReportPending) != 0 && a.Write(mAttacking) != 0;
}

// Reads in exactly the order WriteKindBlock wrote, and stops at the first field that fails.
bool EFPObserverRabidDog::ReadKindBlock(ArchiveBlockReader& in) {
  return EFPOffenderObserver::ReadKindBlock(in) && in.Bool(mNextVictim, "the next-victim flag") &&
         in.Float(mRemovalTimer, "the removal timer") && in.Int(mRetry, "the retry countdown") &&
         in.Bool(mReportPending, "the report flag") && in.Bool(mAttacking, "the attack flag");
}
