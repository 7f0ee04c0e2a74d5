/*
 * Lifts a person on a helicopter's rope, in one of two sequences that start together in state 1.
 * The rescue helicopter only lowers and winds up the rope, through states 4, 10, 11 and 18. The
 * other type goes through UpdateArm, which opens a door, sends an engineer down on a strap to
 * treat the person, raises both and closes up. Hook attaches the person and starts the rope upward
 * for both. The engineer is kept by id and may be lost on the way, and End restores helicopter and
 * engineer after an abort, going by the state reached.
 */
#include "actions/eactionliftwithrope.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/liftarmsteps.h"
#include "actions/winchsound.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

bool RopeEngineerFit(const EPerson* engineer) {
  return engineer != nullptr && engineer->GetState() == EPerson::PERSONSTATE_NORMAL;
}

// Needs a person that is not null; callers test that first.
bool RopeCarried(const EGenericObject* person) { return person->mCarrierID != -1; }

}  // namespace

unsigned char EActionLiftWithRope::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionLiftWithRope::~EActionLiftWithRope() { winchsound::Stop(mWinchSound); }

bool EActionLiftWithRope::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mState = 1;
  mElapsed = 0.0f;
  mAllowInHouse = 0;
  return true;
}

// Without a person the rope goes up empty, which is how a failed rescue still brings it in. The
// role is used without a test, since Update has already aborted if it was missing.
void EActionLiftWithRope::Hook(EGenericObject* target, bool armed) {
  auto* heli = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleHeli*>(heli->GetRole());
  if (target != nullptr && target->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(target);
    if (person->GetRole() == ROLE_DROWNING) person->SetRole(ROLE_CIVILIAN, false);
    role->SetStretcherPerson(person);
    person->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
    person->Hide();
    person->UpdateInjuredAnimation();
    person->SetEnteredCar(heli);
    if (person->IsPhysicsObject()) person->DisablePhysicsSimulation(false);
  }
  if (armed)
    role->RaiseRope();
  else
    role->RetractRope();
  winchsound::Stop(mWinchSound);
  mWinchSound = winchsound::Start(*heli);
}

int EActionLiftWithRope::Update() {
  mElapsed += GetSceneLink().StepLength();
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE || gScene == nullptr) return UPDATE_ABORT;
  auto* heli = static_cast<EVehicle*>(mOwner);
  EPerson* person = gScene->GetPerson(mTargetId);
  // Checked in each step, so a person who enters a house during the lift ends it, unless the
  // switch behind mAllowInHouse was set from outside.
  if (person != nullptr && person->mEnteredHouseID != -1 && mAllowInHouse == 0) return UPDATE_ABORT;
  const int type = heli->GetVehicleType();
  auto* rope = dynamic_cast<VehicleRoleHeli*>(heli->GetRole());
  if ((type != VehicleRoleHeli::kRescue && type != VehicleRoleBH::kType) || rope == nullptr) return UPDATE_ABORT;
  if (mState == 1) {
    // Person and reach are required here alone; later states cope with a person who has gone.
    if (person == nullptr || heli->GetBoundingRadiusDistXYToObject(person) > kReach) return UPDATE_ABORT;
    // State 2 measures the opening of the door from this moment.
    mElapsed = 0.0f;
    if (type == VehicleRoleBH::kType) {
      heli->PlayAnimOpenDoor(3, liftarm::kDoorTime, nullptr);
      mState = 2;
    } else {
      mState = 4;
    }
    winchsound::Stop(mWinchSound);
    mWinchSound = winchsound::Start(*heli);
    rope->ShowRopeTo(person->mPosition);
    heli->SetCommandable(false);
    return UPDATE_RUNNING;
  }
  // This has to come before the switch, because both sequences use states 4, 10, 11 and 18 with
  // different meanings.
  if (type == VehicleRoleBH::kType) return UpdateArm(person);
  // The rescue helicopter: the rope alone.
  switch (mState) {
    case 4:
      if (rope->IsRopeAtTarget()) mState = 10;
      return UPDATE_RUNNING;
    case 10:
      Hook(person, false);
      mState = 11;
      return UPDATE_RUNNING;
    case 11:
      if (rope->IsRopeAtTarget()) mState = 18;
      return UPDATE_RUNNING;
    case 18:
      // The winch started by Hook is still running here; the destructor stops it.
      heli->SetCommandable(true);
      return UPDATE_DONE;
    default:
      return UPDATE_RUNNING;
  }
}

int EActionLiftWithRope::UpdateArm(EGenericObject* target) {
  auto* heli = static_cast<EVehicle*>(mOwner);
  auto* role = static_cast<VehicleRoleBH*>(heli->GetRole());
  auto* person = static_cast<EPerson*>(target);
  EPerson* engineer = nullptr;
  // These states work with the engineer. In 2 he is not chosen yet, 3 and 14 look him up
  // themselves, and 11 merely passes on to 12.
  const bool needs = (mState >= 4 && mState <= 10) || mState == 12 || mState == 13;
  if (needs) {
    bool lost = false;
    engineer = liftarm::KeepEngineer(*heli, *role, mEngineerId, &lost);
    if (lost) {
      // With the id at 0, End will not look for him either; state 14 then folds the arm without
      // waiting for him.
      mEngineerId = 0;
      mState = 14;
      return UPDATE_RUNNING;
    }
  }
  const bool fit = RopeEngineerFit(engineer);
  switch (mState) {
    case 2:
      if (mElapsed < liftarm::kDoorTime) return UPDATE_RUNNING;
      if ((engineer = liftarm::FindEngineer(*heli)) == nullptr) return UPDATE_RUNNING;
      mEngineerId = engineer->mID;
      liftarm::EngineerOut(*heli, *role, *engineer, true, false);
      mState = 3;
      return UPDATE_RUNNING;
    case 3:
      if (EPerson* out = gScene->GetPerson(mEngineerId))
        if (liftarm::EngineerDown(*heli, *role, *out)) mState = 4;
      return UPDATE_RUNNING;
    case 4:
      // Rope and strap move separately, and the engineer may leave only when both are down.
      if (role->IsRopeAtTarget() && role->IsStrapAtTarget()) {
        engineer->UpdateIdleAnimation();
        liftarm::ClearArm(*role);
        winchsound::Stop(mWinchSound);
        mState = 5;
      }
      return UPDATE_RUNNING;
    case 5:
      engineer->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
      // Ends the protection he had on the strap; state 12 pushes it again before he goes up.
      engineer->PopIgnoreEnergy();
      if (person != nullptr) {
        engineer->PushActionMoveToObject(ACTION_NEWLIST, person, TARGET_TREATMENT, 0);
        engineer->PushActionTurnTo(ACTION_APPEND, person);
      }
      mState = 6;
      return UPDATE_RUNNING;
    case 6:
      // An unfit engineer, or a person gone or taken by someone else, skips the rest of the
      // treatment. The same test guards states 7 to 9.
      if (!fit || person == nullptr || RopeCarried(person)) {
        mState = 10;
      } else if (engineer->IsIdle()) {
        engineer->SetAnimation(BLString("kneeldown"), true, false, false);
        mState = 7;
      }
      return UPDATE_RUNNING;
    case 7:
    case 8:
      if (!fit || person == nullptr || RopeCarried(person)) {
        mState = 10;
      } else if (mState == 7 && engineer->IsAnimationFinished()) {
        engineer->SetAnimation(BLString("treatinjured1"), true, false, false);
        // The clock is started again for the treatment, which lasts until more than 2 seconds have
        // passed in state 8.
        mElapsed = 0.0f;
        mState = 8;
      } else if (mState == 8 && mElapsed > 2.0f) {
        engineer->SetAnimation(BLString("standup"), true, false, false);
        mState = 9;
      }
      return UPDATE_RUNNING;
    case 9:
      if (!fit || person == nullptr || RopeCarried(person)) {
        mState = 10;
      } else if (engineer->IsAnimationFinished()) {
        VisVector_cl back = role->mStrapTarget;
        // The floor is looked up from 100 above the strap's end, and he walks to the point found
        // there.
        back.z = gScene->GetSceneGrid().GetFloorHeight(back + VisVector_cl(0.0f, 0.0f, 100.0f));
        engineer->PushActionMove(ACTION_NEWLIST, back, false);
        // Does not wait for the walk: the person is hooked while the engineer returns, and state
        // 12 waits until he is idle.
        mState = 10;
      }
      return UPDATE_RUNNING;
    case 10:
      // The person is passed on only if the engineer can still attach him; otherwise the rope
      // rises empty.
      Hook(person != nullptr && fit ? person : nullptr, true);
      mState = 11;
      return UPDATE_RUNNING;
    case 11:
      mState = 12;
      return UPDATE_RUNNING;
    case 12:
      if (!fit) {
        // The strap goes up without him, and state 14 leaves an unfit engineer on the ground.
        role->RaiseStrap(nullptr, nullptr);
        winchsound::Stop(mWinchSound);
        mWinchSound = winchsound::Start(*heli);
        mState = 14;
      } else if (engineer->IsIdle()) {
        engineer->SetAnimation(BLString("engineer_roping"), true, false, false);
        engineer->PushIgnoreEnergy();
        mState = 13;
      }
      return UPDATE_RUNNING;
    case 13: {
      const VisMatrix3x3_cl& r = heli->mRotation;
      engineer->mPlacement = PLACEMENT_NONE;
      // The offset is turned with the helicopter. Without rotation, an arm point at x 100 and y
      // 200 puts him at 85 and 190; the height is then replaced by that of the floor.
      VisVector_cl at = liftarm::ArmPoint(*heli) + r * VisVector_cl(-15.0f, -10.0f, 0.0f);
      at.z = gScene->GetSceneGrid().GetFloorHeight(at);
      engineer->PlaceAt(at, r);
      engineer->SetHeight(at.z);
      role->RaiseStrap(engineer, nullptr);
      winchsound::Stop(mWinchSound);
      mWinchSound = winchsound::Start(*heli);
      mState = 14;
      return UPDATE_RUNNING;
    }
    case 14:
      if (role->IsRopeAtTarget() && role->IsStrapAtTarget()) {
        liftarm::ClearArm(*role);
        // Looked up again, because state 14 can be reached with the engineer lost or unfit, and
        // then nobody is taken back in.
        EPerson* back = gScene->GetPerson(mEngineerId);
        if (back != nullptr && RopeEngineerFit(back)) liftarm::EngineerBack(*heli, *back);
        role->HideStrap();
        if (EGenericObject* arm = role->GetLiftArm()) arm->SetAnimation(BLString("in"), true, false, false);
        winchsound::Stop(mWinchSound);
        mState = 15;
      }
      return UPDATE_RUNNING;
    case 15:
    case 16:
    case 17:
    case 18:
      // CloseUp handles these four states and is told that they begin at 15.
      return liftarm::CloseUp(*heli, *role, mState, mElapsed, 15);
    default:
      return UPDATE_RUNNING;
  }
}

void EActionLiftWithRope::End(bool aborted) {
  // A normal end has already put everything back in its last states.
  if (!aborted) return;
  winchsound::Stop(mWinchSound);
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE || gScene == nullptr) return;
  auto* heli = static_cast<EVehicle*>(mOwner);
  EPerson* engineer = mEngineerId > 0 ? gScene->GetPerson(mEngineerId) : nullptr;
  if (VehicleRoleBH* role = liftarm::Role(heli)) {
    // In these states he hangs on the strap or is about to. State 5 is added below because its
    // first action is to end his protection, so an abort before that step still finds it in force.
    const bool onArm = mState == 3 || mState == 4 || mState == 13 || mState == 14;
    const bool ignored = onArm || mState == 5;
    liftarm::RestoreAfterAbort(*heli, role, engineer, onArm, ignored);
    return;
  }
  // A person already on the stretcher keeps the rope in view.
  if (auto* rope = dynamic_cast<VehicleRoleHeli*>(heli->GetRole()); rope != nullptr && !rope->HasStretcherPerson())
    rope->HideRope();
  heli->SetCommandable(true);
}

void EActionLiftWithRope::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
  // Points into this action, so it must not be used after the action is gone.
  callback->Parameters[1].pValue = &mAllowInHouse;
}

bool EActionLiftWithRope::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  archive.Write(static_cast<int>(mAllowInHouse));
  // The engineer is written twice, here with -1 for none and at the end as it stands. Without an
  // engineer that gives -1 and 0, with engineer 37 it gives 37 both times.
  archive.Write(static_cast<int>(mEngineerId > 0 ? mEngineerId : -1));
  archive.Write(static_cast<int>(mWinchSound));
  return archive.Write(static_cast<int>(mEngineerId)) != 0;
}

bool EActionLiftWithRope::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0, state = 0, allow = 0, engineer = -1, winch = 0, engineerId = 0;
  float elapsed = 0.0f;
  if (!in.Int(target, "the person") || !in.Int(state, "the state") || !in.Float(elapsed, "the time") ||
      !in.Int(allow, "the house switch") || !in.Int(engineer, "the engineer") || !in.Int(winch, "the winch"))
    return false;
  // Older archives end before this value; engineerId then stays 0 and the earlier field is used.
  if (archive.GetVersion() >= kEngineerIdVersion && !in.Int(engineerId, "the engineer's id")) return false;
  if (state < 0 || state > 18) return in.Fail("the state %d lies outside 0 and 18", state);
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  winchsound::Stop(mWinchSound);
  mTargetId = target;
  mState = state;
  mElapsed = elapsed;
  mAllowInHouse = allow;
  const int32_t id = engineerId > 0 ? engineerId : engineer;
  // An id that names nobody in the scene becomes 0, the value for no engineer.
  mEngineerId = gScene != nullptr && id > 0 && gScene->GetPerson(id) != nullptr ? id : 0;
  mWinchSound = winch;
  // Comes after the old sound was stopped and the saved handle stored, so that a winch which ran
  // when saving is heard again.
  winchsound::Resume(mWinchSound, mOwner);
  return true;
}

EActionLiftWithRope* EGenericObject::PushActionLiftWithRope(int mode, EGenericObject* target) {
  return PushAction<EActionLiftWithRope>(mode, target);
}
