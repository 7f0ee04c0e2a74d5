#include "actions/eactionextinguish.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionExtinguish::Init(EGenericObject* owner, EGenericObject* target, float energy) {
  if (owner == nullptr || target == nullptr || !std::isfinite(energy)) return false;
  mOwner = owner;
  mTargetId = target->mID;
  mEnergy = energy;
  mInside = false;
  return true;
}

int EActionExtinguish::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (mOwner == nullptr || target == nullptr) return 2;
  target->ReceiveEnergy(ENERGYTYPE_WATER, mEnergy, mOwner);
  mWatered = true;
  return target->IsBurning() ? kRunning : kFinished;
}

bool EActionExtinguish::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mWatered);
  archive.Write(mInside);
  archive.Write(mEnergy);
  archive.Write(mPrepared);
  archive.Write(static_cast<int>(mFireId));
  archive.Write(static_cast<int>(mSound));
  archive.Write(mBackedOff);
  return !archive.IsDamaged();
}

bool EActionExtinguish::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kActionBaseBlockVersion)) {
    // The earlier block: the target and the energy only.
    ArchiveBlockReader in(archive, kClassName);
    int32_t target = -1;
    float energy = 0.0f;
    if (!in.Int(target, "the target") || !in.Float(energy, "the energy")) return false;
    if (!std::isfinite(energy)) return in.Fail("the energy is not a number");
    mTargetId = target;
    mEnergy = energy;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, fire = -1, sound = 0;
  bool watered = false, inside = false, prepared = false, backedOff = false;
  float energy = 0.0f;
  if (!in.Int(target, "the target") || !in.Bool(watered, "the watered flag") || !in.Bool(inside, "the inside flag") ||
      !in.Float(energy, "the energy") || !in.Bool(prepared, "the prepared flag") || !in.Int(fire, "the fire") ||
      !in.Int(sound, "the sound") || !in.Bool(backedOff, "the back-off flag"))
    return false;
  if (!std::isfinite(energy)) return in.Fail("the energy is not a number");
  mTargetId = target;
  mWatered = watered;
  mInside = inside;
  mEnergy = energy;
  mPrepared = prepared;
  // A fire id that names no fire object is none.
  mFireId = fire >= 0 && gScene != nullptr && gScene->GetFireObject(fire) != nullptr ? fire : -1;
  // No loop plays after a load until the action starts one again.
  mSound = 0;
  mBackedOff = backedOff;
  return true;
}

EActionExtinguish* EGenericObject::PushActionExtinguish(int mode, EGenericObject* target, float amount) {
  return PushAction<EActionExtinguish>(mode, target, amount);
}
