// PersonRoleAnimal: the species' steps: wandering and its sounds, birds'
// flights and calls, pigeons starting up, wolves after sheep, attacking wolves
// and polar bears after people; the species' speed and hurt sounds.
#include <cmath>

#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/receivedenergy.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/polygon.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

// One ground species: its path sounds, the interval after one, the chance of
// a wander sound and the rest animations.
struct AnimalGroundSpecies {
  int behaviour;
  const char16_t* pathSound[2];  // the second may be null
  // Bounds of the sound timer: intervalBase plus a draw below intervalRange, in seconds. The range
  // is used as a modulus and must stay above 0. The cat's 30 and 10 give 10 to 39 seconds.
  int intervalRange, intervalBase;
  // Modulus of the wander draw. It must be above 4, or the second wander sound could not be
  // reached.
  int wanderChance;
  const char16_t* wanderSound[2];  // at n = 2 and n = 4; either may be null
  const char* rest[2];             // the second may be null
};

namespace animalthink {

// Steps per second from the scene's step length. The added 0.5 rounds, so a quotient just under 20
// does not truncate to 19; a step of 0.04 gives 25. A step length that is not positive gives 20
// instead of a division by zero.
int TicksPerSecond() {
  const float step = GetSceneLink().StepLength();
  return step > 0.0f ? static_cast<int>(1.0f / step + 0.5f) : 20;
}

// Rows for the species that ThinkGround drives. Deer, wolves, polar bears, crows, doves and
// seagulls have none, because Think sends them to their own steps before it searches this table.
const AnimalGroundSpecies kGroundSpecies[] = {
    {BEHAVIOUR_ANIMAL_CAT,
     {u"mod:Audio/FX/Animals/Catty01.wav", u"mod:Audio/FX/Animals/Catty02.wav"},
     30, 10, 9,
     {u"mod:Audio/FX/Animals/Catty01.wav", u"mod:Audio/FX/Animals/Catty02.wav"},
     {"wait1", "wait2"}},
    {BEHAVIOUR_ANIMAL_SHEEP,
     {u"mod:Audio/FX/Animals/sheepish01.wav", u"mod:Audio/FX/Animals/sheepish02.wav"},
     25, 9, 10,
     {u"mod:Audio/FX/Animals/sheepish01.wav", u"mod:Audio/FX/Animals/sheepish02.wav"},
     {"idle", "idle2"}},
    {BEHAVIOUR_ANIMAL_COW,
     {u"mod:Audio/FX/Animals/Cowish01.wav", u"mod:Audio/FX/Animals/Cowish02.wav"},
     27, 14, 13,
     {u"mod:Audio/FX/Animals/Cowish01.wav", u"mod:Audio/FX/Animals/Cowish02.wav"},
     {"idle", "idle2"}},
    {BEHAVIOUR_ANIMAL_HORSE,
     {u"mod:Audio/FX/Animals/Horsey02.wav", u"mod:Audio/FX/Animals/Horsey03.wav"},
     31, 12, 12,
     {u"mod:Audio/FX/Animals/Horsey02.wav", u"mod:Audio/FX/Animals/Horsey03.wav"},
     {"idle", nullptr}},
    {BEHAVIOUR_ANIMAL_DOG,
     {u"mod:Audio/FX/Animals/Dog04.wav", nullptr},
     28, 10, 16,
     {u"mod:Audio/FX/Animals/Dog01.wav", u"mod:Audio/FX/Animals/Dog04.wav"},
     {"idle", nullptr}},
    {BEHAVIOUR_ANIMAL_PIGEON,
     {u"mod:Audio/FX/Animals/Dovey02.wav", nullptr},
     60, 20, 9,
     {u"mod:Audio/FX/Animals/Dovey02.wav", nullptr},
     {"idle", "idle2"}},
};

const AnimalGroundSpecies* FindGroundSpecies(int behaviour) {
  for (const AnimalGroundSpecies& species : kGroundSpecies)
    if (species.behaviour == behaviour) return &species;
  return nullptr;
}

}  // namespace animalthink

void PersonRoleAnimal::Play(const char16_t* file) const {
  if (file == nullptr || mOwner == nullptr) return;
  // Counted before the player is looked up, so the count rises even when there is no sound player.
  ++mSoundsPlayed;
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(file), mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mPosition.z, false);
}

void PersonRoleAnimal::Animate(const char* name) const {
  if (name != nullptr && mOwner != nullptr) mOwner->SetAnimation(BLString(name), true, true, false);
}

float PersonRoleAnimal::GetSpeed() {
  if (mOwner == nullptr) return PersonRoleInfo::GetSpeed();
  // Comes before the species table and is not doubled by running: an owner with a bark animation
  // gets 4.0 whatever its behaviour number.
  if (mOwner->HasAnimation(BLString("bark"))) return 4.0f;
  if (mBehaviour < 0 || mBehaviour > kMaxBehaviour) return PersonRoleInfo::GetSpeed();
  // Indexed by behaviour number, so the order must follow AnimalBehaviour, and a new number needs
  // an entry here and a higher kMaxBehaviour. A running horse (5) gets 2.0 * 3.0 = 6.0.
  static const float kFactor[kMaxBehaviour + 1] = {2.0f, 1.4f, 2.0f, 1.7f, 2.5f, 3.0f, 1.9f,
                                                   3.0f, 3.0f, 2.8f, 6.0f, 1.0f, 2.0f, 2.6f};
  const float base = mOwner->IsRunning() ? 2.0f : 1.0f;
  return base * kFactor[mBehaviour];
}

// mMoving changes only on success, to 0 for a rest and 1 for a walk. Callers therefore check the
// result before they read it to choose a rest animation.
bool PersonRoleAnimal::Wander() {
  EPerson* p = mOwner;
  if (p->HasAnyAction()) return false;
  if (GameRand() % 2 == 0) {
    const float rest = static_cast<float>(GameRand() % 15);
    p->PushActionWait(ACTION_NEWLIST, rest);
    mMoving = 0;
    return true;
  }
  VisVector_cl target = p->mPosition;
  target.x += (RandomFloat() - 0.5f) * 1000.0f;
  target.y += (RandomFloat() - 0.5f) * 1000.0f;
  if (gScene != nullptr) {
    const Polygon& area = gScene->GetAreaPolygon();
    // A refused target is not drawn again here; a later step starts over with a new draw between
    // rest and walk. An area without vertices sets no limit.
    if (area.GetVertexCount() > 0 && !area.IsInside(target.x, target.y)) return false;
  }
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->FindAvailablePosition(p, target, 50.0f, 0)) return false;
  if (p->GetFireHeatAt(target) > 0.0f) return false;
  p->PushActionMove(ACTION_NEWLIST, target, false);
  const float wait = RandomFloat();
  p->PushActionWait(ACTION_APPEND, wait);
  mMoving = 1;
  return true;
}

// On a path the animal only runs its sound timer and does not wander. Without one, sounds and rest
// animations belong to the step in which Wander has just queued something, so they are not
// restarted while it lasts.
bool PersonRoleAnimal::ThinkGround(const AnimalGroundSpecies& species) {
  EPerson* p = mOwner;
  if (mBehaviour == BEHAVIOUR_ANIMAL_PIGEON) {
    static growarray<EActor*> near;
    const float radius = RandomFloat() * 70.0f + 40.0f;
    CollectNear(radius, ACTOR_PERSON, near);
    for (int i = 0; i < near.GetCount(); ++i) {
      EPerson* other = static_cast<EPerson*>(near[i]);
      if (other == p || other->IsAnimal()) continue;
      const float push = RandomFloat() * 70.0f + 100.0f;
      // People startle the pigeon through push energy of 100 to 170, with the person as its
      // source. The break limits this to one push a step, however many people are near.
      p->ReceiveEnergy(ENERGYTYPE_CARPUSH, push, other);
      break;
    }
  }
  if (p->GetCurrentPath() != nullptr) {
    mSoundTimer -= GetSceneLink().StepLength();
    if (mSoundTimer < 0.0f) {
      const bool even = GameRand() % 2 == 0;
      Play(even || species.pathSound[1] == nullptr ? species.pathSound[0] : species.pathSound[1]);
      mSoundTimer = static_cast<float>(GameRand() % species.intervalRange + species.intervalBase);
    }
    return false;
  }
  if (!Wander()) return false;
  // For the cat n runs from 0 to 8, so each wander sound has a chance of 1 in 9. A null entry is
  // simply ignored by Play.
  const int n = GameRand() % species.wanderChance;
  if (n == 2) Play(species.wanderSound[0]);
  if (n == 4) Play(species.wanderSound[1]);
  if (mMoving == 0) {
    const bool even = GameRand() % 2 == 0;
    Animate(even || species.rest[1] == nullptr ? species.rest[0] : species.rest[1]);
  }
  return true;
}

bool PersonRoleAnimal::ThinkBird() {
  // The animation draw is made in every step, so its range grows with the step rate. At 20 steps a
  // second a dove draws below 100 and a crow below 180, which starts each animation about once in
  // 5 or 9 seconds on average.
  const int k = mBehaviour == BEHAVIOUR_ANIMAL_DOVE ? 5 : 9;
  const int range = k * animalthink::TicksPerSecond();
  // A very long step can round to 0 steps a second; the fallback of 1 keeps the modulus valid, and
  // n is then 0.
  const int n = GameRand() % (range > 0 ? range : 1);
  if (n == 4) Animate("flying");
  if (n == 9) Animate("gliding");
  mSoundTimer -= GetSceneLink().StepLength();
  if (mSoundTimer < 0.0f) {
    if (mBehaviour == BEHAVIOUR_ANIMAL_CROW) {
      const bool even = GameRand() % 2 == 0;
      Play(even ? u"mod:Audio/FX/Animals/Crowish01.wav" : u"mod:Audio/FX/Animals/Crowish02.wav");
      mSoundTimer = static_cast<float>(GameRand() % 24 + 14);
    } else if (mBehaviour == BEHAVIOUR_ANIMAL_DOVE) {
      Play(u"mod:Audio/FX/Animals/Dovey02.wav");
      mSoundTimer = static_cast<float>(GameRand() % 60 + 20);
    } else {
      Play(u"mod:Audio/FX/Animals/seagull01.wav");
      mSoundTimer = static_cast<float>(GameRand() % 18 + 10);
    }
  }
  return true;
}

bool PersonRoleAnimal::ThinkWolf() {
  EPerson* p = mOwner;
  if (p->IsIdle()) {
    static growarray<EActor*> near;
    CollectNear(300.0f, ACTOR_PERSON, near);
    for (int i = 0; i < near.GetCount(); ++i) {
      EPerson* prey = static_cast<EPerson*>(near[i]);
      // Behaviour numbers overlap between roles: 2 is a sheep here but a hostage among civilians.
      // IsAnimal has to be tested along with the number.
      if (prey == p || !prey->IsAnimal() || prey->GetBehaviour() != BEHAVIOUR_ANIMAL_SHEEP) continue;
      // Takes the first sheep in the list, not the nearest. The move starts a new list, and the
      // attack animation and the wait are appended to follow it.
      p->PushActionMoveToObject(ACTION_NEWLIST, prey, TARGET_ANY, 0);
      p->PushActionSwitchAnim(ACTION_APPEND, BLString("attack"));
      p->PushActionWait(ACTION_APPEND, 3.0f);
      mTargetID = prey->mID;
      const int n = GameRand() % 6;
      if (n == 3) Play(u"mod:Audio/FX/Animals/wolf01.wav");
      if (n == 4) Play(u"mod:Audio/FX/Animals/wolf02.wav");
      return true;
    }
  }
  if (!Wander()) return false;
  if (mMoving == 0) Animate("idle");
  return true;
}

bool PersonRoleAnimal::ThinkAttackingWolf() {
  EPerson* p = mOwner;
  if (p->GetCurrentPath() == nullptr) {
    // Without a path the wolf is attacking or has finished. It is left alone until its queue is
    // empty and then returns to its standard path, where it can look for prey again.
    if (p->IsIdle() && p->mStandardPath.Length() > 0) p->SetObjectPathNamed(p->mStandardPath.Text(), true, 0.0f, false);
    return true;
  }
  mSoundTimer -= GetSceneLink().StepLength();
  if (mSoundTimer < 0.0f) {
    const bool even = GameRand() % 2 == 0;
    Play(even ? u"mod:Audio/FX/Animals/wolf04.WAV" : u"mod:Audio/FX/Animals/wolf05.WAV");
    mSoundTimer = static_cast<float>(GameRand() % 25 + 15);
  }
  // Placed after the sound block, so a waiting wolf still calls but picks no new prey.
  if (p->IsWaiting()) return true;
  static growarray<EActor*> near;
  CollectNear(300.0f, ACTOR_PERSON, near);
  ERouteFinder* router = ERouteFinder::GetInstance();
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* prey = static_cast<EPerson*>(near[i]);
    if (prey == p || prey->mState != EPerson::PERSONSTATE_NORMAL || prey->IsPhysicsObject() || prey->IsRescueDog() ||
        (prey->IsAnimal() && prey->GetBehaviour() == BEHAVIOUR_ANIMAL_ATTACKINGWOLF))
      continue;
    if (router != nullptr && router->GetSpeedFactorForKind(TERRAIN_ANIMAL, prey->mPosition) == 0.0f) continue;
    // Dropping the path sends the following steps through the early return at the top, so the
    // attack queued here is not replaced by another one.
    p->SetObjectPath(nullptr, true, 0.0f, false);
    p->PushActionMoveToObject(ACTION_NEWLIST, prey, TARGET_ANY, 0);
    p->PushActionWolfAttack(ACTION_APPEND, prey);
    p->PushActionWait(ACTION_APPEND, 2.0f);
    mTargetID = prey->mID;
    if (GameRand() % 3 == 1) Play(u"mod:Audio/FX/Animals/wolf01.wav");
    break;
  }
  return true;
}

// The order carries the logic: a shooter outranks the scan for prey, an idle bear then forgets its
// old target, a new candidate replaces it, and only after that does the bear patrol or hunt.
// mTargetID links the steps, with -1 for no prey.
bool PersonRoleAnimal::ThinkPolarBear() {
  EPerson* p = mOwner;
  EPerson* candidate = nullptr;
  bool shot = false;
  for (int i = 0; i < p->GetReceivedEnergyCount(); ++i) {
    ReceivedEnergy energy;
    p->GetReceivedEnergy(i, energy);
    EPerson* source = energy.mType == ENERGYTYPE_SHOT && energy.mSourceID != -1 && gScene != nullptr
                          ? gScene->GetPerson(energy.mSourceID)
                          : nullptr;
    if (source == nullptr) continue;
    candidate = source;
    Play(u"mod:Audio/FX/Animals/Polarbear02.wav");
    shot = true;
    break;
  }
  // A bear with a target does not scan, so until it falls idle only a shot can turn it to someone
  // else.
  if (!shot && mTargetID == -1) {
    static growarray<EActor*> near;
    CollectNear(2500.0f, ACTOR_PERSON, near);
    // The height of the bear's own box is the largest difference in z it accepts, which leaves out
    // people on levels far above or below.
    const float height = p->mBox.m_vMax.z - p->mBox.m_vMin.z;
    float best = 1e30f;
    for (int i = 0; i < near.GetCount(); ++i) {
      EPerson* other = static_cast<EPerson*>(near[i]);
      if (other == p || other->mState != EPerson::PERSONSTATE_NORMAL || other->IsPhysicsObject() ||
          (other->mPosition - p->mPosition).GetLength() > 2500.0f ||
          std::fabs(other->mPosition.z - p->mPosition.z) > height || other->mEnteredHouseID != p->mEnteredHouseID ||
          (other->GetRole() != ROLE_SQUAD && other->GetRole() != ROLE_CIVILIAN))
        continue;
      const float d = p->GetBoundingRadiusDistXYToObject(other);
      if (d < best) {
        best = d;
        candidate = other;
      }
    }
  }
  // Must come before the comparison below: with the old id cleared, a shooter who was already the
  // target counts as new, and the hunt starts afresh.
  if (p->IsIdle()) mTargetID = -1;
  // Actions and path are cleared only when the id changes, so repeated shots from the person
  // already hunted do not interrupt the hunt.
  if (candidate != nullptr && candidate->mID != mTargetID) {
    p->ClearActions();
    p->SetObjectPath(nullptr, true, 0.0f, false);
    mTargetID = candidate->mID;
  }
  if (mTargetID == -1) {
    if (p->GetCurrentPath() == nullptr && p->mStandardPath.Length() > 0)
      p->SetObjectPathNamed(p->mStandardPath.Text(), true, 0.0f, false);
    mSoundTimer -= GetSceneLink().StepLength();
    if (mSoundTimer < 0.0f) {
      Play(u"mod:Audio/FX/Animals/Polarbear01.wav");
      mSoundTimer = static_cast<float>(GameRand() % 25 + 8);
    }
    return true;
  }
  EPerson* prey = gScene != nullptr ? gScene->GetPerson(mTargetID) : nullptr;
  if (prey == nullptr) return true;
  // The fight starts when the gap between the bounding radii is under 20. The HasAction test keeps
  // a running fight from being replaced in every step.
  if (p->GetBoundingRadiusDistXYToObject(prey) < 20.0f && !p->HasAction("EActionFistFight")) {
    p->PushActionFistFight(ACTION_NEWLIST, prey, 0, 1.0f);
    Play(u"mod:Audio/FX/Animals/Polarbear03.wav");
  } else if (p->IsIdle()) {
    mTargetPosition = prey->mPosition;
    p->PushAction<EActionFindPath>(ACTION_NEWLIST, prey, int(TARGET_FOLLOW), 0, 20, 20.0f);
  }
  return true;
}

bool PersonRoleAnimal::Think() {
  if (mOwner == nullptr) return false;
  switch (mBehaviour) {
    case BEHAVIOUR_ANIMAL_DEER:
      if (!Wander()) return false;
      if (mMoving == 0) {
        const bool even = GameRand() % 2 == 0;
        Animate(even ? "idle" : "idle2");
      }
      return true;
    case BEHAVIOUR_ANIMAL_CROW:
    case BEHAVIOUR_ANIMAL_DOVE:
    case BEHAVIOUR_ANIMAL_SEAGULL: return ThinkBird();
    case BEHAVIOUR_ANIMAL_WOLF: return ThinkWolf();
    case BEHAVIOUR_ANIMAL_ATTACKINGWOLF: return ThinkAttackingWolf();
    case BEHAVIOUR_ANIMAL_POLARBEAR: return ThinkPolarBear();
    default:
      // Behaviour 0 and unknown numbers find no row and fall through to a step that does nothing
      // and returns true.
      if (const AnimalGroundSpecies* species = animalthink::FindGroundSpecies(mBehaviour)) return ThinkGround(*species);
      return true;
  }
}

// Species without a case, such as deer, pigeons and the birds, make no sound here.
void PersonRoleAnimal::PlayHurtSound() {
  switch (mBehaviour) {
    case BEHAVIOUR_ANIMAL_CAT: Play(u"mod:Audio/FX/Animals/Catty03.wav"); break;
    case BEHAVIOUR_ANIMAL_SHEEP: Play(u"mod:Audio/FX/Animals/Sheepisch03.wav"); break;
    case BEHAVIOUR_ANIMAL_COW: Play(u"mod:Audio/FX/Animals/Cowish03.wav"); break;
    case BEHAVIOUR_ANIMAL_WOLF:
    case BEHAVIOUR_ANIMAL_ATTACKINGWOLF: Play(u"mod:Audio/FX/Animals/wolf03.wav"); break;
    case BEHAVIOUR_ANIMAL_HORSE: Play(u"mod:Audio/FX/Animals/Horsey04.wav"); break;
    case BEHAVIOUR_ANIMAL_POLARBEAR: Play(u"mod:Audio/FX/Animals/Polarbear04.wav"); break;
    case BEHAVIOUR_ANIMAL_DOG: Play(u"mod:Audio/FX/Animals/Dog03.wav"); break;
    default: break;
  }
}
