// PersonRoleSquad: what squad members do of their own accord: the rescue
// dog's search and bark, a firefighter's own extinguishing, returning fire.
#include <cmath>

#include "actions/eactioninterruptanim.h"
#include "actions/eactionlist.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolesquad.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/polygon.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace squadthink {

// The dog's distance to a find: height differences count twice.
float DogDistance(const VisVector_cl& a, const VisVector_cl& b) {
  // Height is doubled before squaring. An offset of 30, 40 and 25 in height gives sqrt(900 + 1600
  // + 2500) = 70.7 instead of 55.9, so of two finds equally far away the one nearer the dog's own
  // level wins.
  const float dx = a.x - b.x, dy = a.y - b.y, dz = 2.0f * (a.z - b.z);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

constexpr int kMaxDogLegDraws = 20;

}  // namespace squadthink

// A vehicle counts while it is not destroyed and encloses a person. A person counts only in a
// state other than normal and while nobody treats, heals or carries them. mFoundByDog, set by
// ThinkDog on arrival, keeps a person already found out of later searches.
bool PersonRoleSquad::IsDogFind(const EActor* actor) const {
  if (actor == nullptr || actor == mOwner) return false;
  if (actor->mType == ACTOR_VEHICLE) {
    const EVehicle* vehicle = static_cast<const EVehicle*>(actor);
    return !vehicle->mDestroyed && vehicle->GetEnclosedPerson() != nullptr;
  }
  if (actor->mType != ACTOR_PERSON) return false;
  const EPerson* person = static_cast<const EPerson*>(actor);
  if (person->mState == EPerson::PERSONSTATE_NORMAL || person->mFoundByDog || person->mEnteredCarID != -1 ||
      person->GetContainerObject() != nullptr || person->mHealing || person->mTreated || person->mCarrierID != -1)
    return false;
  // Someone inside a house is a find only if the house is known and has a ground entrance.
  if (person->mEnteredHouseID != -1) {
    EOpenHouse* house = person->GetEnteredHouse();
    if (house == nullptr || !house->HasGroundEntrance()) return false;
  }
  return !(person->GetRole() == ROLE_ANIMAL && person->GetBehaviour() == BEHAVIOUR_ANIMAL_ATTACKINGWOLF);
}

// Returns the next value of mDogState: 3 to go on searching, 4 once the approach to a find is
// queued.
int PersonRoleSquad::DogSearch() {
  EPerson* p = mOwner;
  // One list serves all dogs, so its contents hold only until the next search.
  static growarray<EActor*> near;
  CollectNear(mDogSearchRadius, ACTOR_PERSON | ACTOR_VEHICLE, near);
  EGenericObject* best = nullptr;
  // Starting at the radius with a strict comparison also drops finds that the doubled height
  // pushes out. With a radius of 1000, one 600 away and 450 up measures 1082 and is left out,
  // though it is 750 away in a straight line.
  float bestDistance = mDogSearchRadius;
  for (int i = 0; i < near.GetCount(); ++i) {
    if (!IsDogFind(near[i])) continue;
    EGenericObject* candidate = static_cast<EGenericObject*>(near[i]);
    const float d = squadthink::DogDistance(p->mPosition, candidate->mPosition);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  if (best == nullptr) return 3;
  // The id is kept rather than the pointer: ThinkDog looks the object up anew on each think and
  // copes with a null result.
  mDogTargetID = best->mID;
  // Put in front one after another: they run wait, walk, turn, dig, bark.
  p->PushActionSwitchAnim(ACTION_INSERT, BLString("bark"));
  p->PushActionDogDig(ACTION_INSERT, 3.0f);
  p->PushActionTurnTo(ACTION_INSERT, best);
  p->PushActionMoveToObject(ACTION_INSERT, best, TARGET_ANY, 150);
  p->PushActionWait(ACTION_INSERT, 1.0f);
  return 4;
}

void PersonRoleSquad::DogWander() {
  EPerson* p = mOwner;
  const Polygon* area = gScene != nullptr ? &gScene->GetAreaPolygon() : nullptr;
  const bool bounded = area != nullptr && area->GetVertexCount() > 0;
  // Outside the area nothing is queued, so the dog stays idle and state 3 searches again on the
  // next think.
  if (bounded && !area->IsInside(p->mPosition.x, p->mPosition.y)) return;
  if (mDogFollowDirection) {
    const VisVector_cl target = p->mPosition + mDogDirection.GetColumn(0) * 500.0f;
    p->PushActionWait(ACTION_NEWLIST, 1.0f);
    p->PushActionMove(ACTION_APPEND, target, false);
    // The given direction is good for one leg of 500; later legs are drawn at random.
    mDogFollowDirection = false;
    return;
  }
  // A leg of 200 to 600 inside the area; an area too small for one after a
  // bounded number of draws leaves the dog waiting.
  for (int draw = 0; draw < squadthink::kMaxDogLegDraws; ++draw) {
    // The factor turns degrees into radians. Angle 0 points along positive y; draws of 0.25 and
    // 0.5 give 90 degrees and a length of 400, a target 400 toward negative x.
    const float angle = RandomFloat() * 360.0f * 0.017453292f;
    const float length = RandomFloat() * 400.0f + 200.0f;
    const VisVector_cl target = p->mPosition + VisVector_cl(-std::sin(angle), std::cos(angle), 0.0f) * length;
    if (!bounded || area->IsInside(target.x, target.y)) {
      // The wait must come first: it starts a new list, and would throw the move away if it were
      // pushed after it.
      p->PushActionWait(ACTION_NEWLIST, 1.0f);
      p->PushActionMove(ACTION_APPEND, target, false);
      return;
    }
  }
  p->PushActionWait(ACTION_NEWLIST, 1.0f);
}

// A state machine run once per think: 3 searches, 4 waits for the queued approach to end, 5 checks
// the arrival, 6 barks. Other values do nothing in the switch.
void PersonRoleSquad::ThinkDog() {
  EPerson* p = mOwner;
  // Both are set again on each think, so a change made elsewhere does not last.
  p->SetCommandable(false);
  p->mCommandLocked = true;
  // State 2 has no case below, so an arrested dog neither searches nor barks.
  if (p->mArrested) mDogState = 2;
  // Runs before the switch, so a bark still sounding when state 6 is left gets stopped on the next
  // think. Only ids above 0 are stopped.
  if (mDogState != 6 && mBarkSound > 0) {
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mBarkSound);
    mBarkSound = -1;
  }
  EGenericObject* target = gScene != nullptr && mDogTargetID != -1 ? gScene->GetObject(mDogTargetID) : nullptr;
  switch (mDogState) {
    case 3:
      if (p->IsIdle()) {
        mDogState = DogSearch();
        // The second idle test tells whether DogSearch queued an approach; DogWander starts a new
        // list and would replace it.
        if (p->IsIdle()) DogWander();
      }
      break;
    case 4:
      if (p->IsIdle()) mDogState = 5;
      break;
    case 5:
      if (target == nullptr) {
        mDogState = 3;
      } else if (p->GetBoundingRadiusDistXYToObject(target) < 200.0f) {
        if (target->mType == ACTOR_PERSON) {
          EPerson* found = static_cast<EPerson*>(target);
          found->mFoundByDog = true;
          if ((found->mFlags & OF_HIDDEN) != 0) found->ClearFlag(OF_HIDDEN);
        } else if (target->mType == ACTOR_VEHICLE) {
          if (EPerson* trapped = static_cast<EVehicle*>(target)->GetEnclosedPerson()) trapped->mFoundByDog = true;
        }
        // A timer of zero makes the first bark sound on the next think, without the usual pause.
        mBarkTimer = 0.0f;
        mDogState = 6;
      } else {
        mDogState = 3;
      }
      break;
    case 6: {
      // Barking goes on until the target is gone, is more than 200 away, or is a vehicle that no
      // longer encloses anyone.
      const bool lost = target == nullptr || p->GetBoundingRadiusDistXYToObject(target) > 200.0f ||
                        (target->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(target)->HasEnclosedPerson());
      if (lost) {
        p->UpdateIdleAnimation();
        mDogState = 3;
        break;
      }
      // After a bark the timer restarts at 5; with steps of 0.5 the next one sounds ten steps
      // later.
      mBarkTimer -= GetSceneLink().StepLength();
      if (mBarkTimer <= 0.0f) {
        ESoundPlayer* sounds = ESoundPlayer::GetInstance();
        mBarkSound = sounds != nullptr ? sounds->PlaySample3D(BLWString(u"mod:Audio/FX/animals/doggy01.wav"),
                                                              p->mPosition.x, p->mPosition.y, p->mPosition.z, false)
                                       : 0;
        mBarkTimer = 5.0f;
      }
      break;
    }
    default: break;
  }
}

// Picks the nearest burning object within reach and replaces the action list with putting it out.
// Something burning 400 away is taken with a hose but ignored with an extinguisher.
void PersonRoleSquad::AutoExtinguish() {
  EPerson* p = mOwner;
  if (gScene == nullptr) return;
  const bool extinguisher = p->mEquipment == EQUIP_FIRE_EXTINGUISHER;
  const float reach = extinguisher ? 275.0f : 700.0f;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The radius of 750 covers the longer reach of 700; the limit that counts is the distance to the
  // target point, tested below.
  if (!grid.GetActorsInArea(p->mPosition.x, p->mPosition.y, p->mPosition.z, 750.0f,
                            ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_OPEN_HOUSE))
    return;
  EGenericObject* best = nullptr;
  float bestDistance = reach;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EGenericObject* object = static_cast<EGenericObject*>(grid.GetResult(i));
    if (object == p || !object->IsBurning()) continue;
    const VisVector_cl point = object->GetTargetPoint(p, TARGET_ANY, nullptr);
    const float d = (point - p->mPosition).GetLength();
    if (d < bestDistance) {
      best = object;
      bestDistance = d;
    }
  }
  if (best != nullptr) p->PushActionExtinguish(ACTION_NEWLIST, best, extinguisher ? 12.5f : 20.0f);
}

// Automatic extinguishing needs an idle owner because it starts a new action list and would wipe
// out an order under way. The effect updates below run for dogs and other members alike.
bool PersonRoleSquad::Think() {
  EPerson* p = mOwner;
  if (p == nullptr) return true;
  if (mIsRescueDog) {
    ThinkDog();
  } else if (mAutoTarget && (p->GetFireHose() != nullptr || p->mEquipment == EQUIP_FIRE_EXTINGUISHER) &&
             p->IsIdle()) {
    AutoExtinguish();
  }
  if (mWaterJetOn) UpdateWaterJet();
  if (mExtinguisherEffectOn) UpdateExtinguisherEffect();
  if (mDefibrillatorShown) UpdateDefibrillator();
  return true;
}

// Each path returns true, so the result does not tell whether fire is returned.
bool PersonRoleSquad::OnShotAt(EPerson* shooter) {
  EPerson* p = mOwner;
  if (p == nullptr || shooter == nullptr || shooter->IsSquadMember() || !p->HasCommand("Shoot")) return true;
  // Only a member who is idle, waiting or has nothing but an interrupt animation left may react,
  // as the new list replaces what is queued.
  const bool ready = p->IsIdle() || p->IsWaiting() ||
                     (p->GetActionCount() == 1 && p->IsCurrentAction(EActionInterruptAnim::kClassName));
  if (!ready) return true;
  if (p->mState != EPerson::PERSONSTATE_NORMAL || p->mArrested || p->mCarrierID != -1 || p->mEnteredCarID != -1 ||
      p->mBlinded || p->IsPhysicsObject() || p->mEquipment == EQUIP_FLASHGRENADE || p->mLinkedPersonID != -1)
    return true;
  if (p->mEquipment == EQUIP_PISTOL || p->mEquipment == EQUIP_RIFLE) {
    p->PushActionShoot(ACTION_NEWLIST, shooter, -1.0f);
  } else {
    // Without a pistol or rifle in hand the weapon is equipped first; the shot is appended so that
    // it follows instead of replacing that step.
    p->PushActionEquipWeapon(ACTION_NEWLIST, 1);
    p->PushActionShoot(ACTION_APPEND, shooter);
  }
  return true;
}
