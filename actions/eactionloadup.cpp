/*
 * Loads one object onto a carrier over several updates, with Init recording the target's id and
 * Update looking it up again in every step. Update settles which of the two is the carrier, then
 * either hands over to UpdateTransporter, which starts and watches the transfer kept in the
 * transporter's role, or runs a timed sequence of its own through mState: open the door, take the
 * load, close the door. End cleans up what an unfinished load leaves behind, and the serialized
 * fields let a half-done one continue.
 */
#include "actions/eactionloadup.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactiontag.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/vehicleroletransporter.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

constexpr int kLoadUpSpecialDoor = 3;  // DAT_SPECIAL
// These four are compared with GetVehicleType(). 13 and 101 load through their role, 100 swaps
// owner and target, and 4 changes its model once it has a load.
constexpr int kLoadUpBoatTransporter = 13;
constexpr int kLoadUpWheelLoader = 100;
constexpr int kLoadUpWheelLoaderTransporter = 101;
constexpr int kLoadUpTowTruckAsf = 4;

int LoadUpVehicleType(const EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_VEHICLE ? static_cast<const EVehicle*>(object)->GetVehicleType()
                                                             : -1;
}

// The type test also filters out null and other actors, which makes the static_cast valid. The
// result is still null when the role is of another class, so callers must check it.
VehicleRoleTransporter* LoadUpTransporterRole(EGenericObject* object) {
  const int type = LoadUpVehicleType(object);
  if (type != kLoadUpBoatTransporter && type != kLoadUpWheelLoaderTransporter) return nullptr;
  return dynamic_cast<VehicleRoleTransporter*>(static_cast<EVehicle*>(object)->GetRole());
}

}  // namespace

unsigned char EActionLoadUp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Cuts the last four characters whatever they are: "truck.abc" becomes "truck2". A name shorter
// than four is kept whole, so "abc" becomes "abc2".
BLWString EActionLoadUp::LoadedModelName(const BLWString& model) {
  std::u16string name(model.c_str());
  if (name.size() >= 4) name.resize(name.size() - 4);
  name += u"2";
  return BLWString(name.c_str());
}

bool EActionLoadUp::Init(EGenericObject* owner, EGenericObject* target) {
  if (target == nullptr || !SetOwner(owner) || owner->mCarriedObjects.GetHead() != nullptr) return false;
  mTargetId = target->mID;
  mState = 0;
  mElapsed = 0.0f;
  mUploadStarted = false;
  return true;
}

// Called in each step until the transfer ends. Starting it sets mUploadStarted, and the load
// counts as done only when the role is loaded and this action started the transfer; a transporter
// that was full beforehand gives an abort.
int EActionLoadUp::UpdateTransporter(EVehicle* transporter, EGenericObject* load) {
  VehicleRoleTransporter* role = LoadUpTransporterRole(transporter);
  if (role == nullptr || load == nullptr || load->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  auto* vehicle = static_cast<EVehicle*>(load);
  // Checked in every step, so a load that is destroyed or gets a passenger during the transfer
  // aborts it.
  if (vehicle->mDestroyed || vehicle->GetNumPassengers() > 0 || vehicle->GetNumTransported() > 0) return UPDATE_ABORT;
  if (role->CanLoad(vehicle) && !vehicle->IsFlagSet(OF_BLOCKED)) {
    if (role->mState == 0 && !role->IsLoaded()) {
      if (role->StartLoadUnload(true, vehicle, -1)) {
        mUploadStarted = true;
        return UPDATE_RUNNING;
      }
    } else if (role->mState != 0) {
      return UPDATE_RUNNING;
    }
  } else if (role->mState != 0 && !role->IsLoaded()) {
    return UPDATE_RUNNING;
  }
  if (!mUploadStarted || !role->IsLoaded()) return UPDATE_ABORT;
  if (role->IsBoatTransporter() && vehicle->IsSelected()) transporter->Select();
  vehicle->DeselectAll();
  // Update aborts on a target with this flag, so from here on no other load-up can take the
  // vehicle.
  vehicle->SetFlag(OF_BLOCKED);
  vehicle->PushActionDeleteOwner(ACTION_NEWLIST);
  return UPDATE_DONE;
}

int EActionLoadUp::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (mOwner == nullptr || target == nullptr || target->IsFlagSet(OF_BLOCKED)) return UPDATE_ABORT;
  EGenericObject* carrier = mOwner;
  EGenericObject* load = target;
  // The wheel loader gets the action but is itself the cargo, so the two change places.
  if (LoadUpVehicleType(mOwner) == kLoadUpWheelLoader) {
    carrier = target;
    load = mOwner;
  }
  const int carrierType = LoadUpVehicleType(carrier);
  if (carrierType == kLoadUpBoatTransporter || carrierType == kLoadUpWheelLoaderTransporter)
    return UpdateTransporter(static_cast<EVehicle*>(carrier), load);
  mElapsed += GetSceneLink().StepLength();
  EVehicle* truck = carrier->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(carrier) : nullptr;
  switch (mState) {
    case 0:
      if (carrier->GetBoundingRadiusDistXYToObject(load) > kReach) return UPDATE_ABORT;
      if (truck == nullptr) {
        mState = 2;
        return UPDATE_RUNNING;
      }
      truck->PlayAnimOpenDoor(kLoadUpSpecialDoor, kDoorTime, nullptr);
      mElapsed = 0.0f;
      mState = 1;
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:/Audio/FX/vehicles/towtruck01.wav"), carrier->mPosition.x,
                             carrier->mPosition.y, carrier->mPosition.z, false);
      return UPDATE_RUNNING;
    case 1: {
      // The clock was reset when the door began to open, so the load goes up after 2 seconds and
      // the action ends after about 4.
      if (mElapsed < kDoorTime) return UPDATE_RUNNING;
      // A load that something else took up meanwhile is left there, yet the door still closes and
      // the tag is still pushed.
      if (load->GetContainerObject() == nullptr) {
        load->SetContainer(carrier);
        carrier->PickUpObject(load);
        const SceneLink& link = GetSceneLink();
        if (link.missionLoadUp != nullptr) link.missionLoadUp(load);
        load->Hide();
        load->DeselectAll();
        if (carrierType == kLoadUpTowTruckAsf && carrier->mPrototype != nullptr)
          carrier->ChangeModelW(LoadedModelName(carrier->mPrototype->mModelName));
      }
      truck->PlayAnimCloseDoor(kLoadUpSpecialDoor, kDoorTime, nullptr);
      BLString tag;
      tag.Format("loadup_%s", load->GetName().Text());
      carrier->PushActionTag(ACTION_INSERT, tag.Text());
      mElapsed = 0.0f;
      mState = 2;
      mInterruptible = true;
      return UPDATE_RUNNING;
    }
    case 2:
      return mElapsed >= kDoorTime ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_ABORT;
  }
}

void EActionLoadUp::End(bool aborted) {
  if (mOwner == nullptr) return;
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (VehicleRoleTransporter* role = LoadUpTransporterRole(mOwner); role != nullptr && role->mState != 0) {
    if (role->IsBoatTransporter())
      role->AbortUpload(target != nullptr && target->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(target) : nullptr);
    else
      role->AbortUnload();
  }
  if (aborted && mOwner->mType == ACTOR_VEHICLE)
    static_cast<EVehicle*>(mOwner)->PlayAnimCloseDoor(kLoadUpSpecialDoor, 0.0f, nullptr);
}

void EActionLoadUp::GetInfo(ActionCallback* callback) {
  callback->Clear();
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionLoadUp::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  return archive.Write(mUploadStarted) != 0;
}

bool EActionLoadUp::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read into locals and copied only when all four are good, so a failed read leaves these members
  // as they were.
  int32_t target = 0, state = 0;
  float elapsed = 0.0f;
  bool started = false;
  if (!in.Int(target, "the target") || !in.Int(state, "the phase") || !in.Float(elapsed, "the time") ||
      !in.Bool(started, "the upload flag"))
    return false;
  // A NaN would fail the time test in state 2 forever and the action would never end.
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mTargetId = target;
  mState = state;
  mElapsed = elapsed;
  mUploadStarted = started;
  return true;
}

EActionLoadUp* EGenericObject::PushActionLoadUp(int mode, EGenericObject* target) {
  return PushAction<EActionLoadUp>(mode, target);
}
