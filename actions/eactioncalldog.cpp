/*
 * Makes a dog follow the action's owner, in a single step. Update works on the dog named by
 * mTargetId, or first lets FindFreeDog choose one when that id is the owner's own. It then gives
 * the dog a path-following action and, if the owner has no linked person, a linking action after
 * it. The work afterwards lies with the dog's own action list, so this action finishes at once
 * whether or not a dog was found.
 */
#include "actions/eactioncalldog.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlinkperson.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personrolesquad.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionCallDog::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCallDog::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || owner == nullptr || target == nullptr) return false;
  mTargetId = target->mID;
  return true;
}

EPerson* EActionCallDog::FindFreeDog(const EGenericObject& leader) {
  if (gScene == nullptr) return nullptr;
  EPerson* best = nullptr;
  // Larger than any distance expected in a scene, so the first dog that passes the tests is taken.
  float bestDistance = 1e30f;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // The animation "bark" is what tells a dog from other persons.
    if (person == nullptr || !person->HasAnimation(BLString("bark")) || person->mArrested ||
        person->GetState() != EPerson::PERSONSTATE_NORMAL)
      continue;
    const float d = (person->mPosition - leader.mPosition).GetLength();
    // Strictly nearer: with dogs at 40, 25 and 25 the first one at 25 stays chosen.
    if (d < bestDistance) {
      best = person;
      bestDistance = d;
    }
  }
  return best;
}

int EActionCallDog::Update() {
  // The owner as target means "find one". The result replaces the id, with 0 for no dog, which the
  // lookup below treats as no object.
  if (mOwner != nullptr && mTargetId == mOwner->mID) {
    EPerson* dog = FindFreeDog(*mOwner);
    mTargetId = dog != nullptr ? dog->mID : 0;
  }
  EGenericObject* object = gScene != nullptr && mTargetId != 0 ? gScene->GetObject(mTargetId) : nullptr;
  if (mOwner == nullptr || object == nullptr || object->mType != ACTOR_PERSON) return kFinished;
  auto* dog = static_cast<EPerson*>(object);
  // Follows the leader; the push refuses a rigid body or a head that may not be interrupted.
  dog->PushAction<EActionFindPath>(ACTION_NEWLIST, mOwner, static_cast<int>(TARGET_FOLLOW), 0.0f, 10.0f, 100.0f);
  // Appended, so that it stands behind the following action, whose new list would otherwise drop
  // it.
  if (mOwner->mLinkedPersonID == -1) dog->PushActionLinkPerson(ACTION_APPEND, mOwner);
  // The role is checked first because the role info is cast to PersonRoleSquad unchecked.
  if (dog->IsRescueDog() && dog->GetRole() == ROLE_SQUAD)
    static_cast<PersonRoleSquad*>(dog->GetRoleInfo())->mDogState = 3;
  return kFinished;
}

void EActionCallDog::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionCallDog::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFlag);
  return !archive.IsDamaged();
}

bool EActionCallDog::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Locals keep the action unchanged if either value cannot be read.
  int32_t target = 0;
  bool flag = true;
  if (!in.Int(target, "the dog") || !in.Bool(flag, "the flag")) return false;
  mTargetId = target;
  mFlag = flag;
  return true;
}

EActionCallDog* EGenericObject::PushActionCallDog(int mode, EGenericObject* target) {
  return PushAction<EActionCallDog>(mode, target);
}
