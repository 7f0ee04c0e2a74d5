// The host's vehicle models and door animations on a client.
#include "Game/game.h"
#include "baselib/console/console.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpsender.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

// Joins the checks the vehicle events share. Null stands for a refused sender, no scene or an
// unknown id, and the callers treat these alike by doing nothing.
EVehicle* ClientVehicle(const MPEvent& event, int sender, int id) {
  if (!mpevents::TakenOnClient(event.GetName(), sender) || gScene == nullptr) return nullptr;
  return gScene->GetVehicle(id);
}

// A negative id means no reference. The result may be null, and the door animations are still
// played with it.
EGenericObject* Reference(int id) { return id >= 0 && gScene != nullptr ? gScene->GetObject(id) : nullptr; }

}  // namespace

void MPChangeModelAsfEvent::Execute(int sender) {
  EVehicle* vehicle = ClientVehicle(*this, sender, mVehicleId);
  if (vehicle == nullptr || vehicle->mPrototype == nullptr) return;
  BLString model = vehicle->mPrototype->GetNarrowModelName();
  // The last four characters are cut as the file ending: "car.abc" has 7, Left(3) gives "car", and
  // the alternative becomes "car2". A shorter name would make the count negative, so it leaves
  // early.
  const int length = model.Length();
  if (length < 4) return;
  // Starts from the prototype's name, not the vehicle's current model, so repeated events do not
  // pile up a "2".
  model = model.Left(length - 4);
  if (mAlternative) model.Append("2");
  vehicle->ChangeModel(model.c_str());
}

void MPPlayAnimOpenDoorEvent::Execute(int sender) {
  if (EVehicle* vehicle = ClientVehicle(*this, sender, mVehicleId))
    vehicle->PlayAnimOpenDoor(mDoorType, mValue, Reference(mReferenceId));
}

void MPPlayAnimCloseDoorEvent::Execute(int sender) {
  if (EVehicle* vehicle = ClientVehicle(*this, sender, mVehicleId))
    vehicle->PlayAnimCloseDoor(mDoorType, mValue, Reference(mReferenceId));
}

void MPPlayAnimOpenDoorByNameEvent::Execute(int sender) {
  if (EVehicle* vehicle = ClientVehicle(*this, sender, mVehicleId))
    vehicle->PlayAnimOpenDoorNamed(mDoor, mValue, Reference(mReferenceId));
}

void MPPlayAnimCloseDoorByNameEvent::Execute(int sender) {
  if (EVehicle* vehicle = ClientVehicle(*this, sender, mVehicleId))
    vehicle->PlayAnimCloseDoorNamed(mDoor, mValue, Reference(mReferenceId));
}

