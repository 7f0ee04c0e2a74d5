/*
 * Carries hidden vehicles and persons in fixed slots and fills them from the menu's choice. Init
 * builds the turbine and, unless a save is being loaded, passes the menu to LoadFromMenu, which
 * creates the units at the owner's position, stores them in slots and queues the unloading. The
 * slots hold ids that are looked up in the scene at each use, so a unit that has vanished frees
 * its slot by itself. Update keeps the turbine on the owner and starts its sound. On destruction
 * the cargo must be dealt with before Cleanup, which empties the slots.
 */
#include "units/vehicleroletransevac.h"

#include "actions/eactiondeleteowner.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/scene/visbaseentity.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "units/roleblockreader.h"
#include "units/transevacload.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

namespace {

// An empty name or a missing manager gives null, which callers treat as a unit to leave out.
Prototype* TransEvacPrototype(const BLWString& file) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  return manager != nullptr && file.Length() > 0 ? manager->GetPrototype(file) : nullptr;
}

// The second variant when there is one and the draw is odd.
const BLWString& TransEvacVariant(const BLWString& first, const BLWString& second) {
  // A single variant returns before the draw and so takes no number from GameRand. With two, a
  // draw of 7 gives the second and 8 the first.
  if (second.Length() == 0) return first;
  const int draw = GameRand();
  return (draw & 1) != 0 ? second : first;
}

}  // namespace

VehicleRoleTransEvac::VehicleRoleTransEvac(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  // -1 marks an empty slot; lookups refuse negative ids.
  for (int32_t& id : mVehicleIds) id = -1;
  for (int32_t& id : mPersonIds) id = -1;
  mTurbineRotation.SetZero();
}

VehicleRoleTransEvac::~VehicleRoleTransEvac() {
  Cleanup();
  mAuxObjects.Clear();
}

bool VehicleRoleTransEvac::Init() {
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype != nullptr)
    for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
      PrototypeChild* child = prototype->mChildren[i];
      if (child == nullptr || !child->Resolve()) continue;
      // The first turbine is kept, also when Init runs again, whereas a later "dummydoor" replaces
      // an earlier one.
      if (child->mName == u"turbine" && mTurbine == nullptr) {
        mTurbine = new Object(child->mPrototype);
        mTurbine->PostLoad();
        if (mTurbine->mEntity != nullptr) mTurbine->mEntity->SetUserData(mOwner);
        mTurbineOffset = child->mPosition;
        mTurbineRotation = child->mRotation;
        mAuxObjects.Append(mTurbine);
      } else if (child->mName == u"dummydoor") {
        mDummyDoor = child->mPrototype;
      }
    }
  const SceneLink& link = GetSceneLink();
  const TransEvacLoad* menu = link.transEvacMenu != nullptr ? link.transEvacMenu() : nullptr;
  if (menu == nullptr) return true;
  if (!LoadingSave() && !menu->IsEmpty()) LoadFromMenu(*menu);
  // Cleared only after LoadFromMenu, which reads the menu by reference. It is cleared even when a
  // save is being loaded, so the choice is not left for the next vehicle.
  if (link.clearTransEvacMenu != nullptr) link.clearTransEvacMenu();
  return true;
}

void VehicleRoleTransEvac::LoadFromMenu(const TransEvacLoad& load) {
  EScene* scene = gScene;
  if (LoadingSave() || scene == nullptr) return;
  const SceneLink& link = GetSceneLink();
  // Entries beyond the number of slots are ignored, so no unit is created that would find no
  // place.
  const int vehicles = static_cast<int>(load.vehicles.size() < kVehicles ? load.vehicles.size() : kVehicles);
  for (int i = 0; i < vehicles; ++i) {
    const TransEvacLoad::Vehicle& entry = load.vehicles[size_t(i)];
    Prototype* prototype = TransEvacPrototype(TransEvacVariant(entry.prototype, entry.second));
    // An unusable entry is skipped alone; the rest of the choice is still created.
    if (prototype == nullptr || prototype->mCategory != Prototype::kVehicles) continue;
    EGenericObject* object = scene->CreateObject(prototype, -1);
    if (object == nullptr || object->mType != ACTOR_VEHICLE) continue;
    auto* vehicle = static_cast<EVehicle*>(object);
    vehicle->SetPosition(mOwner->mPosition);
    vehicle->SetMaxPassengers(entry.passengers, false);
    vehicle->SetMaxTransports(entry.transports, false);
    // The menu's speed is scaled down by nine: an entry of 90 becomes 10.
    vehicle->mSpeed = entry.speed / 9.0f;
    vehicle->RemoveCommand(BLString("GoHome"));
    AddVehicle(vehicle);
    if (link.HasGame() && link.missionSquadVehicleArrived != nullptr) link.missionSquadVehicleArrived(vehicle);
  }
  const int persons = static_cast<int>(load.persons.size() < kPersons ? load.persons.size() : kPersons);
  for (int i = 0; i < persons; ++i) MakePerson(load, i);
  mOwner->PushActionUnloadTransEvac(ACTION_NEWLIST);
  mOwner->mSelectable = false;
  // Zero arms the turbine sound, so the next Update plays it for this arrival.
  mSound = 0;
}

// Needs a scene and an index within load.persons; LoadFromMenu ensures both. Null means that no
// person was made. The mission is told last, when the person is equipped and in a slot.
EPerson* VehicleRoleTransEvac::MakePerson(const TransEvacLoad& load, int index) {
  EScene* scene = gScene;
  const SceneLink& link = GetSceneLink();
  const BLWString& unit = load.persons[size_t(index)].unit;
  BLWString first, second;
  // The answer decides two things: which name leads to the prototype, and whether the upgrade
  // level is asked for or stays 0.
  const bool known = link.unitPrototypes != nullptr && link.unitPrototypes(unit, first, second);
  // A name the catalogue does not know may still name a prototype.
  const BLWString& file = known ? TransEvacVariant(first, second) : unit;
  Prototype* prototype = TransEvacPrototype(file);
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons) return nullptr;
  EGenericObject* object = scene->CreateObject(prototype, -1);
  if (object == nullptr || object->mType != ACTOR_PERSON) return nullptr;
  auto* person = static_cast<EPerson*>(object);
  person->SetPosition(mOwner->mPosition);
  if (known) {
    person->SetUpgradeLevel(link.unitUpgradeLevel != nullptr ? link.unitUpgradeLevel(prototype->GetFileName()) : 0);
  } else {
    LogPrintf("?Unknown Prototype %s, using Upgradelevel 0", BLWString(prototype->GetFileName()).ToNarrow().c_str());
    person->SetUpgradeLevel(0);
  }
  person->RemoveCommand(BLString("GoHome"));
  AddPerson(person);
  const PersonRoleInfo* role = person->GetRoleInfo();
  // The first match wins, so a doctor who also has the "repair" command still gets 1024. Someone
  // who matches none keeps the equipment they came with.
  if (person->IsDoctor())
    person->SetEquipment(1024);
  else if (role != nullptr && role->IsSharpshooter())
    person->SetEquipment(128);
  else if (person->HasCommand(BLString("repair")))
    person->SetEquipment(8192);
  else if (person->HasCommand(BLString("ScoutHouse")))
    person->SetEquipment(131072);
  // Separate from the chain above, so a person can have both equipment and a dog.
  if (person->HasCommand(BLString("SendDog")))
    if (Prototype* dogPrototype = TransEvacPrototype(BLWString(kRescueDog))) {
      EGenericObject* dog = scene->CreateObject(dogPrototype, -1);
      if (dog != nullptr && dog->mType == ACTOR_PERSON) {
        dog->SetPosition(mOwner->mPosition);
        // Dog and handler are tied both ways, the dog through SetArrested and the handler through
        // the linked id. The dog takes no slot, which is why it is hidden here and not by
        // AddPerson.
        static_cast<EPerson*>(dog)->SetArrested(true, person);
        person->SetLinkedPersonID(dog->mID);
        dog->Hide();
      }
    }
  if (link.HasGame() && link.missionSquadArrived != nullptr) link.missionSquadArrived(person);
  return person;
}

// ---------------------------------------------------------------- the slots

bool VehicleRoleTransEvac::AddVehicle(EVehicle* vehicle) {
  if (vehicle == nullptr) return false;
  // Takes the first slot whose id no longer leads to a vehicle, so stale ids are overwritten as
  // well as -1. The index comes from the address: the second element gives 1. When all are taken,
  // the vehicle is neither stored nor hidden.
  for (int32_t& id : mVehicleIds)
    if (GetVehicle(static_cast<int>(&id - mVehicleIds)) == nullptr) {
      id = vehicle->mID;
      vehicle->Hide();
      return true;
    }
  return false;
}

bool VehicleRoleTransEvac::AddPerson(EPerson* person) {
  if (person == nullptr) return false;
  // Works as AddVehicle does: hiding happens only once a slot is found, so a refused person stays
  // visible.
  for (int32_t& id : mPersonIds)
    if (GetPerson(static_cast<int>(&id - mPersonIds)) == nullptr) {
      id = person->mID;
      person->Hide();
      return true;
    }
  return false;
}

EVehicle* VehicleRoleTransEvac::GetVehicle(int index) const {
  // The range is tested before the array is read, so any index may be passed; null covers a bad
  // index, an empty slot and a vanished vehicle alike.
  if (index < 0 || index >= kVehicles || mVehicleIds[index] < 0 || gScene == nullptr) return nullptr;
  return gScene->GetVehicle(mVehicleIds[index]);
}

EPerson* VehicleRoleTransEvac::GetPerson(int index) const {
  if (index < 0 || index >= kPersons || mPersonIds[index] < 0 || gScene == nullptr) return nullptr;
  return gScene->GetPerson(mPersonIds[index]);
}

bool VehicleRoleTransEvac::RemoveVehicle(EVehicle* vehicle) {
  if (vehicle == nullptr) return false;
  for (int i = 0; i < kVehicles; ++i)
    if (mVehicleIds[i] == vehicle->mID && GetVehicle(i) == vehicle) {
      mVehicleIds[i] = -1;
      return true;
    }
  return false;
}

bool VehicleRoleTransEvac::RemovePerson(EPerson* person) {
  if (person == nullptr) return false;
  for (int i = 0; i < kPersons; ++i)
    if (mPersonIds[i] == person->mID && GetPerson(i) == person) {
      mPersonIds[i] = -1;
      return true;
    }
  return false;
}

int VehicleRoleTransEvac::GetNumVehicles() const {
  int count = 0;
  // Counts what the scene still holds, not the filled slots, so a stale id adds nothing.
  for (int i = 0; i < kVehicles; ++i) count += GetVehicle(i) != nullptr ? 1 : 0;
  return count;
}

int VehicleRoleTransEvac::GetNumPersons() const {
  int count = 0;
  for (int i = 0; i < kPersons; ++i) count += GetPerson(i) != nullptr ? 1 : 0;
  return count;
}

// ---------------------------------------------------------------- the step and the end

bool VehicleRoleTransEvac::Update() {
  // Without a turbine there is no sound either, since it is played at the turbine's place.
  if (mTurbine == nullptr) return true;
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  mTurbine->SetPositionAndRotation(mOwner->mPosition + r * mTurbineOffset, r * mTurbineRotation);
  if (mSound == 0) {
    ESoundPlayer* player = ESoundPlayer::GetInstance();
    // Read after the turbine has been placed, so the sound starts at this step's position.
    const VisVector_cl& at = mTurbine->mPosition;
    const int handle = player != nullptr ? player->PlaySample3D(BLString(kTurbineSound).ToWide(), at.x, at.y, at.z, false)
                                         : 0;
    // Played once per arrival, whether a sound device answered or not.
    mSound = handle != 0 ? handle : -1;
  }
  return true;
}

void VehicleRoleTransEvac::OnDestroyed() {
  const SceneLink& link = GetSceneLink();
  // The cargo is lost with its carrier. One vehicle and three persons add 1 to "Burnt Vehicles"
  // and 3 to each of the two death counters.
  for (int i = 0; i < kVehicles; ++i)
    if (EVehicle* vehicle = GetVehicle(i)) {
      vehicle->PushActionDeleteOwner(ACTION_NEWLIST);
      link.MissionCounter("Burnt Vehicles", 1);
    }
  for (int i = 0; i < kPersons; ++i)
    if (EPerson* person = GetPerson(i)) {
      person->PushAction<EActionDeleteOwner>(ACTION_NEWLIST);
      link.MissionCounter("Squad deaths", 1);
      link.MissionCounter("Person deaths", 1);
    }
  for (int32_t& id : mVehicleIds) id = -1;
  for (int32_t& id : mPersonIds) id = -1;
  Cleanup();
  mAuxObjects.Clear();
}

// Forgets the carried units without deleting or showing them, so whoever still needs them must
// fetch them first.
void VehicleRoleTransEvac::Cleanup() {
  for (int32_t& id : mVehicleIds) id = -1;
  for (int32_t& id : mPersonIds) id = -1;
  if (mTurbine != nullptr) {
    // The grid and the auxiliary list let go of the turbine before it is deleted; the null pointer
    // then makes a second call harmless.
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mTurbine, true);
    mAuxObjects.Remove(mTurbine);
    delete mTurbine;
    mTurbine = nullptr;
  }
}

bool VehicleRoleTransEvac::SerializeTo(Archive& a) {
  // A vehicle that has vanished is saved as -1, so its old id does not return with the load. The
  // number of entries is fixed, and SerializeFrom relies on it.
  for (int i = 0; i < kVehicles; ++i) a.Write(static_cast<int>(GetVehicle(i) != nullptr ? mVehicleIds[i] : -1));
  int written = 0;
  for (int i = 0; i < kPersons; ++i)
    written = a.Write(static_cast<int>(GetPerson(i) != nullptr ? mPersonIds[i] : -1));
  return written != 0;
}

bool VehicleRoleTransEvac::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleTransEvac");
  // Read into local arrays first: a block that is cut off returns false with the present slots
  // unchanged.
  int32_t vehicles[kVehicles], persons[kPersons];
  for (int32_t& id : vehicles)
    if (!in.Int(id, "a carried vehicle")) return false;
  for (int32_t& id : persons)
    if (!in.Int(id, "a carried person")) return false;
  // An id is taken only if the scene holds a vehicle under it; otherwise the slot becomes empty.
  // The scene's units must therefore exist before this runs.
  for (int i = 0; i < kVehicles; ++i)
    mVehicleIds[i] = vehicles[i] >= 0 && gScene != nullptr && gScene->GetVehicle(vehicles[i]) != nullptr ? vehicles[i] : -1;
  for (int i = 0; i < kPersons; ++i)
    mPersonIds[i] = persons[i] >= 0 && gScene != nullptr && gScene->GetPerson(persons[i]) != nullptr ? persons[i] : -1;
  // After a load the turbine does not play again.
  if (!CopyingState()) mSound = -1;
  return true;
}
