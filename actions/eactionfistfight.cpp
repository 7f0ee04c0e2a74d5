/*
 * Runs a brawl in which owner and target lose health step by step until one of them is hurt, the
 * gap grows too wide or a squad owner wins. Init records the target by id, the first Update
 * disarms both and queues a turn, an animation and a "fistfight" NOP on the target, and later
 * updates deal the damage. End then takes that NOP away or, after an abort, clears the target's
 * list. The looped sound hangs on mSoundHandle, which End and the destructor both release through
 * StopSound.
 */
#include "actions/eactionfistfight.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "actions/eactionnop.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"

namespace {

void FistFightAnimate(EGenericObject* person, const char* name) {
  person->SetAnimation(BLString(name), true, false, false);
}

// Any state other than PERSONSTATE_NORMAL counts as unfit to fight, so a person does not have to
// be dead for the brawl to stop.
bool FistFightHurtOrWorse(const EPerson* person) { return person->GetState() != EPerson::PERSONSTATE_NORMAL; }

}  // namespace

unsigned char EActionFistFight::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// The sample loops, so it would play on after the action is gone if it were not stopped here.
EActionFistFight::~EActionFistFight() { StopSound(); }

bool EActionFistFight::Init(EGenericObject* owner, EGenericObject* target, int streetFight, float damageFactor) {
  // The tests run from left to right, so SetOwner has accepted the owner before its mType is read.
  if (target == nullptr || !SetOwner(owner) || owner->mType != ACTOR_PERSON || target->mType != ACTOR_PERSON)
    return false;
  mFirstStep = true;
  mStepCount = 0;
  mEnding = false;
  mDamageFactor = damageFactor;
  // The target is kept by id and looked up in gScene on each Update, so a person who has left the
  // scene aborts the fight instead of leaving a stale pointer.
  mTargetId = target->mID;
  mStreetFight = streetFight != 0;
  const int equipment = static_cast<EPerson*>(target)->mEquipment;
  // Read now because the first step of Update removes the target's equipment. A pistol gives 3, a
  // rifle 4 and anything else 0; GetInfo passes the code on.
  mWeaponCode = equipment == EQUIP_PISTOL ? 3 : equipment == EQUIP_RIFLE ? 4 : 0;
  return true;
}

void EActionFistFight::StartSound(const EGenericObject* at) {
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  // Number 0 means that no sound has been drawn yet; 1 and 2 select fistFight01.wav and
  // fistFight02.wav.
  if (sounds == nullptr || mSoundNumber == 0) return;
  BLString file;
  file.Format("mod:Audio/FX/misc/fistFight0%i.wav", mSoundNumber);
  mSoundHandle = sounds->PlaySample3D(BLWString(file.Text()), at->mPosition.x, at->mPosition.y, at->mPosition.z, true);
}

// Clearing the handle turns a repeated call into a no-op, which Update, End and the destructor
// count on when they all stop the same fight.
void EActionFistFight::StopSound() {
  if (mSoundHandle != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mSoundHandle);
  mSoundHandle = 0;
}

int EActionFistFight::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* owner = static_cast<EPerson*>(mOwner);
  EPerson* target = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (target == nullptr || target->mArrested) return UPDATE_ABORT;
  const bool bear = owner->GetRole() == ROLE_ANIMAL && owner->GetBehaviour() == BEHAVIOUR_ANIMAL_POLARBEAR;
  const float reach = bear ? kBearReach : kReach;
  const float gap = owner->GetBoundingRadiusDistXYToObject(target);
  if (mFirstStep) {
    // Being out of reach aborts on this first step, while the same gap on a later step is a normal
    // end, so End treats the target differently in the two cases.
    if (gap > reach || FistFightHurtOrWorse(target)) return UPDATE_ABORT;
    if (owner->mEquipment != EQUIP_NONE) owner->RemoveEquipment();
    if (target->mEquipment != EQUIP_NONE) target->RemoveEquipment();
    if (target->mBlinded) {
      // A blinded target gives up at once.
      FistFightAnimate(owner, bear ? "idle" : "fistfightend01");
      FistFightAnimate(target, "fistfightend02");
      StopSound();
      return UPDATE_DONE;
    }
    // The order of the three pushes on the target matters: the new list begins with the turn
    // towards the owner, then comes the animation, and the NOP stays last to hold the target in
    // place.
    target->PushActionTurnTo(ACTION_NEWLIST, owner, 0.0f);
    if (bear)
      FistFightAnimate(owner, "attack");
    else
      FistFightAnimate(owner, mStreetFight ? "streetfight01" : "fistfight01");
    target->PushActionSwitchAnim(ACTION_APPEND, BLString(mStreetFight ? "streetfight02" : "fistfight02"));
    if (mSoundHandle == 0) {
      // GameRand() % 2 is 0 or 1, so the number is 1 or 2. It is saved while the handle is not,
      // which lets a loaded fight play the same sample again.
      mSoundNumber = 1 + GameRand() % 2;
      StartSound(owner);
    }
    target->PushActionNOP(ACTION_APPEND, "fistfight");
    mFirstStep = false;
    return UPDATE_RUNNING;
  }
  if (gap > reach) {
    owner->UpdateIdleAnimation();
    if (target->IsIdle() && !FistFightHurtOrWorse(target)) target->UpdateIdleAnimation();
    StopSound();
    return UPDATE_DONE;
  }
  // Once a squad owner has won, no more damage is dealt. The fight waits for the target's closing
  // animation and then for the owner's before it reports that it is done.
  if (mEnding) {
    if (target->IsAnimationFinished()) {
      if (!FistFightHurtOrWorse(target)) {
        target->SetRotation(VisMath_cl::MatrixLookAt(target->mPosition, owner->mPosition));
        target->SetAnimation(BLString("idle"), false, true, false);
      }
      StopSound();
      if (owner->IsAnimationFinished()) return UPDATE_DONE;
    }
    if (target->mArrested && !FistFightHurtOrWorse(target)) owner->UpdateIdleAnimation();
    return UPDATE_RUNNING;
  }
  ++mStepCount;
  const bool squad = owner->GetRole() == ROLE_SQUAD;
  const bool drivesAway = owner->HasCommand("DriveAwayPerson");
  // With a maximum health of 100 a squad owner takes 0.5 from the target per step, and any other
  // owner takes 0.5 times a random factor. A squad owner under the "DriveAwayPerson" command deals
  // nothing.
  float targetDamage = 0.005f * target->mMaxHealth;
  if (squad && drivesAway)
    targetDamage = 0.0f;
  else if (!squad)
    targetDamage *= RandomFloat();
  if (targetDamage > 0.0f) target->Hurt(INJUREREASON_ENERGY, targetDamage, -1);
  if (FistFightHurtOrWorse(target)) return UPDATE_ABORT;
  // With a maximum health of 100 and a damage factor of 1, a squad owner loses a steady 0.25 per
  // step; others lose 0.5 times a random factor.
  const float ownDamage = squad ? mDamageFactor * owner->mMaxHealth * 0.0025f
                                : RandomFloat() * mDamageFactor * owner->mMaxHealth * 0.005f;
  if (ownDamage > 0.0f) owner->Hurt(INJUREREASON_ENERGY, ownDamage, -1);
  if (FistFightHurtOrWorse(owner) || owner->mArrested) return UPDATE_ABORT;
  // At 20 ticks per second this is reached on step 60. A squad owner wins at once if healthier
  // than the target, otherwise on an even chance; if that fails, the reset counter gives another
  // try three seconds later.
  if (mStepCount == 3 * cvar::z4_tickspersecond().GetInt() && !drivesAway) {
    mStepCount = 0;
    if (squad && (owner->mHealth > target->mHealth || GameRand() % 2 == 0)) {
      FistFightAnimate(owner, "fistfightend01");
      FistFightAnimate(target, "fistfightend02");
      StopSound();
      mEnding = true;
    }
  }
  return UPDATE_RUNNING;
}

// Looks at the head of the target's list alone and checks both class and tag, so an unrelated
// action that has since taken its place is left untouched. Needs a valid mOwner, which End has
// checked.
void EActionFistFight::ReleaseTarget(EPerson* target) {
  EAction* head = target->GetActionList() != nullptr ? target->GetActionList()->GetHead() : nullptr;
  if (head == nullptr || BLString(head->GetClassName()) != EActionNOP::kClassName || !(head->GetTag() == "fistfight"))
    return;
  // The arrest that follows takes the held target over.
  EAction* next = mOwner->GetNextAction();
  if (next != nullptr && BLString(next->GetClassName()) == "EActionArrestPerson") {
    ActionCallback record;
    next->GetInfo(&record);
    if (record.Parameters[0].iValue == mTargetId) return;
  }
  target->GetActionList()->Remove(head);
}

void EActionFistFight::End(bool aborted) {
  StopSound();
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto* owner = static_cast<EPerson*>(mOwner);
  EPerson* target = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (!aborted) {
    if (target != nullptr) ReleaseTarget(target);
    return;
  }
  if (!FistFightHurtOrWorse(owner)) owner->UpdateIdleAnimation();
  // A hurt or arrested target keeps its list, since its present actions no longer belong to the
  // fight.
  if (target != nullptr && !FistFightHurtOrWorse(target) && !target->mArrested) {
    target->UpdateIdleAnimation();
    target->ClearActions();
  }
}

void EActionFistFight::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
  // This hands out an address inside the action, so the receiver may use it only while the action
  // exists.
  callback->Parameters[1].pValue = &mDamageFactor;
  callback->Parameters[2].iValue = mWeaponCode;
}

// The order of these writes is the format; SerializeFrom reads the fields in the same sequence.
bool EActionFistFight::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFirstStep);
  archive.Write(static_cast<int>(mStepCount));
  archive.Write(mEnding);
  archive.Write(static_cast<int>(mWeaponCode));
  archive.Write(mDamageFactor);
  archive.Write(mStreetFight);
  return archive.Write(static_cast<int>(mSoundNumber)) != 0;
}

bool EActionFistFight::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the street-fight value, the damage factor and the
    // target; the fight starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t street = 0, target = -1;
    float factor = 1.0f;
    if (!in.Int(street, "the street-fight value") || !in.Float(factor, "the damage factor") ||
        !in.Int(target, "the target"))
      return false;
    mStreetFight = street != 0;
    mDamageFactor = factor;
    mTargetId = target;
    mFirstStep = true;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // The values go into locals first, so a block that is cut off or out of range leaves the fight's
  // own fields as they were.
  int32_t target = -1, steps = 0, weapon = 0, sound = 0;
  bool first = true, ending = false, street = false;
  float factor = 1.0f;
  if (!in.Int(target, "the target") || !in.Bool(first, "the first step") || !in.Int(steps, "the step count") ||
      !in.Bool(ending, "the ending flag") || !in.Int(weapon, "the weapon code") ||
      !in.Float(factor, "the damage factor") || !in.Bool(street, "the street-fight flag") ||
      !in.Int(sound, "the sound number"))
    return false;
  if (sound < 0 || sound > 2) return in.Fail("the sound number %d lies outside 0 to 2", sound);
  mTargetId = target;
  mFirstStep = first;
  mStepCount = steps;
  mEnding = ending;
  mWeaponCode = weapon;
  mDamageFactor = factor;
  mStreetFight = street;
  mSoundNumber = sound;
  // The old handle is released before StartSound stores a new one, otherwise a sample already
  // playing could no longer be stopped.
  StopSound();
  if (mSoundNumber != 0)
    if (EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr) StartSound(person);
  return true;
}

EActionFistFight* EGenericObject::PushActionFistFight(int mode, EGenericObject* opponent, int value, float strength) {
  return PushAction<EActionFistFight>(mode, opponent, value, strength);
}
