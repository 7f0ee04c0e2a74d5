/*
 * Runs the drop flight from the owner's step and keeps its cloud and engine sound in place.
 * mDropped splits the flight in two: before it is set, Update watches the distance to the drop
 * point; afterwards it watches the map's area polygon for the way home. UpdateEffects is shared by
 * the step and by owner moves, and switches the cloud through SetCloud. The cloud and the sound
 * belong to managers that may be gone already, so they are released in one method that can run
 * repeatedly. The save block carries the cloud and drop state, while the network delta carries the
 * drop point alone.
 */
#include "units/vehiclerolelf.h"

#include <cmath>
#include <vector>

#include "actions/eactionreturntobase.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/archiveblock.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/scenelink.h"

namespace {

// Height is left out, so the flying altitude does not count: (300, 400, 900) is 500 away from the
// origin.
float LfGroundDistance(const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

VehicleRoleLF::VehicleRoleLF(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}

VehicleRoleLF::~VehicleRoleLF() { ReleaseEffectAndSound(); }

// Both handles are cleared even when their manager is gone, so a second call from OnDestroyed,
// Cleanup or the destructor finds nothing left to release.
void VehicleRoleLF::ReleaseEffectAndSound() {
  if (mCloud != nullptr && !ParticleManager::IsDestroyed())
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mCloud);
  mCloud = nullptr;
  if (mSound != 0)
    if (AHelper* sounds = AHelper::GetExisting()) sounds->StopSample(mSound);
  mSound = 0;
}

void VehicleRoleLF::Cleanup() { ReleaseEffectAndSound(); }

void VehicleRoleLF::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

bool VehicleRoleLF::Init() {
  // The engine sound plays on this machine only.
  if (AHelper* sounds = AHelper::GetExisting(); sounds != nullptr && mSound == 0) {
    const VisVector_cl& at = mOwner->mPosition;
    // The handle stays non-zero while the sound is held, which keeps a repeated Init from starting
    // a second one.
    mSound = sounds->PlaySample3D(BLString(kEngineSound).ToWide(), at.x, at.y, at.z, true);
  }
  return true;
}

void VehicleRoleLF::SetCloud(bool on) {
  if (on == mCloudOn) return;
  // The flag is set before the effect exists and stays set if none can be made, so users of the
  // cloud must test mCloud as well.
  mCloudOn = on;
  if (!on) {
    // The effect is paused and kept; the next switch-on destroys it and creates a fresh one.
    if (mCloud != nullptr) mCloud->Pause();
    return;
  }
  ParticleManager* particles = ParticleManager::IsDestroyed() ? nullptr : ParticleManager::GetInstance();
  if (particles == nullptr) return;
  if (mCloud != nullptr) particles->DestroyEffect(mCloud);
  mCloud = particles->CreateEffect(kCloudEffect);
  if (mCloud != nullptr) {
    // The orientation is given only here; UpdateEffects later moves the position alone.
    mCloud->SetOrientation(mOwner->mRotation);
    mCloud->SetPosition(mOwner->mPosition);
  }
}

void VehicleRoleLF::UpdateEffects() {
  if (mCloudOn && mCloud != nullptr) mCloud->SetPosition(mOwner->mPosition);
  if (mSound != 0)
    if (AHelper* sounds = AHelper::GetExisting())
      sounds->SetSamplePosition(mSound, mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mPosition.z, false);
  if (!HasDropPoint()) return;
  const float d = LfGroundDistance(mDropPoint, mOwner->mPosition);
  // At 950 the cloud goes on, at 1050 it goes off, and at exactly 1000 it stays as it was.
  if (!mCloudOn && d < 1000.0f) SetCloud(true);
  if (mCloudOn && d > 1000.0f) SetCloud(false);
}

bool VehicleRoleLF::OnOwnerMoved() {
  UpdateEffects();
  return true;
}

bool VehicleRoleLF::Update() {
  if (mDropped) {
    // The tested point lies 1800 behind the aircraft along its own x axis: unrotated at x = 5000
    // it tests x = 3200.
    const VisVector_cl behind = mOwner->mPosition - mOwner->mRotation * VisVector_cl(1800, 0, 0);
    const Polygon* area = gScene != nullptr ? &gScene->GetAreaPolygon() : nullptr;
    // Fewer than three vertices enclose no area, so the way home is not triggered without a real
    // polygon.
    if (area != nullptr && area->GetVertexCount() >= 3 && !area->IsInside(behind.x, behind.y)) {
      // Queued once: the way home is not restarted every step.
      if (!mOwner->HasAction(EActionReturnToBase::kClassName) && (mOwner->mFlags & OF_BLOCKED) == 0)
        mOwner->PushActionReturnToBase(ACTION_NEWLIST);
      return true;
    }
  }
  UpdateEffects();
  // Testing mDropped first limits the flight to one drop, however many steps are spent inside the
  // 200 circle.
  if (!mDropped && HasDropPoint() && LfGroundDistance(mDropPoint, mOwner->mPosition) < 200.0f) Drop();
  return true;
}

void VehicleRoleLF::Drop() {
  // The flag is set before any harm is done. The hits are centred on the aircraft at height 0,
  // while the mission is told the drop point itself, less than 200 away on the ground.
  mDropped = true;
  const SceneLink& link = GetSceneLink();
  const VisVector_cl centre(mOwner->mPosition.x, mOwner->mPosition.y, 0.0f);
  const std::vector<EActor*> hit = ActorsInArea(centre, mDropRadius, kDropMask);
  for (EActor* actor : hit) {
    if (actor == nullptr || actor == mOwner || gScene == nullptr || gScene->GetActor(actor->mID) != actor) continue;
    if (actor->mType == ACTOR_VEHICLE) {
      auto* vehicle = static_cast<EVehicle*>(actor);
      const int32_t type = vehicle->GetVehicleType();
      // These vehicle types take no damage from the drop; 9 is this role's own kType.
      if (type == 9 || type == 16 || type == 22 || type == 102 || type == 400) continue;
      // The harm is a share of the maximum, not of what is left: a vehicle with a maximum of 400
      // loses 300. Persons are hurt by the same share.
      vehicle->Damage(0.75f * vehicle->mMaxEnergy);
    } else if (actor->mType == ACTOR_PERSON) {
      auto* person = static_cast<EPerson*>(actor);
      person->Hurt(0, 0.75f * person->mMaxLife, mOwner->mID);
    } else if (actor->mType == ACTOR_FIREOBJECT) {
      auto* fire = static_cast<EFireObject*>(actor);
      // Read before the cooling, which can change the answer; only a fire that burned when the
      // load hit counts for the statistic.
      const bool burning = fire->IsFireBurning();
      fire->AddEnergy(-1000.0f, 1.0f, nullptr);
      if (burning && link.IsServer() && link.addCommandStatistic != nullptr)
        link.addCommandStatistic(mOwner->mPlayer, kLFStatistic);
    }
  }
  if (link.HasGame() && link.missionLFExtinguish != nullptr) link.missionLFExtinguish(mDropPoint, mDropRadius);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleLF::SerializeTo(Archive& a) {
  // The flag and the presence of the effect are saved separately, because a paused cloud still
  // exists while the flag is false.
  a.Write(mCloudOn);
  a.Write(mCloud != nullptr);
  if (mCloud != nullptr) a.Write(mCloud);
  a.Write(mDropRadius);
  a.Write(mDropPoint);
  return a.Write(mDropped) != 0;
}

bool VehicleRoleLF::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleLF");
  bool effect = false;
  if (!in.Bool(mCloudOn, "the cloud flag") || !in.Bool(effect, "the cloud")) return false;
  if (effect) {
    // The cloud comes back as the effect that was saved.
    ParticleManager* particles =
        CopyingState() || ParticleManager::IsDestroyed() ? nullptr : ParticleManager::GetInstance();
    if (particles != nullptr && mCloud == nullptr) mCloud = particles->CreateEffect(kCloudEffect);
    if (mCloud != nullptr) {
      if (a.Read(mCloud) == 0 && a.IsDamaged()) return in.Fail("the cloud's state is cut off");
    } else {
      // With no effect to read into, the cloud's block is still consumed; otherwise the drop
      // radius would be read from the middle of it.
      std::vector<uint8_t> skipped;
      if (!ReadDataBlock(a, skipped)) return in.Fail("the cloud's state is cut off");
    }
  }
  return in.Float(mDropRadius, "the drop radius") && in.Vector(mDropPoint, "the drop point") &&
         in.Bool(mDropped, "the dropped flag");
}

// ---------------------------------------------------------------- network delta

int VehicleRoleLF::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin holds the drop point last sent. It changes only on sending, so small shifts add up
  // until they exceed 0.1. Mode 0 merely asks and answers 2 when an update is due; other modes
  // write.
  auto* twin = static_cast<VehicleRoleLF*>(TwinRole());
  if (twin == nullptr) return 0;
  const bool due = (mDropPoint - twin->mDropPoint).GetLength() > 0.1f;
  if (mode == 0) return due ? 2 : 0;
  if (stream == nullptr) return 0;
  // The flag is written even when nothing follows, since ReadNetUpdate reads it first to learn
  // whether a point comes.
  stream->Write(due);
  if (!due) return 0;
  // Sending also updates the twin, so the next call sees no difference until the point moves
  // again.
  stream->Write(twin->mDropPoint = mDropPoint);
  mOwner->mNetStaleness = 0;
  return 1;
}

bool VehicleRoleLF::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleLF update");
  bool present = false;
  if (!in.Bool(present, "the drop point flag")) return false;
  return !present || in.Vector(mDropPoint, "the drop point");
}
