/*
 * Carries a civilian car through one visit to a stop. FindStop picks the stop, Approach drives
 * there and records it on the car, CallPersonAboard and CheckBoarding see to a passenger, and
 * Depart sends the car back to its standard path. The functions keep nothing between calls: the
 * caller holds the current stop, the last stop and the person as ids, with -1 for none. The one
 * mark left on a stop here is mFree, by which buses claim it.
 */
#include "units/civilcarstops.h"


#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"

namespace civilcar {

EStoppingPoint* Stop(int32_t id) { return gScene != nullptr && id != -1 ? gScene->GetStoppingPoint(id) : nullptr; }

EPerson* Person(int32_t id) { return gScene != nullptr && id != -1 ? gScene->GetPerson(id) : nullptr; }

void StopWaiting(EPerson& person) {
  if (person.GetRole() != ROLE_CIVILIAN || person.GetRoleInfo() == nullptr) return;
  auto* civilian = static_cast<PersonRoleCivilian*>(person.GetRoleInfo());
  civilian->SetWaitingPoint(nullptr);
}

// Both distance tests are strict: at exactly 500 the last stop is still remembered and no new one
// is found.
EStoppingPoint* FindStop(EVehicle& car, int32_t kind, int32_t& lastStopId, bool bus) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mStoppingPoints.First(); n != nullptr; n = gScene->mStoppingPoints.Next(n)) {
    EStoppingPoint* stop = n->value;
    if (stop == nullptr) continue;
    const float distance = (stop->mPointPosition - car.mPosition).GetLength();
    // Tested before kind and mFree, so the stop just served is passed over in the same pass that
    // forgets it. This is also where a bus gives back the claim it made below.
    if (stop->mID == lastStopId) {
      if (distance > kStopReach) {
        lastStopId = -1;
        if (bus) stop->mFree = true;
      }
      continue;
    }
    if (stop->mKind != kind || (bus && !stop->mFree)) continue;
    if (distance < kStopReach && stop->IsInTriggerArea(car.mPosition)) {
      if (bus) stop->mFree = false;
      return stop;
    }
  }
  return nullptr;
}

void Approach(EVehicle& car, EStoppingPoint& stop, bool bus) {
  const VisVector_cl back = -stop.GetAxisX();
  VisVector_cl target = stop.mPointPosition;
  if (bus) {
    // A body 1000 long in x moves the target 300 along the stop's negative axis; without a valid
    // box the bus aims at the stop itself.
    const VisBoundingBox_cl box = car.LocalBox();
    if (box.IsValid()) target += back * (0.3f * (box.m_vMax.x - box.m_vMin.x));
  }
  car.PushActionFindPath(ACTION_NEWLIST, target.x, target.y, target.z);
  // The path search takes no arrival heading: at the stop the car turns to
  // face along the stop's negative direction.
  const VisVector_cl ahead = target + back * kHeadingReach;
  car.PushActionTurnTo(ACTION_APPEND, ahead.x, ahead.y, ahead.z);
  car.SetObjectPath(nullptr, true, 0.0f, false);
  car.SetCurrentStoppingPoint(&stop);
}

void Depart(EVehicle& car, int32_t& currentStopId, int32_t& lastStopId, float wait) {
  EStoppingPoint* left = Stop(currentStopId);
  // Remembering the id keeps FindStop from choosing this stop again while the car is still within
  // reach of it.
  lastStopId = currentStopId;
  currentStopId = -1;
  car.SetCurrentStoppingPoint(nullptr);
  if (car.mStandardPath.Length() > 0) car.SetObjectPathNamed(car.mStandardPath.Text(), car.mPathForward, 0.0f, true);
  car.PushActionWait(ACTION_NEWLIST, wait);
  if (left != nullptr) car.PushActionBusWait(ACTION_APPEND, left);
  car.PushActionRedirectCar(ACTION_APPEND, true);
}

int32_t CallPersonAboard(EVehicle& car, EStoppingPoint& stop, float waitInCar) {
  WaitingPoint* point = stop.GetWaitingPoint();
  EGenericObject* first = point != nullptr ? point->PopFirst() : nullptr;
  // The list yields generic objects, so the type must be checked before the cast.
  if (first == nullptr || first->mType != ACTOR_PERSON) return -1;
  auto* person = static_cast<EPerson*>(first);
  if (person->mState != EPerson::PERSONSTATE_NORMAL) return -1;
  const VisVector_cl door = car.GetTargetPoint(person, TARGET_PASSENGERDOOR, nullptr);
  person->PushActionMoveOntoFloor(ACTION_NEWLIST, nullptr, door, false);
  person->PushActionEnterCar(ACTION_APPEND, &car);
  person->PushActionWait(ACTION_APPEND, waitInCar);
  StopWaiting(*person);
  return person->mID;
}

Boarding CheckBoarding(EStoppingPoint* stop, int32_t& personId) {
  EPerson* person = Person(personId);
  if (person == nullptr) {
    personId = -1;
    return Boarding::kNone;
  }
  StopWaiting(*person);
  if (person->mState != EPerson::PERSONSTATE_NORMAL || person->mArrested) {
    WaitingPoint* point = stop != nullptr ? stop->GetWaitingPoint() : nullptr;
    if (point != nullptr) point->RemovePerson(person);
    personId = -1;
    return Boarding::kGivenUp;
  }
  // The end of boarding is read from the action: CallPersonAboard queues a wait behind walking and
  // entering, so a waiting person has finished both.
  if (!person->IsWaiting() && !person->IsIdle()) return Boarding::kOnTheWay;
  StopWaiting(*person);
  personId = -1;
  return Boarding::kDone;
}

}  // namespace civilcar
