// EPerson: damage and the states injured, comatose and dead, the mission's
// counters and hooks on the way, the voices of injured and carried persons,
// blood, dropping what the person holds, the split of a stretcher team and
// what an explosion does to a person.
#include <algorithm>
#include <cmath>

#include "actions/eactioninterruptanim.h"
#include "app/picking.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "engine/math/visvector.h"
#include "net/esoundplayer.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "world/ebloodspot.h"
#include "world/efirehose.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"

namespace {

// The reason is used as an index into mResistance, so Hurt, Injure and Kill check it here before
// they touch the table.
bool InjuryReasonInRange(int reason) { return reason >= INJUREREASON_UNKNOWN && reason <= INJUREREASON_CONTAM_BIO; }

bool BleedingReason(int reason) {
  return reason == INJUREREASON_FIRE || reason == INJUREREASON_SHOT || reason == INJUREREASON_ENERGY;
}

bool MissionRuns() {
  const SceneLink& link = GetSceneLink();
  return link.HasGame() && link.hasMission != nullptr && link.hasMission();
}

// Gives 0 when there is no physics world, which makes a deadline computed from it 0 as well.
int PhysicsStepsPerSecond() {
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  return world != nullptr ? int(world->GetStepsPerSecond()) : 0;
}

float InjuryRandom() { return static_cast<float>(GameRand()) / 32767.0f; }

}  // namespace

// ---------------------------------------------------------------- helpers

int EPerson::GetVoiceNumber() const {
  // Voices exist only in person prototypes; -1 stands for no voice, and PlayReasonSample then
  // stays silent.
  return mPrototype != nullptr && mPrototype->mCategory == Prototype::kPersons
             ? static_cast<const PrototypePerson*>(mPrototype)->mVoice
             : -1;
}

// Returns the number of the started sample, or 0 if nothing was played. UpdateInjured keeps these
// numbers and reads 0 as a free slot.
int EPerson::PlayReasonSample(const char* reason, int voice) {
  const SceneLink& link = GetSceneLink();
  if (link.playReasonSample == nullptr || voice < 0) return 0;
  return link.playReasonSample(reason, mVoice.Text(), voice, mPosition);
}

bool EPerson::IsOutsideArea() const {
  if (gScene == nullptr) return false;
  const Polygon& area = gScene->GetAreaPolygon();
  // A scene without an area polygon has no outside, so the rules for persons beyond the border do
  // not apply there.
  return area.GetVertexCount() > 0 && !area.IsInside(mPosition.x, mPosition.y);
}

// The spot is handed to the scene and not kept here. The scene is checked first so that nothing is
// allocated without a taker.
void EPerson::LayBloodSpot(float size, float stayTime) {
  if (gScene == nullptr) return;
  auto* spot = new EBloodSpot();
  spot->Place(this, mPosition, size, stayTime, false);
  gScene->AddBloodSpot(spot);
}

bool EPerson::IsBleeding() const { return BleedingReason(mInjuryReason); }

void EPerson::RaiseCounters(bool death) {
  if (!MissionRuns() || mRole == nullptr) return;
  const SceneLink& link = GetSceneLink();
  const int role = GetRole();
  const char* kind = nullptr;
  // Rescue dogs are tested before the roles, so a dog is counted as an animal whatever role it
  // has.
  if (IsRescueDog() || role == ROLE_ANIMAL)
    kind = death ? "Animal deaths" : "Animal injuries";
  else if (role == ROLE_CIVILIAN || role == ROLE_DROWNING)
    kind = death ? "Civil deaths" : "Civil injuries";
  else if (role == ROLE_SQUAD)
    kind = death ? "Squad deaths" : "Squad injuries";
  else if (role == ROLE_GANGSTER)
    kind = death ? "Gangster deaths" : "Gangster injuries";
  if (kind != nullptr) link.MissionCounter(kind, 1);
  // The person total is raised in addition to the group: a squad member's death raises both "Squad
  // deaths" and "Person deaths". Animals and rescue dogs are left out of it.
  if (role != ROLE_ANIMAL && !IsRescueDog()) link.MissionCounter(death ? "Person deaths" : "Person injuries", 1);
}

// ---------------------------------------------------------------- damage

void EPerson::Hurt(int reason, float amount, int attackerId) {
  if (!InjuryReasonInRange(reason)) {
    LogPrintf("?Person %d: injury reason %d is unknown (0 to 7); the damage is dropped", mID, reason);
    return;
  }
  const SceneLink& link = GetSceneLink();
  if (link.InEditor()) mInjuryReason = reason;
  // Damage matters only to a healthy person, so the fall into the injured state and its counters
  // happen once until the person is healthy again.
  if (mState != PERSONSTATE_NORMAL) return;
  // The first known attacker is kept, even if resistance swallows the damage; later ones do not
  // replace it. UpdateInjured and UpdateComatose rely on it.
  if (mFirstAttackerID < 0 && attackerId >= 0) mFirstAttackerID = attackerId;
  float resistance = mResistance[reason];
  if (reason == INJUREREASON_FIRE && mArrested && gScene != nullptr) {
    EPerson* arrester = gScene->GetPerson(mArrestedByID);
    if (arrester != nullptr && arrester->GetRole() == ROLE_SQUAD) {
      const float difference = arrester->mResistance[INJUREREASON_FIRE] - mResistance[INJUREREASON_FIRE];
      resistance = difference > 0.0f ? difference : 0.0f;
    }
  }
  // Resistance is subtracted as a fixed amount: 30 against a resistance of 10 costs 20 health, and
  // 10 against 10 costs nothing and leaves the injury reason alone.
  const float damage = amount - resistance;
  if (!(damage > 0.0f)) return;
  // In freeplay a visible person outside the area takes no damage.
  if (link.isFreeplay != nullptr && link.HasGame() && link.isFreeplay() && !mHidden && IsOutsideArea()) return;
  mInjuryReason = reason;
  mHealth -= damage;
  if (reason == INJUREREASON_SHOT) mClassified = true;
  if (mHealth > 0.0f) {
    if (link.HasGame() && reason == INJUREREASON_SHOT) {
      const PrototypePerson* person = mPrototype != nullptr && mPrototype->mCategory == Prototype::kPersons
                                          ? static_cast<const PrototypePerson*>(mPrototype)
                                          : nullptr;
      if (GetRole() == ROLE_ANIMAL && person != nullptr && person->mAnimalRole == 13) {
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          sounds->PlaySample3D(BLWString(u"mod:/Audio/FX/Animals/dog03.wav"), mPosition.x, mPosition.y, mPosition.z,
                               false);
      } else {
        PlayReasonSample("shot", GetVoiceNumber());
      }
      // The flinch is not pushed while an interrupting animation is already the current action, so
      // a burst of shots does not pile them up.
      if (HasAnimation(BLString("becomeshot")) && !IsCurrentAction(EActionInterruptAnim::kClassName))
        PushActionInterruptAnim(ACTION_INSERT, BLString("becomeshot"));
    }
  } else {
    mHealth = 0.0f;
    // Health and state are set before the counters and the mission hook, so the mission already
    // sees an injured person.
    mState = PERSONSTATE_INJURED;
    ShowGangsterSymbol(false);
    if (MissionRuns()) {
      RaiseCounters(false);
      if (link.missionPersonInjured != nullptr) link.missionPersonInjured(this);
    }
    // Remembered before anything is let go, because it decides both about dropping and about the
    // animation. ApplyExplosion splits a stretcher team and switches physics on before it injures,
    // so that case does not drop things here.
    const bool ragdoll = IsPhysicsObject();
    if (!ragdoll) DropEverything();
    ClearActions();
    // A body moved by physics, a person in water and one in the editor take the injured pose
    // directly, without the fall.
    if (ragdoll || mInsideWater || link.InEditor()) {
      UpdateInjuredAnimation();
    } else {
      if (HasAnimation(BLString("becomeunconsc"))) {
        const bool odd = (GameRand() & 1) != 0;
        SetAnimation(BLString(odd ? "becomeunconsc2" : "becomeunconsc"), true, false, false);
        // The fall starts at a random point in its first quarter, so several victims do not move
        // in unison.
        SetAnimationPhase(0.25f * InjuryRandom());
        // While this is set, SetComatoseAnimation leaves the running fall alone.
        mCollapsing = true;
      } else {
        UpdateInjuredAnimation();
      }
      // The size comes out between 24 and 32, and only for reasons that bleed.
      if (BleedingReason(mInjuryReason)) LayBloodSpot(24.0f + float(GameRand() % 9), 60.0f);
    }
    SetCommandable(false);
    SetObjectPath(nullptr, true, 0.0f, false);
    if (link.HasGame() && reason != INJUREREASON_SHOT && GetRole() != ROLE_ANIMAL)
      PlayReasonSample("collapse", GetVoiceNumber());
  }
  // An animal loses its full maximum life per second, so UpdateInjured takes it to the comatose
  // state within about a second.
  if (mState == PERSONSTATE_INJURED && GetRole() == ROLE_ANIMAL) mInjuredLifeDrain = mMaxLife;
}

void EPerson::Injure(int reason, bool keepAnimation, int attackerId) {
  if (!InjuryReasonInRange(reason)) {
    LogPrintf("?Person %d: injury reason %d is unknown (0 to 7); nothing happens", mID, reason);
    return;
  }
  if (GetSceneLink().IsClient() || mIsTwin) return;
  // The amount is chosen to use up all health: with resistance 20 and health 50 it is 80, which
  // leaves 60 damage, 10 more than needed. Going through Hurt keeps its exceptions, counters and
  // hooks in force.
  Hurt(reason, mResistance[reason] + mHealth + 10.0f, attackerId);
  if (!keepAnimation) {
    // Clearing the flag ends the fall, so the lying pose is taken at once. Callers that pass true
    // let the fall play on.
    mCollapsing = false;
    UpdateInjuredAnimation();
  }
  SetLyingTraceBox(false);
}

void EPerson::Kill(int reason, EPerson* killer) {
  if (!InjuryReasonInRange(reason)) {
    LogPrintf("?Person %d: injury reason %d is unknown (0 to 7); nothing happens", mID, reason);
    return;
  }
  if (mState == PERSONSTATE_DEAD) return;
  const SceneLink& link = GetSceneLink();
  // The penalty is reported before the damage, so the hook receives the person in the state it was
  // in before this call.
  if (link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay() &&
      link.freeplayPenalizeInnocentKilled != nullptr)
    link.freeplayPenalizeInnocentKilled(this, killer, reason);
  if (!link.IsClient() && !mIsTwin) {
    Hurt(reason, mResistance[reason] + mHealth + 10.0f, -1);
    SetLyingTraceBox(false);
  }
  // The state is not set to dead here. With life at -30, UpdateInjured makes the person comatose
  // and UpdateComatose then declares death, so the counters and hooks run along the usual path.
  mLife = -30.0f;
}

void EPerson::SetBloodPuddle(bool on) {
  mBloodPuddle = on;
  // The flag is stored in any case, but a spot is laid here only in the editor and only for an
  // injured or worse person who bleeds.
  if (on && GetSceneLink().InEditor() && mState >= PERSONSTATE_INJURED && BleedingReason(mInjuryReason))
    LayBloodSpot(32.0f, 60.0f);
}

// ---------------------------------------------------------------- per tick

void EPerson::UpdateInjured(int voice) {
  if (mState != PERSONSTATE_INJURED) return;
  const SceneLink& link = GetSceneLink();
  // Ticks per second, from the step length: 0.05 gives 20, which is also the fallback for a step
  // of zero. Rates per second are divided by it.
  const float ticks = float(link.StepLength() > 0.0f ? 1.0f / link.StepLength() : 20.0f);
  EVehicle* car = GetEnteredCar();
  const bool intensiveCare = car != nullptr && car->GetVehicleType() == 20;
  const bool freeplay = link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
  // A doctor on board only stops the loss of life; a vehicle of type 20 also gives life back,
  // further down.
  bool bleeds = !(intensiveCare || (car != nullptr && car->HasDoctorOnBoard()));
  if (freeplay && !mHidden && IsOutsideArea()) bleeds = false;
  // In freeplay a hidden person is spared while carried, while in a civil car without a known
  // attacker, or while the object is flagged hidden.
  if (freeplay && mHidden &&
      (mCarrierID != -1 || (car != nullptr && car->IsCivil() && mFirstAttackerID == -1) || (mFlags & OF_HIDDEN) != 0))
    bleeds = false;
  if (bleeds) mLife -= mInjuredLifeDrain / ticks;
  // Life returns at half of mMedicalLifeGain per second and stops at the maximum. With a gain of 4
  // and 20 ticks that is 0.1 per tick.
  if (intensiveCare) mLife = std::min(mLife + mMedicalLifeGain * 0.5f / ticks, mMaxLife);
  if (mLife <= 0.0f) {
    mState = PERSONSTATE_COMATOSE;
    SetComatoseAnimation();
    SetLyingTraceBox(false);
    // At -30 the comatose phase has no time left, so the next UpdateComatose that is not held back
    // ends in death. Others start near 0 and have about 30 seconds.
    if (mCarrierID != -1 || car != nullptr || GetRole() == ROLE_ANIMAL || IsRescueDog()) mLife = -30.0f;
    if (car == nullptr && GetRole() != ROLE_ANIMAL) PlayReasonSample("death", voice);
    return;
  }
  // From here on only voices are dealt with, so a person out of sight skips the rest.
  if (!IsInSight()) return;
  if (mHealing) {
    if (mVoiceTimer > mVoiceInterval) {
      PlayReasonSample("treated", voice);
      mVoiceTimer = 0.0f;
      mVoiceInterval = 30.0f + 10.0f * InjuryRandom();
    }
    return;
  }
  if (car != nullptr || mInsideWater || GetRole() == ROLE_ANIMAL) return;
  if (!(mVoiceTimer > mVoiceInterval)) return;
  VisVector_cl focus;
  TraceCameraView(focus);
  AHelper* helper = AHelper::GetExisting();
  int slot = -1;
  // The three slots are shared by the injured, so at most three such cries are started side by
  // side. A slot is free if it was never used or its sample is no longer playing near the camera's
  // focus.
  for (int i = 0; i < 3 && slot < 0; ++i)
    if (sInjuredSamples[i] == 0 || helper == nullptr ||
        !helper->IsSamplePlaying(sInjuredSamples[i], focus.x, focus.y, focus.z))
      slot = i;
  // The timer is left running when no slot is free, so the person tries again on the next tick.
  if (slot < 0) return;
  sInjuredSamples[slot] = PlayReasonSample("injured", voice);
  mVoiceTimer = 0.0f;
  mVoiceInterval = 30.0f + 20.0f * InjuryRandom();
}

void EPerson::UpdateComatose() {
  if (mState != PERSONSTATE_COMATOSE) return;
  const SceneLink& link = GetSceneLink();
  const bool freeplay = link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
  // In freeplay the countdown stands still for a visible person outside the area.
  if (freeplay && !mHidden && IsOutsideArea()) return;
  const float ticks = float(link.StepLength() > 0.0f ? 1.0f / link.StepLength() : 20.0f);
  // One point per second: from 0 to -30 takes 30 seconds.
  mLife -= 1.0f / ticks;
  if (mLife > -30.0f) return;
  ShowGangsterSymbol(false);
  mState = PERSONSTATE_DEAD;
  mLife = -30.0f;
  // Counted after the state has become dead; this method returns for any state but comatose, so
  // the death is counted once here.
  RaiseCounters(true);
  if (freeplay && GetRole() == ROLE_ANIMAL) {
    const int birdFlu = link.freeplayBirdFluId != nullptr ? link.freeplayBirdFluId() : -1;
    // A dead animal in freeplay is set to disappear unless its first attacker is the id the hook
    // returns. Without a hook the id is -1 and the animal disappears.
    if (birdFlu < 0 || mFirstAttackerID != birdFlu) PushActionDisappear(ACTION_NEWLIST, 25.0f, 0.0f, 1);
  }
  if (MissionRuns() && link.missionPersonKilled != nullptr) link.missionPersonKilled(this);
}

void EPerson::UpdateCarriedVoice(int voice) {
  if (mCarrierID == -1 || !(mVoiceTimer > mVoiceInterval)) return;
  PlayReasonSample("carried", voice);
  mVoiceTimer = 0.0f;
  // The next sound of a carried person follows 10 to 30 seconds later.
  mVoiceInterval = 10.0f + 20.0f * InjuryRandom();
}

void EPerson::UpdateRagdollRest() {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr || !body->IsAtRest()) return;
  if (mState == PERSONSTATE_NORMAL) {
    // This runs again while the body rests, so the pending action is looked for first and standing
    // up is queued only once.
    if (!HasAction("EActionStandUp")) PushActionStandUp(ACTION_APPEND, 3.0f);
    return;
  }
  // The flag limits a resting body to one blood spot.
  if (mRagdollBloodPlaced) return;
  mRagdollBloodPlaced = true;
  LayBloodSpot(32.0f, 60.0f);
}

void EPerson::SetComatoseAnimation() {
  if (mCollapsing) return;
  mIdleAnimation = false;
  const int role = GetRole();
  if (role == ROLE_ANIMAL || IsRescueDog()) {
    SetAnimation(BLString("dead"), true, false, false);
  } else if (role == ROLE_DROWNING) {
    SetAnimation(BLString("drown3"), true, false, false);
  } else if (mCarrierID == -1) {
    if (mInsideWater) {
      SetAnimation(BLString("drown3"), true, false, false);
    } else {
      BLString name;
      name.Format("unconscious0%i", 1 + GameRand() % 3);
      SetAnimation(name, true, false, false);
    }
  }
}

// ---------------------------------------------------------------- letting go

void EPerson::DropEverything() {
  const SceneLink& link = GetSceneLink();
  EScene* scene = gScene;
  if (link.HasGame() && scene != nullptr && mFireHose != nullptr) scene->RemoveHose(mFireHose->GetId());
  RemoveEquipment();
  if (!link.HasGame() || scene == nullptr) return;
  if (mCarriedPersonID != -1) {
    if (EPerson* carried = scene->GetPerson(mCarriedPersonID)) {
      // The link is cut on both sides before the person is moved. The search for a free place
      // starts at the carrier's position, which is used as it is when there is no route finder.
      carried->SetCarriedBy(nullptr, false);
      ReleaseCarriedObject(carried);
      VisVector_cl position = mPosition;
      if (ERouteFinder* router = ERouteFinder::GetInstance())
        router->FindFreePosition(carried, position, 100.0f, 0.5f, 0);
      carried->SetPosition(position);
      carried->UpdateInjuredAnimation();
    }
    mCarriedPersonID = -1;
  }
  if (mArrested) {
    EGenericObject* arrester = scene->GetObject(mArrestedByID);
    if (arrester != nullptr && arrester->mType == ACTOR_PERSON) {
      // If the arrester is a person, the arrest is ended through them, which keeps both sides in
      // step. Otherwise the person clears its own side in the other branch.
      static_cast<EPerson*>(arrester)->ReleaseLinkedPerson();
    } else {
      if (arrester != nullptr) arrester->SetLinkedPersonID(-1);
      mArrested = false;
      mArrestedByID = -1;
      if (MayBeCommandable()) SetCommandable(true);
      UpdateIdleAnimation();
    }
  }
  ReleaseLinkedPerson();
  while (mCarriedObjects.GetHead() != nullptr) {
    const int32_t id = mCarriedObjects.GetHead()->value;
    EGenericObject* object = scene->GetObject(id);
    if (object == nullptr) {
      mCarriedObjects.Remove(id);
      continue;
    }
    object->SetCarriedBy(nullptr, false);
    ReleaseCarriedObject(object);
    // ReleaseCarriedObject may already have taken the id off the list. If it is still at the head
    // it is removed here, otherwise the loop would never end.
    if (mCarriedObjects.GetHead() != nullptr && mCarriedObjects.GetHead()->value == id) mCarriedObjects.Remove(id);
  }
  EPerson* second = nullptr;
  // If the person was a stretcher team, the newly created second paramedic suffers the same injury
  // as this one.
  if (SplitParamedicTeam(&second) && second != nullptr) second->Injure(mInjuryReason, true, -1);
  if (mWaitingPointCreation) AddWaitingPoint();
}

// This person becomes one paramedic, and a stretcher and a second paramedic are created beside it.
// True means that it was a team, even if the second one could not be created, so callers must test
// the pointer as well.
bool EPerson::SplitParamedicTeam(EPerson** second) {
  if (second != nullptr) *second = nullptr;
  // Having the "paramedicput" animation is what marks a person as a stretcher team.
  if (!HasAnimation(BLString("paramedicput")) || gScene == nullptr) return false;
  const BLWString single = SinglePrototypeName();
  // Copied before the prototype changes, so the stretcher and the second paramedic are placed from
  // where the team stood.
  const VisVector_cl position = mPosition;
  const VisMatrix3x3_cl rotation = mRotation;
  const VisVector_cl side = rotation.GetColumn(1);
  if (single.Length() > 0) EGenericObject::ChangePrototype(single);
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  const SceneLink& link = GetSceneLink();
  if (Prototype* stretcherPrototype =
          manager != nullptr ? manager->GetPrototype(BLWString(kStretcherPrototype)) : nullptr) {
    if (EGenericObject* stretcher = gScene->CreateObject(stretcherPrototype, -1)) {
      stretcher->SetPlacement(PLACEMENT_NONE);
      // Both new objects go to the same side. With the side axis (0,1,0) and the team at the
      // origin, the stretcher lies at (0,-70,0) and the search for the paramedic's place starts at
      // (0,-50,0).
      stretcher->SetPositionAndRotation(position - side * 70.0f, rotation);
      stretcher->mHeight = mHeight;
      if (link.HasGame() && link.missionStretcherCreated != nullptr) link.missionStretcherCreated(stretcher);
      if (stretcher->EnablePhysicsSimulation(false, false))
        if (PHPhysicsObject* body = stretcher->GetRigidBody()) {
          body->SetCollisionMode(2);
          body->WakeUp();
        }
    }
  }
  Prototype* singlePrototype = single.Length() > 0 && manager != nullptr ? manager->GetPrototype(single) : nullptr;
  if (singlePrototype != nullptr) {
    EGenericObject* object = gScene->CreateObject(singlePrototype, -1);
    // The prototype could create another kind of object, so the type is checked before the cast.
    if (object != nullptr && object->mType == ACTOR_PERSON) {
      EPerson* paramedic = static_cast<EPerson*>(object);
      VisVector_cl place = position - side * 50.0f;
      if (ERouteFinder* router = ERouteFinder::GetInstance())
        router->FindFreePosition(paramedic, place, 100.0f, 0.5f, 0);
      paramedic->SetPositionAndRotation(place, rotation);
      if (second != nullptr) *second = paramedic;
    }
  }
  return true;
}

// ---------------------------------------------------------------- removal and explosions

void EPerson::Remove() {
  EGenericObject::Remove();
  // Removing a contaminated person counts as a death and is reported to the mission like one.
  if (!IsContaminated()) return;
  RaiseCounters(true);
  const SceneLink& link = GetSceneLink();
  if (MissionRuns() && link.missionPersonKilled != nullptr) link.missionPersonKilled(this);
}

void EPerson::ApplyExplosion(ForceField* source) {
  if (GetRole() == ROLE_ANIMAL || source == nullptr) return;
  VisVector_cl force;
  const VisVector_cl away = mPosition - source->mPosition;
  const float distance = away.GetLength();
  if (source->mRadius > 0.0f && distance <= source->mRadius) {
    const float q = distance / source->mRadius, k = source->mForceFactor;
    float magnitude = source->mForce;
    // q runs from 0 at the centre to 1 at the edge. With force 1000, factor 0.5 and q 0.5, type 1
    // gives 1000 * 0.5 * 0.75 = 375 and type 2 gives 187.5. Other types keep the full force up to
    // the radius.
    if (source->mForceType == 1)
      magnitude = source->mForce * (1.0f - q) * (1.0f - q * (1.0f - k));
    else if (source->mForceType == 2)
      magnitude = source->mForce * (1.0f - q) * (1.0f - q) * (1.0f - q * (1.0f - k));
    // Dividing by the distance turns the offset into a direction. At the very centre there is
    // none, so the push goes straight up.
    force = distance > 0.0f ? away * (magnitude / distance) : VisVector_cl(0.0f, 0.0f, magnitude);
  }
  const float g = force.GetLength();
  const SceneLink& link = GetSceneLink();
  if (!IsPhysicsObject() && link.HasGame() && g > 500.0f && !mHidden && mState == PERSONSTATE_NORMAL) {
    EPerson* second = nullptr;
    // The team is split before physics is switched on, so each paramedic gets a body of its own.
    const bool team = SplitParamedicTeam(&second);
    // Physics comes before the damage because Hurt asks IsPhysicsObject: a body already simulated
    // skips the scripted fall.
    EGenericObject::EnablePhysicsSimulation(true, true);
    if (team) {
      Injure(INJUREREASON_ENERGY, true, -1);
      if (second != nullptr) {
        second->EGenericObject::EnablePhysicsSimulation(true, true);
        second->Injure(INJUREREASON_ENERGY, true, -1);
      }
    } else {
      // A force of 600 means 180 damage before resistance, so a tough person can be thrown and
      // still stay unhurt.
      Hurt(INJUREREASON_ENERGY, 0.3f * g, -1);
    }
  } else {
    Hurt(INJUREREASON_ENERGY, 0.3f * g, -1);
  }
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr) return;
  const int mode = body->GetCollisionMode();
  // Only the collision modes 0 and 8 go on to be pushed.
  if ((mode & ~8) != 0 || (mode & 0x20) != 0) return;
  VisVector_cl push = force;
  // The push is limited to 2000 without changing direction: 5000 is scaled by 0.4. The damage
  // above was taken from the unlimited force.
  if (g > 2000.0f) push = push * (2000.0f / g);
  ApplyForceToObject(push);
  // The deadline is given in physics steps and covers 15 seconds: at 60 steps per second it is
  // 900.
  SetFreezeDeadline(15 * PhysicsStepsPerSecond());
}
