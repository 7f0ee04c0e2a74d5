/*
 * Holds the bucket state and the dust effect that other code sets and asks for, and answers
 * whether an obstacle blocks the loader. Init starts with the bucket up, so Bulldoze pushes
 * nothing until SetBucketUp(false) is called. The owner's step and its moves both switch the
 * oriented-box collision on again.
 */
#include "units/vehiclerolerl.h"

#include <cmath>

#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "physics/phobject.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "units/roleeffect.h"
#include "units/vehiclerolefmb.h"

VehicleRoleRL::~VehicleRoleRL() { roleeffect::Destroy(mDust); }

bool VehicleRoleRL::Init() {
  mBucketMoving = false;
  mBucketUp = true;
  // An earlier effect goes first, so a repeated Init does not leave one behind. The new one is
  // stopped and shows nothing until RestartDust.
  roleeffect::Destroy(mDust);
  mDust = roleeffect::Create(kDust);
  if (mDust != nullptr) mDust->Stop();
  return true;
}

void VehicleRoleRL::SwitchOBBCollision() {
  if (mOwner->mPhysicsObject != nullptr) mOwner->mPhysicsObject->SetOBBCollision(true);
}

bool VehicleRoleRL::Update() {
  // Done before the destroyed test, so a wreck keeps this collision too.
  SwitchOBBCollision();
  if (mOwner->mDestroyed) return true;
  if (mOwner->IsIdle()) mOwner->SetCommandable(true);
  return true;
}

bool VehicleRoleRL::OnOwnerMoved() {
  SwitchOBBCollision();
  return true;
}

void VehicleRoleRL::OnDestroyed() {
  RemoveTransportedDogs(*mOwner);
  mAuxObjects.Clear();
}

void VehicleRoleRL::RestartDust(const VisVector_cl& point) {
  if (mDust == nullptr) return;
  mDust->SetPosition(point + VisVector_cl(0.0f, 0.0f, 20.0f));
  mDust->Restart();
}

bool VehicleRoleRL::Bulldoze(EGenericObject* obstacle, int /*lookAhead*/) {
  if (obstacle == nullptr) return true;
  if (mBucketUp || !obstacle->IsFlagSet(OF_BULLDOZABLE)) return false;
  const VisVector_cl side = mOwner->mRotation.GetColumn(1);
  const VisVector_cl to = obstacle->mPosition - mOwner->mPosition;
  const float sign = to.x * side.x + to.y * side.y >= 0.0f ? 1.0f : -1.0f;
  const float along = to.x * side.x + to.y * side.y;
  const float clear = mOwner->GetBoundingRadiusXY() + obstacle->GetBoundingRadiusXY();
  if (std::fabs(along) < clear) {
    // The shift goes along the loader's side axis only. With clear = 5, an obstacle at along = 2
    // moves by 3 to 5, and one at -2 moves by -3 to -5; one already 5 or more aside stays put.
    const VisVector_cl moved = obstacle->mPosition + side * (sign * clear - along);
    obstacle->SetPosition(moved);
  }
  return true;
}

bool VehicleRoleRL::SerializeTo(Archive& a) {
  a.Write(mInstalled);
  roleeffect::Write(a, mDust);
  return a.Write(mOwner->GetAnimationTime()) != 0;
}

bool VehicleRoleRL::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleRL");
  bool installed = false;
  float time = 0.0f;
  if (!in.Bool(installed, "the installed flag")) return false;
  // The state goes into the loader's own effect; a copy skips it.
  const bool copy = CopyingState() || mDust == nullptr;
  ParticleEffect* kept = mDust;
  // A copy still reads the effect's data, because the animation time follows it; the pointer is
  // then put back.
  if (!roleeffect::Read(a, mDust, kDust, copy, "VehicleRoleRL")) return in.Fail("the dust effect");
  if (copy) mDust = kept;
  if (!in.Float(time, "the animation time")) return false;
  if (!std::isfinite(time)) return in.Fail("an animation time that is not a number");
  // Set only after the reads have succeeded, so a damaged block leaves the flag as it was.
  mInstalled = installed;
  if (!CopyingState()) mOwner->SetAnimationTime(time, false);
  return true;
}
