/*
 * Waits until the ladder is ready and then moves the person into its basket within one step.
 * Update looks the vehicle up by its id each time, keeps running while the vehicle is busy or the
 * ladder moves, and aborts on conditions that waiting is not meant to cure, such as an occupied
 * basket. Once the person is aboard, the lifting is a separate action appended to the vehicle's
 * own list, so this one is done at once.
 */
#include "actions/eactionenterbasket.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactionbasketup.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/escene.h"

unsigned char EActionEnterBasket::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEnterBasket::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr) return false;
  mVehicleId = vehicle->mID;
  return true;
}

int EActionEnterBasket::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return UPDATE_ABORT;
  auto* person = static_cast<EPerson*>(mOwner);
  EGenericObject* object = gScene->GetObject(mVehicleId);
  if (object == nullptr) return UPDATE_ABORT;
  if (!object->IsIdle()) return UPDATE_RUNNING;
  // Only a turntable ladder has a basket.
  VehicleRoleDLK* ladder = LadderRoleOf(object);
  // The cast pointer may be used only once the ladder role is known to exist; the order of the
  // tests on the next line sees to that.
  auto* vehicle = static_cast<EVehicle*>(object);
  if (ladder == nullptr || vehicle->mDestroyed || !ladder->mInstalled) return UPDATE_ABORT;
  if (ladder->mMoving) return UPDATE_RUNNING;
  EGenericObject* basket = ladder->GetPart(VehicleRoleDLK::kBasket);
  const VisVector_cl at = basket != nullptr ? basket->mPosition : vehicle->mPosition;
  // Only the horizontal distance counts, not the basket's height. With dx 120 and dy 160 the
  // distance is exactly 200, which is still within reach.
  const float dx = person->mPosition.x - at.x, dy = person->mPosition.y - at.y;
  if (std::sqrt(dx * dx + dy * dy) > kReach || ladder->GetOccupant() != nullptr) return UPDATE_ABORT;
  if (person->GetEnteredHouse() != nullptr) {
    person->SetEnteredHouse(nullptr);
    // A carried person takes precedence over a led one, so at most one companion leaves the house
    // along with the person.
    const int32_t companion = person->mCarriedPersonID >= 0 ? person->mCarriedPersonID : person->mLinkedPersonID;
    if (EPerson* other = companion >= 0 ? gScene->GetPerson(companion) : nullptr) other->SetEnteredHouse(nullptr);
  }
  ladder->SetOccupant(person);
  person->SetPlacement(PLACEMENT_NONE);
  person->SetEnteredCar(vehicle);
  vehicle->PushActionBasketUp(ACTION_APPEND);
  return UPDATE_DONE;
}

void EActionEnterBasket::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mVehicleId;
}

bool EActionEnterBasket::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(mVehicleId) != 0;
}

bool EActionEnterBasket::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read into a local, so that a failed read leaves mVehicleId as it was.
  int32_t vehicle = -1;
  if (!in.Int(vehicle, "the ladder")) return false;
  mVehicleId = vehicle;
  return true;
}

EActionEnterBasket* EGenericObject::PushActionEnterBasket(int mode, EGenericObject* vehicle) {
  return PushAction<EActionEnterBasket>(mode, vehicle);
}
