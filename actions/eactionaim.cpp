/*
 * Runs a person's aim as a state machine stepped by Update: state 0 starts the kneeling animation,
 * 1 waits for it to finish, 2 holds the aim and moves the ring along with the target, and 3
 * resumes an aim the owner already had. A step turns the owner toward the target before it acts on
 * the state. When states 1 or 2 find the target invalid, they append an EActionAimEnd to take down
 * the stance and finish. End gives back the commands that were disabled on the way.
 */
#include "actions/eactionaim.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactionaimend.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"
#include "world/escene.h"

namespace {

const char* const kAimCommands[] = {"MoveTo", "EnterCar", "EnterHouse", "OpenDoor"};

void AimAnimate(EGenericObject* owner, const char* name) { owner->SetAnimation(BLString(name), true, false, false); }

}  // namespace

unsigned char EActionAim::GetClassId() const {
  // Registered on the first call; later calls reuse the stored id.
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionAim::Init(EGenericObject* owner, EGenericObject* target, float maxDistance) {
  // A NaN distance would make the comparison in IsValidTarget false for every target, so none
  // would ever be out of range. SetOwner comes last, so that refused arguments leave the owner
  // unset.
  if (target == nullptr || !std::isfinite(maxDistance) || !SetOwner(owner)) return false;
  mTargetId = target->mID;
  mMaxDistance = maxDistance;
  return true;
}

bool EActionAim::IsValidTarget(EGenericObject* target) const {
  // Needs an owner, which Update checks beforehand. The limit itself still counts as in range:
  // with 2500, a target at exactly 2500 is valid.
  if ((target->mPosition - mOwner->mPosition).GetLength() > mMaxDistance || target->mHidden) return false;
  if (target->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(target);
    return person->GetEnteredCarID() < 0 && person->GetState() == EPerson::PERSONSTATE_NORMAL &&
           person->mEnteredHouseID < 0;
  }
  if (target->mType == ACTOR_VEHICLE) return !static_cast<EVehicle*>(target)->mDestroyed;
  return true;
}

void EActionAim::DisableCommands(bool disable) {
  for (const char* name : kAimCommands) mOwner->EnableCommand(BLString(name), !disable);
}

void EActionAim::PlaceRing(EGenericObject* target) {
  // The offset is turned with the target, so the ring follows a tilted one. For an upright target
  // at (100, 200, 0) it stands at (100, 200, 80).
  mRingPoint = target->mPosition + target->mRotation * VisVector_cl(0.0f, 0.0f, kRingHeight);
  mRingPlaced = true;
}

int EActionAim::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* owner = static_cast<EPerson*>(mOwner);
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr) {
    // The aim is taken down right here, without an EActionAimEnd, because the abort clears the
    // list and an appended action would go with it.
    owner->SetAimTarget(nullptr);
    owner->UpdateIdleAnimation();
    return UPDATE_ABORT;
  }
  const VisVector_cl d = target->mPosition - owner->mPosition;
  // Two points that nearly coincide give no usable heading, so the owner keeps its rotation.
  if (d.GetLength() > 0.01f) {
    const VisMatrix3x3_cl old = owner->mRotation;
    const float heading = std::atan2(d.y, d.x);
    VisMatrix3x3_cl rotation;
    // Column 0 points at the target and the turn is about the z axis only: for d = (0, 5, 0) the
    // heading is 90 degrees, column 0 is (0, 1, 0) and column 1 is (-1, 0, 0).
    rotation.SetColumn(0, VisVector_cl(std::cos(heading), std::sin(heading), 0.0f));
    rotation.SetColumn(1, VisVector_cl(-std::sin(heading), std::cos(heading), 0.0f));
    rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
    owner->SetRotation(rotation);
    if (!ERouteFinder::IsDestroyed()) {
      VisVector_cl place = owner->mPosition;
      // The search runs with the new rotation already set. If it finds no free place, the turn is
      // taken back and the owner stays as it stood.
      if (ERouteFinder::GetInstance()->FindFreePosition(owner, place, 10.0f, 0.5f, 0))
        owner->SetPosition(place);
      else
        owner->SetRotation(old);
    }
  }
  const bool valid = IsValidTarget(target);
  // An owner that already aims must not kneel down a second time; state 3 finds out how far it has
  // come.
  if (mState == 0 && owner->mAimTargetID >= 0) mState = 3;
  switch (mState) {
    case 0:
      AimAnimate(owner, "kneelrifle");
      owner->SetAimTarget(target);
      mState = 1;
      DisableCommands(true);
      return UPDATE_RUNNING;
    case 1:
      if (owner->IsAnimationFinished()) {
        if (!valid) {
          // Appended, so that it runs after this action has left the list.
          owner->PushActionAimEnd(ACTION_APPEND);
          return UPDATE_DONE;
        }
        AimAnimate(owner, "targetrifle");
        PlaceRing(target);
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2:
      if (!valid) {
        owner->PushActionAimEnd(ACTION_APPEND);
        return UPDATE_DONE;
      }
      PlaceRing(target);
      return UPDATE_RUNNING;
    case 3: {
      // The running animation tells where to go on: "targetrifle" means the aim is up,
      // "kneelrifle" that the kneeling still has to finish.
      const BLString animation = owner->mAnimation != nullptr ? owner->mAnimation->GetEffectiveName() : BLString("");
      if (owner->mAnimation != nullptr && animation == "targetrifle") {
        owner->SetAimTarget(target);
        DisableCommands(true);
        PlaceRing(target);
        mState = 2;
      } else if (owner->mAnimation != nullptr && animation == "kneelrifle") {
        owner->SetAimTarget(target);
        DisableCommands(true);
        mState = 1;
      } else {
        // The aim target is cleared before state 0, since state 0 with an aim target set leads
        // straight back here.
        owner->SetAimTarget(nullptr);
        mState = 0;
      }
      return UPDATE_RUNNING;
    }
    default:
      return UPDATE_RUNNING;
  }
}

void EActionAim::End(bool aborted) {
  (void)aborted;
  // DisableCommands uses the owner without a test of its own.
  if (mOwner != nullptr) DisableCommands(false);
  mRingPlaced = false;
}

void EActionAim::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mState;
  callback->Parameters[2].fValue = mMaxDistance;
}

bool EActionAim::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  return archive.Write(mMaxDistance) != 0;
}

bool EActionAim::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float distance = 0.0f;
  // Same order as in SerializeTo. The distance goes into a local first, so a refused value never
  // reaches mMaxDistance.
  if (!in.Int(mTargetId, "the target") || !in.Int(mState, "the state") || !in.Float(distance, "the maximum distance"))
    return false;
  if (!std::isfinite(distance)) return in.Fail("the maximum distance is not a number");
  mMaxDistance = distance;
  // The ring is placed again by the next step in state 2.
  mRingPlaced = false;
  return true;
}

EActionAim* EGenericObject::PushActionAim(int mode, EGenericObject* target, float maxDistance) {
  return PushAction<EActionAim>(mode, target, maxDistance);
}
