/*
 * Lets a unit take hold of another object and begin dragging it. In state 0, Update checks the
 * reach, turns the owner, starts the animations and ties the two objects together; in state 1 it
 * only waits for the owner's animation to finish. The target is kept as an id and looked up in the
 * scene when needed, so no pointer to it is held between steps. Saves carry the target id and the
 * state after the base action's own data.
 */
#include "actions/eactionpull.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

unsigned char EActionPull::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPull::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mState = 0;
  return true;
}

int EActionPull::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  if (mState != 0) return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
  // A target that no longer resolves skips the hold, but the state still becomes 1, so the action
  // ends when the owner's animation does.
  if (EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr) {
    ERouteFinder* router = ERouteFinder::GetInstance();
    VisVector_cl nearest;
    float distance = 0.0f;
    if (router == nullptr || !router->GetDistanceToObject(target, mOwner->mPosition, nearest, &distance))
      return UPDATE_DONE;
    // The length of the vector filled in by the router decides: 100 still holds, while 100.5 ends
    // the action as done with nothing attached.
    if (nearest.GetLength() > kReach) return UPDATE_DONE;
    const VisVector_cl from(target->mPosition.x, target->mPosition.y, target->mPosition.z);
    // Both points take the target's height, which keeps the turn level: a target at (0, 0, 5) and
    // an owner at (3, 4, 9) give the direction (3, 4, 0).
    const VisVector_cl to(mOwner->mPosition.x, mOwner->mPosition.y, target->mPosition.z);
    mOwner->SetRotation(VisMath_cl::MatrixLookAt(from, to, VisVector_cl(0.0f, 0.0f, 1.0f)));
    if (mOwner->mPrototype != nullptr) mOwner->mPrototype->SetAnimationMode(BLString("dragheavyobj"), 1);
    mOwner->SetAnimation(BLString("getheavyobj"), false, true, false);
    mOwner->SetPulledObject(target->mID);
    target->SetCarriedBy(mOwner, false);
    const SceneLink& link = GetSceneLink();
    if (link.missionStartPull != nullptr) link.missionStartPull(target);
    if (mOwner->mType == ACTOR_PERSON) {
      auto* person = static_cast<EPerson*>(mOwner);
      person->PlayReasonSample("push", person->GetVoiceNumber());
    }
  }
  mState = 1;
  return UPDATE_RUNNING;
}

void EActionPull::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionPull::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  return archive.Write(static_cast<int>(mState)) != 0;
}

bool EActionPull::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read into locals first, so a failed read or a bad state leaves mTargetId and mState as they
  // were.
  int32_t target = -1, state = 0;
  if (!in.Int(target, "the target") || !in.Int(state, "the state")) return false;
  if (state < 0 || state > 1) return in.Fail("the state %d lies outside 0 and 1", state);
  mTargetId = target;
  mState = state;
  return true;
}

EActionPull* EGenericObject::PushActionPull(int mode, EGenericObject* target) {
  return PushAction<EActionPull>(mode, target);
}
