/*
 * Builds the mast as a separate object and carries it along with the vehicle. Init creates it from
 * the prototype's child and stores its offset and rotation, which PlaceMast applies to the
 * vehicle's pose at each step, move and entity update. The lights and the mast's animation are
 * switched by separate calls, SetLightOn and PlayMastAnimation, so a caller wanting both must make
 * both.
 */
#include "units/vehiclerolerw.h"

#include "baselib/streams/archive.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/mpplayrwlightanimationevent.h"
#include "units/roleblockreader.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

VehicleRoleRW::VehicleRoleRW(EVehicle& owner, int32_t type) : VehicleRole(owner, type) { mMastRotation.SetZero(); }

VehicleRoleRW::~VehicleRoleRW() {
  Cleanup();
  mAuxObjects.Clear();
}

bool VehicleRoleRW::Init() {
  if (mOwner->mDestroyed) return true;
  mLightOn = false;
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr) return true;
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = prototype->mChildren[i];
    if (child == nullptr || child->mName != u"spotlight" || !child->Resolve()) continue;
    // A later child replaces the mast; the earlier part goes.
    Cleanup();
    mMast = new Object(child->mPrototype);
    mMast->PostLoad();
    if (mMast->mEntity != nullptr) mMast->mEntity->SetUserData(mOwner);
    mMastOffset = child->mPosition;
    mMastRotation = child->mRotation;
    mAuxObjects.Append(mMast);
  }
  return true;
}

void VehicleRoleRW::Cleanup() {
  if (mMast == nullptr) return;
  // The mast leaves the grid and the auxiliary list before it is deleted, so neither keeps a
  // dangling pointer.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mMast, true);
  mAuxObjects.Remove(mMast);
  delete mMast;
  mMast = nullptr;
}

void VehicleRoleRW::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

void VehicleRoleRW::PlaceMast(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // The offset is in vehicle space and turns with it: a vehicle at (100, 0, 0) whose x axis points
  // along y puts an offset of (10, 0, 0) at (100, 10, 0).
  if (mMast != nullptr) mMast->SetPositionAndRotation(position + rotation * mMastOffset, rotation * mMastRotation);
}

bool VehicleRoleRW::Update() {
  if (!mOwner->mDestroyed) PlaceMast(mOwner->mPosition, CurrentRotation());
  return true;
}

bool VehicleRoleRW::OnOwnerMoved() { return Update(); }

bool VehicleRoleRW::UpdateChildEntities(const VisVector_cl&) {
  if (mOwner->mDestroyed || mOwner->mEntity == nullptr) return true;
  // Follows the pose of the entity instead of the owner's own position, and ignores the distance
  // moved.
  PlaceMast(mOwner->mEntity->GetPosition(), mOwner->mEntity->GetRotationMatrix());
  return true;
}

void VehicleRoleRW::SetLightOn(bool on) {
  if (mMast != nullptr) {
    mOwner->EnableSpecialLights(on);
    mMast->EnableSpecialLights(on);
  }
  // Kept even without a mast, so the state can still be saved.
  mLightOn = on;
}

void VehicleRoleRW::PlayMastAnimation(int value) {
  if (mMast == nullptr || (value != 0 && value != 1)) return;
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPPlayRwLightAnimationEvent(mOwner->mID, static_cast<uint8_t>(value)));
  mMast->SetAnimation(BLString(value == 0 ? "Light_on" : "Light_off"), true, true, false);
}

bool VehicleRoleRW::SerializeTo(Archive& a) {
  a.Write(mLightOn);
  // Without a mast a 0 is written, which keeps the block's layout the same.
  return a.Write(mMast != nullptr ? mMast->GetAnimationTime() : 0.0f) != 0;
}

bool VehicleRoleRW::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleRW");
  float time = 0.0f;
  if (!in.Bool(mLightOn, "the light flag") || !in.Float(time, "the mast's animation time")) return false;
  // The flag and time are consumed by now; a copy takes the flag alone and leaves lights and
  // animation untouched.
  if (mMast == nullptr || CopyingState()) return true;
  SetLightOn(mLightOn);
  if (mLightOn) {
    // The animation is chosen before its time is set, so the saved time applies to "Light_on".
    mMast->SetAnimation(BLString("Light_on"), true, true, false);
    mMast->SetAnimationTime(time, false);
  }
  return true;
}
