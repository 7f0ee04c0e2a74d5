/*
 * Runs one person's repeated attack on another as a cycle driven by a single countdown. Update
 * looks the target up by id in each step, ends if the victim is out of reach or no longer in its
 * normal state, and otherwise picks a phase by the timer: bite at 0, let go from 3 down, hold from
 * 1 down. The holding and released flags make those two phases act once per cycle, and the bite
 * resets both. End gives the victim back its freedom when the attack stops in mid-hold.
 */
#include "actions/eactionwolfattack.h"

#include <cmath>
#include <cstdint>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

namespace {

const char* const kWolfBiteEffect = "wolfbites01";
constexpr int kWolfTerrainKind = 13;

// Returns null once the route finder is destroyed, so callers must test the result.
ERouteFinder* WolfRouter() { return ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance(); }

// Turns the object on the spot unless the route finder reports a collision for the new rotation;
// without a route finder it turns unchecked.
void WolfTurn(EGenericObject* object, const VisMatrix3x3_cl& rotation) {
  ERouteFinder* router = WolfRouter();
  if (router == nullptr || !router->HasCollision(object, object->mPosition, rotation, 0, 0.0f))
    object->SetRotation(rotation);
}

// Decides who gets commands back. A hold takes them from whichever person is bitten, but they are
// returned just to squad members that may be commanded.
bool WolfFreeSquad(EPerson* person) { return person->GetRole() == ROLE_SQUAD && person->MayBeCommandable(); }

}  // namespace

unsigned char EActionWolfAttack::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionWolfAttack::EActionWolfAttack() {
  // The effect is made ahead of time and stopped, so that it stays quiet until a bite restarts it.
  // It may be missing, which is why each use tests for null.
  if (mBite.Create(BLString(kWolfBiteEffect)) && mBite.Get() != nullptr) mBite.Get()->Stop();
}

EActionWolfAttack::~EActionWolfAttack() = default;

bool EActionWolfAttack::Init(EGenericObject* owner, EGenericObject* target, int dog) {
  if (target == nullptr || !SetOwner(owner) || owner->mType != ACTOR_PERSON || target->mType != ACTOR_PERSON)
    return false;
  mTargetId = target->mID;
  // Starting at 1 puts the first step straight into the hold phase, about a second before the
  // first bite.
  mTimer = 1.0f;
  mHolding = false;
  mReleased = false;
  mFirstBite = true;
  mDog = dog != 0;
  return true;
}

int EActionWolfAttack::Update() {
  EPerson* target = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (target == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* owner = static_cast<EPerson*>(mOwner);
  if (target->GetState() != EPerson::PERSONSTATE_NORMAL || owner->GetBoundingRadiusDistXYToObject(target) > kEscape)
    return UPDATE_DONE;
  // A speed factor of 0 at the victim's position means this kind cannot go there, which ends the
  // attack as an escape.
  if (ERouteFinder* router = WolfRouter(); router != nullptr &&
                                           router->GetSpeedFactorForKind(kWolfTerrainKind, target->mPosition) == 0.0f)
    return UPDATE_DONE;
  if (mTimer <= 0.0f) {
    owner->SetAnimation(BLString("attack"), true, false, false);
    const float before = target->mHealth;
    // With a maximum health of 100 a wolf takes 25 and a dog 6.25 per bite.
    target->Hurt(INJUREREASON_ENERGY, target->mMaxHealth * (mDog ? kDogBite : kWolfBite), -1);
    // A bite that took no health aborts the attack, before the leap, the effect and the sound.
    if (!(target->mHealth < before)) return UPDATE_ABORT;
    if (mFirstBite) {
      VisVector_cl away = owner->mPosition - target->mPosition;
      away.z = 0.0f;
      // Two persons on the same spot give a zero vector, which cannot be normalized; the owner
      // then lands on the victim's own position.
      if (away.GetLength() > 0.000001f) away.Normalize();
      owner->SetPosition(VisVector_cl(target->mPosition.x + away.x * kLeap, target->mPosition.y + away.y * kLeap,
                                      target->mPosition.z));
      mFirstBite = false;
    }
    if (ParticleEffect* bite = mBite.Get()) {
      bite->SetPosition(target->mPosition);
      bite->SetOrientation(target->mRotation);
      bite->Restart();
      SendEffectToClients(bite);
    }
    const char16_t* cry = u"mod:Audio/FX/animals/wolf02.wav";
    if (mDog)
      cry = std::lround(RandomFloat()) == 1 ? u"mod:Audio/FX/animals/dog01.wav" : u"mod:Audio/FX/animals/dog02.wav";
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(cry), owner->mPosition.x, owner->mPosition.y, owner->mPosition.z, false);
    // From 5 the timer reaches the release at 3 after two seconds, the next hold at 1 after four
    // and the next bite at 0 after five.
    mTimer = kBiteInterval;
    mHolding = false;
    mReleased = false;
  } else if (mTimer <= 1.0f && !mHolding) {
    const VisVector_cl ownerAt = owner->mPosition;
    // The victim's point is taken at the owner's height, so both look along a level line and
    // neither tilts on a slope.
    const VisVector_cl targetAt(target->mPosition.x, target->mPosition.y, ownerAt.z);
    WolfTurn(owner, VisMath_cl::MatrixLookAt(ownerAt, targetAt));
    WolfTurn(target, VisMath_cl::MatrixLookAt(targetAt, ownerAt));
    // Three seconds cover the hold: one until the bite at 0, then two until the release at 3.
    target->PushActionWait(ACTION_INSERT, 3.0f);
    target->SetAnimation(BLString("fistfight01"), true, false, false);
    target->SetMovingFlag(false);
    if (target->mMoving) target->OnMoveStop();
    target->SetCommandable(false);
    mHolding = true;
  } else if (mTimer <= 3.0f && mTimer > 1.0f && !mReleased) {
    // Two seconds after a bite the victim is let go until the next hold.
    if (WolfFreeSquad(target)) target->SetCommandable(true);
    if (owner->IsAnimationFinished()) owner->UpdateIdleAnimation();
    target->UpdateIdleAnimation();
    mReleased = true;
  }
  mTimer -= GetSceneLink().StepLength();
  return UPDATE_RUNNING;
}

void EActionWolfAttack::End(bool aborted) {
  (void)aborted;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  EPerson* target = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (target == nullptr) return;
  if (WolfFreeSquad(target)) target->SetCommandable(true);
  // A victim that has already got away keeps the animation it has.
  if (mOwner->GetBoundingRadiusDistXYToObject(target) < kEscape) target->UpdateIdleAnimation();
}

void EActionWolfAttack::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mTimer;
  EPerson* target = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  callback->Parameters[2].bValue = target != nullptr && target->GetRole() == ROLE_SQUAD;
}

bool EActionWolfAttack::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mTimer);
  archive.Write(mFirstBite);
  archive.Write(mHolding);
  archive.Write(mReleased);
  // The flag tells the reader whether effect data follows.
  archive.Write(mBite.Get() != nullptr);
  if (mBite.Get() != nullptr) archive.Write(mBite.Get());
  return archive.Write(mDog) != 0;
}

bool EActionWolfAttack::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kUnitActionBaseBlockVersion)) {
    // The earlier block: the dog value and the target; the attack starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t dog = 0, target = -1;
    if (!in.Int(dog, "the dog value") || !in.Int(target, "the target")) return false;
    mDog = dog != 0;
    mTargetId = target;
    // The holding, released and first-bite flags are not in this block and keep the values they
    // had.
    mTimer = 1.0f;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1;
  float timer = 0.0f;
  bool first = true, holding = false, released = false, bite = false, dog = false;
  if (!in.Int(target, "the target") || !in.Float(timer, "the timer") || !in.Bool(first, "the first bite") ||
      !in.Bool(holding, "the holding flag") || !in.Bool(released, "the released flag") ||
      !in.Bool(bite, "the bite effect"))
    return false;
  if (!std::isfinite(timer)) return in.Fail("the timer is not a number");
  mBite.Destroy();
  if (bite) {
    if (mBite.Create(BLString(kWolfBiteEffect)) && mBite.Get() != nullptr) {
      archive.Read(mBite.Get());
    } else {
      // The saved effect still lies in the archive when none could be created, so 256 bytes are
      // read and dropped to bring the dog flag next.
      uint8_t skipped[256];
      archive.Read(skipped, static_cast<int>(sizeof skipped));
    }
    if (archive.IsDamaged()) return in.Fail("cut off in the bite effect");
  }
  if (!in.Bool(dog, "the dog flag")) return false;
  mTargetId = target;
  mTimer = timer;
  mFirstBite = first;
  mHolding = holding;
  mReleased = released;
  mDog = dog;
  return true;
}

EActionWolfAttack* EGenericObject::PushActionWolfAttack(int mode, EGenericObject* prey, int value) {
  return PushAction<EActionWolfAttack>(mode, prey, value);
}
