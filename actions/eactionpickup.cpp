/*
 * Runs the pick-up as a small state machine that Update drives once per call. The target is kept
 * as an id and looked up again on every update, so a target that has left the scene shows up as
 * null instead of a stale pointer. The first update fixes the mode from the target's flags; after
 * that the owner's type and the mode choose UpdateJumppad, UpdateHand or UpdateVehicle, which
 * share mState but give its values different meanings. End cleans up only after an abort, and the
 * serializers carry the state, the mode and the target's animation time across a save.
 */
#include "actions/eactionpickup.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolerl.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// An invalid box counts as height 0, so such an object adds nothing to the vertical reach tested
// below.
float PickUpBoxHeight(const EGenericObject* object) {
  return object->mBox.IsValid() ? object->mBox.m_vMax.z - object->mBox.m_vMin.z : 0.0f;
}

void PickUpSound(const char16_t* file, const VisVector_cl& at) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(file), at.x, at.y, at.z, false);
}

// The owner must be a person, since the cast is unchecked; the callers are the person branches
// only.
void PickUpSayPush(EGenericObject* owner) {
  auto* person = static_cast<EPerson*>(owner);
  person->PlayReasonSample("push", person->GetVoiceNumber());
}

void PickUpAnimate(EGenericObject* object, const char* name) { object->SetAnimation(BLString(name), true, false, false); }

// The actor type has to be tested first, because the cast to EVehicle is valid only for a vehicle.
bool PickUpIsLoader(const EGenericObject* owner) {
  return owner->mType == ACTOR_VEHICLE && static_cast<const EVehicle*>(owner)->GetVehicleType() == VehicleRoleRL::kType;
}

}  // namespace

unsigned char EActionPickUp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPickUp::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  // A person needs empty hands, carrying neither objects nor another person; a vehicle is accepted
  // whatever it holds.
  const bool freePerson =
      owner->mType == ACTOR_PERSON && owner->mCarriedObjects.GetCount() == 0 && owner->mCarriedPersonID == -1;
  if (!freePerson && owner->mType != ACTOR_VEHICLE) return false;
  // A pad whose blow-up still runs cannot be taken yet.
  if (target->mJumppad && target->HasAnyAction()) return false;
  // Only a wheel loader's run is marked as not interruptible; persons and other vehicles keep the
  // default.
  if (PickUpIsLoader(owner)) mInterruptible = false;
  mTargetId = target->mID;
  return true;
}

// Used both when the pad has become equipment and when packing is aborted. Every house that refers
// to the pad is cleared, not just the first one found. The pad leaves the scene last because the
// loop still reads its id.
void EActionPickUp::RemoveJumppad(EGenericObject* pad) {
  if (pad == nullptr || gScene == nullptr) return;
  pad->Hide();
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    if (house->mJumppadId != pad->mID) continue;
    house->mJumppadState = 0;
    house->mJumppadId = 0;
  }
  gScene->RemoveActor(pad);
}

int EActionPickUp::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_ABORT;
  EGenericObject* target = gScene->GetObject(mTargetId);
  if (mFirstStep) {
    mFirstStep = false;
    if (target == nullptr) return UPDATE_ABORT;
    // The mode is decided once and then saved with the action, so a loaded action does not look at
    // the flags again. A target that is both would count as a jump pad.
    if (target->mJumppad)
      mJumppadMode = true;
    else if (target->mRoadblock)
      mRoadblockMode = true;
  }
  // Set only by SerializeFrom, and applied on the first update that finds the target; resetting it
  // to -1 keeps it from being applied again. A saved time of 0.50 is set as 0.49.
  if (target != nullptr && mSavedAnimTime > -1.0f) {
    target->SetAnimationTime(mSavedAnimTime - 0.01f, false);
    mSavedAnimTime = -1.0f;
  }
  if (mOwner->mType == ACTOR_PERSON) return mJumppadMode ? UpdateJumppad(target) : UpdateHand(target);
  if (mOwner->mType == ACTOR_VEHICLE) return UpdateVehicle(target);
  return UPDATE_RUNNING;
}

int EActionPickUp::UpdateJumppad(EGenericObject* pad) {
  // This must come before the null test: state 2 has already removed the pad, so in state 3 a
  // missing pad is normal and only the person's closing animation is awaited.
  if (mState == 3) return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
  if (mState > 3) return UPDATE_RUNNING;
  if (pad == nullptr) return UPDATE_ABORT;
  const float rise = std::fabs(mOwner->mPosition.z - pad->mHeight);
  // Out of reach means waiting, not failing, and the test applies in states 0 to 2 alike. The
  // height difference must stay below the sum of both box heights: with heights 180 and 40, a rise
  // of 219 goes on and 220 waits.
  if (mOwner->GetBoundingRadiusDistXYToObject(pad) >= kPadReach || PickUpBoxHeight(mOwner) + PickUpBoxHeight(pad) <= rise)
    return UPDATE_RUNNING;
  auto* person = static_cast<EPerson*>(mOwner);
  switch (mState) {
    case 0:
      PickUpAnimate(pad, "packup");
      PickUpSound(u"mod:Audio/FX/equipment/Cushion02.wav", pad->mPosition);
      // Houses served by this pad are set to state 3 while it is packed up; RemoveJumppad later
      // resets them to 0.
      for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
        if (n->value->mJumppadId == pad->mID) n->value->mJumppadState = 3;
      mState = 1;
      break;
    case 1:
      if (pad->IsAnimationFinished()) {
        PickUpAnimate(person, "putobj03");
        mState = 2;
      }
      break;
    // State 2, since 3 and above returned earlier. The equipment is handed over only once the
    // taking animation has finished.
    default:
      if (person->IsAnimationFinished()) {
        person->SetEquipment(EQUIP_JUMPPAD);
        RemoveJumppad(pad);
        PickUpSayPush(person);
        PickUpAnimate(person, "putobj03_b");
        mState = 3;
      }
      break;
  }
  return UPDATE_RUNNING;
}

int EActionPickUp::UpdateHand(EGenericObject* target) {
  // Tested before the target, because a road block is gone from the scene by now and would
  // otherwise turn a successful run into an abort.
  if (mState == 2) return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
  if (mState > 2) return UPDATE_RUNNING;
  if (target == nullptr) return UPDATE_ABORT;
  // An object without a placement is measured by mHeight, any other by the z of its position.
  const float targetZ = target->mPlacement == PLACEMENT_NONE ? target->mHeight : target->mPosition.z;
  const float rise = std::fabs(mOwner->mPosition.z - targetZ);
  if (mOwner->GetBoundingRadiusDistXYToObject(target) >= kHandReach ||
      rise >= PickUpBoxHeight(mOwner) + PickUpBoxHeight(target))
    return UPDATE_RUNNING;
  auto* person = static_cast<EPerson*>(mOwner);
  if (mState == 0) {
    PickUpAnimate(person, "putobj03");
    mState = 1;
    return UPDATE_RUNNING;
  }
  if (!person->IsAnimationFinished()) return UPDATE_RUNNING;
  if (mRoadblockMode) {
    person->SetEquipment(EQUIP_ROADBLOCK);
    target->Hide();
    gScene->RemoveActor(target);
    PickUpSayPush(person);
  } else if (target->mType == ACTOR_PERSON) {
    target->Hide();
    // The wait starts a new action list and the deletion is appended behind it, so the hidden
    // person is deleted only after the wait of 5 seconds.
    target->PushActionWait(ACTION_NEWLIST, kPersonLeavesAfter);
    target->PushActionDeleteOwner(ACTION_APPEND);
  } else {
    person->PickUpObject(target);
    target->SetCarriedBy(person, true);
    PickUpSayPush(person);
  }
  PickUpAnimate(person, "putobj03_b");
  mState = 2;
  return UPDATE_RUNNING;
}

int EActionPickUp::UpdateVehicle(EGenericObject* target) {
  if (target == nullptr) return UPDATE_ABORT;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  const float gap = vehicle->GetBoundingRadiusDistXYToObject(target);
  // Unlike a person, a vehicle does not wait for the target to come into reach: at 150 or more the
  // action ends as done with nothing picked up. A loader is tested again on every update, so this
  // also ends a lift under way.
  if (gap >= kVehicleReach) return UPDATE_DONE;
  const SceneLink& link = GetSceneLink();
  if (PickUpIsLoader(vehicle)) {
    if (mState == 0) {
      PickUpAnimate(vehicle, "pickup");
      PickUpSound(u"mod:Audio/FX/Vehicles/caterpillar02.wav", vehicle->mPosition);
      mStartTime = link.GameTime();
      mState = 1;
      return UPDATE_RUNNING;
    }
    if (mState == 1) {
      // Moving to state 2 returns first, so the load is taken one update later. With a start at
      // 10.0, an update at 10.5 waits, one at 10.9 sets state 2, and the next one picks the object
      // up.
      if (link.GameTime() - mStartTime > kLoaderLift) mState = 2;
      return UPDATE_RUNNING;
    }
    target->DisablePhysicsSimulation(false);
    vehicle->PickUpObject(target);
    target->ClearFlag(OF_RECOVERABLE);
    target->SetAttached(true);
    target->Hide();
    mState = 0;
    return UPDATE_DONE;
  }
  if (target->mType != ACTOR_PERSON) {
    target->Hide();
    target->DisablePhysicsSimulation(false);
    target->DisablePhysics(false);
    PickUpAnimate(target, "none");
    target->ClearActions();
    vehicle->PickUpObject(target);
    // From here on the load is already taken, so a missing or unusable dummy still ends the action
    // as done.
    if (vehicle->GetVehicleType() != VehicleRoleFMB::kType) return UPDATE_DONE;
    // A floating load takes a place on board: a dummy person that is never let out.
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    Prototype* dummy = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kBoatDummy)) : nullptr;
    EGenericObject* made = dummy != nullptr ? gScene->CreateObject(dummy, -1) : nullptr;
    if (made == nullptr || made->mType != ACTOR_PERSON) {
      if (made != nullptr) gScene->RemoveActor(made);
      return UPDATE_DONE;
    }
    auto* person = static_cast<EPerson*>(made);
    person->SetName(BLWString(u"fmb_dummy"));
    person->mNoUnload = true;
    // A dummy that finds no place is removed again, or it would stay behind in the scene.
    if (!vehicle->AddTransport(person)) gScene->RemoveActor(person);
    return UPDATE_DONE;
  }
  auto* person = static_cast<EPerson*>(target);
  // If the vehicle refuses the person, role and actions stay untouched and the action still ends.
  // A drowning person becomes a civilian only once on board.
  if (vehicle->AddTransport(person)) {
    if (person->GetRole() == ROLE_DROWNING) person->SetRole(ROLE_CIVILIAN, false);
    person->ClearActions();
  }
  return UPDATE_DONE;
}

void EActionPickUp::End(bool aborted) {
  // A normal end needs nothing here: the jump-pad path has called RemoveJumppad itself before it
  // can return UPDATE_DONE.
  if (!aborted || mOwner == nullptr) return;
  if (PickUpIsLoader(mOwner)) PickUpAnimate(mOwner, "none");
  if (mJumppadMode && !mFirstStep && (mState == 0 || mState == 1) && gScene != nullptr)
    RemoveJumppad(gScene->GetObject(mTargetId));
}

void EActionPickUp::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mState;
}

bool EActionPickUp::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mStartTime);
  archive.Write(mJumppadMode);
  archive.Write(mRoadblockMode);
  int ok = archive.Write(mFirstStep);
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  // From this version on the time is written even without a target, as -1, so the block's length
  // no longer depends on the scene.
  if (archive.GetVersion() >= static_cast<int>(EScene::kPickUpBlockVersion))
    ok = archive.Write(target != nullptr ? target->GetAnimationTime() : -1.0f);
  else if (target != nullptr)
    ok = archive.Write(target->GetAnimationTime());
  return ok != 0;
}

bool EActionPickUp::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  // Everything is read into locals, in the order SerializeTo wrote it, and copied to the members
  // only after all checks, so a bad block leaves this class's fields unchanged.
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0;
  float start = 0.0f;
  bool pad = false, roadblock = false, first = true;
  if (!in.Int(target, "the target") || !in.Int(state, "the state") || !in.Float(start, "the lift's start") ||
      !in.Bool(pad, "the jump-pad switch") || !in.Bool(roadblock, "the road-block switch") ||
      !in.Bool(first, "the first step"))
    return false;
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 and 3", state);
  if (!std::isfinite(start)) return in.Fail("the lift's start is not a number");
  // Before the fixed layout the time follows only when the target exists now.
  float animation = -1.0f;
  const int version = archive.GetVersion();
  // For versions from 278 up to the fixed layout, the target's presence in the scene decides
  // whether a time is read. The target must therefore be loaded before this action, or the reader
  // loses its place in the archive.
  const bool follows = version >= static_cast<int>(EScene::kPickUpBlockVersion) ||
                       (version > 277 && gScene != nullptr && gScene->GetObject(target) != nullptr);
  if (follows) {
    if (!in.Float(animation, "the target's animation time")) return false;
    if (!std::isfinite(animation)) return in.Fail("the target's animation time is not a number");
    // Any negative time is folded to -1, the value Update takes as nothing to restore; -0.5 would
    // otherwise pass its test.
    if (animation < 0.0f) animation = -1.0f;
  }
  mTargetId = target;
  mState = state;
  mStartTime = start;
  mJumppadMode = pad;
  mRoadblockMode = roadblock;
  mFirstStep = first;
  mSavedAnimTime = animation;
  return true;
}

EActionPickUp* EGenericObject::PushActionPickUp(int mode, EGenericObject* target) {
  return PushAction<EActionPickUp>(mode, target);
}
