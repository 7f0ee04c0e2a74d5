/*
 * A two-state action on the bottle: it waits for a touch, bursts once, then waits for the
 * explosion effect to end. Burst starts the effect, collects the fire objects within the radius
 * and adds energy to those that MolotovSparesFire lets through, noting who caused it. Update
 * changes the state right after Burst, which keeps the heating to one time. A save carries the
 * running effect along with the state, so a loaded bottle goes on where it was.
 */
#include "actions/eactioncheckmolotov.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "physics/phphysicsobject.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

// The fires of the helicopters and the recovery helicopter are not lit, nor
// in free play those of the demonstrators.
bool MolotovSparesFire(const EFireObject* fire) {
  // The object a fire belongs to is its owner or, without one, its host; a fire with neither is
  // heated.
  const EGenericObject* owner = fire->mOwner != nullptr ? fire->mOwner : fire->mHost;
  if (owner == nullptr) return false;
  if (owner->mType == ACTOR_VEHICLE) {
    const int type = static_cast<const EVehicle*>(owner)->GetVehicleType();
    if (type == 16 || type == 22 || type == 102) return true;
  }
  const SceneLink& link = GetSceneLink();
  // Without an isFreeplay hook the game counts as not in free play, and the demonstrators' fires
  // are heated.
  return link.isFreeplay != nullptr && link.isFreeplay() && owner->GetWideName() == BLWString(u"person_demonstrant");
}

}  // namespace

unsigned char EActionCheckMolotov::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Sets everything but the state, which stays 0 until the first touch.
bool EActionCheckMolotov::Init(EGenericObject* bottle, float power, float radius, int causeId) {
  if (!SetOwner(bottle)) return false;
  mPower = power;
  mRadius = radius;
  mCauseId = causeId;
  return true;
}

void EActionCheckMolotov::Burst() {
  const VisVector_cl at = mOwner->mPosition;
  // If the effect cannot be created, the burst still heats the fires; just the picture is lacking.
  if (mExplosion.Create(BLString("explosioncar01")) && mExplosion.Get() != nullptr) {
    mExplosion.Get()->SetPosition(at);
    mExplosion.Get()->Start();
    SendEffectToClients(mExplosion.Get());
  }
  if (gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(mOwner, mRadius, ACTOR_FIREOBJECT)) return;
  // The fires are copied out of the grid's result list first, so the loop below does not depend on
  // that list staying as it is while energy is added.
  std::vector<EFireObject*> fires;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (grid.GetResult(i)->mType == ACTOR_FIREOBJECT) fires.push_back(static_cast<EFireObject*>(grid.GetResult(i)));
  for (EFireObject* fire : fires) {
    if (MolotovSparesFire(fire)) continue;
    fire->AddEnergy(mPower, 1.0f, nullptr);
    // Keeps the id of the one who caused it with the fire; spared fires keep their earlier
    // starter.
    fire->mStarter = mCauseId;
  }
  // The sound depends on fires having been found, not heated: with two fires near, both spared, it
  // still plays, and with none near the burst is silent.
  if (!fires.empty())
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/destruction/molotov01.wav"), at.x, at.y, at.z, false);
}

// Example: untouched steps return running in state 0; the step of the touch bursts and sets state
// 1; later steps poll the effect.
int EActionCheckMolotov::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  if (mState == 0) {
    PHPhysicsObject* body = mOwner->GetRigidBody();
    // A partner record only names an object whose box lies near (the
    // thrower's hand): a touch bursts the bottle.
    const bool touched = mOwner->mHadContact || (body != nullptr && body->IsSimulated() && body->HasContacts());
    if (!touched) return UPDATE_RUNNING;
    Burst();
    mState = 1;
    return UPDATE_RUNNING;
  }
  // A missing effect counts as ended, so a bottle whose explosion could not be created goes in the
  // step after its burst.
  return mExplosion.Get() == nullptr || mExplosion.Get()->HasEnded() ? UPDATE_DONE_FINAL : UPDATE_RUNNING;
}

void EActionCheckMolotov::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mPower;
  callback->Parameters[1].fValue = mRadius;
}

bool EActionCheckMolotov::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mPower);
  archive.Write(mRadius);
  // The flag tells the reader whether an effect block follows; SerializeFrom must read in exactly
  // this order.
  archive.Write(mExplosion.Get() != nullptr);
  if (mExplosion.Get() != nullptr) archive.Write(mExplosion.Get());
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mCauseId));
  return !archive.IsDamaged();
}

bool EActionCheckMolotov::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float power = 0.0f, radius = 0.0f;
  bool burst = false;
  if (!in.Float(power, "the power") || !in.Float(radius, "the radius") || !in.Bool(burst, "the explosion"))
    return false;
  // An effect still held from before is dropped before the saved one is read into the same member.
  mExplosion.Destroy();
  if (burst && !mExplosion.ReadState(archive, BLString("explosioncar01")))
    return in.Fail("cut off in the effect \"explosioncar01\"");
  int32_t state = 0, cause = -1;
  bool ok = in.Int(state, "the state") && in.Int(cause, "the cause id");
  // Update treats every state other than 0 as burst, so a damaged value would otherwise pass
  // unnoticed.
  if (ok && (state < 0 || state > 1)) ok = in.Fail("the state %d lies outside 0 and 1", state);
  if (ok && (!std::isfinite(power) || !std::isfinite(radius))) ok = in.Fail("the power or the radius is not a number");
  if (!ok) {
    // The effect was already restored into the member, so a later failure has to take it back; the
    // plain fields are not yet touched at this point.
    mExplosion.Destroy();
    return false;
  }
  mPower = power;
  mRadius = radius;
  mState = state;
  mCauseId = cause;
  return true;
}
