/*
 * Lets the owner question a person in two phases told apart by mFirstStep. The first Update checks
 * reach and role, halts the person, sends an answer to the ticker and starts the talking
 * animation. Later calls only wait for that animation or the step limit, then return the owner to
 * idle. Flag and counter are saved, so a loaded talk does not ask again.
 */
#include "actions/eactionaskperson.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionAskPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionAskPerson::Init(EGenericObject* owner, EGenericObject* person) {
  if (person == nullptr || !SetOwner(owner)) return false;
  mTargetId = person->mID;
  mStepCount = 0;
  return true;
}

int EActionAskPerson::Update() {
  // The lookup is repeated in each step, so the talk also aborts if the person vanishes midway.
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (mOwner == nullptr || person == nullptr) return UPDATE_ABORT;
  if (!mFirstStep) {
    // The counter starts at 1 in the first step, so at most 49 more steps keep running; at 50 the
    // talk ends even if the animation has not.
    if (!mOwner->IsAnimationFinished() && mStepCount < kMaxSteps) {
      ++mStepCount;
      return UPDATE_RUNNING;
    }
    if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
    return UPDATE_DONE;
  }
  // Reach and readiness are tested only before the talk starts; moving apart later does not break
  // it off.
  if (!person->CanBeAsked() || mOwner->GetBoundingRadiusDistXYToObject(person) > kReach) return UPDATE_ABORT;
  // The role info handles a gangster's reaction, and the abort skips the turn, the ticker and the
  // animation below.
  if (person->GetRole() == ROLE_GANGSTER) {
    if (mOwner->mType == ACTOR_PERSON && person->GetRoleInfo() != nullptr)
      person->GetRoleInfo()->OnAskPerson(static_cast<EPerson*>(mOwner));
    return UPDATE_ABORT;
  }
  // The turn starts a new list and the wait is appended behind it; in the other order the new list
  // would discard the wait.
  person->PushActionTurnTo(ACTION_NEWLIST, mOwner, 0.0f);
  person->PushActionWait(ACTION_APPEND, kStandStill);
  const BLString answer = person->GetRandomMessage().ToNarrow();
  const SceneLink& link = GetSceneLink();
  // An empty answer sends no message, but the talk goes on.
  if (answer.Length() > 0 && link.tickerMessageToPlayer != nullptr) link.tickerMessageToPlayer(mOwner, answer.Text());
  if (mOwner->mType == ACTOR_PERSON) {
    auto* owner = static_cast<EPerson*>(mOwner);
    if (owner->mEquipment == EQUIP_MEGAPHONE) owner->RemoveEquipment();
  }
  mOwner->SetAnimation(BLString("talkto"), true, false, false);
  mStepCount = 1;
  mFirstStep = false;
  return UPDATE_RUNNING;
}

void EActionAskPerson::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionAskPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFirstStep);
  return archive.Write(static_cast<int>(mStepCount)) != 0;
}

bool EActionAskPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0, steps = 0;
  bool first = true;
  if (!in.Int(target, "the person") || !in.Bool(first, "the first step") || !in.Int(steps, "the step count"))
    return false;
  mTargetId = target;
  mFirstStep = first;
  mStepCount = steps;
  return true;
}

EActionAskPerson* EGenericObject::PushActionAskPerson(int mode, EGenericObject* person) {
  return PushAction<EActionAskPerson>(mode, person);
}
