// The destruction markers: made by the damage hooks, stepped oldest first.
#include "Game/eunit.h"
#include "Game/game.h"
#include "Game/gameplayer.h"
#include "baselib/console/console.h"
#include "Game/eunitcatalog.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efpevent.h"
#include "freeplay/efprestoremarkers.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolegetaway.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

// Turns damage, theft, loading and movement events into entries of mMarkers and works those
// entries off once they are due. A typical hook leaves on a client, calls the EMission hook, tests
// the object's type, name and role, and files a marker. Several hooks first ask HasRestoreMarker
// or HasPendingMarker, so that one object is not filed twice. OnMissionLeft files nothing and
// instead pays for injured civilians and vehicles that leave the mission.
constexpr int kPoliceHeliType = 16;

// A civil car: its name begins with "ccar" at its first or its second character.
bool FreeplayIsCivilCar(const EGenericObject& object) {
  BLWString name(object.GetWideName());
  name.ToLower();
  return name.Left(4) == u"ccar" || name.Mid(1, 4) == u"ccar";
}

bool FreeplayIsGetawayCar(const EGenericObject& object) {
  if (object.mType != ACTOR_VEHICLE) return false;
  // The cast rests on the mType test above. A vehicle without a role counts as no getaway car.
  const VehicleRole* role = static_cast<const EVehicle&>(object).GetRole();
  return role != nullptr && role->mType == VehicleRoleGetaway::kType;
}

bool FreeplayIsParked(const EGenericObject& object) {
  return object.mType == ACTOR_VEHICLE && static_cast<const EVehicle&>(object).IsParking();
}

// The object rules of the moving hooks: persons never; civil and getaway cars never;
// thrown things never.
bool FreeplayMovedObjectGetsMarker(const EGenericObject& object) {
  if (object.mType == ACTOR_PERSON) return false;
  if (object.mType == ACTOR_VEHICLE) return !FreeplayIsCivilCar(object) && !FreeplayIsGetawayCar(object);
  BLWString name(object.GetWideName());
  name.ToLower();
  // Whole names are compared, so "Stone" gets no marker while "stone2" does.
  return name != u"molotov" && name != u"grenade" && name != u"stone";
}

}  // namespace

// The list takes ownership through a unique_ptr, so the caller must not delete the marker. Null is
// ignored.
void EFreeplay::AddDestructionMarker(EFPDestructionMarker* marker) {
  if (marker != nullptr) mMarkers.emplace_back(marker);
}

void EFreeplay::UpdateDestructionMarkers() {
  for (size_t i = 0; i < mMarkers.size();) {
    EFPDestructionMarker* marker = mMarkers[i].get();
    // New and restarted markers go to the end, so the first one that is not due ends the whole
    // step, and later entries wait behind it.
    if (!marker->IsDue()) return;
    const int result = marker->Update();
    if (result == EFPDestructionMarker::kGoOn) {
      // Execute comes before the erase, which destroys the marker. The index stays, because the
      // next entry slides into its place: with A, B, C and A done, B is now at 0.
      marker->Execute();
      mMarkers.erase(mMarkers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (result == EFPDestructionMarker::kPostpone) {
      // A fresh age at the end of the ring.
      marker->Restart();
      // The pointer is moved out first, so the erase drops an empty slot and not the marker. With
      // A, B, C and A postponed, the list becomes B, C, A and the loop goes on with B.
      std::unique_ptr<EFPDestructionMarker> moved = std::move(mMarkers[i]);
      mMarkers.erase(mMarkers.begin() + static_cast<std::ptrdiff_t>(i));
      mMarkers.push_back(std::move(moved));
      continue;
    }
    // With another result the marker keeps its place and is asked again on the next call.
    ++i;
  }
}

namespace {

// A multiplayer host's modes, in which a squad member's harm counts for its owning player.
bool FreeplayCountsSquadHarm() {
  // False without a game, which is why the callers may use gGame right after a true answer without
  // a test of their own.
  if (gGame == nullptr) return false;
  const int mode = gGame->GetGameMode();
  return mode == 1 || mode == 2 || mode == 3 || mode == 7 || mode == 9 || mode == 12;
}

}  // namespace

void EFreeplay::OnPersonKilled(EPerson* person) {
  // The base hook runs before the client test, so clients get it too; the marker and the statistic
  // are left to the other side.
  EMission::OnPersonKilled(person);
  if (IsClient() || person == nullptr) return;
  AddDestructionMarker(new EFPKilledPersonMarker(person));
  if (person->IsSquadMember() && FreeplayCountsSquadHarm()) gGame->AddCommandStatistic(person->mPlayer, ECS_SQUAD_DEAD);
}

void EFreeplay::OnPersonInjured(EPerson* person) {
  // Free play passes no script hook on and files no marker here.
  if (person != nullptr && person->IsSquadMember() && FreeplayCountsSquadHarm())
    gGame->AddCommandStatistic(person->mPlayer, ECS_SQUAD_INJURED);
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

void EFreeplay::MakeGasCloud(EVehicle& vehicle) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kGasCloudPrototype)) : nullptr;
  // A missing manager, prototype or scene ends as a null cloud, so the one test below covers every
  // failure.
  EGenericObject* cloud = prototype != nullptr && gScene != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (cloud == nullptr) {
    LogPrintf("?Free play: no gas cloud over the vehicle %d (%s)", vehicle.mID, BLWString(kGasCloudPrototype).ToNarrow().Text());
    return;
  }
  cloud->SetPlacement(PLACEMENT_NONE);
  // A copy, so raising it leaves the vehicle where it is: a vehicle at z 120 gets its cloud at z
  // 170.
  VisVector_cl above = vehicle.mPosition;
  above.z += 50.0f;
  cloud->SetPosition(above);
  // A cloud that is a physics object or already has an action stays in the scene, but gets no
  // contamination action.
  if (cloud->IsPhysicsObject() || cloud->HasAnyAction()) return;
  cloud->PushActionContaminationByVehicle(ACTION_NEWLIST, &vehicle, CONTAMINATION_CHEMICAL, mParameters.contaminationRange);
}

void EFreeplay::OnVehicleDestroyed(EVehicle* vehicle) {
  if (IsClient()) return;
  EMission::OnVehicleDestroyed(vehicle);
  if (vehicle == nullptr) return;
  // A vehicle of this name leaves a gas cloud and returns early, so no marker is filed for it
  // here.
  if (vehicle->GetWideName() == u"vehicle_contam") {
    MakeGasCloud(*vehicle);
    return;
  }
  // Only a parked vehicle that is neither civil nor getaway car gets a restore marker. A parked
  // "ccar03" falls through to the wreck marker.
  if (FreeplayIsParked(*vehicle) && !FreeplayIsCivilCar(*vehicle) && !FreeplayIsGetawayCar(*vehicle))
    AddDestructionMarker(new EFPRestorePositionMarker(vehicle));
  else
    AddDestructionMarker(new EFPWreckMarker(vehicle, false));
}

void EFreeplay::OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target) {
  if (IsClient()) return;
  EMission::OnHeliHasReachedFollowTarget(heli, target);
  // Both types must be checked before the static casts below.
  if (heli == nullptr || target == nullptr || heli->mType != ACTOR_VEHICLE || target->mType != ACTOR_VEHICLE) return;
  if (static_cast<EVehicle*>(heli)->GetVehicleType() != kPoliceHeliType) return;
  // Gives null for a vehicle without a role as well as for one with another role.
  auto* getaway = dynamic_cast<VehicleRoleGetaway*>(static_cast<EVehicle*>(target)->GetRole());
  if (getaway == nullptr) return;
  heli->ClearActions();
  target->ClearActions();
  getaway->LetGangstersOut();
}

void EFreeplay::OnObjectFullburned(EGenericObject* object) {
  if (IsClient()) return;
  EMission::OnObjectFullburned(object);
  // An object that still has a pending marker of whatever kind is not filed a second time.
  if (object == nullptr || HasPendingMarker(object->mID)) return;
  AddDestructionMarker(new EFPUnburnMarker(object));
}

void EFreeplay::OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) {
  if (IsClient()) return;
  EMission::OnGangsterLeaveGetwayCar(gangster, car);
  if (gangster == nullptr || car == nullptr) return;
  // A gangster who already has an escape path keeps it; otherwise the nearest path whose name
  // begins with "escapepath" is chosen.
  if (gangster->mEscapePath.IsEmpty()) {
    EPath* nearest = nullptr;
    float best = 0.0f;
    if (gScene != nullptr)
      for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
        if (n->value == nullptr) continue;
        BLWString name(n->value->GetWideName());
        name.ToLower();
        if (name.Left(10) != u"escapepath") continue;
        const VisVector_cl d = n->value->GetPosition() - gangster->GetPosition();
        // The squared distance is enough for comparing: an offset of (3, 4, 0) gives 25 and beats
        // (6, 0, 0) with 36.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        // The null test lets the first path in; against the starting best of 0 no distance could
        // ever be smaller.
        if (nearest == nullptr || distance < best) {
          nearest = n->value;
          best = distance;
        }
      }
    if (nearest == nullptr) {
      LogPrintf("?OnGangsterLeaveGetwayCar: No nearest path found.");
      // Leaving here also skips the car's wreck marker below.
      return;
    }
    gangster->mEscapePath = nearest->GetWideName();
  }
  if (!HasPendingMarker(car->mID)) AddDestructionMarker(new EFPWreckMarker(car, false));
}

void EFreeplay::OnTreeChopped(EGenericObject* tree) {
  if (IsClient()) return;
  EMission::OnTreeChopped(tree);
  if (tree == nullptr) return;
  AddDestructionMarker(new EFPTreeMarker(tree));
}

void EFreeplay::OnVehicleStolen(EVehicle* vehicle) {
  if (IsClient()) return;
  EMission::OnVehicleStolen(vehicle);
  // Vehicles that were not parked get no marker when stolen.
  if (vehicle == nullptr || !FreeplayIsParked(*vehicle)) return;
  auto* marker = new EFPRestorePositionMarker(vehicle);
  // Called before the marker is filed, unlike for the restore markers of the other hooks.
  marker->ForgetObject();
  AddDestructionMarker(marker);
}

void EFreeplay::OnLoadUp(EGenericObject* object) {
  if (IsClient()) return;
  EMission::OnLoadUp(object);
  if (object == nullptr) return;
  // The filter concerns vehicles alone: they must be parked and neither civil nor getaway cars.
  // Other objects, persons included, pass.
  if (object->mType == ACTOR_VEHICLE &&
      (!FreeplayIsParked(*object) || FreeplayIsCivilCar(*object) || FreeplayIsGetawayCar(*object)))
    return;
  if (!HasRestoreMarker(object->mID)) AddDestructionMarker(new EFPRestorePositionMarker(object));
}

void EFreeplay::OnStartPhysicsMovement(EGenericObject* object) {
  if (IsClient()) return;
  EMission::OnStartPhysicsMovement(object);
  if (object == nullptr || !FreeplayMovedObjectGetsMarker(*object)) return;
  if (!HasRestoreMarker(object->mID)) AddDestructionMarker(new EFPRestorePositionMarker(object));
}

void EFreeplay::OnStartPull(EGenericObject* object) {
  if (IsClient()) return;
  EMission::OnStartPull(object);
  if (object == nullptr) return;
  // No type or name filter here: whatever is pulled gets a restore marker unless it has one.
  if (!HasRestoreMarker(object->mID)) AddDestructionMarker(new EFPRestorePositionMarker(object));
}

void EFreeplay::OnStartLiftWithCrane(EGenericObject* object) {
  if (IsClient()) return;
  EMission::OnStartLiftWithCrane(object);
  if (object == nullptr) return;
  // Unlike in OnLoadUp, a vehicle need not be parked to be restored after a crane lift.
  if (object->mType == ACTOR_VEHICLE && (FreeplayIsCivilCar(*object) || FreeplayIsGetawayCar(*object))) return;
  if (!HasRestoreMarker(object->mID)) AddDestructionMarker(new EFPRestorePositionMarker(object));
}

// Wider than HasPendingMarker: a restore marker counts even when it is no longer pending. If
// object 12 has just such a marker, this gives true and HasPendingMarker false. Negative ids never
// match.
bool EFreeplay::HasRestoreMarker(int objectId) const {
  if (objectId < 0) return false;
  for (const auto& marker : mMarkers)
    if (marker->GetObjectId() == objectId && (marker->GetKind() == MARKER_RESTORE_POSITION || marker->IsPending()))
      return true;
  return false;
}

bool EFreeplay::HasPendingMarker(int objectId) const {
  if (objectId < 0) return false;
  for (const auto& marker : mMarkers)
    if (marker->GetObjectId() == objectId && marker->IsPending()) return true;
  return false;
}

bool EFreeplay::IsRunPerson(int personId) const { return FindRunEventOfPerson(personId) != nullptr; }

void EFreeplay::OnMissionLeft(EGenericObject* object) {
  EMission::OnMissionLeft(object);
  if (object == nullptr || IsClient()) return;
  if (object->mType == ACTOR_PERSON) {
    const EPerson* person = static_cast<const EPerson*>(object);
    const int state = person->GetState();
    // Pays only for civilians with a state of at least 1 who are not dead and not part of a
    // running event.
    if (person->GetRole() != ROLE_CIVILIAN || state < 1 || state == EPerson::PERSONSTATE_DEAD ||
        IsRunPerson(person->mID))
      return;
    // The campaign pays money by the mission's own reward; the other kinds add to the score by the
    // general one.
    if (mKind == FREEPLAY_CAMPAIGN)
      SetMoney(GetMoney() + mParameters.mission.injuredSavedReward);
    else
      SetScore(GetScore() + mParameters.injuredSavedReward);
    return;
  }
  // Outside the campaign, a vehicle that leaves brings back the price of its unit's current
  // variant. Without a catalog, prototype or variant nothing is paid.
  if (object->mType != ACTOR_VEHICLE || mKind == FREEPLAY_CAMPAIGN || gUnitCatalog == nullptr ||
      object->mPrototype == nullptr)
    return;
  const EUnit* unit = gUnitCatalog->FindVehicleByPrototype(object->mPrototype->GetFileName());
  const EVehicleVariant* variant = unit != nullptr ? unit->GetCurrentVariant() : nullptr;
  if (variant != nullptr) SetMoney(GetMoney() + variant->price);
}
