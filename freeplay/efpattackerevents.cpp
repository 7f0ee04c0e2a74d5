/*
 * Runs four incidents: a saboteur, a sniper, a missing person and a homicide. An event's Start
 * picks people from gScene, enters them in its run lists and gives gFreeplay an observer that
 * holds the person's id. The observer steers that person or reacts as actions finish, while the
 * event's Update reads gFreeplay's counts for the run, or the victim's state, to end it as success
 * or failure. The homicide is started from the missing person's Update once a body has been
 * classified. Persons and objects are kept as ids and looked up again at use, since they can leave
 * the scene in between.
 */
#include "freeplay/efpattackerevents.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionbecomegangster.h"
#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"

namespace {

constexpr uint32_t kMaxAttackerPlaces = 1 << 16;
// A step timer set to this doesn't run out: floats near 1e30 lie more than 1e22 apart, so
// subtracting a fraction of a second leaves the value unchanged.
constexpr float kNoChoice = 1e30f;
// Measured in the XY plane to the vehicle's position, not to its surface, where the walk is aimed.
constexpr float kReachDistance = 100.0f;

bool AttackerActionIs(const char* action, const char* name) {
  return action != nullptr && std::strcmp(action, name) == 0;
}

// Compares without regard to case, unlike AttackerActionIs. The tag is shared through gFreeplay,
// so callers first check that the finished action is an EActionTag of their own person.
bool AttackerLastTagIs(const char* tag) {
  return gFreeplay != nullptr && strcasecmp(gFreeplay->GetLastActionTag().Text(), tag) == 0;
}

// Null for -1, for no scene and for a person the scene doesn't find, so one null test in the
// callers covers both a person not yet set and one who is gone.
EPerson* AttackerPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// State normal, civilian, in the event's area, in no house or vehicle, carried by nobody, not arrested.
bool AttackerCandidate(const EFPEvent& event, EPerson& person) {
  return person.GetState() == EPerson::PERSONSTATE_NORMAL && person.GetRole() == ROLE_CIVILIAN &&
         person.mEnteredHouseID < 0 && person.GetEnteredCarID() < 0 && person.mCarrierID < 0 && !person.mArrested &&
         event.IsInEventArea(person.GetPosition(), false);
}

// Gone, in a vehicle, carried, arrested or hurt: the observer's person is out of it.
bool AttackerOutOfIt(const EPerson* person) {
  // Role, house and area are left out compared with AttackerCandidate: the observed person may
  // have become a gangster or walked out of the area and still counts.
  return person == nullptr || person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 || person->mArrested ||
         person->GetState() != EPerson::PERSONSTATE_NORMAL;
}

EFPIncidentEvent* AttackerEvent(const char16_t* name) {
  return gFreeplay != nullptr ? dynamic_cast<EFPIncidentEvent*>(gFreeplay->FindDirectEvent(name)) : nullptr;
}

void AttackerReport(EFPEvent* event, const VisVector_cl& position) {
  if (gFreeplay == nullptr || event == nullptr) return;
  gFreeplay->ReportEventStarted(event, position);
  gFreeplay->RandomizeMusicLevel();
}

bool IsSaboteurTargetType(int type) { return type != 9 && type != 12 && type != 16 && type != 22 && type != 102; }

}  // namespace

EFPEvent* CreateAttackerEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPSaboteur") return new EFPSaboteur();
  if (name == u"EFPSniper") return new EFPSniper();
  if (name == u"EFPMissingPerson") return new EFPMissingPerson();
  if (name == u"EFPHomicide") return new EFPHomicide();
  return nullptr;
}

// Makes blank observers: the saboteur's and the sniper's start with person id -1, for which
// AttackerPerson gives null. ReadKindBlock can then fill the fields of the kind.
EFPObserver* CreateAttackerObserver(int kind) {
  switch (kind) {
    case OBSERVER_SABOTEUR: return new EFPObserverSaboteur();
    case OBSERVER_SNIPER: return new EFPObserverSniper();
    case OBSERVER_MISSING_PERSON: return new EFPObserverMissingPerson();
    case OBSERVER_HOMICIDE: return new EFPObserverHomicide();
    default: return nullptr;
  }
}

// ---- saboteur

EFPSaboteur::EFPSaboteur()
    : EFPIncidentEvent(u"EFPSaboteur", u"ID_FREEPLAYPELUNE_EVENT_SABOTEUR", "ScoreSaboteur", -1, false) {}

bool EFPSaboteur::LoadParameters(const XmlElement& element, bool defaults) {
  // The reads stand before "&& ok", so a failed value doesn't stop the later ones from being read;
  // the result is false if one of them failed.
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadFloatValue(element, "SaboteurTime", mSaboteurTime) && ok;
  ok = ReadFloatValue(element, "WaitTime", mWaitTime) && ok;
  return ReadFloatValue(element, "AverageTimeTillExplode", mAverageTimeTillExplode) && ok;
}

int EFPSaboteur::Start(VisVector_cl& position, bool) {
  if (mSaboteur >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || !AttackerCandidate(*this, *person)) continue;
    const auto* prototype = dynamic_cast<const PrototypePerson*>(person->mPrototype);
    if (prototype == nullptr || prototype->mGender != PrototypePerson::GENDER_MALE) continue;
    // Offer comes after the other tests, so only eligible men count in the draw; a true result
    // makes this one replace the earlier pick.
    if (choice.Offer()) chosen = person;
  }
  if (chosen == nullptr) return kNotStarted;
  mSaboteur = chosen->mID;
  if (PersonRoleInfo* role = chosen->GetRoleInfo()) role->mFleeing = true;
  chosen->SetObjectPath(nullptr, true, 0.0f, false);
  // The lists are emptied before the saboteur is entered, or he would be dropped from the run
  // again.
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mSaboteur);
  const float fuse = FuseTime(static_cast<float>(GameRand()) / 32768.0f);
  position = chosen->GetPosition();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverSaboteur(mSaboteur, mSaboteurTime, mWaitTime, fuse));
    gFreeplay->RandomizeMusicLevel();
  }
  // The start is quiet because the report waits for the observer's first sabotaged vehicle.
  return kStartedQuietly;
}

// Success needs the saboteur gone from the scene and no vehicle of the run destroyed or smoking; a
// smoking one keeps the event open after he has gone. Failure comes at kDestroyedToFail destroyed
// vehicles, whether he is still there or not.
void EFPSaboteur::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  EPerson* saboteur = AttackerPerson(mSaboteur);
  const int destroyed = gFreeplay->CountRunDestroyedVehicles(run);
  if (saboteur == nullptr && destroyed == 0 && gFreeplay->CountRunSmokingVehicles(run) == 0) {
    Finish(true);
    return;
  }
  if (destroyed < kDestroyedToFail) return;
  // The observer goes first, since its Update would otherwise go on finding targets for a saboteur
  // who is being sent away.
  gFreeplay->RemoveObserverFor(OBSERVER_SABOTEUR);
  if (saboteur != nullptr) {
    saboteur->ClearActions();
    if (EPath* escape = FPFindNearestPathQuiet("escapepath", saboteur->GetPosition()))
      saboteur->SetObjectPath(escape, true, 0.0f, false);
  }
  Finish(false);
}

void EFPSaboteur::Finish(bool success) {
  mSaboteur = -1;
  EFPEvent::Finish(success);
}

// The field order is the save format: ReadIncidentBlock takes the values in the same order, so a
// change here needs the same change there.
bool EFPSaboteur::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mSaboteur)) != 0 && a.Write(mSaboteurTime) != 0 && a.Write(mWaitTime) != 0 &&
         a.Write(mAverageTimeTillExplode) != 0;
}

bool EFPSaboteur::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mSaboteur, "the saboteur") && in.Float(mSaboteurTime, "the saboteur's work") &&
         in.Float(mWaitTime, "the saboteur's wait") && in.Float(mAverageTimeTillExplode, "the saboteur's fuse");
}

// ---- sniper

EFPSniper::EFPSniper() : EFPIncidentEvent(u"EFPSniper", u"ID_FREEPLAYPELUNE_EVENT_SNIPER", "ScoreSniper", -1, false) {}

void EFPSniper::Reset() {
  EFPEvent::Reset();
  mPositions.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value != nullptr && FPNameBegins(n->value->GetWideName(), "sniper"))
      mPositions.push_back(n->value->mID);
}

bool EFPSniper::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadFloatValue(element, "ActionRange", mActionRange) && ok;
  ok = ReadFloatValue(element, "ShootRange", mShootRange) && ok;
  return ReadFloatValue(element, "CivilsFleeRange", mCivilsFleeRange) && ok;
}

// Chooses a civilian with a gangster prototype, then the place nearest to him. Both must be found
// before anything on the person or the event is changed, so a refusal leaves no trace.
int EFPSniper::Start(VisVector_cl& position, bool) {
  if (mSniper >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (EPerson* p = n->value;
        p != nullptr && AttackerCandidate(*this, *p) && IsGangsterPrototype(*p) && choice.Offer())
      chosen = p;
  if (chosen == nullptr) return kNotStarted;
  EVirtualObject* place = nullptr;
  float best = 0.0f;
  for (int id : mPositions) {
    EVirtualObject* candidate = gScene->GetVirtualObject(id);
    if (candidate == nullptr) continue;
    const float distance = chosen->GetDistanceXYToPoint(candidate->GetPosition());
    // The null test lets the first place in whatever best holds: distances 400, 250 and 300 take
    // 400, then 250, and refuse 300.
    if (place == nullptr || distance < best) {
      place = candidate;
      best = distance;
    }
  }
  if (place == nullptr) return kNotStarted;
  mSniper = chosen->mID;
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mSniper);
  chosen->mStandardPath = BLWString(u"");
  chosen->mEscapePath = BLWString(u"");
  chosen->SetObjectPath(nullptr, true, 0.0f, false);
  chosen->SetFleeing(true, true, false);
  // The walk replaces his actions and the role change is appended, so he turns gangster on
  // arrival. The end of that second action is what EFPObserverSniper::OnPostAction waits for to
  // report the event and arm him.
  chosen->PushActionMove(ACTION_NEWLIST, place->GetPosition(), false);
  chosen->PushAction<EActionBecomeGangster>(ACTION_APPEND, static_cast<int>(BEHAVIOUR_GANGSTER_ATTACKPERSONS), false,
                                            false);
  position = chosen->GetPosition();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverSniper(mSniper, mActionRange, mShootRange, mCivilsFleeRange));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStartedQuietly;
}

void EFPSniper::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  // The sniper's leaving isn't enough: victims entered by EFPObserverSniper::OnHit must no longer
  // count as hurt.
  if (AttackerPerson(mSniper) == nullptr && gFreeplay->CountHurtPersons(run) == 0) {
    mSniper = -1;
    Finish(true);
    return;
  }
  // The timer is called just on updates where a person of the run is dead, because || stops at the
  // first true test.
  if (gFreeplay->CountDeadPersons(run) == 0 || !FPRunGraceTimer(*this)) return;
  gFreeplay->RemoveObserverFor(OBSERVER_SNIPER);
  gFreeplay->RemoveRunPersons(run);
  mSniper = -1;
  Finish(false);
}

bool EFPSniper::WriteIncidentBlock(Archive& a) {
  if (a.Write(static_cast<int>(mSniper)) == 0 || a.Write(static_cast<int>(mPositions.size())) == 0) return false;
  for (int id : mPositions)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return a.Write(mActionRange) != 0 && a.Write(mShootRange) != 0 && a.Write(mCivilsFleeRange) != 0;
}

// Places go into a local list that replaces mPositions after the last id, so a failed read of the
// ids keeps the old list. Ids the scene no longer knows are read but dropped.
bool EFPSniper::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  uint32_t count = 0;
  if (!in.Int(mSniper, "the sniper") || !in.Count(count, kMaxAttackerPlaces, 4, "the sniper places")) return false;
  std::vector<int> places;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, "a sniper place")) return false;
    if (gScene != nullptr && gScene->GetVirtualObject(id) != nullptr) places.push_back(id);
  }
  mPositions.swap(places);
  return in.Float(mActionRange, "the sniper's action range") && in.Float(mShootRange, "the sniper's shoot range") &&
         in.Float(mCivilsFleeRange, "the sniper's flee range");
}

// ---- the saboteur's observer

EFPObserverSaboteur::EFPObserverSaboteur() : EFPObserver(OBSERVER_SABOTEUR, -1) {}

EFPObserverSaboteur::EFPObserverSaboteur(int personId, float workTime, float waitTime, float fuseTime)
    : EFPObserver(OBSERVER_SABOTEUR, personId), mWorkTime(workTime), mWaitTime(waitTime), mFuseTime(fuseTime) {}

// Update calls this after checking gScene. With no suitable vehicle it sets the timer to mWaitTime
// and tries again when that runs out; with one it parks the timer at kNoChoice, and progress then
// comes from OnPostAction.
void EFPObserverSaboteur::ChooseTarget(EPerson& saboteur) {
  FPWalkingChoice choice;
  EVehicle* target = nullptr;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (EVehicle* v = n->value; v != nullptr && !v->IsCivil() && !v->mSmoking && !v->mDestroyed &&
                                IsSaboteurTargetType(v->GetVehicleType()) && choice.Offer())
      target = v;
  if (target == nullptr) {
    mStepTimer = mWaitTime;
    return;
  }
  saboteur.PushActionMoveToObject(ACTION_NEWLIST, target, TARGET_OBJECTSURFACE, 0);
  saboteur.PushActionTag(ACTION_APPEND, "findtarget");
  mTarget = target->mID;
  mStepTimer = kNoChoice;
}

// Restarts the wait that leads to ChooseTarget. mTarget must become -1, or Update would take the
// idle saboteur for one whose actions broke off.
void EFPObserverSaboteur::DropTarget(EPerson& saboteur) {
  mStepTimer = mWaitTime;
  mTarget = -1;
  saboteur.UpdateIdleAnimation();
}

int EFPObserverSaboteur::Update() {
  EPerson* saboteur = AttackerPerson(mObservedId);
  if (mFinished || AttackerOutOfIt(saboteur) || gScene == nullptr) return 1;
  // Idle with a target set means his actions ended without a result, for instance because he lacks
  // the animation. The wait lasts a second longer than the timer: with mWaitTime 10 he waits 11,
  // so ChooseTarget runs at 10, before he is idle again and the timer restarts.
  if (saboteur->IsIdle() && mTarget >= 0) {
    mStepTimer = mWaitTime;
    saboteur->PushActionWait(ACTION_NEWLIST, mWaitTime + 1.0f);
  }
  if (mStepTimer > 0.0f) {
    mStepTimer -= EFreeplay::StepSeconds();
    if (mStepTimer <= 0.0f) ChooseTarget(*saboteur);
  }
  return 0;
}

// Handles the saboteur's own tag actions. It returns 1 where it has given him a new action list
// and 0 otherwise.
int EFPObserverSaboteur::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* saboteur = AttackerPerson(mObservedId);
  if (saboteur == nullptr || info.owner != saboteur || !AttackerActionIs(action, "EActionTag") || gScene == nullptr)
    return 0;
  EVehicle* target = mTarget >= 0 ? gScene->GetVehicle(mTarget) : nullptr;
  if (AttackerLastTagIs("findtarget")) {
    if (target == nullptr) {
      DropTarget(*saboteur);
      return 0;
    }
    // The vehicle may have moved since the walk was ordered; beyond kReachDistance he is sent
    // after it again, and the same tag brings him back to this test.
    if (saboteur->GetDistanceXYToPoint(target->mPosition) > kReachDistance) {
      saboteur->PushActionMoveToObject(ACTION_NEWLIST, target, TARGET_OBJECTSURFACE, 0);
      saboteur->PushActionTag(ACTION_APPEND, "findtarget");
      return 1;
    }
    // Returning without new actions leaves him idle with mTarget set, which Update picks up.
    if (!saboteur->HasAnimation(BLString("useobjmidloop"))) return 0;
    saboteur->SetAnimation(BLString("useobjmidloop"), true, true, false);
    const float third = mWorkTime / 3.0f;
    saboteur->PushActionWait(ACTION_NEWLIST, third);
    saboteur->PushActionTag(ACTION_APPEND, "findtarget");
    saboteur->PushActionWait(ACTION_APPEND, third);
    saboteur->PushActionTag(ACTION_APPEND, "findtarget");
    saboteur->PushActionWait(ACTION_APPEND, third);
    saboteur->PushActionTag(ACTION_APPEND, "findtarget");
    saboteur->PushActionTag(ACTION_APPEND, "destroy");
    return 1;
  }
  if (!AttackerLastTagIs("destroy")) return 0;
  if (target != nullptr) {
    // A tenth of the fuse with a floor of 0.01, so the duration stays above zero: fuse 60 gives 6,
    // while fuse 0.05 gives 0.005 and is raised to 0.01.
    const float smoke = 0.1f * mFuseTime;
    target->mSmokeLevelDuration = smoke < 0.01f ? 0.01f : smoke;
    target->SetSmoking(true);
    EFPIncidentEvent* event = AttackerEvent(u"EFPSaboteur");
    // The flag is cleared at the first sabotaged vehicle, so the report and his change to a
    // gangster happen once; later vehicles are just added to the run, where EFPSaboteur::Update
    // counts them.
    if (mReportPending) {
      mReportPending = false;
      AttackerReport(event, saboteur->GetPosition());
      FPMakeGangster(*saboteur, BEHAVIOUR_GANGSTER_CIVILUNARMED);
      saboteur->ShowGangsterSymbol(true);
    }
    if (event != nullptr) event->AddOwnVehicle(target->mID);
    DropTarget(*saboteur);
    saboteur->ReceiveEnergy(ENERGYTYPE_CARPUSH, 100.0f, target);
  } else {
    DropTarget(*saboteur);
  }
  return 0;
}

bool EFPObserverSaboteur::WriteKindBlock(Archive& a) {
  return a.Write(mFinished) != 0 && a.Write(mWorkTime) != 0 && a.Write(mWaitTime) != 0 && a.Write(mStepTimer) != 0 &&
         a.Write(static_cast<int>(mTarget)) != 0 && a.Write(mFuseTime) != 0 && a.Write(mReportPending) != 0;
}

bool EFPObserverSaboteur::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the saboteur's end") && in.Float(mWorkTime, "the saboteur's work") &&
         in.Float(mWaitTime, "the saboteur's wait") && in.Float(mStepTimer, "the saboteur's step") &&
         in.Int(mTarget, "the saboteur's target") && in.Float(mFuseTime, "the saboteur's fuse") &&
         in.Bool(mReportPending, "the saboteur's report");
}

// ---- the sniper's observer

EFPObserverSniper::EFPObserverSniper() : EFPObserver(OBSERVER_SNIPER, -1) {}

EFPObserverSniper::EFPObserverSniper(int personId, float actionRange, float shootRange, float civilsFleeRange)
    : EFPObserver(OBSERVER_SNIPER, personId),
      mActionRange(actionRange),
      mShootRange(shootRange),
      mCivilsFleeRange(civilsFleeRange) {}

int EFPObserverSniper::Update() { return mFinished || AttackerOutOfIt(AttackerPerson(mObservedId)) ? 1 : 0; }

int EFPObserverSniper::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* sniper = AttackerPerson(mObservedId);
  if (sniper == nullptr || info.owner != sniper || !AttackerActionIs(action, "EActionBecomeGangster")) return 0;
  AttackerReport(AttackerEvent(u"EFPSniper"), sniper->GetPosition());
  sniper->SetEquipment(EQUIP_RIFLE);
  // Until the finished action he was a civilian, so Start had no gangster role to set these ranges
  // on.
  if (auto* gangster = dynamic_cast<PersonRoleGangster*>(sniper->GetRoleInfo())) {
    gangster->mWarningRange = mActionRange;
    gangster->mShootRange = mShootRange;
    gangster->mCivilsFleeRange = mCivilsFleeRange;
  }
  return 0;
}

bool EFPObserverSniper::OnHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl*) {
  // Hits by other shooters or on things other than persons are left alone. The type test on hit is
  // also what makes the static_cast below valid.
  if (shooter == nullptr || hit == nullptr || shooter->mType != ACTOR_PERSON || hit->mType != ACTOR_PERSON ||
      shooter->mID != mObservedId)
    return true;
  auto* victim = static_cast<EPerson*>(hit);
  // Injure runs first, since life is then set to a fixed share of the maximum: with mMaxLife 100,
  // 75 for a victim with a shooting command and 25 for others.
  victim->Injure(INJUREREASON_SHOT, true, shooter->mID);
  const bool armed = victim->HasCommand("Shoot") || victim->HasCommand("AimedShot");
  victim->mLife = (armed ? 0.75f : 0.25f) * victim->mMaxLife;
  // Joining the run makes the victim count in EFPSniper::Update, as hurt or as dead.
  if (EFPIncidentEvent* event = AttackerEvent(u"EFPSniper")) event->AddRunPerson(victim->mID);
  return true;
}

bool EFPObserverSniper::WriteKindBlock(Archive& a) {
  return a.Write(mFinished) != 0 && a.Write(mActionRange) != 0 && a.Write(mShootRange) != 0 &&
         a.Write(mCivilsFleeRange) != 0;
}

bool EFPObserverSniper::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the sniper's end") && in.Float(mActionRange, "the sniper's action range") &&
         in.Float(mShootRange, "the sniper's shoot range") && in.Float(mCivilsFleeRange, "the sniper's flee range");
}

// ---- missing person

namespace {

bool AttackerNameBegins(const BLWString& name, const char* prefix) {
  return FPNameBegins(name, prefix);
}

bool WriteAttackerIds(Archive& a, const std::vector<int>& ids) {
  if (a.Write(static_cast<int>(ids.size())) == 0) return false;
  for (int id : ids)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

// Reads a list written by WriteAttackerIds. An id is read before exists is asked, so a dropped one
// doesn't shift those after it: saved 4, 9, 12 with 9 gone gives 4, 12. The caller's list is
// replaced after the last read and stays as it was on failure.
template <class Exists>
bool ReadAttackerIds(ArchiveBlockReader& in, std::vector<int>& ids, const char* what, Exists exists) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxAttackerPlaces, 4, what)) return false;
  std::vector<int> read;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, what)) return false;
    if (exists(id)) read.push_back(id);
  }
  ids.swap(read);
  return true;
}

bool AttackerPersonExists(int id) { return gScene != nullptr && gScene->GetPerson(id) != nullptr; }
bool AttackerAreaExists(int id) { return gScene != nullptr && gScene->GetVirtualObject(id) != nullptr; }

EFPHomicide* AttackerHomicide() {
  return gFreeplay != nullptr ? dynamic_cast<EFPHomicide*>(gFreeplay->FindDirectEvent(u"EFPHomicide")) : nullptr;
}

}  // namespace

EFPMissingPerson::EFPMissingPerson()
    : EFPIncidentEvent(u"EFPMissingPerson", u"ID_FREEPLAYPELUNE_EVENT_MISSING_PERSON", "ScoreMissingPerson", -1,
                       false) {}

// Gathers persons as templates and virtual objects as search areas, both by names that begin with
// "missing"; Start pairs them by equal names. The templates are hidden and stay so, as Start makes
// a new person from the chosen one's prototype and place.
void EFPMissingPerson::Reset() {
  EFPEvent::Reset();
  mTemplates.clear();
  mSearchAreas.clear();
  if (gScene != nullptr) {
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
      if (n->value != nullptr && AttackerNameBegins(n->value->GetWideName(), "missing")) {
        mTemplates.push_back(n->value->mID);
        n->value->Hide();
      }
    for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
      if (n->value != nullptr && AttackerNameBegins(n->value->GetWideName(), "missing"))
        mSearchAreas.push_back(n->value->mID);
  }
  if (EFPHomicide* homicide = AttackerHomicide()) homicide->Reset();
}

bool EFPMissingPerson::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  mOwnSupervisorStart = mSupervisorStart;
  return ReadFloatValue(element, "InjureFactor", mInjureFactor) && ok;
}

int EFPMissingPerson::Start(VisVector_cl& position, bool) {
  if (mVictim >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (int id : mTemplates) {
    EPerson* person = gScene->GetPerson(id);
    if (person == nullptr) continue;
    // One template out of the area or blocked keeps every one from being taken.
    if (!IsInEventArea(person->mHiddenPosition, false) ||
        person->HasCollisionAt(person->mHiddenPosition, person->mRotation))
      return kNotStarted;
    if (choice.Offer()) chosen = person;
  }
  if (chosen == nullptr || chosen->mPrototype == nullptr) return kNotStarted;
  // Stays at the origin when no search area shares the template's name; among several the last one
  // wins.
  position = VisVector_cl(0.0f, 0.0f, 0.0f);
  for (int id : mSearchAreas)
    if (EVirtualObject* area = gScene->GetVirtualObject(id);
        area != nullptr &&
        strcasecmp(area->GetWideName().ToNarrow().Text(), chosen->GetWideName().ToNarrow().Text()) == 0)
      position = area->GetPosition();
  const BLWString name = chosen->GetWideName();
  // Adds up to two characters after the seven of "missing": "missing01" gives the suffix "01",
  // plain "missing" none. It starts from mSupervisorStart, so suffixes of earlier runs don't pile
  // up.
  mOwnSupervisorStart = mSupervisorStart + (name.Length() > 7 ? name.Mid(7, 2) : BLWString(u""));
  auto* victim = new EPerson(chosen->mPrototype);
  if (gScene->AddActor(victim, false) == nullptr) return kNotStarted;
  victim->PlaceAt(chosen->mHiddenPosition, chosen->mRotation);
  // kDeadInTen of the ten remainders 0 to 9 make the victim dead from the start.
  if (GameRand() % 10 < kDeadInTen) {
    victim->Kill(0, nullptr);
  } else {
    victim->Injure(0, false, -1);
    victim->mLife = mInjureFactor * victim->mMaxLife;
  }
  // The victim is in the scene but carries this flag until a rescue dog's find makes the observer
  // clear it; EFPObserverMissingPerson::Update ends the observer once the flag is gone.
  victim->SetFlag(OF_HIDDEN);
  mVictim = victim->mID;
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mVictim);
  SetRunning();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverMissingPerson(mVictim));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStarted;
}

// Both outcomes pass through here. The id and the observer go before Finish, so neither is left
// over when the event can start again.
void EFPMissingPerson::EndRun(bool success) {
  mVictim = -1;
  if (gFreeplay != nullptr) gFreeplay->RemoveObserverFor(OBSERVER_MISSING_PERSON);
  Finish(success);
}

// A victim gone from the scene is a success, and a living one keeps the run waiting. For a dead
// one the grace timer runs: if it ends first the run fails and the body is removed; if the body is
// classified first the run succeeds and leads to the homicide.
void EFPMissingPerson::Update() {
  if (!IsRunning()) return;
  EPerson* victim = AttackerPerson(mVictim);
  if (victim == nullptr) {
    EndRun(true);
    return;
  }
  if (!victim->IsDead()) return;
  if (FPRunGraceTimer(*this)) {
    EndRun(false);
    FPRemoveBody(*victim);
    return;
  }
  if (!victim->mClassified) return;
  // EndRun clears mVictim, so the code below works on the pointer fetched above.
  EndRun(true);
  victim->SetName(BLWString(u"victim"));
  EFPHomicide* homicide = AttackerHomicide();
  if (homicide == nullptr || gFreeplay == nullptr) return;
  homicide->SetVictim(victim->mID);
  VisVector_cl at;
  if (homicide->Start(at, false) == kStarted) gFreeplay->StartEvent(homicide, at);
}

bool EFPMissingPerson::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mVictim)) != 0 && a.Write(mInjureFactor) != 0 && a.Write(mOwnSupervisorStart) != 0 &&
         WriteAttackerIds(a, mTemplates) && WriteAttackerIds(a, mSearchAreas);
}

bool EFPMissingPerson::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mVictim, "the missing person") && in.Float(mInjureFactor, "the missing person's life") &&
         in.Wide(mOwnSupervisorStart, "the search's comment") &&
         ReadAttackerIds(in, mTemplates, "a missing person", AttackerPersonExists) &&
         ReadAttackerIds(in, mSearchAreas, "a search area", AttackerAreaExists);
}

// ---- homicide

EFPHomicide::EFPHomicide()
    : EFPIncidentEvent(u"EFPHomicide", u"ID_FREEPLAYPELUNE_EVENT_MURDER_VICTIM", "ScoreHomicide", -1, false) {}

void EFPHomicide::Reset() {
  EFPEvent::Reset();
  mPlaces.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value != nullptr && AttackerNameBegins(n->value->GetWideName(), "homicide"))
      mPlaces.push_back(n->value->mID);
}

bool EFPHomicide::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadFloatValue(element, "AttractorRadius", mAttractorRadius) && ok;
  // Only a found body starts it.
  mEnabled = false;
  return ok;
}

// Ignores negative ids, repeats and ids beyond kMaxAccomplices without telling the caller.
void EFPHomicide::AddAccomplice(int personId) {
  if (personId < 0 || mAccomplices.size() >= kMaxAccomplices) return;
  if (std::find(mAccomplices.begin(), mAccomplices.end(), personId) == mAccomplices.end())
    mAccomplices.push_back(personId);
}

// Needs SetVictim first. A murderer and the place nearest to him must be found before the event
// changes; the position handed back is the victim's, not the murderer's.
int EFPHomicide::Start(VisVector_cl& position, bool) {
  if (mMurderer >= 0 || gScene == nullptr) return kNotStarted;
  EPerson* victim = AttackerPerson(mVictim);
  if (victim == nullptr) return kNotStarted;
  // A hidden person (a missing person's template) is never the murderer.
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (EPerson* p = n->value;
        p != nullptr && !p->mHidden && AttackerCandidate(*this, *p) && IsCivilianCandidate(*p) && choice.Offer())
      chosen = p;
  if (chosen == nullptr) return kNotStarted;
  EVirtualObject* place = nullptr;
  float best = 0.0f;
  for (int id : mPlaces) {
    EVirtualObject* candidate = gScene->GetVirtualObject(id);
    if (candidate == nullptr) continue;
    const float distance = chosen->GetDistanceXYToPoint(candidate->GetPosition());
    if (place == nullptr || distance < best) {
      place = candidate;
      best = distance;
    }
  }
  if (place == nullptr) return kNotStarted;
  mMurderer = chosen->mID;
  mAccomplices.clear();
  ClearRunLists();
  TakeRunIdIfNone();
  SetRunning();
  chosen->SetObjectPath(nullptr, true, 0.0f, false);
  chosen->mStandardPath = BLWString(u"");
  chosen->mEscapePath = BLWString(u"");
  FPMakeGangster(*chosen, BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  // Keeps his gangster symbol off until EFPObserverHomicide::OnPostAction sees the victim checked.
  chosen->mDisableGangsterSymbol = true;
  chosen->ShowGangsterSymbol(false);
  chosen->PushActionMove(ACTION_NEWLIST, place->GetPosition(), false);
  // This tag finishes on arrival, which makes the observer recruit accomplices.
  chosen->PushActionTag(ACTION_APPEND, "homicide");
  AddRunPerson(mMurderer);
  position = victim->GetPosition();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverHomicide(mMurderer, mVictim, mAttractorRadius));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStarted;
}

// Success needs the murderer gone and no person left in the run. Both ids are cleared on either
// outcome, so a new Start also needs a new victim.
void EFPHomicide::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  if (AttackerPerson(mMurderer) == nullptr && gFreeplay->CountRunPersons(run) == 0) {
    mMurderer = -1;
    mVictim = -1;
    Finish(true);
    return;
  }
  if (gFreeplay->CountDeadPersons(run) == 0 || !FPRunGraceTimer(*this)) return;
  gFreeplay->RemoveObserverFor(OBSERVER_HOMICIDE);
  gFreeplay->RemoveRunPersons(run);
  mMurderer = -1;
  mVictim = -1;
  Finish(false);
}

bool EFPHomicide::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mMurderer)) != 0 && a.Write(mAttractorRadius) != 0 &&
         a.Write(static_cast<int>(mVictim)) != 0 && WriteAttackerIds(a, mPlaces) && WriteAttackerIds(a, mAccomplices);
}

bool EFPHomicide::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mMurderer, "the murderer") && in.Float(mAttractorRadius, "the murderer's reach") &&
         in.Int(mVictim, "the murder victim") &&
         ReadAttackerIds(in, mPlaces, "a murderer's place", AttackerAreaExists) &&
         ReadAttackerIds(in, mAccomplices, "an accomplice", AttackerPersonExists);
}

// ---- the missing person's observer

int EFPObserverMissingPerson::Update() {
  EPerson* person = AttackerPerson(mObservedId);
  // AttackerOutOfIt isn't used because it rejects a state other than normal, and this victim is
  // hurt or dead from the start.
  return mFinished || person == nullptr || person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 ||
                 person->mArrested || !person->IsFlagSet(OF_HIDDEN)
             ? 1
             : 0;
}

int EFPObserverMissingPerson::OnPostAction(const char* action, const MissionActionInfo& info) {
  // parameters[3] is compared as the id of the person turned to; a match by a rescue dog counts as
  // the find.
  if (!AttackerActionIs(action, "EActionTurnTo") || static_cast<int32_t>(info.parameters[3]) != mObservedId) return 0;
  const EGenericObject* owner = info.owner;
  if (owner == nullptr || owner->mType != ACTOR_PERSON || !static_cast<const EPerson*>(owner)->IsRescueDog()) return 0;
  if (EPerson* person = AttackerPerson(mObservedId)) person->ClearFlag(OF_HIDDEN);
  mFinished = true;
  return 0;
}

bool EFPObserverMissingPerson::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0; }

bool EFPObserverMissingPerson::ReadKindBlock(ArchiveBlockReader& in) { return in.Bool(mFinished, "the search's end"); }

// ---- the homicide's observer

int EFPObserverHomicide::Update() { return mFinished || AttackerOutOfIt(AttackerPerson(mObservedId)) ? 1 : 0; }

// Turns up to count nearby civilians into gangsters and returns how many it got. They are taken in
// the grid's order, not by distance, and the number is lower when too few qualify.
int EFPObserverHomicide::Recruit(int count) {
  EPerson* murderer = AttackerPerson(mObservedId);
  EFPHomicide* event = AttackerHomicide();
  if (murderer == nullptr || event == nullptr || gScene == nullptr || count <= 0) return 0;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(murderer, mAttractorRadius, ACTOR_PERSON)) return 0;
  // The ids are copied out first, since the grid and its results are shared through the scene and
  // the loop below changes persons and their actions.
  std::vector<int> found;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (EActor* actor = grid.GetResult(i); actor != nullptr && actor != murderer && actor->mType == ACTOR_PERSON)
      found.push_back(actor->mID);
  int recruited = 0;
  for (int id : found) {
    if (recruited >= count) break;
    EPerson* person = gScene->GetPerson(id);
    if (person == nullptr || person->mHidden || !AttackerCandidate(*event, *person) ||
        !EFPEvent::IsCivilianCandidate(*person))
      continue;
    person->SetObjectPath(nullptr, true, 0.0f, false);
    person->mStandardPath = BLWString(u"");
    person->mEscapePath = BLWString(u"");
    FPMakeGangster(*person, BEHAVIOUR_GANGSTER_ATTACKSQUAD);
    // Copies the murderer's state, so accomplices recruited before the victim is checked have
    // their symbol held back just as he does.
    person->mDisableGangsterSymbol = murderer->mDisableGangsterSymbol;
    person->PushActionMoveToObject(ACTION_NEWLIST, murderer, TARGET_TOUCHPERSON, 50);
    event->AddAccomplice(person->mID);
    ++recruited;
  }
  return recruited;
}

int EFPObserverHomicide::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* murderer = AttackerPerson(mObservedId);
  if (AttackerActionIs(action, "EActionTag") && murderer != nullptr && info.owner == murderer) {
    // The remainder asks for 0 to 3 accomplices; a draw of 7 gives 3. The tag's text isn't tested.
    Recruit(GameRand() % 4);
    return 0;
  }
  // Whoever checks this victim will do, as the action's owner isn't tested.
  if (!AttackerActionIs(action, "EActionCheckVictim") || static_cast<int32_t>(info.parameters[0]) != mVictim) return 0;
  EFPHomicide* event = AttackerHomicide();
  if (event == nullptr || gScene == nullptr) return 0;
  std::vector<int> exposed = event->GetAccomplices();
  exposed.push_back(mObservedId);
  for (int id : exposed)
    if (EPerson* gangster = gScene->GetPerson(id); gangster != nullptr && gangster->IsGangster()) {
      gangster->mDisableGangsterSymbol = false;
      gangster->ShowGangsterSymbol(true);
    }
  return 0;
}

bool EFPObserverHomicide::WriteKindBlock(Archive& a) {
  return a.Write(mFinished) != 0 && a.Write(static_cast<int>(mVictim)) != 0 && a.Write(mAttractorRadius) != 0;
}

bool EFPObserverHomicide::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the homicide's end") && in.Int(mVictim, "the murder victim") &&
         in.Float(mAttractorRadius, "the murderer's reach");
}
