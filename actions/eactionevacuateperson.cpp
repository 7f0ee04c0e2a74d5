/*
 * Carries out a helicopter's pick-up of one person as a state machine: Update does the work of the
 * current state, then moves mState on. The person and the engineer are held by id and looked up
 * again each step, since either may vanish in between. A person on the arm is marked by mOnRope,
 * the engineer's whereabouts follow from mState, and End reads both to undo a half-done pick-up.
 * The sound handle in mWinchSound is shared by the states, End, loading and the destructor.
 */
#include "actions/eactionevacuateperson.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionliftwithrope.h"
#include "actions/liftarmsteps.h"
#include "actions/winchsound.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

bool EvacuateFit(const EPerson* person) {
  return person != nullptr && person->GetState() == EPerson::PERSONSTATE_NORMAL;
}

// The person goes along: uninjured, not arrested and near the engineer.
bool EvacuateQualifies(EPerson* person, EPerson* engineer) {
  // Asked again in states 4, 5 and 6, because the person can be hurt, arrested or moved while the
  // engineer works. The bound is strict: at 49.9 from the engineer the person qualifies, at 50
  // not.
  return EvacuateFit(person) && !person->mArrested && engineer != nullptr &&
         engineer->GetBoundingRadiusDistXYToObject(person) < EActionEvacuatePerson::kEngineerReach;
}

void EvacuateLetGo(EPerson& person) {
  // Undoes what state 5 did to hang the person on the arm. Both callers test mOnRope first, so a
  // person who was never hung on is left alone.
  person.mOnRope = false;
  person.SetContainer(nullptr);
  person.mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
  person.SetHeight(0.0f);
  person.UpdateIdleAnimation();
}

}  // namespace

unsigned char EActionEvacuatePerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionEvacuatePerson::~EActionEvacuatePerson() { winchsound::Stop(mWinchSound); }

bool EActionEvacuatePerson::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mState = 1;
  mElapsed = 0.0f;
  return true;
}

int EActionEvacuatePerson::Update() {
  // Counts in every state; state 1 sets it back to 0 so that state 2 measures the door time from
  // the opening.
  mElapsed += GetSceneLink().StepLength();
  VehicleRoleBH* role = liftarm::Role(mOwner);
  if (role == nullptr || gScene == nullptr) return UPDATE_ABORT;
  auto* heli = static_cast<EVehicle*>(mOwner);
  EPerson* person = gScene->GetPerson(mTargetId);
  EPerson* engineer = nullptr;
  // States 4 and 5 work with the engineer outside, so a loss has to be noticed before their code
  // runs.
  if (mState == 4 || mState == 5) {
    bool lost = false;
    engineer = liftarm::KeepEngineer(*heli, *role, mEngineerId, &lost);
    if (lost) {
      // With the id at 0, state 6 finds no engineer to take back and just packs the arm away. The
      // person needs no release here, being hung on only in the step that leaves state 5.
      mEngineerId = 0;
      mState = 6;
      return UPDATE_RUNNING;
    }
  }
  switch (mState) {
    case 1:
      // A distance of exactly 30 still passes. The free place is checked before anything moves, so
      // a full cabin aborts with the doors untouched.
      if (person == nullptr || person->mEnteredHouseID != -1 || heli->GetBoundingRadiusDistXYToObject(person) > kReach ||
          heli->GetFreeTransports() <= 0)
        return UPDATE_ABORT;
      liftarm::Open(*heli);
      mElapsed = 0.0f;
      mState = 2;
      return UPDATE_RUNNING;
    case 2:
      if (mElapsed < liftarm::kDoorTime) return UPDATE_RUNNING;
      // Finding no engineer is not a failure: the state stays and the search is repeated in the
      // next step.
      if ((engineer = liftarm::FindEngineer(*heli)) == nullptr) return UPDATE_RUNNING;
      mEngineerId = engineer->mID;
      liftarm::EngineerOut(*heli, *role, *engineer, true, true);
      mState = 3;
      return UPDATE_RUNNING;
    case 3: {
      EPerson* out = gScene->GetPerson(mEngineerId);
      if (out == nullptr) return UPDATE_RUNNING;
      EGenericObject* arm = role->GetLiftArm();
      // Lowering waits for the engineer's and the arm's animations; a role without an arm waits
      // for the engineer alone.
      if (!out->IsAnimationFinished() || (arm != nullptr && !arm->IsAnimationFinished())) return UPDATE_RUNNING;
      winchsound::Stop(mWinchSound);
      mWinchSound = winchsound::Start(*heli);
      liftarm::EngineerDown(*heli, *role, *out);
      mState = 4;
      return UPDATE_RUNNING;
    }
    case 4:
      if (!role->IsStrapAtTarget()) return UPDATE_RUNNING;
      winchsound::Stop(mWinchSound);
      engineer->UpdateIdleAnimation();
      engineer->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
      engineer->PopIgnoreEnergy();
      if (EvacuateQualifies(person, engineer)) {
        // The first push starts a new list and the others are appended to it; state 5 waits by
        // IsIdle until they are through. Without a qualifying person nothing is pushed and the
        // engineer goes up alone.
        engineer->PushActionTurnTo(ACTION_NEWLIST, person, 1.5f);
        engineer->PushActionSwitchAnim(ACTION_APPEND, BLString("useobjmid"));
        engineer->PushActionWait(ACTION_APPEND, 1.5f);
        engineer->PushActionSwitchAnim(ACTION_APPEND, BLString("idle"));
      }
      mState = 5;
      return UPDATE_RUNNING;
    case 5: {
      // An unfit engineer is not hung on: the strap goes up empty, and state 6 then takes nobody
      // in.
      if (!EvacuateFit(engineer)) {
        role->RaiseStrap(nullptr, nullptr);
        mState = 6;
        return UPDATE_RUNNING;
      }
      if (!engineer->IsIdle()) return UPDATE_RUNNING;
      const VisMatrix3x3_cl& r = heli->mRotation;
      engineer->mPlacement = PLACEMENT_NONE;
      // The person's place is 15 along the helicopter's own x axis from the strap's target:
      // unrotated, a target at (100, 200, 0) gives (115, 200, 0).
      const VisVector_cl pick = role->mStrapTarget + r * VisVector_cl(15.0f, 0.0f, 0.0f);
      // Asked once and kept, so that the person's placement, the strap's load and the rotation
      // below all follow the same answer.
      const bool along = EvacuateQualifies(person, engineer);
      if (along) {
        person->SetPosition(pick);
        person->mPlacement = PLACEMENT_NONE;
        person->SetHeight(pick.z);
        person->SetAnimation(BLString("victim_roping"), true, false, false);
        person->SetContainer(heli);
        person->mOnRope = true;
      }
      engineer->SetAnimation(BLString("engineer_roping"), true, false, false);
      engineer->PushIgnoreEnergy();
      winchsound::Stop(mWinchSound);
      mWinchSound = winchsound::Start(*heli);
      role->RaiseStrap(engineer, along ? person : nullptr);
      engineer->SetRotation(r);
      if (along) person->SetRotation(r * VisMath_cl::EulerToMatrix(225.0f, 0.0f, 0.0f));
      mState = 6;
      return UPDATE_RUNNING;
    }
    case 6: {
      if (!role->IsStrapAtTarget()) return UPDATE_RUNNING;
      winchsound::Stop(mWinchSound);
      liftarm::ClearArm(*role);
      EPerson* back = mEngineerId > 0 ? gScene->GetPerson(mEngineerId) : nullptr;
      // Both must still be fit on arrival. If the engineer was hurt on the way up, a person on the
      // rope is let go instead of being added to the transports.
      if (person != nullptr && EvacuateFit(back) && EvacuateQualifies(person, back)) {
        heli->AddTransport(person);
        person->SetContainer(heli);
        person->UpdateIdleAnimation();
        person->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
        person->mOnRope = false;
      } else if (person != nullptr && person->mOnRope) {
        EvacuateLetGo(*person);
      }
      if (EvacuateFit(back)) liftarm::EngineerBack(*heli, *back);
      role->HideStrap();
      if (EGenericObject* arm = role->GetLiftArm()) arm->SetAnimation(BLString("in"), true, false, false);
      mState = 7;
      return UPDATE_RUNNING;
    }
    // The closing states share one helper, which gets 7 as the number of the first of them and
    // whose answer becomes this step's.
    case 7:
    case 8:
    case 9:
    case 10:
      return liftarm::CloseUp(*heli, *role, mState, mElapsed, 7);
    default:
      return UPDATE_RUNNING;
  }
}

void EActionEvacuatePerson::End(bool aborted) {
  // After a normal end nothing is left to give back, as state 6 has already dealt with the person
  // and the engineer.
  if (!aborted) return;
  winchsound::Stop(mWinchSound);
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE || gScene == nullptr) return;
  EPerson* person = gScene->GetPerson(mTargetId);
  if (person != nullptr && person->mOnRope) EvacuateLetGo(*person);
  EPerson* engineer = mEngineerId > 0 ? gScene->GetPerson(mEngineerId) : nullptr;
  // State 5 is left out: the engineer then stands at the person, and the step that raises the
  // strap also sets state 6.
  const bool onArm = mState == 3 || mState == 4 || mState == 6;
  liftarm::RestoreAfterAbort(*static_cast<EVehicle*>(mOwner), liftarm::Role(mOwner), engineer, onArm, onArm);
}

void EActionEvacuatePerson::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionEvacuatePerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  // The engineer is written twice, here with -1 for none and below as the plain id; loading relies
  // on this order.
  archive.Write(static_cast<int>(mEngineerId > 0 ? mEngineerId : -1));
  archive.Write(static_cast<int>(mEngineerId));
  return archive.Write(static_cast<int>(mWinchSound)) != 0;
}

bool EActionEvacuatePerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0, state = 0, engineer = -1, engineerId = 0, winch = 0;
  float elapsed = 0.0f;
  if (!in.Int(target, "the person") || !in.Int(state, "the state") || !in.Float(elapsed, "the time") ||
      !in.Int(engineer, "the engineer"))
    return false;
  if (archive.GetVersion() >= EActionLiftWithRope::kEngineerIdVersion &&
      (!in.Int(engineerId, "the engineer's id") || !in.Int(winch, "the winch")))
    return false;
  // Checked before a field is set, so a refused block leaves this class's fields as they were.
  if (state < 0 || state > 10) return in.Fail("the state %d lies outside 0 and 10", state);
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  // Stopped before the loaded handle replaces the one held so far.
  winchsound::Stop(mWinchSound);
  mTargetId = target;
  mState = state;
  mElapsed = elapsed;
  // Archives below kEngineerIdVersion carry only the first value. Engineer 42 is read as 42 and
  // 42, or as 42 and 0 from an earlier archive, and gives 42 both times; none is read as -1 and 0
  // and ends as 0. An id that names no person in the scene also becomes 0.
  const int32_t id = engineerId > 0 ? engineerId : engineer;
  mEngineerId = gScene != nullptr && id > 0 && gScene->GetPerson(id) != nullptr ? id : 0;
  mWinchSound = winch;
  winchsound::Resume(mWinchSound, mOwner);
  return true;
}

EActionEvacuatePerson* EGenericObject::PushActionEvacuatePerson(int mode, EGenericObject* target) {
  return PushAction<EActionEvacuatePerson>(mode, target);
}
