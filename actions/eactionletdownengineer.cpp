/*
 * Lowers an engineer from a helicopter to the ground with a state machine that advances at most
 * one state per step. SetOwner starts it at state 1, and states 3 to 5 are those in which the
 * engineer is out but not yet released, so he is checked first in each of them. The winch sound
 * handle is shared by Update, End, loading and the destructor, and it is stopped before a new
 * handle replaces it. The door and arm work is done by the liftarm helpers.
 */
#include "actions/eactionletdownengineer.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/liftarmsteps.h"
#include "actions/winchsound.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionLetDownEngineer::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// The sound is stopped here as well, because End does nothing for the sound when the action was
// not aborted.
EActionLetDownEngineer::~EActionLetDownEngineer() { winchsound::Stop(mWinchSound); }

bool EActionLetDownEngineer::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  // State 0 has no work in Update and would run on without effect, so the start is set together
  // with the owner.
  mState = 1;
  mElapsed = 0.0f;
  return true;
}

int EActionLetDownEngineer::Update() {
  mElapsed += GetSceneLink().StepLength();
  VehicleRoleBH* role = liftarm::Role(mOwner);
  if (role == nullptr) return UPDATE_ABORT;
  auto* heli = static_cast<EVehicle*>(mOwner);
  EPerson* engineer = nullptr;
  if (mState >= 3 && mState <= 5) {
    bool lost = false;
    engineer = liftarm::KeepEngineer(*heli, *role, mEngineerId, &lost);
    // If the engineer is lost, the action does not abort but goes to state 6, so the strap and the
    // doors are still put away.
    if (lost) {
      mState = 6;
      return UPDATE_RUNNING;
    }
  }
  switch (mState) {
    case 1:
      liftarm::Open(*heli);
      mElapsed = 0.0f;
      mState = 2;
      return UPDATE_RUNNING;
    case 2:
      if (mElapsed < liftarm::kDoorTime) return UPDATE_RUNNING;
      // Without an engineer the action stays in state 2 and searches again in the next step.
      if ((engineer = liftarm::FindEngineer(*heli)) == nullptr) return UPDATE_RUNNING;
      mEngineerId = engineer->mID;
      liftarm::EngineerOut(*heli, *role, *engineer, false, false);
      mState = 3;
      return UPDATE_RUNNING;
    case 3:
      if (liftarm::EngineerDown(*heli, *role, *engineer)) {
        winchsound::Stop(mWinchSound);
        // The sound starts only once EngineerDown reports success; until then state 3 is repeated.
        mWinchSound = winchsound::Start(*heli);
        mState = 4;
      }
      return UPDATE_RUNNING;
    case 4:
      if (role->IsStrapAtTarget()) {
        engineer->UpdateIdleAnimation();
        winchsound::Stop(mWinchSound);
        mState = 5;
      }
      return UPDATE_RUNNING;
    case 5:
      liftarm::ClearArm(*role);
      liftarm::EngineerReleased(*engineer);
      // State 5 runs for a single step, so the protection count is lowered exactly once here.
      engineer->PopIgnoreEnergy();
      // The strap goes up with nobody on it, and state 6 waits until it has arrived before hiding
      // it.
      role->RaiseStrap(nullptr, nullptr);
      mWinchSound = winchsound::Start(*heli);
      mState = 6;
      return UPDATE_RUNNING;
    case 6:
      if (role->IsStrapAtTarget()) {
        role->HideStrap();
        if (EGenericObject* arm = role->GetLiftArm()) arm->SetAnimation(BLString("in"), true, false, false);
        winchsound::Stop(mWinchSound);
        mState = 7;
      }
      return UPDATE_RUNNING;
    case 7:
    case 8:
    case 9:
    case 10:
      // The closing states share one helper, which gets the state and the clock; 7 is the first
      // closing state of this action.
      return liftarm::CloseUp(*heli, *role, mState, mElapsed, 7);
    default:
      return UPDATE_RUNNING;
  }
}

void EActionLetDownEngineer::End(bool aborted) {
  if (!aborted) return;
  winchsound::Stop(mWinchSound);
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return;
  EPerson* engineer = gScene != nullptr && mEngineerId > 0 ? gScene->GetPerson(mEngineerId) : nullptr;
  // The first flag covers states 3 and 4, the second 3 to 5. An abort in state 5 passes false and
  // true: the strap has arrived, but the release and the lowering of the protection have not run
  // yet.
  liftarm::RestoreAfterAbort(*static_cast<EVehicle*>(mOwner), liftarm::Role(mOwner), engineer,
                             mState == 3 || mState == 4, mState >= 3 && mState <= 5);
}

bool EActionLetDownEngineer::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  archive.Write(static_cast<int>(mEngineerId > 0 ? mEngineerId : -1));
  return archive.Write(static_cast<int>(mWinchSound)) != 0;
}

bool EActionLetDownEngineer::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, engineer = -1, winch = 0;
  float elapsed = 0.0f;
  if (!in.Int(state, "the state") || !in.Float(elapsed, "the time") || !in.Int(engineer, "the engineer") ||
      !in.Int(winch, "the winch"))
    return false;
  if (state < 0 || state > 10) return in.Fail("the state %d lies outside 0 and 10", state);
  // A time that is not a number would fail the comparison in state 2 and skip the wait for the
  // doors.
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  // The current sound must be stopped before its handle is overwritten below, or nothing could
  // stop it any more.
  winchsound::Stop(mWinchSound);
  mState = state;
  mElapsed = elapsed;
  // An id that names no person in the scene is replaced by -1, so later steps do not search for a
  // stale one.
  mEngineerId = gScene != nullptr && gScene->GetPerson(engineer) != nullptr ? engineer : -1;
  mWinchSound = winch;
  winchsound::Resume(mWinchSound, mOwner);
  return true;
}

EActionLetDownEngineer* EGenericObject::PushActionLetDownEngineer(int mode) {
  return PushAction<EActionLetDownEngineer>(mode);
}
