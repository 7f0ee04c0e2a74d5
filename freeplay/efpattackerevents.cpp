#include "freeplay/efpattackerevents.h"

#include <strings.h>

#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionbecomegangster.h"
#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototypeperson.h"

namespace {

constexpr uint32_t kMaxAttackerPlaces = 1 << 16;
constexpr float kNoChoice = 1e30f;
constexpr float kReachDistance = 100.0f;

bool AttackerActionIs(const char* action, const char* name) {
  return action != nullptr && std::strcmp(action, name) == 0;
}

bool AttackerLastTagIs(const char* tag) {
  return gFreeplay != nullptr && strcasecmp(gFreeplay->GetLastActionTag().Text(), tag) == 0;
}

EPerson* AttackerPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// State normal, civilian, in the event's area, in no house or vehicle, carried by nobody, not arrested.
bool AttackerCandidate(const EFPEvent& event, EPerson& person) {
  return person.GetState() == EPerson::PERSONSTATE_NORMAL && person.GetRole() == ROLE_CIVILIAN &&
         person.mEnteredHouseID < 0 && person.GetEnteredCarID() < 0 && person.mCarrierID < 0 && !person.mArrested &&
         event.IsInEventArea(person.GetPosition(), false);
}

// Gone, in a vehicle, carried, arrested or hurt: the observer's person is out of it.
bool AttackerOutOfIt(const EPerson* person) {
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
  return nullptr;
}

EFPObserver* CreateAttackerObserver(int kind) {
  switch (kind) {
    case OBSERVER_SABOTEUR: return new EFPObserverSaboteur();
    case OBSERVER_SNIPER: return new EFPObserverSniper();
    default: return nullptr;
  }
}

// ---- saboteur

EFPSaboteur::EFPSaboteur()
    : EFPIncidentEvent(u"EFPSaboteur", u"ID_FREEPLAYPELUNE_EVENT_SABOTEUR", "ScoreSaboteur", -1, false) {}

bool EFPSaboteur::LoadParameters(const XmlElement& element, bool defaults) {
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
    if (choice.Offer()) chosen = person;
  }
  if (chosen == nullptr) return kNotStarted;
  mSaboteur = chosen->mID;
  if (PersonRoleInfo* role = chosen->GetRoleInfo()) role->mFleeing = true;
  chosen->SetObjectPath(nullptr, true, 0.0f, false);
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mSaboteur);
  const float fuse = FuseTime(static_cast<float>(GameRand()) / 32768.0f);
  position = chosen->GetPosition();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverSaboteur(mSaboteur, mSaboteurTime, mWaitTime, fuse));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStartedQuietly;
}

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
    if (n->value != nullptr && strncasecmp(n->value->GetWideName().ToNarrow().Text(), "sniper", 6) == 0)
      mPositions.push_back(n->value->mID);
}

bool EFPSniper::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadFloatValue(element, "ActionRange", mActionRange) && ok;
  ok = ReadFloatValue(element, "ShootRange", mShootRange) && ok;
  return ReadFloatValue(element, "CivilsFleeRange", mCivilsFleeRange) && ok;
}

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
  if (AttackerPerson(mSniper) == nullptr && gFreeplay->CountHurtPersons(run) == 0) {
    mSniper = -1;
    Finish(true);
    return;
  }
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

void EFPObserverSaboteur::DropTarget(EPerson& saboteur) {
  mStepTimer = mWaitTime;
  mTarget = -1;
  saboteur.UpdateIdleAnimation();
}

int EFPObserverSaboteur::Update() {
  EPerson* saboteur = AttackerPerson(mObservedId);
  if (mFinished || AttackerOutOfIt(saboteur) || gScene == nullptr) return 1;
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
    if (saboteur->GetDistanceXYToPoint(target->mPosition) > kReachDistance) {
      saboteur->PushActionMoveToObject(ACTION_NEWLIST, target, TARGET_OBJECTSURFACE, 0);
      saboteur->PushActionTag(ACTION_APPEND, "findtarget");
      return 1;
    }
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
    const float smoke = 0.1f * mFuseTime;
    target->mSmokeLevelDuration = smoke < 0.01f ? 0.01f : smoke;
    target->SetSmoking(true);
    EFPIncidentEvent* event = AttackerEvent(u"EFPSaboteur");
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
  if (auto* gangster = dynamic_cast<PersonRoleGangster*>(sniper->GetRoleInfo())) {
    gangster->mWarningRange = mActionRange;
    gangster->mShootRange = mShootRange;
    gangster->mCivilsFleeRange = mCivilsFleeRange;
  }
  return 0;
}

bool EFPObserverSniper::OnHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl*) {
  if (shooter == nullptr || hit == nullptr || shooter->mType != ACTOR_PERSON || hit->mType != ACTOR_PERSON ||
      shooter->mID != mObservedId)
    return true;
  auto* victim = static_cast<EPerson*>(hit);
  victim->Injure(INJUREREASON_SHOT, true, shooter->mID);
  const bool armed = victim->HasCommand("Shoot") || victim->HasCommand("AimedShot");
  victim->mLife = (armed ? 0.75f : 0.25f) * victim->mMaxLife;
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
