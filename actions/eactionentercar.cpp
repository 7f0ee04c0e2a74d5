/*
 * Takes a person, and whoever it carries or leads, into a vehicle in three phases: 0 checks and
 * opens the door, 1 waits for the door and boards, 2 waits for it to close. Update finds the
 * vehicle by id in each step and aborts when it is gone or destroyed. CheckRoom and Board belong
 * together: the places the first one asks for are those the second one fills. mElapsed is the
 * clock of the current phase and is set anew when a door starts to move. Board decides whether the
 * person rides along, joins the transports or stays outside.
 */
#include "actions/eactionentercar.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/stretcherteamname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledekonp.h"
#include "units/vehiclerolefmb.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// Vehicle types and door kinds the boarding tells apart.
constexpr int32_t kEnterDekonP = 5;
constexpr int32_t kEnterFireBoat = 12;
constexpr int32_t kEnterPoliceSW = 14;
constexpr int32_t kEnterAmbulanceITW = 20;
constexpr int32_t kEnterAmbulanceRHC = 22;
constexpr int32_t kEnterTHWBH = 102;
constexpr int32_t kEnterPoliceGTW = 300;
constexpr int32_t kEnterDoorPerson = 2;
constexpr int32_t kEnterDoorSpecial = 3;
// Serves both as the length of the closing animation and as the wait in phase 2, so the two stay
// in step.
constexpr float kEnterDoorClose = 0.3f;

// The time is both the length of the opening animation and the wait in phase 1. With 1.1 and steps
// of 0.5 the person boards in the third step after the opening, at 1.5.
float EnterDoorOpenTime(int32_t type) {
  if (type == kEnterAmbulanceITW) return 1.1f;
  if (type == kEnterPoliceSW) return 1.5f;
  return 0.6f;
}

void EnterPlayAt(const EVehicle& vehicle, const char16_t* file) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(file), vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z, false);
}

// Out of the house it stands in, if any.
void EnterLeaveHouse(EPerson& person) {
  if (person.GetEnteredHouse() != nullptr) person.SetEnteredHouse(nullptr);
}

}  // namespace

unsigned char EActionEnterCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEnterCar::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr || owner->mType != ACTOR_PERSON) return false;
  mTargetId = vehicle->mID;
  mElapsed = 0.0f;
  mState = 0;
  mFirstStep = true;
  mNoDoor = false;
  mDoorType = kEnterDoorPerson;
  return true;
}

// For kEnterDekonP a person who brings somebody needs two transport places, since Board puts both
// among the transports; a contaminated person alone needs one, and anybody else a passenger seat.
// Other vehicles need a free passenger seat and, when somebody is brought, a transport place too.
// With one seat and no transport place free, a person alone gets in, but one carrying somebody is
// turned away.
int EActionEnterCar::CheckRoom(EPerson& person, EVehicle& vehicle) const {
  const bool bringsSomebody = person.mCarriedPersonID != -1 || person.mLinkedPersonID != -1;
  bool room = true;
  if (vehicle.GetVehicleType() == kEnterDekonP) {
    if (bringsSomebody)
      room = vehicle.GetFreeTransports() >= 2;
    else if (person.IsContaminated())
      room = vehicle.GetFreeTransports() > 0;
    else
      room = vehicle.GetFreePassengers() > 0;
  } else {
    room = vehicle.GetFreePassengers() > 0;
  }
  if (!room) {
    person.UpdateIdleAnimation();
    return kAbort;
  }
  if (bringsSomebody && vehicle.GetFreeTransports() <= 0) return kAbort;
  return kRunning;
}

// A fire boat is normally boarded from its landing stage, so the distance to the stage's point is
// what counts, scaled by the stage's radius. A diver in the water is measured against the boat
// itself, as with any other vehicle.
int EActionEnterCar::CheckDistance(EPerson& person, EVehicle& vehicle) const {
  const bool fireBoat = vehicle.GetVehicleType() == kEnterFireBoat;
  if (!fireBoat || (person.CanDive() && person.mInsideWater)) {
    const float gap = person.GetBoundingRadiusDistXYToObject(&vehicle);
    if (gap > kMaxGap) {
      LogPrintf("Too far: %.1f (max %.1f)", static_cast<double>(gap), static_cast<double>(kMaxGap));
      return kAbort;
    }
    return kRunning;
  }
  auto* boat = static_cast<VehicleRoleFMB*>(vehicle.GetRole());
  WaitingPoint* stage = boat != nullptr ? boat->GetLandingStage() : nullptr;
  if (stage == nullptr) return kAbort;
  if ((person.mPosition - stage->GetPointPosition()).GetLength() > kStageReach * stage->GetRadius()) return kAbort;
  return kRunning;
}

// The rules run from weak to strong and a later one overrides an earlier one, so their order
// matters. A contaminated person first gets the special door, but on kEnterAmbulanceITW the later
// rule puts it back to the person door.
void EActionEnterCar::ChooseDoor(EPerson& person, EVehicle& vehicle) {
  const int32_t type = vehicle.GetVehicleType();
  if (person.IsParamedicTeam() && type != kEnterAmbulanceRHC) mDoorType = kEnterDoorSpecial;
  if (person.HasCommand("Heal") && type != kEnterAmbulanceRHC) {
    const VisVector_cl side = vehicle.GetTargetPoint(&person, TARGET_PASSENGERDOOR, nullptr);
    const VisVector_cl rear = vehicle.GetTargetPoint(&person, TARGET_REARDOOR, nullptr);
    // The nearer door wins: with the rear door 300 away and the passenger door 200 away it is the
    // person door. At equal distances it is the special door.
    mDoorType = (rear - person.mPosition).GetLength() > (side - person.mPosition).GetLength() ? kEnterDoorPerson
                                                                                               : kEnterDoorSpecial;
  }
  if (person.mCarriedPersonID != -1) mDoorType = kEnterDoorSpecial;
  if ((person.mLinkedPersonID != -1 && type == kEnterDekonP) || person.IsContaminated()) mDoorType = kEnterDoorSpecial;
  if (type == kEnterAmbulanceITW) mDoorType = kEnterDoorPerson;
  if (type == kEnterTHWBH) mDoorType = kEnterDoorSpecial;
}

int EActionEnterCar::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || vehicle == nullptr || vehicle->mDestroyed) return kAbort;
  const int32_t type = vehicle->GetVehicleType();
  if (type == kEnterFireBoat && (!vehicle->IsIdle() || (vehicle->mFlags & OF_BLOCKED) != 0)) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  // Room is checked again in each step until the person has boarded, as others may take the last
  // place while the door opens. In phase 2 the person may itself have filled that place, and the
  // check would then abort the closing of the door.
  if (mState != 2) {
    const int room = CheckRoom(*person, *vehicle);
    if (room != kRunning) return room;
  }
  // The distance counts only at the start; once boarding has begun, the person is not measured
  // again.
  if (mFirstStep) {
    mFirstStep = false;
    const int distance = CheckDistance(*person, *vehicle);
    if (distance != kRunning) return distance;
  }
  const float openTime = EnterDoorOpenTime(type);
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      ChooseDoor(*person, *vehicle);
      // No door is opened for a person in the water. Setting the clock to openTime lets the next
      // step board at once, and mNoDoor makes Board finish without a closing phase.
      if (person->mInsideWater) {
        mNoDoor = true;
        mElapsed = openTime;
      } else if (type == kEnterFireBoat) {
        mElapsed = openTime;
      } else {
        person->SetAnimation(BLString("carenter"), true, false, false);
        vehicle->PlayAnimOpenDoor(mDoorType, openTime, person);
        mElapsed = 0.0f;
        // These two types sound when the door starts to open and are left out of the closing sound
        // in phase 2, so they are heard once.
        if (type == kEnterAmbulanceITW || type == kEnterPoliceGTW)
          EnterPlayAt(*vehicle, u"mod:Audio/FX/vehicles/HydraulicCarClose.wav");
      }
      mState = 1;
      return kRunning;
    case 1:
      if (mElapsed < openTime) return kRunning;
      return Board(*person, *vehicle);
    case 2:
      // Board set the clock to 0, so with steps of 0.25 the first step here waits and the second,
      // at 0.5, finishes.
      if (!(mElapsed > kEnterDoorClose)) return kRunning;
      if (type != kEnterAmbulanceITW && type != kEnterPoliceGTW)
        EnterPlayAt(*vehicle, u"mod:Audio/FX/Vehicles/CarDoorClose.wav");
      return kFinished;
    default:
      return kAbort;
  }
}

// Puts the carried and the led person aboard first and then decides about the person itself,
// because that depends on whether somebody was really brought. An id whose person no longer exists
// counts as nobody. It returns kFinished when there is no door to close, otherwise kRunning with
// phase 2 set.
int EActionEnterCar::Board(EPerson& person, EVehicle& vehicle) {
  const int32_t type = vehicle.GetVehicleType();
  bool broughtSomebody = false;
  if (EPerson* carried = person.mCarriedPersonID != -1 ? gScene->GetPerson(person.mCarriedPersonID) : nullptr) {
    broughtSomebody = true;
    EnterLeaveHouse(*carried);
    if (type == kEnterFireBoat) {
      person.ReleaseCarriedObject(carried);
      carried->SetCarriedBy(nullptr, true);
    }
    vehicle.AddTransport(carried);
    carried->SetObjectPath(nullptr, true, 0.0f, false);
  }
  if (EPerson* led = person.mLinkedPersonID != -1 ? gScene->GetPerson(person.mLinkedPersonID) : nullptr) {
    broughtSomebody = true;
    // The link is released only after the led person has been looked up through it; from here on
    // the local pointer is used.
    person.ReleaseLinkedPerson();
    EnterLeaveHouse(*led);
    vehicle.AddTransport(led);
    led->SetObjectPath(nullptr, true, 0.0f, false);
    // A dog leader boards with its dog.
    if (person.HasCommand("SendDog")) broughtSomebody = false;
  }
  // Here the bringer goes among the transports too, not the passengers, which is why CheckRoom
  // asks for two places. It is also dropped from the selections before the decontamination starts.
  if (type == kEnterDekonP && (broughtSomebody || person.IsContaminated())) {
    vehicle.AddTransport(&person);
    gScene->DeselectEverywhere(&person);
    if (auto* shower = dynamic_cast<VehicleRoleDekonP*>(vehicle.GetRole())) shower->StartDecontamination();
  } else if (broughtSomebody && (!person.HasCommand("Lift") || type == kEnterFireBoat)) {
    // It only brought somebody and stays outside.
    const SceneLink& link = GetSceneLink();
    // The info is shown again only if this person is the sole selection of the current player. The
    // mask keeps the index within 0 to 3, so a player number of 5 would use entry 1.
    if (link.showObjectInfo != nullptr && person.IsSelected() &&
        gScene->mSelections[link.CurrentPlayer() & 3].GetCount() == 1)
      link.showObjectInfo(&person);
    if (person.IsParamedicTeam() && person.mPrototype != nullptr)
      person.ChangePrototype(StretcherTeamPrototypeName(person.mPrototype->mFileName, false));
    person.UpdateIdleAnimation();
  } else {
    EnterLeaveHouse(person);
    person.SetContainer(&vehicle);
    vehicle.AddPassenger(&person);
    person.Hide();
    person.SetObjectPath(nullptr, true, 0.0f, false);
    // The vehicle takes the place of a person that was the player's only selection.
    const list<EGenericObject*>& selection = gScene->GetSelection();
    // Has to be worked out before Deselect, which takes the person out of the very selection being
    // counted.
    const bool only = person.IsSelected() && selection.GetCount() == 1;
    gScene->Deselect(&person);
    if (only) gScene->Select(&vehicle);
  }
  if (mNoDoor) return kFinished;
  vehicle.PlayAnimCloseDoor(mDoorType, kEnterDoorClose, &person);
  mElapsed = 0.0f;
  mState = 2;
  return kRunning;
}

void EActionEnterCar::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

// The order of the writes is the format: SerializeFrom reads the same fields in the same sequence.
bool EActionEnterCar::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  archive.Write(mFirstStep);
  archive.Write(mNoDoor);
  archive.Write(static_cast<unsigned int>(mDoorType));
  return !archive.IsDamaged();
}

bool EActionEnterCar::SerializeFrom(Archive& archive) {
  // In these older archives neither the base class's part nor the phase, clock and flags are read,
  // and the members for them keep the values they have.
  if (archive.GetVersion() < static_cast<int>(EScene::kRescueActionBlockVersion)) {
    // The earlier block: the vehicle alone; the boarding starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t vehicle = -1;
    if (!in.Int(vehicle, "the vehicle")) return false;
    mTargetId = vehicle;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t vehicle = -1, state = 0;
  uint32_t door = 0;
  float elapsed = 0.0f;
  bool first = true, noDoor = false;
  // All values go into locals first, so a block that is cut short or refused below leaves the
  // members unchanged.
  if (!in.Int(vehicle, "the vehicle") || !in.Int(state, "the phase") || !in.Float(elapsed, "the time run") ||
      !in.Bool(first, "the first-step flag") || !in.Bool(noDoor, "the no-door flag") || !in.UInt(door, "the door"))
    return false;
  // Update knows only phases 0 to 2 and would abort on any other. The phase is signed and needs
  // both bounds, while the unsigned door kind needs only the upper one.
  if (state < 0 || state > 2) return in.Fail("phase %d is none of 0 to 2", static_cast<int>(state));
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  if (door > 3) return in.Fail("door kind %u is none of 0 to 3", door);
  mTargetId = vehicle;
  mState = state;
  mElapsed = elapsed;
  mFirstStep = first;
  mNoDoor = noDoor;
  mDoorType = static_cast<int32_t>(door);
  return true;
}

EActionEnterCar* EGenericObject::PushActionEnterCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionEnterCar>(mode, vehicle);
}
