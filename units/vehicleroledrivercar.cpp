/*
 * Drives a small state machine in which the car finds a halt, stops there, lets its driver walk a
 * path and then goes on. Init seats the driver at once or, while a map is being read, leaves that
 * to TakePendingDriver; both ways end in SeatDriver, which links car and person. Update then
 * handles one state per call. Halts and driver are kept as ids and looked up again at each use, so
 * a lookup may come back null.
 */
#include "units/vehicleroledrivercar.h"

#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/civilcarstops.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "world/blockreader.h"
#include "world/eprototypemanager.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

constexpr int32_t kMaxCarState = 4;

// Null for a missing person and for a person in another role, so the cast is made only when the
// role is civilian.
PersonRoleCivilian* CivilianRole(EPerson* person) {
  if (person == nullptr || person->GetRole() != ROLE_CIVILIAN) return nullptr;
  return static_cast<PersonRoleCivilian*>(person->GetRoleInfo());
}

// The prototype's driver setting; a bare name lies under "mod:Prototypes/".
BLWString DriverFile(const EVehicle& car) {
  const Prototype* prototype = car.mPrototype;
  if (prototype == nullptr || prototype->mCategory != Prototype::kVehicles)
    return BLWString(VehicleRoleDriverCar::kDefaultDriver);
  const BLWString& name = static_cast<const PrototypeVehicle*>(prototype)->mDriver;
  if (name.IsEmpty()) return BLWString(VehicleRoleDriverCar::kDefaultDriver);
  // A name with a colon already has its root and is used as it is; "Persons/a.z4p" becomes
  // "mod:Prototypes/Persons/a.z4p".
  if (name.Find(u':') >= 0) return name;
  return BLWString(u"mod:Prototypes/") + name;
}

}  // namespace

VehicleRoleDriverCar::~VehicleRoleDriverCar() {
  mCurrentHaltId = -1;
  mLastHaltId = -1;
  mCarState = 0;
  mDriverId = -1;
}

// The order of the four numbers must match SerializeFrom, which reads them back by position.
bool VehicleRoleDriverCar::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mCarState));
  archive.Write(static_cast<int>(mCurrentHaltId));
  archive.Write(static_cast<int>(mLastHaltId));
  return archive.Write(static_cast<int>(mDriverId)) != 0;
}

bool VehicleRoleDriverCar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "VehicleRoleDriverCar");
  int32_t state = 0;
  if (!in.Int(state, "the car state") || !in.Int(mCurrentHaltId, "the current halt") ||
      !in.Int(mLastHaltId, "the last halt") || !in.Int(mDriverId, "the driver"))
    return false;
  // Only 0 to 4 have a case in Update, so a block with another state is refused before mCarState
  // changes.
  if (state < 0 || state > kMaxCarState)
    return in.Fail("vehicle %d: car state %d out of range", mOwner->mID, static_cast<int>(state));
  mCarState = state;
  // A halt id that no longer resolves becomes -1; in state 1 Update then falls back to looking for
  // a halt.
  if (civilcar::Stop(mCurrentHaltId) == nullptr) mCurrentHaltId = -1;
  if (civilcar::Stop(mLastHaltId) == nullptr) mLastHaltId = -1;
  mOwner->SetCurrentStoppingPoint(civilcar::Stop(mCurrentHaltId));
  return true;
}

EPerson* VehicleRoleDriverCar::GetDriver() const { return civilcar::Person(mDriverId); }

bool VehicleRoleDriverCar::Init() {
  if (GetSceneLink().IsClientMatch()) return true;
  mOwner->SetMaxPassengers(1, false);
  // The seat count is set before this test, so a car that may not create a driver still has its
  // one place.
  if (!mOwner->SideEffectsAllowed()) return true;
  if (gScene != nullptr && gScene->mReadingMap)
    mDriverPending = true;
  else
    CreateDriver();
  return true;
}

void VehicleRoleDriverCar::TakePendingDriver() {
  if (!mDriverPending) return;
  // Cleared before the search, so the driver is settled at most once for each time Init put him
  // off.
  mDriverPending = false;
  if (gScene == nullptr || GetDriver() != nullptr) return;
  const BLWString file = DriverFile(*mOwner);
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    auto* person = static_cast<EPerson*>(n->value);
    PersonRoleCivilian* role = CivilianRole(person);
    // mDriverVehicle tells free drivers from taken ones: with two cars of the same driver
    // prototype, the first to call claims a man and the second passes over him.
    if (role == nullptr || role->mBehaviour != BEHAVIOUR_CIVILIAN_DRIVER || role->mDriverVehicle != nullptr ||
        person->GetEnteredCar() != nullptr || person->mPrototype == nullptr ||
        !(person->mPrototype->mFileName == file))
      continue;
    SeatDriver(person);
    return;
  }
  CreateDriver();
}

void VehicleRoleDriverCar::CreateDriver() {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  const BLWString file = DriverFile(*mOwner);
  Prototype* prototype = manager != nullptr ? manager->GetPrototype(file) : nullptr;
  // The category is checked before anything is created, so a setting that names something other
  // than a person leaves the car without a driver.
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons || gScene == nullptr) {
    LogPrintf("?vehicle %d: driver prototype \"%s\" not found", mOwner->mID, file.ToNarrow().Text());
    return;
  }
  EGenericObject* object = gScene->CreateObject(prototype, -1);
  if (object == nullptr || object->mType != ACTOR_PERSON) return;
  SeatDriver(static_cast<EPerson*>(object));
}

void VehicleRoleDriverCar::SeatDriver(EPerson* driver) {
  mOwner->AddPassenger(driver);
  driver->SetCommandable(false);
  // The role has to be civilian before the next lookup, since CivilianRole gives null for any
  // other and the link to the car would not be set.
  if (driver->GetRole() != ROLE_CIVILIAN) driver->SetRole(ROLE_CIVILIAN, false);
  if (PersonRoleCivilian* role = CivilianRole(driver)) {
    role->mDriverVehicle = mOwner;
    role->mBehaviour = BEHAVIOUR_CIVILIAN_DRIVER;
  }
  mDriverId = driver->mID;
}

bool VehicleRoleDriverCar::Update() {
  if (mOwner->mDestroyed) return false;
  EStoppingPoint* halt = civilcar::Stop(mCurrentHaltId);
  EPerson* driver = GetDriver();
  switch (mCarState) {
    case 0:
      // The last halt's id goes into the search, and a halt that is passed over below is stored
      // there too.
      halt = civilcar::FindStop(*mOwner, EStoppingPoint::kCarHalt, mLastHaltId, false);
      if (halt == nullptr) return true;
      // GameRand gives 0 to 32767, so a random halt is passed over in just under half of the
      // draws. The number is drawn only for random halts; drawing it for others would shift the
      // sequence for later users.
      if ((halt->mRandomHalt && GameRand() > 16384) || halt->GetPath() == nullptr) {
        mLastHaltId = halt->mID;
        return true;
      }
      mCurrentHaltId = halt->mID;
      mCarState = 1;
      return true;
    case 1:
      if (halt == nullptr) {
        mCarState = 0;
        return true;
      }
      civilcar::Approach(*mOwner, *halt, false);
      mCarState = 2;
      return true;
    case 2:
      // The driver gets out only when the car has come to rest and he is really seated in it.
      if (!mOwner->IsIdle() || driver == nullptr || mOwner->GetPassengerIndex(driver) < 0) return true;
      driver->PushActionLeaveCar(ACTION_NEWLIST, mOwner);
      if (EPath* path = halt != nullptr ? halt->GetPath() : nullptr) {
        // Cleared before he sets off, because the same person has to come back to the car at the
        // end of his walk.
        path->mOnFinishDeleteObject = false;
        driver->SetObjectPath(path, true, 0.0f, false);
      }
      mCarState = 3;
      return true;
    case 3:
      // State 4 takes any passenger as the driver's return, so it must not begin while he is still
      // getting out.
      if (driver == nullptr || !driver->IsCurrentAction("EActionLeaveCar")) mCarState = 4;
      return true;
    case 4:
      if (mOwner->GetNumPassengers() == 0) return true;
      // The wait replaces the old action list; a car without a standard path gets nothing more
      // than this wait.
      mOwner->PushActionWait(ACTION_NEWLIST, 2.0f);
      if (mOwner->mStandardPath.Length() > 0) mOwner->SetObjectPathNamed(mOwner->mStandardPath.Text(), true, 0.0f, false);
      // Copied before the current id is cleared, so that the next search knows which halt was just
      // served.
      mLastHaltId = mCurrentHaltId;
      mCurrentHaltId = -1;
      mOwner->SetCurrentStoppingPoint(nullptr);
      mCarState = 0;
      return true;
    default: mCarState = 0; return true;
  }
}

void VehicleRoleDriverCar::OnDestroyed() {
  // Both fields set by SeatDriver are undone, so the surviving driver no longer points to the car
  // and counts as an ordinary civilian.
  if (PersonRoleCivilian* role = CivilianRole(GetDriver())) {
    role->mDriverVehicle = nullptr;
    role->mBehaviour = BEHAVIOUR_CIVILIAN_NORMAL;
  }
}
