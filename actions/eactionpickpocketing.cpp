/*
 * Lets one person chase another, rob them and flee along a path. Update is a state machine: state
 * 0 starts the chase, 1 waits until the victim is near, 2 closes in and does the deed, and 5 marks
 * it as done. States 1 and 2 can alternate while the victim keeps moving. The victim is held by id
 * and looked up in each update, so the action ends when they are gone.
 */
#include "actions/eactionpickpocketing.h"

#include "actions/eactioncreator.h"
#include "actions/gangsterflight.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"

unsigned char EActionPickpocketing::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPickpocketing::Init(EGenericObject* owner, EGenericObject* victim, const char* pathPrefix, bool arm) {
  if (victim == nullptr || victim->mType != ACTOR_PERSON || !SetOwner(owner) || owner->mType != ACTOR_PERSON)
    return false;
  // Keeps the chase from being interrupted; both persons were checked above, which the casts to
  // EPerson in Update build on.
  mInterruptible = false;
  mTargetId = victim->mID;
  mStartPoint = owner->mPosition;
  mPathPrefix = BLString(pathPrefix != nullptr ? pathPrefix : "").ToWide();
  mArm = arm;
  return true;
}

int EActionPickpocketing::Update() {
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (victim == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_DONE;
  auto* owner = static_cast<EPerson*>(mOwner);
  const float distance = (owner->mPosition - victim->mPosition).GetLength();
  switch (mState) {
    case 0:
      owner->SetCurrentPathSpeed(kRunSpeed, 0.0f);
      // Follows the victim as an object, so the chase keeps up with their movement; state 2 relies
      // on a path to a fixed point instead.
      owner->PushActionMoveToObject(ACTION_INSERT, victim, TARGET_FOLLOW, 0);
      if (owner->GetRoleInfo() != nullptr) owner->GetRoleInfo()->mFleeing = true;
      owner->UpdateMoveAnimation(false);
      mState = 1;
      return UPDATE_RUNNING;
    case 1:
      // Near enough, the owner heads for the spot where the victim stands at this moment. If they
      // move on, state 2 falls back to here and a new path goes to their new position.
      if (distance < kDirectDistance) {
        owner->PushActionFindPath(ACTION_INSERT, victim->mPosition.x, victim->mPosition.y, victim->mPosition.z);
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2: {
      // Back to state 1 rather than waiting here, because the path just walked led to a position
      // the victim may have left.
      if (distance >= kRobDistance) {
        mState = 1;
        return UPDATE_RUNNING;
      }
      // Comes before the search for a path, so the owner has been turned into a gangster even when
      // no flight path is found and the action ends early.
      TurnDeedGangster(owner, mArm);
      EPath* path = FindNearestFlightPath(owner->mPosition, mPathPrefix);
      if (path == nullptr) {
        LogPrintf("?Action Pickpocketing: No nearest path found.");
        return UPDATE_DONE;
      }
      owner->mEscapePath = path->GetWideName();
      // The role's flag was set for the chase in state 0; from here on SetFleeing governs the
      // escape.
      if (owner->GetRoleInfo() != nullptr) owner->GetRoleInfo()->mFleeing = false;
      owner->SetFleeing(true, true, true);
      // A victim in another state, such as one already hurt, is robbed without the protest and its
      // wait.
      if (victim->GetState() == EPerson::PERSONSTATE_NORMAL) {
        victim->SetAnimation(BLString("demonstrate"), true, false, false);
        victim->PushActionWait(ACTION_INSERT, kProtest);
      }
      const auto* prototype = victim->mPrototype != nullptr && victim->mPrototype->mCategory == Prototype::kPersons
                                  ? static_cast<const PrototypePerson*>(victim->mPrototype)
                                  : nullptr;
      // The cry follows the gender in the victim's prototype. Without a person prototype, or with
      // another gender value, it stays null and no sound is played.
      const char16_t* cry = nullptr;
      if (prototype != nullptr && prototype->mGender == PrototypePerson::GENDER_FEMALE)
        cry = u"mod:Audio/FX/voices/woman/0/flee01.wav";
      else if (prototype != nullptr && prototype->mGender == PrototypePerson::GENDER_MALE)
        cry = u"mod:Audio/FX/voices/man/0/flee01.wav";
      if (cry != nullptr)
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          sounds->PlaySample3D(BLWString(cry), victim->mPosition.x, victim->mPosition.y, victim->mPosition.z, false);
      // Set before finishing, so an action saved or updated again after the deed ends in state 5
      // and does not rob twice.
      mState = 5;
      return UPDATE_DONE;
    }
    case 5:
      return UPDATE_DONE;
    default:
      return UPDATE_RUNNING;
  }
}

bool EActionPickpocketing::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mStartPoint);
  // The prefix is saved because the flight path is searched for only at the deed, which may come
  // after a load.
  archive.Write(mPathPrefix);
  return archive.Write(mArm) != 0;
}

bool EActionPickpocketing::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, target = -1;
  VisVector_cl start;
  BLWString prefix;
  bool arm = false;
  if (!in.Int(state, "the state") || !in.Int(target, "the victim") || !in.Vector(start, "the start point") ||
      !in.Wide(prefix, "the path prefix") || !in.Bool(arm, "the arm flag"))
    return false;
  mState = state;
  mTargetId = target;
  mStartPoint = start;
  mPathPrefix = prefix;
  mArm = arm;
  return true;
}
