/*
 * Passes a preview's placement and visibility on to a vehicle it does not own, which must outlive
 * it. Both placement setters end in Moved, which brings the controller and the scene grid into
 * line. A null vehicle turns each call into nothing.
 */
#include "units/vehiclepreviewable.h"

#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/escene.h"

namespace {

// Call this after the new placement is set, because the controller is told first and may read it.
// The vehicle is taken out of the grid after each placement, not just once.
void Moved(EVehicle* vehicle) {
  if (vehicle->mRole != nullptr) vehicle->mRole->OnOwnerMoved();
  vehicle->mPlacementDirty = false;
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(vehicle, true);
}

}  // namespace

VehiclePreviewable::VehiclePreviewable(EVehicle* vehicle) : mVehicle(vehicle) {
  if (mVehicle != nullptr) mVehicle->mMoving = true;
}

void VehiclePreviewable::SetRotation(const VisMatrix3x3_cl& rotation) {
  if (mVehicle == nullptr) return;
  mVehicle->SetRotation(rotation);
  Moved(mVehicle);
}

void VehiclePreviewable::SetPosition(const VisVector_cl& position) {
  if (mVehicle == nullptr) return;
  mVehicle->SetPosition(position);
  Moved(mVehicle);
}

void VehiclePreviewable::SetVisibleBitmask(unsigned int mask) {
  if (mVehicle == nullptr) return;
  // Entries may lack an entity, so each is tested.
  for (auto* map : {&mVehicle->mDoors, &mVehicle->mWheels, &mVehicle->mSuperstructures, &mVehicle->mChildren})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n))
      if (n->value.mEntity != nullptr) n->value.mEntity->SetVisibleBitmask(mask);
  if (mVehicle->mEntity != nullptr) mVehicle->mEntity->SetVisibleBitmask(mask);
}

void VehiclePreviewable::GetBoundingBox(VisBoundingBox_cl& box) {
  // Without a vehicle the caller's box stays as it was.
  if (mVehicle != nullptr) box = mVehicle->mBox;
}
