/*
 * Runs two separate sequences for the car, a rifle shot and a tyre burst. ShootOut starts the
 * shot, and UpdateRifle carries it through taking out, shooting and taking in as each animation
 * ends. BurstTyres starts the skid timer; Update then calls Skid, lets mTopSpeed run down and ends
 * in Stop, which may empty the car through LetGangstersOut. The rifle is kept out of the scene
 * grid, so UpdateRifle has to place it from the car's pose, both in Update and when the car moves.
 */
#include "units/vehiclerolegetaway.h"

#include <algorithm>
#include <cmath>

#include "actions/eactionleavecar.h"
#include "actions/eactionlist.h"
#include "actions/eactionmove.h"
#include "actions/eactionwait.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/mpaddrifletogetawaycarevent.h"
#include "units/partname.h"
#include "units/prototypename.h"
#include "units/roleblockreader.h"
#include "units/roleeffect.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

void PlayAt(const char* file, const VisVector_cl& p) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(BLString(file).ToWide()), p.x, p.y, p.z, false);
}

VisMatrix3x3_cl Rz(float degrees) {
  VisMatrix3x3_cl m;
  return RotationMatrixZDegrees(degrees, m);
}

}  // namespace

VehicleRoleGetaway::VehicleRoleGetaway(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  mRifleRotation.SetZero();
}

// The rifle and the three effects are owned here, so they go with the role.
VehicleRoleGetaway::~VehicleRoleGetaway() {
  DeleteRifle();
  roleeffect::Destroy(mWheelBurst[0]);
  roleeffect::Destroy(mWheelBurst[1]);
  roleeffect::Destroy(mMuzzleFlash);
}

// ---------------------------------------------------------------- the rifle

void VehicleRoleGetaway::DeleteRifle() {
  if (mRifle == nullptr) return;
  // The grid and mAuxObjects may still hold the pointer, so both let go of it before the delete.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mRifle, true);
  mAuxObjects.Remove(mRifle);
  delete mRifle;
  mRifle = nullptr;
}

// Overwrites mRifle without freeing it, so both callers run DeleteRifle first. On a null prototype
// it returns false and the car stays without a rifle.
bool VehicleRoleGetaway::BuildRifle(Prototype* prototype, const VisVector_cl& offset, const VisMatrix3x3_cl& rotation) {
  if (prototype == nullptr) return false;
  mRifle = new Object(prototype);
  mRifle->PostLoad();
  if (mRifle->mEntity != nullptr) mRifle->mEntity->SetUserData(mOwner);
  mRifleOffset = offset;
  mRifleRotation = rotation;
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mRifle, true);
  mRifle->DisablePhysics(true);
  mAuxObjects.Append(mRifle);
  return true;
}

bool VehicleRoleGetaway::AddRifle() {
  const SceneLink& link = GetSceneLink();
  // The event is queued before the local search, so clients are told whatever the result here.
  if (link.IsServerSession() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPAddRifleToGetawayCarEvent(mOwner->mID));
  DeleteRifle();
  const Prototype* car = mOwner->mPrototype;
  if (car == nullptr) return false;
  for (int i = 0; i < car->mChildren.GetCount(); ++i) {
    PrototypeChild* child = car->mChildren[i];
    // The first child named as the rifle decides: if it cannot be resolved, the search ends
    // instead of trying later children.
    if (child == nullptr || !IsPartName(child->mName, "rifle")) continue;
    if (!child->Resolve()) return false;
    return BuildRifle(child->mPrototype, child->mPosition, child->mRotation);
  }
  return false;
}

bool VehicleRoleGetaway::RestoreRifle(Prototype* prototype, const VisVector_cl& offset,
                                      const VisMatrix3x3_cl& rotation) {
  DeleteRifle();
  return BuildRifle(prototype, offset, rotation);
}

void VehicleRoleGetaway::ShootOut(EGenericObject* target, float power) {
  // A request during a running shot is dropped, not queued, so the target and power of that shot
  // stay as they were.
  if (mRifle == nullptr || mShooting != kIdle || GetSceneLink().IsMultiplayer()) return;
  mRifle->SetAnimation(BLString("take out"), true, true, false);
  mShooting = kTakingOut;
  mShotPower = power;
  // Kept as an id, since the target may be gone by the time the shot lands. Without a target the
  // animations still play and nobody is hit.
  mTarget = target != nullptr ? target->mID : -1;
}

void VehicleRoleGetaway::UpdateRifle() {
  if (mRifle == nullptr) return;
  const VisMatrix3x3_cl m = CurrentRotation();
  // The offset is in the car's own axes and is turned with it: for an unturned car at (1000, 0, 0)
  // an offset of (50, 0, 0) puts the rifle at (1050, 0, 0).
  mRifle->SetPositionAndRotation(mOwner->mPosition + m * mRifleOffset, m * mRifleRotation);
  switch (mShooting) {
    case kTakingOut:
      if (!mRifle->IsAnimationFinished()) break;
      mRifle->SetAnimation(BLString("shoot"), true, true, false);
      {
        // The muzzle is a fixed point in the rifle's own axes; it is right only because the rifle
        // was placed for this step just above.
        const VisVector_cl muzzle = mRifle->mPosition + mRifle->mRotation * VisVector_cl(37.0f, -80.0f, 30.0f);
        // The flash is owned, so an earlier one is destroyed before its pointer is overwritten.
        roleeffect::Destroy(mMuzzleFlash);
        mMuzzleFlash = roleeffect::CreateAt(kMuzzleFlash, muzzle);
        if (mMuzzleFlash != nullptr) mMuzzleFlash->SetOrientation(mRifle->mRotation * Rz(-62.0f));
        PlayAt("mod:Audio/FX/equipment/Shot02.wav", muzzle);
      }
      mShooting = kShooting;
      break;
    case kShooting:
      if (!mRifle->IsAnimationFinished()) break;
      mRifle->SetAnimation(BLString("take in"), true, true, false);
      // The energy is dealt when the shoot animation ends, not at the flash. The target is looked
      // up only now, and one that has left the scene is simply missed.
      if (EGenericObject* target = gScene != nullptr && mTarget >= 0 ? gScene->GetObject(mTarget) : nullptr)
        target->ReceiveEnergy(mAutoShoot ? 10 : 2, mShotPower, mOwner);
      mShooting = kTakingIn;
      break;
    case kTakingIn:
      if (!mRifle->IsAnimationFinished()) break;
      mRifle->SetAnimation(BLString("none"), true, true, false);
      mShooting = kIdle;
      break;
    default: break;
  }
  // Outside the switch, so a flash that outlasts the shot is still cleared once the rifle is idle.
  roleeffect::DestroyEnded(mMuzzleFlash);
}

// ---------------------------------------------------------------- tyres and skid

void VehicleRoleGetaway::BurstTyres() {
  // A second burst while the first is running is ignored; otherwise it would set the timer back
  // and the car would skid again.
  if (mOwner->mDestroyed || mTyresBurst) return;
  mTyresBurst = true;
  // The run-out starts from the speed on the path. If that is 0, the next Update goes straight to
  // Stop.
  mTopSpeed = mOwner->mPathSpeed;
  mSkidTimer = 0.0f;
}

void VehicleRoleGetaway::SkidTargets(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float r1, float r2,
                                     float t1, float t2, VisVector_cl& base, VisVector_cl& first,
                                     VisVector_cl& second) {
  // Column 0 is the car's forward axis. The legs are 100 to 200 and 100 to 250 long, and each
  // turns by -15 to 15 degrees from this axis, the second one too. With all four numbers at 0.5,
  // an unturned car at the origin gets base (50, 0, 0), first (200, 0, 0) and second (375, 0, 0).
  const VisVector_cl x = rotation.GetColumn(0);
  base = position + x * 50.0f;
  const float b = 100.0f * (1.0f + r1);
  const float c = 100.0f + 150.0f * r2;
  first = base + Rz(t1 * 30.0f - 15.0f) * (x * b);
  second = first + Rz(t2 * 30.0f - 15.0f) * (x * c);
}

void VehicleRoleGetaway::Skid() {
  const VisVector_cl p = mOwner->mPosition;
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  // One draw per statement: the order of the draws is part of the replay.
  const float r1 = float(GameRand()) / 32767.0f;
  const float r2 = float(GameRand()) / 32767.0f;
  const float t1 = float(GameRand()) / 32767.0f;
  const float t2 = float(GameRand()) / 32767.0f;
  VisVector_cl base, first, second;
  SkidTargets(p, r, r1, r2, t1, t2, base, first, second);
  // The car leaves its path before the moves are pushed; the first move replaces the action list
  // and the other two follow it.
  mOwner->SetObjectPath(nullptr, true, 0.0f, false);
  mOwner->PushAction<EActionMove>(ACTION_NEWLIST, base.x, base.y, base.z, 0);
  mOwner->PushEActionMove(ACTION_APPEND, first.x, first.y, first.z);
  mOwner->PushEActionMove(ACTION_APPEND, second.x, second.y, second.z);
  // A negative timer marks a car that has skidded: Update stops counting, does not skid again and
  // begins to lower the top speed.
  mSkidTimer = -1.0f;
  roleeffect::Destroy(mWheelBurst[0]);
  roleeffect::Destroy(mWheelBurst[1]);
  mWheelBurst[0] = roleeffect::CreateAt(kWheelBurst, p);
  if (mWheelBurst[0] != nullptr) mWheelBurst[0]->SetOrientation(r);
  // Stays 0 when there is no entity or box, which puts the second effect on the car's centre line.
  float h = 0.0f;
  VisBoundingBox_cl box;
  if (mOwner->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(mOwner->mEntity, box))
    h = box.m_vMax.y - box.m_vMin.y;
  // One bounding radius ahead and half the box's y extent to the side: with radius 200 and extent
  // 160, an unturned car at the origin gets it at (200, -80, 0).
  mWheelBurst[1] = roleeffect::CreateAt(
      kWheelBurst, p + r.GetColumn(0) * mOwner->GetBoundingRadiusXY() - r.GetColumn(1) * (0.5f * h));
  if (mWheelBurst[1] != nullptr) mWheelBurst[1]->SetOrientation(r * Rz(180.0f));
  PlayAt("mod:/Audio/FX/destruction/tiredamage01.wav", p);
  PlayAt("mod:/Audio/FX/vehicles/tyresqueal02.wav", p);
}

// Clearing mTyresBurst ends the sequence, so Update does not come back here until the tyres burst
// anew.
void VehicleRoleGetaway::Stop() {
  mOwner->PushActionWait(ACTION_NEWLIST, 0.0f);
  mOwner->SetObjectPath(nullptr, true, 0.0f, false);
  mStopped = true;
  mTyresBurst = false;
  if (mAutoShoot) LetGangstersOut();
}

bool VehicleRoleGetaway::Update() {
  UpdateRifle();
  if (!mTyresBurst) return true;
  // Counts only between burst and skid. With steps of 0.2 the timer reads 0.2, 0.4, 0.6, so the
  // skid comes on the third step, the first above kSkidDelay.
  if (mSkidTimer >= 0.0f) mSkidTimer += GetSceneLink().StepLength();
  // A car without a path never skids; it is stopped below once it is idle.
  if (mOwner->GetCurrentPath() != nullptr && mSkidTimer > kSkidDelay) Skid();
  // Once skidded, the car runs out over the steps (not over speed queries).
  if (mSkidTimer < 0.0f) mTopSpeed = std::max(0.0f, mTopSpeed - kRunOut);
  // Whichever comes first ends the run: the skid moves are done or the speed is used up. At 0.03 a
  // step, a top speed of 3 lasts about 100 steps.
  if (mOwner->IsIdle() || mTopSpeed <= 0.0f) Stop();
  roleeffect::DestroyEnded(mWheelBurst[0]);
  roleeffect::DestroyEnded(mWheelBurst[1]);
  return true;
}

bool VehicleRoleGetaway::OnOwnerMoved() {
  // The whole rifle step runs here as well; its states wait for the end of an animation and do not
  // count calls, so extra calls do not shorten the shot.
  UpdateRifle();
  return true;
}

// ---------------------------------------------------------------- the gangsters

void VehicleRoleGetaway::LetGangstersOut() {
  if (!mAutoShoot || gScene == nullptr || mOwner->GetNumPassengers() == 0) return;
  const SceneLink& link = GetSceneLink();
  // A copy, since getting out may change the car's passenger list during the loop.
  const std::vector<int32_t> passengers = mOwner->mPassengers;
  for (int32_t id : passengers) {
    EPerson* person = id > 0 ? gScene->GetPerson(id) : nullptr;
    if (person == nullptr || !person->IsGangster()) continue;
    // The mission is told before the leave action is pushed.
    if (link.HasGame() && link.missionGangsterLeftCar != nullptr) link.missionGangsterLeftCar(person, mOwner);
    // Out of the car, then away as a fleeing gangster of the same behaviour.
    if (person->PushActionLeaveCar(ACTION_NEWLIST, mOwner) != nullptr)
      person->PushActionBecomeGangster(ACTION_APPEND, person->GetBehaviour(), true);
  }
  // The car is parked and loses its actions, its path and both path names, so no stored route can
  // send it on. This happens for any car that had a passenger, even if none was a gangster.
  mOwner->SetParking(true);
  mOwner->ClearActions();
  mOwner->SetObjectPath(nullptr, true, 0.0f, false);
  mOwner->mStandardPath = BLWString(u"");
  mOwner->mSecondPath = BLWString(u"");
}

// ---------------------------------------------------------------- save block

bool VehicleRoleGetaway::SerializeTo(Archive& a) {
  // ReadBlock reads these values by position, so a change of order or type here needs the same
  // change there.
  a.Write(mStopped);
  a.Write(mTyresBurst);
  a.Write(static_cast<int>(mShooting));
  a.Write(mRifleOffset);
  a.Write(mRifleRotation);
  a.Write(mTopSpeed);
  a.Write(mSkidTimer);
  roleeffect::Write(a, mWheelBurst[0]);
  roleeffect::Write(a, mWheelBurst[1]);
  roleeffect::Write(a, mMuzzleFlash);
  const Prototype* rifle = mRifle != nullptr ? mRifle->mPrototype : nullptr;
  a.Write(rifle != nullptr);
  // The prototype is saved by file name, and only after a true flag; the reader skips the name
  // when the flag is false.
  if (rifle != nullptr) a.Write(rifle->GetFileName().ToNarrow());
  // A target that has left the scene is saved as -1, so no stale id gets into the block.
  EGenericObject* target = gScene != nullptr && mTarget >= 0 ? gScene->GetObject(mTarget) : nullptr;
  a.Write(static_cast<int>(target != nullptr ? mTarget : -1));
  a.Write(mAutoShoot);
  return a.Write(mFreeplay) != 0;
}

bool VehicleRoleGetaway::SerializeFrom(Archive& a) { return ReadBlock(a); }

// Plain values are read into locals and reach the members only after the last read, so a broken
// block leaves them as they were. The effects are the exception: they are read straight into their
// members.
bool VehicleRoleGetaway::ReadBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleGetaway");
  bool stopped = false, burst = false;
  int32_t shooting = 0;
  VisVector_cl offset;
  VisMatrix3x3_cl rotation;
  float topSpeed = 0.0f, skidTimer = 0.0f;
  if (!in.Bool(stopped, "the stopped flag") || !in.Bool(burst, "the tyres") || !in.Int(shooting, "the shooting state") ||
      !in.Vector(offset, "the rifle offset") || !in.Matrix(rotation, "the rifle rotation") ||
      !in.Float(topSpeed, "the top speed") || !in.Float(skidTimer, "the skid timer"))
    return false;
  // UpdateRifle has no case for another state, so such a shot would never end and ShootOut would
  // refuse every later one.
  if (shooting < kIdle || shooting > kTakingIn) return in.Fail("shooting state %d (0 to 3)", shooting);
  // A timer that is not a number fails every comparison in Update, so the skid would never start.
  if (!std::isfinite(topSpeed) || !std::isfinite(skidTimer)) return in.Fail("a speed or timer that is not a number");
  const bool copy = CopyingState();
  const char* owner = "VehicleRoleGetaway";
  if (!roleeffect::Read(a, mWheelBurst[0], kWheelBurst, copy, owner) ||
      !roleeffect::Read(a, mWheelBurst[1], kWheelBurst, copy, owner) ||
      !roleeffect::Read(a, mMuzzleFlash, kMuzzleFlash, copy, owner))
    return in.Fail("an effect");
  bool rifle = false;
  BLString rifleName;
  if (!in.Bool(rifle, "the rifle flag") || (rifle && !in.Narrow(rifleName, "the rifle prototype"))) return false;
  int32_t target = -1;
  bool autoShoot = true, freeplay = false;
  if (!in.Int(target, "the target") || !in.Bool(autoShoot, "the auto-shoot flag") ||
      !in.Bool(freeplay, "the free-play flag"))
    return false;
  mStopped = stopped;
  mTyresBurst = burst;
  mShooting = shooting;
  mTopSpeed = topSpeed;
  mSkidTimer = skidTimer;
  mTarget = target;
  mAutoShoot = autoShoot;
  mFreeplay = freeplay;
  // Runs even when the block has no rifle, so that one from before the load does not stay on the
  // car.
  DeleteRifle();
  // A name that is refused or unknown does not fail the load; the car just goes on without a
  // rifle.
  if (rifle && CheckDevicePrototypeName(rifleName, "VehicleRoleGetaway")) {
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(rifleName.ToWide()) : nullptr;
    if (!RestoreRifle(prototype, offset, rotation))
      LogPrintf("?VehicleRoleGetaway of vehicle %d: the rifle \"%s\" is not known", mOwner->mID, rifleName.Text());
  }
  // BuildRifle sets these only on success; they are set again here so that a car left without a
  // rifle still saves the same values.
  mRifleOffset = offset;
  mRifleRotation = rotation;
  // Without a rifle no shot is under way.
  if (mRifle == nullptr) mShooting = kIdle;
  return true;
}
