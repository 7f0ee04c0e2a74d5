/*
 * Builds the boat, support legs and rope of a bridge-laying truck, starts the steps of the bridge
 * work, and saves, loads and replicates their state. Init makes the parts from the prototype's
 * children, and PlaceParts keeps them on the truck until the boat state leaves 0. LaunchBoat and
 * DropPontoon then fill in the fall data and waypoints that the per-step motion reads.
 * mBoatInScene decides who owns the boat: while it is false this role must delete it, afterwards
 * the scene holds it. The save block and the network block carry no field tags, so each writer and
 * its reader must keep the same order.
 */
#include "units/vehicleroleblf.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/partname.h"
#include "units/prototypename.h"
#include "units/roleblockreader.h"
#include "units/roleeffect.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenegrid.h"

// The class gives these matrices no initial value, and mLaunchRotation can be saved before any
// launch has set it.
VehicleRoleBLF::VehicleRoleBLF(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  mLaunchRotation.SetZero();
  mBoatRotation.SetZero();
  mSupportRotation[0].SetZero();
  mSupportRotation[1].SetZero();
}

// Cleanup leaves the boat alone, so it is deleted separately, and only if it still rides on the
// truck.
VehicleRoleBLF::~VehicleRoleBLF() {
  VehicleRoleBLF::Cleanup();
  DeleteOwnBoat();
  mRope.Release();
}

// One pontoon for each 202 of full length, rounded down: a half length of 250 gives 500 and 2.475,
// so 2, while 100 gives 0.99, so 0. Zero or negative lengths give 0.
int VehicleRoleBLF::PontoonCount(float halfLength) {
  const float product = halfLength * 2.0f * 0.004950495f;
  return product > 0.0f ? static_cast<int>(product) : 0;
}

// ---------------------------------------------------------------- parts

bool VehicleRoleBLF::Init() {
  mRope.Create();
  Cleanup();
  // Cleanup has just released the rope, so it has to be created again.
  mRope.Create();
  DeleteOwnBoat();
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype != nullptr) {
    for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
      PrototypeChild* child = prototype->mChildren[i];
      if (child == nullptr) continue;
      const int which = IsPartName(child->mName, "boat") ? 0
                        : IsPartName(child->mName, "support1") ? 1
                        : IsPartName(child->mName, "support2") ? 2
                                                               : -1;
      // Children with other names, or whose prototype cannot be resolved, are skipped.
      if (which < 0 || !child->Resolve()) continue;
      auto* part = new Object(child->mPrototype);
      part->PostLoad();
      if (part->mEntity != nullptr) {
        // On the truck the part's entity names the truck as its user data; LaunchBoat changes the
        // boat's to the boat itself.
        part->mEntity->SetUserData(mOwner);
        part->mEntity->SetEntityFlags(0);
      }
      EGenericObject*& slot = which == 0 ? mBoat : mSupport[which - 1];
      // When two children carry the same part name the later one wins. The earlier part leaves
      // mAuxObjects before it is deleted, so the list keeps no dangling pointer.
      if (slot != nullptr) {
        mAuxObjects.Remove(slot);
        delete slot;
      }
      slot = part;
      if (which == 0) {
        part->mPlacement = PLACEMENT_NONE;
        // The child's position and rotation are relative to the truck; PlaceParts turns them into
        // world values.
        mBoatOffset = child->mPosition;
        mBoatRotation = child->mRotation;
        mBoatInScene = false;
      } else {
        mSupportOffset[which - 1] = child->mPosition;
        mSupportRotation[which - 1] = child->mRotation;
      }
      mAuxObjects.Append(part);
    }
  }
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  mPontoonPrototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kPontoonPrototype)) : nullptr;
  // The support legs are optional, but without a boat or a pontoon prototype the setup fails.
  return mBoat != nullptr && mPontoonPrototype != nullptr;
}

// Does nothing for a boat that was handed to the scene. The grid and mAuxObjects must let go of
// the boat before it is deleted.
void VehicleRoleBLF::DeleteOwnBoat() {
  if (!BoatIsOwn()) return;
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mBoat, true);
  mAuxObjects.Remove(mBoat);
  delete mBoat;
  mBoat = nullptr;
}

// Leaves the boat, the pontoon and mBoatState untouched. It can run repeatedly, since the support
// pointers and the sound handle are reset once dealt with.
void VehicleRoleBLF::Cleanup() {
  roleeffect::Destroy(mSplash);
  for (EGenericObject*& support : mSupport) {
    if (support == nullptr) continue;
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(support, true);
    mAuxObjects.Remove(support);
    delete support;
    support = nullptr;
  }
  if (mEngineSound > 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mEngineSound);
  mEngineSound = 0;
  mRopeActive = false;
  mRope.Release();
}

void VehicleRoleBLF::OnDestroyed() {
  // Comes first so that a boat still on the truck passes to the scene and off mAuxObjects before
  // that list is cleared.
  if (mBoat != nullptr) ReleaseBoat();
  Cleanup();
  mAuxObjects.Clear();
}

// Each part goes to the truck's position plus its rotated offset: an offset of (-100, 0, 50) on a
// truck at (1000, 0, 0) turned by 180 degrees ends at (1100, 0, 50). The boat follows only in
// state 0; later StepBoat moves it.
void VehicleRoleBLF::PlaceParts(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool boat) {
  if (boat && mBoat != nullptr && mBoatState == 0)
    mBoat->SetPositionAndRotation(position + rotation * mBoatOffset, rotation * mBoatRotation);
  for (int i = 0; i < 2; ++i)
    if (mSupport[i] != nullptr)
      mSupport[i]->SetPositionAndRotation(position + rotation * mSupportOffset[i], rotation * mSupportRotation[i]);
}

bool VehicleRoleBLF::OnOwnerMoved() {
  if (mOwner->mDestroyed) return true;
  if (mRopeActive) UpdateRope();
  PlaceParts(mOwner->mPosition, mOwner->mRotation, true);
  return true;
}

bool VehicleRoleBLF::UpdateChildEntities(const VisVector_cl&) {
  // Takes the transform of the owner's entity, where OnOwnerMoved takes the owner's own. Without
  // an entity the parts stay where they are.
  if (mOwner->mEntity != nullptr)
    PlaceParts(mOwner->mEntity->GetPosition(), mOwner->mEntity->GetRotationMatrix(), true);
  return true;
}

// ---------------------------------------------------------------- the install action's operations

void VehicleRoleBLF::SetSupportsOut(bool out) {
  for (EGenericObject* support : mSupport)
    if (support != nullptr) support->SetAnimation(BLString(out ? "out" : "in"), true, true, false);
}

void VehicleRoleBLF::EnableDriveCommands(bool enable) {
  for (const char* command : {"GoHome", "MoveTo", "Install"}) mOwner->EnableCommand(BLString(command), enable);
}

// A length of zero or less hides the rope and stops its winding in Update. mRopeLength is kept, so
// a later positive target winds on from there.
void VehicleRoleBLF::SetRopeTarget(float length) {
  mRopeActive = length > 0.0f;
  if (!mRopeActive) mRope.Show(false);
  mRopeTarget = length;
}

// Hands the boat to the scene and works out the route for the whole job. It needs the install
// point, and it leaves mBoatState unchanged.
void VehicleRoleBLF::LaunchBoat(int) {
  if (mInstallPoint == nullptr || mBoat == nullptr || gScene == nullptr) return;
  if (!mBoatInScene) gScene->AddActor(mBoat, false);
  mBoat->mPlacement = PLACEMENT_NONE;
  // State 2 of StepBoat computes the fall from these two values, so they have to be fresh at each
  // launch.
  mFallTime = 0.0f;
  mFallStart = mBoat->mHeight;
  mBoat->Show();
  if (mBoat->mEntity != nullptr) mBoat->mEntity->SetUserData(mBoat);
  // From here on the role must not delete the boat: it leaves the list, and the flag below makes
  // BoatIsOwn false.
  mAuxObjects.Remove(mBoat);
  mBoatInScene = true;
  const OrientedBox& area = mInstallPoint->mArea;
  const VisVector_cl x = area.mRotation.GetColumn(0), y = area.mRotation.GetColumn(1);
  // Stays 0 when the boat has no entity or no bounding box; the first waypoint then coincides with
  // the launch point.
  float length = 0.0f;
  VisBoundingBox_cl box;
  if (mBoat->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(mBoat->mEntity, box))
    length = box.m_vMax.x - box.m_vMin.x;
  mLaunchPoint = area.mCentre - x * 157.0f;
  // The upper minus the lower height of the crossing's area.
  mLaunchPoint.z = 0.5f * EBridgeInstallPoint::GetDeckHeight() + 2.0f * area.mExtents.z;
  // With a boat length of 400 the first two points lie 280 and 480 from the launch point along the
  // area's y axis, and the third 250 from the boat's present position. Index 3 is not a point but
  // the pontoon's offset, stored in state 7; index 5 is computed during the tow.
  mWaypoints[0] = mLaunchPoint + y * (0.7f * length);
  mWaypoints[1] = mLaunchPoint + y * (1.2f * length);
  mWaypoints[2] = mBoat->mPosition + y * (0.5f * length + 50.0f);
  mWaypoints[4] = mLaunchPoint - y * 200.0f;
  mLaunchRotation = RotationZ(-90.0f) * area.mRotation;
  mBoat->UpdatePlacement();
}

void VehicleRoleBLF::CreatePontoon() {
  if (mInstallPoint == nullptr || gScene == nullptr || mPontoonPrototype == nullptr) return;
  // A failed creation leaves mPontoon null, which the motion code checks for.
  mPontoon = gScene->CreateObject(mPontoonPrototype, -1);
  if (mPontoon == nullptr) return;
  mPontoon->mPlacement = PLACEMENT_NONE;
  mPontoon->SetRotation(mOwner->mRotation);
}

void VehicleRoleBLF::DropPontoon() {
  if (mInstallPoint == nullptr || mPontoon == nullptr) return;
  // The fall data must be set before state 6 runs, because that state measures the drop from them.
  mFallStart = mPontoon->mHeight;
  mFallTime = 0.0f;
  mBoatState = 6;
}

// Passes the boat to the caller and forgets it, so a second call returns null. The boat stays in
// the scene.
EGenericObject* VehicleRoleBLF::ReleaseBoat() {
  EGenericObject* boat = mBoat;
  if (boat == nullptr) return nullptr;
  // A boat still on the truck goes to the scene, so that it is not lost.
  if (!mBoatInScene && gScene != nullptr) {
    mAuxObjects.Remove(boat);
    gScene->AddActor(boat, false);
  }
  boat->EnablePhysicsSimulation(false, false);
  boat->EnablePhysics(false);
  if (boat->mEntity != nullptr) boat->mEntity->SetEntityFlags(1);
  mBoat = nullptr;
  mBoatInScene = false;
  return boat;
}

// ---------------------------------------------------------------- save block

bool VehicleRoleBLF::SerializeTo(Archive& a) {
  // Three cases: -1 for no boat, the object's id for a boat in the scene, and kOwnBoat for one on
  // the truck, which the scene could not look up by id.
  a.Write(static_cast<int>(mBoat == nullptr ? -1 : mBoatInScene ? mBoat->mID : kOwnBoat));
  a.Write(static_cast<int>(mPontoon != nullptr ? mPontoon->mID : -1));
  a.Write(mLaunchPoint);
  a.Write(mLaunchRotation);
  a.Write(mPontoonPrototype != nullptr ? mPontoonPrototype->GetFileName().ToNarrow() : BLString(""));
  for (float f : {mRockAngle[0], mRockAngle[1], mRockTarget[0], mRockTarget[1]}) a.Write(f);
  a.Write(mInstalled);
  roleeffect::Write(a, mSplash);
  a.Write(static_cast<int>(mInstallPoint != nullptr ? mInstallPoint->mID : -1));
  for (const VisVector_cl& w : mWaypoints) a.Write(w);
  a.Write(static_cast<int>(mBoatState));
  a.Write(static_cast<int>(mEngineSound));
  a.Write(mRopeActive);
  a.Write(mRopeLength);
  a.Write(mCraneTip);
  a.Write(mHook);
  a.Write(mRopeTarget);
  a.Write(mPontoonOnHook);
  a.Write(mOwner->GetAnimationTime());
  a.Write(mFallTime);
  return a.Write(mFallStart) != 0;
}

bool VehicleRoleBLF::SerializeFrom(Archive& a) { return ReadBlock(a); }

bool VehicleRoleBLF::ReadBlock(Archive& a) {
  // All fields but the splash effect are read into locals first, so a block that ends early or
  // holds bad values leaves the other members as they were.
  RoleBlockReader in(a, *mOwner, "VehicleRoleBLF");
  int32_t boat = -1, pontoon = -1, installPoint = -1, state = 0, sound = 0;
  VisVector_cl launch, waypoints[6], tip, hook;
  VisMatrix3x3_cl launchRotation;
  BLString pontoonName;
  float rock[4] = {}, ropeLength = 0.0f, ropeTarget = 0.0f, time = 0.0f, fallTime = 0.0f, fallStart = 0.0f;
  bool installed = false, ropeActive = false, onHook = false;
  if (!in.Int(boat, "the boat") || !in.Int(pontoon, "the pontoon") || !in.Vector(launch, "the launch point") ||
      !in.Matrix(launchRotation, "the launch rotation") || !in.Narrow(pontoonName, "the pontoon prototype"))
    return false;
  for (float& f : rock)
    if (!in.Float(f, "the rocking")) return false;
  if (!in.Bool(installed, "the installed flag")) return false;
  const bool copy = CopyingState();
  if (!roleeffect::Read(a, mSplash, kSplash, copy, "VehicleRoleBLF")) return in.Fail("the splash effect");
  if (!in.Int(installPoint, "the install point")) return false;
  for (VisVector_cl& w : waypoints)
    if (!in.Vector(w, "a waypoint")) return false;
  if (!in.Int(state, "the boat state") || !in.Int(sound, "the engine sound") || !in.Bool(ropeActive, "the rope flag") ||
      !in.Float(ropeLength, "the rope length") || !in.Vector(tip, "the crane tip") || !in.Vector(hook, "the hook") ||
      !in.Float(ropeTarget, "the rope target") || !in.Bool(onHook, "the hook flag") ||
      !in.Float(time, "the animation time") || !in.Float(fallTime, "the fall time") ||
      !in.Float(fallStart, "the fall's start"))
    return false;
  // StepBoat has cases up to 11, so a higher number could not come from a valid state.
  if (state < 0 || state > 11) return in.Fail("boat state %d (0 to 11)", state);
  for (float f : {rock[0], rock[1], rock[2], rock[3], ropeLength, ropeTarget, time, fallTime, fallStart})
    if (!std::isfinite(f)) return in.Fail("a value that is not a number");
  EScene* scene = gScene;
  // -1 drops the boat and a positive id takes that object from the scene. Any other value,
  // kOwnBoat among them, keeps the present boat, and so does an id the scene does not know.
  if (boat == -1) {
    // The boat Init made is nobody's then.
    DeleteOwnBoat();
    mBoat = nullptr;
  } else if (boat > 0) {
    EGenericObject* found = scene != nullptr ? scene->GetObject(boat) : nullptr;
    if (found != nullptr && found != mBoat) {
      DeleteOwnBoat();
      mBoat = found;
      mBoatInScene = true;
    }
  }
  mPontoon = scene != nullptr && pontoon >= 0 ? scene->GetObject(pontoon) : nullptr;
  mLaunchPoint = launch;
  mLaunchRotation = launchRotation;
  // A name that fails the check, or a missing manager, leaves this null, and CreatePontoon then
  // does nothing.
  mPontoonPrototype = nullptr;
  if (CheckDevicePrototypeName(pontoonName, "VehicleRoleBLF"))
    if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
      mPontoonPrototype = prototypes->GetPrototype(pontoonName.ToWide());
  mRockAngle[0] = rock[0];
  mRockAngle[1] = rock[1];
  mRockTarget[0] = rock[2];
  mRockTarget[1] = rock[3];
  mInstalled = installed;
  mInstallPoint = scene != nullptr && installPoint >= 0 ? scene->GetBridgeInstallPoint(installPoint) : nullptr;
  for (int i = 0; i < 6; ++i) mWaypoints[i] = waypoints[i];
  mBoatState = state;
  // The saved number serves only as a flag, since a handle is valid just for the player that
  // issued it. A positive one starts the motor sound anew, except when state is being copied.
  mEngineSound = 0;
  if (sound > 0 && !copy)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      mEngineSound = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/vehicles/Motorboat01.wav"), mLaunchPoint.x,
                                          mLaunchPoint.y, mLaunchPoint.z, true);
  mRopeActive = ropeActive;
  mRopeLength = ropeLength;
  mCraneTip = tip;
  mHook = hook;
  mRopeTarget = ropeTarget;
  mPontoonOnHook = onHook;
  mFallTime = fallTime;
  mFallStart = fallStart;
  if (!copy) mOwner->SetAnimationTime(time, false);
  return true;
}

// ---------------------------------------------------------------- network block

int VehicleRoleBLF::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin role holds the values last written, so the differences below show what is still due.
  auto* twin = static_cast<VehicleRoleBLF*>(TwinRole());
  if (twin == nullptr) return 0;
  const bool activeDue = mRopeActive != twin->mRopeActive;
  const float off = std::fabs(mRopeLength - twin->mRopeLength);
  // Mode 0 writes nothing and only rates the urgency: a length of 300 against a sent 240 gives 2,
  // against 290 gives 1, against 299.5 gives 0. A changed rope flag always gives 2.
  if (mode == 0) return activeDue || off > 50.0f ? 2 : off > 1.0f ? 1 : 0;
  if (stream == nullptr) return 0;
  bool wrote = false;
  stream->Write(activeDue);
  if (activeDue) {
    // The assignment inside the call writes the value and records it in the twin at once.
    stream->Write(twin->mRopeActive = mRopeActive);
    wrote = true;
  }
  // Smaller differences are not recorded in the twin either, so slow changes add up until they
  // pass 1 and are sent.
  stream->Write(off > 1.0f);
  if (off > 1.0f) {
    stream->Write(twin->mRopeLength = mRopeLength);
    wrote = true;
  }
  if (wrote) mOwner->mNetStaleness = 0;
  return wrote ? 1 : 0;
}

bool VehicleRoleBLF::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleBLF update");
  // Each value follows a flag that tells whether it was sent; an absent value leaves the member as
  // it is.
  bool present = false;
  if (!in.Bool(present, "the rope flag's presence")) return false;
  if (present && !in.Bool(mRopeActive, "the rope flag")) return false;
  if (!in.Bool(present, "the rope length's presence")) return false;
  if (present) {
    // Goes through a local so that a length that is not finite never reaches the rope.
    float length = 0.0f;
    if (!in.Float(length, "the rope length")) return false;
    if (!std::isfinite(length)) return in.Fail("a rope length that is not a number");
    mRopeLength = length;
  }
  return true;
}
