/*
 * Folds the ladder in fixed stages and then sets the basket person down. Update performs one small
 * movement per call: partly in, yaw to 0, pitch to 0, fully in, then the exit. The owner may be
 * the ladder vehicle or the person in it, and only the person walks on to the target afterwards.
 * The loop sound starts with the first Update that finds a ladder and stops with the action's
 * destruction.
 */
#include "actions/eactionbasketdown.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/actionloop.h"
#include "actions/eactioncreator.h"
#include "actions/eactionwait.h"
#include "actions/ladderparts.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace {

// The ladder the action works: the owner, or the vehicle its person sits in.
EVehicle* BasketLadderOf(EGenericObject* owner) {
  // For a person the ladder is found through the entered car, so this lookup depends on the person
  // still being inside.
  if (owner != nullptr && owner->mType == ACTOR_PERSON) return static_cast<EPerson*>(owner)->GetEnteredCar();
  return LadderVehicleOf(owner);
}

}  // namespace

// Stopping the loop here covers each way the action can end, whether done, aborted or removed.
EActionBasketDown::~EActionBasketDown() { StopActionLoop(mSound); }

unsigned char EActionBasketDown::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionBasketDown::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner)) return false;
  mState = 0;
  mSound = 0;
  mSoundPending = true;
  mTarget.Set(x, y, z);
  return true;
}

int EActionBasketDown::Update() {
  EVehicle* vehicle = BasketLadderOf(mOwner);
  VehicleRoleDLK* ladder = LadderRoleOf(vehicle);
  if (ladder == nullptr) return UPDATE_DONE;
  // The start waits for Update because the sound needs the vehicle's position, which Init does not
  // look up.
  if (mSoundPending) {
    StopActionLoop(mSound);
    mSound = StartActionLoop(kLoopSound, vehicle->mPosition);
    mSoundPending = false;
  }
  EPerson* occupant = ladder->GetOccupant();
  switch (mState) {
    // The house is released and the flags are cleared before anything moves. From an extension of
    // 50, ten steps of 2 reach 30, and the next call moves on to the yaw.
    case 0: {
      EGenericObject* docked = ladder->GetTargetObject();
      if (docked != nullptr && docked->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(docked)->mLadderBasketAtHouse = false;
      ladder->mMoving = true;
      ladder->mRaised = false;
      ladder->mCannonInUse = false;
      // Only an undocked ladder that owns this action idles its occupant. When the action runs on
      // the occupant, a new list would interfere with the list this action is on. An occupant busy
      // with an uninterruptible action keeps it.
      if (docked == nullptr && occupant != nullptr && mOwner == vehicle) {
        occupant->UpdateIdleAnimation();
        EAction* head = occupant->GetActionList() != nullptr ? occupant->GetActionList()->GetHead() : nullptr;
        if (head == nullptr || head->IsInterruptible()) occupant->PushActionWait(ACTION_NEWLIST, 0.0f);
      }
      if (occupant != nullptr) occupant->SetEnteredHouse(nullptr);
      if (ladder->mExtension > 30.0f) ladder->Extend(-2.0f);
      else mState = 1;
      return UPDATE_RUNNING;
    }
    // A yaw of 5 goes to 3, 1 and then 0; without the last short turn it would swing between 1 and
    // -1 without end.
    case 1:
      // A yaw within one step of 0 is set to 0, so that odd yaws end too.
      if (std::fabs(ladder->mTurn) <= 2.0f && ladder->mTurn != 0.0f) ladder->Turn(-ladder->mTurn);
      else if (ladder->mTurn > 0.0f) ladder->Turn(-2.0f);
      else if (ladder->mTurn < 0.0f) ladder->Turn(2.0f);
      else mState = 2;
      return UPDATE_RUNNING;
    case 2:
      // A raised ladder has a negative elevation, so -30 takes 30 steps to level out.
      if (ladder->mElevation < 0.0f) ladder->Elevate(1.0f);
      else mState = 3;
      return UPDATE_RUNNING;
    case 3: {
      if (ladder->mExtension > 0.0f) {
        ladder->Extend(-2.0f);
        return UPDATE_RUNNING;
      }
      ladder->mMoving = false;
      if (occupant != nullptr) {
        VisVector_cl q = vehicle->GetTargetPoint(occupant, TARGET_DLK_BASKET_BASE, nullptr);
        ERouteFinder* router = ERouteFinder::GetInstance();
        // The free place is searched before the occupant is touched, so on failure the person
        // stays in the basket and the action aborts.
        if (router == nullptr || !router->FindFreePosition(occupant, q, 100.0f, 0.5f, 0)) {
          LogPrintf("?no position found to remove person from DLK");
          return UPDATE_ABORT;
        }
        occupant->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
        occupant->SetPosition(q);
        occupant->SetEnteredCar(nullptr);
        // The walk is appended behind this action, so it begins once this one has finished.
        if (occupant == mOwner) occupant->PushActionMove(ACTION_APPEND, mTarget, false);
        EPerson* linked = occupant->mLinkedPersonID >= 0 && gScene != nullptr ? gScene->GetPerson(occupant->mLinkedPersonID)
                                                                              : nullptr;
        if (linked != nullptr) {
          VisVector_cl offset;
          linked->GetPositionOffset(offset);
          linked->SetRotation(occupant->mRotation);
          linked->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
          // The offset is turned with the occupant: (10, 0, 0) at a yaw of 90 degrees becomes (0,
          // 10, 0) from the new place, so the linked person keeps its relative position.
          linked->SetPosition(q + occupant->mRotation * offset);
        }
        ladder->SetOccupant(nullptr);
      }
      mState = 4;
      return UPDATE_RUNNING;
    }
    case 4: return UPDATE_DONE;
    default: return UPDATE_ABORT;
  }
}

void EActionBasketDown::GetInfo(ActionCallback* callback) {
  if (callback != nullptr) callback->Owner = mOwner;
}

bool EActionBasketDown::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mState);
  archive.Write(mSound);
  archive.Write(mSoundPending);
  return archive.Write(mTarget) != 0;
}

bool EActionBasketDown::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, sound = 0;
  bool pending = true;
  VisVector_cl target;
  if (!in.Int(state, "the state") || !in.Int(sound, "the loop") || !in.Bool(pending, "the loop to start") ||
      !in.Vector(target, "the walk target"))
    return false;
  // The target is checked for finite values since it is later handed to the walk.
  if (state < 0 || state > 4 || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return in.Fail("state %d or the walk target out of range", int(state));
  mState = state;
  mSoundPending = pending;
  mTarget = target;
  StopActionLoop(mSound);
  // The saved number only tells that a loop was playing; a new loop is started and its own handle
  // kept.
  if (sound != 0 && mOwner != nullptr) mSound = StartActionLoop(kLoopSound, mOwner->mPosition);
  return true;
}

EActionBasketDown* EGenericObject::PushActionBasketDown(int mode, const VisVector_cl& target) {
  return PushAction<EActionBasketDown>(mode, target.x, target.y, target.z);
}
