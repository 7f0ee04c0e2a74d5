/*
 * Unloads the boat in a single Update: first the passengers, each with whoever belongs to them,
 * then whoever is still among the transports. For each person put on the stage by a search, the
 * place is looked for before the person is taken off the boat's list, so someone without a place
 * stays aboard. The action ends with UPDATE_DONE in all cases, also when it could do nothing or
 * ran out of room. Progress shows only in the boat's own lists, as the action keeps no state.
 */
#include "actions/eactionemptyboat.h"

#include <vector>

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolefmb.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

ERouteFinder* EmptyBoatRouter() { return ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance(); }

// The place goes in as the exit point and comes back as the position to use. Without a route
// finder the exit point itself is taken and counts as free.
bool EmptyBoatFreePlace(EGenericObject* person, const WaitingPoint* stage, VisVector_cl& place) {
  place = EActionEmptyBoat::ExitPoint(stage);
  ERouteFinder* router = EmptyBoatRouter();
  return router == nullptr || router->FindFreePosition(person, place, 200.0f, 0.5f, 0);
}

bool EmptyBoatIsChild(const EGenericObject* person) {
  const auto* prototype = person->mPrototype != nullptr && person->mPrototype->mCategory == Prototype::kPersons
                              ? static_cast<const PrototypePerson*>(person->mPrototype)
                              : nullptr;
  return prototype != nullptr && prototype->mGender == PrototypePerson::GENDER_CHILD;
}

}  // namespace

unsigned char EActionEmptyBoat::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// The point lies 0.8 radii from the centre against the direction: with the centre at x 1000,
// direction (1, 0, 0) and radius 500 it is at x 600. The height is raised by 2000 before the floor
// height is asked for at that point. The stage must not be null.
VisVector_cl EActionEmptyBoat::ExitPoint(const WaitingPoint* stage) {
  VisVector_cl point = stage->GetPointPosition() + stage->GetDirection() * (stage->GetRadius() * -0.8f);
  point.z += 2000.0f;
  if (gScene != nullptr) point.z = gScene->GetSceneGrid().GetFloorHeight(point);
  return point;
}

void EActionEmptyBoat::ReportNoPlace() {
  const SceneLink& link = GetSceneLink();
  if (link.tickerMessageToPlayer != nullptr) link.tickerMessageToPlayer(mOwner, kNoPlaceText);
  LogPrintf("?no free position found to leave boat");
}

// The object must be a person, as it is cast without a check. On false the person is still in the
// boat's transports, though its flotsam flag, height and placement have already been changed.
bool EActionEmptyBoat::LetOut(EVehicle* boat, EGenericObject* object, const WaitingPoint* stage, const char* line) {
  auto* person = static_cast<EPerson*>(object);
  person->ClearFlag(OF_FLOTSAM);
  person->SetHeight(0.0f);
  person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
  VisVector_cl place;
  if (!EmptyBoatFreePlace(person, stage, place)) {
    ReportNoPlace();
    return false;
  }
  boat->RemoveTransport(person);
  person->SetContainer(nullptr);
  person->Show();
  person->SetPosition(place);
  LogPrintf("%s", line);
  if (person->GetState() == EPerson::PERSONSTATE_NORMAL)
    person->UpdateIdleAnimation();
  else
    person->UpdateInjuredAnimation();
  return true;
}

int EActionEmptyBoat::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE || gScene == nullptr) return UPDATE_DONE;
  auto* boat = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleFMB*>(boat->GetRole());
  if (boat->GetVehicleType() != VehicleRoleFMB::kType || role == nullptr) return UPDATE_DONE;
  WaitingPoint* stage = role->GetLandingStage();
  if (stage == nullptr) return UPDATE_DONE;
  // The loop walks a copy because RemovePassenger is called on the boat inside it.
  const std::vector<int32_t> passengers = boat->mPassengers;
  for (int32_t id : passengers) {
    EPerson* person = gScene->GetPerson(id);
    if (person == nullptr) continue;
    person->SetHeight(0.0f);
    person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
    VisVector_cl place;
    // One passenger without a place ends the whole action, so the remaining passengers and the
    // transported persons stay aboard. In the last loop, by contrast, a failure does not stop the
    // others from being tried.
    if (!EmptyBoatFreePlace(person, stage, place)) {
      ReportNoPlace();
      return UPDATE_DONE;
    }
    boat->RemovePassenger(person);
    person->SetContainer(nullptr);
    person->Show();
    person->SetPosition(place);
    LogPrintf("EmptyBoat: Removed Passenger.");
    // An injured passenger brings nobody along: the steps for a carried person and for dogs are
    // skipped, and those still among the transports are left to the last loop.
    if (person->GetState() != EPerson::PERSONSTATE_NORMAL) {
      person->UpdateInjuredAnimation();
      continue;
    }
    if (EPerson* carried = person->mCarriedPersonID >= 0 ? gScene->GetPerson(person->mCarriedPersonID) : nullptr) {
      boat->RemoveTransport(carried);
      if (ERouteFinder* router = EmptyBoatRouter()) router->RemoveObject(carried);
      if (person->IsParamedicTeam()) {
        carried->Hide();
      } else {
        person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
        carried->SetRotation(person->mRotation);
        // The offset is turned by the carrier's rotation. Without any rotation, a carrier at (100,
        // 200, 0) gets a child at (143, 200, 35) and anybody else at (158, 200, 0).
        const VisVector_cl offset = EmptyBoatIsChild(carried) ? VisVector_cl(43.0f, 0.0f, 35.0f)
                                                              : VisVector_cl(58.0f, 0.0f, 0.0f);
        carried->SetPosition(person->mPosition + person->mRotation * offset);
        carried->SetHeight(person->mPosition.z);
        carried->SetPlacement(carried->mPlacement);
        carried->SetAnimation(BLString("idleinjured02"), false, false, false);
      }
    }
    if (person->HasCommand("CallDog")) {
      // Copied anew for each dog leader, so dogs let out for an earlier one are not handed over
      // twice.
      const std::vector<int32_t> transported = boat->mTransports;
      for (int32_t dogId : transported) {
        EPerson* dog = gScene->GetPerson(dogId);
        if (dog == nullptr || !dog->HasAnimation(BLString("bark"))) continue;
        if (LetOut(boat, dog, stage, "EmptyBoat: Removed Transport.")) {
          dog->SetArrested(true, person);
          person->SetLinkedPersonID(dog->mID);
        }
      }
    }
    person->UpdateIdleAnimation();
  }
  // Taken only after the passenger loop, so that it holds just those who have not left with a
  // passenger.
  const std::vector<int32_t> transported = boat->mTransports;
  for (int32_t id : transported) {
    EPerson* person = gScene->GetPerson(id);
    if (person != nullptr) LetOut(boat, person, stage, "EmptyBoat: Removed Transport.");
  }
  return UPDATE_DONE;
}

EActionEmptyBoat* EVehicle::PushActionEmptyBoat(int mode) { return PushAction<EActionEmptyBoat>(mode); }
