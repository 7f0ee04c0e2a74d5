// EGenericObject: the fire children made from the prototype, the burning
// state and its mission counters, energy reaching the fires, and the
// explosion.
#include <utility>

#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "world/actorcopy.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/material.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"
#include "world/scenelink.h"

// ---------------------------------------------------------------- fire children

void EGenericObject::SetUpFireChild(EFireObject& fire, const PrototypeFireChild& entry) {
  // Copies one prototype entry onto a fire and places it by the object's current transform. Adding
  // the fire to mFireChildren and restoring its saved state are left to RebuildFireChildren.
  fire.SetOuterRadius(entry.mOuterRadius);
  fire.SetInnerRadius(entry.mInnerRadius);
  fire.SetMaterial(entry.mMaterial);
  // RebuildFireChildren later discards just the fires whose mOwner is still this object.
  fire.mOwner = this;
  fire.mInside = entry.mInHouse;
  for (const FireEmitter& emitter : entry.mSmallEmitters)
    fire.AddSmallEmitter(emitter.mEffect, emitter.mOffset, emitter.mAngles);
  for (const FireEmitter& emitter : entry.mLargeEmitters)
    fire.AddLargeEmitter(emitter.mEffect, emitter.mOffset, emitter.mAngles);
  fire.mFollowsOwner = entry.mUnlink;
  // The entry's offset is in object space, so it is rotated before the object's position is added.
  fire.SetPosition(mPosition + mRotation * entry.mPosition, mRotation);
  fire.mFireChildId = entry.mId;
  fire.SetName(entry.mName);
  SetUpFireChildSoot(fire, entry);
}

// The soot takes the object's own position and rotation, not the fire's offset ones. An entry
// without soot data, or with a height of zero or less, still gets this transform but no grid,
// texture or mesh.
void EGenericObject::SetUpFireChildSoot(EFireObject& fire, const PrototypeFireChild& entry) {
  fire.SetSmutPosition(mPosition);
  fire.SetSmutRotation(mRotation);
  if (!entry.HasSootData() || entry.mSootHeight <= 0) return;
  fire.SetSmutGrid(entry.mSootData.data(), entry.mSootWidth, entry.mSootHeight);
  fire.SetSmutTexture(entry.mSootTexture);
  // A fire read from a save game shows its soot at once.
  if (fire.mSmutIntensity > 0.0f && fire.GetSmutObject() == nullptr) fire.BuildSmutMesh();
}

// Discards the old fires, then creates one per prototype entry and restores its state by entry id.
// Without a prototype or a scene the object ends up with no fire children.
void EGenericObject::RebuildFireChildren() {
  EScene* scene = gScene;
  const bool editor = GetSceneLink().InEditor();
  // The loop walks a local list, so a ForgetFireChild call, which edits mFireChildren, cannot
  // shift the entries under it.
  growarray<EFireObject*> old(std::move(mFireChildren));
  for (int i = 0; i < old.GetCount(); ++i) {
    EFireObject* fire = old[i];
    if (fire == nullptr || fire->mOwner != this) continue;
    fire->mOwner = nullptr;
    // The fire is removed only if the scene still holds this very pointer under its id.
    if (scene == nullptr || scene->GetActor(fire->mID) != fire) continue;
    scene->RemoveActor(fire);
    if (editor) delete fire;
  }
  if (mPrototype == nullptr || scene == nullptr) return;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild* entry = mPrototype->mFireChildren[i];
    EFireObject* fire = scene->CreateFireObject(false);
    if (fire == nullptr || entry == nullptr) continue;
    SetUpFireChild(*fire, *entry);
    mFireChildren.Add(fire);
    auto* state = mFireChildStates.Find(entry->mId);
    // A fire with no stored state keeps the values from its creation and set-up.
    if (state == nullptr) continue;
    fire->mActive = state->value.mEnabled != 0;
    // Both flags are needed: a state with mEnabled 0 and mBurning 1 gives an inactive, unlit fire.
    if (fire->mActive && state->value.mBurning != 0) fire->Burn();
  }
}

// Compares pointers without dereferencing them and drops duplicates too. Walking backwards keeps
// the unvisited indexes valid after each RemoveAt.
void EGenericObject::ForgetFireChild(const EFireObject* fire) {
  for (int i = mFireChildren.GetCount() - 1; i >= 0; --i)
    if (mFireChildren[i] == fire) mFireChildren.RemoveAt(i);
}

// Recomputes each position from the prototype offset instead of shifting the old one, so repeated
// moves do not accumulate error.
void EGenericObject::PlaceFireChildrenAtTransform() {
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire == nullptr) continue;
    const PrototypeFireChild* entry = mPrototype != nullptr ? mPrototype->FindFireChild(fire->mFireChildId) : nullptr;
    fire->SetPosition(mPosition + mRotation * (entry != nullptr ? entry->mPosition : VisVector_cl()), mRotation);
    fire->SetSmutPosition(mPosition);
    fire->SetSmutRotation(mRotation);
  }
}

// ---------------------------------------------------------------- burning

bool EGenericObject::IsBurning() {
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr && mFireChildren[i]->IsFireBurning()) return true;
  return false;
}

bool EGenericObject::IsBurningInside() {
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr && mFireChildren[i]->mInside && mFireChildren[i]->IsFireBurning()) return true;
  return false;
}

bool EGenericObject::IsBurningOutside() {
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr && !mFireChildren[i]->mInside && mFireChildren[i]->IsFireBurning()) return true;
  return false;
}

void EGenericObject::UpdateBurning() { SetBurning(IsBurning()); }

// The early return keeps the mission counter balanced: one +1 when burning starts and one -1 when
// it ends. With UpdateBurning run after each change, three fires lit in turn add 1 in total, and
// the -1 comes when the last goes out.
void EGenericObject::SetBurning(bool burning) {
  if (burning == mBurning) return;
  mBurning = burning;
  const char* counter = mType == ACTOR_OBJECT                                  ? "Burning Objects"
                        : mType == ACTOR_HOUSE || mType == ACTOR_OPEN_HOUSE ? "Burning Houses"
                                                                              : nullptr;
  // Types without a counter still change mBurning but report nothing to the mission.
  if (counter != nullptr) GetSceneLink().MissionCounter(counter, burning ? 1 : -1);
}

// Lights every fire child with this name, as names may repeat; an unknown name does nothing.
void EGenericObject::SetFireObjectBurning(const BLString& name) {
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire != nullptr && fire->GetName() == name) fire->Burn();
  }
}

bool EGenericObject::IsFireObjectBurning(const BLString& name) {
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire != nullptr && fire->GetName() == name && fire->mBurning) return true;
  }
  return false;
}

// ---------------------------------------------------------------- energy

void EGenericObject::ReceiveEnergy(int type, float amount, EActor*) {
  // Water is accepted everywhere. Other energy is dropped when the object's x and y lie outside
  // the scene's area polygon; a polygon without vertices sets no limit.
  const bool water = type == ENERGYTYPE_WATER || type == ENERGYTYPE_WATER_FROM_OUSIDE ||
                     type == ENERGYTYPE_WATER_FROM_INSIDE;
  if (!water && gScene != nullptr) {
    const Polygon& boundary = gScene->GetAreaPolygon();
    if (boundary.GetVertexCount() > 0 && !boundary.IsInside(mPosition.x, mPosition.y)) return;
  }
  const float step = GetSceneLink().StepLength();
  const int count = mFireChildren.GetCount();
  switch (type) {
    case ENERGYTYPE_SHOT:
    case ENERGYTYPE_FLIGHTSHOT: mShot = true; break;
    case ENERGYTYPE_WATER:
      for (int i = 0; i < count; ++i) {
        EFireObject* fire = mFireChildren[i];
        if (fire == nullptr) continue;
        // A burning fire gets a share divided by the number of all children, lit or not, while an
        // unlit one gets the full amount. With amount 6 and three children, a burning fire
        // receives 2 and an unlit one 6.
        fire->AddEnergy(fire->mBurning ? amount / float(count) : amount, step, nullptr);
      }
      break;
    case ENERGYTYPE_WATER_FROM_OUSIDE:
    case ENERGYTYPE_WATER_FROM_INSIDE:
      for (int i = 0; i < count; ++i) {
        EFireObject* fire = mFireChildren[i];
        // Directed water reaches only the fires on its own side, each with the full, undivided
        // amount.
        if (fire != nullptr && fire->mInside == (type == ENERGYTYPE_WATER_FROM_INSIDE))
          fire->AddEnergy(amount, step, nullptr);
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- explosion

bool EGenericObject::Explode() {
  const SceneLink& link = GetSceneLink();
  // The mission is asked before anything changes, so a refusal leaves the object untouched.
  if (!link.MissionAllowsExplosion(this)) return false;
  if (mSelectionBits != 0 && gScene != nullptr) gScene->DeselectEverywhere(this);
  DeleteLights();
  float force = 0.0f;
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire == nullptr) continue;
    const Material* material = fire->GetMaterial();
    // Each fire with an exploding material sends out its own push; the others just lose their
    // energy.
    if (material != nullptr && material->mExplodes)
      AddExplosionForceField(material);
    else
      fire->mEnergy = 0.0f;
  }
  SetModelVariant(OBS_FULLBURNED, false);
  // The model variant is switched first, so the callback runs after the change to the burned one.
  if (link.HasGame() && link.missionExploded != nullptr) link.missionExploded(this);
  // The force summed here only selects the sound. Two materials of 5000 give 10000, which is past
  // the 9000 limit in ExplosionSound.
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr && mFireChildren[i]->GetMaterial() != nullptr)
      force += mFireChildren[i]->GetMaterial()->mForce;
  PlaySound3D(ExplosionSound(force, GameRand()), mPosition);
  return true;
}

BLString EGenericObject::ExplosionSound(float force, int q) {
  // Scales q to an index and cuts off the fraction: q = 16384 gives about 1.5, so r is 1 and a
  // weak blast plays explosion02.
  const int r = static_cast<int>(float(q) / 32767.0f * 3.0f);
  BLString sound;
  if (force < 9000.0f)
    sound.Format("mod:Audio/FX/destruction/explosion0%i.wav", r + 1);
  else
    sound = r > 2 ? "mod:Audio/FX/destruction/explosion05.wav" : "mod:Audio/FX/destruction/explosion06.wav";
  return sound;
}

void EGenericObject::AddExplosionForceField(const Material* material) {
  if (material == nullptr || gScene == nullptr) return;
  // A field of the material for one push; it never enters the scene.
  ForceField field;
  // The push is centred on the object, not on the fire whose material caused it.
  field.mPosition = mPosition;
  field.mRadius = material->mForceRadius;
  field.mForce = material->mForce;
  field.mFieldType = ForceField::kRadial;
  field.mForceType = ForceField::kExponential;
  field.mForceFactor = 1.0f;
  field.mDuration = 1;
  field.CollectAffected();
  // The pushes may move objects and change the grid's results: work on a copy.
  for (EActor* actor : CopyActors(field.GetAffected())) {
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    // Actors without a physics object get no push.
    if (object->mPhysicsObject != nullptr) object->ApplyExplosion(&field);
  }
}
