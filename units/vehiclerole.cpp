/*
 * Gives vehicle controllers their default behaviour and shared helpers. The save, map and network
 * defaults touch no data and report success or nothing written, so a controller without state of
 * its own can leave them. Helpers that use mOwner do not test it, so an owner must be set.
 */
#include "units/vehiclerole.h"

#include <cmath>

#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"

#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

VehicleRole::~VehicleRole() { mAuxObjects.Clear(); }

bool VehicleRole::SerializeTo(Archive&) { return true; }

bool VehicleRole::SerializeFrom(Archive&) { return true; }

bool VehicleRole::WriteToMap(BLFile*) { return true; }

bool VehicleRole::ReadFromMap(BLFile*) { return true; }

// Cleanup runs first, while the auxiliary objects are still listed.
void VehicleRole::Clear() {
  Cleanup();
  mAuxObjects.Clear();
}

float VehicleRole::GetMaxSpeed() { return mOwner->mSpeed; }

int VehicleRole::WriteNetUpdate(MemoryArchive*, int) { return 0; }

bool VehicleRole::ReadNetUpdate(MemoryArchive*) { return true; }

// Returns a role only if the twin is a vehicle whose controller has the same type, so a caller may
// cast the result to its own class.
VehicleRole* VehicleRole::TwinRole() const {
  auto* twin = static_cast<EVehicle*>(mOwner->mStateTwin);
  if (twin == nullptr || twin->mType != ACTOR_VEHICLE || twin->mRole == nullptr) return nullptr;
  return twin->mRole->mType == mType ? twin->mRole : nullptr;
}

float VehicleRole::InterpolateToward(float shown, float received) {
  const SceneLink& link = GetSceneLink();
  // Without an interpolation function the received value is shown at once.
  return link.interpolateToward != nullptr ? link.interpolateToward(shown, received) : received;
}

const std::vector<EActor*>& VehicleRole::ActorsInArea(const VisVector_cl& centre, float radius, int typeMask) {
  // The list is shared by all callers and cleared on each call, so a result holds only until the
  // next one. Calling this again while looping over the result would change the list under the
  // loop.
  static std::vector<EActor*> found;
  found.clear();
  if (gScene == nullptr) return found;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(centre.x, centre.y, centre.z, radius, typeMask)) return found;
  const growarray<EActor*>& results = grid.GetResults();
  for (int i = 0; i < results.GetCount(); ++i) found.push_back(results[i]);
  return found;
}

bool VehicleRole::CopyingState() { return gScene != nullptr && gScene->mCreatingStateCopy[0]; }

bool VehicleRole::LoadingSave() { return gScene != nullptr && gScene->mLoadingSave; }

VisMatrix3x3_cl VehicleRole::RotationZ(float degrees) {
  const float a = VisMath_cl::DegToRad(degrees);
  // For 90 degrees c is 0 and s is 1, up to rounding.
  const float c = std::cos(a), s = std::sin(a);
  return VisMatrix3x3_cl(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

const VisMatrix3x3_cl& VehicleRole::CurrentRotation() const {
  // While a rotation is pending the entity's matrix is used; otherwise, or without an entity, the
  // owner's stored one.
  return mOwner->mRotationPending && mOwner->mEntity != nullptr ? mOwner->mEntity->GetRotationMatrix()
                                                                : mOwner->mRotation;
}
