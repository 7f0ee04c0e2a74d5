// The destruction markers: made by the damage hooks, stepped oldest first.
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"

void EFreeplay::AddDestructionMarker(EFPDestructionMarker* marker) {
  if (marker != nullptr) mMarkers.emplace_back(marker);
}

void EFreeplay::UpdateDestructionMarkers() {
  for (size_t i = 0; i < mMarkers.size();) {
    EFPDestructionMarker* marker = mMarkers[i].get();
    if (!marker->IsDue()) return;
    const int result = marker->Update();
    if (result == EFPDestructionMarker::kGoOn) {
      marker->Execute();
      mMarkers.erase(mMarkers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (result == EFPDestructionMarker::kPostpone) {
      // A fresh age at the end of the ring.
      marker->Restart();
      std::unique_ptr<EFPDestructionMarker> moved = std::move(mMarkers[i]);
      mMarkers.erase(mMarkers.begin() + static_cast<std::ptrdiff_t>(i));
      mMarkers.push_back(std::move(moved));
      continue;
    }
    ++i;
  }
}

void EFreeplay::OnPersonKilled(EPerson* person) {
  EMission::OnPersonKilled(person);
  if (IsClient() || person == nullptr) return;
  AddDestructionMarker(new EFPKilledPersonMarker(person));
}

void EFreeplay::OnTreeLogCreated(EGenericObject* object) {
  EMission::OnTreeLogCreated(object);
  if (IsClient() || object == nullptr) return;
  AddDestructionMarker(new EFPDeleteObjectMarker(object));
}

void EFreeplay::OnStretcherCreated(EGenericObject* object) {
  EMission::OnStretcherCreated(object);
  if (IsClient() || object == nullptr) return;
  AddDestructionMarker(new EFPDeleteObjectMarker(object));
}

void EFreeplay::OnVehicleDestroyed(EVehicle* vehicle) {
  EMission::OnVehicleDestroyed(vehicle);
  if (IsClient() || vehicle == nullptr) return;
  AddDestructionMarker(new EFPWreckMarker(vehicle, false));
}

void EFreeplay::OnObjectFullburned(EGenericObject* object) {
  EMission::OnObjectFullburned(object);
  if (IsClient() || object == nullptr) return;
  AddDestructionMarker(new EFPUnburnMarker(object));
}

void EFreeplay::OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) {
  EMission::OnGangsterLeaveGetwayCar(gangster, car);
  if (IsClient() || car == nullptr) return;
  AddDestructionMarker(new EFPWreckMarker(car, false));
}
