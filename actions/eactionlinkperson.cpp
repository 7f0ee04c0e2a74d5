/*
 * Links a person to the owner in a single Update, which never answers that it is still running.
 * The target is held by id and looked up again at that moment, so a person who has left the scene
 * aborts the action. An owner that is a dog only pushes the same action onto the person with the
 * roles swapped; that second action then does the linking through the ordinary branch.
 */
#include "actions/eactionlinkperson.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personrolesquad.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Nothing but the "bark" animation tells a dog from other persons here.
bool LinkPersonIsDog(const EGenericObject* object) {
  return object->mType == ACTOR_PERSON && object->HasAnimation(BLString("bark"));
}

}  // namespace

// The in-game information panel shows the unit afresh while it is the
// local player's only selected unit.
void RefreshShownObjectInfo(EGenericObject* unit) {
  const SceneLink& link = GetSceneLink();
  if (unit == nullptr || link.showObjectInfo == nullptr || gScene == nullptr || !unit->IsSelected()) return;
  // The mask keeps the index within 0 to 3: player 5 would read entry 1.
  if (gScene->mSelections[link.CurrentPlayer() & 3].GetCount() == 1) link.showObjectInfo(unit);
}

unsigned char EActionLinkPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLinkPerson::Init(EGenericObject* owner, EGenericObject* person) {
  if (person == nullptr || !SetOwner(owner)) return false;
  mTargetId = person->mID;
  return true;
}

int EActionLinkPerson::Update() {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (mOwner == nullptr || person == nullptr || person->GetState() >= EPerson::PERSONSTATE_INJURED ||
      person->GetEnteredCarID() != -1)
    return UPDATE_ABORT;
  if (LinkPersonIsDog(mOwner)) {
    auto* dog = static_cast<EPerson*>(mOwner);
    if (dog->GetRole() != ROLE_SQUAD) return UPDATE_ABORT;
    // The dog must be within 50, while the leader's own action allows 75. A dog 45 away passes,
    // and the leader's link still holds if the gap grows to 70 before it runs.
    if (dog->GetBoundingRadiusDistXYToObject(person) > kDogReach) {
      static_cast<PersonRoleSquad*>(dog->GetRoleInfo())->mDogState = 3;
      return UPDATE_ABORT;
    }
    // A new list would end what the leader is doing, so one whose head may not be interrupted is
    // left alone and the dog's action ends without a link.
    if (person->IsPhysicsObject() || !person->HeadInterruptible()) return UPDATE_DONE;
    // The leader takes the dog on the lead.
    person->PushAction<EActionLinkPerson>(ACTION_NEWLIST, dog);
    return UPDATE_DONE;
  }
  if (mOwner->GetBoundingRadiusDistXYToObject(person) > kReach) return UPDATE_ABORT;
  // Someone already arrested keeps the present link; the action counts as done, not aborted.
  if (person->mArrested) return UPDATE_DONE;
  mOwner->SetLinkedPersonID(person->mID);
  const bool water = mOwner->mInsideWater;
  if (!mOwner->HasCommand("CallDog")) mOwner->SetAnimation(BLString(water ? "swimidle" : "arrestidle"), true, false, false);
  if (!water) person->UpdateIdleAnimation();
  // The cast is valid only for a person, so any other owner is passed as null.
  person->SetArrested(true, mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr);
  VisVector_cl offset;
  person->GetPositionOffset(offset);
  person->SetRotation(mOwner->mRotation);
  // The offset is in the owner's frame and is turned with him before it is added. For an unrotated
  // owner at (100, 200, 0), an offset of (50, 0, 0) puts the person at (150, 200, 0).
  person->SetPosition(mOwner->mPosition + mOwner->mRotation * offset);
  RefreshShownObjectInfo(mOwner);
  return UPDATE_DONE;
}

void EActionLinkPerson::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionLinkPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(static_cast<int>(mTargetId)) != 0;
}

bool EActionLinkPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0;
  if (!in.Int(target, "the person")) return false;
  mTargetId = target;
  return true;
}

EActionLinkPerson* EGenericObject::PushActionLinkPerson(int mode, EGenericObject* person) {
  return PushAction<EActionLinkPerson>(mode, person);
}
