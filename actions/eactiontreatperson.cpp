/*
 * Lets a doctor or a paramedic team treat a patient, as two state machines that share mState, the
 * patient's id and the flags. Update looks the patient up by id and picks the machine by the
 * owner's kind. A doctor sets down a case, kneels and then heals, reanimates first or treats a
 * squad member's lesser wounds; paramedics kneel and hold the patient's life up until a doctor is
 * needed. The patient's healing mark is set when treatment starts, and End takes back the marks,
 * the case and the defibrillator however the action ends.
 */
#include "actions/eactiontreatperson.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionturnto.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismatrix3x3.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/personrolesquad.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

void RefreshShownObjectInfo(EGenericObject* unit);

namespace {

constexpr int kTreatStatistic = 1;  // ECS_TREAT

void TreatPlay(EGenericObject& object, const char* name) { object.SetAnimation(BLString(name), true, false, false); }

// Told by the animation set: a person that has "bark" counts as a dog, and both machines refuse
// it.
bool TreatIsDog(const EPerson& person) { return person.HasAnimation(BLString("bark")); }

}  // namespace

EActionTreatPerson::~EActionTreatPerson() { RemoveCase(); }

unsigned char EActionTreatPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTreatPerson::Init(EGenericObject* owner, EGenericObject* patient, bool justStabilize, bool healNext) {
  if (!SetOwner(owner) || owner == nullptr || patient == nullptr || owner->mType != ACTOR_PERSON) return false;
  // A target of another kind is taken; the first step gives up on it.
  mTargetId = patient->mID;
  mJustStabilize = justStabilize;
  mHealNext = healNext;
  // Set when the action is created, before its first step, so the patient is already marked while
  // the medic is still on the way. End clears it.
  if (patient->mType == ACTOR_PERSON) static_cast<EPerson*>(patient)->mBeingHealed = true;
  return true;
}

// Uses mOwner without a test, so it may be called only after Update has checked the owner. A
// patient who is hidden or being carried counts as out of reach at any distance.
bool EActionTreatPerson::OutOfReach(EPerson& patient) const {
  return mOwner->GetBoundingRadiusDistXYToObject(&patient) > kReach || patient.mHidden || patient.mCarrierID != -1;
}

int EActionTreatPerson::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto& medic = static_cast<EPerson&>(*mOwner);
  // Looked up anew on each step, since the patient may leave the scene during the treatment; both
  // machines abort on null.
  EPerson* patient = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (patient != nullptr && !medic.HasTreatedPerson()) medic.SetTreatedPersonID(patient->mID);
  return medic.IsParamedicTeam() ? UpdateParamedics(medic, patient) : UpdateDoctor(medic, patient);
}

// An injured or worse patient takes the states 0, 1, 2, 5 and then 10, or 11 before 10. A hurt
// squad member takes 0, 3, 4, 6, 8, 9, 7. State 14 marks an end at which the doctor's last
// animation has already been started.
int EActionTreatPerson::UpdateDoctor(EPerson& doctor, EPerson* patient) {
  if (patient == nullptr) return kAbort;
  if (OutOfReach(*patient)) {
    // In state 0 nothing has been started yet, and in state 9 the doctor is already on his feet,
    // so neither needs the standing up.
    if (mState != 0 && mState != 9) {
      TreatPlay(doctor, "standup");
      SetCaseAnimation("closing");
    }
    return kAbort;
  }
  const bool finished = doctor.IsAnimationFinished();
  switch (mState) {
    case 0:
      return DoctorStarts(doctor, *patient);
    case 1:
    case 3:
      if (!finished) return kRunning;
      TreatPlay(doctor, "putobj_b");
      PlaceCase(doctor);
      mState = mState == 1 ? 2 : 4;
      return kRunning;
    case 2:
      if (!finished) return kRunning;
      TreatPlay(doctor, "kneeldown");
      SetCaseAnimation("opening");
      mState = 5;
      return kRunning;
    case 4:
      if (!finished) return kRunning;
      TreatPlay(doctor, "kneeldown");
      SetCaseAnimation("opening");
      mState = 6;
      // Asked again because the value in finished was taken before the kneeling started. If the
      // new animation already counts as finished, state 6 is skipped.
      if (!doctor.IsAnimationFinished()) return kRunning;
      TreatPlay(doctor, "standup");
      mState = 8;
      return kRunning;
    case 5:
      if (!finished) return kRunning;
      if (patient->GetState() == EPerson::PERSONSTATE_INJURED) {
        TreatPlay(doctor, "treatinjured1");
        mState = 10;
        return kRunning;
      }
      // Stabilising does not include reanimation, so with this flag the treatment of a patient who
      // is not in the injured state ends here.
      if (mJustStabilize) {
        RemoveCase();
        doctor.SetEquipment(EQUIP_KOVRAK_CASE);
        TreatPlay(doctor, "standup");
        mState = 14;
        return kFinished;
      }
      ShowDefibrillator(doctor, true);
      TreatPlay(doctor, "defib");
      mState = 11;
      return kRunning;
    case 6:
      if (!finished) return kRunning;
      TreatPlay(doctor, "standup");
      mState = 8;
      return kRunning;
    case 7:
      if (!finished) return kRunning;
      RemoveCase();
      doctor.SetEquipment(EQUIP_KOVRAK_CASE);
      TreatPlay(doctor, "standup");
      mState = 14;
      return kFinished;
    case 8:
      if (!finished) return kRunning;
      TreatPlay(doctor, "treatinjured2");
      mState = 9;
      return kRunning;
    case 9:
      // The amount is scaled by the step: a gain of 4 and a step of 0.05 ask for 0.2. The state
      // repeats while Heal returns true, and the first false leads to packing up.
      if (patient->Heal(patient->mMedicalLifeGain * GetSceneLink().StepLength())) return kRunning;
      TreatPlay(doctor, "kneeldown");
      mState = 7;
      patient->SetHealing(false);
      return kRunning;
    case 10:
      return DoctorTreats(doctor, *patient);
    case 11: {
      patient->Heal(kReanimateGain * GetSceneLink().StepLength());
      const bool dead = patient->GetState() == EPerson::PERSONSTATE_DEAD;
      // The time runs down only while the patient is dead after this step's Heal. With 1.0 left
      // and steps of 0.25 the fourth step reaches 0, which is not below zero, and the fifth gives
      // up.
      if (dead) mReanimateTimeLeft -= GetSceneLink().StepLength();
      if (dead && mReanimateTimeLeft < 0.0f) {
        ShowDefibrillator(doctor, false);
        TreatPlay(doctor, "standup");
        SetCaseAnimation("closing");
        mState = 14;
        return kFinished;
      }
      // A patient who is better than comatose goes on to normal treatment; one who is comatose but
      // not dead stays in this state without using up time.
      if (patient->GetState() < EPerson::PERSONSTATE_COMATOSE) {
        ShowDefibrillator(doctor, false);
        TreatPlay(doctor, "treatinjured1");
        mState = 10;
      }
      return kRunning;
    }
    default:
      return kRunning;
  }
}

int EActionTreatPerson::DoctorStarts(EPerson& doctor, EPerson& patient) {
  // Leaves before SetHealing is called and with mState still 0, which tells End not to clear a
  // healing mark that another treatment has set.
  if (patient.mHealing || TreatIsDog(patient)) return kAbort;
  if (patient.GetState() >= EPerson::PERSONSTATE_INJURED) {
    // The doctor faces a point 30 units along the patient's own x axis, not the patient's origin.
    // For an unrotated patient at (100, 0) that is (130, 0), and a doctor at (130, -50) turns to
    // 90 degrees. When he stands on the point there is no direction to take, so his rotation
    // stays.
    const VisVector_cl point = patient.mPosition + patient.mRotation * VisVector_cl(30.0f, 0.0f, 0.0f);
    VisVector_cl to = point - doctor.mPosition;
    if (to.GetLength() > 0.01f) {
      VisMatrix3x3_cl turn;
      RotationMatrixZ(std::atan2(to.y, to.x), turn);
      doctor.SetRotation(turn);
    }
    TreatPlay(doctor, "putobj");
    mState = 1;
    patient.SetHealing(true);
    patient.mClassified = true;
    patient.mTreated = true;
    RefreshShownObjectInfo(&doctor);
    return kRunning;
  }
  // Someone who is not injured is treated only as a squad member with health missing; anyone else
  // ends the action.
  if (!patient.IsSquadMember() || !(patient.mHealth < patient.mMaxHealth)) return kAbort;
  TreatPlay(doctor, "putobj");
  mState = 3;
  patient.SetHealing(true);
  patient.PushAction<EActionTurnTo>(ACTION_NEWLIST, static_cast<EGenericObject*>(&doctor), 0.0f);
  return kRunning;
}

// Heals by one step and, with mHealNext, hands over to the next patient. Without that flag, or
// while no other patient is found, this state has no end of its own and lasts until the patient is
// lost, goes out of reach or the action is ended from outside.
int EActionTreatPerson::DoctorTreats(EPerson& doctor, EPerson& patient) {
  SceneLink& link = GetSceneLink();
  const float step = link.StepLength();
  patient.Heal((mJustStabilize ? patient.mInjuredLifeDrain : patient.mMedicalLifeGain) * step);
  if (link.IsServer() && link.addCommandStatistic != nullptr) link.addCommandStatistic(doctor.mPlayer, kTreatStatistic);
  if (!mHealNext || patient.mLife < patient.mMaxLife) return kRunning;
  EPerson* next = doctor.FindInjuredToTreat(false);
  if (next == nullptr) return kRunning;
  RemoveCase();
  doctor.SetEquipment(EQUIP_KOVRAK_CASE);
  TreatPlay(doctor, "standup");
  mState = 14;
  // The move starts the new list, so it has to come before the two appended actions. The new
  // treatment takes over mJustStabilize and gets mHealNext as true, which keeps the chain going
  // from patient to patient.
  doctor.PushActionMoveToObject(ACTION_NEWLIST, next, TARGET_TREATMENT, 0);
  doctor.PushActionTurnTo(ACTION_APPEND, next);
  doctor.PushActionTreatPerson(ACTION_APPEND, next, mJustStabilize, true);
  return kFinished;
}

int EActionTreatPerson::UpdateParamedics(EPerson& team, EPerson* patient) {
  if (patient == nullptr) return kAbort;
  // States 13 and 14 are left out because the team is already getting up; restarting the animation
  // there on each step would keep state 13 from finishing.
  if (OutOfReach(*patient) && mState != 0 && mState != 13 && mState != 14) {
    TreatPlay(team, "paramedictreat_up");
    mState = 13;
    return kRunning;
  }
  switch (mState) {
    case 0: {
      if (patient->mHealing || TreatIsDog(*patient)) return kAbort;
      VisVector_cl to = patient->mPosition - team.mPosition;
      // Height is dropped so that the length test covers just the plane in which the team turns.
      to.z = 0.0f;
      if (to.GetLength() > 0.01f) {
        // Facing the patient, then a quarter turn that lays the stretcher beside it.
        VisMatrix3x3_cl turn;
        RotationMatrixZ(std::atan2(to.y, to.x), turn);
        VisMatrix3x3_cl quarter;
        RotationMatrixZ(-1.57079633f, quarter);
        turn.Multiply(quarter);
        ERouteFinder* router = ERouteFinder::GetInstance();
        // The team takes the new rotation if the router finds no collision for it at the present
        // position, or if there is no router to ask. Otherwise it keeps its rotation and treats
        // from there.
        if (router == nullptr || !router->HasCollision(&team, team.mPosition, turn, 0, 0.0f)) team.SetRotation(turn);
      }
      TreatPlay(team, "paramedictreat_down");
      patient->SetHealing(true);
      mState = 12;
      return kRunning;
    }
    case 12:
      if (!team.IsAnimationFinished()) return kRunning;
      TreatPlay(team, "paramedictreat");
      mState = 10;
      return kRunning;
    case 10: {
      SceneLink& link = GetSceneLink();
      // At half the life or less the team asks for a doctor and gets up: 50 of 100 is enough for
      // that, 51 is not. Heal is still called once more in this step.
      if (patient->mLife <= 0.5f * patient->mMaxLife) {
        if (link.playerHint != nullptr) link.playerHint(&team, "NEED_DOCTOR");
        TreatPlay(team, "paramedictreat_up");
        mState = 13;
      }
      // The factor 1.2 gives slightly more than the drain value: a drain of 5 and a step of 0.1
      // give 0.6 where the drain alone would be 0.5.
      patient->Heal(1.2f * patient->mInjuredLifeDrain * link.StepLength());
      return kRunning;
    }
    case 13:
      if (!team.IsAnimationFinished()) return kRunning;
      patient->SetHealing(false);
      mState = 14;
      return kRunning;
    case 14:
      return kFinished;
    default:
      return kRunning;
  }
}

// Removes an earlier case first, so the action holds one at most. Without a prototype or scene
// mCaseId stays -1 and the treatment goes on, as the other case methods accept that.
void EActionTreatPerson::PlaceCase(EPerson& doctor) {
  RemoveCase();
  doctor.RemoveEquipment();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  Prototype* prototype = manager != nullptr ? manager->GetPrototype(BLWString(kCasePrototype)) : nullptr;
  EGenericObject* box = prototype != nullptr && gScene != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (box == nullptr) return;
  mCaseId = box->mID;
  box->SetFlag(OF_BLOCKED);
  // The offset turns with the doctor: at (100, 100, 0) without rotation the case is placed at
  // (108, 70, 35).
  box->SetPositionAndRotation(doctor.mPosition + doctor.mRotation * VisVector_cl(8.0f, -30.0f, 35.0f), doctor.mRotation);
}

// Clearing the id makes a second call do nothing, which matters because both End and the
// destructor call this. The object is looked up by id, as it may have left the scene by itself.
void EActionTreatPerson::RemoveCase() {
  if (mCaseId < 0 || gScene == nullptr) return;
  if (EGenericObject* box = gScene->GetObject(mCaseId)) gScene->RemoveActor(box);
  mCaseId = -1;
}

void EActionTreatPerson::SetCaseAnimation(const char* name) {
  EGenericObject* box = mCaseId >= 0 && gScene != nullptr ? gScene->GetObject(mCaseId) : nullptr;
  if (box != nullptr) TreatPlay(*box, name);
}

void EActionTreatPerson::ShowDefibrillator(EPerson& doctor, bool show) {
  // The role has to be tested before the cast, since only ROLE_SQUAD is taken to carry a
  // PersonRoleSquad.
  if (doctor.GetRole() != ROLE_SQUAD) return;
  auto* role = static_cast<PersonRoleSquad*>(doctor.GetRoleInfo());
  if (show)
    role->ShowDefibrillator();
  else
    role->HideDefibrillator();
}

void EActionTreatPerson::End(bool) {
  EPerson* patient = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (patient != nullptr) {
    // In state 0 this action has not set the healing mark, so a mark found there belongs to
    // another treatment and stays.
    if (mState != 0) patient->SetHealing(false);
    patient->mBeingHealed = false;
  }
  mTargetId = -1;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto& medic = static_cast<EPerson&>(*mOwner);
  medic.ClearTreatedPersonID();
  if (!medic.IsParamedicTeam()) {
    // The case on the ground goes with the action (it is not left for the
    // destructor, which may run while the scene is torn down).
    RemoveCase();
    ShowDefibrillator(medic, false);
    medic.SetEquipment(EQUIP_KOVRAK_CASE);
    // States below 5 have not reached the kneeling stage, and 14 means that standing up was
    // already started, so neither plays it again.
    if (mState >= 5 && mState <= 13) TreatPlay(medic, "standup");
  } else if (mState == 10 || mState == 12) {
    medic.SetAnimation(BLString("paramedictreat_up"), true, false, true);
  }
  RefreshShownObjectInfo(&medic);
}

void EActionTreatPerson::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mState;
}

bool EActionTreatPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mCaseId));
  archive.Write(mReanimateTimeLeft);
  archive.Write(mJustStabilize);
  archive.Write(mHealNext);
  return !archive.IsDamaged();
}

// Knows two layouts: a short one for a middle range of versions, and the full one, whose time and
// flags are missing in the oldest versions. Both read into locals and set the members once the
// reads and checks have passed.
bool EActionTreatPerson::SerializeFrom(Archive& archive) {
  const int version = archive.GetVersion();
  if (version >= kEarlierGameVersion && version < static_cast<int>(EScene::kCareActionBlockVersion)) {
    // The earlier block: the patient and the two flags, no base part; the treatment starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t patient = 0;
    bool stabilize = false, next = false;
    if (!in.Int(patient, "the patient") || !in.Bool(stabilize, "the stabilise flag") ||
        !in.Bool(next, "the heal-next flag"))
      return false;
    mTargetId = patient;
    mJustStabilize = stabilize;
    mHealNext = next;
    mState = 0;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t patient = 0, state = 0, box = -1;
  float left = kReanimateTime;
  bool stabilize = false, next = false;
  // Versions below kEarlierGameVersion have limits of their own for the later fields. A missing
  // time falls back to kReanimateTime and missing flags to false.
  const bool withTime = version < kEarlierGameVersion ? version >= kReanimateTimeVersion : true;
  const bool withFlags = version < kEarlierGameVersion ? version >= kTreatFlagsVersion : true;
  if (!in.Int(patient, "the patient") || !in.Int(state, "the state") || !in.Int(box, "the case") ||
      (withTime && !in.Float(left, "the reanimation time")))
    return false;
  if (withFlags && (!in.Bool(stabilize, "the stabilise flag") || !in.Bool(next, "the heal-next flag"))) return false;
  // Update answers an unknown state with running, so such a value has to be refused here or the
  // treatment could hang.
  if (state < 0 || state > kMaxState) return in.Fail("state %d is none of 0 to %d", static_cast<int>(state), kMaxState);
  if (!std::isfinite(left)) return in.Fail("the reanimation time is not a number");
  mTargetId = patient;
  mState = state;
  mCaseId = box;
  mReanimateTimeLeft = left;
  mJustStabilize = stabilize;
  mHealNext = next;
  return true;
}

EActionTreatPerson* EGenericObject::PushActionTreatPerson(int mode, EGenericObject* patient, bool justStabilize,
                                                          bool healNext) {
  return PushAction<EActionTreatPerson>(mode, patient, justStabilize, healNext);
}
