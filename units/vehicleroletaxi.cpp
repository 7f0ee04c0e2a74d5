/*
 * Runs the taxi as a small state machine over two stop ids and a waiting flag. Without a current
 * stop, Update looks for a stand and approaches it; once idle there, it first empties the taxi,
 * then calls one person aboard, and departs when the boarding has ended either way. Stops and
 * persons are held as ids and looked up at each use, so one that has vanished simply reads as
 * null.
 */
#include "units/vehicleroletaxi.h"

#include "baselib/streams/archive.h"
#include "units/civilcarstops.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"

VehicleRoleTaxi::~VehicleRoleTaxi() = default;

bool VehicleRoleTaxi::SerializeTo(Archive& archive) {
  archive.Write(mWaiting);
  archive.Write(static_cast<int>(mCurrentStopId));
  archive.Write(static_cast<int>(mLastStopId));
  return archive.Write(static_cast<int>(mWaitingPersonId)) != 0;
}

bool VehicleRoleTaxi::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "VehicleRoleTaxi");
  if (!in.Bool(mWaiting, "the waiting flag") || !in.Int(mCurrentStopId, "the current stop") ||
      !in.Int(mLastStopId, "the last stop") || !in.Int(mWaitingPersonId, "the waiting person"))
    return false;
  // A stop the scene no longer holds is none.
  if (civilcar::Stop(mCurrentStopId) == nullptr) mCurrentStopId = -1;
  if (civilcar::Stop(mLastStopId) == nullptr) mLastStopId = -1;
  // The owner's stopping point is set again from the checked id, so it becomes null when the stop
  // is gone.
  mOwner->SetCurrentStoppingPoint(civilcar::Stop(mCurrentStopId));
  return true;
}

bool VehicleRoleTaxi::Init() {
  mOwner->SetMaxPassengers(1, mOwner->SideEffectsAllowed());
  return true;
}

bool VehicleRoleTaxi::Update() {
  if (mOwner->mDestroyed) return true;
  EStoppingPoint* stop = civilcar::Stop(mCurrentStopId);
  if (stop == nullptr) {
    mCurrentStopId = -1;
    stop = civilcar::FindStop(*mOwner, EStoppingPoint::kTaxiStand, mLastStopId, false);
    if (stop == nullptr) return true;
    WaitingPoint* point = stop->GetWaitingPoint();
    // An empty taxi does not halt where nobody waits. The stand becomes the last stop, which the
    // next search is given.
    if (mOwner->GetNumPassengers() == 0 && (point == nullptr || point->GetPersonCount() == 0)) {
      mLastStopId = stop->mID;
      return true;
    }
    mCurrentStopId = stop->mID;
    civilcar::Approach(*mOwner, *stop, false);
    return true;
  }
  // The approach, or any other action, must end before anything happens at the stand.
  if (!mOwner->IsIdle()) return true;
  if (!mWaiting) {
    if (mOwner->GetNumPassengers() > 0) {
      for (int32_t id : mOwner->mPassengers) {
        EPerson* passenger = civilcar::Person(id);
        // Passengers already leaving are not told again, as a new list each step would restart the
        // action. mWaiting stays false, so a later step finds the taxi empty and calls the next
        // person.
        if (passenger != nullptr && !passenger->IsCurrentAction("EActionLeaveCar"))
          passenger->PushActionLeaveCar(ACTION_NEWLIST, mOwner);
      }
    } else {
      mWaitingPersonId = civilcar::CallPersonAboard(*mOwner, *stop, 1.0f);
      mWaiting = true;
    }
    return true;
  }
  // Copied before the member is handed to CheckBoarding and reset, as the id is needed to see
  // whether that person still exists.
  const int32_t called = mWaitingPersonId;
  const civilcar::Boarding boarding = civilcar::CheckBoarding(stop, mWaitingPersonId);
  if (boarding == civilcar::Boarding::kOnTheWay) return true;
  const bool boarded = boarding == civilcar::Boarding::kDone && civilcar::Person(called) != nullptr;
  mWaiting = false;
  mWaitingPersonId = -1;
  // A boarding that failed departs with 0 in place of 2, so the taxi does not stay bound to the
  // stand.
  civilcar::Depart(*mOwner, mCurrentStopId, mLastStopId, boarded ? 2.0f : 0.0f);
  return true;
}

void VehicleRoleTaxi::OnDestroyed() {
  if (EPerson* person = civilcar::Person(mWaitingPersonId)) person->PushActionWait(ACTION_NEWLIST, 1.0f);
  mWaitingPersonId = -1;
}
