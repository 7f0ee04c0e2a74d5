/*
 * Unloads the owner in one of two ways, chosen anew in each Update by vehicle type. Types 13 and
 * 101 hand the work to their transporter role, and the action only starts it, waits and watches
 * for the role to become empty. Other vehicles run a timed sequence here: open the door, put the
 * first carried object down, close the door. Both ways use mState, but with different meanings,
 * while mElapsed serves the timed sequence alone.
 */
#include "actions/eactionunload.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactionloadup.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/vehicleroletransporter.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

constexpr int kUnloadSpecialDoor = 3;  // DAT_SPECIAL
constexpr int kUnloadTowTruckAsf = 4;

// Gives -1 for null and for anything that is not a vehicle, so such owners match none of the type
// tests.
int UnloadVehicleType(const EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_VEHICLE ? static_cast<const EVehicle*>(object)->GetVehicleType()
                                                             : -1;
}

}  // namespace

unsigned char EActionUnload::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUnload::Init(EGenericObject* owner, int unloadPointId) {
  if (!SetOwner(owner)) return false;
  const int type = UnloadVehicleType(owner);
  // Types 13 and 101 may start with an empty carried list, because their load is asked of the role
  // in Update.
  if (owner->mCarriedObjects.GetHead() == nullptr && type != 13 && type != 101) return false;
  mUnloadPointId = unloadPointId;
  mState = 0;
  mElapsed = 0.0f;
  return true;
}

int EActionUnload::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  const int type = UnloadVehicleType(mOwner);
  if (type == 13 || type == 101) {
    auto* role = dynamic_cast<VehicleRoleTransporter*>(static_cast<EVehicle*>(mOwner)->GetRole());
    if (role == nullptr) return UPDATE_ABORT;
    // While the role is busy, with this unloading or with something else, the action just waits.
    if (role->mState != 0) return UPDATE_RUNNING;
    // The unloading this action started is complete: the transporter holds
    // nothing any more, and the action is done.
    if (mState == 1 && !role->IsLoaded()) return UPDATE_DONE;
    // This test must stay below the one for completion: a role emptied by this action would
    // otherwise count as having nothing to unload and end in an abort. A role that comes to rest
    // still loaded passes here and is started again.
    if (type == 13 ? !role->CanUnload() : !role->IsLoaded()) return UPDATE_ABORT;
    const SceneLink& link = GetSceneLink();
    if (type == 13) {
      // The two strings are not used further; the lookup only makes sure that the role's unit name
      // has a prototype before unloading starts.
      BLWString prototype, second;
      if (link.unitPrototypes == nullptr || !link.unitPrototypes(role->mUnitName, prototype, second))
        return UPDATE_ABORT;
    }
    if (!role->StartLoadUnload(false, nullptr, type == 13 ? mUnloadPointId : -1)) return UPDATE_ABORT;
    mState = 1;
    if (type == 101)
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:/Audio/FX/Vehicles/caterpillar01.wav"), mOwner->mPosition.x,
                             mOwner->mPosition.y, mOwner->mPosition.z, false);
    return UPDATE_RUNNING;
  }
  // The time is added before the phase is tested. After the reset at door opening, steps of 0.5 s
  // give 0.5, 1.0, 1.5 and 2.0, so the fourth update puts the object down.
  mElapsed += GetSceneLink().StepLength();
  EVehicle* truck = mOwner->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(mOwner) : nullptr;
  switch (mState) {
    case 0:
      if (truck == nullptr) {
        mState = 2;
        return UPDATE_RUNNING;
      }
      truck->PlayAnimOpenDoor(kUnloadSpecialDoor, kDoorTime, nullptr);
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    case 1: {
      if (mElapsed < kDoorTime) return UPDATE_RUNNING;
      // Only the head of the list is handled, so one action puts down at most one object.
      EGenericObject* carried = mOwner->mCarriedObjects.GetHead() != nullptr && gScene != nullptr
                                    ? gScene->GetObject(mOwner->mCarriedObjects.GetHead()->value)
                                    : nullptr;
      if (carried != nullptr) {
        const VisVector_cl drop = mOwner->GetTargetPoint(carried, TARGET_UNLOAD, nullptr);
        VisMatrix3x3_cl half;
        RotationMatrixZDegrees(180.0f, half);
        // The object is set down turned by 180 degrees against the truck's heading. The collision
        // test uses the same rotation, so it checks the pose that is really taken.
        const VisMatrix3x3_cl rotation = half * mOwner->mRotation;
        ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance();
        if (router != nullptr && router->HasCollision(carried, drop, rotation, 0, 0.0f)) {
          // Nothing is put down: the object stays carried, hidden, and keeps
          // its container.
        } else {
          carried->SetContainer(nullptr);
          carried->Show();
          carried->SetHeight(0.0f);
          carried->SetPositionAndRotation(drop, rotation);
          mOwner->ReleaseCarriedObject(carried);
          // The truck takes its own model back, the file as its prototype names it (the name
          // without its extension names no file).
          if (type == kUnloadTowTruckAsf && mOwner->mPrototype != nullptr)
            mOwner->ChangeModelW(mOwner->mPrototype->mModelName);
        }
      }
      if (truck == nullptr) return UPDATE_ABORT;
      truck->PlayAnimCloseDoor(kUnloadSpecialDoor, kDoorTime, nullptr);
      mElapsed = 0.0f;
      mState = 2;
      // From here on only the door is left to close, so the action may be interrupted.
      mInterruptible = true;
      return UPDATE_RUNNING;
    }
    case 2:
      return mElapsed >= kDoorTime ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_ABORT;
  }
}

void EActionUnload::GetInfo(ActionCallback* callback) {
  callback->Clear();
  callback->Owner = mOwner;
}

bool EActionUnload::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mUnloadPointId)) != 0;
}

// Reads the fields in the order SerializeTo writes them, and sets the members only after all have
// been read and checked.
bool EActionUnload::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, point = -1;
  float elapsed = 0.0f;
  if (!in.Int(state, "the phase") || !in.Float(elapsed, "the time") || !in.Int(point, "the unload point"))
    return false;
  // A NaN would make the closing phase endless, since NaN >= 2.0 is false.
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mState = state;
  mElapsed = elapsed;
  mUnloadPointId = point;
  return true;
}

EActionUnload* EGenericObject::PushActionUnload(int mode, int unloadPointId) {
  return PushAction<EActionUnload>(mode, unloadPointId);
}
