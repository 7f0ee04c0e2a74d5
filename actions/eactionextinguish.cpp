/*
 * Fights the fires of one target with an extinguisher, a hose or a vehicle's cannon. Each step
 * SelectFire picks or keeps a fire in mFireId, the owner's equipment is aimed at it, and Water
 * takes energy from it. mWatered decides how the action ends: a target that stops burning after
 * the first watering finishes it, one that never burned aborts it. The sound in mSound starts at
 * different points for each kind of equipment, and the destructor stops it.
 */
#include "actions/eactionextinguish.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/watersound.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolesquad.h"
#include "units/vehiclerolecannon.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

// The player's counter of extinguishing steps.
constexpr int kExtinguishStatistic = 4;

PersonRoleSquad* SquadOf(EPerson& person) {
  // The cast relies on the squad test before it; anyone else gets null, which callers must check.
  return person.IsSquadMember() ? static_cast<PersonRoleSquad*>(person.GetRoleInfo()) : nullptr;
}

// Burning, or still showing flames.
bool StillBurns(const EFireObject& fire) { return fire.IsFireBurning() || fire.GetParticleCount() > 0; }

}  // namespace

EActionExtinguish::~EActionExtinguish() {
  watersound::Stop(mSound);
  mFireId = -1;
}

unsigned char EActionExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionExtinguish::Init(EGenericObject* owner, EGenericObject* target, float energy) {
  // An energy that is infinite or not a number is refused, since Water would pass it on to the
  // fire.
  if (!SetOwner(owner) || owner == nullptr || target == nullptr || !std::isfinite(energy)) return false;
  mTargetId = target->mID;
  mEnergy = energy;
  mInside = false;
  return true;
}

VehicleRoleCannon* EActionExtinguish::Cannon() const {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return nullptr;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  const int type = vehicle->GetVehicleType();
  if (type != 8 && type != 10 && type != 11) return nullptr;
  // The type alone is not enough: the cast gives null if the role is not a cannon, and the vehicle
  // is then treated as having none.
  return dynamic_cast<VehicleRoleCannon*>(vehicle->GetRole());
}

EFireObject* EActionExtinguish::Fire() const {
  // Looked up by id at each call, so a fire that has gone yields null rather than a stale pointer.
  return mFireId >= 0 && gScene != nullptr ? gScene->GetFireObject(mFireId) : nullptr;
}

float EActionExtinguish::Reach() const {
  if (mOwner->mType == ACTOR_PERSON) {
    const uint32_t equipment = static_cast<EPerson*>(mOwner)->mEquipment;
    if (equipment == EQUIP_FIRE_EXTINGUISHER) return kExtinguisherReach;
    if (equipment == EQUIP_FIREHOSE) return kHoseReach;
    // A person without either piece of equipment has no reach, so any target at a distance above 0
    // is given up.
    return 0.0f;
  }
  if (const VehicleRoleCannon* cannon = Cannon()) return cannon->mRange;
  return kDefaultReach;
}

int EActionExtinguish::SelectFire() {
  // Cleared first, so that an aim point from an earlier step cannot be taken for this one.
  mAimFireId = -1;
  // The same finding, nothing left to fight, is a success after watering and a failure before it.
  const int giveUp = mWatered ? kFireDone : kFireFailed;
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr || target->GetContainerObject() != nullptr) return kFireFailed;
  float reach = Reach();
  EFireObject* current = Fire();
  if (target->mType == ACTOR_VEHICLE) {
    auto* vehicle = static_cast<EVehicle*>(target);
    if (vehicle->mDestroyed || !target->IsBurning()) return giveUp;
    // No reach test while a vehicle's fire is fought.
    if (current != nullptr) return kKeepFire;
    // A vehicle's own fire object is tried first. If it is missing, not burning or out of reach,
    // the search goes on below through the fire children.
    EFireObject* own = vehicle->GetFireObject();
    if (own != nullptr && own->IsFireBurning() && mOwner->GetBoundingRadiusDistXYToObject(target) < reach) {
      mFireId = own->mID;
      return kKeepFire;
    }
  }
  if (mOwner->GetBoundingRadiusDistXYToObject(target) > reach) return giveUp;
  // The present fire is kept while it burns or shows flames and its point is in reach, which
  // avoids switching between fires from step to step. The point is stored for PersonActs, so it is
  // not worked out twice.
  if (current != nullptr && StillBurns(*current)) {
    const VisVector_cl p = current->GetExtinguishPoint(mOwner, TARGET_FLAME_EFFECT, nullptr);
    if ((p - mOwner->mPosition).GetLength() <= reach) {
      mAimFireId = current->mID;
      mAimPoint = p;
      return kKeepFire;
    }
  }
  if (target->mFireChildren.GetCount() == 0) return kFireFailed;
  if (!target->IsBurning()) return giveUp;
  // The one in reach (a later one at the same distance wins), else the nearest.
  EFireObject* near = nullptr;
  // Used only if no burning fire on the owner's side lies in reach.
  EFireObject* fallback = nullptr;
  float best = 1e30f;
  for (int i = 0; i < target->mFireChildren.GetCount(); ++i) {
    EFireObject* fire = target->mFireChildren[i];
    if (fire == nullptr) continue;
    // Only burning fires on the same side, inside or outside, compete for the first choice.
    if (fire->IsFireBurning() && fire->mInside == mInside) {
      const float d = (fire->GetExtinguishPoint(mOwner, TARGET_FLAME_EFFECT, nullptr) - mOwner->mPosition).GetLength();
      if (d <= reach) {
        near = fire;
        // The reach shrinks to the best distance so far. With a reach of 100 and fires at 80, 60
        // and 60, it goes to 80, then 60, and the third fire is taken because the test allows
        // equality.
        reach = d;
      } else if (d < best) {
        fallback = fire;
        best = d;
      }
    } else {
      // Fires that are out or on the other side are measured to their position instead of their
      // extinguish point.
      const float d = (fire->GetPosition() - mOwner->mPosition).GetLength();
      if (d <= best) {
        fallback = fire;
        best = d;
      }
    }
  }
  EFireObject* chosen = near != nullptr ? near : fallback;
  // The id is replaced even when nothing was found, so Fire() then gives null and Update can tell
  // that there is nothing to hold on to.
  mFireId = chosen != nullptr ? chosen->mID : -1;
  return chosen != nullptr ? kKeepFire : giveUp;
}

void EActionExtinguish::StartEquipment(EPerson& person) {
  if (person.mEquipment == EQUIP_FIRE_EXTINGUISHER)
    person.SetAnimation(BLString("useextinguis"), true, false, false);
  else if (person.mEquipment == EQUIP_FIREHOSE)
    person.SetAnimation(BLString("usehose"), true, false, false);
  EActor* target = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (target == nullptr) return;
  if (person.mEquipment == EQUIP_FIRE_EXTINGUISHER)
    if (PersonRoleSquad* squad = SquadOf(person)) squad->StartExtinguisherEffect();
  // Only a person who has entered this very house fights from inside. The flag chooses which fires
  // SelectFire prefers and which kind of water energy is given, so it is set before the first
  // selection.
  if (target->mType == ACTOR_OPEN_HOUSE && person.mEnteredHouseID >= 0 && person.mEnteredHouseID == target->mID)
    mInside = true;
}

bool EActionExtinguish::PersonActs(EPerson& person, EFireObject& fire) {
  // Nothing moved since SelectFire asked for the kept fire's point.
  const bool aimed = mAimFireId == fire.mID && &person == mOwner;
  // The stored point serves one call only, as the person may be moved below.
  mAimFireId = -1;
  // A fire that no longer burns is aimed at by its position; a burning one by the stored point if
  // it fits, else by a new one.
  const VisVector_cl p = !fire.mBurning ? fire.GetPosition()
                         : aimed        ? mAimPoint
                                        : fire.GetExtinguishPoint(&person, TARGET_FLAME_EFFECT, nullptr);
  if (person.mEquipment == EQUIP_FIREHOSE) {
    // False makes Update finish the action: without a hose object there is nothing to spray with.
    if (person.GetFireHose() == nullptr) return false;
    // Too close for the hose, the person first gets an inserted move to a better place. mBackedOff
    // allows this once per action, so a place that is still too near cannot cause endless moves.
    if (!mBackedOff && person.GetDistanceXYToPoint(p) <= kHoseMinimumDistance) {
      if (EGenericObject* target = gScene->GetObject(mTargetId))
        person.PushActionMoveToObject(ACTION_INSERT, target, TARGET_EXTINGUISH_PERSON, 0);
      mBackedOff = true;
      if (mSound > 0) watersound::Stop(mSound);
      return true;
    }
    if (PersonRoleSquad* squad = SquadOf(person)) squad->StartWaterJet(p, fire.mID);
    // Names compare without case.
    const bool hosing = person.mAnimation != nullptr && person.mAnimation->GetEffectiveName() == "usehose";
    if (!hosing) person.SetAnimation(BLString("usehose"), true, false, false);
    if (mSound == 0) mSound = watersound::Start(person);
    return true;
  }
  if (person.mEquipment == EQUIP_FIRE_EXTINGUISHER) {
    const VisVector_cl v = p - person.mPosition;
    // Almost on top of the point there is no useful direction to turn to, so the person stays as
    // is.
    if (v.GetLength() > 0.01f) {
      const VisMatrix3x3_cl before = person.mRotation;
      VisMatrix3x3_cl turn;
      // The angle comes from the x and y offsets: a fire at (0, 5) from the person gives a quarter
      // turn. The new rotation is set before the search because FindFreePosition is given the
      // person itself; if no place is found, the old rotation comes back.
      person.SetRotation(RotationMatrixZ(std::atan2(v.y, v.x), turn));
      VisVector_cl place = person.mPosition;
      ERouteFinder* router = ERouteFinder::GetInstance();
      if (router != nullptr && router->FindFreePosition(&person, place, 10.0f, 0.5f, 0))
        person.SetPosition(place);
      else
        person.SetRotation(before);
    }
  }
  return true;
}

void EActionExtinguish::Water(EFireObject& fire) {
  // Water is negative energy: an mEnergy of 20 reaches the fire as -20.
  const float amount = -mEnergy;
  // A fire that belongs to an object is fought through that object, which is told the side the
  // water comes from. A fire of its own takes the energy directly, together with the step's
  // length.
  if (fire.mOwner != nullptr)
    fire.mOwner->ReceiveEnergy(mInside ? ENERGYTYPE_WATER_FROM_INSIDE : ENERGYTYPE_WATER_FROM_OUSIDE, amount, nullptr);
  else
    fire.AddEnergy(amount, GetSceneLink().StepLength(), nullptr);
  SceneLink& link = GetSceneLink();
  // Counts steps with water, not fires put out, and only on the server.
  if (link.IsServer() && link.addCommandStatistic != nullptr)
    link.addCommandStatistic(mOwner->mPlayer, kExtinguishStatistic);
}

int EActionExtinguish::Update() {
  if (mOwner == nullptr || gScene == nullptr) return kAbort;
  // Runs once per action; mPrepared is saved too, so loading does not repeat it.
  if (!mPrepared) {
    if (mOwner->mType == ACTOR_PERSON) {
      auto* person = static_cast<EPerson*>(mOwner);
      StartEquipment(*person);
      if (person->mEquipment == EQUIP_FIRE_EXTINGUISHER) {
        watersound::Stop(mSound);
        mSound = watersound::Start(*person);
      }
    }
    mPrepared = true;
  }
  const int selected = SelectFire();
  if (selected == kFireFailed) {
    EGenericObject* target = gScene->GetObject(mTargetId);
    // A failed selection aborts only if the target is gone or carried, or no fire is held. While
    // the held fire still exists, the action waits without watering.
    if (target == nullptr || target->GetContainerObject() != nullptr || Fire() == nullptr) return kAbort;
    return kRunning;
  }
  // A finished fight still goes through the code below, so a fire that is left gets water once
  // more in the last step.
  const int answer = selected == kFireDone ? kFinished : kRunning;
  EFireObject* fire = Fire();
  if (VehicleRoleCannon* cannon = Cannon()) {
    if (fire != nullptr) {
      // The cannon gets the power and the fire first; until it reports mAimed, no water is given
      // and no sound begins.
      cannon->mPower = mEnergy;
      if (cannon->GetTarget() != fire) cannon->SetTarget(fire, mTargetId);
      if (!cannon->mAimed) return kRunning;
      if (mSound <= 0) {
        watersound::Stop(mSound);
        mSound = watersound::Start(*mOwner);
      }
    }
  } else if (mOwner->mType == ACTOR_PERSON && fire != nullptr) {
    if (!PersonActs(*static_cast<EPerson*>(mOwner), *fire)) return kFinished;
  }
  // The back-off's move may have taken the fire's object along: look it up again.
  fire = Fire();
  if (fire != nullptr) Water(*fire);
  // Set even when no fire was left to water; from now on SelectFire gives up with success.
  mWatered = true;
  return answer;
}

void EActionExtinguish::End(bool) {
  if (mOwner == nullptr) return;
  if (VehicleRoleCannon* cannon = Cannon()) {
    // Releasing the target stops the cannon from following a fire that this action no longer
    // fights.
    if (cannon->GetTarget() != nullptr) cannon->SetTarget(nullptr, -1);
    return;
  }
  if (mOwner->mType != ACTOR_PERSON) return;
  auto* person = static_cast<EPerson*>(mOwner);
  if (person->mEquipment == EQUIP_FIRE_EXTINGUISHER || person->mEquipment == EQUIP_FIREHOSE)
    person->UpdateIdleAnimation();
  if (PersonRoleSquad* squad = SquadOf(*person)) {
    // Both effects are stopped whatever the equipment is now, as it may have changed since the
    // start.
    squad->StopWaterJet();
    squad->StopExtinguisherEffect();
  }
}

void EActionExtinguish::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mEnergy;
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
  // Damage is asked for once at the end and covers the whole block. The aim point is not saved, as
  // SelectFire renews it each step.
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
    // This form has no base block, so the base method is not called and the remaining fields keep
    // their values.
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
  mBackedOff = backedOff;
  // A loop that played when the game was saved plays again.
  watersound::Stop(mSound);
  // The saved number only tells that a sound was playing; the handle itself is replaced by a new
  // one.
  if (sound > 0 && mOwner != nullptr) mSound = watersound::Restart(*mOwner);
  return true;
}

EActionExtinguish* EGenericObject::PushActionExtinguish(int mode, EGenericObject* target, float amount) {
  return PushAction<EActionExtinguish>(mode, target, amount);
}
