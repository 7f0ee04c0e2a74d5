// PersonRoleCivilian: the civilian step by behaviour: strolling to waiting
// points, gazing, waiting for taxis and buses, driving, panic and zombies.
#include <cmath>

#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "actions/eactionmove.h"
#include "actions/eactionswitchanim.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/geometryhelpers.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace civilianthink {

float DistanceXY(const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Rounded to the nearest whole number, with 20 when the step length is not positive: 0.05 gives
// 20.
int TicksPerSecond() {
  const float step = GetSceneLink().StepLength();
  return step > 0.0f ? static_cast<int>(1.0f / step + 0.5f) : 20;
}

}  // namespace civilianthink

PersonRoleCivilian::~PersonRoleCivilian() {
  // Looked up again: the point is only touched while the scene still holds it.
  WaitingPoint* point = gScene != nullptr && mWaitingPoint != nullptr ? gScene->GetWaitingPoint(mWaitingPointID) : nullptr;
  if (point != nullptr && point == mWaitingPoint && mOwner != nullptr) point->RemovePerson(mOwner);
  mWaitingPointID = -1;
  mWaitingPoint = nullptr;
}

void PersonRoleCivilian::SetWaitingPoint(WaitingPoint* point) {
  EPerson* p = mOwner;
  // Has to run before mWaitingPoint is overwritten, since it asks whether a point was bound until
  // now. A gazer that is arrested, in a car, not in the normal state or under physics gets no
  // path.
  if (point == nullptr && mBehaviour == BEHAVIOUR_CIVILIAN_GAZER && mWaitingPoint != nullptr && p != nullptr &&
      !p->mArrested && p->mEnteredCarID == -1 && p->mState == EPerson::PERSONSTATE_NORMAL && !p->IsPhysicsObject() &&
      p->mStandardPath.Length() > 0)
    p->SetObjectPathNamed(p->mStandardPath.Text(), true, 0.0f, false);
  mWaitingPoint = point;
  // Pointer and id change together, because the destructor finds the point by its id and compares
  // the result with the pointer.
  mWaitingPointID = point != nullptr ? point->mID : -1;
  mAtWaitingPoint = false;
}

void PersonRoleCivilian::Release() {
  if (mWaitingPoint != nullptr && mOwner != nullptr) mWaitingPoint->RemovePerson(mOwner);
  mWaitingPoint = nullptr;
  mWaitingPointID = -1;
  mAtWaitingPoint = false;
}

bool PersonRoleCivilian::Think() {
  if (mOwner == nullptr) return false;
  // Waits hold up every behaviour, so the pauses queued by the steps below run out before the next
  // decision is made.
  if (mOwner->IsWaiting()) return true;
  switch (mBehaviour) {
    case BEHAVIOUR_CIVILIAN_NORMAL: return VisitWaitingPoints(0);
    case BEHAVIOUR_CIVILIAN_GAZER: return ThinkGazer();
    case BEHAVIOUR_CIVILIAN_TAXIUSER: return ThinkPassenger(true);
    case BEHAVIOUR_CIVILIAN_BUSUSER: return ThinkPassenger(false);
    case BEHAVIOUR_CIVILIAN_DRIVER: return ThinkDriver();
    case BEHAVIOUR_CIVILIAN_PANIC: return ThinkPanic();
    case BEHAVIOUR_CIVILIAN_ZOMBIE: return ThinkZombie();
    // Hostages end up here too: they take no step of their own.
    default: return true;
  }
}

// ---------------------------------------------------------------- gazers

bool PersonRoleCivilian::ThinkGazer() {
  EPerson* p = mOwner;
  if (mWaitingPoint != nullptr) {
    const bool free = p->mState == EPerson::PERSONSTATE_NORMAL && !p->mArrested && p->mEnteredCarID == -1 &&
                      !p->IsResorting() && !p->IsPhysicsObject();
    if (free) {
      if (!mAtWaitingPoint) {
        // Measured in the plane from the edge of the person's bounding circle. With a radius of
        // 300, a location counts as reached at any d below 300, while a target is watched from its
        // rim, at d from 250 to 350.
        const float d = civilianthink::DistanceXY(p->mPosition, mWaitingPoint->GetPointPosition()) - p->GetBoundingRadiusXY();
        const float r = mWaitingPoint->GetRadius();
        if ((mWaitingPoint->mKind == WaitingPoint::kGazerLocation && d < r) ||
            (mWaitingPoint->mKind == WaitingPoint::kGazerTarget && std::fabs(d - r) <= 50.0f))
          mAtWaitingPoint = true;
      }
      if (p->GetCurrentPath() == nullptr) {
        if (p->IsIdle() && mAtWaitingPoint) {
          // Renewed each time the queue runs empty, so a gazer that has arrived stays for 5 to 10
          // seconds at a time.
          const float wait = (RandomFloat() + 1.0f) * 5.0f;
          p->PushActionWait(ACTION_NEWLIST, wait);
        }
        return true;
      }
      // A script sent the gazer along a path: it leaves its point at once.
      p->SetObjectPath(nullptr, true, 0.0f, false);
    }
    // Reached when the gazer is no longer free or was given a path. Leaving the point's list here
    // lets a later step look for a point again.
    Release();
    return true;
  }
  if (!FindGazerPoint()) return VisitWaitingPoints(0);
  return true;
}

bool PersonRoleCivilian::FindGazerPoint() {
  EPerson* p = mOwner;
  if (!IsOwnerFree() || p->IsWaiting()) return false;
  static growarray<EActor*> points;
  CollectNear(0.0f, ACTOR_WAITINGPOINT, points);
  WaitingPoint* best = nullptr;
  float bestDistance = 1e30f;
  for (int i = 0; i < points.GetCount(); ++i) {
    WaitingPoint* w = static_cast<WaitingPoint*>(points[i]);
    if (!w->IsActive() || (w->mKind != WaitingPoint::kGazerLocation && w->mKind != WaitingPoint::kGazerTarget))
      continue;
    const float d = civilianthink::DistanceXY(p->mPosition, w->GetPointPosition()) - p->GetBoundingRadiusXY();
    // Each point sets its own reach through its catchment radius, so a near point with a small
    // catchment can lose to a farther one with a large catchment.
    if (d <= w->GetCatchmentRadius() && d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  if (best == nullptr) return false;
  mWaitingPointID = -1;
  const float r = best->GetRadius();
  const VisVector_cl& centre = best->GetPointPosition();
  const bool location = best->mKind == WaitingPoint::kGazerLocation;
  // For a location the view goes along the point's direction, two radii out. With a unit direction
  // and a radius of 200 that is 400 from the centre, so it lies ahead of any stand inside the
  // circle.
  const VisVector_cl look = location ? centre + best->GetDirection() * (2.0f * r) : centre;
  // Already well placed: up to 50 outside a location's circle, or within 50 of a target's rim. The
  // person then turns and waits 3 seconds without walking, and a busy one is not disturbed.
  if (bestDistance <= r + 50.0f && (location || bestDistance > r - 50.0f)) {
    if (p->HasAnyAction()) return true;
    p->PushActionTurnTo(ACTION_APPEND, look.x, look.y, look.z);
    p->PushActionWait(ACTION_APPEND, 3.0f);
    return true;
  }
  p->GetActionList()->EndAll(true);
  p->ClearActions();
  p->SetObjectPath(nullptr, true, 0.0f, false);
  VisVector_cl stand;
  if (location) {
    VisVector_cl away;
    away.x = RandomFloat() - 0.5f;
    away.y = RandomFloat() - 0.5f;
    away.z = 0.0f;
    // The length is checked because a zero vector cannot be normalized; the stand is then the
    // centre itself.
    if (away.GetLength() > 0.0f) away.Normalize();
    const float distance = RandomFloat() * r;
    stand = centre + away * distance;
  } else {
    VisVector_cl towards(p->mPosition.x - centre.x, p->mPosition.y - centre.y, 0.0f);
    if (towards.GetLength() > 0.0f) towards.Normalize();
    // The stand is where the line from the centre to the person meets the rim. With the centre at
    // (0, 0), a radius of 300 and the person at (600, 0) it is (300, 0).
    stand = centre + towards * r;
  }
  if (gScene != nullptr)
    stand.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(stand.x, stand.y, stand.z + 150.0f));
  const float first = RandomFloat() * 4.0f;
  p->PushActionWait(ACTION_NEWLIST, first);
  p->PushActionMove(ACTION_APPEND, stand, false);
  p->PushActionTurnTo(ACTION_APPEND, look.x, look.y, look.z);
  const float stay = RandomFloat() * 10.0f + 15.0f;
  p->PushActionWait(ACTION_APPEND, stay);
  // The old point's list is left before the pointer is replaced; afterwards the old point could
  // not be reached from here.
  if (mWaitingPoint != nullptr) mWaitingPoint->RemovePerson(p);
  mWaitingPoint = best;
  mWaitingPointID = best->mID;
  // A gazer joins the list when it picks the point, whereas ThinkPassenger adds a passenger only
  // on arrival.
  best->AddPerson(p);
  return true;
}

// ---------------------------------------------------------------- taxi and bus users

bool PersonRoleCivilian::ThinkPassenger(bool taxi) {
  EPerson* p = mOwner;
  if (p->mEnteredCarID != -1) {
    mWaitingPoint = nullptr;
    mWaitingPointID = -1;
    mAtWaitingPoint = false;
    EVehicle* car = p->GetEnteredCar();
    // A passenger gets out of a smoking vehicle and turns into a normal civilian, so it does not
    // look for another stop.
    if (car != nullptr && car->mSmoking) {
      p->PushActionLeaveCar(ACTION_NEWLIST, car);
      mBehaviour = BEHAVIOUR_CIVILIAN_NORMAL;
    }
    return true;
  }
  // On a path the search is repeated in every step, so the binding moves on to whichever stop is
  // nearest. Off the path it runs only for an idle person without a stop.
  if (p->GetCurrentPath() != nullptr || (mWaitingPoint == nullptr && p->IsIdle())) {
    if (!FindStop(taxi)) return false;
    if (p->GetCurrentPath() != nullptr && mWaitingPoint != nullptr &&
        (p->mPosition - mWaitingPoint->GetPointPosition()).GetLength() < mWaitingPoint->GetRadius()) {
      // The path has brought the person within the stop's radius. The standard path is emptied as
      // well, so that it cannot be resumed by name, and the next step finds no path and goes on to
      // the arrival test below.
      p->SetObjectPath(nullptr, true, 0.0f, false);
      p->mStandardPath = BLWString();
      p->ClearActions();
    }
    return true;
  }
  if (mAtWaitingPoint || mWaitingPoint == nullptr) return true;
  const float d = (p->mPosition - mWaitingPoint->GetPointPosition()).GetLength();
  // Bus users arrive with the edge of their body, taxi users with their centre: at a radius of 100
  // and a body radius of 30 the reach is 130 or 100.
  const float reach = mWaitingPoint->GetRadius() + (taxi ? 0.0f : p->GetBoundingRadiusXY());
  if (d < reach) {
    mAtWaitingPoint = true;
    mWaitingPoint->AddPerson(p);
  }
  return true;
}

bool PersonRoleCivilian::FindStop(bool taxi) {
  EPerson* p = mOwner;
  // Queued actions rule out a search unless they come with a path, since a person walking its path
  // may still be bound to a stop.
  if (p->mState != EPerson::PERSONSTATE_NORMAL || p->mArrested || p->mCarrierID != -1 || p->mEnteredCarID != -1 ||
      p->IsPhysicsObject() || (p->HasAnyAction() && p->GetCurrentPath() == nullptr) || gScene == nullptr)
    return false;
  const int kind = taxi ? WaitingPoint::kTaxiStation : WaitingPoint::kBusStop;
  WaitingPoint* best = nullptr;
  float bestDistance = 0.0f;
  // Walks all points of the scene without a distance limit, unlike the gazer's search with its
  // catchment.
  for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n)) {
    WaitingPoint* w = n->value;
    if (w == nullptr || !w->IsActive() || w->mKind != kind) continue;
    const float d = (p->mPosition - w->GetPointPosition()).GetLength();
    if (best == nullptr || d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  if (best == nullptr) return false;
  if (bestDistance < 10.0f) {
    if (p->IsIdle()) p->PushActionWait(ACTION_APPEND, 2.0f);
    return true;
  }
  // The person keeps its path and is merely bound to the stop; ThinkPassenger ends the path once
  // it leads close enough.
  if (p->GetCurrentPath() != nullptr) {
    mWaitingPoint = best;
    mWaitingPointID = best->mID;
    return true;
  }
  p->GetActionList()->EndAll(true);
  p->ClearActions();
  p->SetObjectPath(nullptr, true, 0.0f, false);
  VisVector_cl away;
  away.x = RandomFloat() - 0.5f;
  away.y = RandomFloat() - 0.5f;
  away.z = RandomFloat() - 0.5f;
  if (away.GetLength() > 0.0f) away.Normalize();
  const float distance = RandomFloat() * best->GetRadius();
  const VisVector_cl stand = best->GetPointPosition() + away * distance;
  const float first = RandomFloat() * 4.0f + 3.0f;
  p->PushActionWait(ACTION_NEWLIST, first);
  p->PushActionMove(ACTION_APPEND, stand, false);
  const VisVector_cl look = best->GetPointPosition() + best->GetDirection() * (taxi ? 1000.0f : 800.0f);
  p->PushActionTurnTo(ACTION_APPEND, look.x, look.y, look.z);
  mWaitingPoint = best;
  mWaitingPointID = best->mID;
  return true;
}

bool PersonRoleCivilian::FindTaxiStation() { return FindStop(true); }
bool PersonRoleCivilian::FindBusStop() { return FindStop(false); }

// ---------------------------------------------------------------- drivers

bool PersonRoleCivilian::ThinkDriver() {
  EPerson* p = mOwner;
  if (p->mState != EPerson::PERSONSTATE_NORMAL || mDriverVehicle == nullptr || mDriverVehicle->mDestroyed ||
      p->IsPhysicsObject())
    return true;
  // mBehaviourState drives a cycle: 0 waits until the driver is out and idle with the vehicle at a
  // stopping point, 1 lets the 30 second wait pass, 2 starts the stop's path, and 3 sends the
  // driver back to the vehicle when the path is done.
  switch (mBehaviourState) {
    case 0:
      if (p->mEnteredCarID == -1 && p->IsIdle()) {
        if (EStoppingPoint* stop = mDriverVehicle->GetCurrentStoppingPoint()) {
          mDriverPath = stop->GetPath();
          p->PushActionWait(ACTION_APPEND, 30.0f);
          mBehaviourState = 1;
        }
      }
      break;
    case 1:
      if (p->IsIdle()) mBehaviourState = 2;
      break;
    case 2:
      p->SetObjectPath(mDriverPath, true, 0.0f, false);
      mBehaviourState = 3;
      break;
    case 3:
      if (p->IsIdle()) {
        p->PushActionMoveToObject(ACTION_APPEND, mDriverVehicle, TARGET_PASSENGERDOOR, 0);
        p->PushActionEnterCar(ACTION_APPEND, mDriverVehicle);
        // Setting 0 at once is harmless to the queued boarding: state 0 acts only on an idle
        // driver outside a car, so the next round begins after getting out again.
        mBehaviourState = 0;
      }
      break;
    case 4:
      if (p->mEnteredCarID != -1) mBehaviourState = 0;
      break;
    default: break;
  }
  return true;
}

// ---------------------------------------------------------------- panic

bool PersonRoleCivilian::ThinkPanic() {
  EPerson* p = mOwner;
  const bool busyHead = p->IsCurrentAction("EActionWait") || p->IsCurrentAction("EActionMove") ||
                        p->IsCurrentAction("EActionSwitchAnim");
  if (busyHead && !p->IsIdle()) {
    // A move that is current but makes no progress does not count as busy; otherwise a blocked
    // person would stay stuck on its old target.
    const bool stalledMove = p->IsCurrentAction("EActionMove") && !p->mMoving;
    if (!stalledMove) return true;
  }
  // Offsets run from -250 to 249 on each axis, so the run ends within a square around the person.
  const int dx = GameRand() % 500 - 250;
  const int dy = GameRand() % 500 - 250;
  VisVector_cl target = p->mPosition + VisVector_cl(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router != nullptr && router->FindAvailablePosition(p, target, 50.0f, 0))
    p->PushActionMove(ACTION_NEWLIST, target, true);
  // Two draws in 20, or 10 percent. The waving is appended, so it comes after the run queued
  // above.
  if (GameRand() % 20 < 2) {
    p->PushActionSwitchAnim(ACTION_APPEND, BLString("wavehelp"));
    p->PushActionWait(ACTION_APPEND, 2.0f);
  }
  return true;
}

// ---------------------------------------------------------------- zombies

bool PersonRoleCivilian::IsZombieVictim(const EPerson* other) const {
  if (other == nullptr || other == mOwner || other->GetRole() != ROLE_CIVILIAN || other->IsZombie()) return false;
  if (other->mState != EPerson::PERSONSTATE_NORMAL || other->mHidden || (other->mFlags & OF_HIDDEN) != 0 ||
      (other->mFlags & OF_BLOCKED) != 0 || other->mArrested || other->mCarrierID != -1)
    return false;
  if (other->mEnteredHouseID != -1) {
    EOpenHouse* house = other->GetEnteredHouse();
    if (house == nullptr || !house->HasGroundEntrance()) return false;
  }
  const Prototype* prototype = other->mPrototype;
  // The category has to be checked before the cast, because only a person prototype has a gender
  // to read.
  if (prototype != nullptr && prototype->mCategory == Prototype::kPersons &&
      static_cast<const PrototypePerson*>(prototype)->mGender == PrototypePerson::GENDER_CHILD)
    return false;
  return true;
}

bool PersonRoleCivilian::ThinkZombie() {
  EPerson* p = mOwner;
  // A zombie is not left injured: it is killed, and its body disappears after a wait of 2 seconds.
  if (p->mState == EPerson::PERSONSTATE_INJURED || p->mState == EPerson::PERSONSTATE_COMATOSE) {
    p->Kill(INJUREREASON_UNKNOWN, nullptr);
    p->PushActionWait(ACTION_NEWLIST, 2.0f);
    p->PushActionDisappear(ACTION_APPEND, 5.0f, 1.0f, 1);
    return true;
  }
  if (p->mArrested || p->mEnteredCarID != -1 || p->IsResorting() || p->IsPhysicsObject()) return true;
  // Scaled by the step rate so that each sound comes about once in 18 seconds on average. At 20
  // steps a second n is below 360, and 4 and 8 are one draw each.
  const int n = GameRand() % (18 * civilianthink::TicksPerSecond());
  if (n == 4) {
    p->PlayReasonSample("zombie", p->GetVoiceNumber());
  } else if (n == 8) {
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/zombie_walking.wav"), p->mPosition.x, p->mPosition.y,
                           p->mPosition.z, false);
  }
  if (p->HasAnyAction() && gScene != nullptr) {
    // For zombies mBehaviourState holds the victim's id, not a stage as for drivers. A busy zombie
    // keeps its victim while that person exists within 2500; otherwise a new one is chosen.
    EPerson* victim = gScene->GetPerson(mBehaviourState);
    if (victim != nullptr && p->GetBoundingRadiusDistXYToObject(victim) <= 2500.0f) return true;
  }
  static growarray<EActor*> near;
  CollectNear(2500.0f, ACTOR_PERSON, near);
  static growarray<EPerson*> victims;
  // The list is static and shared by all zombies, so the previous caller's victims must be removed
  // first.
  victims.Clear();
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* other = static_cast<EPerson*>(near[i]);
    if (IsZombieVictim(other)) victims.Add(other);
  }
  if (victims.GetCount() == 0) return true;
  // Picked at random rather than by distance, which lets zombies side by side go after different
  // people. The empty list was ruled out above, so the modulus is above 0.
  EPerson* victim = victims[GameRand() % victims.GetCount()];
  // Starts a new list that follows the victim by route; the move to touching distance and the bite
  // are appended and depend on this order.
  p->PushAction<EActionFindPath>(ACTION_NEWLIST, victim, int(TARGET_FOLLOW), 0, 25, 250.0f);
  p->PushActionMoveToObject(ACTION_APPEND, victim, TARGET_TOUCHPERSON, 0);
  p->PushActionZombieBite(ACTION_APPEND, victim);
  mBehaviourState = victim->mID;
  return true;
}
