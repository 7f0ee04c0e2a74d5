/*
 * Moves a vehicle's ladder by fixed amounts per update until its basket suits the target. Update
 * is a state machine: state 0 draws the ladder in, Recompute then works out the pose, and states 1
 * to 3 bring pitch, yaw and extension to it in turn. The person who owns the action must be in a
 * vehicle with such a ladder, or Update aborts. A sound loop runs from the first update that finds
 * a move needed until the action is destroyed.
 */
#include "actions/eactionturnbase.h"

#include <algorithm>
#include <cmath>

#include "actions/actioncallback.h"
#include "actions/actionloop.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/escene.h"

namespace {

bool TurnTargetIsHouse(const EGenericObject& target) { return target.mType == ACTOR_HOUSE || target.mType == ACTOR_OPEN_HOUSE; }

}  // namespace

// The class has no End() of its own, so destroying the action is what silences the loop.
EActionTurnBase::~EActionTurnBase() { StopActionLoop(mSound); }

unsigned char EActionTurnBase::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTurnBase::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mState = 0;
  mRecompute = false;
  mPrepared = false;
  mPitch = -30.0f;
  mYaw = 0.0f;
  mExtension = 0.0f;
  mMinExtension = 30.0f;
  return true;
}

VehicleRoleDLK* EActionTurnBase::Ladder(EVehicle*& vehicle) const {
  vehicle = nullptr;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return nullptr;
  vehicle = static_cast<EPerson*>(mOwner)->GetEnteredCar();
  return LadderRoleOf(vehicle);
}

bool EActionTurnBase::NeedsToTurn() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  EVehicle* vehicle = nullptr;
  VehicleRoleDLK* ladder = Ladder(vehicle);
  if (target == nullptr || vehicle == nullptr) return true;
  if (ladder == nullptr) return true;
  const bool house = TurnTargetIsHouse(*target);
  const VisVector_cl p = target->GetTargetPoint(house ? vehicle : nullptr, house ? TARGET_DLK_EXTINGUISH : TARGET_EXTINGUISH,
                                                nullptr);
  const LadderPose pose = ComputeLadderPose(*vehicle, *ladder, p, false);
  const float yaw = LadderYawToward(pose.yaw, ladder->mTurn);
  // Close enough means less than 5 off in pitch, 10 in yaw and 50 in extension, all three
  // together: 4, 9 and 40 need no turn, while 6, 0 and 0 do.
  if (std::fabs(pose.pitch - ladder->mElevation) < 5.0f && std::fabs(yaw - ladder->mTurn) < 10.0f &&
      std::fabs(pose.extension) < 50.0f)
    return false;
  // At full length with a pose that asks for more, the answer is that no turn is needed, even when
  // pitch or yaw are off.
  return !(ladder->mExtension == ladder->GetMaxExtension() && pose.extension > 0.0f);
}

int EActionTurnBase::Recompute(EVehicle& vehicle, VehicleRoleDLK& ladder, EGenericObject& target) {
  mRecompute = false;
  const bool houseFire = TurnTargetIsHouse(target) && target.IsBurning();
  const VisVector_cl p = target.GetTargetPoint(houseFire ? &vehicle : nullptr,
                                               houseFire ? TARGET_DLK_EXTINGUISH : TARGET_EXTINGUISH, nullptr);
  const LadderPose pose = ComputeLadderPose(vehicle, ladder, p, true);
  // A negative extension stands for no usable pose. The action then aborts if the ladder has a
  // target object and otherwise ends as done.
  if (pose.extension < 0.0f) return ladder.GetTargetObject() != nullptr ? UPDATE_ABORT : UPDATE_DONE;
  mPitch = pose.pitch;
  mYaw = LadderYawToward(pose.yaw, ladder.mTurn);
  // Never shorter than mMinExtension: with 30, a high pose asking for 12 gets 30 and one asking
  // for 80 gets 80, while a pose that is not high gets 30 whatever it asks.
  mExtension = pose.high ? std::max(pose.extension, mMinExtension) : mMinExtension;
  return UPDATE_RUNNING;
}

int EActionTurnBase::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr) return UPDATE_ABORT;
  EVehicle* vehicle = nullptr;
  VehicleRoleDLK* ladder = Ladder(vehicle);
  // Only the basket of a turntable ladder turns.
  if (ladder == nullptr) return UPDATE_ABORT;
  // Checked on the first update only; the flag is saved, so a loaded action goes on with its state
  // instead of judging the need again.
  if (!mPrepared) {
    mPrepared = true;
    if (!NeedsToTurn()) return UPDATE_DONE;
    StopActionLoop(mSound);
    mSound = StartActionLoop(kLoopSound, mOwner->mPosition);
  }
  if (mRecompute) {
    const int result = Recompute(*vehicle, *ladder, *target);
    if (result != UPDATE_RUNNING) return result;
  }
  switch (mState) {
    case 0:
      if (ladder->mExtension > mMinExtension) {
        ladder->Extend(-2.0f);
      } else {
        mState = 1;
        // The pose is computed on the next update, with the ladder drawn in, and then kept: a
        // target that moves later is not followed.
        mRecompute = true;
      }
      return UPDATE_RUNNING;
    case 1:
      if (std::fabs(ladder->mElevation - mPitch) < 2.0f) mState = 2;
      else ladder->Elevate(ladder->mElevation > mPitch ? -1.0f : 1.0f);
      return UPDATE_RUNNING;
    case 2:
      // The step is no larger than the tolerance allows: a gap of 5 shrinks to 3, then to 1, and
      // the state ends without swinging back and forth.
      if (std::fabs(ladder->mTurn - mYaw) < 2.0f) mState = 3;
      else ladder->Turn(mYaw > ladder->mTurn ? 2.0f : -2.0f);
      return UPDATE_RUNNING;
    case 3:
      if (std::fabs(ladder->mExtension - mExtension) < 2.0f) mState = 4;
      else ladder->Extend(mExtension > ladder->mExtension ? 2.0f : -2.0f);
      return UPDATE_RUNNING;
    case 4: return UPDATE_DONE;
    default: return UPDATE_ABORT;
  }
}

void EActionTurnBase::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mState;
}

bool EActionTurnBase::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mState);
  archive.Write(mRecompute);
  archive.Write(mPitch);
  archive.Write(mYaw);
  archive.Write(mExtension);
  archive.Write(mMinExtension);
  archive.Write(mPrepared);
  return archive.Write(mSound) != 0;
}

bool EActionTurnBase::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0, sound = 0;
  bool recompute = false, prepared = false;
  float pitch = 0.0f, yaw = 0.0f, extension = 0.0f, least = 0.0f;
  if (!in.Int(target, "the target") || !in.Int(state, "the state") || !in.Bool(recompute, "the recompute flag") ||
      !in.Float(pitch, "the pitch") || !in.Float(yaw, "the yaw") || !in.Float(extension, "the extension") ||
      !in.Float(least, "the least extension") || !in.Bool(prepared, "the first step") || !in.Int(sound, "the loop"))
    return false;
  // Update handles only states 0 to 4, and a pose value that is not finite would never come within
  // a state's tolerance.
  if (state < 0 || state > 4 || !std::isfinite(pitch) || !std::isfinite(yaw) || !std::isfinite(extension) ||
      !std::isfinite(least))
    return in.Fail("state %d or a pose out of range", int(state));
  mTargetId = target;
  mState = state;
  mRecompute = recompute;
  mPitch = pitch;
  mYaw = yaw;
  mExtension = extension;
  mMinExtension = least;
  mPrepared = prepared;
  StopActionLoop(mSound);
  // The saved handle only tells that a loop was playing; a new loop is started at the owner and
  // brings its own handle.
  if (sound != 0 && mOwner != nullptr) mSound = StartActionLoop(kLoopSound, mOwner->mPosition);
  return true;
}

EActionTurnBase* EGenericObject::PushActionTurnBase(int mode, EGenericObject* target) {
  return PushAction<EActionTurnBase>(mode, target);
}
