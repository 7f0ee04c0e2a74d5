/*
 * Ties the particle effects of the boat's children to its movement. FillEffectList gathers the
 * pointers, Update pauses or resumes them, and OnDestroyed drops them, so Update has nothing to do
 * until the list is filled.
 */
#include "units/vehiclerolefmb.h"

#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "physics/phobject.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/landingstage.h"
#include "units/roleblockreader.h"
#include "world/escene.h"

void RemoveTransportedDogs(EVehicle& vehicle) {
  if (gScene == nullptr) return;
  // A copy, because RemoveTransport may change the vehicle's own list during the loop.
  const std::vector<int32_t> transports = vehicle.mTransports;
  for (int32_t id : transports) {
    EPerson* person = id > 0 ? gScene->GetPerson(id) : nullptr;
    if (person == nullptr || !person->IsRescueDog()) continue;
    vehicle.RemoveTransport(person);
    gScene->Deselect(person);
    gScene->RemoveActor(person);
  }
}

bool VehicleRoleFMB::SerializeTo(Archive& a) { return a.Write(mInstalled) != 0; }

bool VehicleRoleFMB::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleFMB");
  return in.Bool(mInstalled, "the installed flag");
}

bool VehicleRoleFMB::Update() {
  if (mOwner->mDestroyed || mEffects.empty()) return false;
  for (ParticleEffect* effect : mEffects) {
    if (effect == nullptr) continue;
    if (mOwner->mMoving) {
      // Only a paused effect is restarted; without this test a moving boat would restart its
      // effects at every step.
      if (effect->IsPaused()) {
        effect->Resume();
        effect->Restart();
      }
    } else if (!effect->IsPaused()) {
      effect->Pause();
    }
  }
  return true;
}

void VehicleRoleFMB::OnDestroyed() {
  RemoveTransportedDogs(*mOwner);
  // Every collision bit but the one of value 8.
  if (mOwner->EnablePhysicsSimulation(false, true) && mOwner->mPhysicsObject != nullptr)
    mOwner->mPhysicsObject->SetCollisionMode(-9);
  // The effects belong to the children, so the pointers are dropped without deleting anything.
  mEffects.clear();
  mAuxObjects.Clear();
}

WaitingPoint* VehicleRoleFMB::GetLandingStage() { return landingstage::Find(*mOwner, landingstage::kFireBoat); }

// Appends without clearing, so a second call on a filled list would enter each effect twice.
void VehicleRoleFMB::FillEffectList() {
  for (auto* n = mOwner->mChildren.First(); n != nullptr; n = mOwner->mChildren.Next(n))
    if (ParticleEffect* effect = EGenericObject::GetChildParticleEffect(n->value)) mEffects.push_back(effect);
}
