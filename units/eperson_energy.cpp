// EPerson: energy from fire, shots, water, police blocks and cars turned into
// damage and remembered for the fire cycle, the dodge it starts, and the
// reaction at the end of each fire cycle until the danger has passed.
#include <algorithm>
#include <cmath>

#include "actions/eactionfindpath.h"
#include "actions/eactioninterruptanim.h"
#include "actions/eactionmove.h"
#include "actions/eactionturnto.h"
#include "actions/eactionwait.h"
#include "baselib/core/gamerandom.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Coinciding points give a zero vector instead of a division by zero. ReceiveEnergy treats such a
// direction as no reason to dodge.
VisVector_cl UnitFrom(const VisVector_cl& from, const VisVector_cl& to) {
  VisVector_cl d = to - from;
  if (d.GetLength() > 0.0f) d.Normalize();
  return d;
}

bool IsZero(const VisVector_cl& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The ground-plane cross product: above 0 when p lies left of a to b.
float SideOfLine(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& p) {
  // With a = (0, 0), b = (10, 0) and p = (5, 2) the result is 10 * 2 - 0 * 5 = 20, so p is on the
  // left.
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Converts degrees to radians and rotates in the ground plane, leaving z alone: (1, 0) turned by
// 90 becomes (0, 1).
VisVector_cl TurnAboutZ(const VisVector_cl& v, float degrees) {
  const float r = degrees * 0.017453292f, c = std::cos(r), s = std::sin(r);
  return VisVector_cl(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

bool FireCycleEnds() {
  const SceneLink& link = GetSceneLink();
  // Without a phase callback, every call counts as the end of a cycle.
  return link.fireCyclePhase == nullptr || link.fireCyclePhase() == 0;
}

}  // namespace

bool EPerson::IsHostage() const { return GetRole() == ROLE_CIVILIAN && GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE; }

bool EPerson::HasReceivedEnergyOfKind(int kind) const {
  for (int i = 0; i < mReceivedEnergies.GetCount(); ++i)
    if (mReceivedEnergies[i].mType == kind) return true;
  return false;
}

void EPerson::GetReceivedEnergy(int index, ReceivedEnergy& out) const {
  // An index out of range leaves the caller's record untouched.
  if (index >= 0 && index < mReceivedEnergies.GetCount()) out = mReceivedEnergies[index];
}

// Needs the hit to have been applied already, since a person still in the normal state is not
// reported. A server books a statistic for the shooter's player, a client does nothing, and
// otherwise the penalty callback runs.
void EPerson::ReportSquadHit(EPerson* shooter) {
  const SceneLink& link = GetSceneLink();
  if (mState == PERSONSTATE_NORMAL || shooter == nullptr || shooter->GetRole() != ROLE_SQUAD) return;
  if ((GetRole() != ROLE_CIVILIAN && GetRole() != ROLE_SQUAD) || IsZombie()) return;
  if (!link.HasGame() || link.isFreeplay == nullptr || !link.isFreeplay()) return;
  if (link.IsClient()) return;
  if (link.IsServer()) {
    if (link.addCommandStatistic != nullptr) link.addCommandStatistic(shooter->mPlayer, 19);
  } else if (link.freeplayApplyCivilInjuredPenalty != nullptr) {
    link.freeplayApplyCivilInjuredPenalty();
  }
}

// Applies the immediate damage, stores what is left as a record for ReactToHits, and may start a
// dodge at once. Records are kept even when no dodge follows, because the cycle end sums them up.
void EPerson::ReceiveEnergy(int type, float amount, EActor* source) {
  const SceneLink& link = GetSceneLink();
  const bool water =
      type == ENERGYTYPE_WATER || type == ENERGYTYPE_WATER_FROM_OUSIDE || type == ENERGYTYPE_WATER_FROM_INSIDE;
  if (type < ENERGYTYPE_UNKNOWN || type > 11) return;
  if (!water && IsOutsideArea()) return;
  // Free play is asked about only for a shot, the one kind it weighs.
  const bool freeplay =
      type == ENERGYTYPE_SHOT && link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
  // Runs before the tests on amount and state, so free play also hears of shots that are then
  // ignored.
  if (freeplay && link.freeplayPenalizeInnocentWounded != nullptr)
    link.freeplayPenalizeInnocentWounded(this, source, type);
  if (type == ENERGYTYPE_FIRE && IsGangster() && IsFleeing()) return;
  if (amount < 0.0f || mState != PERSONSTATE_NORMAL || mIgnoreEnergy > 0) return;
  ReceivedEnergy record;
  record.mType = type;
  record.mAmount = amount;
  const VisVector_cl sourcePosition = source != nullptr ? source->GetPosition() : mPosition;
  // Keeps only what exceeds the resistance: 10 against a resistance of 4 is remembered as 6. False
  // means nothing is left or there is no source to move away from, and the caller then drops the
  // record.
  auto remember = [&](float rest) {
    record.mAmount = rest;
    if (rest <= 0.0f || source == nullptr) return false;
    record.mDirection = UnitFrom(sourcePosition, mPosition);
    record.mSourceID = source->mID;
    return true;
  };
  switch (type) {
    case ENERGYTYPE_UNKNOWN:
      Hurt(INJUREREASON_UNKNOWN, amount, -1);
      if (!remember(amount - mResistance[0])) return;
      break;
    // Fire does not hurt here; ReactToHits adds up the whole cycle's fire first and then decides
    // about damage.
    case ENERGYTYPE_FIRE:
      if (source != nullptr) {
        const VisVector_cl from = source->mType == ACTOR_FIREOBJECT
                                      ? static_cast<EFireObject*>(source)->GetFirePosition()
                                      : source->GetPosition();
        record.mDirection = UnitFrom(from, mPosition);
        record.mSourceID = source->mID;
      }
      break;
    case ENERGYTYPE_SHOT: {
      Hurt(INJUREREASON_SHOT, amount, -1);
      // The state was normal on entry, so a different one now means that this very shot brought
      // the person down.
      if (mState != PERSONSTATE_NORMAL && freeplay && source != nullptr && source->mType == ACTOR_PERSON &&
          static_cast<EPerson*>(source)->GetRole() == ROLE_SQUAD) {
        ReportSquadHit(static_cast<EPerson*>(source));
        mFirstAttackerID = -1000;
      }
      const float rest = amount - mResistance[INJUREREASON_SHOT];
      record.mAmount = rest;
      if (rest <= 0.0f || source == nullptr) return;
      // Both tests of the next case already hold here, so a shot goes on to share its direction
      // handling.
      [[fallthrough]];
    }
    case ENERGYTYPE_SHOTSOUND:
      if (record.mAmount <= 0.0f || source == nullptr) return;
      record.mSourceID = source->mID;
      record.mDirection = UnitFrom(sourcePosition, mPosition);
      // A zero direction keeps the record but rules out a dodge, so these stand their ground.
      // ReactToHits can still mark a gangster as provoked by the shot.
      if (IsGangster() || (GetRole() == ROLE_ANIMAL && GetBehaviour() == BEHAVIOUR_ANIMAL_POLARBEAR))
        record.mDirection.Set(0.0f, 0.0f, 0.0f);
      break;
    case ENERGYTYPE_WATER:
      Hurt(INJUREREASON_ENERGY, amount, -1);
      if (!remember(amount - mResistance[INJUREREASON_ENERGY])) return;
      break;
    case ENERGYTYPE_POLICEBLOCK:
    case 11:
      if (amount <= 0.0f || source == nullptr) return;
      record.mDirection = UnitFrom(sourcePosition, mPosition);
      record.mSourceID = source->mID;
      break;
    case ENERGYTYPE_CARPUSH: {
      if (amount <= 0.0f || source == nullptr) return;
      VisVector_cl d = mPosition - sourcePosition;
      const VisVector_cl c =
          IsModelActorType(source->mType) ? static_cast<EGenericObject*>(source)->mVelocity : VisVector_cl();
      // Pushes the person away from the car and also out of its lane, to the side they are already
      // on. A car at (0, 0) driving along (1, 0) with a person at (5, 2) gives about (0.93, 0.37)
      // + (0, 1), normalized to (0.56, 0.83). For a standing car the direction simply points away
      // from it.
      if (d.GetLength() > 0.0f && c.GetLength() > 0.0f) {
        const VisVector_cl ahead = sourcePosition + c * 1000.0f;
        const VisVector_cl sideways = SideOfLine(sourcePosition, ahead, mPosition) >= 0.0f
                                          ? VisVector_cl(-c.y, c.x, c.z)
                                          : VisVector_cl(c.y, -c.x, -c.z);
        d = d.GetNormalized() + sideways.GetNormalized();
      }
      if (d.GetLength() > 0.0f) d.Normalize();
      record.mDirection = d;
      record.mSourceID = source->mID;
      break;
    }
    default: return;
  }
  mReceivedEnergies.Add(record);
  // While a reaction is running, mResorting is not 0 and the new energy is only recorded;
  // ReactToHits works it into the direction at the cycle end.
  if (IsPhysicsObject() || mResorting != 0 || mState != PERSONSTATE_NORMAL || mArrested || mCarrierID != -1 ||
      mInsideWater || (mNeverResort && type != ENERGYTYPE_WATER) || IsHostage() || IsZero(record.mDirection) ||
      !(record.mAmount > 0.0f))
    return;
  if (record.mAmount > 3.0f) {
    const VisVector_cl target = mPosition + record.mDirection * 250.0f;
    // A shot during an interrupt animation keeps that first action and drops the rest, so the
    // animation can finish before the run. Otherwise the run replaces the whole list.
    if (type == ENERGYTYPE_SHOT && IsCurrentAction(EActionInterruptAnim::kClassName)) {
      while (mActions.GetCount() > 1) mActions.RemoveLast();
      PushActionMove(ACTION_APPEND, target, false);
    } else {
      PushActionMove(ACTION_NEWLIST, target, false);
    }
  } else {
    if (!IsCurrentAction(EActionFindPath::kClassName) && !IsCurrentAction(EActionMove::kClassName)) return;
    // The direction points away from the source, so a dot product below -0.7 means the person is
    // heading roughly towards it, within about 45 degrees. Only then does weak energy stop the
    // walk and turn them to face the source.
    if (record.mDirection.Dot(Facing()) >= -0.7f) return;
    const VisVector_cl back = mPosition - record.mDirection * 100.0f;
    PushActionTurnTo(ACTION_NEWLIST, back.x, back.y, back.z);
  }
  // Marks the reaction as running, with 1 for a police block and 2 for stronger causes. The object
  // path is detached so that it does not compete with the dodge; ReactToHits attaches a path again
  // at the end.
  mResorting = type == ENERGYTYPE_POLICEBLOCK ? 1 : 2;
  SetObjectPath(nullptr, true, 0.0f, false);
}

void EPerson::ReactToHits() {
  if (mState != PERSONSTATE_NORMAL) {
    mResorting = 0;
    return;
  }
  // Between cycle ends, hits just collect in the list.
  if (!FireCycleEnds()) return;
  // Nearly every cycle: nothing hit the person and no push is left from before. Of the whole
  // reaction only a hostage's direction is let go then.
  if (mReceivedEnergies.GetCount() == 0 && mResorting == 0 && mResortStrength == 0.0f &&
      IsZero(mResortDirection * mResortStrength)) {
    if (IsHostage()) mResortDirection.Set(0.0f, 0.0f, 0.0f);
    mResortStrength = 0.0f;
    return;
  }
  float fire = 0.0f, shots = 0.0f;
  for (int i = 0; i < mReceivedEnergies.GetCount(); ++i) {
    const ReceivedEnergy& energy = mReceivedEnergies[i];
    if (energy.mType == ENERGYTYPE_FIRE) fire += energy.mAmount;
    if (energy.mType == ENERGYTYPE_SHOT) shots += energy.mAmount;
    if (IsGangster() && (energy.mType == ENERGYTYPE_SHOT || energy.mType == ENERGYTYPE_CARPUSH))
      static_cast<PersonRoleGangster*>(mRole.get())->mProvoked = true;
  }
  // Small amounts count together: four fire records of 1 make 4 and hurt, while two make 2 and do
  // nothing.
  if (fire > 3.0f) {
    Hurt(INJUREREASON_FIRE, fire, -1);
    // Hurt may have ended the normal state, and then no push may survive from earlier cycles.
    if (mState != PERSONSTATE_NORMAL || IsPhysicsObject()) {
      mResortDirection.Set(0.0f, 0.0f, 0.0f);
      mResortStrength = 0.0f;
    }
  }
  if (IsHostage()) {
    mResortDirection.Set(0.0f, 0.0f, 0.0f);
    mResortStrength = 0.0f;
  }
  // The push fades by 7 a cycle: without new energy 20 becomes 13, then 6, then 0. This is what
  // finally ends the reaction.
  mResortStrength = mResortStrength > 7.0f ? mResortStrength - 7.0f : 0.0f;
  bool flee = false;
  // An unselected, commandable person whose health fell below the threshold flees even if
  // mNeverResort is set, except from shots alone while under a Shoot command.
  if (IsCommandable() && !IsSelected() && mHealth < mResortHealthThreshold)
    flee = fire > 0.0f || (shots != 0.0f && !HasCommand("Shoot"));
  const bool mayReact = !IsPhysicsObject() && mState == PERSONSTATE_NORMAL && !mArrested && mEnteredCarID == -1 &&
                        mCarrierID == -1 && !mInsideWater;
  if (mayReact) {
    // Starts from the faded push of earlier cycles, so new energy bends the course instead of
    // replacing it.
    VisVector_cl v = mResortDirection * mResortStrength;
    int level = 1;
    for (int i = 0; i < mReceivedEnergies.GetCount(); ++i) {
      const ReceivedEnergy& energy = mReceivedEnergies[i];
      if (!(energy.mAmount > 0.0f)) continue;
      if (mNeverResort && energy.mType != ENERGYTYPE_WATER && !flee) continue;
      VisVector_cl direction = energy.mDirection;
      const float length = v.GetLength();
      // Nearly opposite pushes would cancel out and leave the person standing between two dangers.
      // With v = (10, 0), a push of 10 along (-1, 0) would give zero; turned by 55 degrees it
      // gives about (4.3, -8.2), a way out to the side.
      if (length > 0.0f && v.Dot(direction) / length < -0.91f) direction = TurnAboutZ(direction, 55.0f);
      v += direction * energy.mAmount;
      if (energy.mType != ENERGYTYPE_POLICEBLOCK) level = 2;
    }
    if (!IsZero(v)) {
      // The cap bounds how long a reaction can last: from 70, ten cycles without new energy bring
      // it to 0.
      mResortStrength = std::min(v.GetLength(), 70.0f);
      mResortDirection = v.GetNormalized();
    }
    if (mResortStrength > 3.0f) {
      int mode = ACTION_NEWLIST;
      // If a dodge is already finding its way, the new target is queued behind it instead of
      // restarting the search. The path is detached only when the reaction begins here.
      if (mResorting != 0) {
        if (IsCurrentAction(EActionFindPath::kClassName)) mode = ACTION_APPEND;
      } else {
        SetObjectPath(nullptr, true, 0.0f, false);
      }
      mResorting = std::max(mResorting, level);
      VisVector_cl target = mPosition + mResortDirection * 250.0f;
      // Pushes the target through an obstacle to free ground behind it, at most 250 + 20 * 75 =
      // 1750 away. The last position is used even if it still collides.
      if (ERouteFinder* router = ERouteFinder::GetInstance()) {
        // At most 20 steps of 75 beyond the first target.
        for (int step = 0; step < 20 && router->HasCollision(this, target, mRotation, 2, 0.0f); ++step)
          target += mResortDirection * 75.0f;
      }
      // With two path searches already at the head, the last action makes room for the new target,
      // so the queue does not grow with every cycle.
      if (mode == ACTION_APPEND && mActions.GetCount() >= 2) {
        const list<EAction*>& actions = mActions.GetActions();
        const EAction* first = actions.GetHead()->value;
        const EAction* second = actions.GetHead()->next->value;
        if (BLString(first->GetClassName()) == EActionFindPath::kClassName &&
            BLString(second->GetClassName()) == EActionFindPath::kClassName)
          mActions.RemoveLast();
      }
      PushActionMove(mode, target, false);
    }
  }
  // Selecting a commandable person ends the reaction at once, however strong the push still is.
  const bool takenOver = IsCommandable() && IsSelected();
  if ((mResortStrength <= 3.0f || takenOver) && mResorting != 0) {
    // Lowers the threshold for the next flight: at a health of 80 it becomes 56, so the person has
    // to lose another 30 percent first.
    mResortHealthThreshold = mHealth * 0.7f;
    mResorting = 0;
    // Has to be computed before the direction is cleared; it is a point 10 back towards the
    // danger.
    const VisVector_cl lookBack = mPosition - mResortDirection * 10.0f;
    mResortDirection.Set(0.0f, 0.0f, 0.0f);
    mResortStrength = 0.0f;
    if (mArrested || mEnteredCarID != -1 || mCarrierID != -1 || mState != PERSONSTATE_NORMAL || mHidden ||
        (mFlags & OF_HIDDEN) != 0 || IsPhysicsObject())
      return;
    // Someone fleeing goes straight back to the escape path, without looking back or waiting.
    if (IsFleeing()) {
      if (EPath* path = gScene != nullptr ? gScene->GetPathByName(mEscapePath) : nullptr)
        SetObjectPath(path, mPathForward, mPathSpeed, false);
      return;
    }
    // Other actions are not interrupted. The person faces where the danger came from and waits
    // between 3 and 8 before carrying on.
    if (IsIdle() || IsWaiting() || IsCurrentAction(EActionFindPath::kClassName) ||
        IsCurrentAction(EActionMove::kClassName)) {
      PushActionTurnTo(ACTION_NEWLIST, lookBack.x, lookBack.y, lookBack.z);
      PushActionWait(ACTION_APPEND, 3.0f + 5.0f * static_cast<float>(GameRand()) / 32767.0f);
      UpdateIdleAnimation();
    }
    if (mStandardPath.Length() > 0) SetObjectPathNamed(mStandardPath.Text(), mPathForward, mPathSpeed, false);
  }
}
