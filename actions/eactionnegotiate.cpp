/*
 * Plays a talking animation on a person for a fixed time, with or without a megaphone depending on
 * the target. Init keeps the target's id, and Update looks the object up again in each step, so a
 * target that disappears aborts the talk. The first step checks the reach, picks the animation and
 * sets the timer; the steps after it count down. Both the normal end and End return the person to
 * its idle animation.
 */
#include "actions/eactionnegotiate.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionNegotiate::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionNegotiate::Init(EGenericObject* owner, EGenericObject* target) {
  if (target == nullptr || !SetOwner(owner)) return false;
  mTimeLeft = 0.0f;
  mTargetId = target->mID;
  return true;
}

int EActionNegotiate::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (mOwner == nullptr || target == nullptr) return UPDATE_ABORT;
  if (mFirstStep) {
    if (mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
    auto* owner = static_cast<EPerson*>(mOwner);
    const float reach = target->mType == ACTOR_OPEN_HOUSE ? kHouseReach : kReach;
    // The reach is tested in the first step alone, so a target that walks off later does not break
    // the talk. A distance equal to the reach still passes.
    if (owner->GetBoundingRadiusDistXYToObject(target) > reach) return UPDATE_ABORT;
    mFirstStep = false;
    if (target->mType == ACTOR_PERSON) {
      // Equipment and animation are chosen together with the time: hands free and 3 s for a
      // person, megaphone and 5 s for anything else.
      owner->RemoveEquipment();
      owner->SetAnimation(BLString("talkto"), true, false, false);
      mTimeLeft = kTalkTime;
    } else {
      owner->SetEquipment(EQUIP_MEGAPHONE);
      owner->SetAnimation(BLString("talkmegaphone"), true, false, false);
      mTimeLeft = kMegaphoneTime;
    }
  }
  // The first step already uses up time. With steps of 0.1 s, float rounding may leave a rest such
  // as 0.0001 after the last one; the limit of 0.001 ends the talk there instead of running one
  // step more.
  mTimeLeft -= GetSceneLink().StepLength();
  // Within a hundredth of a step of the end counts as the end.
  if (mTimeLeft > 0.01f * GetSceneLink().StepLength()) return UPDATE_RUNNING;
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  return UPDATE_DONE;
}

void EActionNegotiate::End(bool aborted) {
  (void)aborted;
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionNegotiate::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionNegotiate::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFirstStep);
  return archive.Write(mTimeLeft) != 0;
}

bool EActionNegotiate::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0;
  bool first = true;
  float left = 0.0f;
  if (!in.Int(target, "the target") || !in.Bool(first, "the first step") || !in.Float(left, "the time left"))
    return false;
  // A NaN would fail the comparison in Update and end the talk at once, while an infinite rest
  // would never run down.
  if (!std::isfinite(left)) return in.Fail("the time left is not a number");
  mTargetId = target;
  mFirstStep = first;
  mTimeLeft = left;
  return true;
}

EActionNegotiate* EGenericObject::PushActionNegotiate(int mode, EGenericObject* target) {
  return PushAction<EActionNegotiate>(mode, target);
}
