// PersonRoleGangster: the gangster step by behaviour (shooting, guarding
// hostages and passages, disguise, stones, molotovs, fist fights), its
// reactions to being addressed or shot at, and the civilians' fear.
#include <cmath>

#include "actions/eactionfightperson.h"
#include "actions/eactionlist.h"
#include "actions/eactionnop.h"
#include "actions/eactionshoot.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/textutil.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "units/receivedenergy.h"
#include "units/vehicleroleheli.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace gangsterthink {

// The range fields are multiplied by this to give scene distances: a shooting range of 18 becomes
// 18 * 50 = 900.
constexpr float kRangeUnit = 50.0f;
constexpr int kFearEnergy = 11;

// A helicopter (16, 22, 29, 102) that is not on the ground.
bool InTheAir(const EVehicle* vehicle) {
  const int type = vehicle->GetVehicleType();
  if (type != 16 && type != 22 && type != 29 && type != 102) return false;
  // A vehicle of these types whose role is not a helicopter role counts as not airborne, so it
  // stays an ordinary target.
  const auto* heli = dynamic_cast<const VehicleRoleHeli*>(vehicle->GetRole());
  return heli != nullptr && !heli->IsOnGround();
}

// The dummy rifle counts as a weapon only where the caller asks for it. For the others its holder
// is unarmed and draws a weapon first.
bool IsArmedWith(int equipment, bool dummyRifleCounts) {
  return equipment == EQUIP_PISTOL || equipment == EQUIP_RIFLE ||
         (dummyRifleCounts && equipment == EQUIP_DUMMYRIFLE);
}

float Distance(const VisVector_cl& a, const VisVector_cl& b) { return (a - b).GetLength(); }

// A missing object or animation gives a string rather than null, so the callers can hand the
// result straight to BLStrICmp.
const char* AnimationName(const EGenericObject* object) {
  return object != nullptr && object->mAnimation != nullptr ? object->mAnimation->mName.Text() : "";
}

}  // namespace gangsterthink

// ---------------------------------------------------------------- the shared tests

bool PersonRoleGangster::IsInSightAngle(const EGenericObject* object) const {
  if (object == nullptr || mOwner == nullptr) return false;
  // Every angle lies within a cone wider than all round.
  if (mSightAngle * 0.5f > 180.0f) return true;
  VisVector_cl direction = object->mPosition - mOwner->mPosition;
  // An object at the gangster's own position has no direction and cannot be normalised. The zero
  // vector gives a dot product of 0, an angle of 90 degrees, so such an object is seen only with a
  // sight angle above 180.
  if (direction.GetLength() < 0.000001f)
    direction = VisVector_cl(0.0f, 0.0f, 0.0f);
  else
    direction.Normalize();
  const VisVector_cl facing = mOwner->mRotation.GetColumn(0);
  float dot = direction.x * facing.x + direction.y * facing.y + direction.z * facing.z;
  // Rounding can push the product of two unit vectors slightly past 1 or -1, where acos gives no
  // number.
  dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
  const float angle = std::acos(dot) * 57.295776f;
  // The sight angle is the whole cone, so half of it is compared. With a sight angle of 90, an
  // object 40 degrees off the facing is seen and one 50 degrees off is not.
  return mSightAngle * 0.5f > std::fabs(angle);
}

EGenericObject* PersonRoleGangster::GetFirstHitOnLine(EGenericObject* target) const {
  if (target == nullptr || mOwner == nullptr || gScene == nullptr || !Vision::IsInitialized()) return nullptr;
  const VisVector_cl from = mOwner->mBox.GetCenter();
  // The line runs to twice the distance, through the target's centre and out beyond it. With the
  // gangster at 0 and the target's centre at 100 it ends at 200, so it does not stop inside the
  // target before meeting its surface.
  const VisVector_cl to = from + (target->mBox.GetCenter() - from) * 2.0f;
  VisBaseEntity_cl* entity = target->mEntity;
  const int accuracy = entity != nullptr ? entity->GetTraceAccuracy() : 0;
  // The target's accuracy is changed for this one trace only. It must be put back before any
  // return below, or the entity would keep the changed setting.
  if (entity != nullptr) entity->SetTraceAccuracy(2);
  VisTraceLineInfo_t hit;
  const bool blocked =
      Vision::CollisionToolkit.TraceLine(from, to, 0xffffffffu, 0xffffffffu, mOwner->mEntity, nullptr, &hit) == 0;
  if (entity != nullptr) entity->SetTraceAccuracy(accuracy);
  if (!blocked || !hit.detected || hit.colliderEntity == nullptr) return nullptr;
  return EActionShoot::TracedObject(hit.colliderEntity, target);
}

bool PersonRoleGangster::InLineOfSight(EGenericObject* target) const {
  if (mLineOfSight != nullptr) return mLineOfSight(mOwner, target);
  // Sight means that the target itself is the first thing hit. A line that meets nothing gives
  // null and so counts as no sight of the target, as does a trace that cannot run because no scene
  // is loaded.
  return GetFirstHitOnLine(target) == target;
}

// A person with the Negotiate command is spared unless mShootAtPsychologist is set. Null passes,
// so callers must test for a missing person themselves.
bool PersonRoleGangster::MayShootAt(const EPerson* person) const {
  return mShootAtPsychologist || person == nullptr || !person->HasCommand("Negotiate");
}

// Being inside a house does not stop a gangster from acting, unlike sitting in a car; the target
// searches compare the house numbers instead.
bool PersonRoleGangster::IsFreeToAct() const {
  const EPerson* p = mOwner;
  return p != nullptr && p->mState == EPerson::PERSONSTATE_NORMAL && p->mEnteredCarID == -1 && !p->mArrested &&
         !p->mBlinded && !p->IsPhysicsObject();
}

// A fist fight is recognised by a waiting action at the head of the list that carries the tag
// "fistfight", in any letter case. The behaviours treat it as busy, so they do not replace the
// list during the fight.
bool PersonRoleGangster::HeadIsFistFight() const {
  const EAction* head = mOwner->GetActionList()->GetHead();
  return head != nullptr && mOwner->IsCurrentAction(EActionNOP::kClassName) &&
         BLStrICmp(head->GetTag().Text(), "fistfight") == 0;
}

bool PersonRoleGangster::HeadIsOneOf(std::initializer_list<const char*> kinds) const {
  for (const char* kind : kinds)
    if (mOwner->IsCurrentAction(kind)) return true;
  return false;
}

// Starts a new action list with the shot, or with drawing the weapon and the shot behind it. The
// cooldown is set in both cases; a caller that wants it unchanged passes mShotCooldown for both
// values, as OnAskPerson and OnShotAt do.
void PersonRoleGangster::QueueShot(EGenericObject* target, bool dummyRifleCounts, float armedCooldown,
                                   float unarmedCooldown) {
  EPerson* p = mOwner;
  if (gangsterthink::IsArmedWith(p->mEquipment, dummyRifleCounts)) {
    p->PushActionShoot(ACTION_NEWLIST, target, -1.0f);
    mShotCooldown = armedCooldown;
  } else {
    p->PushActionEquipWeapon(ACTION_NEWLIST, 1);
    p->PushActionShoot(ACTION_APPEND, target);
    mShotCooldown = unarmedCooldown;
  }
}

// The way back to calm once no target is left: the provoked flag goes first, so it is cleared even
// without a scene or a path of that name. A fleeing gangster takes the escape path, any other the
// standard one.
void PersonRoleGangster::AssignFallbackPath() {
  EPerson* p = mOwner;
  mProvoked = false;
  if (gScene == nullptr) return;
  EPath* path = gScene->GetPathByName(mFleeing ? p->mEscapePath : p->mStandardPath);
  if (path != nullptr) p->SetObjectPath(path, true, 0.0f, false);
}

void PersonRoleGangster::SendWarning() {
  if (mWarningSent) return;
  // Set before the link is tested, so the one warning is used up even when no game is there to
  // receive it. The flag is part of the saved state, so loading does not bring the warning back.
  mWarningSent = true;
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && link.missionGangsterWarning != nullptr) link.missionGangsterWarning(mOwner);
}

// ---------------------------------------------------------------- the combat step

bool PersonRoleGangster::PersonPasses(const EPerson* person) const {
  const bool primary = person->mID == mPrimaryTargetID;
  const int role = person->GetRole();
  switch (mBehaviour) {
    case BEHAVIOUR_GANGSTER_ATTACKALL: return role == ROLE_SQUAD || role == ROLE_CIVILIAN || primary;
    case BEHAVIOUR_GANGSTER_ATTACKTARGET: return primary;
    // With a primary target set, only that person passes; without one (-1), everyone but animals
    // does.
    case BEHAVIOUR_GANGSTER_ATTACKPERSONS: return mPrimaryTargetID != -1 ? primary : role != ROLE_ANIMAL;
    // Also covers the smart squad attackers and the passage guards, who look for targets through
    // FindCombatTarget too.
    default: return role == ROLE_SQUAD || primary;
  }
}

// Scores every actor that passes the filters and keeps the lowest score, which is the smallest
// distance between bounding circles in the plane. A primary person scores 0 and so goes ahead of
// nearer ones. On equal scores the first one found stays.
EGenericObject* PersonRoleGangster::FindCombatTarget() {
  EPerson* p = mOwner;
  // Targets must be 10 units inside the range used for the search: with a shooting range of 18 the
  // search covers 900 and the limit is 890.
  const float reach = mShootRange * gangsterthink::kRangeUnit - 10.0f;
  const bool persons = true;
  const bool vehicles = mBehaviour != BEHAVIOUR_GANGSTER_ATTACKPERSONS;
  const bool smart = mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART ||
                     mBehaviour == BEHAVIOUR_GANGSTER_ATTACKTARGET || mBehaviour == BEHAVIOUR_GANGSTER_ATTACKPERSONS;
  // Gangsters who attack everyone do not spare a negotiating person; all other behaviours using
  // this search go by MayShootAt.
  const bool psychologistRule = mBehaviour != BEHAVIOUR_GANGSTER_ATTACKALL;
  // The buffer is static and shared by all gangsters. Its contents mean nothing after the call,
  // and nothing called from the loop may enter this method again.
  static growarray<EActor*> near;
  CollectNear(mShootRange * gangsterthink::kRangeUnit, (persons ? ACTOR_PERSON : 0) | (vehicles ? ACTOR_VEHICLE : 0), near);
  EGenericObject* best = nullptr;
  float bestScore = 1e30f;
  for (int i = 0; i < near.GetCount(); ++i) {
    EActor* actor = near[i];
    if (actor == p) continue;
    float score = 0.0f;
    if (actor->mType == ACTOR_PERSON) {
      EPerson* person = static_cast<EPerson*>(actor);
      // Equal house numbers mean either the same house or both outdoors (-1). The line-of-sight
      // trace stands last, so it runs only for persons that passed all the cheaper tests.
      if (person->mState != EPerson::PERSONSTATE_NORMAL || person->IsPhysicsObject() ||
          gangsterthink::Distance(person->mPosition, p->mPosition) > reach || person->mEnteredHouseID != p->mEnteredHouseID ||
          !PersonPasses(person) || !IsInSightAngle(person) || (psychologistRule && !MayShootAt(person)) ||
          (smart && !InLineOfSight(person)))
        continue;
      score = person->mID == mPrimaryTargetID ? 0.0f : p->GetBoundingRadiusDistXYToObject(person);
    } else if (actor->mType == ACTOR_VEHICLE && vehicles) {
      EVehicle* vehicle = static_cast<EVehicle*>(actor);
      const bool primary = vehicle->mID == mPrimaryTargetID;
      const float d = gangsterthink::Distance(vehicle->mPosition, p->mPosition);
      // A gangster inside a house takes no vehicle as a target, wherever the vehicle is.
      if (vehicle->mDestroyed || p->mEnteredHouseID != -1 || d > reach) continue;
      if (gangsterthink::InTheAir(vehicle) && !primary) continue;
      if (!IsInSightAngle(vehicle)) continue;
      const bool anyVehicle =
          mBehaviour == BEHAVIOUR_GANGSTER_ATTACKALL || mBehaviour == BEHAVIOUR_GANGSTER_ATTACKTARGET;
      if (!anyVehicle && vehicle->IsCivil()) continue;
      // Plain squad attackers leave out vehicles nearer than 250 units, which is 5 in the units of
      // the range fields.
      if (mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD && d < 250.0f) continue;
      if ((mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART || mBehaviour == BEHAVIOUR_GANGSTER_ATTACKTARGET) &&
          !InLineOfSight(vehicle))
        continue;
      score = mBehaviour == BEHAVIOUR_GANGSTER_ATTACKALL && primary ? 0.0f : p->GetBoundingRadiusDistXYToObject(vehicle);
    } else {
      continue;
    }
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<EGenericObject*>(actor);
    }
  }
  return best;
}

// One step of the shooting behaviours. True means the gangster is busy or has just been given a
// shot, false that no target was found. Only the passage guard in Think uses the result.
bool PersonRoleGangster::CombatStep() {
  EPerson* p = mOwner;
  // The cooldown runs down here, so it stands still under behaviours that do not use this step. It
  // may fall below 0, which counts as elapsed.
  mShotCooldown -= GetSceneLink().StepLength();
  const bool smart = mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART ||
                     mBehaviour == BEHAVIOUR_GANGSTER_ATTACKTARGET || mBehaviour == BEHAVIOUR_GANGSTER_ATTACKPERSONS;
  // These behaviours drop a shot whose target has gone out of sight, but only after the cooldown.
  // With the list emptied, the busy test below no longer holds and a new target is sought in this
  // same step.
  if (smart && p->IsCurrentAction("EActionShoot") && mShotCooldown <= 0.0f && gScene != nullptr) {
    EGenericObject* aimed = gScene->GetObject(p->mAimTargetID);
    if (aimed != nullptr && !InLineOfSight(aimed)) {
      p->GetActionList()->EndAll(true);
      p->ClearActions();
      mShotCooldown = 0.0f;
    }
  }
  // A shot under way blocks a new choice only while the cooldown runs; after that the search below
  // may replace it. The wait queued behind a shot is not in this list, so it does not hold up the
  // search.
  if (p->HasAnyAction()) {
    const bool attackSquad = mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD;
    if (HeadIsOneOf({"EActionSwitchAnim", "EActionEquipWeapon"}) ||
        (p->IsCurrentAction("EActionShoot") && mShotCooldown > 0.0f) ||
        (attackSquad && HeadIsOneOf({"EActionTurnTo", "EActionThrowMolotov"})) || HeadIsFistFight())
      return true;
  }
  // Only plain squad attackers hold a linked hostage, whose posture follows the fight below.
  EPerson* hostage = mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD && gScene != nullptr && p->mLinkedPersonID != -1
                         ? gScene->GetPerson(p->mLinkedPersonID)
                         : nullptr;
  EGenericObject* target = FindCombatTarget();
  if (target == nullptr) {
    p->mAimTargetID = -1;
    // With the danger over, a kneeling hostage is brought up again. One in any other posture is
    // left alone.
    if (hostage != nullptr && BLStrICmp(gangsterthink::AnimationName(hostage), "hostage_kneel") == 0)
      hostage->SetAnimation(BLString("hostage_up"), true, true, false);
    // Passage guards are left out because Think sends them back itself, and to the standard path
    // only.
    if (mBehaviour != BEHAVIOUR_GANGSTER_GUARDPASSAGE && p->IsIdle()) AssignFallbackPath();
    return false;
  }
  if (hostage != nullptr) {
    const char* animation = gangsterthink::AnimationName(hostage);
    // The hostage goes down in stages, one for each new shot: first "hostage_down", at the next
    // shot "hostage_kneel", and then he stays there.
    if (BLStrICmp(animation, "hostage_down") == 0)
      hostage->SetAnimation(BLString("hostage_kneel"), true, true, false);
    else if (BLStrICmp(animation, "hostage_kneel") != 0)
      hostage->SetAnimation(BLString("hostage_down"), true, true, false);
  }
  QueueShot(target, mBehaviour == BEHAVIOUR_GANGSTER_ATTACKSQUAD, 3.0f, 4.0f);
  p->PushActionWait(ACTION_APPEND, 2.0f);
  // The other attackers give up their path to fight, while plain squad attackers and passage
  // guards keep theirs.
  if (mBehaviour != BEHAVIOUR_GANGSTER_ATTACKSQUAD && mBehaviour != BEHAVIOUR_GANGSTER_GUARDPASSAGE) {
    p->UpdateIdleAnimation();
    p->SetObjectPath(nullptr, true, 0.0f, false);
  }
  p->mAimTargetID = target->mID;
  return true;
}

// ---------------------------------------------------------------- hostage guard

bool PersonRoleGangster::GuardHostage() {
  EPerson* p = mOwner;
  if (p->HasAnyAction() &&
      (HeadIsOneOf({"EActionSwitchAnim", "EActionShoot", "EActionEquipWeapon"}) || HeadIsFistFight()))
    return true;
  const float reach = mShootRange * gangsterthink::kRangeUnit - 10.0f;
  const float band = mWarningRange * gangsterthink::kRangeUnit;
  static growarray<EActor*> near;
  // The wider of the two ranges is searched. With a warning range of 20 and a shooting range of 18
  // that is 1000, and the band runs from 890 to 1000. If the warning range is the smaller one, the
  // band is empty and no warning comes.
  CollectNear(band > mShootRange * gangsterthink::kRangeUnit ? band : mShootRange * gangsterthink::kRangeUnit, ACTOR_PERSON, near);
  static growarray<EPerson*> hostages;
  // The list is static and still holds the persons of the last call, so it must be emptied before
  // it is filled.
  hostages.Clear();
  EPerson* police = nullptr;
  float bestScore = 1e30f;
  bool policeInBand = false;
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* person = static_cast<EPerson*>(near[i]);
    if (person == p || person->mState != EPerson::PERSONSTATE_NORMAL || person->IsPhysicsObject() ||
        person->mEnteredHouseID != p->mEnteredHouseID)
      continue;
    const float d = gangsterthink::Distance(person->mPosition, p->mPosition);
    const bool primary = person->mID == mPrimaryTargetID;
    // The primary target need not be a squad member, but it must still have the police behaviour.
    // Negotiators and persons outside the sight angle do not count as police here.
    const bool isPolice = (person->IsSquadMember() || primary) && MayShootAt(person) && IsInSightAngle(person) &&
                          person->GetBehaviour() == BEHAVIOUR_SQUAD_POLICE;
    if (d > reach) {
      // The warning band: police between the shooting reach and the warning range.
      if (isPolice && d <= band) policeInBand = true;
      continue;
    }
    if (person->GetRole() == ROLE_CIVILIAN && person->GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE) {
      hostages.Add(person);
    } else if (isPolice) {
      const float score = primary ? 0.0f : d;
      if (score < bestScore) {
        bestScore = score;
        police = person;
      }
    }
  }
  // Police in the band: the warning, once in the gangster's life.
  if (policeInBand && police == nullptr) SendWarning();
  p->mAimTargetID = -1;
  if (hostages.GetCount() > 0) {
    if (police == nullptr) return false;
    ShootHostages(hostages);
    return true;
  }
  if (police == nullptr) {
    p->StartFleeing();
    return true;
  }
  if (gangsterthink::IsArmedWith(p->mEquipment, false)) {
    p->PushActionShoot(ACTION_NEWLIST, police, -1.0f);
    p->PushActionWait(ACTION_APPEND, 2.0f);
    p->mAimTargetID = police->mID;
  } else {
    // Only the weapon is drawn in this step. The shot follows in a later one, when the equipment
    // test above succeeds.
    p->PushActionEquipWeapon(ACTION_NEWLIST, 1);
  }
  return true;
}

// Shoots one hostage per call, the first in the list who still qualifies. GuardHostage stays out
// while the shot is running and then decides afresh, so the killing stops when the police
// withdraw.
void PersonRoleGangster::ShootHostages(const growarray<EPerson*>& hostages) {
  EPerson* p = mOwner;
  if (!gangsterthink::IsArmedWith(p->mEquipment, false)) {
    p->PushActionEquipWeapon(ACTION_NEWLIST, 1);
    return;
  }
  const float reach = mShootRange * gangsterthink::kRangeUnit - 10.0f;
  for (int i = 0; i < hostages.GetCount(); ++i) {
    EPerson* hostage = hostages[i];
    if (hostage->mState != EPerson::PERSONSTATE_NORMAL || hostage->IsPhysicsObject() ||
        gangsterthink::Distance(hostage->mPosition, p->mPosition) > reach)
      continue;
    // The shot is appended, so it comes after whatever the gangster still has in his list.
    p->PushActionShoot(ACTION_APPEND, hostage);
    p->PushActionWait(ACTION_APPEND, 2.0f);
    p->mAimTargetID = hostage->mID;
    return;
  }
  p->mAimTargetID = -1;
}

void PersonRoleGangster::ShootAllHostages(float power) {
  EPerson* p = mOwner;
  if (p == nullptr) return;
  // Unlike ShootHostages this does not return after drawing: the shots are appended behind the
  // draw, so one call queues the whole sequence.
  if (!gangsterthink::IsArmedWith(p->mEquipment, false)) p->PushActionEquipWeapon(ACTION_NEWLIST, 1);
  const float reach = mShootRange * gangsterthink::kRangeUnit - 10.0f;
  static growarray<EActor*> near;
  CollectNear(mShootRange * gangsterthink::kRangeUnit, ACTOR_PERSON, near);
  p->mAimTargetID = -1;
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* hostage = static_cast<EPerson*>(near[i]);
    if (hostage == p || hostage->GetRole() != ROLE_CIVILIAN || hostage->GetBehaviour() != BEHAVIOUR_CIVILIAN_HOSTAGE ||
        hostage->mState != EPerson::PERSONSTATE_NORMAL || hostage->IsPhysicsObject() ||
        hostage->mEnteredHouseID != p->mEnteredHouseID ||
        gangsterthink::Distance(hostage->mPosition, p->mPosition) > reach)
      continue;
    p->PushActionShoot(ACTION_APPEND, hostage, power);
    p->PushActionWait(ACTION_APPEND, 2.0f);
    // Overwritten for each hostage, so the aim ends on the last one queued, or stays -1 when there
    // was none.
    p->mAimTargetID = hostage->mID;
  }
}

// ---------------------------------------------------------------- stones, molotovs, fists

bool PersonRoleGangster::ThrowAt(bool molotov) {
  EPerson* p = mOwner;
  if (p->IsResorting()) return true;
  if (p->HasAnyAction() &&
      (HeadIsOneOf({"EActionSwitchAnim", molotov ? "EActionThrowMolotov" : "EActionThrowStone", "EActionTurnTo",
                    "EActionDrop", "EActionWait"}) ||
       HeadIsFistFight()))
    return true;
  static growarray<EActor*> near;
  // The choice takes in the whole right side: molotovs look for vehicles only, stones for persons
  // and vehicles.
  CollectNear(750.0f, molotov ? ACTOR_VEHICLE : ACTOR_PERSON | ACTOR_VEHICLE, near);
  bool threw = false;
  for (int i = 0; i < near.GetCount(); ++i) {
    EActor* actor = near[i];
    if (actor == p) continue;
    EGenericObject* target = static_cast<EGenericObject*>(actor);
    const bool primary = actor->mID == mPrimaryTargetID;
    if (gangsterthink::Distance(target->mPosition, p->mPosition) > 750.0f || !IsInSightAngle(target)) continue;
    if (actor->mType == ACTOR_PERSON) {
      EPerson* person = static_cast<EPerson*>(actor);
      if (molotov || person->mState != EPerson::PERSONSTATE_NORMAL || person->IsPhysicsObject() ||
          !(person->IsSquadMember() || primary))
        continue;
    } else if (actor->mType == ACTOR_VEHICLE) {
      EVehicle* vehicle = static_cast<EVehicle*>(actor);
      // Civil vehicles are spared unless one of them is the primary target.
      if (vehicle->mDestroyed || (vehicle->IsCivil() && !primary)) continue;
    } else {
      continue;
    }
    p->PushActionTurnTo(ACTION_NEWLIST, target);
    if (molotov)
      p->PushActionThrowMolotov(ACTION_APPEND, target, 4000.0f, 250.0f, -1);
    else
      p->PushActionThrowStone(ACTION_APPEND, target->mPosition.x, target->mPosition.y, target->mPosition.z,
                              mStoneThrowLifeDuration);
    // The remainder is 0 to 3, so the wait is 4, 5, 6 or 7.
    const float wait = static_cast<float>(GameRand() % 4 + 4);
    p->PushActionWait(ACTION_APPEND, wait);
    p->mAimTargetID = target->mID;
    // A stone's harm is dealt here, in the step that queues the throw, and not when it lands. A
    // molotov deals none here.
    if (!molotov) {
      if (actor->mType == ACTOR_PERSON)
        static_cast<EPerson*>(actor)->Hurt(INJUREREASON_UNKNOWN, 10.0f, -1);
      else
        static_cast<EVehicle*>(actor)->Damage(50.0f);
    }
    threw = true;
    // The loop ends at the primary target, so no later actor can take over the list or the aim.
    if (primary) break;
  }
  if (!threw) p->mAimTargetID = -1;
  return threw;
}

bool PersonRoleGangster::FistFight() {
  EPerson* p = mOwner;
  if (p->IsResorting()) return true;
  if (p->HasAnyAction() && (HeadIsOneOf({"EActionSwitchAnim", "EActionTurnTo", "EActionDrop", "EActionMove",
                                         "EActionFightPerson", "EActionFindPath"}) ||
                            HeadIsFistFight()))
    return true;
  static growarray<EActor*> near;
  CollectNear(750.0f, ACTOR_PERSON, near);
  EPerson* best = nullptr;
  // Starting at the reach instead of a huge number means a person at exactly 750 is not chosen,
  // unless he is the primary target with his score of 0.
  float bestScore = 750.0f;
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* person = static_cast<EPerson*>(near[i]);
    if (person == p || person->mState != EPerson::PERSONSTATE_NORMAL || person->IsDrowning() ||
        person->IsPhysicsObject() || !IsInSightAngle(person))
      continue;
    const bool primary = person->mID == mPrimaryTargetID;
    if (!person->IsSquadMember() && !primary) continue;
    const float d = gangsterthink::Distance(person->mPosition, p->mPosition);
    if (d > 750.0f) continue;
    const float score = primary ? 0.0f : d;
    if (score < bestScore) {
      bestScore = score;
      best = person;
    }
  }
  p->mAimTargetID = best != nullptr ? best->mID : -1;
  if (best == nullptr) return false;
  // The gap is measured between the bounding circles. Above 50 the gangster only walks up; the
  // moving action then counts as busy, and the fight starts in a later step once he is close.
  if (p->GetBoundingRadiusDistXYToObject(best) > 50.0f)
    p->PushActionMoveToObject(ACTION_NEWLIST, best, TARGET_TOUCHPERSON, 0);
  else
    p->PushAction<EActionFightPerson>(ACTION_NEWLIST, best, false, 1.0f, true);
  return true;
}

// ---------------------------------------------------------------- the step

void PersonRoleGangster::FrightenCivilians() {
  // A disguised gangster frightens no one. The test for a range of 0 or less also protects the
  // division by the range below.
  if (!mCivilsFleeing || mBehaviour == BEHAVIOUR_GANGSTER_CIVILARMED ||
      mBehaviour == BEHAVIOUR_GANGSTER_CIVILUNARMED || mCivilsFleeRange <= 0.0f)
    return;
  const float range = mCivilsFleeRange * gangsterthink::kRangeUnit;
  // Only the civilians near are kept: the fear changes no one's role.
  static growarray<EActor*> near;
  near.Clear();
  if (gScene == nullptr || mOwner == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The grid counts the civilians: no search where none is filed near.
  if (!grid.GetCountedActorsNearActor(mOwner, range, ACTOR_PERSON)) return;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    if (static_cast<EPerson*>(actor)->GetRole() == ROLE_CIVILIAN) near.Add(actor);
  }
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* person = static_cast<EPerson*>(near[i]);
    // Hostages are left out, so a guard does not scare off those he holds.
    if (person == mOwner || person->IsHostage()) continue;
    const float d = gangsterthink::Distance(person->mPosition, mOwner->mPosition);
    if (d > range) continue;
    // The value grows with distance: with a flight range of 30 (1500 units), a civilian 750 away
    // receives 50, one right beside the gangster close to 0.
    person->ReceiveEnergy(gangsterthink::kFearEnergy, d / range * 100.0f, mOwner);
  }
}

bool PersonRoleGangster::Think() {
  EPerson* p = mOwner;
  if (!IsFreeToAct()) return false;
  // Taken before the behaviour runs, so it tells whether the gangster had nothing to do at the
  // start of the step, even if he gets an action below.
  const bool idle = p->IsIdle();
  switch (mBehaviour) {
    case BEHAVIOUR_GANGSTER_ATTACKALL:
    case BEHAVIOUR_GANGSTER_ATTACKSQUAD:
    case BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART:
    case BEHAVIOUR_GANGSTER_ATTACKTARGET:
    // The result is not needed, since the combat step itself clears the provoked flag and assigns
    // a path when no target is left.
    case BEHAVIOUR_GANGSTER_ATTACKPERSONS: CombatStep(); break;
    case BEHAVIOUR_GANGSTER_GUARDPASSAGE:
      if (!CombatStep() && idle) {
        mProvoked = false;
        if (EPath* path = gScene != nullptr ? gScene->GetPathByName(p->mStandardPath) : nullptr)
          p->SetObjectPath(path, true, 0.0f, false);
      }
      break;
    case BEHAVIOUR_GANGSTER_GUARDHOSTAGE:
      if (!GuardHostage() && idle) mProvoked = false;
      break;
    case BEHAVIOUR_GANGSTER_CIVILARMED:
      // Shots queued by OnAskPerson or OnShotAt must finish first; fleeing at once would cut off
      // the return fire.
      if (!idle && HeadIsOneOf({"EActionEquipWeapon", "EActionShoot", "EActionNOP"})) break;
      if (mProvoked)
        p->StartFleeing();
      else if (idle)
        mProvoked = false;
      break;
    case BEHAVIOUR_GANGSTER_CIVILUNARMED:
      // The flee order comes before the flag is cleared. An idle gangster is therefore sent off
      // once, while a busy one stays provoked and gets the order again in the next step.
      if (mProvoked) p->StartFleeing();
      if (idle) mProvoked = false;
      break;
    case BEHAVIOUR_GANGSTER_THROWSTONES:
      if (!ThrowAt(false) && idle) mProvoked = false;
      break;
    case BEHAVIOUR_GANGSTER_FISTFIGHT:
      if (!FistFight() && idle) mProvoked = false;
      break;
    case BEHAVIOUR_GANGSTER_THROWMOLOTOV:
      if (!ThrowAt(true) && idle) mProvoked = false;
      break;
    default: break;
  }
  if (mFleeing && p->GetCurrentPath() != nullptr) VisitWaitingPoints(5);
  // Runs after every behaviour, whether or not a target was found: an armed presence alone is
  // enough to frighten civilians.
  FrightenCivilians();
  return true;
}

bool PersonRoleGangster::OnAskPerson(EPerson* asker) {
  EPerson* p = mOwner;
  if (p == nullptr || mBehaviour != BEHAVIOUR_GANGSTER_CIVILARMED) return true;
  if (asker != nullptr) {
    // Passing the present cooldown for both cases leaves it as it was.
    QueueShot(asker, false, mShotCooldown, mShotCooldown);
    p->PushActionWait(ACTION_APPEND, 2.0f);
  }
  // Set even without an asker, so Think makes the gangster flee although there is no one to shoot
  // at.
  mProvoked = true;
  return true;
}

bool PersonRoleGangster::OnShotAt(EPerson* shooter) {
  EPerson* p = mOwner;
  if (p == nullptr || shooter == nullptr || !shooter->IsSquadMember()) return true;
  // Only the first provocation of a disguised gangster who is free to act gets return fire. In all
  // other cases he turns to the shooter, and only if he does not already have him in his sight
  // angle.
  if (mBehaviour != BEHAVIOUR_GANGSTER_CIVILARMED || mProvoked || !IsFreeToAct()) {
    if (!IsInSightAngle(shooter)) p->PushActionTurnTo(ACTION_NEWLIST, shooter, 1.0f);
  } else {
    QueueShot(shooter, false, mShotCooldown, mShotCooldown);
    p->PushActionWait(ACTION_APPEND, 2.0f);
  }
  // Must come after the test above, which reads the flag to tell the first shot from later ones.
  mProvoked = true;
  return true;
}
