// EFireObject: the heat model. A fire takes heat, ignites above its
// material's combustion, climbs to its maximum temperature, burns its energy
// down, heats the fire objects within its outer radius, cools and is put out
// by water, explodes once, and tells its owner, its host and the mission.
// Only the side that owns the game state simulates; clients show effects
// from the replicated state.
#include <algorithm>
#include <cmath>

#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/particleeffect.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/actorcopy.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/scenelink.h"

namespace {

// A divisor of the material that may be read as 0 or less stays positive.
float FireDivisor(float value) { return std::max(value, 0.001f); }

// The open house an object stands in (-1 for none); an open house itself
// stands in none.
int32_t HouseOfObject(const EGenericObject* object) {
  // The test for the open house comes first, so the parent of an open house is not looked at. For
  // a person, mEnteredHouseID wins over mParentHouseID, which counts only while no house is
  // entered (-1).
  if (object == nullptr || object->mType == ACTOR_OPEN_HOUSE) return -1;
  if (object->mType == ACTOR_PERSON) {
    const int32_t entered = static_cast<const EPerson*>(object)->mEnteredHouseID;
    if (entered != -1) return entered;
  }
  return object->mParentHouseID;
}

// MayHeat casts the vehicle's role to VehicleRoleHeli on the strength of this list, so a type may
// be added only if its role really is of that class.
bool IsHelicopterType(int type) { return type == 16 || type == 22 || type == 29 || type == 102; }

}  // namespace

// The simulated time between two runs: with 20 ticks per second and a run every 4 steps, 4 / 20 =
// 0.2 seconds. Both settings are raised to at least 1, which keeps the division defined.
float EFireObject::RunSeconds() {
  const int ticks = std::max(1, cvar::z4_tickspersecond().GetInt());
  const int steps = std::max(1, cvar::z4_firesteps().GetInt());
  return float(steps) / float(ticks);
}

void EFireObject::Think() { Think(RunSeconds()); }

void EFireObject::Think(float dt) {
  if (GetSceneLink().IsReplica())
    UpdateVisuals();
  else
    Update(dt);
}

// Follows mActive and mBurning without changing them or any heat value.
void EFireObject::UpdateVisuals() {
  if (!GetSceneLink().HasGame()) return;
  if (!mActive) {
    FinishEffects();
  } else if (mBurning) {
    UpdateEffects();
  } else {
    FadeSmall();
    FadeLarge();
  }
}

// ---------------------------------------------------------------- heat in

void EFireObject::AddEnergy(float amount, float factor, EFireObject* source) {
  Register();
  // A burning fire refuses further heat, since its temperature climbs by the material's charge
  // time in Update. Negative amounts still pass, as that is how water cools it.
  if (amount > 0.0f && mBurning) return;
  // The starter passes from fire to fire along the spread. The first one taken over is kept; a
  // later source does not replace it.
  if (source != nullptr && mStarter <= -1 && source->mStarter >= 0) mStarter = source->mStarter;
  mReceivedEnergy += amount * factor;
  if (mHost != nullptr && mHost->mType == ACTOR_PERSON) {
    // The heating fire is the source, so that the person steps away from it.
    mHost->ReceiveEnergy(ENERGYTYPE_FIRE, amount * factor, source != nullptr ? source : this);
    // A person takes the heat at once. It must not reach mHeatInput as well, or Update would hand
    // it to the host a second time.
    return;
  }
  // Amounts from several sources add up here until the next Update uses them in one go.
  mHeatInput += amount * factor;
}

void EFireObject::Burn() {
  Register();
  const SceneLink& link = GetSceneLink();
  // In a running mission the mission decides. When neither branch applies, mBurning keeps its
  // value, so an unlit fire leaves at the test below.
  if (link.HasGame() && link.hasMission != nullptr && link.hasMission())
    mBurning = MissionAllowsStart();
  else if (link.InEditor())
    mBurning = true;
  if (!mBurning) return;
  OwnerUpdateBurning();
  // The fire starts from 0 whatever heat or cooling it held before, and Update lets it climb from
  // there.
  mTemperature = 0.0f;
  mHeatInput = 0.0f;
  StartSmall();
}

void EFireObject::Extinguish() {
  // Puts the fire out directly, without asking MissionAllowsStop as the cooling branch of Update
  // does. Pending heat is dropped too, so it cannot relight the fire on the next run.
  mTemperature = kPutOutTemperature;
  mBurning = false;
  mHeatInput = 0.0f;
  FadeSmall();
  FadeLarge();
  if (mHost != nullptr) mHost->ReceiveEnergy(ENERGYTYPE_FIRE, kHostCooling, this);
}

void EFireObject::Restart() {
  mTemperature = 0.0f;
  mHeatInput = 0.0f;
  // Full energy is 1. Together with the cleared mExploded the fire can burn and explode anew, but
  // mActive is left alone: a fire that Update has switched off needs Activate as well.
  mEnergy = 1.0f;
  mBurning = false;
  mExploded = false;
  StopEffects();
  StopLarge();
}

void EFireObject::Activate() {
  if (mActive) return;
  mActive = true;
  NoteDisplayChange();
  UpdateBounds();
  if (GetSceneLink().IsServer()) RequestNetUpdate();
}

// ---------------------------------------------------------------- one run

void EFireObject::Update(float dt) {
  const SceneLink& link = GetSceneLink();
  // Without a game nothing is simulated, and the links to the neighbours are drawn instead.
  if (!link.HasGame()) {
    DrawHeatLinks();
    return;
  }
  // This stands before the test of mActive so that a fire already switched off still ends its
  // updates.
  if (link.IsServer()) {
    if (mBurning)
      RequestNetUpdates();
    else
      EndNetUpdates();
  }
  if (!mActive) {
    FinishEffects();
    return;
  }
  // OnEnergySpent leaves a fire at 0 or below when no sibling refills it; the following run
  // arrives here, switches it off and takes it out of the grid, so that Spread no longer finds it.
  if (mEnergy <= 0.0f) {
    mActive = false;
    NoteDisplayChange();
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
    OwnerUpdateBurning();
    mTemperature = 0.0f;
    FadeSmall();
    FadeLarge();
    return;
  }
  // The lookup is repeated on each run until a material is found, while the message is logged just
  // once.
  if (mMaterial == nullptr) RefreshMaterial();
  if (mMaterial == nullptr) {
    if (!mMaterialMissingLogged)
      LogPrintf("?Fire object %d: neither the material \"%s\" nor \"Standard\" exists; the fire is not simulated",
                mID, mMaterialName.Text());
    mMaterialMissingLogged = true;
    return;
  }
  const Material& material = *mMaterial;
  const float lowest = cvar::z4_minfiretemp().GetFloat();

  // A fire cooled below 0 creeps back to 0 and stops there. Until then new heat must first make up
  // the deficit before it counts towards ignition.
  if (mTemperature < 0.0f) mTemperature = std::min(0.0f, mTemperature + kRecoveryRate * dt);

  if (mHeatInput > 0.0f) {
    // The resistance swallows part of the input: 30 of heat against a resistance of 50 over 0.2
    // seconds leaves 30 - 10 = 20. An input of 10 or less would have no effect.
    mHeatInput = std::max(0.0f, mHeatInput - material.mHeatResistance * dt);
    mTemperature += mHeatInput;
    // With a host, heat above 0 goes on to the host and the run ends here, before the ignition
    // test, so the host decides what the heat does.
    if (mHost != nullptr && mTemperature > 0.0f) {
      mHost->ReceiveEnergy(ENERGYTYPE_FIRE, mHeatInput, this);
      mHeatInput = 0.0f;
      return;
    }
    if (mTemperature > material.mCombustion) {
      bool startAtOnce = false;
      if (material.mExplodes && !mExploded) {
        // Set before the call, so that whatever Explode triggers already sees this fire as
        // exploded; it is taken back when the owner refuses.
        mExploded = true;
        if (mOwner != nullptr && !mOwner->Explode()) {
          // The heat stays for the next run.
          mExploded = false;
          return;
        }
        // After the explosion the old effects are stopped. Small flames start at once for a fire
        // without an owner or with a fully burned one.
        startAtOnce = mOwner != nullptr ? mOwner->mBurnStatus == OBS_FULLBURNED : true;
        StopEffects();
        StopLarge();
      }
      // Ignition costs the combustion heat: at 120 with a combustion of 100 the fire starts from
      // 20. The cost is also paid when the mission refuses, so the fire must heat up again before
      // the next try.
      mTemperature -= material.mCombustion;
      if (!mBurning) mBurning = MissionAllowsStart();
      if (mBurning) {
        OwnerUpdateBurning();
        if (startAtOnce) StartSmall();
      }
    }
  } else if (mHeatInput < 0.0f) {
    // The input is negative here: 50 with an input of -80 gives -30, unless the lowest temperature
    // stops it earlier.
    mTemperature = std::max(lowest, mTemperature + mHeatInput);
    if (mHost != nullptr) {
      mHost->ReceiveEnergy(ENERGYTYPE_FIRE, mHeatInput, this);
      mHeatInput = 0.0f;
      return;
    }
    if (mTemperature < 0.0f && mBurning) {
      // A fire the mission wants kept goes back to 0 and burns on; the water only costs it its
      // temperature.
      if (!MissionAllowsStop()) {
        mTemperature = 0.0f;
      } else {
        mBurning = false;
        OwnerUpdateBurning();
        FadeSmall();
        FadeLarge();
        mTemperature = lowest;
      }
    }
  }
  // Each input counts for one run. The returns above either clear it themselves or keep it on
  // purpose.
  mHeatInput = 0.0f;

  if (mBurning) {
    // A fire lit by Burn has skipped the ignition branch, so its explosion comes on its first
    // burning run. The answer of Explode is not used here.
    if (material.mExplodes && !mExploded) {
      mExploded = true;
      if (mOwner != nullptr) mOwner->Explode();
    }
    const float maxTemperature = FireDivisor(material.mMaxTemperature);
    const float burnTime = FireDivisor(material.mBurnTime);
    // A linear climb: with a maximum of 600 and a charge time of 10 seconds, a run of 0.5 seconds
    // adds 30, and the fire reaches 600 after 20 runs.
    mTemperature = std::min(maxTemperature, mTemperature + maxTemperature / FireDivisor(material.mChargeTime) * dt);
    UpdateEffects();
    const float share = mTemperature / maxTemperature;
    // At full temperature an energy of 1 lasts burnTime seconds, at half temperature twice as
    // long. The soot target grows three times as fast as the energy falls.
    mEnergy -= share * (1.0f / burnTime) * dt;
    SetSmutIntensity(mSmutTarget + share * (3.0f / burnTime) * dt);
    Spread(dt);
    if (mEnergy <= 0.0f) OnEnergySpent();
    return;
  }
  // Plain cooling ends at 0 at the latest; values below 0 come from water and are left to the
  // recovery above.
  if (mTemperature > 0.0f) mTemperature = std::max({0.0f, lowest, mTemperature - material.mCooling * dt});
  FadeSmall();
  FadeLarge();
}

// Tries to keep an emptied fire alive with the energy of a sibling, and otherwise asks the mission
// whether it may go out.
void EFireObject::OnEnergySpent() {
  mBurning = false;
  OwnerUpdateBurning();
  EFireObject* richest = nullptr;
  if (mOwner != nullptr) {
    // A sibling must hold more than 0.05, which ends the repeated halving. It need not be burning
    // itself.
    float best = 0.05f;
    for (int i = 0; i < mOwner->mFireChildren.GetCount(); ++i) {
      EFireObject* sibling = mOwner->mFireChildren[i];
      if (sibling == nullptr || sibling == this || !(sibling->mEnergy > best)) continue;
      best = sibling->mEnergy;
      richest = sibling;
    }
  }
  if (richest != nullptr) {
    // The richest sibling shares evenly: from 0.8 both get 0.4, less the little this fire has
    // fallen below 0.
    const float half = richest->mEnergy * 0.5f;
    mEnergy += half;
    richest->mEnergy = half;
    mBurning = true;
    OwnerUpdateBurning();
  } else if (!MissionAllowsStop()) {
    mBurning = true;
  }
  if (!mBurning) {
    FadeSmall();
    FadeLarge();
  }
}

// ---------------------------------------------------------------- spreading

bool EFireObject::MayHeat(const EFireObject& other) const {
  if (other.mHost != nullptr) {
    if (other.mHost->mType == ACTOR_VEHICLE) {
      const EVehicle* vehicle = static_cast<const EVehicle*>(other.mHost);
      // A fire inside a house does not reach vehicles, and a wreck takes no more heat. A
      // helicopter is spared while it is in the air.
      if (mInside || vehicle->mDestroyed) return false;
      if (IsHelicopterType(vehicle->GetVehicleType()) && vehicle->IsFlying() &&
          !static_cast<const VehicleRoleHeli*>(vehicle->GetRole())->IsOnGround()) return false;
      return true;
    }
    if (other.mHost->mType == ACTOR_PERSON) {
      const EPerson* person = static_cast<const EPerson*>(other.mHost);
      if (person->mState != EPerson::PERSONSTATE_NORMAL) return false;
      const int32_t house = HouseOfObject(person);
      // A person outdoors is heated by an outside fire whose owner, if any, stands in no house.
      if (house == -1) return !mInside && (mOwner == nullptr || HouseOfObject(mOwner) == -1);
      // When the owner is the very house the person is in, its inside fires count and its outside
      // ones do not.
      if (mOwner != nullptr && mOwner->mType == ACTOR_OPEN_HOUSE && mOwner->mID == house) return mInside;
      return mOwner == nullptr || HouseOfObject(mOwner) == house;
    }
    return true;
  }
  if (mOwner == nullptr || other.mOwner == nullptr) return true;
  const int32_t mine = HouseOfObject(mOwner);
  const int32_t theirs = HouseOfObject(other.mOwner);
  // From within house 12 the heat reaches the house's own fires and things standing in house 12,
  // but nothing in house 15 or outdoors.
  if (mine != -1) return other.mOwner->mID == mine || theirs == mine;
  if (theirs != -1) return theirs == mOwner->mID;
  // Fires of one owner heat each other even across the inside flag; this test must stay before the
  // last one, which would part them.
  if (mOwner == other.mOwner) return true;
  return !mInside && !other.mInside;
}

void EFireObject::Spread(float dt) {
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, mOuterRadius - mInnerRadius, ACTOR_FIREOBJECT)) return;
  // Heating may start fires that query the grid: walk a copy.
  for (EActor* actor : CopyActors(grid.GetResults())) {
    EFireObject* other = static_cast<EFireObject*>(actor);
    if (other == nullptr || other->mBurning || other->IsBurnedOut() || !MayHeat(*other)) continue;
    const float distance = (other->mFirePosition - mFirePosition).GetLength();
    // The weight falls linearly and the heat with its square. At distance 300, with the other's
    // inner radius 50 and an outer radius of 500, w is 0.5, so a quarter of the temperature is
    // passed on.
    float w = 1.0f - (distance - other->mInnerRadius) / FireDivisor(mOuterRadius);
    if (w > 1.0f) w = 1.0f;
    if (!(w > 0.0f)) continue;
    // The run time is the factor, so the heat per second does not depend on how often fires run.
    // This fire goes along as source for the starter and the host.
    other->AddEnergy(mTemperature * w * w, dt, this);
  }
}

void EFireObject::DrawHeatLinks() {
  if (gScene == nullptr || !Vision::IsInitialized()) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, mOuterRadius - mInnerRadius, ACTOR_FIREOBJECT)) return;
  for (const EActor* actor : CopyActors(grid.GetResults())) {
    const EFireObject* other = static_cast<const EFireObject*>(actor);
    const float distance = (other->mFirePosition - mFirePosition).GetLength();
    // The same weight as in Spread, but without MayHeat: a line shows reach, not that heat will
    // flow.
    const float w = 1.0f - (distance - other->mInnerRadius) / FireDivisor(mOuterRadius);
    if (!(w > 0.0f)) continue;
    Vision::Game.DrawSingleLine(mFirePosition, other->mFirePosition, VColorRef(255, 0, 0, 255), 1.0f);
    // The thicker yellow half lies at this fire's end and so shows the direction of the link.
    Vision::Game.DrawSingleLine(mFirePosition, (mFirePosition + other->mFirePosition) * 0.5f,
                                VColorRef(255, 255, 0, 255), 3.0f);
  }
}

// ---------------------------------------------------------------- aiming

VisVector_cl EFireObject::GetExtinguishPoint(EActor* unit, int mode, VisVector_cl* direction) {
  VisVector_cl point = mFirePosition;
  VisVector_cl d = unit != nullptr ? unit->GetPosition() - mFirePosition : VisVector_cl();
  // A unit standing on the fire gives no direction to normalise, so the x axis serves instead.
  if (d.GetLength() < 1e-6f)
    d.Set(1.0f, 0.0f, 0.0f);
  else
    d.Normalize();
  if (direction != nullptr) *direction = d;
  // The default point lies on the fire's rim, on the side facing the unit.
  point += d * GetBoundingRadiusXY();
  if (mode != 25 || unit == nullptr) return point;
  const FireEmitter* nearest = nullptr;
  float best = 0.0f;
  const auto search = [&](const std::vector<FireEmitter>& group) {
    for (const FireEmitter& emitter : group) {
      if (emitter.mInstance == nullptr || emitter.mInstance->IsPaused()) continue;
      const float distance = unit->GetDistanceXYToPoint(emitter.mInstance->GetPosition());
      if (nearest == nullptr || distance < best) {
        best = distance;
        nearest = &emitter;
      }
    }
  };
  if (mLargeState == kRunning) search(mLargeEmitters);
  // Small flames are searched only when no large one qualifies. If both are idle or paused, the
  // rim point stands.
  if (nearest == nullptr && mSmallState == kRunning) search(mSmallEmitters);
  if (nearest == nullptr) return point;
  point = nearest->mInstance->GetPosition();
  if (direction != nullptr) *direction = (unit->GetPosition() - point).GetNormalized();
  return point;
}
