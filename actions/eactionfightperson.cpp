/*
 * Runs a fist fight as an action stepped by Update: the owner closes in by turning, starts the
 * punching animation, then hits the victim once per step. The victim is kept by id and looked up
 * in gScene at each step, so a person who has left the scene ends the action. mFirstStep separates
 * the setup from the punches, and mOutOfReachTime counts how long the victim has been too far
 * away.
 */
#include "actions/eactionfightperson.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Only x and y count, so height differences do not affect the heading. The result is in degrees,
// from -180 to 180.
float FightPersonHeadingDegrees(const VisVector_cl& facing) {
  return std::atan2(facing.y, facing.x) * 57.29577951f;
}

}  // namespace

unsigned char EActionFightPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionFightPerson::Init(EGenericObject* owner, EGenericObject* victim, bool counterAttack, float damage,
                              bool counterIfArrester) {
  // SetOwner runs before owner->mType is read, and a null victim is refused before its type is
  // looked at.
  if (victim == nullptr || !std::isfinite(damage) || !SetOwner(owner) || owner->mType != ACTOR_PERSON ||
      victim->mType != ACTOR_PERSON)
    return false;
  mFirstStep = true;
  mStepCount = 0;
  mOutOfReachTime = 0.0f;
  mTargetId = victim->mID;
  mCounterAttack = counterAttack;
  mDamage = damage;
  mCounterIfArrester = counterIfArrester;
  return true;
}

int EActionFightPerson::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* owner = static_cast<EPerson*>(mOwner);
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (victim == nullptr) return UPDATE_ABORT;
  if (owner->GetBoundingRadiusDistXYToObject(victim) > kReach) {
    // The time is tested before it is added: with steps of 0.25 the fight runs on through four
    // steps out of reach and ends at the fifth. A step back in reach sets the time to 0 again.
    if (mOutOfReachTime >= kOutOfReachTime) {
      owner->UpdateIdleAnimation();
      return UPDATE_DONE;
    }
    mOutOfReachTime += GetSceneLink().StepLength();
    mFirstStep = false;
    return UPDATE_RUNNING;
  }
  mOutOfReachTime = 0.0f;
  const VisVector_cl d = victim->mPosition - owner->mPosition;
  // With both persons on nearly the same spot there is no usable direction, so the turn is
  // skipped.
  if (d.GetLength() > 0.01f) {
    const float towards = FightPersonHeadingDegrees(d);
    const float facing = FightPersonHeadingDegrees(owner->mRotation.GetColumn(0));
    if (std::fabs(VisMath_cl::CalcAngleDifference(facing, towards)) > 5.0f) {
      owner->PushActionTurnTo(ACTION_INSERT, victim);
      return UPDATE_RUNNING;
    }
  }
  if (mFirstStep) {
    // The fight pushed onto the victim passes counterAttack as false, otherwise the two would keep
    // pushing fights onto each other. It passes true for counterIfArrester, so it is answered only
    // if the owner has the Arrest command.
    if (mCounterAttack || (mCounterIfArrester && victim->HasCommand("Arrest")))
      victim->PushAction<EActionFightPerson>(ACTION_NEWLIST, owner, false, 1.0f, true);
    if (owner->mEquipment != EQUIP_NONE) owner->RemoveEquipment();
    owner->SetAnimation(BLString("fistfight02"), true, false, false);
    mFirstStep = false;
    return UPDATE_RUNNING;
  }
  ++mStepCount;
  victim->Hurt(INJUREREASON_ENERGY, float(GameRand() % 5) * mDamage, -1);
  // The roll gives 0 to 4 times mDamage, so this compares the hardest possible punch with the
  // victim's resistance; at mDamage 1 a resistance of 5 aborts the fight.
  if (4.0f * mDamage < victim->mResistance[INJUREREASON_ENERGY]) return UPDATE_ABORT;
  if (victim->GetState() != EPerson::PERSONSTATE_NORMAL) {
    owner->UpdateIdleAnimation();
    victim->UpdateInjuredAnimation();
    return UPDATE_DONE;
  }
  if (victim->IsIdle()) {
    if (victim->IsAnimationFinished())
      victim->UpdateIdleAnimation();
    else if (mStepCount % 20 == 0)
      victim->SetAnimation(BLString("becomeshot"), true, false, false);
  }
  return UPDATE_RUNNING;
}

void EActionFightPerson::End(bool aborted) {
  (void)aborted;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (victim != nullptr && victim->IsIdle() && !victim->IsInjured()) victim->UpdateIdleAnimation();
}

void EActionFightPerson::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionFightPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFirstStep);
  archive.Write(static_cast<int>(mStepCount));
  archive.Write(mCounterAttack);
  archive.Write(mCounterIfArrester);
  archive.Write(mOutOfReachTime);
  return archive.Write(mDamage) != 0;
}

// The values are read in the order SerializeTo writes them and go into locals first, so a short or
// non-finite record leaves this class's fields as they were.
bool EActionFightPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, steps = 0;
  bool first = true, counter = false, counterIfArrester = false;
  float outOfReach = 0.0f, damage = 1.0f;
  if (!in.Int(target, "the victim") || !in.Bool(first, "the first step") || !in.Int(steps, "the step count") ||
      !in.Bool(counter, "the counter-attack flag") || !in.Bool(counterIfArrester, "the arrester flag") ||
      !in.Float(outOfReach, "the time out of reach") || !in.Float(damage, "the damage"))
    return false;
  if (!std::isfinite(outOfReach) || !std::isfinite(damage)) return in.Fail("a value is not a number");
  mTargetId = target;
  mFirstStep = first;
  mStepCount = steps;
  mCounterAttack = counter;
  mCounterIfArrester = counterIfArrester;
  mOutOfReachTime = outOfReach;
  mDamage = damage;
  return true;
}
