#include "actions/eactioninstall.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroleblf.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionInstall::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionInstall::Bind(EGenericObject* owner, int32_t targetId) {
  if (!SetOwner(owner)) return false;
  mTargetId = targetId;
  mState = 0;
  mElapsed = 0.0f;
  mPontoonsLaid = 0;
  return true;
}

bool EActionInstall::Init(EGenericObject* owner, EGenericObject* target) {
  return target != nullptr && Bind(owner, target->mID);
}

bool EActionInstall::Init(EGenericObject* owner, EBridgeInstallPoint* point) {
  return point != nullptr && Bind(owner, point->mID);
}

int EActionInstall::Update() {
  EVehicle* vehicle = LadderVehicleOf(mOwner);
  if (vehicle == nullptr) return UPDATE_ABORT;
  if (VehicleRoleDLK* ladder = LadderRoleOf(vehicle)) return UpdateLadder(*vehicle, *ladder);
  if (CraneRoleOf(vehicle) != nullptr) return UpdateCrane(*vehicle);
  if (VehicleRoleBLF* boat = PontoonRoleOf(vehicle)) return UpdatePontoons(*vehicle, *boat);
  return UPDATE_ABORT;
}

int EActionInstall::UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder) {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr) return UPDATE_ABORT;
  if (ladder.mInstalled) return UPDATE_DONE;
  const bool freeStanding = target == &vehicle;
  if (mState == 0 && !freeStanding) {
    EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
    const VisVector_cl from = base != nullptr ? base->mPosition : vehicle.mPosition;
    const VisVector_cl window = target->GetTargetPoint(&vehicle, TARGET_ENTRY_WINDOW, nullptr);
    if ((window - from).GetLength() > kWindowReach) return UPDATE_ABORT;
  }
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      vehicle.SetAnimation(BLString("dlk_support_out"), true, false, false);
      ladder.SetTargetObject(freeStanding ? nullptr : target);
      if (!freeStanding && target->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(target)->mLadderInstalled = true;
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    case 1:
      if (vehicle.IsAnimationFinished()) mState = 2;
      return UPDATE_RUNNING;
    case 2:
      PlayBasketAnimation(vehicle, ladder, BLString("dlk_basket_down"));
      mElapsed = 0.0f;
      mState = 3;
      return UPDATE_RUNNING;
    case 3: {
      EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
      if (basket != nullptr && !basket->IsAnimationFinished()) return UPDATE_RUNNING;
      ladder.SetInstalled(true);
      LowerBasketTraceBox(ladder, kBasketTraceDrop);
      return UPDATE_DONE;
    }
    default: return UPDATE_ABORT;
  }
}

int EActionInstall::UpdateCrane(EVehicle& vehicle) {
  VehicleRoleBKF& crane = *CraneRoleOf(&vehicle);
  if (crane.mSupportsOut) return UPDATE_DONE;
  if (mState == 0) {
    mInterruptible = false;
    vehicle.SetAnimation(BLString("supports_out"), true, false, false);
    mState = 1;
    return UPDATE_RUNNING;
  }
  if (mState == 1 && vehicle.IsAnimationFinished()) {
    crane.mSupportsOut = true;
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

void EActionInstall::CraneSound(EVehicle& vehicle) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(kCraneSound), vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z, false);
}

int EActionInstall::StartBridge(EVehicle& vehicle, VehicleRoleBLF& boat, EBridgeInstallPoint& point) {
  const bool free = point.IsAreaFree();
  if (point.mBridgeInstalled || point.mTaken || !free) {
    if (!free) {
      SceneLink& link = GetSceneLink();
      if (link.tickerMessageToPlayer != nullptr) link.tickerMessageToPlayer(&vehicle, "ALLM_FGRB_BLOCKED");
    }
    return UPDATE_ABORT;
  }
  const VisMatrix3x3_cl& m = point.mArea.mRotation;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router != nullptr && !router->HasCollision(&vehicle, vehicle.mPosition, m, 0, 0.0f)) {
    vehicle.CommitRotation();
    vehicle.SetRotation(m);
    vehicle.UpdatePlacement();
  }
  boat.SetSupportsOut(true);
  vehicle.SetAnimation(BLString("out"), true, false, false);
  mState = 1;
  mElapsed = 0.0f;
  CraneSound(vehicle);
  boat.EnableDriveCommands(false);
  boat.mInstallPoint = &point;
  point.SetTaken(true);
  return UPDATE_RUNNING;
}

int EActionInstall::UpdatePontoons(EVehicle& vehicle, VehicleRoleBLF& boat) {
  EActor* actor = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (actor == nullptr || actor->mType != ACTOR_BRIDGEINSTALLPOINT) return UPDATE_ABORT;
  auto& point = *static_cast<EBridgeInstallPoint*>(actor);
  const VisVector_cl place = point.GetTargetPoint(&vehicle, TARGET_INSTALL_FGRB, nullptr);
  const float dx = vehicle.mPosition.x - place.x, dy = vehicle.mPosition.y - place.y;
  if (std::sqrt(dx * dx + dy * dy) > 1.5f * vehicle.GetBoundingRadiusXY()) return UPDATE_ABORT;
  const int pontoons = VehicleRoleBLF::PontoonCount(point.mArea.mExtents.x);
  mElapsed += GetSceneLink().StepLength();
  if (mState > 24) return UPDATE_RUNNING;
  const float height = boat.RopeLength();
  const bool animated = vehicle.IsAnimationFinished();
  auto crane = [&](float target, bool sound) {
    boat.SetRopeTarget(target);
    if (sound) CraneSound(vehicle);
  };
  switch (mState) {
    case 0: return StartBridge(vehicle, boat, point);
    case 1: if (mElapsed >= kOutPause) mState = 2; break;
    case 2: if (animated) { crane(200.0f, true); mState = 3; } break;
    case 3: if (height >= 195.0f) { crane(30.0f, false); boat.mBoatState = 1; mState = 4; } break;
    case 4: if (height <= 35.0f) { vehicle.SetAnimation(BLString("put"), true, false, false); mState = 5; } break;
    case 5: if (animated) { crane(100.0f, true); mState = 6; } break;
    case 6:
      if (height >= 95.0f) {
        crane(10.0f, false);
        boat.LaunchBoat(-1);
        boat.mBoatState = 2;
        mState = 7;
      }
      break;
    case 7:
      if (boat.mBoatState == 3 && height <= 15.0f) {
        vehicle.SetAnimation(BLString("reset"), true, false, false);
        mState = 8;
      }
      break;
    case 8: if (animated) { crane(200.0f, true); mState = 9; } break;
    case 9:
      if (height >= 195.0f) {
        crane(10.0f, false);
        boat.CreatePontoon();
        boat.mPontoonOnHook = true;
        boat.mBoatState = 4;
        mState = 10;
      }
      break;
    case 10: if (height <= 15.0f) { vehicle.SetAnimation(BLString("put"), true, false, false); mState = 11; } break;
    case 11: if (animated) { crane(100.0f, true); mState = 12; } break;
    case 12: if (boat.mBoatState != 4 && boat.mBoatState != 5) mState = 13; break;
    case 13:
      if (height >= 95.0f) {
        boat.mPontoonOnHook = false;
        boat.DropPontoon();
        crane(10.0f, false);
        vehicle.SetAnimation(BLString("reset"), true, false, false);
        mState = 16;
      }
      break;
    case 16: if (boat.mBoatState == 3) { boat.mBoatState = 7; mState = 17; } break;
    case 17: if (boat.mBoatState != 7) mState = 18; break;
    case 18: boat.mBoatState = 8; mState = 19; break;
    case 19: if (boat.mBoatState != 8 && boat.mBoatState != 9 && boat.mBoatState != 10) mState = 20; break;
    case 20:
      ++mPontoonsLaid;
      if (mPontoonsLaid < pontoons) {
        crane(200.0f, true);
        mState = 9;
      } else {
        mState = 21;
      }
      break;
    case 21:
      boat.mBoatState = 11;
      crane(0.0f, true);
      vehicle.SetAnimation(BLString("in"), true, false, false);
      mState = 22;
      break;
    case 22: if (boat.mBoatState != 11) mState = 23; break;
    case 23: boat.SetSupportsOut(false); mElapsed = 0.0f; mState = 24; break;
    case 24:
      if (mElapsed < kInPause) break;
      boat.mInstalled = true;
      boat.EnableDriveCommands(true);
      boat.ReleaseBoat();
      boat.mInstallPoint = nullptr;
      point.SetTaken(false);
      point.SetBridgeInstalled();
      return UPDATE_DONE;
    default: break;  // 14 and 15 are never entered
  }
  return UPDATE_RUNNING;
}

void EActionInstall::End(bool) {
  VehicleRoleBLF* boat = PontoonRoleOf(mOwner);
  if (boat == nullptr || mState < 1 || mState > 24 || boat->mInstallPoint == nullptr) return;
  boat->EnableDriveCommands(true);
  boat->mInstallPoint->SetTaken(false);
  boat->mInstallPoint = nullptr;
}

void EActionInstall::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionInstall::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mState);
  archive.Write(mElapsed);
  return archive.Write(mPontoonsLaid) != 0;
}

bool EActionInstall::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0, laid = 0;
  float elapsed = 0.0f;
  if (!in.Int(target, "the target") || !in.Int(state, "the state") || !in.Float(elapsed, "the time") ||
      !in.Int(laid, "the pontoons laid"))
    return false;
  if (state < 0 || state > 24 || laid < 0 || !std::isfinite(elapsed))
    return in.Fail("state %d, %d pontoons out of range", int(state), int(laid));
  mTargetId = target;
  mState = state;
  mElapsed = elapsed;
  mPontoonsLaid = laid;
  return true;
}

EActionInstall* EGenericObject::PushActionInstall(int mode, EGenericObject* target) {
  return PushAction<EActionInstall>(mode, target);
}

EActionInstall* EGenericObject::PushActionInstall(int mode, EBridgeInstallPoint* point) {
  if (PontoonRoleOf(this) == nullptr) return nullptr;
  return PushAction<EActionInstall>(mode, point);
}
