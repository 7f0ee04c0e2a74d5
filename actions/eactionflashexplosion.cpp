/*
 * Counts down a grenade's fuse, sets off the flash and keeps the action alive while the effect
 * plays out. Init starts the smoke, Update adds up the step lengths in mElapsed and calls Flash
 * once the fuse has run out. From then on a live mFlash marks the grenade as flashed, and Update
 * merely moves the effect along and waits for kAfterFlash. Saving and loading follow the same
 * split between smoking and flashed.
 */
#include "actions/eactionflashexplosion.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

// Yields null for a null owner or one that is not an Object, so the callers test the result and
// skip the smoke.
Object* FlashGrenadeObject(EGenericObject* owner) { return dynamic_cast<Object*>(owner); }

// The stun of a blinded person, queued in front of its work.
void FlashStun(EPerson* person) { person->PushActionSetStunned(ACTION_INSERT); }

}  // namespace

unsigned char EActionFlashExplosion::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionFlashExplosion::~EActionFlashExplosion() {
  mFlash.Destroy();
  if (Object* grenade = FlashGrenadeObject(mOwner)) grenade->StopSmokeEffect();
}

bool EActionFlashExplosion::Init(EGenericObject* grenade, float fuse) {
  if (!SetOwner(grenade)) return false;
  mFuse = fuse;
  mElapsed = 0.0f;
  if (Object* object = FlashGrenadeObject(grenade)) object->StartSmokeEffect();
  return true;
}

void EActionFlashExplosion::Flash() {
  Object* grenade = FlashGrenadeObject(mOwner);
  if (grenade != nullptr) grenade->StopSmokeEffect();
  const VisVector_cl at = mOwner->mPosition;
  if (mFlash.Create(BLString("flashgrenade")) && mFlash.Get() != nullptr) {
    mFlash.Get()->SetPosition(at);
    mFlash.Get()->Start();
    SendEffectToClients(mFlash.Get());
  }
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(u"mod:Audio/FX/equipment/Stungrenade01.wav"), at.x, at.y, at.z, false);
  if (gScene == nullptr) return;
  // With the cheat switched on, vehicles join the search mask and are damaged as well; otherwise
  // the grid is asked for persons alone.
  const bool wrecking = cvar::cheat_zoraze().GetBool();
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.GetActorsInArea(at.x, at.y, at.z, kRadius, wrecking ? (ACTOR_PERSON | ACTOR_VEHICLE) : ACTOR_PERSON)) {
    // The hits are copied out first, so the loop does not depend on the grid's result list while
    // Damage and the stun run.
    std::vector<EActor*> near;
    for (int i = 0; i < grid.GetResultCount(); ++i) near.push_back(grid.GetResult(i));
    for (EActor* actor : near) {
      if (actor == mOwner) continue;
      if (actor->mType == ACTOR_VEHICLE) {
        static_cast<EVehicle*>(actor)->Damage(100000.0f);
        continue;
      }
      if (actor->mType != ACTOR_PERSON) continue;
      auto* person = static_cast<EPerson*>(actor);
      // Persons who are already hurt and members of the squad are spared the stun.
      if (person->GetState() != EPerson::PERSONSTATE_NORMAL || person->GetRole() == ROLE_SQUAD) continue;
      if (person->mAnimationName.Length() == 0) person->UpdateIdleAnimation();
      FlashStun(person);
    }
  }
  mOwner->Hide();
}

int EActionFlashExplosion::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  mElapsed += GetSceneLink().StepLength();
  if (Object* grenade = FlashGrenadeObject(mOwner)) grenade->UpdateSmokeEffect();
  if (mFlash.Get() != nullptr) {
    mFlash.Get()->SetPosition(mOwner->mPosition);
    // With a fuse of 3 the flash comes on the first step at or past 3, and the action ends on the
    // first step at or past 13.
    return mElapsed >= mFuse + kAfterFlash ? UPDATE_DONE_FINAL : UPDATE_RUNNING;
  }
  if (mElapsed >= mFuse) Flash();
  return UPDATE_RUNNING;
}

void EActionFlashExplosion::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mFuse;
  callback->Parameters[1].fValue = mElapsed;
}

bool EActionFlashExplosion::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mFuse);
  archive.Write(mElapsed);
  // The flag tells the reader whether an effect's state follows in the archive.
  archive.Write(mFlash.Get() != nullptr);
  if (mFlash.Get() != nullptr) archive.Write(mFlash.Get());
  return !archive.IsDamaged();
}

bool EActionFlashExplosion::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float fuse = 0.0f, elapsed = 0.0f;
  bool flashed = false;
  if (!in.Float(fuse, "the fuse") || !in.Float(elapsed, "the time") || !in.Bool(flashed, "the flash")) return false;
  // A NaN would make each comparison in Update false, so the fuse would never run out.
  if (!std::isfinite(fuse) || !std::isfinite(elapsed)) return in.Fail("the fuse or the time is not a number");
  // Any effect from before the load goes first, because a leftover one would make Update take an
  // unflashed grenade for a flashed one.
  mFlash.Destroy();
  if (flashed && !mFlash.ReadState(archive, BLString("flashgrenade")))
    return in.Fail("cut off in the effect \"flashgrenade\"");
  mFuse = fuse;
  mElapsed = elapsed;
  // A grenade that has already flashed has stopped smoking, so the smoke comes back only while the
  // fuse is still burning.
  if (!flashed)
    if (Object* grenade = FlashGrenadeObject(mOwner)) grenade->StartSmokeEffect();
  return true;
}
