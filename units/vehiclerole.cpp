#include "units/vehiclerole.h"

#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

VehicleRole::~VehicleRole() { mAuxObjects.Clear(); }

bool VehicleRole::SerializeTo(Archive&) { return true; }

bool VehicleRole::SerializeFrom(Archive&) { return true; }

bool VehicleRole::WriteToMap(BLFile*) { return true; }

bool VehicleRole::ReadFromMap(BLFile*) { return true; }

void VehicleRole::Clear() {
  Cleanup();
  mAuxObjects.Clear();
}

float VehicleRole::GetMaxSpeed() { return mOwner->mSpeed; }

int VehicleRole::WriteNetUpdate(MemoryArchive*, int) { return 0; }

bool VehicleRole::ReadNetUpdate(MemoryArchive*) { return true; }

VehicleRole* VehicleRole::TwinRole() const {
  auto* twin = static_cast<EVehicle*>(mOwner->mStateTwin);
  if (twin == nullptr || twin->mType != ACTOR_VEHICLE || twin->mRole == nullptr) return nullptr;
  return twin->mRole->mType == mType ? twin->mRole : nullptr;
}

float VehicleRole::InterpolateToward(float shown, float received) {
  const SceneLink& link = GetSceneLink();
  return link.interpolateToward != nullptr ? link.interpolateToward(shown, received) : received;
}

const std::vector<EActor*>& VehicleRole::ActorsInArea(const VisVector_cl& centre, float radius, int typeMask) {
  static std::vector<EActor*> found;
  found.clear();
  if (gScene == nullptr) return found;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(centre.x, centre.y, centre.z, radius, typeMask)) return found;
  const growarray<EActor*>& results = grid.GetResults();
  for (int i = 0; i < results.GetCount(); ++i) found.push_back(results[i]);
  return found;
}
