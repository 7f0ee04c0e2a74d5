/*
 * Moves the ladder from its present pose to a goal pose in fixed stages: a short way out, pitch,
 * yaw, then full extension. SetOwner fills in the rest pose, and the first Update calls Prepare,
 * which replaces it with a pose aimed at the house window if the ladder is docked. After that each
 * call moves one part by one step until its goal is reached. The last stage marks the ladder as
 * raised and tells an open house that an occupied basket has arrived.
 */
#include "actions/eactionbasketup.h"

#include <algorithm>
#include <cmath>

#include "actions/actioncallback.h"
#include "actions/actionloop.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"

EActionBasketUp::~EActionBasketUp() { StopActionLoop(mSound); }

unsigned char EActionBasketUp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionBasketUp::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mState = 0;
  // True means that Prepare has still to run; Prepare sets it to false, so the goal is worked out
  // once.
  mPrepared = true;
  mPitch = -30.0f;
  mYaw = 0.0f;
  mExtension = 50.0f;
  mRaise = 30.0f;
  return true;
}

// Needs an owner with a ladder role, which Update checks first, because the role is dereferenced
// without a test. Without a docked house only the sound is started and the rest pose stays.
void EActionBasketUp::Prepare() {
  mPrepared = false;
  EVehicle* vehicle = LadderVehicleOf(mOwner);
  VehicleRoleDLK& ladder = *LadderRoleOf(mOwner);
  EGenericObject* house = ladder.GetTargetObject();
  if (house != nullptr) {
    EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
    EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
    const VisVector_cl b = base != nullptr ? base->mPosition : vehicle->mPosition;
    const VisVector_cl k = basket != nullptr ? basket->mPosition : b;
    VisVector_cl p = house->GetTargetPoint(nullptr, TARGET_ENTRY_WINDOW, nullptr);
    p = TraceLadderPhysics(ladder, b, p);
    p.z += 25.0f;
    if (basket != nullptr && basket->mEntity != nullptr) basket->mEntity->SetTraceAccuracy(2);
    for (int part = VehicleRoleDLK::kSegment1; part <= VehicleRoleDLK::kSegment4; ++part)
      if (EGenericObject* segment = ladder.GetPart(part); segment != nullptr && segment->mEntity != nullptr)
        segment->mEntity->SetTraceAccuracy(7);
    const VisVector_cl v = p - b;
    const float length = v.GetLength();
    // The distance from turntable to basket, less 40, is taken off the way to the goal. With a
    // goal 400 away and the basket at 100, the extension is 400 - 60 = 340, unless the ladder's
    // maximum is lower.
    mExtension = std::min(length - ((b - k).GetLength() - 40.0f), ladder.GetMaxExtension());
    // The arc cosine gives the angle from the vertical, and less 90 it becomes negative above the
    // horizon: a ratio of 0.5 gives 60 - 90 = -30. The clamp keeps rounding from leaving the range
    // of acos; a zero length keeps the default pitch.
    if (length > 0.0f) mPitch = std::acos(std::clamp(v.z / length, -1.0f, 1.0f)) * 57.29578f - 90.0f;
    mYaw = LadderYawOf(*vehicle, v);
  }
  StopActionLoop(mSound);
  mSound = StartActionLoop(kLoopSound, mOwner->mPosition);
}

int EActionBasketUp::Update() {
  VehicleRoleDLK* ladder = LadderRoleOf(mOwner);
  if (ladder == nullptr) return UPDATE_ABORT;
  if (mPrepared) Prepare();
  switch (mState) {
    case 0:
      ladder->mMoving = true;
      // Moving out to 30 first brings the basket clear before pitch and yaw change; from 0 that
      // takes 15 steps.
      if (mRaise > ladder->mExtension) ladder->Extend(2.0f);
      else mState = 1;
      return UPDATE_RUNNING;
    case 1:
      if (ladder->mElevation > mPitch) ladder->Elevate(-1.0f);
      else mState = 2;
      return UPDATE_RUNNING;
    case 2:
      // The sign of the goal picks the direction, and the turn stops once the goal is reached or
      // passed: for a yaw of 5 it goes 2, 4, 6.
      if (mYaw > 0.0f ? mYaw > ladder->mTurn : mYaw < ladder->mTurn) ladder->Turn(mYaw > 0.0f ? 2.0f : -2.0f);
      else mState = 3;
      return UPDATE_RUNNING;
    case 3: {
      if (mExtension > ladder->mExtension) {
        ladder->Extend(2.0f);
        return UPDATE_RUNNING;
      }
      mState = 4;
      EGenericObject* docked = ladder->GetTargetObject();
      // An empty basket does not count as arrived. The flag is set before the house updates its
      // state, and EActionBasketDown clears it again.
      if (docked != nullptr && docked->mType == ACTOR_OPEN_HOUSE && ladder->GetOccupant() != nullptr) {
        auto* house = static_cast<EOpenHouse*>(docked);
        house->mLadderBasketAtHouse = true;
        house->UpdateOpenCloseState();
      }
      ladder->mMoving = false;
      ladder->mRaised = true;
      return UPDATE_RUNNING;
    }
    case 4: return UPDATE_DONE;
    default: return UPDATE_ABORT;
  }
}

void EActionBasketUp::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mState;
}

bool EActionBasketUp::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mState);
  archive.Write(mPrepared);
  archive.Write(mPitch);
  archive.Write(mYaw);
  archive.Write(mExtension);
  archive.Write(mRaise);
  return archive.Write(mSound) != 0;
}

bool EActionBasketUp::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, sound = 0;
  bool prepared = true;
  float pitch = 0.0f, yaw = 0.0f, extension = 0.0f, raise = 0.0f;
  if (!in.Int(state, "the state") || !in.Bool(prepared, "the first step") || !in.Float(pitch, "the pitch") ||
      !in.Float(yaw, "the yaw") || !in.Float(extension, "the extension") || !in.Float(raise, "the raise") ||
      !in.Int(sound, "the loop"))
    return false;
  // An infinite goal could never be reached and would keep its stage running, so only finite poses
  // are accepted.
  if (state < 0 || state > 4 || !std::isfinite(pitch) || !std::isfinite(yaw) || !std::isfinite(extension) ||
      !std::isfinite(raise))
    return in.Fail("state %d or a pose out of range", int(state));
  mState = state;
  mPrepared = prepared;
  mPitch = pitch;
  mYaw = yaw;
  mExtension = extension;
  mRaise = raise;
  StopActionLoop(mSound);
  // The old handle serves only as a sign that the loop was on; the sound is started afresh at the
  // owner.
  if (sound != 0 && mOwner != nullptr) mSound = StartActionLoop(kLoopSound, mOwner->mPosition);
  return true;
}

EActionBasketUp* EGenericObject::PushActionBasketUp(int mode) { return PushAction<EActionBasketUp>(mode); }
