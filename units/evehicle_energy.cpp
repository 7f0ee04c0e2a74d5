// EVehicle: energy and the kinds of received energy, the smoking vehicle out
// of service, the explosion, the destruction and the wreck with its jump.
#include <cmath>
#include <cstdio>

#include "actions/eactionwait.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/particleeffect.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/mpexplodevehicleevent.h"
#include "units/vehiclerole.h"
#include "units/vehicleroleheli.h"
#include "world/drawrandom.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

// Stands in when the vehicle has no prototype or the prototype names no wreck model.
constexpr const char* kDefaultWreckModel = "mod:Models/Objects/Wrecks/wreck01.V3O";
constexpr const char* kDefaultExplosion = "carexplosion01";
// The smoke levels before the explosion.
constexpr float kSmokeLevels = 10.0f;
// The equipment flags a vehicle out of service loses (bits 16 to 23).
constexpr int32_t kEquipmentFlags = 0x00ff0000;
// The players' statistic of a vehicle out of service.
constexpr int kStatVehicleDefect = 10;

}  // namespace

// ---------------------------------------------------------------- energy

void EVehicle::ReceiveEnergy(int type, float amount, EActor* source) {
  const bool water = type == ENERGYTYPE_WATER || type == ENERGYTYPE_WATER_FROM_OUSIDE ||
                     type == ENERGYTYPE_WATER_FROM_INSIDE;
  // Outside the scene's area everything but water is ignored, before even the freeplay callback
  // hears of it. A polygon with fewer than three vertices encloses nothing and sets no limit.
  if (!water && gScene != nullptr) {
    const Polygon& area = gScene->GetAreaPolygon();
    if (area.GetVertexCount() >= 3 && !area.IsInside(mPosition.x, mPosition.y)) return;
  }
  const SceneLink& link = GetSceneLink();
  if (link.isFreeplay != nullptr && link.isFreeplay() && link.freeplayVehicleHit != nullptr)
    link.freeplayVehicleHit(this, source, type);
  switch (type) {
    case ENERGYTYPE_FIRE: {
      const auto* heli = IsHelicopter() ? dynamic_cast<const VehicleRoleHeli*>(mRole) : nullptr;
      // A helicopter in the air takes no fire damage. Other vehicles, and a helicopter whose
      // controller is of another type, leave the pointer null and are damaged.
      if (heli == nullptr || heli->IsOnGround()) Damage(amount);
      break;
    }
    case ENERGYTYPE_SHOT:
    case ENERGYTYPE_FLIGHTSHOT:
      // Shots lose the resistance first and are gathered in mPendingDamage instead of going to
      // Damage here. With a resistance of 20, a shot of 50 adds 30 and a shot of 15 adds nothing.
      if (amount - mResistanceShot > 0.0f) mPendingDamage += amount - mResistanceShot;
      // The mark is set even when the resistance swallowed the shot. UpdateSmoke reads it after
      // the explosion.
      if (type == ENERGYTYPE_FLIGHTSHOT) mHitByFlightShot = true;
      break;
    case ENERGYTYPE_WATER:
    case ENERGYTYPE_WATER_FROM_OUSIDE:
      if (EFireObject* fire = GetFireObject()) fire->AddEnergy(amount, 1.0f, nullptr);
      break;
    case ENERGYTYPE_POLICEBLOCK:
      // A vehicle that is already waiting is passed over, so repeated energy of this kind does not
      // restart the wait.
      if (IsCivil() && mObjectPath != nullptr && !IsCurrentAction("EActionWait")) {
        // The path is kept in a local because the member is cleared below, while the appended
        // action still needs it to drive on after the wait.
        EPath* path = mObjectPath;
        PushActionWait(ACTION_NEWLIST, 5.0f);
        PushActionUsePath(ACTION_APPEND, path, mPathForward, mPathSpeed);
        mRockTime = 3.0f;
        EGenericObject::SetObjectPath(nullptr, mPathForward, mPathSpeed, false);
      }
      break;
    default: break;
  }
}

// Positive amounts cost energy, negative ones fight the smoke. A wreck takes neither, and a
// smoking vehicle takes no further damage because its end is now governed by the smoke time.
void EVehicle::Damage(float amount) {
  if (mDestroyed) return;
  if (amount > 0.0f) {
    if (mSmoking) return;
    mEnergy -= amount;
    // Below 11 percent the vehicle is lost at once: with a maximum of 100, a hit of 5 at energy 15
    // leaves 10, which is under 11, and SetSmoking then sets the energy to 0.
    if (mEnergy < 0.11f * mMaxEnergy) SetSmoking(true);
    if (mEnergy < 0.0f) mEnergy = 0.0f;
    return;
  }
  if (amount < 0.0f && mSmoking) {
    const float steps = static_cast<float>(cvar::z4_firesteps().GetInt());
    // Only the sign of the amount counts, not its size. The first term undoes what UpdateSmoke
    // adds per step, times the step count; the second is the real gain. With 5 steps of 0.1 and a
    // level duration of 2, one call takes off 0.5 * 0.666 = 0.333 levels.
    mSmokeTime -= steps * GetSceneLink().StepLength() * (1.0f / mSmokeLevelDuration + 0.166f);
    // The smoke is out, but the energy stays 0: the vehicle remains out of service until something
    // like MakeOperational raises it.
    if (mSmokeTime < 0.0f) {
      mBurning = false;
      StopSmoke();
      mEnergy = 0.0f;
    }
  }
}

void EVehicle::SetSmoking(bool smoking) {
  // Callers may pass the present state, as the network reader does with each complete record; the
  // early return keeps the service loss from running again.
  if (smoking == mSmoking) return;
  mBurning = smoking;
  if (!smoking) {
    StopSmoke();
    return;
  }
  // StartSmoke sets mSmoking, so a second SetSmoking(true) from within the steps below would
  // return at once.
  StartSmoke();
  RemoveConnectorHoses();
  LoseService();
}

// Out of service: the statistic, the commands, the actions, the equipment,
// the path, the occupants and the lights.
void EVehicle::LoseService() {
  const SceneLink& link = GetSceneLink();
  // Only the server counts the loss, and civil vehicles are not counted.
  if (link.IsServer() && !IsCivil() && link.addCommandStatistic != nullptr)
    link.addCommandStatistic(mPlayer, kStatVehicleDefect);
  SetCommandable(false);
  RemoveAllCommands();
  ClearActions();
  mFlags &= ~kEquipmentFlags;
  mEnergy = 0.0f;
  // The qualified call goes straight to the generic object and bypasses virtual dispatch.
  // Direction and speed are passed on unchanged.
  if (mObjectPath != nullptr) EGenericObject::SetObjectPath(nullptr, mPathForward, mPathSpeed, false);
  OrderOccupantsOut();
  SwitchLightObjects(false);
  // Insert yields the entry for the light's id, and its value is then set to false explicitly,
  // whatever the entry held before.
  for (int i = 0; i < mLights.GetCount(); ++i) mLightStates.Insert(mLights[i].mId, false)->value = false;
}

// ---------------------------------------------------------------- smoke

ParticleEffect* EVehicle::CreateNamedEffect(const BLString& name) {
  if (name.Length() == 0) return nullptr;
  ParticleManager* particles = ParticleManager::GetInstance();
  return particles != nullptr ? particles->CreateEffect(name) : nullptr;
}

void EVehicle::DestroyEffect(ParticleEffect*& effect) {
  // IsDestroyed is asked before GetInstance, so a vehicle that outlives the manager does not reach
  // for it. The reference is cleared in either case and leaves the caller no dangling pointer.
  if (effect != nullptr && !ParticleManager::IsDestroyed())
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(effect);
  effect = nullptr;
}

// At the top of the box, the share of the vehicle's length ahead of its position.
void EVehicle::PlaceEffectOnTop(ParticleEffect* effect, float ahead) {
  if (effect == nullptr) return;
  const float length = mBox.m_vMax.x - mBox.m_vMin.x;
  // Column 0 of the rotation is the forward direction. With a box 500 long, a share of 0.4 moves
  // the effect 200 units ahead; 0 keeps it over the vehicle's position.
  VisVector_cl at = mPosition + mRotation.GetColumn(0) * (ahead * length);
  // The height is replaced, not added: the top of the box is used directly as a world height.
  at.z = mBox.m_vMax.z;
  effect->SetPosition(at);
}

void EVehicle::StartSmoke() {
  if (mSmoking) return;
  // A level duration of 1.7 or less selects the burning effect, a longer one the accident smoke.
  mSmokeEffectName = mSmokeLevelDuration <= 1.7f ? BLString("carburns01") : BLString("SmokeAccidentCar");
  DestroyEffect(mSmokeEffect);
  if (SideEffectsAllowed() && !mIsTwin) mSmokeEffect = CreateNamedEffect(mSmokeEffectName);
  // The birth rates are recorded while the effect is fresh. UpdateSmoke scales from these values;
  // scaling the current rate again at each step would compound.
  mSmokeLayerBase.clear();
  if (mSmokeEffect != nullptr)
    for (int i = 0; i < mSmokeEffect->GetLayerCount() && i < kMaxSmokeLayers; ++i)
      if (ParticleLayer* layer = mSmokeEffect->GetLayer(i)) mSmokeLayerBase.push_back(layer->GetDesc().birthRate);
  PlaceEffectOnTop(mSmokeEffect, 0.4f);
  mSmokeTime = 0.0f;
  // Must be set before the look is applied again, and the energy must be 0 by then, so that the
  // new look is chosen for the vehicle's final state.
  mSmoking = true;
  mEnergy = 0.0f;
  ApplyLightingVariant(0, 0);
}

// Ends the effect and the counter only. Energy, commands and mBurning are left to the callers.
void EVehicle::StopSmoke() {
  if (!mSmoking) return;
  DestroyEffect(mSmokeEffect);
  mSmokeTime = 0.0f;
  mSmoking = false;
}

void EVehicle::UpdateSmoke() {
  if (!mSmoking || mDestroyed) return;
  // The time counts in levels, not in seconds: with a level duration of 2, the ten levels take 20
  // units of step time.
  mSmokeTime += GetSceneLink().StepLength() / mSmokeLevelDuration;
  if (cvar::s_debug().GetBool() && Vision::IsInitialized()) {
    char level[32];
    std::snprintf(level, sizeof level, "%.1f", mSmokeTime);
    Vision::Game.DrawMessage3D(level, mPosition + VisVector_cl(0.0f, 0.0f, 150.0f));
  }
  if (mSmokeTime < kSmokeLevels) {
    PlaceEffectOnTop(mSmokeEffect, 0.4f);
    if (mSmokeEffect != nullptr)
      for (int i = 0; i < mSmokeEffect->GetLayerCount() && i < static_cast<int>(mSmokeLayerBase.size()); ++i)
        if (ParticleLayer* layer = mSmokeEffect->GetLayer(i)) {
          EmitterLayerDesc desc = layer->GetDesc();
          // The rate grows in proportion to the level and reaches the recorded value at level 10:
          // a base rate of 40 gives 20 at level 5.
          desc.birthRate = mSmokeLayerBase[static_cast<size_t>(i)] * mSmokeTime * 0.1f;
          layer->SetParameters(desc);
        }
    return;
  }
  // A refused explosion holds the smoke at its top level, and the next update passes the limit and
  // tries again.
  if (!Explode()) {
    mSmokeTime = kSmokeLevels;
    PlaceEffectOnTop(mSmokeEffect, 0.4f);
    return;
  }
  mEnergy = 0.0f;
  StopSmoke();
  SetCommandable(false);
  if (mHitByFlightShot) {
    mHitByFlightShot = false;
    // A vehicle brought down by a flight shot removes itself after a short wait, provided its
    // current action may be interrupted. The mark is cleared first, so this is tried only once.
    if (HeadInterruptible()) {
      PushActionWait(ACTION_NEWLIST, 1.5f);
      PushActionDeleteOwner(ACTION_APPEND);
    }
  }
}

// ---------------------------------------------------------------- the wreck

void EVehicle::ApplyWreckLook() {
  const PrototypeVehicle* prototype = VehiclePrototype();
  const BLString wreck = prototype != nullptr && prototype->mWreck.Length() > 0 ? prototype->mWreck.ToNarrow()
                                                                              : BLString(kDefaultWreckModel);
  // The model is exchanged before variant and lighting are set, since both must apply to the
  // wreck. The child models, child entities and door motions of the intact vehicle go last.
  ChangeModel(wreck.Text());
  mFlags |= OF_TRANSPORTABLE;
  SetModelVariant(4, true);
  ApplyLightingVariant(0, 0);
  DeleteChildModels();
  ClearChildEntities();
  DeleteDoorMotions();
}

void EVehicle::LayDirtSpot() {
  // The state twin lays no spot, and the prototype must ask for one.
  if (mIsTwin || gScene == nullptr || mPrototype == nullptr || !mPrototype->mDirtSpot) return;
  EDirtSpot* spot = new EDirtSpot();
  const BLString texture = mPrototype->mDirtSpotTexture.ToNarrow();
  // The spot is sized by the vehicle: a radius of 200 gives 280. The scene receives the new spot
  // in the next line.
  spot->Place(this, mPosition, 1.4f * GetBoundingRadiusXY(), 180.0f, texture.Text());
  gScene->AddDirtSpot(spot);
}

// A parabola over the jump time: 0 at the start, about 0.34 at 0.265, and back to 0 at about 0.53.
float EVehicle::JumpHeightFactor() const { return 2.6f * mJumpTime - 4.905f * mJumpTime * mJumpTime; }

// The jump advances with the game step; the frames draw the height.
void EVehicle::UpdateJump() {
  if (!mJumping || !GetSceneLink().HasGame()) return;
  mJumpTime += GetSceneLink().StepLength();
  // The first negative factor means the vehicle has landed. At time 0 the factor is 0, which still
  // counts as jumping.
  if (JumpHeightFactor() >= 0.0f) return;
  mJumping = false;
  if (mEntity != nullptr) {
    VisVector_cl at = mEntity->GetPosition();
    // The entity was drawn above the ground during the jump, so it is put back on the height
    // stored at the explosion.
    at.z = mJumpBaseZ;
    mEntity->SetPosition(at);
  }
  // The fire starts only on landing, and not on a client.
  if (!GetSceneLink().IsClient())
    if (EFireObject* fire = GetFireObject()) fire->Burn();
}

void EVehicle::UpdateDoorMotions() {
  for (auto* n = mDoorMotions.First(); n != nullptr; n = mDoorMotions.Next(n)) n->value.Update();
}

namespace {

// The camera shakes for 1 + r seconds with the strength 30 + 10 (2 u - 1). The camera is game
// state (what is in view), so r and u come from the shake's saved generator, not the picture's.
void ShakeCamera() {
  const SceneLink& link = GetSceneLink();
  if (link.cameraShake == nullptr || link.cameraShakeDraw == nullptr) return;
  // Both draws are taken in a fixed order, r before u, and none at all without a camera hook; a
  // change would shift the saved generator's sequence. A u of 0 gives strength 20, 0.5 gives 30.
  const float r = link.cameraShakeDraw();
  const float u = link.cameraShakeDraw();
  link.cameraShake(1.0f + r, 30.0f + 10.0f * (2.0f * u - 1.0f));
}

}  // namespace

bool EVehicle::Explode() {
  const SceneLink& link = GetSceneLink();
  if (mDestroyed || !link.MissionAllowsExplosion(this)) return false;
  // The event is queued only after the mission has agreed, so clients never hear of a refused
  // explosion. On their side MakeWreck does the visible part, without the occupants, the mission
  // callback or the linked object.
  if (link.IsServer() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPExplodeVehicleEvent(mID));
  if (link.IsClient()) return MakeWreck();
  if (link.HasGame() && link.missionVehicleDestroyed != nullptr) link.missionVehicleDestroyed(this);
  if (gScene != nullptr) {
    gScene->ReleaseVoiceNumber(this, false);
    if (mSelectionBits != 0) gScene->DeselectEverywhere(this);
  }
  if (link.cameraStopFollowing != nullptr) link.cameraStopFollowing(this);
  // Noted before the wreck replaces the model, because the camera shake at the end depends on how
  // things stood before.
  const bool seen = mEntity != nullptr && !mHidden;
  RemoveConnectorHoses();
  // Set before any callback or linked explosion below, so that a nested Explode or Destroy on this
  // vehicle returns at once.
  mDestroyed = true;
  DeleteLights();
  mEnergy = 0.0f;
  StopSmoke();
  if (mRole != nullptr) mRole->OnDestroyed();
  const BLWString explosion = mPrototype != nullptr ? mPrototype->GetExplosionName() : BLWString(u"");
  mWreckEffectName = explosion.Length() > 0 ? explosion.ToNarrow() : BLString(kDefaultExplosion);
  DestroyEffect(mWreckEffect);
  if (!mIsTwin) mWreckEffect = CreateNamedEffect(mWreckEffectName);
  // Placed with the box as it is before the model changes.
  PlaceEffectOnTop(mWreckEffect, 0.0f);
  ApplyWreckLook();
  KillOccupants();
  SetCommandable(false);
  ClearActions();
  mMoving = false;
  mRouteMoving = false;
  EGenericObject::SetObjectPath(nullptr, mPathForward, mPathSpeed, false);
  LayDirtSpot();
  if (link.HasGame() && mWaitingPointCreation) AddWaitingPoint();
  // UpdateJump returns the entity to this height, so it must be taken from the position before the
  // jump begins.
  mJumpBaseZ = mPosition.z;
  mJumpTime = 0.0f;
  mJumping = true;
  mBurning = false;
  SetTransform(mPosition, mRotation);
  EFireObject* fire = GetFireObject();
  if (fire != nullptr && fire->GetMaterial() != nullptr) AddExplosionForceField(fire->GetMaterial());
  // The sample only changes what is heard: the picture's generator picks it.
  BLString sound;
  // The integer division spreads 0 to 32767 over three samples: a draw of 0 gives 1, a draw of
  // 32767 gives 3.
  sound.Format("mod:Audio/FX/destruction/explosion0%i.wav", 1 + DrawRand() * 3 / 32768);
  if (ESoundPlayer* player = ESoundPlayer::GetInstance())
    player->PlaySample3D(sound.ToWide(), mPosition.x, mPosition.y, mPosition.z, false);
  if (seen) ShakeCamera();
  // The linked object goes up as well. Two vehicles linked to each other do not loop, because this
  // one is already marked as destroyed.
  if (mLinkedPersonID != -1 && gScene != nullptr)
    if (EGenericObject* linked = gScene->GetObject(mLinkedPersonID); linked != nullptr && linked != this)
      linked->Explode();
  return true;
}

// The quiet way to a wreck: no effect, sound, jump, dirt spot or event. ReadVehicleNetUpdate uses
// it when the wreck flag arrives for a vehicle that is still intact here.
void EVehicle::Destroy() {
  if (mDestroyed) return;
  if (gScene != nullptr) {
    gScene->ReleaseVoiceNumber(this, false);
    if (mSelectionBits != 0) gScene->DeselectEverywhere(this);
  }
  const SceneLink& link = GetSceneLink();
  if (link.cameraStopFollowing != nullptr) link.cameraStopFollowing(this);
  mDestroyed = true;
  DeleteLights();
  mEnergy = 0.0f;
  StopSmoke();
  if (mRole != nullptr) mRole->OnDestroyed();
  ApplyWreckLook();
  KillOccupants();
  SetCommandable(false);
  ClearActions();
  mMoving = false;
  mRouteMoving = false;
  EGenericObject::SetObjectPath(nullptr, mPathForward, mPathSpeed, false);
  SetTransform(mPosition, mRotation);
}

// Returns false for an existing wreck, so a repeated call starts no second effect or jump. Unlike
// Explode it clears the controller instead of calling OnDestroyed.
bool EVehicle::MakeWreck() {
  if (mDestroyed) return false;
  const bool seen = mEntity != nullptr && !mHidden;
  mDestroyed = true;
  DeleteLights();
  StopSmoke();
  mEnergy = 0.0f;
  if (mRole != nullptr) mRole->Clear();
  const BLWString explosion = mPrototype != nullptr ? mPrototype->GetExplosionName() : BLWString(u"");
  mWreckEffectName = explosion.Length() > 0 ? explosion.ToNarrow() : BLString(kDefaultExplosion);
  DestroyEffect(mWreckEffect);
  if (!mIsTwin) mWreckEffect = CreateNamedEffect(mWreckEffectName);
  PlaceEffectOnTop(mWreckEffect, 0.0f);
  ApplyWreckLook();
  SetCommandable(false);
  mMoving = false;
  mRouteMoving = false;
  mJumpBaseZ = mPosition.z;
  mJumpTime = 0.0f;
  mJumping = true;
  mBurning = false;
  SetTransform(mPosition, mRotation);
  if (seen) ShakeCamera();
  LayDirtSpot();
  return true;
}

void EVehicle::MakeOperational() {
  // Any energy above zero is enough to leave the burnt case of AdjustLookSwitches; energy that is
  // left is not touched.
  if (mEnergy == 0.0f) mEnergy = 1.0f;
  if (!IsCivil()) SetCommandable(true);
}

// Changes the flag without touching the model. The spot is laid only on the step from intact to
// destroyed, so setting the flag again adds no second one.
void EVehicle::SetDestroyed(bool destroyed) {
  const bool was = mDestroyed;
  mDestroyed = destroyed;
  if (destroyed && !was) LayDirtSpot();
}
