/*
 * Update moves an engineer through six states, from kneeling and placing the bag to working,
 * packing up and standing. The vehicle is held by id and looked up again in each step, so the
 * action aborts once it is gone from the scene. The repair itself is not done here: state 0 sets
 * mRepairing on the vehicle, and state 3 only watches its energy. End takes back the marks on
 * vehicle and engineer, while the bag belongs to the action and goes with RemoveBag, at the latest
 * in the destructor.
 */
#include "actions/eactionrepair.h"

#include "actions/eactioncreator.h"
#include "actions/handovers.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

void RepairAnimate(EGenericObject* owner, const char* name) { owner->SetAnimation(BLString(name), true, false, false); }

constexpr int kRepairStatistic = 8;

}  // namespace

unsigned char EActionRepair::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Covers an action deleted in the middle of the work, when state 4 has not yet taken the bag up.
EActionRepair::~EActionRepair() { RemoveBag(); }

bool EActionRepair::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr) return false;
  mOwnerId = owner->mID;
  mTargetId = vehicle->mID;
  mState = 0;
  return true;
}

EVehicle* EActionRepair::Vehicle() const { return gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr; }

// The old bag goes first, so a second call, as after loading, leaves just one. The case is taken
// from the engineer's hand before the prototype is looked up, so his hand is empty even when no
// bag can be made.
void EActionRepair::PlaceBag() {
  RemoveBag();
  if (mOwner == nullptr) return;
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->RemoveEquipment();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kBagPrototype)) : nullptr;
  if (prototype == nullptr) return;
  mBag = new Object(prototype);
  mBag->PostLoad();
  mBag->SetFlag(OF_BLOCKED);
  // The offset is in the engineer's own axes and turns with him. Unrotated at (100, 200, 0) he
  // gets the bag at (108, 170, 35).
  mBag->SetPositionAndRotation(mOwner->mPosition + mOwner->mRotation * VisVector_cl(8.0f, -30.0f, 35.0f),
                               mOwner->mRotation);
}

// The grid must let go of the bag before the delete, or it would keep a pointer to freed memory.
// Clearing mBag makes further calls do nothing.
void EActionRepair::RemoveBag() {
  if (mBag == nullptr) return;
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mBag, true);
  delete mBag;
  mBag = nullptr;
}

int EActionRepair::Update() {
  EVehicle* vehicle = Vehicle();
  if (vehicle == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* engineer = static_cast<EPerson*>(mOwner);
  const SceneLink& link = GetSceneLink();
  switch (mState) {
    case 0:
      // The reach is tested at the start only, before anything is changed on the vehicle; a
      // distance of exactly 100 still passes.
      if (engineer->GetBoundingRadiusDistXYToObject(vehicle) > kReach) return UPDATE_ABORT;
      vehicle->mRepairing = true;
      vehicle->SetCommandable(false);
      RepairAnimate(engineer, "putobj");
      engineer->SetRepairedVehicleID(vehicle->mID);
      RefreshHandOverInfo(*engineer);
      mState = 1;
      // State 2 starts the work sound only while the handle is 0.
      mSoundHandle = 0;
      return UPDATE_RUNNING;
    case 1:
      if (engineer->IsAnimationFinished()) {
        RepairAnimate(engineer, "putobj_b");
        PlaceBag();
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2:
      if (engineer->IsAnimationFinished()) {
        RepairAnimate(engineer, "useobjmidloop");
        mState = 3;
        if (mSoundHandle == 0)
          if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
            mSoundHandle = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/garage.wav"), engineer->mPosition.x,
                                                engineer->mPosition.y, engineer->mPosition.z, false);
      }
      return UPDATE_RUNNING;
    // On the server the statistic is reported in each step spent in this state, the last one
    // included.
    case 3:
      if (link.IsServer() && link.addCommandStatistic != nullptr)
        link.addCommandStatistic(engineer->mPlayer, kRepairStatistic);
      // The energy has to pass the maximum, not just reach it: with a maximum of 100, the work
      // goes on at 100 and ends at 100.5.
      if (vehicle->mEnergy > vehicle->mMaxEnergy) {
        RepairAnimate(engineer, "putobj");
        mState = 4;
      }
      return UPDATE_RUNNING;
    case 4:
      if (engineer->IsAnimationFinished()) {
        RepairAnimate(engineer, "putobj_b");
        RemoveBag();
        // The bag on the ground becomes the case in the hand again in the same step.
        engineer->SetEquipment(EQUIP_THW_CASE);
        mState = 5;
      }
      return UPDATE_RUNNING;
    case 5:
      return engineer->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionRepair::End(bool) {
  EVehicle* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  vehicle->mRepairing = false;
  // Control was taken away in state 0. Civil vehicles and wrecks do not get it back.
  if (!vehicle->IsCivil() && !vehicle->mDestroyed) vehicle->SetCommandable(true);
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) {
    auto* engineer = static_cast<EPerson*>(mOwner);
    engineer->ClearRepairedVehicleID();
    engineer->SetEquipment(EQUIP_THW_CASE);
    mTargetId = -1;
    RefreshHandOverInfo(*engineer);
    return;
  }
  mTargetId = -1;
}

bool EActionRepair::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  // The two zero floats and the false flag below only hold their places in the stream;
  // SerializeFrom reads them and drops them. The order of the writes must match the reads.
  archive.Write(0.0f);
  archive.Write(0.0f);
  archive.Write(static_cast<int>(mState));
  archive.Write(false);
  archive.Write(static_cast<int>(mOwnerId));
  archive.Write(static_cast<int>(mTargetId));
  // Only the presence of the bag is saved, not its pose.
  return archive.Write(mBag != nullptr) != 0;
}

bool EActionRepair::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float reserved1 = 0.0f, reserved2 = 0.0f;
  bool reserved3 = false, bag = false;
  int32_t state = 0, owner = -1, target = -1;
  if (!in.Float(reserved1, "a reserved float") || !in.Float(reserved2, "a reserved float") ||
      !in.Int(state, "the state") || !in.Bool(reserved3, "a reserved flag") || !in.Int(owner, "the engineer") ||
      !in.Int(target, "the vehicle") || !in.Bool(bag, "the bag"))
    return false;
  if (state < 0 || state > 5) return in.Fail("the state %d lies outside 0 and 5", state);
  mState = state;
  mOwnerId = owner;
  mTargetId = target;
  // The work sound is not saved.
  mSoundHandle = 0;
  // The bag is built anew from the engineer's pose at loading. This needs mOwner; without it
  // PlaceBag leaves no bag.
  if (bag)
    PlaceBag();
  else
    RemoveBag();
  return true;
}

EActionRepair* EGenericObject::PushActionRepair(int mode, EGenericObject* vehicle) {
  return PushAction<EActionRepair>(mode, vehicle);
}
