/*
 * Lowers a person from a helicopter in several steps: each Update checks the helicopter, its role
 * and its distance, then moves mState on. The role moves the rope and holds the person, while this
 * code gives the orders and polls IsRopeAtTarget. The helicopter takes no commands from the moment
 * the rope starts down until the last state hands control back. The winch sound handle lives in
 * the action, is saved with it, and is stopped by the destructor if the action ends early.
 */
#include "actions/eactionletdownonrope.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/ropeperson.h"
#include "actions/winchsound.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/blockreader.h"
#include "world/scenelink.h"

unsigned char EActionLetDownOnRope::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionLetDownOnRope::~EActionLetDownOnRope() { winchsound::Stop(mWinchSound); }

bool EActionLetDownOnRope::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner)) return false;
  mTarget = VisVector_cl(x, y, z);
  // State 0, the default of the member, would keep Update running without doing anything; the
  // sequence starts at 1.
  mState = 1;
  mElapsed = 0.0f;
  return true;
}

int EActionLetDownOnRope::Update() {
  mElapsed += GetSceneLink().StepLength();
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  const float dx = mOwner->mPosition.x - mTarget.x, dy = mOwner->mPosition.y - mTarget.y;
  auto* heli = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleHeli*>(heli->GetRole());
  // Tested before the switch, so a helicopter that drifts off aborts even halfway. Squares are
  // compared and height is left out: dx 60 and dy 80 give 10000, which is not more than 100
  // squared and still passes.
  if (dx * dx + dy * dy > kReach * kReach || heli->GetVehicleType() != VehicleRoleHeli::kRescue || role == nullptr)
    return UPDATE_ABORT;
  switch (mState) {
    case 1:
      role->ShowRopeTo(mTarget);
      heli->SetCommandable(false);
      mElapsed = 0.0f;
      winchsound::Stop(mWinchSound);
      mWinchSound = winchsound::Start(*heli);
      mState = 2;
      return UPDATE_RUNNING;
    case 2:
    case 4:
      // Both waits share this code: the increment turns 2 into 3 and 4 into 5.
      if (role->IsRopeAtTarget()) {
        winchsound::Stop(mWinchSound);
        ++mState;
      }
      return UPDATE_RUNNING;
    case 3: {
      EPerson* person = role->GetStretcherPerson();
      if (person == nullptr) return UPDATE_ABORT;
      SetRopePersonDown(*person, mTarget, heli->mRotation);
      role->SetStretcherPerson(nullptr);
      role->RetractRope();
      // State 2 stopped the winch when the rope arrived, so it is started anew for the way up.
      mWinchSound = winchsound::Start(*heli);
      mState = 4;
      return UPDATE_RUNNING;
    }
    case 5:
      role->HideRope();
      heli->SetCommandable(true);
      return UPDATE_DONE;
    default:
      return UPDATE_RUNNING;
  }
}

bool EActionLetDownOnRope::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  archive.Write(mTarget);
  return archive.Write(static_cast<int>(mWinchSound)) != 0;
}

bool EActionLetDownOnRope::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, winch = 0;
  float elapsed = 0.0f;
  VisVector_cl target;
  if (!in.Int(state, "the state") || !in.Float(elapsed, "the time") || !in.Vector(target, "the point") ||
      !in.Int(winch, "the winch"))
    return false;
  if (state < 0 || state > 5) return in.Fail("the state %d lies outside 0 and 5", state);
  if (!std::isfinite(elapsed) || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return in.Fail("the time or the point is not a number");
  // Nothing below can fail, so a refused block leaves these four fields and a running winch as
  // they were.
  winchsound::Stop(mWinchSound);
  mState = state;
  mElapsed = elapsed;
  mTarget = target;
  mWinchSound = winch;
  winchsound::Resume(mWinchSound, mOwner);
  return true;
}

EActionLetDownOnRope* EGenericObject::PushActionLetDownOnRope(int mode, float x, float y, float z) {
  return PushAction<EActionLetDownOnRope>(mode, x, y, z);
}
