/*
 * Runs a bus as a loop of states stepped by Update: look for a stop, drive to it, let passengers
 * out, take waiting persons in, then look again. LetPassengersOut and TakePersonsIn handle one
 * person at a time and remember that person in mWaitingPersonId between steps. mPersonCount
 * changes meaning between those two states, so it is drawn anew on the change. Stops and persons
 * are held as ids and looked up on use.
 */
#include "units/vehiclerolebus.h"

#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/civilcarstops.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"

namespace {

constexpr int32_t kMaxBusState = 3;

}  // namespace

VehicleRoleBus::~VehicleRoleBus() = default;

bool VehicleRoleBus::SerializeTo(Archive& archive) {
  archive.Write(mUnused);
  archive.Write(static_cast<int>(mPersonCount));
  archive.Write(static_cast<int>(mBusState));
  archive.Write(static_cast<int>(mCurrentStopId));
  archive.Write(static_cast<int>(mLastStopId));
  return archive.Write(static_cast<int>(mWaitingPersonId)) != 0;
}

// Reads the fields in the order SerializeTo writes them. Count and state pass through locals, so a
// value out of range fails the read before it reaches those members.
bool VehicleRoleBus::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "VehicleRoleBus");
  int32_t count = 0, state = 0;
  if (!in.Bool(mUnused, "the unused flag") || !in.Int(count, "the person count") || !in.Int(state, "the bus state") ||
      !in.Int(mCurrentStopId, "the current stop") || !in.Int(mLastStopId, "the last stop") ||
      !in.Int(mWaitingPersonId, "the waiting person"))
    return false;
  if (state < 0 || state > kMaxBusState)
    return in.Fail("vehicle %d: bus state %d out of range", mOwner->mID, static_cast<int>(state));
  if (count < 0 || count > kSeats)
    return in.Fail("vehicle %d: bus person count %d out of range", mOwner->mID, static_cast<int>(count));
  mBusState = state;
  mPersonCount = count;
  // An id that resolves to no stop becomes -1, and the owner is then given null as its current
  // stop.
  if (civilcar::Stop(mCurrentStopId) == nullptr) mCurrentStopId = -1;
  if (civilcar::Stop(mLastStopId) == nullptr) mLastStopId = -1;
  mOwner->SetCurrentStoppingPoint(civilcar::Stop(mCurrentStopId));
  return true;
}

bool VehicleRoleBus::Init() {
  mOwner->SetMaxPassengers(kSeats, mOwner->SideEffectsAllowed());
  return true;
}

bool VehicleRoleBus::Update() {
  if (mOwner->mDestroyed) return false;
  switch (mBusState) {
    case 0: {
      EStoppingPoint* stop = civilcar::FindStop(*mOwner, EStoppingPoint::kBusStop, mLastStopId, true);
      if (stop == nullptr) return true;
      WaitingPoint* point = stop->GetWaitingPoint();
      const int passengers = mOwner->GetNumPassengers();
      // An empty bus passes a stop where nobody waits. Noting it as the last stop hands its id to
      // the next FindStop call while the state stays 0.
      if (passengers == 0 && (point == nullptr || point->GetPersonCount() == 0)) {
        mLastStopId = stop->mID;
        return true;
      }
      mCurrentStopId = stop->mID;
      civilcar::Approach(*mOwner, *stop, true);
      mBusState = 1;
      // With 5 passengers this gives 0 to 5 who stay; a 2 means three get out. The + 1 keeps the
      // divisor above zero for an empty bus.
      mPersonCount = GameRand() % (passengers + 1);
      mWaitingPersonId = -1;
      return true;
    }
    case 1:
      if (mOwner->IsIdle()) mBusState = 2;
      return true;
    case 2: LetPassengersOut(); return true;
    case 3: TakePersonsIn(); return true;
    default: mBusState = 0; return true;
  }
}

void VehicleRoleBus::LetPassengersOut() {
  EPerson* leaving = civilcar::Person(mWaitingPersonId);
  // Nobody else is picked while the previous passenger is still getting out.
  if (leaving != nullptr && leaving->IsCurrentAction("EActionLeaveCar")) return;
  const int passengers = mOwner->GetNumPassengers();
  if (passengers > mPersonCount) {
    int n = GameRand() % passengers;
    for (int32_t id : mOwner->mPassengers) {
      // Zero entries are skipped without using up n, so n counts occupied places only.
      if (id == 0 || n-- > 0) continue;
      EPerson* person = civilcar::Person(id);
      if (person != nullptr) person->PushActionLeaveCar(ACTION_NEWLIST, mOwner);
      mWaitingPersonId = id;
      break;
    }
    return;
  }
  mBusState = 3;
  // Draws 0 to 8 as the load to leave with. With 3 still aboard, a 6 calls up to three persons,
  // while a 2 calls none.
  mPersonCount = GameRand() % (kSeats + 1);
  mWaitingPersonId = -1;
}

void VehicleRoleBus::TakePersonsIn() {
  EStoppingPoint* stop = civilcar::Stop(mCurrentStopId);
  // A person who gave up lowers the goal by one, so the bus does not call a replacement for that
  // place.
  if (civilcar::CheckBoarding(stop, mWaitingPersonId) == civilcar::Boarding::kGivenUp && mPersonCount > 0)
    --mPersonCount;
  if (mWaitingPersonId != -1) return;
  WaitingPoint* point = stop != nullptr ? stop->GetWaitingPoint() : nullptr;
  while (mWaitingPersonId == -1 && stop != nullptr && point != nullptr && point->GetPersonCount() > 0 &&
         mOwner->GetNumPassengers() < mPersonCount)
    mWaitingPersonId = civilcar::CallPersonAboard(*mOwner, *stop, 5.0f);
  if (mWaitingPersonId != -1) return;
  mBusState = 0;
  civilcar::Depart(*mOwner, mCurrentStopId, mLastStopId, 2.0f);
}

void VehicleRoleBus::OnDestroyed() {
  // The person remembered here may be getting out or coming aboard; the new action list replaces
  // either.
  if (EPerson* person = civilcar::Person(mWaitingPersonId)) person->PushActionWait(ACTION_NEWLIST, 1.0f);
  mWaitingPersonId = -1;
  // A wreck never drives away: the stops it held are free for other buses.
  for (int32_t id : {mCurrentStopId, mLastStopId})
    if (EStoppingPoint* stop = civilcar::Stop(id)) stop->mFree = true;
}
