// The Vehicle members of the script API: energy, damage and smoke, the
// occupants, the type and department, doors and siren, and the state of the
// vehicle's role. Every member tests the handle first and gives its fallback
// for a vehicle that is gone; a role member gives it for another role too.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroledekonp.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolegetaway.h"
#include "units/vehicleroleheli.h"
#include "units/vehiclerolerl.h"
#include "units/vehiclerolerw.h"
#include "units/vehicleroletfmb.h"
#include "units/vehicleroletransevac.h"
#include "units/vehicleroletrl.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace ScriptApi {

namespace {

// The vehicle's role when it is of the type, else null.
template <class Role>
Role* RoleOf(EVehicle* vehicle, int type) {
  // Both tests must pass: the type number picks the role the caller means, and the cast makes sure
  // the object really is that class before its fields are read. The vehicle is used unchecked, so
  // callers test IsValid() before they come here.
  VehicleRole* role = vehicle->GetRole();
  return role != nullptr && role->mType == type ? dynamic_cast<Role*>(role) : nullptr;
}

// The types besides VT_FIREFIGHTERS_DLK that accept auto targeting; EnableAutoTarget tests that
// one separately.
bool IsCannonType(int type) {
  return type == VT_FIREFIGHTERS_TLF || type == VT_FIREFIGHTERS_FLB || type == VT_FIREFIGHTERS_LPF;
}

// Three vehicle types share the one class VehicleRoleHeli. RoleOf takes a single type, so the
// helicopter members test the type here and cast the role themselves.
bool IsHeliType(int type) { return type == VT_POLICE_PHC || type == VT_AMBULANCE_RHC || type == VT_THW_FGRT_BH; }

// Folds an invalid handle into null, so that the passenger and transport calls need a single test
// for their argument.
EPerson* PersonOfHandle(const Person& person) { return person.IsValid() ? person.GetPerson() : nullptr; }

// Null for a null pointer, for a handle whose object is gone and for an object that is no vehicle.
// The static_cast has no check of its own and relies on the mType test in front of it.
EVehicle* VehicleOfHandle(const GameObject* object) {
  if (object == nullptr || !object->IsValid()) return nullptr;
  EGenericObject* o = object->GetObject();
  return o != nullptr && o->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(o) : nullptr;
}

// Turns the id slots of a vehicle into a list of handles. A slot of 0 is free and is left out, so
// slots 7, 0, 9 give a list of two with 7 at index 0 and 9 at index 1.
PersonList PersonsOfSlots(const std::vector<int32_t>& slots) {
  PersonList list;
  int count = 0;
  // The list gets its size before it is filled, so the used slots are counted in a pass of their
  // own. Both loops must skip the same slots, or the index would run past the size or leave
  // entries unset.
  for (int32_t id : slots)
    if (id != 0) ++count;
  list.SetSize(count);
  int at = 0;
  for (int32_t id : slots) {
    if (id == 0) continue;
    EPerson* person = gScene != nullptr ? gScene->GetPerson(id) : nullptr;
    // An id the scene does not know, or a missing scene, still takes its place as an empty Person.
    // The list's length is therefore the number of used slots, and a script has to test each entry
    // for validity.
    list.Set(at++, person != nullptr ? new Person(person) : new Person());
  }
  return list;
}

}  // namespace

// ---- energy, damage and smoke

void Vehicle::SetEnergy(float energy_) {
  // NaN and the infinities are dropped and the old energy stays. A finite value is stored as
  // given, without being held against mMaxEnergy here.
  if (IsValid() && std::isfinite(energy_)) mVehicle->mEnergy = energy_;
}

float Vehicle::GetEnergy() const { return IsValid() ? mVehicle->mEnergy : 0.0f; }
float Vehicle::GetMaxEnergy() const { return IsValid() ? mVehicle->mMaxEnergy : 0.0f; }

void Vehicle::SetMaxEnergy(float energy_) {
  if (IsValid() && std::isfinite(energy_)) mVehicle->mMaxEnergy = energy_;
}

bool Vehicle::IsDestroyed() const { return IsValid() && mVehicle->mDestroyed; }
bool Vehicle::IsSmoking() const { return IsValid() && mVehicle->mSmoking; }

void Vehicle::Destroy() {
  if (IsValid()) mVehicle->Destroy();
}

void Vehicle::SetSmoking(bool smoking_) {
  if (IsValid()) mVehicle->SetSmoking(smoking_);
}

void Vehicle::SetSmokeLevelDuration(float smokeLevelDuration_) {
  // NaN needs its own test: it compares false with 0.01f, so the limit below would let it through.
  if (!IsValid() || std::isnan(smokeLevelDuration_)) return;
  // Keeps the duration at 0.01 or more: 0 and -3 both become 0.01, while 2.5 stays 2.5.
  mVehicle->mSmokeLevelDuration = smokeLevelDuration_ < 0.01f ? 0.01f : smokeLevelDuration_;
}

float Vehicle::GetSmokeLevelDuration() { return 0.0f; }

void Vehicle::Damage(float amount_) {
  if (IsValid() && std::isfinite(amount_)) mVehicle->Damage(amount_);
}

// ---- occupants

int Vehicle::GetNumPassengers() const { return IsValid() ? mVehicle->GetNumPassengers() : 0; }
PersonList Vehicle::GetPassengers() const { return IsValid() ? PersonsOfSlots(mVehicle->mPassengers) : PersonList(); }

// False covers a gone vehicle, a gone person and a refusal by the vehicle itself; the script
// cannot tell them apart.
bool Vehicle::AddPassenger(Person& Passenger_) {
  EPerson* person = PersonOfHandle(Passenger_);
  return IsValid() && person != nullptr && mVehicle->AddPassenger(person);
}

bool Vehicle::RemovePassenger(Person& Passenger_) {
  EPerson* person = PersonOfHandle(Passenger_);
  return IsValid() && person != nullptr && mVehicle->RemovePassenger(person);
}

int Vehicle::GetFreePassengers() const { return IsValid() ? mVehicle->GetFreePassengers() : 0; }

// A negative maximum is ignored and leaves the present one in force; 0 is accepted.
void Vehicle::SetMaxPassengers(int max_, bool discard_) {
  if (IsValid() && max_ >= 0) mVehicle->SetMaxPassengers(max_, discard_);
}

int Vehicle::GetNumTransported() const { return IsValid() ? mVehicle->GetNumTransported() : 0; }
PersonList Vehicle::GetTransports() const { return IsValid() ? PersonsOfSlots(mVehicle->mTransports) : PersonList(); }

bool Vehicle::AddTransport(Person& Transported_) {
  EPerson* person = PersonOfHandle(Transported_);
  return IsValid() && person != nullptr && mVehicle->AddTransport(person);
}

bool Vehicle::RemoveTransport(Person& Transported_) {
  EPerson* person = PersonOfHandle(Transported_);
  return IsValid() && person != nullptr && mVehicle->RemoveTransport(person);
}

int Vehicle::GetFreeTransports() const { return IsValid() ? mVehicle->GetFreeTransports() : 0; }

void Vehicle::SetMaxTransports(int max_, bool discard_) {
  if (IsValid() && max_ >= 0) mVehicle->SetMaxTransports(max_, discard_);
}

// An engineer is recognised by having the command "Repair", not by a person type. Only the
// passenger slots are searched, so somebody carried in a transport slot does not count.
bool Vehicle::HasEngineerOnBoard() const {
  if (!IsValid() || gScene == nullptr) return false;
  for (int32_t id : mVehicle->mPassengers) {
    EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->HasCommand("Repair")) return true;
  }
  return false;
}

// One loaded vehicle or one loaded person is enough.
bool Vehicle::CanUnloadTransEvac() const {
  if (!IsValid()) return false;
  auto* role = RoleOf<VehicleRoleTransEvac>(mVehicle, VT_AMBULANCE_TRANSEVAC);
  return role != nullptr && (role->GetNumVehicles() > 0 || role->GetNumPersons() > 0);
}

bool Vehicle::AddSquad(Person* person_) {
  if (!IsValid() || person_ == nullptr || !person_->IsValid()) return false;
  auto* role = RoleOf<VehicleRoleTransEvac>(mVehicle, VT_AMBULANCE_TRANSEVAC);
  // The role has to accept the person before the person is hidden. After a refusal the person
  // stays visible and the call gives false.
  if (role == nullptr || !role->AddPerson(person_->GetPerson())) return false;
  person_->GetPerson()->Hide();
  return true;
}

bool Vehicle::HasEnclosedPerson() const { return IsValid() && mVehicle->HasEnclosedPerson(); }

bool Vehicle::SetEnclosedPerson(const char* name) {
  // A vehicle holds one enclosed name at a time: while one is set, a further call fails and
  // changes nothing. RemoveEnclosedPerson has to come first.
  if (!IsValid() || name == nullptr || gScene == nullptr || mVehicle->HasEnclosedPerson()) return false;
  const BLWString wide(name);
  bool matched = false;
  // Names need not be unique, so the walk does not stop at the first match: every person whose
  // name matches, upper and lower case alike, is injured and hidden.
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || BLWStrICmp(person->mName.Text(), wide.Text()) != 0) continue;
    person->Injure(INJUREREASON_ENERGY, true, -1);
    person->Hide();
    matched = true;
  }
  // Without a match the vehicle is left untouched, so a misspelt name does not mark it as having
  // somebody inside.
  if (!matched) return false;
  // The name and the flag are set together here and cleared together in RemoveEnclosedPerson; a
  // change to one has to keep the other in step.
  mVehicle->mEnclosedPerson = wide;
  mVehicle->SetFlag(1);  // OF_PERSON_ENCLOSED
  return true;
}

// Gives true for any valid vehicle, even when nobody was enclosed. It clears the vehicle's name
// and flag only and does not touch the persons that were hidden.
bool Vehicle::RemoveEnclosedPerson() {
  if (!IsValid()) return false;
  if (mVehicle->HasEnclosedPerson()) {
    mVehicle->mEnclosedPerson = BLWString(u"");
    mVehicle->ClearFlag(1);  // OF_PERSON_ENCLOSED
  }
  return true;
}

bool Vehicle::AddTrainWaggon(GameObject* waggon_) {
  EVehicle* waggon = VehicleOfHandle(waggon_);
  // A vehicle cannot become its own waggon.
  return IsValid() && waggon != nullptr && waggon != mVehicle && mVehicle->AddTrainWaggon(waggon);
}

bool Vehicle::RemoveTrainWaggon(GameObject* waggon_) {
  EVehicle* waggon = VehicleOfHandle(waggon_);
  return IsValid() && waggon != nullptr && mVehicle->RemoveTrainWaggon(waggon);
}

int Vehicle::GetNumTrainWaggons() { return IsValid() ? mVehicle->mNumWaggons : 0; }

// ---- type and department

VehicleType Vehicle::GetVehicleType() const {
  return IsValid() ? static_cast<VehicleType>(mVehicle->GetVehicleType()) : VT_NOSQUAD;
}

void Vehicle::SetVehicleRole(VehicleType type_) {
  if (IsValid()) mVehicle->SetVehicleRole(type_);
}

// The four department tests compare the numbers of VehicleType, so renumbering that enum means
// changing these ranges too. The ranges do not overlap: 13 is still a firefighter and 14 is
// already police, and a type has at most one department.
bool Vehicle::IsThw() const {
  const int t = GetVehicleType();
  return IsValid() && ((t >= 1 && t <= 4) || (t >= 100 && t <= 102));
}

bool Vehicle::IsFirefighter() const {
  const int t = GetVehicleType();
  return IsValid() && ((t >= 5 && t <= 13) || t == 200);
}

bool Vehicle::IsPolice() const {
  const int t = GetVehicleType();
  return IsValid() && ((t >= 14 && t <= 19) || t == 300);
}

bool Vehicle::IsAmbulance() const {
  const int t = GetVehicleType();
  return IsValid() && ((t >= 20 && t <= 24) || t == 400);
}

// Unlike the other tests, this one answers true for a vehicle that is gone.
bool Vehicle::IsCivilCar() const { return !IsValid() || mVehicle->IsCivil(); }
bool Vehicle::IsParking() const { return IsValid() && mVehicle->IsParking(); }

void Vehicle::SetParking(bool parking_) {
  if (IsValid()) mVehicle->SetParking(parking_);
}

// ---- doors and siren

void Vehicle::PlayAnimOpenDoor(DoorActionType doorType_, float time_, GameObject* Caller_) {
  // A bad time stops the call, but a missing or invalid caller does not: the animation is then
  // started with a null caller.
  if (!IsValid() || !std::isfinite(time_)) return;
  mVehicle->PlayAnimOpenDoor(doorType_, time_, Caller_ != nullptr && Caller_->IsValid() ? Caller_->GetObject() : nullptr);
}

void Vehicle::PlayAnimCloseDoor(DoorActionType doorType_, float time_, GameObject* Caller_) {
  if (!IsValid() || !std::isfinite(time_)) return;
  mVehicle->PlayAnimCloseDoor(doorType_, time_, Caller_ != nullptr && Caller_->IsValid() ? Caller_->GetObject() : nullptr);
}

void Vehicle::PlayAnimOpenDoor(const char* name_, float time_, GameObject* Caller_) {
  // A null name is refused here, before it would be turned into a wide string.
  if (!IsValid() || name_ == nullptr || !std::isfinite(time_)) return;
  mVehicle->PlayAnimOpenDoorNamed(BLWString(name_), time_,
                                  Caller_ != nullptr && Caller_->IsValid() ? Caller_->GetObject() : nullptr);
}

void Vehicle::PlayAnimCloseDoor(const char* name_, float time_, GameObject* Caller_) {
  if (!IsValid() || name_ == nullptr || !std::isfinite(time_)) return;
  mVehicle->PlayAnimCloseDoorNamed(BLWString(name_), time_,
                                   Caller_ != nullptr && Caller_->IsValid() ? Caller_->GetObject() : nullptr);
}

void Vehicle::SetSirenFile(const char* sirenFile_) {
  if (IsValid()) mVehicle->SetSirenFile(BLWString(sirenFile_ != nullptr ? sirenFile_ : ""));
}

int Vehicle::GetHeliSound() { return 0; }

// ---- the role's state

bool Vehicle::IsInstalled() {
  if (!IsValid()) return false;
  // Each of these roles keeps its state in a class of its own, so the type decides which one is
  // asked. Types without a case count as not installed.
  switch (mVehicle->GetVehicleType()) {
    case VT_THW_FGRR_BKF: {
      auto* bkf = RoleOf<VehicleRoleBKF>(mVehicle, VT_THW_FGRR_BKF);
      return bkf != nullptr && bkf->mSupportsOut;
    }
    case VT_FIREFIGHTERS_DLK: {
      auto* dlk = RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK);
      return dlk != nullptr && dlk->mInstalled;
    }
    case VT_FIREFIGHTERS_FMB: {
      auto* fmb = RoleOf<VehicleRoleFMB>(mVehicle, VT_FIREFIGHTERS_FMB);
      return fmb != nullptr && fmb->mInstalled;
    }
    case VT_THW_FGRR_RL: {
      auto* rl = RoleOf<VehicleRoleRL>(mVehicle, VT_THW_FGRR_RL);
      return rl != nullptr && rl->mInstalled;
    }
    // No role is looked up here: the vehicle's own connector count decides, and one used connector
    // is enough.
    case VT_FIREFIGHTERS_GTF: return mVehicle->GetNumUsedConnectors() > 0;
    default: return false;
  }
}

bool Vehicle::IsUplifted() {
  // RoleOf must not get a vehicle from an invalid handle, so the handle is tested first and a null
  // role stands for both failures. The role members below follow the same pattern.
  auto* dlk = IsValid() ? RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK) : nullptr;
  return dlk != nullptr && dlk->mRaised;
}

bool Vehicle::IsUplifting() {
  auto* dlk = IsValid() ? RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK) : nullptr;
  return dlk != nullptr && dlk->mMoving;
}

bool Vehicle::IsBasketEmpty() {
  auto* dlk = IsValid() ? RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK) : nullptr;
  // An occupant id of -1 means nobody is in the basket. False is also the answer for a vehicle
  // without this role, so it does not prove that somebody is in it.
  return dlk != nullptr && dlk->mOccupantId == -1;
}

bool Vehicle::IsCannonInUse() {
  auto* dlk = IsValid() ? RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK) : nullptr;
  return dlk != nullptr && dlk->mCannonInUse;
}

bool Vehicle::IsBucketMoving() {
  auto* rl = IsValid() ? RoleOf<VehicleRoleRL>(mVehicle, VT_THW_FGRR_RL) : nullptr;
  return rl != nullptr && rl->IsBucketMoving();
}

bool Vehicle::IsBucketUp() {
  auto* rl = IsValid() ? RoleOf<VehicleRoleRL>(mVehicle, VT_THW_FGRR_RL) : nullptr;
  return rl != nullptr && rl->IsBucketUp();
}

int Vehicle::GetInstallTargetID() const {
  auto* dlk = IsValid() ? RoleOf<VehicleRoleDLK>(mVehicle, VT_FIREFIGHTERS_DLK) : nullptr;
  return dlk != nullptr ? dlk->mTargetObjectId : -1;
}

bool Vehicle::HasBoatUploaded() {
  auto* tfmb = IsValid() ? RoleOf<VehicleRoleTFMB>(mVehicle, VT_FIREFIGHTERS_TFMB) : nullptr;
  return tfmb != nullptr && tfmb->HasBoatUploaded();
}

bool Vehicle::HasVehicleUploaded() {
  auto* trl = IsValid() ? RoleOf<VehicleRoleTRL>(mVehicle, VT_THW_FGRR_TRL) : nullptr;
  return trl != nullptr && trl->HasVehicleUploaded();
}

bool Vehicle::IsDecontaminating() const {
  auto* dekon = IsValid() ? RoleOf<VehicleRoleDekonP>(mVehicle, VT_FIREFIGHTERS_DEKONP) : nullptr;
  return dekon != nullptr && dekon->mDecontaminating;
}

bool Vehicle::IsReady() const {
  auto* bkf = IsValid() ? RoleOf<VehicleRoleBKF>(mVehicle, VT_THW_FGRR_BKF) : nullptr;
  return bkf != nullptr && bkf->IsReady();
}

bool Vehicle::IsOnGround() const {
  if (!IsValid() || !IsHeliType(mVehicle->GetVehicleType())) return false;
  auto* heli = dynamic_cast<VehicleRoleHeli*>(mVehicle->GetRole());
  return heli != nullptr && heli->IsOnGround();
}

bool Vehicle::IsLightOn() const {
  auto* rw = IsValid() ? RoleOf<VehicleRoleRW>(mVehicle, VT_FIREFIGHTERS_RW) : nullptr;
  return rw != nullptr && rw->mLightOn;
}

bool Vehicle::HasTransportOnStretcher() const {
  if (!IsValid() || !IsHeliType(mVehicle->GetVehicleType())) return false;
  auto* heli = dynamic_cast<VehicleRoleHeli*>(mVehicle->GetRole());
  return heli != nullptr && heli->HasStretcherPerson();
}

const char* Vehicle::GetStandardPath() {
  // One buffer serves all vehicles and keeps the returned text alive after the call. The next call
  // overwrites it, so a script that needs two paths has to copy the first.
  static BLString text;
  if (!IsValid()) return nullptr;
  text = BLString(mVehicle->mStandardPath);
  // An empty path may have no characters to point to; it is given as "", so that null is left to
  // mean an invalid vehicle.
  return text.c_str() != nullptr ? text.c_str() : "";
}

void Vehicle::EnableAutoTarget(bool enable_) {
  if (!IsValid()) return;
  const int type = mVehicle->GetVehicleType();
  // Other vehicle types ignore the call without a sign to the script.
  if (type == VT_FIREFIGHTERS_DLK || IsCannonType(type)) mVehicle->EnableAutoTarget(enable_);
}

bool Vehicle::WasStoppedByRoadblock() const {
  auto* getaway = IsValid() ? RoleOf<VehicleRoleGetaway>(mVehicle, VT_GANGSTER_GETAWAY) : nullptr;
  return getaway != nullptr && getaway->WasStopped();
}

bool Vehicle::IsDriveByShooting() const {
  auto* getaway = IsValid() ? RoleOf<VehicleRoleGetaway>(mVehicle, VT_GANGSTER_GETAWAY) : nullptr;
  return getaway != nullptr && getaway->IsShooting();
}

bool Vehicle::AddRifleToGetawayCar() {
  auto* getaway = IsValid() ? RoleOf<VehicleRoleGetaway>(mVehicle, VT_GANGSTER_GETAWAY) : nullptr;
  return getaway != nullptr && getaway->AddRifle();
}

// The result tells whether the vehicle has the getaway role, not the new setting: switching it off
// on such a car gives true as well. GetAutoShoot reads the setting.
bool Vehicle::SetAutoShoot(bool enable_) {
  auto* getaway = IsValid() ? RoleOf<VehicleRoleGetaway>(mVehicle, VT_GANGSTER_GETAWAY) : nullptr;
  if (getaway == nullptr) return false;
  getaway->mAutoShoot = enable_;
  return true;
}

bool Vehicle::GetAutoShoot() const {
  auto* getaway = IsValid() ? RoleOf<VehicleRoleGetaway>(mVehicle, VT_GANGSTER_GETAWAY) : nullptr;
  return getaway != nullptr && getaway->mAutoShoot;
}

bool Vehicle::IsConnectorFree() const {
  // Only this type is asked about connectors; for others the answer is false here and 0 in
  // GetNumUsedConnectors.
  return IsValid() && mVehicle->GetVehicleType() == VT_FIREFIGHTERS_GTF && mVehicle->IsConnectorFree();
}

int Vehicle::GetNumUsedConnectors() const {
  return IsValid() && mVehicle->GetVehicleType() == VT_FIREFIGHTERS_GTF ? mVehicle->GetNumUsedConnectors() : 0;
}

FireObject Vehicle::GetFireObject() {
  EFireObject* fire = IsValid() ? mVehicle->GetFireObject() : nullptr;
  // The result is always a handle, so a script tests its validity to learn whether there is a fire
  // object.
  return fire != nullptr ? FireObject(fire) : FireObject();
}

}  // namespace ScriptApi
