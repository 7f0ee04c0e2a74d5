/*
 * Waters a burning object with the basket cannon of the turntable ladder the owner sits in. Update
 * prepares the ladder and the loop sound once, then on each step keeps or replaces the target,
 * picks one of its fires, aims the cannon at it and takes energy away. Targets of the vehicle
 * category branch off to UpdateVehicleTarget. The target and fire are held as ids and looked up
 * again, and mWatered decides whether running out of work counts as finished or aborted. End
 * releases the ladder, while the sound lasts until the action is destroyed.
 */
#include "actions/eactioncannonextinguish.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

EActionCannonExtinguish::~EActionCannonExtinguish() { StopSound(); }

unsigned char EActionCannonExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Null when the owner is not a person; otherwise the entered car, which callers test for null.
EVehicle* EActionCannonExtinguish::Vehicle() const {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return nullptr;
  return static_cast<EPerson*>(mOwner)->GetEnteredCar();
}

// The vehicle type is tested before the role is cast, as the cast itself checks nothing. A ladder
// returned here also means that Vehicle() is not null, which FindNextTarget relies on.
VehicleRoleDLK* EActionCannonExtinguish::Ladder() const {
  EVehicle* vehicle = Vehicle();
  if (vehicle == nullptr || vehicle->GetRole() == nullptr || vehicle->GetVehicleType() != VehicleRoleDLK::kType)
    return nullptr;
  return static_cast<VehicleRoleDLK*>(vehicle->GetRole());
}

// Looked up by id each time, so a fire that has left the scene gives null and not a stale pointer.
EFireObject* EActionCannonExtinguish::Fire() const {
  return mFireId >= 0 && gScene != nullptr ? gScene->GetFireObject(mFireId) : nullptr;
}

// Zero stands for no sound. The handle is cleared even without a sound player, so calling this
// twice does no harm.
void EActionCannonExtinguish::StopSound() {
  if (mSound != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mSound);
  mSound = 0;
}

bool EActionCannonExtinguish::Init(EGenericObject* owner, EGenericObject* target, float energy, bool cool) {
  if (!SetOwner(owner) || target == nullptr || !std::isfinite(energy)) return false;
  mTargetId = target->mID;
  mCool = cool;
  // Cooling keeps ten times the energy: 5 becomes 50. SerializeTo writes this kept value, so
  // loading it must not multiply again.
  mEnergy = cool ? energy * 10.0f : energy;
  // A target the scene does not find is accepted without looking at the ladder; Update aborts if
  // it is still not found then.
  if (gScene == nullptr || gScene->GetObject(mTargetId) == nullptr) return true;
  // Only the turntable ladder has the basket cannon.
  VehicleRoleDLK* ladder = Ladder();
  if (ladder == nullptr) return false;
  // A ladder with no target object waters from outside. This later chooses both the fires allowed
  // and the kind of energy sent.
  mOutside = ladder->GetTargetObject() == nullptr;
  return true;
}

void EActionCannonExtinguish::FindNextTarget() {
  // Cleared first, so that each early return below leaves "no target" behind.
  mTargetId = -1;
  VehicleRoleDLK* ladder = Ladder();
  EGenericObject* basket = ladder != nullptr ? ladder->GetPart(VehicleRoleDLK::kBasket) : nullptr;
  if (basket == nullptr || gScene == nullptr) return;
  const VisVector_cl c = basket->mPosition;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(c.x, c.y, c.z, kSearchRadius, ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_OPEN_HOUSE))
    return;
  // The target points may query the grid again: work on a copy.
  std::vector<EActor*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(grid.GetResult(i));
  const float vehicleHeight = Vehicle()->mPosition.z;
  EGenericObject* base = ladder->GetPart(VehicleRoleDLK::kTurntable);
  // Starting at the search radius also drops objects whose target point lies farther off than
  // that, though the grid returned them.
  float best = kSearchRadius;
  for (EActor* actor : found) {
    if (actor == nullptr) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    if (!object->IsBurning()) continue;
    const bool house = actor->mType == ACTOR_HOUSE || actor->mType == ACTOR_OPEN_HOUSE;
    const VisVector_cl p = house ? object->GetTargetPoint(base, TARGET_DLK_EXTINGUISH, nullptr)
                                 : object->GetTargetPoint(nullptr, TARGET_EXTINGUISH, nullptr);
    // A point more than kHighAbove over the vehicle has a minimum distance of its own.
    const float minimum = p.z - vehicleHeight > kHighAbove ? kHighMinimumDistance : kMinimumDistance;
    const float d = (p - c).GetLength();
    // Nearest wins, but a point at or under the minimum distance is passed over, even if it is the
    // nearest of all.
    if (d < best && d > minimum) {
      best = d;
      mTargetId = object->mID;
    }
  }
}

// Picks the fire to water and stores its id, or -1 with a false result. The nearest burning and
// the nearest cold fire are tracked apart, because a burning one within reach goes first even when
// a cold one is closer: burning at 80 beats cold at 20 if both are in reach. Cold fires are what a
// cooling action is left with.
bool EActionCannonExtinguish::ChooseFire(EGenericObject& target) {
  EFireObject* burning = nullptr;
  EFireObject* cold = nullptr;
  float burningDistance = 0.0f, coldDistance = 0.0f;
  for (int i = 0; i < target.mFireChildren.GetCount(); ++i) {
    EFireObject* fire = target.mFireChildren[i];
    if (fire == nullptr) continue;
    // From outside: the outer fires, but none of an object inside a house.
    const bool eligible = mOutside ? !fire->mInside && (fire->mOwner == nullptr || fire->mOwner->mParentHouseID == -1)
                                   : fire->mInside;
    if (!eligible) continue;
    // Measured from the owner, not from the basket as in FindNextTarget.
    const float d = (fire->GetFirePosition() - mOwner->mPosition).GetLength();
    if (fire->mBurning) {
      if (burning == nullptr || d < burningDistance) burning = fire, burningDistance = d;
    } else if (cold == nullptr || d < coldDistance) {
      cold = fire, coldDistance = d;
    }
  }
  // If the nearest burning fire is out of reach, so are the other burning ones, and the nearest
  // cold fire gets its turn.
  EFireObject* chosen = burning != nullptr && burningDistance < kFireReach ? burning
                        : cold != nullptr && coldDistance < kFireReach     ? cold
                                                                           : nullptr;
  mFireId = chosen != nullptr ? chosen->mID : -1;
  return chosen != nullptr;
}

int EActionCannonExtinguish::Update() {
  if (mOwner == nullptr || gScene == nullptr) return kAbort;
  // Done once for each action. A loaded action that was already prepared skips this, since
  // SerializeFrom restarts the sound itself.
  if (!mPrepared) {
    if (gScene->GetObject(mTargetId) != nullptr) {
      EVehicle* vehicle = Vehicle();
      if (vehicle == nullptr || vehicle->GetRole() == nullptr) return kFinished;
      VehicleRoleDLK* ladder = Ladder();
      if (ladder == nullptr) return kAbort;
      ladder->mCannonInUse = true;
      EGenericObject* cannon = ladder->GetPart(VehicleRoleDLK::kCannon);
      const VisVector_cl at = cannon != nullptr ? cannon->mPosition : mOwner->mPosition;
      StopSound();
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        mSound = sounds->PlaySample3D(BLWString(kLoopSound), at.x, at.y, at.z, true);
    }
    mPrepared = true;
    mReserved = 0.0f;
  }
  EGenericObject* target = gScene->GetObject(mTargetId);
  if (target == nullptr) return kAbort;
  // A target that no longer burns is exchanged for the next burning one. A cooling action stays
  // with its target.
  if (!target->IsBurning() && !mCool) {
    const int32_t previous = mTargetId;
    FindNextTarget();
    target = gScene->GetObject(mTargetId);
    if (target == nullptr) return kFinished;
    // The fire of the last target is not this one's.
    if (mTargetId != previous) mFireId = -1;
  }
  if (target->mPrototype != nullptr && target->mPrototype->mCategory == Prototype::kVehicles)
    return UpdateVehicleTarget();

  EFireObject* fire = Fire();
  // The chosen fire is kept while it burns; a new choice is made only when it is gone or out.
  if (fire == nullptr || !fire->mBurning) {
    if (target->mFireChildren.GetCount() == 0) return kAbort;
    if (!ChooseFire(*target)) {
      mEffect.Destroy();
      // Nothing left in reach is success if any water was given before, and failure if none ever
      // was.
      return mWatered ? kFinished : kAbort;
    }
    fire = Fire();
  }
  EVehicle* vehicle = Vehicle();
  if (vehicle == nullptr) return mWatered ? kFinished : kAbort;
  VehicleRoleDLK* ladder = Ladder();
  if (ladder == nullptr) return kAbort;
  ladder->SetCannonTarget(fire);
  // The energy is negative because water takes it away. It goes to the target as a whole, while
  // the single fire only gives the cannon its aim.
  target->ReceiveEnergy(mOutside ? ENERGYTYPE_WATER_FROM_OUSIDE : ENERGYTYPE_WATER_FROM_INSIDE, -mEnergy, nullptr);
  mWatered = true;
  // The watering may just have put the fire out; dropping the id makes the next step choose again.
  if (fire == nullptr || !fire->mBurning) mFireId = -1;
  return kRunning;
}

// Handles vehicles apart from other targets: there is no choice among several fires, and the
// energy goes to the fire object itself together with the step length.
int EActionCannonExtinguish::UpdateVehicleTarget() {
  EGenericObject* object = gScene->GetObject(mTargetId);
  if (object == nullptr || object->mType != ACTOR_VEHICLE) return kAbort;
  auto* target = static_cast<EVehicle*>(object);
  if (target->mDestroyed) return mWatered ? kFinished : kAbort;
  VehicleRoleDLK* ladder = Ladder();
  // Aborts only if the owner sits in something other than a turntable ladder. An owner who has got
  // out goes on to the test below, where earlier watering still counts as finished. Past both
  // tests the ladder cannot be null.
  if (Vehicle() != nullptr && ladder == nullptr) return kAbort;
  EFireObject* fire = Fire();
  if (fire == nullptr) fire = target->GetFireObject();
  // A vehicle without a fire of its own gives the cannon nothing to water.
  if (fire == nullptr || Vehicle() == nullptr) {
    mFireId = -1;
    return mWatered ? kFinished : kAbort;
  }
  mFireId = fire->mID;
  ladder->SetCannonTarget(fire);
  fire->AddEnergy(-mEnergy, GetSceneLink().StepLength(), nullptr);
  mWatered = true;
  // Here the vehicle is asked, not the fire, so the id is dropped once the vehicle as a whole has
  // stopped burning.
  if (!target->IsBurning()) mFireId = -1;
  return kRunning;
}

void EActionCannonExtinguish::End(bool) {
  // The owner may have left the ladder by now, in which case there is nothing to release.
  if (VehicleRoleDLK* ladder = Ladder()) {
    ladder->SetCannonTarget(nullptr);
    ladder->mCannonInUse = false;
  }
}

void EActionCannonExtinguish::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mEnergy;
}

bool EActionCannonExtinguish::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mWatered);
  archive.Write(mEnergy);
  archive.Write(mPrepared);
  archive.Write(mReserved);
  // The id of a fire that no longer exists is saved as -1.
  archive.Write(static_cast<int>(Fire() != nullptr ? mFireId : -1));
  archive.Write(mOutside);
  archive.Write(mCool);
  archive.Write(static_cast<int>(mSound));
  ParticleEffect* effect = mEffect.Get();
  // The flag comes before the effect, so that the reader knows whether effect data follows.
  archive.Write(effect != nullptr);
  if (effect != nullptr) archive.Write(effect);
  return !archive.IsDamaged();
}

bool EActionCannonExtinguish::ReadEarlierBlock(Archive& archive) {
  // The earlier block: no base part; the target, the energy (then called a
  // duration), a time run and the cooling flag.
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, flag = 0;
  float energy = 0.0f, elapsed = 0.0f;
  if (!in.Int(target, "the target") || !in.Float(energy, "the duration") || !in.Float(elapsed, "the elapsed time") ||
      !in.Int(flag, "the flag"))
    return false;
  // The cooling energy is kept ten times over: check the value kept, which
  // overflows for the largest stored ones.
  const float kept = flag != 0 ? energy * 10.0f : energy;
  // An energy of 1e38 is finite as stored, but with the flag set it becomes 1e39, beyond the range
  // of a float, and is refused.
  if (!std::isfinite(kept)) return in.Fail("the energy is not a number");
  mTargetId = target;
  mCool = flag != 0;
  mEnergy = kept;
  return true;
}

// The version decides the layout before anything is read, because the earlier block does not start
// with the base part.
bool EActionCannonExtinguish::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kRescueActionBlockVersion)) return ReadEarlierBlock(archive);
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, fire = -1, sound = 0;
  bool watered = false, prepared = false, outside = false, cool = false, hasEffect = false;
  float energy = 0.0f, reserved = 0.0f;
  // The order has to be the same as in SerializeTo, as the values are told apart by position
  // alone.
  if (!in.Int(target, "the target") || !in.Bool(watered, "the watered flag") || !in.Float(energy, "the energy") ||
      !in.Bool(prepared, "the prepared flag") || !in.Float(reserved, "the reserved word") || !in.Int(fire, "the fire") ||
      !in.Bool(outside, "the outside flag") || !in.Bool(cool, "the cooling flag") || !in.Int(sound, "the sound") ||
      !in.Bool(hasEffect, "the effect flag"))
    return false;
  if (!std::isfinite(energy)) return in.Fail("the energy is not a number");
  mEffect.Destroy();
  // Read before the fields are set, so a cut-off effect leaves the target, energy and flags
  // unchanged.
  if (hasEffect && !mEffect.ReadState(archive, BLString(kEffectName))) return in.Fail("cut off in the effect");
  mTargetId = target;
  mWatered = watered;
  mEnergy = energy;
  mPrepared = prepared;
  mReserved = reserved;
  // A fire id that names no fire object is none.
  mFireId = fire >= 0 && gScene != nullptr && gScene->GetFireObject(fire) != nullptr ? fire : -1;
  mOutside = outside;
  mCool = cool;
  StopSound();
  // The saved handle tells only that a sound was running. A new one is started, at the owner's
  // position, and its handle replaces the saved number.
  if (sound > 0 && mOwner != nullptr)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      mSound = sounds->PlaySample3D(BLWString(kLoopSound), mOwner->mPosition.x, mOwner->mPosition.y,
                                    mOwner->mPosition.z, true);
  return true;
}

EActionCannonExtinguish* EGenericObject::PushActionCannonExtinguish(int mode, EGenericObject* target, float energy,
                                                                    bool cool) {
  return PushAction<EActionCannonExtinguish>(mode, target, energy, cool);
}
