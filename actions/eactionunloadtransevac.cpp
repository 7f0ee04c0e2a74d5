/*
 * Empties a transport-evacuation vehicle in six phases driven by mState, with mElapsed as the
 * clock between them. Phase 0 puts surplus units straight into their areas and opens the door,
 * phase 1 waits for it, phases 2 and 3 send vehicles and then persons out at the rear, and phases
 * 4 and 5 close up. Units are taken from the role's slots and removed from them once placed, so
 * the slots always tell what is still to do. A separate door object stands in the scene meanwhile,
 * and End must remove it.
 */
#include "actions/eactionunloadtransevac.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolesquad.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroleflb.h"
#include "units/vehiclerolelpf.h"
#include "units/vehicleroletlf.h"
#include "units/vehicleroletransevac.h"
#include "world/blockreader.h"
#include "world/childmodel.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/geometryhelpers.h"
#include "baselib/strings/textutil.h"
#include "world/scenelink.h"

const char* const EActionUnloadTransEvac::kAreaNames[kAreas] = {
    "area_vehicle_amb", "area_vehicle_pol", "area_vehicle_tec", "area_vehicle_fir",
    "area_person_amb",  "area_person_pol",  "area_person_tec",  "area_person_fir"};

namespace {

constexpr int kUnloadSpecialDoor = 3;  // DAT_SPECIAL
constexpr float kUnloadRaise = 150.0f;

ERouteFinder* UnloadRouter() { return ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance(); }

// The point raised, adjusted by the unit's placement, searched free, and the
// unit put there.
void UnloadPlace(EGenericObject* unit, VisVector_cl point, const VisMatrix3x3_cl& rotation, float radius, float step,
                 int flags, bool adjustFirst) {
  // A copy, because CustomPlacement is handed the rotation to work on and the caller's must stay
  // as it is.
  VisMatrix3x3_cl turned = rotation;
  if (adjustFirst) {
    point.z += kUnloadRaise;
    unit->CustomPlacement(point, turned);
  }
  if (ERouteFinder* router = UnloadRouter()) {
    VisVector_cl free = point;
    // If the search fails, or there is no router, the unit is put at the point it was meant for.
    if (router->FindFreePosition(unit, free, radius, step, flags)) point = free;
  }
  point.z += kUnloadRaise;
  unit->CustomPlacement(point, turned);
  unit->SetPositionAndRotation(point, turned);
}

// A fire engine with a roof cannon turns its cannon with it: the part keeps
// its own rotation otherwise.
void UnloadTurnRoofCannon(EVehicle& vehicle, const VisMatrix3x3_cl& rotation) {
  // Other vehicle types are left alone, as is an engine whose cannon has no part.
  const int type = vehicle.GetVehicleType();
  if (type != VehicleRoleTLF::kType && type != VehicleRoleFLB::kType && type != VehicleRoleLPF::kType) return;
  auto* cannon = dynamic_cast<VehicleRoleCannon*>(vehicle.GetRole());
  if (cannon != nullptr && cannon->GetPart() != nullptr) cannon->GetPart()->SetRotation(rotation);
}

void UnloadShowLed(EGenericObject* person) {
  // Linked IDs of 0 and below count as nobody led.
  if (person->mLinkedPersonID <= 0 || gScene == nullptr) return;
  if (EGenericObject* led = gScene->GetObject(person->mLinkedPersonID)) led->Show();
}

}  // namespace

unsigned char EActionUnloadTransEvac::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUnloadTransEvac::SetOwner(EGenericObject* owner) {
  // The type is tested before the base class takes the owner, as the code below casts mOwner to
  // EVehicle.
  return owner != nullptr && owner->mType == ACTOR_VEHICLE && EAction::SetOwner(owner);
}

// The result is an index into the first four areas. Type 13 gives 3, type 101 gives 2, type 300
// gives 1, type 22 gives 0, and type 25 gives -1.
int EActionUnloadTransEvac::VehicleDepartment(int type) {
  if ((type >= 1 && type <= 4) || (type >= 100 && type <= 102)) return 2;
  if ((type >= 5 && type <= 13) || type == 200) return 3;
  if ((type >= 14 && type <= 19) || type == 300) return 1;
  if (type >= 20 && type <= 24) return 0;
  return -1;
}

// Only squad members have a department. The caller adds 4 to reach the persons' areas: behaviour 4
// gives 2, so areas[6], "area_person_tec".
int EActionUnloadTransEvac::PersonDepartment(const EGenericObject* object) {
  if (object == nullptr || object->mType != ACTOR_PERSON) return -1;
  const auto* person = static_cast<const EPerson*>(object);
  if (person->GetRole() != ROLE_SQUAD) return -1;
  switch (person->GetBehaviour()) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 0;
    case 4: return 2;
    default: return -1;
  }
}

void EActionUnloadTransEvac::FindAreas(VisVector_cl areas[kAreas]) const {
  // An area that the scene does not have keeps this zero position.
  for (int i = 0; i < kAreas; ++i) areas[i].Set(0.0f, 0.0f, 0.0f);
  if (gScene == nullptr) return;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n)) {
    EVirtualObject* area = n->value;
    if (area == nullptr) continue;
    const BLString& name = area->GetName();
    // Names are compared without regard to case. If several objects bear the same name, the last
    // one in the list counts.
    for (int i = 0; i < kAreas; ++i)
      if (BLStrICmp(name.Text(), kAreaNames[i]) == 0) areas[i] = area->GetPosition();
  }
}

// Creates the role's dummy door in the scene and lays it over the vehicle's first child model.
// Null is a valid result, and the users of mDoorObject test for it.
EGenericObject* EActionUnloadTransEvac::MakeDoorObject() {
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleTransEvac*>(vehicle->GetRole());
  if (role == nullptr || role->GetDummyDoor() == nullptr || gScene == nullptr) return nullptr;
  EGenericObject* door = gScene->CreateObject(role->GetDummyDoor(), -1);
  if (door == nullptr) return nullptr;
  door->SetPlacement(PLACEMENT_NONE);
  if (ChildModel* child = ObjectChild::First(*vehicle); child != nullptr && child->mEntity != nullptr) {
    // The child's offset is turned with the vehicle: at (100, 0, 0) without rotation, an offset of
    // (-5, 0, 1) gives (95, 0, 1).
    const VisVector_cl at = vehicle->mPosition + vehicle->mRotation * child->mOffset;
    door->SetPositionAndRotation(at, vehicle->mRotation * child->mRotation);
    door->SetHeight(at.z);
  }
  return door;
}

int EActionUnloadTransEvac::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  auto* transporter = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleTransEvac*>(transporter->GetRole());
  if (transporter->GetVehicleType() != VehicleRoleTransEvac::kType || role == nullptr) return UPDATE_ABORT;
  VisVector_cl areas[kAreas];
  FindAreas(areas);
  VisMatrix3x3_cl half;
  EulerAnglesToMatrix(180.0f, 0.0f, 0.0f, half);
  // The transporter's heading turned by half. Units take this rotation, and its first column is
  // the direction in which vehicles are shifted away from the door.
  const VisMatrix3x3_cl rotation = transporter->mRotation * half;
  auto vehicleArea = [&](EVehicle* vehicle, const VisVector_cl& fallback) {
    const int department = VehicleDepartment(vehicle->GetVehicleType());
    return department >= 0 ? areas[department] : fallback;
  };
  auto personArea = [&](EPerson* person, const VisVector_cl& fallback) {
    const int department = PersonDepartment(person);
    return department >= 0 ? areas[4 + department] : fallback;
  };
  switch (mState) {
    case 0: {
      int helicopters = 0;
      for (int i = 0; i < VehicleRoleTransEvac::kVehicles; ++i)
        if (EVehicle* v = role->GetVehicle(i); v != nullptr && v->IsHelicopter()) ++helicopters;
      VisVector_cl last(0.0f, 0.0f, 0.0f);
      // Each round takes one unit out of the slots: bounded by the slots.
      for (int round = 0; round < VehicleRoleTransEvac::kVehicles + VehicleRoleTransEvac::kPersons; ++round) {
        // Two vehicles and three persons make five, so both vehicles go and three persons are left
        // for the ramp. A helicopter keeps the loop going below that limit, and slots are emptied
        // in order: with a car ahead of a helicopter, both go although they are only two.
        if (role->GetNumVehicles() + role->GetNumPersons() <= kKeptForTheRamp && helicopters == 0) break;
        EVehicle* vehicle = nullptr;
        for (int i = 0; i < VehicleRoleTransEvac::kVehicles && vehicle == nullptr; ++i) vehicle = role->GetVehicle(i);
        if (vehicle != nullptr) {
          vehicle->Show();
          vehicle->SetRotation(rotation);
          // A unit without a department goes where the previous one went; for the first unit that
          // is the origin.
          last = vehicleArea(vehicle, last);
          UnloadPlace(vehicle, last, rotation, 450.0f, 50.0f, 0x4000, true);
          UnloadTurnRoofCannon(*vehicle, rotation);
          if (vehicle->IsHelicopter()) --helicopters;
          role->RemoveVehicle(vehicle);
          continue;
        }
        // Persons are reached only when no vehicle is left, so a large load of persons never holds
        // back a vehicle.
        EPerson* person = nullptr;
        for (int i = 0; i < VehicleRoleTransEvac::kPersons && person == nullptr; ++i) person = role->GetPerson(i);
        if (person == nullptr) break;
        person->Show();
        person->SetRotation(rotation);
        last = personArea(person, last);
        UnloadPlace(person, last, rotation, 250.0f, 50.0f, 0, false);
        UnloadShowLed(person);
        role->RemovePerson(person);
      }
      transporter->PlayAnimOpenDoor(kUnloadSpecialDoor, 2.5f, nullptr);
      mState = 1;
      break;
    }
    case 1:
      if (mElapsed > 2.5f) {
        mState = 2;
        // The clock is set to a full interval, not to zero, so the first unit leaves in the next
        // update instead of 2 s later.
        mElapsed = kUnitInterval;
        // The door object is made once; one already present is kept, or the older would lose its
        // only reference and stay in the scene.
        if (mDoorObject == nullptr) mDoorObject = MakeDoorObject();
      }
      break;
    case 2:
      if (mElapsed >= kUnitInterval) {
        EVehicle* vehicle = nullptr;
        for (int i = 0; i < VehicleRoleTransEvac::kVehicles && vehicle == nullptr; ++i) vehicle = role->GetVehicle(i);
        // Emptiness is noticed only after a full interval has passed since the last vehicle, so
        // presetting the clock for the persons still keeps units 2 s apart.
        if (vehicle == nullptr) {
          mState = 3;
          mElapsed = kUnitInterval;
          break;
        }
        // Moves the vehicle out by its own radius, so that its body and not just its centre is
        // clear of the door point.
        const VisVector_cl offset = rotation.GetColumn(0) * vehicle->GetBoundingRadiusXY();
        vehicle->Show();
        const VisVector_cl door = transporter->GetTargetPoint(vehicle, TARGET_REARDOOR, nullptr) + offset;
        vehicle->SetRotation(rotation);
        UnloadPlace(vehicle, door, rotation, 150.0f, 0.5f, 0, true);
        // The fallback position is read after the placing, so a vehicle without a department is
        // sent to where it already stands.
        vehicle->PushActionMove(ACTION_NEWLIST, vehicleArea(vehicle, vehicle->mPosition), false);
        role->RemoveVehicle(vehicle);
        mElapsed = 0.0f;
      }
      break;
    case 3:
      if (mElapsed >= kUnitInterval) {
        EPerson* person = nullptr;
        for (int i = 0; i < VehicleRoleTransEvac::kPersons && person == nullptr; ++i) person = role->GetPerson(i);
        if (person == nullptr) {
          mState = 4;
          // Here the clock starts from zero: the last person has 2 s until the empty slots are
          // noticed and over 2 s more before the ramp closes.
          mElapsed = 0.0f;
          break;
        }
        person->Show();
        const VisVector_cl door = transporter->GetTargetPoint(person, TARGET_REARDOOR, nullptr);
        person->SetRotation(rotation);
        UnloadPlace(person, door, rotation, 150.0f, 0.5f, 0, false);
        person->PushActionMove(ACTION_NEWLIST, personArea(person, person->mPosition), false);
        UnloadShowLed(person);
        role->RemovePerson(person);
        mElapsed = 0.0f;
      }
      break;
    case 4:
      if (mElapsed > kUnitInterval) {
        // The object is only hidden here; End takes it out of the scene.
        if (mDoorObject != nullptr) mDoorObject->Hide();
        transporter->PlayAnimCloseDoor(kUnloadSpecialDoor, 1.8f, nullptr);
        mElapsed = 0.0f;
        mState = 5;
      }
      break;
    // Matches the 1.8 s given to the closing animation in phase 4; the two must be changed
    // together, as must the 2.5 s of the opening.
    case 5:
      // The unloading is complete: a finished action, not a failed one.
      if (mElapsed > 1.8f) return UPDATE_DONE;
      break;
    default:
      break;
  }
  // The step is added after the phases have run, so a clock set above already includes this step
  // at the next test.
  mElapsed += GetSceneLink().StepLength();
  return UPDATE_RUNNING;
}

void EActionUnloadTransEvac::End(bool aborted) {
  (void)aborted;
  if (mDoorObject != nullptr && gScene != nullptr) gScene->RemoveActor(mDoorObject);
  // Cleared so that a second End does not remove the same actor again.
  mDoorObject = nullptr;
}

void EActionUnloadTransEvac::GetInfo(ActionCallback* callback) {
  callback->Clear();
  callback->Owner = mOwner;
}

bool EActionUnloadTransEvac::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  // The pointer is saved as an object ID, with -1 for no door object or no scene.
  const int door = mDoorObject != nullptr && gScene != nullptr ? gScene->GetObjectId(mDoorObject) : -1;
  return archive.Write(door) != 0;
}

bool EActionUnloadTransEvac::SerializeFrom(Archive& archive) {
  // The earlier block held nothing of its own; the unloading starts again.
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) return true;
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, door = -1;
  float elapsed = 0.0f;
  if (!in.Int(state, "the phase") || !in.Float(elapsed, "the time") || !in.Int(door, "the ramp object")) return false;
  if (state < 0 || state > 5) return in.Fail("the phase %d lies outside 0 to 5", state);
  // Every timed phase waits for the clock to exceed or reach a limit. With NaN those comparisons
  // are false, and the action would never move on.
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mState = state;
  mElapsed = elapsed;
  // An ID of -1 gives null. Phase 1 then makes a new door object, and the later phases do without
  // one.
  mDoorObject = door >= 0 && gScene != nullptr ? gScene->GetObject(door) : nullptr;
  return true;
}

EActionUnloadTransEvac* EVehicle::PushActionUnloadTransEvac(int mode) { return PushAction<EActionUnloadTransEvac>(mode); }
