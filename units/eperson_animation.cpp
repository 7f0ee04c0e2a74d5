// EPerson: the three choosers of a person's animation (standing, moving,
// lying), whether it runs, and the water splash that follows a swimmer.
#include <unordered_map>

#include "actions/eactionunloadperson.h"
#include "baselib/core/gamerandom.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/persontext.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"

namespace {

// The choosers' names, each made into a string once: a choice allocates nothing.
const BLString& AnimationName(const char* literal) {
  // The key is the literal's address, not its text, so a caller must pass a string that lives for
  // the whole run; a name built in a buffer does not belong here. The returned reference stays
  // good as the map grows, because an unordered_map does not move its elements when it rehashes.
  static std::unordered_map<const char*, BLString> names;
  auto found = names.find(literal);
  if (found == names.end()) found = names.emplace(literal, BLString(literal)).first;
  return found->second;
}

// A null person is ignored, which lets the choosers pass a hostage or carried person without
// testing for one first.
void Play(EPerson* person, const char* name) {
  if (person != nullptr) person->SetAnimation(AnimationName(name), true, false, false);
}

// The category is tested before the cast, since only a prototype of kPersons may be read as a
// PrototypePerson. A person without a prototype counts as not female.
bool IsFemale(const EPerson* person) {
  return person->mPrototype != nullptr && person->mPrototype->mCategory == Prototype::kPersons &&
         static_cast<const PrototypePerson*>(person->mPrototype)->mGender == PrototypePerson::GENDER_FEMALE;
}

// An id of -1 stands for nobody. Callers test the result for null, as there may be no scene
// either.
EPerson* PersonOfId(int32_t id) { return id != -1 && gScene != nullptr ? gScene->GetPerson(id) : nullptr; }

// The comparison is exact: a life of 0 gives drown3, while 0.5 still gives drown1.
const char* DrownName(const EPerson* person) { return person->mLife == 0.0f ? "drown3" : "drown1"; }

}  // namespace

// The first rule that applies decides, so the order matters. Outside the squad only flight or an
// evasion state of 2 makes a person run; the rest is for squad members.
bool EPerson::IsRunning() const {
  if (GetRole() != ROLE_SQUAD) return IsFleeing() || mResorting == 2;
  // Carrying or leading somebody forces a walk, whatever the commands or upgrades below would
  // allow.
  if (mCarriedPersonID != -1 || mLinkedPersonID != -1) return false;
  if (!HasAnimation(AnimationName("run"))) return false;
  if (HasCommand("Arrest") && !HasCommand("Shoot")) return true;
  if (HasCommand("Dive")) return false;
  // Bare hands are required, and a fire resistance below 4000: 3999 runs by this rule, 4000 goes
  // on to the rules below.
  if (HasCommand("Extinguish") && HasCommand("GetShears") &&
      mResistance[INJUREREASON_FIRE] < 4000.0f && mEquipment == EQUIP_NONE)
    return true;
  const SceneLink& link = GetSceneLink();
  // The link's functions are pointers that may be unset, so each is tested before it is called.
  const bool freeplay = link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
  // A free play of kind 2 does not run here but falls through to the upgrade level, as does a game
  // that is not free play.
  if (freeplay && (link.freeplayKind == nullptr || link.freeplayKind() != 2)) return true;
  return mUpgradeLevel > 0;
}

// The linked id serves two purposes: for a gangster it is his hostage, for others the person they
// lead. The role tells them apart, so the result is null for everyone but a gangster.
EPerson* EPerson::GetGangsterHostage() const {
  return GetRole() == ROLE_GANGSTER ? PersonOfId(mLinkedPersonID) : nullptr;
}

// Besides the role, the playing animation counts: any name containing "drown" will do, which
// covers both results of DrownName. Renaming those animations would change the answer here.
bool EPerson::IsDrowning() const {
  if (GetRole() == ROLE_DROWNING) return true;
  if (mAnimation == nullptr) return false;
  return persontext::Contains(mAnimation->GetEffectiveName().Text(), "drown");
}

// Anyone not in the normal state is passed to UpdateInjuredAnimation, which keeps mIdleAnimation
// by its own rules; the line at the end that sets it is reached only by the healthy.
void EPerson::UpdateIdleAnimation() {
  if (mState != PERSONSTATE_NORMAL) {
    UpdateInjuredAnimation();
    return;
  }
  EPerson* hostage = GetGangsterHostage();
  switch (mEquipment) {
    case EQUIP_FIRE_EXTINGUISHER:
    case EQUIP_SHEARS:
    case EQUIP_CHAINSAW:
    case EQUIP_FIREAXE:
    case EQUIP_STARTERFLAG: Play(this, "idleequipped2"); break;
    case EQUIP_JUMPPAD:
    case EQUIP_JACKHAMMER: Play(this, "idleequipped3"); break;
    case EQUIP_ROADBLOCK:
    case EQUIP_FLASHGRENADE:
    case EQUIP_FIREHOSE:
    case EQUIP_KOVRAK_CASE:
    case EQUIP_REDIRECTSIGN:
    case EQUIP_THW_CASE: Play(this, "idleequipped"); break;
    case EQUIP_PISTOL:
      Play(this, "idlegun");
      // The hostage is stopped together with the gangster; for any other gun holder the hostage is
      // null and nothing happens.
      Play(hostage, "idle");
      break;
    case EQUIP_RIFLE:
      Play(this, "idlerifle");
      Play(hostage, "idle");
      break;
    // With empty hands the first match wins: water, zombie, carried person, carried objects, led
    // person, object in the right hand, then gender. Moving a branch changes who gets which
    // animation.
    case EQUIP_NONE: {
      EPerson* carried = PersonOfId(mCarriedPersonID);
      EPerson* led = PersonOfId(mLinkedPersonID);
      if (mInsideWater && mCanDive) {
        // The swimming pair is played only if the rescuer's model has its half; otherwise he swims
        // alone and the carried person's animation is left as it is.
        if (carried != nullptr && HasAnimation(AnimationName("swimpersonidle"))) {
          Play(this, "swimpersonidle");
          Play(carried, "swimpersonidle02");
        } else {
          Play(this, "swimidle");
        }
      } else if (mInsideWater) {
        Play(this, DrownName(this));
      } else if (IsZombie()) {
        Play(this, "drunkenwaiting");
      } else if (HasCommand("Dive") && carried != nullptr) {
        Play(this, "idle");
        // The carried person chooses for himself here, by his own state, since no paired animation
        // is used for this carrier.
        carried->UpdateInjuredAnimation();
      } else if (carried != nullptr && HasAnimation(AnimationName("idleinjured"))) {
        Play(this, "idleinjured");
        Play(carried, "idleinjured02");
      } else if (mCarriedObjects.GetCount() > 0) {
        Play(this, "idleheavyobj");
      } else if (led != nullptr && HasAnimation(AnimationName("arrestidle"))) {
        // The model must have arrestidle even for a dog handler to get here, although he then
        // plays plain idle; without it the choice goes on to the right hand and the gender.
        Play(this, HasCommand("SendDog") || led->GetRole() == ROLE_ANIMAL ? "idle" : "arrestidle");
        Play(led, "idle");
      } else if (mRightHandEntity != nullptr) {
        Play(this, "idleequipped2");
      } else if (IsFemale(this)) {
        Play(this, "idlefemale");
      } else {
        Play(this, "idle");
      }
      break;
    }
    default: Play(this, "idle"); break;
  }
  // WriteNetUpdate compares this flag with the twin's and sends a change, and the receiver then
  // runs this chooser itself.
  mIdleAnimation = true;
}

void EPerson::UpdateMoveAnimation(bool walkOnly) {
  // Water rules out running, so swimmers and the drowning are treated alike at either pace.
  const bool run = !walkOnly && IsRunning() && !mInsideWater;
  EPerson* hostage = GetGangsterHostage();
  // This is a first choice that the switch replaces in nearly every case. It remains only when a
  // person is carried and the default branch plays nothing for the carrier.
  if (mRightHandEntity != nullptr) Play(this, run ? "runequipped2" : "walkequipped2");
  switch (mEquipment) {
    case EQUIP_FIRE_EXTINGUISHER:
    case EQUIP_FIREAXE:
    case EQUIP_STARTERFLAG: Play(this, run ? "runequipped2" : "walkequipped2"); break;
    case EQUIP_SHEARS:
    case EQUIP_CHAINSAW: Play(this, run ? "runequipped5" : "walkequipped2"); break;
    case EQUIP_JUMPPAD:
    case EQUIP_JACKHAMMER: Play(this, run ? "runequipped3" : "walkequipped3"); break;
    case EQUIP_ROADBLOCK:
    case EQUIP_FLASHGRENADE:
    case EQUIP_FIREHOSE:
    case EQUIP_KOVRAK_CASE:
    case EQUIP_REDIRECTSIGN:
    case EQUIP_THW_CASE:
    case EQUIP_BOTTLE:
    case EQUIP_LAPTOP: Play(this, run ? "runequipped" : "walkequipped"); break;
    case EQUIP_PISTOL:
    case EQUIP_RIFLE:
      Play(this, mEquipment == EQUIP_PISTOL ? (run ? "rungun" : "walkgun") : (run ? "runrifle" : "walkrifle"));
      // The hostage uses the gangster's run flag and so keeps his pace, but takes the animation of
      // the hostage's own gender.
      if (hostage != nullptr)
        Play(hostage, IsFemale(hostage) ? (run ? "runfemale" : "walkfemale") : (run ? "run" : "walk"));
      break;
    default: {
      EPerson* carried = PersonOfId(mCarriedPersonID);
      EPerson* led = PersonOfId(mLinkedPersonID);
      if (mInsideWater && mCanDive) {
        if (carried != nullptr && HasAnimation(AnimationName("swimperson"))) {
          Play(this, "swimperson");
          Play(carried, "swimperson02");
        } else {
          Play(this, "swim");
        }
      } else if (mInsideWater) {
        Play(this, DrownName(this));
      } else if (IsZombie()) {
        Play(this, "zombiewalk");
      } else if (carried != nullptr) {
        if (HasCommand("Dive")) {
          // A diver on land does not walk on with his load; he puts it down first. The test for
          // the current action keeps repeated calls from inserting a second unloading while one is
          // under way.
          if (!IsCurrentAction(EActionUnloadPerson::kClassName)) PushActionUnloadPerson(ACTION_INSERT);
        } else if (HasAnimation(AnimationName("walkinjured"))) {
          Play(this, "walkinjured");
          Play(carried, "walkinjured02");
        }
        if (HasAnimation(AnimationName("paramedicget"))) Play(this, "walk");
      } else if (mCarriedObjects.GetCount() > 0) {
        Play(this, "dragheavyobj");
      } else if (led != nullptr) {
        Play(this, HasCommand("SendDog") || led->GetRole() == ROLE_ANIMAL ? "walk" : "arrest");
        Play(led, "walk");
      } else if (HasCommand("Dive")) {
        Play(this, "diverwalk");
      } else if (mRightHandEntity != nullptr) {
        Play(this, "walk_equipped2");
      } else if (IsFemale(this)) {
        Play(this, run ? "runfemale" : "walkfemale");
      } else {
        Play(this, run ? "run" : "walk");
      }
      break;
    }
  }
  // Being last, this replaces whatever was chosen above for a rescue dog of the squad whose
  // behaviour is 3.
  if (IsRescueDog() && GetRole() == ROLE_SQUAD && GetBehaviour() == 3) Play(this, "snif");
  mIdleAnimation = false;
}

// The trace box is set for every caller before the state is looked at. The comatose and the dead
// then go to SetComatoseAnimation, and the rest are sorted by role, water, contamination and
// carrier.
void EPerson::UpdateInjuredAnimation() {
  SetLyingTraceBox(false);
  if (mState == PERSONSTATE_COMATOSE || mState == PERSONSTATE_DEAD) {
    SetComatoseAnimation();
    return;
  }
  mIdleAnimation = false;
  // While the person is still collapsing no lying animation is chosen, so the one now playing is
  // not cut off.
  if (mCollapsing) return;
  const int role = GetRole();
  // The carrier is looked up as a generic object because it need not be a person; its type is
  // checked before the cast below.
  EGenericObject* carrier = mCarrierID != -1 && gScene != nullptr ? gScene->GetObject(mCarrierID) : nullptr;
  if (role == ROLE_DROWNING) {
    Play(this, DrownName(this));
  } else if (role == ROLE_ANIMAL) {
    Play(this, "die");
    // The cast rests on the role tested just above, and the sound is asked for on every pass
    // through this branch.
    if (PersonRoleInfo* animal = GetRoleInfo()) static_cast<PersonRoleAnimal*>(animal)->PlayHurtSound();
  } else if (IsRescueDog()) {
    Play(this, "die");
  } else if (mInsideWater) {
    Play(this, DrownName(this));
  } else if (IsContaminated()) {
    Play(this, "layingcont");
  } else if (carrier != nullptr && carrier->mType == ACTOR_PERSON) {
    Play(this, static_cast<EPerson*>(carrier)->IsParamedicTeam() ? "layingwounded03" : "layingwounded01");
  } else {
    Play(GetGangsterHostage(), "idle");
    BLString name;
    // The remainder is 0 to 2, so the name runs from layingwounded01 to layingwounded03. It is
    // built in a local string and therefore goes to SetAnimation directly, not through the table
    // keyed by address.
    name.Format("layingwounded0%i", 1 + GameRand() % 3);
    SetAnimation(name, true, false, false);
  }
}

// One effect at most belongs to a person: it is made on entering the water, moved on each call and
// destroyed on leaving it or on falling comatose or dead.
void EPerson::UpdateWaterSplash() {
  ParticleManager* particles = ParticleManager::GetInstance();
  const bool splash = mInsideWater && mState != PERSONSTATE_COMATOSE && mState != PERSONSTATE_DEAD;
  if (!splash) {
    if (mParticleEffect != nullptr && particles != nullptr) particles->DestroyEffect(mParticleEffect);
    // The pointer is cleared even when there is no particle manager, so that no stale effect is
    // moved later.
    mParticleEffect = nullptr;
    return;
  }
  // A state twin gets no effect. The name is picked at creation only, so a Dive command gained
  // afterwards changes nothing until the next effect is made.
  if (mParticleEffect == nullptr && particles != nullptr && !mIsTwin)
    mParticleEffect = particles->CreateEffect(BLString(HasCommand("Dive") ? "waves01" : "watersplashes01"));
  if (mParticleEffect != nullptr) mParticleEffect->SetPosition(mPosition);
}
