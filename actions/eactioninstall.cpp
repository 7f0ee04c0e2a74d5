/*
 * Sets up a vehicle's special equipment at a target: a turntable ladder, a crane's supports or a
 * pontoon bridge. Update picks one of three state machines by the vehicle's role, and they share
 * mState and mElapsed with different meanings. The ladder and the crane mostly wait for
 * animations, while the bridge also watches the rope length and a boat state held in the role.
 * Results are written to the role, the house or the install point, so later code can see them
 * after the action is gone.
 */
#include "actions/eactioninstall.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/mpplaydlkbasketanimevent.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroleblf.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Accepts null, so a ladder without one of its parts can still go through the sequence.
void InstallAnimate(EGenericObject* object, const char* name) {
  if (object != nullptr) object->SetAnimation(BLString(name), true, false, false);
}

float InstallDistance(const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

unsigned char EActionInstall::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionInstall::Init(EGenericObject* owner, EActor* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mState = 0;
  mElapsed = 0.0f;
  mPontoonsLaid = 0;
  return true;
}

int EActionInstall::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  VehicleRole* role = vehicle->GetRole();
  if (role == nullptr) return UPDATE_ABORT;
  if (auto* ladder = dynamic_cast<VehicleRoleDLK*>(role)) return UpdateLadder(*vehicle, *ladder);
  if (auto* crane = dynamic_cast<VehicleRoleBKF*>(role)) return UpdateCrane(*vehicle, *crane);
  if (auto* bridge = dynamic_cast<VehicleRoleBLF*>(role)) return UpdateBridge(*vehicle, *bridge);
  return UPDATE_ABORT;
}

// States: 0 puts the supports out, 1 waits for them, 2 lowers the basket, 3 waits and marks the
// ladder installed. A ladder that is already installed finishes at once.
int EActionInstall::UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder) {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr) return UPDATE_ABORT;
  if (ladder.mInstalled) return UPDATE_DONE;
  // The vehicle as its own target means setting up without a house: no reach test, and the role
  // gets no target object.
  const bool free = target == &vehicle;
  // The reach is tested before anything moves and not again later. It is measured from the
  // turntable, or from the vehicle if that part is missing.
  if (mState == 0 && !free) {
    VisVector_cl window;
    target->GetTargetPoint(window, &vehicle, TARGET_ENTRY_WINDOW, nullptr);
    const EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
    const VisVector_cl from = base != nullptr ? base->mPosition : vehicle.mPosition;
    if (InstallDistance(from, window) > kWindowReach) return UPDATE_ABORT;
  }
  mElapsed += GetSceneLink().StepLength();
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  switch (mState) {
    case 0:
      InstallAnimate(&vehicle, "dlk_support_out");
      ladder.SetTargetObject(free ? nullptr : target);
      if (!free && target->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(target)->mLadderInstalled = true;
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    case 1:
      if (vehicle.IsAnimationFinished()) mState = 2;
      return UPDATE_RUNNING;
    case 2: {
      InstallAnimate(basket, "dlk_basket_down");
      InstallAnimate(ladder.GetPart(VehicleRoleDLK::kCannon), "dlk_basket_down");
      const SceneLink& link = GetSceneLink();
      // Only the server queues the event, so that clients show the basket animation too.
      if (link.IsServerSession() && link.queueEventForClients != nullptr)
        link.queueEventForClients(new MPPlayDLKBasketAnimEvent(vehicle.mID, BLString("dlk_basket_down")));
      mElapsed = 0.0f;
      mState = 3;
      return UPDATE_RUNNING;
    }
    case 3: {
      // A missing basket counts as finished, so it cannot hold the action up forever.
      if (basket != nullptr && !basket->IsAnimationFinished()) return UPDATE_RUNNING;
      ladder.SetInstalled(true);
      if (basket != nullptr && basket->mEntity != nullptr) {
        VisBoundingBox_cl box;
        if (basket->mEntity->GetCustomTraceBBox(box)) {
          // Both corners move down by the same amount, which shifts the box without changing its
          // size. An entity without a custom box is left as it is.
          box.m_vMin.z -= kTraceLowering;
          box.m_vMax.z -= kTraceLowering;
          basket->mEntity->SetCustomTraceBBox(&box);
        }
      }
      return UPDATE_DONE;
    }
    default: return UPDATE_ABORT;
  }
}

int EActionInstall::UpdateCrane(EVehicle& vehicle, VehicleRoleBKF& crane) {
  if (crane.mSupportsOut) return UPDATE_DONE;
  if (mState == 0) {
    // Set before the supports start to move, so the action is no longer marked interruptible while
    // they are half out.
    mInterruptible = false;
    InstallAnimate(&vehicle, "supports_out");
    mState = 1;
    return UPDATE_RUNNING;
  }
  if (mState == 1 && vehicle.IsAnimationFinished()) {
    crane.mSupportsOut = true;
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

void EActionInstall::CraneSound(const EVehicle& vehicle) const {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(kCraneSound), vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z, false);
}

// Claims the point and prepares the vehicle, or aborts before changing either. A blocked area is
// also reported to the player; a point that is taken or already has its bridge is refused
// silently.
int EActionInstall::StartBridge(EVehicle& vehicle, VehicleRoleBLF& bridge, EBridgeInstallPoint& point) {
  const bool free = point.IsAreaFree();
  if (point.mBridgeInstalled || point.mTaken || !free) {
    const SceneLink& link = GetSceneLink();
    if (!free && link.tickerMessageToPlayer != nullptr) link.tickerMessageToPlayer(&vehicle, kBlockedText);
    return UPDATE_ABORT;
  }
  const VisMatrix3x3_cl rotation = point.mArea.mRotation;
  ERouteFinder* router = ERouteFinder::GetInstance();
  // The vehicle is turned to the area's direction if the router finds no collision there, or if
  // there is no router. Otherwise it keeps its heading and the work still begins.
  if (router == nullptr || !router->HasCollision(&vehicle, vehicle.mPosition, rotation, 0, 0.0f)) {
    vehicle.CommitRotation();
    vehicle.SetRotation(rotation);
    vehicle.OnStop();
  }
  bridge.SetSupportsOut(true);
  InstallAnimate(&vehicle, "out");
  mState = 1;
  mElapsed = 0.0f;
  CraneSound(vehicle);
  // Drive commands stay off and the point stays taken until state 24 reverses both, so a new way
  // out of the state machine has to do the same.
  bridge.EnableDriveCommands(false);
  bridge.mInstallPoint = &point;
  point.SetTaken(true);
  return UPDATE_RUNNING;
}

// The bridge: the crane (its rope length against the targets) and the boat
// (its state, which the controller moves on by itself) take turns; each
// state waits for one of them and then starts the next move.
int EActionInstall::UpdateBridge(EVehicle& vehicle, VehicleRoleBLF& bridge) {
  EActor* actor = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (actor == nullptr || actor->mType != ACTOR_BRIDGEINSTALLPOINT) return UPDATE_ABORT;
  auto* point = static_cast<EBridgeInstallPoint*>(actor);
  VisVector_cl place = point->GetTargetPoint(&vehicle, TARGET_INSTALL_FGRB, nullptr);
  const float dx = place.x - vehicle.mPosition.x, dy = place.y - vehicle.mPosition.y;
  // Tested on every step, including in mid-build: with a bounding radius of 400 the vehicle must
  // stay within 600 of the place.
  if (std::sqrt(dx * dx + dy * dy) > 1.5f * vehicle.GetBoundingRadiusXY()) return UPDATE_ABORT;
  const int pontoons = VehicleRoleBLF::PontoonCount(point->mArea.mExtents.x);
  mElapsed += GetSceneLink().StepLength();
  if (mState > kLastBridgeState) return UPDATE_RUNNING;
  const float rope = bridge.RopeLength();
  const bool animationDone = vehicle.IsAnimationFinished();
  // A reference into the role: assigning it below gives the boat its next order, and its later
  // change tells that the order is done.
  int32_t& boat = bridge.mBoatState;
  switch (mState) {
    case 0: return StartBridge(vehicle, bridge, *point);
    case 1:
      if (mElapsed >= kOutPause) mState = 2;
      break;
    case 2:
      if (!animationDone) break;
      bridge.SetRopeTarget(200.0f);
      CraneSound(vehicle);
      mState = 3;
      break;
    case 3:
      // The waits allow 5 units of tolerance around the rope target: 200 counts as reached from
      // 195 upwards, 30 from 35 downwards. A changed target needs its wait changed too.
      if (rope < 195.0f) break;
      bridge.SetRopeTarget(30.0f);
      boat = 1;
      mState = 4;
      break;
    case 4:
      if (rope > 35.0f) break;
      InstallAnimate(&vehicle, "put");
      mState = 5;
      break;
    case 5:
      if (!animationDone) break;
      bridge.SetRopeTarget(100.0f);
      CraneSound(vehicle);
      mState = 6;
      break;
    case 6:
      if (rope < 95.0f) break;
      bridge.SetRopeTarget(10.0f);
      bridge.LaunchBoat(-1);
      boat = 2;
      mState = 7;
      break;
    case 7:
      // Both have to be ready, the boat in state 3 and the rope wound in, before the crane swings
      // back.
      if (boat != 3 || rope > 15.0f) break;
      InstallAnimate(&vehicle, "reset");
      mState = 8;
      break;
    case 8:
      if (!animationDone) break;
      bridge.SetRopeTarget(200.0f);
      CraneSound(vehicle);
      mState = 9;
      break;
    case 9:
      // Start of the round for one pontoon, entered again from state 20. The pontoon is created
      // once the rope is out, and hangs on the hook until state 13.
      if (rope < 195.0f) break;
      bridge.SetRopeTarget(10.0f);
      bridge.CreatePontoon();
      bridge.mPontoonOnHook = true;
      boat = 4;
      mState = 10;
      break;
    case 10:
      if (rope > 15.0f) break;
      InstallAnimate(&vehicle, "put");
      mState = 11;
      break;
    case 11:
      if (!animationDone) break;
      bridge.SetRopeTarget(100.0f);
      CraneSound(vehicle);
      mState = 12;
      break;
    case 12:
      // The boat passes through 4 and 5 here; any other value means it has moved on and the
      // pontoon can be dropped.
      if (boat != 4 && boat != 5) mState = 13;
      break;
    case 13:
      if (rope < 95.0f) break;
      bridge.mPontoonOnHook = false;
      bridge.DropPontoon();
      bridge.SetRopeTarget(10.0f);
      InstallAnimate(&vehicle, "reset");
      mState = 16;
      break;
    case 16:
      // The next order waits for the boat to be back in state 3, or it would overwrite the one
      // still running.
      if (boat != 3) break;
      boat = 7;
      mState = 17;
      break;
    case 17:
      if (boat != 7) mState = 18;
      break;
    case 18:
      boat = 8;
      mState = 19;
      break;
    case 19:
      if (boat != 8 && boat != 9 && boat != 10) mState = 20;
      break;
    case 20:
      // Counted before the comparison, so at least one pontoon is laid. With three needed, counts
      // 1 and 2 return to state 9 and count 3 goes on to state 21.
      ++mPontoonsLaid;
      if (mPontoonsLaid < pontoons) {
        bridge.SetRopeTarget(200.0f);
        CraneSound(vehicle);
        mState = 9;
      } else {
        mState = 21;
      }
      break;
    case 21:
      // The boat's last order and the crane's folding start together; state 22 waits for the boat
      // alone.
      boat = 11;
      bridge.SetRopeTarget(0.0f);
      CraneSound(vehicle);
      InstallAnimate(&vehicle, "in");
      mState = 22;
      break;
    case 22:
      if (boat != 11) mState = 23;
      break;
    case 23:
      bridge.SetSupportsOut(false);
      // Restarts the clock for the closing pause, as mElapsed has been running since StartBridge.
      mElapsed = 0.0f;
      mState = 24;
      break;
    case 24:
      if (mElapsed < kInPause) break;
      bridge.mInstalled = true;
      bridge.EnableDriveCommands(true);
      bridge.ReleaseBoat();
      // The role lets go of the point before it is released and marked as bridged; from then on
      // StartBridge refuses it for any vehicle.
      bridge.mInstallPoint = nullptr;
      point->SetTaken(false);
      point->SetBridgeInstalled();
      return UPDATE_DONE;
    default: break;  // 14 and 15 are never entered
  }
  return UPDATE_RUNNING;
}

void EActionInstall::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

bool EActionInstall::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mPontoonsLaid)) != 0;
}

// Reads in the order SerializeTo writes and assigns nothing until all values pass.
bool EActionInstall::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0, laid = 0;
  float elapsed = 0.0f;
  if (!in.Int(target, "the target") || !in.Int(state, "the state") || !in.Float(elapsed, "the time") ||
      !in.Int(laid, "the pontoons laid"))
    return false;
  // The bound is the bridge's, the longest of the three sequences. A ladder loaded with a state
  // above 3 passes here and is aborted by the default case in UpdateLadder.
  if (state < 0 || state > kLastBridgeState) return in.Fail("the state %d lies outside 0 and %d", state, kLastBridgeState);
  if (laid < 0 || laid > 10000) return in.Fail("%d pontoons laid", laid);
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mTargetId = target;
  mState = state;
  mElapsed = elapsed;
  mPontoonsLaid = laid;
  return true;
}

EActionInstall* EGenericObject::PushActionInstall(int mode, EActor* target) {
  return PushAction<EActionInstall>(mode, target);
}
