// EPerson: what an idle person does of its own accord: a gesture now and
// then, and an unselected doctor or engineer walking to the nearest injured
// person or damaged squad vehicle out of the heat of fires.
#include <cmath>

#include "baselib/core/gamerandom.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"

namespace {

// Dividing by 32767 maps draws from 0 to 32767 onto 0 to 1, both ends included.
float InitiativeRandom() { return static_cast<float>(GameRand()) / 32767.0f; }

// The category is tested first because the cast is valid only for person prototypes.
bool FemalePrototype(const Prototype* prototype) {
  return prototype != nullptr && prototype->mCategory == Prototype::kPersons &&
         static_cast<const PrototypePerson*>(prototype)->mGender == PrototypePerson::GENDER_FEMALE;
}

}  // namespace

void EPerson::UpdateIdleInitiative() {
  const bool takesPart = (IsIdle() || IsWaiting()) && mState == PERSONSTATE_NORMAL && !mArrested &&
                         mEnteredCarID == -1 && mCarrierID == -1 && !mHealing && !mInsideWater &&
                         GetRole() != ROLE_ANIMAL && (IsAnimationFinished() || mIdleAnimation) && !IsPhysicsObject() &&
                         !mHidden;
  if (!takesPart) {
    // Any interruption restarts the wait for a gesture, while mGapeTimer2 merely pauses and keeps
    // its value.
    mGapeTimer = 0.0f;
    return;
  }
  const float step = GetSceneLink().StepLength();
  mGapeTimer += step;
  mGapeTimer2 += step;
  // After 60 seconds each tick has a chance of about 1 in 100, so at 20 ticks per second the
  // gesture comes some 5 seconds later on average. The draw stands last and is made only when the
  // other tests hold.
  if (mEquipment == EQUIP_NONE && mGapeTimer > 60.0f && InitiativeRandom() <= 0.01f) {
    mIdleAnimation = true;
    const PersonRoleInfo* role = GetRoleInfo();
    if (role != nullptr && role->mType == ROLE_CIVILIAN && static_cast<const PersonRoleCivilian*>(role)->IsGazing()) {
      PushActionInterruptAnim(ACTION_INSERT, BLString("gape"), 6.0f, true);
    } else {
      BLString name;
      // Two times in three the name runs from idle02 to idle06, otherwise it is idle10 or idle11.
      if (GameRand() % 3 < 2)
        name.Format("idle0%i", 2 + GameRand() % 5);
      else
        name.Format("idle1%i", GameRand() % 2);
      if (FemalePrototype(mPrototype)) name += "_f";
      PushActionInterruptAnim(ACTION_INSERT, name, true);
    }
    // The timer restarts between -5 and 5, so the next gesture is due after 55 to 65 seconds at
    // the earliest and people drift out of step.
    mGapeTimer = 10.0f * InitiativeRandom() - 5.0f;
  }
  const bool selected = IsSelected();
  // Being selected holds this timer at zero, so a person acts unasked only after more than 10
  // seconds without selection.
  if (selected) mGapeTimer2 = 0.0f;
  if (IsDoctor() && !selected) {
    if (mGapeTimer2 > 10.0f) {
      // Reset even if nobody is found, which limits the search to about once in 10 seconds.
      mGapeTimer2 = 0.0f;
      if (EPerson* patient = FindInjuredToTreat(false)) {
        // The first action starts a new list and the others are appended, so walking, turning and
        // treating follow in that order.
        PushActionMoveToObject(ACTION_NEWLIST, patient, TARGET_TREATMENT, 0);
        PushActionTurnTo(ACTION_APPEND, patient);
        PushActionTreatPerson(ACTION_APPEND, patient, false, true);
      }
    }
    // An unselected doctor stops here and does not go on to look for vehicles, even with the
    // Repair command.
    return;
  }
  if (HasCommand("Repair") && !selected && mGapeTimer2 > 10.0f) {
    mGapeTimer2 = 0.0f;
    if (EVehicle* vehicle = FindVehicleToRepair()) {
      PushActionMoveToObject(ACTION_NEWLIST, vehicle, TARGET_TREATMENT, 0);
      PushActionTurnTo(ACTION_APPEND, vehicle);
      PushActionRepair(ACTION_APPEND, vehicle);
    }
  }
}

EPerson* EPerson::FindInjuredToTreat(bool skipTreated) {
  // With no injured persons counted, the grid search is spared.
  if (GetMissionCounter("Injured Persons") == 0 || gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(mPosition.x, mPosition.y, mPosition.z, mAutoHealDistance, ACTOR_PERSON)) return nullptr;
  const growarray<EActor*> candidates = grid.GetResults();
  EPerson* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    EPerson* c = static_cast<EPerson*>(candidates[i]);
    // The house test compares only whether each of the two is inside a house, not which house it
    // is.
    if (c == nullptr || c == this || c->mState == PERSONSTATE_NORMAL || c->IsDrowning() || c->mHealing ||
        c->mBeingHealed || (skipTreated && c->mTreated) || c->GetRole() == ROLE_ANIMAL || c->IsRescueDog() ||
        c->mCarrierID != -1 || (c->mFlags & OF_BLOCKED) != 0 || (c->mEnteredHouseID != -1) != (mEnteredHouseID != -1) ||
        c->mArrested || c->mEnteredCarID != -1)
      continue;
    const float distance = (c->mPosition - mPosition).GetLength();
    // Distance is tested before heat, so the sum over all fires is made only for a candidate that
    // could win. A nearer person in the heat is passed over and a farther one can still be chosen.
    if (best != nullptr && !(distance < bestDistance)) continue;
    if (GetFireHeatAt(c->mPosition) > 0.0f) continue;
    best = c;
    bestDistance = distance;
  }
  // The distance is checked once more, so the limit does not depend on how exactly the grid cuts
  // its area.
  if (best != nullptr && bestDistance > mAutoHealDistance) return nullptr;
  return best;
}

EVehicle* EPerson::FindVehicleToRepair() {
  if (mEnteredHouseID != -1 || mEnteredCarID != -1 || gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(mPosition.x, mPosition.y, mPosition.z, 1000.0f, ACTOR_VEHICLE)) return nullptr;
  const growarray<EActor*> candidates = grid.GetResults();
  EVehicle* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    EVehicle* v = static_cast<EVehicle*>(candidates[i]);
    // Energy must lie above a tenth of the maximum and below the maximum: of 1000, a vehicle with
    // 100 is left out and one with 101 qualifies.
    if (v == nullptr || v->mHidden || (v->mFlags & OF_HIDDEN) != 0 || v->mDestroyed || v->mRepairing ||
        !(v->mEnergy < v->mMaxEnergy) || !(v->mEnergy > 0.1f * v->mMaxEnergy) || v->IsCivil() ||
        (v->mFlags & OF_BLOCKED) != 0)
      continue;
    const float distance = (v->mPosition - mPosition).GetLength();
    if (best != nullptr && !(distance < bestDistance)) continue;
    if (GetFireHeatAt(v->mPosition) > 0.0f) continue;
    best = v;
    bestDistance = distance;
  }
  if (best != nullptr && bestDistance > 1000.0f) return nullptr;
  return best;
}

// Adds up what the burning fires contribute at a point. The person's own fire object supplies the
// inner radius and is itself left out; without it the heat is 0.
float EPerson::GetFireHeatAt(const VisVector_cl& position) const {
  const EFireObject* own = GetFireObject();
  if (own == nullptr || gScene == nullptr) return 0.0f;
  const EOpenHouse* house = GetEnteredHouse();
  const int32_t houseId = house != nullptr ? mEnteredHouseID : -1;
  float sum = 0.0f;
  const growarray<EFireObject*>& fires = gScene->mBurningFires;
  for (int i = 0; i < fires.GetCount() && i < 16384; ++i) {
    const EFireObject* fire = fires[i];
    // A null entry ends the sum; it is not skipped.
    if (fire == nullptr) break;
    if (!fire->IsFireBurning() || fire == own) continue;
    const EGenericObject* owner = fire->mOwner;
    if (houseId == -1) {
      // Outside houses: no inside fires and none of objects in an open house;
      // a fire without an owner counts, as the fire's own heat rule has it.
      if (fire->mInside || (owner != nullptr && owner->mParentHouseID != -1)) continue;
    } else if (owner != nullptr && owner->mID == houseId) {
      // For a person in a house, fires of the house itself count only if they burn inside. Fires
      // of objects count if the object is in the same house, and ownerless fires count too.
      if (!fire->mInside) continue;
    } else if (owner != nullptr && owner->mParentHouseID != houseId) {
      continue;
    }
    if (!(fire->mOuterRadius > 0.0f)) continue;
    // The weight falls with distance and is squared. Example: distance 500, inner radius 100 and
    // outer radius 800 give w = 1 - 400/800 = 0.5, so a quarter of the temperature is added.
    // Points within the inner radius are capped at 1.
    float w = 1.0f - ((fire->GetFirePosition() - position).GetLength() - own->mInnerRadius) / fire->mOuterRadius;
    if (w >= 1.0f) w = 1.0f;
    if (w <= 0.0f) continue;
    sum += w * w * fire->mTemperature;
  }
  return sum;
}
