#include "units/vehicleroletransporter.h"

#include <cmath>

#include "actions/eactiondeleteowner.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/mptransporterevents.h"
#include "units/partname.h"
#include "units/roleblockreader.h"
#include "units/vehiclerolefmb.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

constexpr int kDoor = 3;
constexpr const char* kWinch = "mod:Audio/FX/Vehicles/winch01.wav";

// Hides or shows the parts kept in a record map. An entity loses both its visibility mask and its
// trace accuracy when hidden, and gets mask 0xffffffff and accuracy 7 back when shown, whatever
// values it had before.
void ShowRecords(ChildModelMap& records, bool show) {
  for (auto* n = records.First(); n != nullptr; n = records.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity != nullptr) {
      record.mEntity->SetVisibleBitmask(show ? 0xffffffffu : 0u);
      record.mEntity->SetTraceAccuracy(show ? 7 : 0);
    }
    if (ParticleEffect* effect = EGenericObject::GetChildParticleEffect(record)) effect->SetVisible(show);
  }
}

}  // namespace

VehicleRoleTransporter::VehicleRoleTransporter(EVehicle& owner, int32_t type, const Kind& kind)
    : VehicleRole(owner, type), mKind(kind) {
  // Init fills a mount when the matching prototype child bears the expected part name. A mount it
  // skips keeps this zero matrix.
  for (Mount& mount : mMounts) mount.mRotation.SetZero();
}

// The qualified call names this class's Cleanup outright, which is also what a virtual call would
// reach from inside a destructor.
VehicleRoleTransporter::~VehicleRoleTransporter() { VehicleRoleTransporter::Cleanup(); }

// ---------------------------------------------------------------- the model

bool VehicleRoleTransporter::Init() {
  const Prototype* prototype = mOwner->mPrototype;
  // The three mounts are read from the first three children, so a prototype with two or fewer
  // yields no mounts, no unit name and no model.
  const bool children = prototype != nullptr && prototype->mChildren.GetCount() > 2;
  PrototypeChild* child[3] = {};
  if (children)
    for (int i = 0; i < 3; ++i) child[i] = prototype->mChildren[i];
  // Taken before the mount name is tested. CreateUnloadedVehicle later looks up the prototype of
  // the unloaded vehicle by this name.
  if (child[0] != nullptr) mUnitName = child[0]->mName;
  mModel = nullptr;
  mModelId = -1;
  mLoaded = false;
  mUnloadId = 0;
  mLandingStageId = -1;
  if (child[0] != nullptr && IsPartName(child[0]->mName, mKind.mounts[0])) {
    mMounts[0] = Mount{child[0]->mPosition, child[0]->mRotation};
    const SceneLink& link = GetSceneLink();
    if (link.IsClientMatch() || LoadingSave()) {
      // The model comes with the host's update or from the save.
      mLoaded = true;
    } else if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) {
      Prototype* model = prototypes->GetPrototype(BLWString(mKind.modelPrototype));
      // A twin gets a model made with new instead of by the scene, without physics for itself or
      // for its role's auxiliary objects. The id kTwinModel marks it, so ModelGone does not look
      // it up in the scene and Cleanup deletes it directly.
      if (model != nullptr && mOwner->mIsTwin) {
        mModel = new EVehicle(model, true);
        mModel->mIsTwin = true;
        mModel->PostLoad();
        mModel->RemovePhysicsObject();
        if (VehicleRole* role = mModel->GetRole())
          for (auto* n = role->mAuxObjects.GetHead(); n != nullptr; n = n->next)
            if (n->value != nullptr) n->value->RemovePhysicsObject();
        mModelId = kTwinModel;
        mLoaded = true;
      } else if (model != nullptr && gScene != nullptr) {
        EGenericObject* made = gScene->CreateObject(model, -1);
        if (made != nullptr && made->mType == ACTOR_VEHICLE) {
          mModel = static_cast<EVehicle*>(made);
          gScene->ReleaseVoiceNumber(mModel, false);
          AttachModel();
          // The model rides on the transporter, so it is taken out of the route finder and does
          // not count there as an object of its own.
          if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(mModel);
          mModelId = mModel->mID;
          mLoaded = true;
        } else if (made != nullptr) {
          // The prototype gave something other than a vehicle. It is already in the scene and has
          // to be taken out again, and mModel stays null.
          gScene->RemoveActor(made);
        }
      }
      if (mModel == nullptr)
        LogPrintf("?%s of vehicle %d: no transport model \"%s\"", mKind.className, mOwner->mID,
                  BLWString(mKind.modelPrototype).ToNarrow().Text());
    }
  }
  for (int i = 1; i < 3; ++i)
    if (child[i] != nullptr && IsPartName(child[i]->mName, mKind.mounts[i]))
      mMounts[i] = Mount{child[i]->mPosition, child[i]->mRotation};
  mState = 0;
  return true;
}

// Turns an ordinary vehicle into cargo: out of the scene grid, without physics, neither selectable
// nor commandable. Its entity's user data points to the transporter, so code that reads it from
// the model finds the owner. Init and ReadNetUpdate both come through here.
void VehicleRoleTransporter::AttachModel() {
  if (mModel == nullptr) return;
  // A map written in a game keeps the model out: the transporter makes it again.
  mModel->mMadeByVehicle = true;
  if (mModel->mEntity != nullptr) {
    mModel->mEntity->SetUserData(mOwner);
    mModel->mEntity->SetEntityFlags(0);
  }
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mModel, true);
  mModel->DisablePhysics(true);
  mModel->mSelectable = false;
  mModel->SetCommandable(false);
  // The same model can be attached more than once, for instance by a repeated network update, and
  // must not be listed twice.
  if (mAuxObjects.Find(mModel) == nullptr) mAuxObjects.Append(mModel);
  if (IsBoatTransporter()) {
    mModel->EnableBlueLights(false);
  } else {
    for (auto* n = mModel->mSuperstructures.First(); n != nullptr; n = mModel->mSuperstructures.Next(n))
      if (n->value.mEntity != nullptr) n->value.mEntity->SetUserData(mOwner);
  }
}

// Asks by id and not through mModel, because the pointer may dangle once the scene has removed the
// vehicle. A twin's model is not looked up, so it never counts as gone.
bool VehicleRoleTransporter::ModelGone() const {
  return mModelId != kTwinModel && (gScene == nullptr || gScene->GetVehicle(mModelId) == nullptr);
}

// Turns a mount from the transporter's space into the world. With the owner at (100, 50, 0),
// turned 90 degrees from x towards y, an offset of (-2, 0, 1) becomes (0, -2, 1) and the position
// (100, 48, 1). The result is a snapshot: it has to be asked for again if the transporter moves.
void VehicleRoleTransporter::MountPose(int mount, VisVector_cl& position, VisMatrix3x3_cl& rotation) const {
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  position = mOwner->mPosition + r * mMounts[mount].mOffset;
  rotation = r * mMounts[mount].mRotation;
}

// Puts the model at its resting pose on mount 0. It can also set mModel to null when the scene no
// longer has the vehicle, so callers must test the pointer again before using it afterwards.
void VehicleRoleTransporter::PlaceModel() {
  if (mModel == nullptr) return;
  if (ModelGone()) {
    // Let go of it without touching it.
    mAuxObjects.Remove(mModel);
    mModel = nullptr;
    mModelId = -1;
    Clear();
    return;
  }
  const VisMatrix3x3_cl shown = CurrentRotation();
  const VisVector_cl base = mOwner->mEntity != nullptr ? mOwner->mEntity->GetPosition() : mOwner->mPosition;
  mModel->SetTransform(base + shown * mMounts[0].mOffset, shown * mMounts[0].mRotation);
}

// Follows the transporter's entity rather than its logical position, so the model stays in line
// with what is drawn. In any state but 0 the pose belongs to the running slide and is left alone.
bool VehicleRoleTransporter::UpdateChildEntities(const VisVector_cl&) {
  if (mModel == nullptr || mState != 0 || mOwner->mEntity == nullptr) return true;
  const VisMatrix3x3_cl& r = mOwner->mEntity->GetRotationMatrix();
  mModel->SetRotation(r * mMounts[0].mRotation);
  mModel->SetPosition(mOwner->mEntity->GetPosition() + r * mMounts[0].mOffset);
  return true;
}

// Child parts, doors, superstructures and lights are switched along with the object's hidden flag,
// since each has its own visibility. A null object is ignored, which lets callers pass the result
// of a failed lookup.
void VehicleRoleTransporter::SetObjectShown(bool show, EGenericObject* object) {
  if (object == nullptr) return;
  if (show)
    object->ClearFlag(OF_HIDDEN);
  else
    object->SetFlag(OF_HIDDEN);
  ShowRecords(object->mChildren, show);
  if (object->mType == ACTOR_VEHICLE) {
    auto* vehicle = static_cast<EVehicle*>(object);
    ShowRecords(vehicle->mDoors, show);
    ShowRecords(vehicle->mSuperstructures, show);
  }
  object->SwitchLightObjects(show);
}

// Ends the model according to who made it: a twin's is announced as removed, taken from the grid
// and deleted here, while a scene vehicle is left to the scene to remove. The latter happens only
// if the id still leads to the same pointer, so a vehicle already gone is not removed twice.
// Calling it again does nothing, as mModel is null by then.
void VehicleRoleTransporter::Cleanup() {
  if (mModel != nullptr) {
    mAuxObjects.Remove(mModel);
    if (mModelId == kTwinModel) {
      const SceneLink& link = GetSceneLink();
      if (link.HasGame() && link.onObjectRemoved != nullptr) link.onObjectRemoved(mModel);
      if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mModel, true);
      delete mModel;
    } else if (gScene != nullptr && gScene->GetVehicle(mModelId) == mModel) {
      gScene->RemoveActor(mModel);
    }
  }
  mModel = nullptr;
}

void VehicleRoleTransporter::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

// ---------------------------------------------------------------- starts and aborts

EGenericObject* VehicleRoleTransporter::Carried(int32_t id) const {
  if (gScene == nullptr || id < 0) return nullptr;
  if (IsBoatTransporter()) return gScene->GetVehicle(id);
  return gScene->GetObject(id);
}

// The index picks from mKind.events: 0 starts loading, 1 starts unloading, 2 aborts loading and 3
// aborts unloading. Outside a server session nothing is sent.
void VehicleRoleTransporter::QueueEvent(int which, int32_t other) {
  const SceneLink& link = GetSceneLink();
  if (!link.IsServerSession() || link.queueEventForClients == nullptr) return;
  link.queueEventForClients(MakeTransporterEvent(mKind.events[which], mOwner->mID, other));
}

// A boat must lie within the radius of the landing stage, measured in all three axes: with radius
// 10, an offset of (6, 8, 0) gives exactly 10 and still passes. StartLoadUnload does not repeat
// this distance test.
bool VehicleRoleTransporter::CanLoad(EVehicle* vehicle) {
  if (vehicle == nullptr || mLoaded) return false;
  if (!IsBoatTransporter()) return true;
  WaitingPoint* stage = LandingStage();
  if (stage == nullptr) return false;
  const VisVector_cl d = vehicle->mPosition - stage->GetPointPosition();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= stage->GetRadius();
}

bool VehicleRoleTransporter::CanUnload() { return mLoaded && (!IsBoatTransporter() || LandingStage() != nullptr); }

// Begins a sequence and returns at once; the work is done by later updates. It fails when asked to
// load while loaded or to unload while empty. The transporter cannot be commanded until the
// sequence or an abort gives that back.
bool VehicleRoleTransporter::StartLoadUnload(bool load, EVehicle* vehicle, int32_t landingStage) {
  if (load) {
    if (vehicle == nullptr || mLoaded) return false;
    QueueEvent(0, vehicle->mID);
    mOwner->SetCommandable(false);
    vehicle->Deselect();
    vehicle->mSelectable = false;
    // Lines the vehicle up with the transporter before it is taken up. If the route finder has no
    // free spot for the new heading, the vehicle gets its own rotation back.
    if (!IsBoatTransporter()) {
      const VisMatrix3x3_cl own = vehicle->mRotation;
      VisVector_cl position = vehicle->mPosition;
      VisMatrix3x3_cl rotation = mOwner->mRotation;
      vehicle->CustomPlacement(position, rotation);
      vehicle->SetRotation(rotation);
      ERouteFinder* router = ERouteFinder::GetInstance();
      VisVector_cl free = vehicle->mPosition;
      if (router != nullptr && router->FindAvailablePosition(vehicle, free, 50.0f, 0))
        vehicle->SetPosition(free);
      else
        vehicle->SetRotation(own);
    }
    if (gScene != nullptr) gScene->Deselect(vehicle);
    mCargoId = vehicle->mID;
    // Loading enters at state 2, goes back to 1 and then runs 4, 5, 6, 7. State 3 belongs to
    // unloading.
    mState = 2;
    return true;
  }
  if (!mLoaded) return false;
  if (IsBoatTransporter()) {
    // No stage named (the scripts' default): the stage the transporter stands at.
    WaitingPoint* found = landingStage == -1 ? LandingStage() : nullptr;
    mLandingStageId = found != nullptr ? found->mID : landingStage;
  }
  // A vehicle that already exists is hidden and used as it is. Otherwise one is made, and
  // mUnloadId receives its id, or -1 on failure; the transporter then stays loaded and its actions
  // are cleared.
  if (vehicle != nullptr) {
    mUnloadId = vehicle->mID;
    SetObjectShown(false, vehicle);
  } else if (!CreateUnloadedVehicle(mUnloadId)) {
    mState = 0;
    mOwner->ClearActions();
    return false;
  }
  QueueEvent(1, mUnloadId);
  mOwner->SetCommandable(false);
  // The boat's short wait in state 3 is measured from here, so the timer must start at zero.
  mTimer = 0.0f;
  mState = 3;
  return true;
}

// Makes the real vehicle at its final place but hidden, so that it can be shown when the model
// arrives there. The id is -1 unless a vehicle was placed. A client makes none and still returns
// true: its sequence runs with no vehicle and works out a target for the slide itself.
bool VehicleRoleTransporter::CreateUnloadedVehicle(int32_t& id) {
  id = -1;
  const SceneLink& link = GetSceneLink();
  if (link.IsClient()) return true;
  if (gScene == nullptr) return false;
  const bool boat = IsBoatTransporter();
  WaitingPoint* stage = nullptr;
  if (boat) {
    EActor* actor = gScene->GetActor(mLandingStageId);
    if (actor == nullptr || actor->mType != ACTOR_WAITINGPOINT) return false;
    stage = static_cast<WaitingPoint*>(actor);
    const VisVector_cl x = mOwner->mRotation.GetColumn(0), d = stage->GetDirection();
    // The transporter's x axis must not point along the stage's direction. An axis of (1, 0, 0)
    // against a direction of (-1, 0, 0) gives -1 and passes, a right angle gives 0 and passes, and
    // anything above 0 is refused before a vehicle is made.
    if (x.x * d.x + x.y * d.y + x.z * d.z > 0.0f) return false;
  }
  BLWString prototypeFile, second;
  if (link.unitPrototypes == nullptr || !link.unitPrototypes(mUnitName, prototypeFile, second)) {
    LogPrintf(boat ? "?TFMB: Cannot unload boat, wrong ID: %S" : "?TRL: Cannot unload wheel loader, wrong ID: %S",
              mUnitName.Text());
    return false;
  }
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(prototypeFile) : nullptr;
  if (prototype == nullptr) return false;
  EGenericObject* made = gScene->CreateObject(prototype, -1);
  if (made == nullptr) return false;
  // The object is in the scene by now, so a wrong type has to be removed and not merely ignored.
  if (made->mType != ACTOR_VEHICLE) {
    gScene->RemoveActor(made);
    return false;
  }
  auto* vehicle = static_cast<EVehicle*>(made);
  vehicle->SetPlayerMP(mOwner->mPlayer);
  if (boat) {
    if (auto* fmb = dynamic_cast<VehicleRoleFMB*>(vehicle->GetRole())) fmb->FillEffectList();
    const float speed = link.unitSpeed != nullptr ? link.unitSpeed(prototypeFile) : 0.0f;
    if (speed > 0.0f) vehicle->SetSpeed(speed * 0.11111111f);
  }
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  if (boat) {
    // The boat goes 70 percent of the radius out from the stage: with a radius of 20, 14 units
    // along the stage's direction.
    position = stage->GetPointPosition() + stage->GetDirection() * (0.7f * stage->GetRadius());
    rotation = VisMath_cl::MatrixLookAt(stage->GetPointPosition(), position);
  } else {
    // The distance is the sum of both bounding radii, so radii of 4 and 6 put the centres 10 apart
    // and the two circles just touch.
    position = mOwner->mPosition -
               mOwner->mRotation.GetColumn(0) * (vehicle->GetBoundingRadiusXY() + mOwner->GetBoundingRadiusXY());
    rotation = mOwner->mRotation;
  }
  vehicle->CustomPlacement(position, rotation);
  vehicle->SetRotation(rotation);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router != nullptr && router->FindAvailablePosition(vehicle, position, 120.0f, 0)) {
    vehicle->SetPosition(position);
    SetObjectShown(false, vehicle);
    vehicle->mSelectable = false;
    vehicle->SetCommandable(false);
    // Loading copies the cargo's energy to the model, and this hands it on to the new vehicle, so
    // damage survives the trip.
    if (mModel != nullptr) vehicle->mEnergy = mModel->mEnergy;
    if (boat) {
      vehicle->UpdatePlacement();
      vehicle->InterpolateEntityTransform(0.0f);
    }
    id = vehicle->mID;
    return true;
  }
  LogPrintf(boat ? "?TFMB: No free position for boat found" : "?TRL: No free position for wheel loader found");
  // The vehicle was made but has no place to stand. It is given an action list that deletes it,
  // and the id stays -1.
  vehicle->PushAction<EActionDeleteOwner>(ACTION_NEWLIST);
  return false;
}

// Does nothing at rest or in state 7, where the next update completes the loading. The caller may
// pass the vehicle; without one it is found through mCargoId.
void VehicleRoleTransporter::AbortUpload(EVehicle* carried) {
  if (mState == 0 || mState == 7) return;
  if (IsBoatTransporter()) SetObjectShown(true, carried);
  QueueEvent(2, -1);
  mTimer = 1e38f;
  mState = IsBoatTransporter() ? 3 : 2;
  Update();
  mState = 0;
  mOwner->PlayAnimCloseDoor(kDoor, 0.0f, nullptr);
  // Both are usable again: the vehicle shown and selectable, the model
  // hidden, the transporter commandable.
  if (EGenericObject* cargo = carried != nullptr ? carried : Carried(mCargoId)) {
    cargo->Show();
    SetObjectShown(true, cargo);
    cargo->mSelectable = true;
  }
  // The model is a copy of the cargo just shown again, so leaving it visible would show the
  // vehicle twice.
  if (mModel != nullptr && !mLoaded) {
    SetObjectShown(false, mModel);
    mModel->Hide();
  }
  mOwner->SetCommandable(true);
}

// Takes an unloading back: the model returns to mount 0, and mLoaded stays true, so unloading can
// be started again. State 7 is left to finish, as the slide is over by then.
void VehicleRoleTransporter::AbortUnload() {
  if (mState == 0 || mState == 7) return;
  QueueEvent(3, -1);
  // A time far beyond the boat's wait makes the single Update below run state 3 in full, which
  // sets the model back on mount 0. The slide it starts is dropped by the state 0 that follows,
  // and the door it opens is shut at once.
  mTimer = 1e38f;
  mState = 3;
  Update();
  mState = 0;
  mOwner->PlayAnimCloseDoor(kDoor, 0.0f, nullptr);
  // The vehicle made for the unload would stay hidden and idle: the host
  // takes it out again (its clients follow the removal).
  if (!GetSceneLink().IsClient() && gScene != nullptr)
    if (EVehicle* unloaded = mUnloadId > 0 ? gScene->GetVehicle(mUnloadId) : nullptr) gScene->RemoveActor(unloaded);
  // Ids of 0 and below mean no unloaded vehicle: Init sets 0, a failed creation and this abort set
  // -1. Lookups therefore test for more than 0.
  mUnloadId = -1;
  PlaceModel();
  mOwner->SetCommandable(true);
}

// ---------------------------------------------------------------- the sequence

bool VehicleRoleTransporter::Update() {
  // Takes up a model that ReadBlock had to put off. The id is cleared first, so the link is tried
  // once even if the vehicle is not found.
  if (mPendingModelId >= 0) {
    const int32_t model = mPendingModelId;
    mPendingModelId = -1;
    LinkModel(gScene != nullptr ? gScene->GetVehicle(model) : nullptr, model);
  }
  if (mOwner->mDestroyed) return true;
  if (mLoaded && mState == 0 && mModel != nullptr) PlaceModel();
  RunSequence();
  return true;
}

void VehicleRoleTransporter::RunSequence() {
  // The timer advances before a state runs, so a timer set to zero already holds one step length
  // when it is next tested.
  mTimer += GetSceneLink().StepLength();
  // Repeated at each step of the unloading, so the waiting vehicle stays hidden even if something
  // else showed it since the last one.
  if (mLoaded && mState != 0 && gScene != nullptr)
    if (EGenericObject* unloaded = mUnloadId > 0 ? gScene->GetObject(mUnloadId) : nullptr)
      SetObjectShown(false, unloaded);
  if (mLoaded)
    RunUnloading();
  else
    RunLoading();
}

// Finds where the model slides to when there is no unloaded vehicle to aim at. The position may
// have been written even when the result is false, so the caller must then replace it. mModel must
// not be null.
bool VehicleRoleTransporter::SlideTargetBehind(VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  position = mOwner->mPosition -
             mOwner->mRotation.GetColumn(0) * (mModel->GetBoundingRadiusXY() + mOwner->GetBoundingRadiusXY());
  if (IsBoatTransporter()) {
    WaitingPoint* stage = LandingStage();
    if (stage == nullptr) return false;
    rotation = VisMath_cl::MatrixLookAt(stage->GetPointPosition(),
                                        stage->GetPointPosition() - mOwner->mRotation.GetColumn(0));
    return true;
  }
  rotation = mOwner->mRotation;
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && router->FindAvailablePosition(mModel, position, 120.0f, 0);
}

// Runs states 3 to 7: release from mount 0, slides to mounts 1 and 2, slide to the final place,
// then the exchange of model and vehicle. Each target is worked out once, as its slide starts.
void VehicleRoleTransporter::RunUnloading() {
  if (mModel == nullptr) return;
  const float dt = GetSceneLink().StepLength();
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  switch (mState) {
    case 3:
      // Holds the boat on its mount for the first few steps. With a step of 0.04 the limit is 0.2,
      // so it lies still for about four steps.
      if (IsBoatTransporter() && mTimer < 5.0f * dt) {
        PlaceModel();
        break;
      }
      mOwner->PlayAnimOpenDoor(kDoor, IsBoatTransporter() ? 0.0f : 2.0f, nullptr);
      mModel->SetSpeed(1.0f);
      MountPose(0, position, rotation);
      // Ground placement is switched off and the height set by hand, so the model can follow the
      // mounts through the air.
      mModel->mPlacement = PLACEMENT_NONE;
      mModel->SetPositionAndRotation(position, rotation);
      mModel->SetHeight(position.z);
      MountPose(1, position, rotation);
      mMover.Start(position, rotation, 5.0f, 0.0f);
      mState = 4;
      break;
    case 4:
      if (mMover.Step(*mModel)) break;
      MountPose(2, position, rotation);
      mMover.Start(position, rotation, 5.0f, 0.0f);
      mState = 5;
      break;
    case 5: {
      if (mMover.Step(*mModel)) break;
      EGenericObject* unloaded = gScene != nullptr && mUnloadId > 0 ? gScene->GetObject(mUnloadId) : nullptr;
      const VisVector_cl ownPosition = mModel->mPosition;
      const VisMatrix3x3_cl ownRotation = mModel->mRotation;
      if (unloaded != nullptr) {
        position = unloaded->mPosition;
        rotation = unloaded->mRotation;
      } else if (!SlideTargetBehind(position, rotation)) {
        // Nowhere to go: a move that ends at once.
        position = ownPosition;
        rotation = ownRotation;
      }
      // Whatever the search for a target did to the model, the slide starts from the pose in which
      // the last one ended.
      mModel->SetPositionAndRotation(ownPosition, ownRotation);
      mMover.Start(position, rotation, 5.0f, 0.0f);
      mState = 6;
      break;
    }
    case 6:
      if (mMover.Step(*mModel)) break;
      if (!IsBoatTransporter()) mOwner->PlayAnimCloseDoor(kDoor, 2.0f, nullptr);
      mState = 7;
      break;
    case 7:
      // From here on RunSequence takes the loading branch, which has nothing to do in state 0. The
      // real vehicle appears where the model stopped, and the model is hidden but kept for the
      // next loading.
      mLoaded = false;
      if (EGenericObject* unloaded = gScene != nullptr && mUnloadId > 0 ? gScene->GetObject(mUnloadId) : nullptr) {
        unloaded->Show();
        SetObjectShown(true, unloaded);
        unloaded->mSelectable = true;
        unloaded->SetCommandable(true);
      }
      SetObjectShown(false, mModel);
      mModel->Hide();
      mOwner->SetCommandable(true);
      mState = 0;
      break;
    default: break;
  }
}

// Runs states 2, 1, 4, 5, 6, 7, passing the mounts in the order 2, 1, 0, the reverse of unloading.
// mLoaded turns true at the very end, which keeps RunSequence in this branch until then.
void VehicleRoleTransporter::RunLoading() {
  if (mModel == nullptr) return;
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  auto winch = [this] {
    const VisVector_cl& p = mOwner->mPosition;
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(u"mod:Audio/FX/Vehicles/winch01.wav"), p.x, p.y, p.z, false);
  };
  (void)kWinch;
  switch (mState) {
    case 2:
      mOwner->PlayAnimOpenDoor(kDoor, IsBoatTransporter() ? 0.0f : 2.0f, nullptr);
      mTimer = 0.0f;
      mState = 1;
      break;
    case 1: {
      // Gives the door time to open: the non-boat variant waits until the timer reaches 1.0, while
      // the boat goes on at once.
      if (!IsBoatTransporter() && mTimer < 1.0f) break;
      mTimer = 0.0f;
      EGenericObject* cargo = Carried(mCargoId);
      if (cargo == nullptr) {
        // The vehicle went away before it was taken up: empty, as before.
        SetObjectShown(false, mModel);
        mModel->Hide();
        mOwner->SetCommandable(true);
        mState = 0;
        break;
      }
      // The exchange: the model takes over the cargo's pose, height and energy before the cargo is
      // hidden, so it appears to be the same vehicle that slides up.
      mModel->Show();
      SetObjectShown(true, mModel);
      if (cargo->mType == ACTOR_VEHICLE) mModel->mEnergy = static_cast<EVehicle*>(cargo)->mEnergy;
      mModel->mPlacement = PLACEMENT_NONE;
      mModel->SetPositionAndRotation(cargo->mPosition, cargo->mRotation);
      mModel->SetHeight(cargo->mPosition.z);
      mModel->SetSpeed(1.0f);
      MountPose(2, position, rotation);
      mMover.Start(position, rotation, 6.0f, 0.0f);
      cargo->Hide();
      mState = 4;
      break;
    }
    case 4:
      if (mMover.Step(*mModel)) break;
      winch();
      MountPose(1, position, rotation);
      mMover.Start(position, rotation, 5.0f, 0.0f);
      mState = 5;
      break;
    case 5:
      if (mMover.Step(*mModel)) break;
      MountPose(0, position, rotation);
      mMover.Start(position, rotation, 5.0f, 0.0f);
      mState = 6;
      break;
    case 6:
      if (mMover.Step(*mModel)) break;
      if (IsBoatTransporter()) winch();
      PlaceModel();
      mState = 7;
      // The boat finishes in the next update, the other variant in this one.
      if (IsBoatTransporter()) break;
      [[fallthrough]];
    case 7:
      // PlaceModel in state 6 may have dropped a model that the scene no longer has.
      if (mModel == nullptr) break;
      if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(mModel);
      mModel->mSelectable = true;
      mLoaded = true;
      mOwner->SetCommandable(true);
      mState = 0;
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- save block

void VehicleRoleTransporter::LinkModel(EVehicle* found, int32_t model) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  const Prototype* expected = prototypes != nullptr ? prototypes->GetPrototype(BLWString(mKind.modelPrototype)) : nullptr;
  if (found != nullptr && (expected == nullptr || found->mPrototype != expected)) {
    LogPrintf("?%s of vehicle %d: vehicle %d is not a transport model; the transporter has none", mKind.className,
              mOwner->mID, model);
    found = nullptr;
  }
  if (found != mModel && mModel != nullptr) Cleanup();
  mModel = found;
  mModelId = found != nullptr ? model : -1;
  if (mModel == nullptr) return;
  mModel->mMadeByVehicle = true;
  if (mModel->mEntity != nullptr) mModel->mEntity->SetUserData(mOwner);
  if (!IsBoatTransporter())
    for (auto* n = mModel->mSuperstructures.First(); n != nullptr; n = mModel->mSuperstructures.Next(n))
      if (n->value.mEntity != nullptr) n->value.mEntity->SetUserData(mOwner);
  if (mAuxObjects.Find(mModel) == nullptr) mAuxObjects.Append(mModel);
  // The model is to be seen while it rests on the transporter or is part of a sequence. Empty and
  // in state 0 it stays hidden.
  SetObjectShown(mLoaded || (mState >= 1 && mState <= 6), mModel);
}

// ReadBlock reads the same fields in the same order, so the two must change together. The landing
// stage is written for the boat variant alone, which makes the block's length depend on the kind.
bool VehicleRoleTransporter::SerializeTo(Archive& a) {
  a.Write(mLoaded);
  for (int32_t v : {mCargoId, mUnloadId, mModelId, mState}) a.Write(static_cast<int>(v));
  a.Write(mTimer);
  if (IsBoatTransporter()) a.Write(static_cast<int>(mLandingStageId));
  a.Write(mOwner->GetAnimationTime());
  return mMover.SerializeTo(a);
}

bool VehicleRoleTransporter::SerializeFrom(Archive& a) { return ReadBlock(a); }

// Everything is read into locals and checked before the first member is set, so a block that fails
// leaves the role as it was. While state is being copied, the animation time and the model link
// are left alone.
bool VehicleRoleTransporter::ReadBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, mKind.className);
  bool loaded = false;
  int32_t cargo = -1, unload = -1, model = -1, state = 0, stage = -1;
  float timer = 0.0f, time = 0.0f;
  if (!in.Bool(loaded, "the loaded flag") || !in.Int(cargo, "the cargo") || !in.Int(unload, "the unloaded vehicle") ||
      !in.Int(model, "the model") || !in.Int(state, "the state") || !in.Float(timer, "the timer"))
    return false;
  if (IsBoatTransporter() && !in.Int(stage, "the landing stage")) return false;
  if (!in.Float(time, "the animation time")) return false;
  if (state < 0 || state > 7) return in.Fail("state %d (0 to 7)", state);
  if (!std::isfinite(timer) || !std::isfinite(time)) return in.Fail("a time that is not a number");
  ObjectMover mover;
  if (!mover.SerializeFrom(a)) return in.Fail("the slide");
  mLoaded = loaded;
  mCargoId = cargo;
  mUnloadId = unload;
  mState = state;
  mTimer = timer;
  mLandingStageId = stage;
  mMover = mover;
  if (!CopyingState()) mOwner->SetAnimationTime(time, false);
  mPendingModelId = -1;
  if (model >= 0 && !CopyingState()) {
    EVehicle* found = gScene != nullptr ? gScene->GetVehicle(model) : nullptr;
    // No prototype yet means that the vehicle's own block has not been read. LinkModel would
    // compare prototypes now and reject the right model.
    if (found != nullptr && found->mPrototype == nullptr) {
      // A save makes every object first and reads their blocks after: the
      // model's comes later. It is taken up at the next update.
      if (mModel != nullptr && mModel != found) Cleanup();
      mModel = nullptr;
      mModelId = model;
      mPendingModelId = model;
    } else {
      LinkModel(found, model);
    }
  } else if (model == -1 && !CopyingState()) {
    if (mModel != nullptr) Cleanup();
    mModelId = -1;
  }
  return true;
}

// ---------------------------------------------------------------- network block

int VehicleRoleTransporter::WriteNetUpdate(MemoryArchive* stream, int mode) {
  if (mode == 0) return mModelIdSent ? 0 : 2;
  if (stream == nullptr) return 0;
  // Only a full update carries the id, so only it announces it.
  const bool send = !mModelIdSent && mode == 1;
  stream->Write(send);
  if (!send) return 0;
  mOwner->mNetStaleness = 0;
  stream->Write(static_cast<int>(mModelId));
  if (mModel != nullptr) mModel->SetContainer(mOwner);
  mModelIdSent = true;
  return 1;
}

// Mirrors WriteNetUpdate: the flag first, then the id if the flag is set. Without the flag the
// present model stays. An id that finds no vehicle is remembered in mModelId, but mModel becomes
// null.
bool VehicleRoleTransporter::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, mKind.className);
  bool present = false;
  if (!in.Bool(present, "the model's presence")) return false;
  if (!present) return true;
  int32_t id = -1;
  if (!in.Int(id, "the model")) return false;
  mModelId = id;
  mModel = gScene != nullptr && id >= 0 ? gScene->GetVehicle(id) : nullptr;
  if (mModel != nullptr) {
    mModel->SetContainer(mOwner);
    AttachModel();
  }
  return true;
}
