/*
 * Takes energy out of one coolable target on each tick and ends when the target is gone, can no
 * longer be cooled or lies out of reach. Update looks the target up by id and hands it to
 * CoolByCannon for a vehicle or CoolByPerson for a person, and their answer decides whether the
 * action goes on and whether the step is counted. Animation and sound for a person are set up
 * once, guarded by mPrepared. End stops the person's visible effects, while the sound lasts until
 * the destructor.
 */
#include "actions/eactioncool.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/watersound.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolesquad.h"
#include "units/vehiclerolecannon.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

// The player's counter of cooling steps.
constexpr int kCoolStatistic = 5;

bool IsCannonType(int type) { return type == 8 || type == 10 || type == 11; }

}  // namespace

// The sound is tied to the object's lifetime, since End does not stop it.
EActionCool::~EActionCool() { watersound::Stop(mSound); }

unsigned char EActionCool::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Only the target's id is kept, so a target removed later shows up as a failed lookup in Update.
bool EActionCool::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr || !target->IsFlagSet(OF_COOLABLE)) return false;
  mTargetId = target->mID;
  mPrepared = false;
  return true;
}

// Answers UPDATE_DONE for a vehicle without a cannon or with the target out of range, kNotAimed
// while the cannon still turns, and UPDATE_RUNNING only when water was delivered.
int EActionCool::CoolByCannon(EVehicle& vehicle, EGenericObject& target) {
  auto* cannon = IsCannonType(vehicle.GetVehicleType()) ? dynamic_cast<VehicleRoleCannon*>(vehicle.GetRole()) : nullptr;
  if (cannon == nullptr) return UPDATE_DONE;
  if (vehicle.GetBoundingRadiusDistXYToObject(&target) > cannon->mRange) return UPDATE_DONE;
  // The target is set only when it differs, so the cannon is not given the same order again on
  // every tick.
  if (cannon->GetTarget() != &target) cannon->SetTarget(&target, mTargetId);
  if (!cannon->mAimed) return kNotAimed;
  // A handle of 0 or less counts as no sound, so a start that yields none is tried again on the
  // next tick.
  if (mSound <= 0) {
    watersound::Stop(mSound);
    mSound = watersound::Start(vehicle);
  }
  // Cooling is energy with a negative sign: a power of 4 delivers -40 per update.
  target.ReceiveEnergy(ENERGYTYPE_WATER_FROM_OUSIDE, cannon->mPower * -10.0f, nullptr);
  return UPDATE_RUNNING;
}

// The amount is 15 unless the person holds a hose, which raises it to 40. After the factor of -10
// the target receives -150 or -400 per update.
int EActionCool::CoolByPerson(EPerson& person, EGenericObject& target) {
  const float distance = person.GetBoundingRadiusDistXYToObject(&target);
  // The cast to the squad role relies on IsSquadMember being asked first; for other persons squad
  // stays null and the effects are skipped.
  auto* squad = person.IsSquadMember() ? static_cast<PersonRoleSquad*>(person.GetRoleInfo()) : nullptr;
  float amount = 15.0f;
  if (person.mEquipment == EQUIP_FIRE_EXTINGUISHER) {
    if (distance > kExtinguisherReach) return UPDATE_DONE;
    if (squad != nullptr && !squad->IsExtinguisherEffectOn()) squad->StartExtinguisherEffect();
  } else if (person.mEquipment == EQUIP_FIREHOSE) {
    if (distance > kHoseReach || person.GetFireHose() == nullptr) return UPDATE_DONE;
    if (squad != nullptr && !squad->IsWaterJetOn()) {
      // The aim point is worked out only when the jet starts; while the jet is on, this method
      // does not aim it again. Vehicles are aimed at by their engine.
      const VisVector_cl p =
          target.GetTargetPoint(&person, target.mType == ACTOR_VEHICLE ? TARGET_ENGINE : TARGET_ANY, nullptr);
      squad->StartWaterJet(p, target.mID);
      // Names compare without case.
      const bool hosing = person.mAnimation != nullptr && person.mAnimation->GetEffectiveName() == "usehose";
      if (!hosing) person.SetAnimation(BLString("usehose"), true, false, false);
    }
    amount = 40.0f;
  }
  // A person who has entered a house (id 0 or above) cools from inside, everyone else from
  // outside.
  const int kind = person.mEnteredHouseID >= 0 ? ENERGYTYPE_WATER_FROM_INSIDE : ENERGYTYPE_WATER_FROM_OUSIDE;
  target.ReceiveEnergy(kind, amount * -10.0f, nullptr);
  return UPDATE_RUNNING;
}

int EActionCool::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  // mPrepared is saved with the action, so a loaded action does not run this setup a second time.
  if (!mPrepared) {
    if (mOwner->mType == ACTOR_PERSON) {
      if (static_cast<EPerson*>(mOwner)->mEquipment == EQUIP_FIRE_EXTINGUISHER)
        mOwner->SetAnimation(BLString("useextinguis"), true, false, false);
      watersound::Stop(mSound);
      mSound = watersound::Start(*mOwner);
    }
    mPrepared = true;
  }
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr || !target->IsFlagSet(OF_COOLABLE)) return UPDATE_DONE;
  int result = UPDATE_DONE;
  if (mOwner->mType == ACTOR_VEHICLE) {
    result = CoolByCannon(*static_cast<EVehicle*>(mOwner), *target);
    // Not yet aimed: no water, nothing counted.
    if (result == kNotAimed) return UPDATE_RUNNING;
  } else if (mOwner->mType == ACTOR_PERSON) {
    result = CoolByPerson(*static_cast<EPerson*>(mOwner), *target);
  }
  // Only a step that delivered water gets past here to the player's counter.
  if (result != UPDATE_RUNNING) return result;
  SceneLink& link = GetSceneLink();
  if (link.IsServer() && link.addCommandStatistic != nullptr) link.addCommandStatistic(mOwner->mPlayer, kCoolStatistic);
  return UPDATE_RUNNING;
}

void EActionCool::End(bool) {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto* person = static_cast<EPerson*>(mOwner);
  if (person->mEquipment == EQUIP_FIRE_EXTINGUISHER) person->SetAnimation(BLString("idleequipped"), true, false, false);
  if (person->IsSquadMember()) {
    auto* squad = static_cast<PersonRoleSquad*>(person->GetRoleInfo());
    squad->StopWaterJet();
    squad->StopExtinguisherEffect();
  }
}

void EActionCool::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

// The order target, prepared flag, fire, sound must stay the same as in SerializeFrom, which reads
// the values by position.
bool EActionCool::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mPrepared);
  archive.Write(mFireId);
  return archive.Write(mSound) != 0;
}

bool EActionCool::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, fire = -1, sound = 0;
  bool prepared = false;
  // Everything is read into locals first, so a block that is cut off leaves this class's own
  // fields as they were.
  if (!in.Int(target, "the target") || !in.Bool(prepared, "the prepared flag") || !in.Int(fire, "the fire") ||
      !in.Int(sound, "the sound"))
    return false;
  mTargetId = target;
  mPrepared = prepared;
  // A fire id is kept only if the scene still knows that fire, otherwise it becomes -1.
  mFireId = fire >= 0 && gScene != nullptr && gScene->GetFireObject(fire) != nullptr ? fire : -1;
  watersound::Stop(mSound);
  // The saved handle merely tells that a sound was playing; the handle in use from now on comes
  // from Restart.
  if (sound > 0 && mOwner != nullptr) mSound = watersound::Restart(*mOwner);
  return true;
}

EActionCool* EGenericObject::PushActionCool(int mode, EGenericObject* target) {
  return PushAction<EActionCool>(mode, target);
}
