/*
 * The work falls into two parts split by mFirstStep. The first Update gives the treatment hint,
 * sets the lights, chooses an exit by medium and task type and inserts a drive or flight to it.
 * When Update runs again after the trip, it compares the vehicle's position with mBasePosition and
 * decides whether the vehicle leaves the world or stays. Both values are saved, so a loaded
 * vehicle neither chooses again nor repeats the hint.
 */
#include "actions/eactionreturntobase.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/eactionflyto.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledekonp.h"
#include "world/blockreader.h"
#include "world/entryexitpoint.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

// Update and End both ask this, so the lights switched off at the start are the ones an abort
// switches on again.
bool ReturnKeepsBlueLights(int type) { return type >= 20 && type <= 24; }

// A prototype that is missing or of another class gives task type 0.
int ReturnTaskType(EGenericObject* owner) {
  auto* prototype = dynamic_cast<PrototypeVehicle*>(owner->mPrototype);
  return prototype != nullptr ? prototype->mTaskType : 0;
}

}  // namespace

unsigned char EActionReturnToBase::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// The base gets the owner first, but the type alone decides the result; null gives false.
bool EActionReturnToBase::SetOwner(EGenericObject* owner) {
  EAction::SetOwner(owner);
  return owner != nullptr && owner->mType == ACTOR_VEHICLE;
}

int EActionReturnToBase::MediumOfType(int type) {
  switch (type) {
    case 10:
    case 12: return kWater;
    case 16:
    case 22:
    case 102:
    case 400: return kAir;
    default: return kRoad;
  }
}

// The medium is stored as a float and rounded, so 1.9999 is read as 2 (air), where plain
// truncation would make it 1 (water).
int EActionReturnToBase::MediumOf(const EntryExitPoint* point) { return int(std::lround(point->mValue)); }

// By road the nearest exit of the vehicle's own task type wins over an exit for all types (500),
// even a closer one: own at 900 and common at 200 gives the one at 900. By water and air, distance
// and type do not count, and the last matching point of the list is taken.
EntryExitPoint* EActionReturnToBase::ChooseExit(EGenericObject* owner, int medium, int taskType) {
  if (gScene == nullptr) return nullptr;
  EntryExitPoint* last = nullptr;
  EntryExitPoint* ownType = nullptr;
  EntryExitPoint* allTypes = nullptr;
  float ownBest = 1e30f, allBest = 1e30f;
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
    EntryExitPoint* point = n->value;
    // Only points of kind 1 count as exits here.
    if (point->mKind != 1 || MediumOf(point) != medium) continue;
    last = point;
    const float d = owner->GetDistanceXYToPoint(point->mPosition.x, point->mPosition.y);
    if (point->mVehicleType == taskType && d < ownBest) {
      ownBest = d;
      ownType = point;
    }
    if (point->mVehicleType == 500 && d < allBest) {
      allBest = d;
      allTypes = point;
    }
  }
  if (medium != kRoad) return last;
  return ownType != nullptr ? ownType : allTypes;
}

// The threshold is a share of full life. A patient with 25 of 100 (0.25) is reported for type 20,
// whose limit is 0.3, but not for type 22 with 0.15. Types without a limit stop at the first test.
// The function casts mOwner to a vehicle, so the caller must have checked its type.
void EActionReturnToBase::HintTreatment(int type) {
  float threshold = 0.0f;
  if (type == 20 || type == 24)
    threshold = 0.3f;
  else if (type == 22 || type == 102)
    threshold = 0.15f;
  SceneLink& link = GetSceneLink();
  if (!(threshold > 0.0f) || gScene == nullptr || link.hasMission == nullptr || !link.hasMission()) return;
  for (int32_t id : static_cast<EVehicle*>(mOwner)->mTransports) {
    EPerson* person = id > 0 ? gScene->GetPerson(id) : nullptr;
    // Only injured passengers who are still alive count.
    if (person == nullptr || person->GetState() < EPerson::PERSONSTATE_INJURED || !(person->mLife > 0.0f)) continue;
    if (person->mMaxLife > 0.0f && person->mLife / person->mMaxLife < threshold) {
      if (link.playerHint != nullptr) link.playerHint(mOwner, "NEED_TREATMENT");
      // One hint is enough, however many passengers are in danger.
      return;
    }
  }
}

int EActionReturnToBase::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_DONE;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  if (mFirstStep) {
    mFirstStep = false;
    const int type = vehicle->GetVehicleType();
    const int task = ReturnTaskType(mOwner);
    HintTreatment(type);
    int medium = MediumOfType(type);
    if (type == 5) {
      auto* dekon = dynamic_cast<VehicleRoleDekonP*>(vehicle->GetRole());
      // The vehicle may not leave while it is decontaminating. The test comes before any light or
      // route is touched.
      if (dekon != nullptr && dekon->mDecontaminating) return UPDATE_ABORT;
    } else if (type == 9) {
      // This type needs no exit. After Remove the owner is not used again, here and in the two
      // places below.
      mOwner->Remove();
      return UPDATE_DONE_FINAL;
    }
    if (!ReturnKeepsBlueLights(type)) mOwner->EnableBlueLights(false);
    EntryExitPoint* exit = ChooseExit(mOwner, medium, task);
    if (exit == nullptr) return UPDATE_RUNNING;
    mBasePosition = exit->mPosition;
    if (medium == kAir) {
      mOwner->PushActionFlyTo(ACTION_INSERT, mBasePosition.x, mBasePosition.y, mBasePosition.z, false, -1.0f);
    } else {
      // A ground or water trip aims at the floor height, asked for from 100 above the exit; a
      // flight keeps the height of the exit itself.
      if (gScene != nullptr)
        mBasePosition.z = gScene->GetSceneGrid().GetFloorHeight(
            VisVector_cl(mBasePosition.x, mBasePosition.y, mBasePosition.z + 100.0f));
      mOwner->PushActionMove(ACTION_INSERT, mBasePosition, false);
    }
    return UPDATE_RUNNING;
  }
  const float d = VisVector_cl(mOwner->mPosition.x - mBasePosition.x, mOwner->mPosition.y - mBasePosition.y, 0.0f)
                      .GetLength();
  // Near enough means five bounding radii in the plane, height ignored: a vehicle of radius 30
  // leaves from up to 150 away.
  if (5.0f * mOwner->GetBoundingRadiusXY() >= d) {
    mOwner->Remove();
    return UPDATE_DONE_FINAL;
  }
  // The trip ended short of the exit. Inside the map area the vehicle stays and the action simply
  // ends; outside it is removed as if it had arrived.
  if (gScene != nullptr && gScene->GetAreaPolygon().IsInside(mOwner->mPosition.x, mOwner->mPosition.y))
    return UPDATE_DONE;
  mOwner->Remove();
  return UPDATE_DONE_FINAL;
}

void EActionReturnToBase::End(bool aborted) {
  // After a regular end the lights stay as they are.
  if (!aborted || mOwner == nullptr) return;
  if (mOwner->mType == ACTOR_VEHICLE && ReturnKeepsBlueLights(static_cast<EVehicle*>(mOwner)->GetVehicleType())) return;
  mOwner->EnableBlueLights(true);
}

bool EActionReturnToBase::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mFirstStep);
  archive.Write(mBasePosition.x);
  archive.Write(mBasePosition.y);
  return archive.Write(mBasePosition.z) != 0;
}

bool EActionReturnToBase::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Reading stops at the first value that fails; those before it are already set.
  return in.Bool(mFirstStep, "the first step") && in.Float(mBasePosition.x, "the exit") &&
         in.Float(mBasePosition.y, "the exit") && in.Float(mBasePosition.z, "the exit");
}

EActionReturnToBase* EVehicle::PushActionReturnToBase(int mode) { return PushAction<EActionReturnToBase>(mode); }
