// EGenericObject: the engine entity and its model, the model variants of the
// burn states, hiding and showing, the child models and child objects, the
// open house an object stands in and the blocked person.
#include <cmath>

#include <utility>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/edirtspot.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/geometry/orientedbox.h"
#include "world/mpobjecteffectevent.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// Keeps an object's engine entity in step with its game state. LoadModel builds the entity from a
// file or the prototype, SetModelVariant swaps it when the burn state changes, and both use
// SetUpEntity and then bring the children up to date through InitChildren. Child records in
// mChildren hold the enabled flag, burn mask and offset; together with mBurnStatus these decide
// whether a child has an entity. Hide and Show keep the entities and switch their visibility,
// while RemoveEntity destroys them. The rest places children after a move, tears down carried
// objects and finds the open house around a position.
const char* const kEmptyModel = "mod:Models/Objects/Misc/empty.v3o";
// The animation whose presence in the prototype marks its child entities.
const char* const kChildAnimationKey = "child";

// The parameter text of a particle entity: emitter file="name".
BLString EmitterParameters(const BLWString& effect) {
  BLString text("emitter file=\"");
  text += ModelFileName(effect);
  text += "\"";
  return text;
}

VisBaseEntity_cl* CreateModelEntity(const char* file, const VisVector_cl& position, VisBaseEntity_cl* parent) {
  // Without a running engine the result is null, so game logic goes on without entities and
  // callers have to accept a null entity.
  if (!Vision::IsInitialized()) return nullptr;
  VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", position, parent, file);
  if (entity != nullptr && cvar::z4_novistest().GetBool()) entity->SetExcludeFromVisTest(true);
  return entity;
}

// The particle counterpart of CreateModelEntity: the effect file travels in the parameter text and
// the model argument stays null, so such an entity cannot be judged by its vertices.
VisBaseEntity_cl* CreateEmitterEntity(const BLWString& effect, const VisVector_cl& position) {
  if (!Vision::IsInitialized()) return nullptr;
  return Vision::Game.CreateEntity("Emitter_cl", position, Vision::Game.GetContainerEntity(), nullptr,
                                   EmitterParameters(effect).Text());
}

// Takes the pointer by reference and clears it in every case, even when there is no engine to free
// the entity. Calling it twice, or on a record that has no entity yet, therefore does nothing
// more.
void RemoveEngineEntity(VisBaseEntity_cl*& entity) {
  if (entity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(entity, 0);
  entity = nullptr;
}

// Tells a usable model from one that failed to load: a null entity, an entity without a model and
// a model with zero vertices count alike as having none.
bool HasVertices(VisBaseEntity_cl* entity) {
  VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  return model != nullptr && model->GetNumOfCompactVertices() > 0;
}

}  // namespace

// ---------------------------------------------------------------- the entity

void EGenericObject::LoadModelW(const char16_t* file) {
  // Null is passed on unconverted because it has a meaning: CreateEntityFor then takes the model
  // from the prototype.
  if (file == nullptr) {
    LoadModel(nullptr);
    return;
  }
  LoadModel(ModelFileName(BLWString(file)).Text());
}

// An explicit file wins over the prototype, even for a particle prototype. With neither a file nor
// a prototype mEntity is still null here if the caller cleared it, and the fallback below supplies
// the empty model.
void EGenericObject::CreateEntityFor(const char* file) {
  if (!Vision::IsInitialized()) return;
  VisBaseEntity_cl* container = Vision::Game.GetContainerEntity();
  if (file != nullptr) {
    mEntity = CreateModelEntity(file, mPosition, container);
  } else if (IsParticle()) {
    mEntity = CreateEmitterEntity(mPrototype->mModelName, mPosition);
  } else if (mPrototype != nullptr) {
    mEntity = CreateModelEntity(ModelFileName(mPrototype->mModelName).Text(), mPosition, container);
  }
  // Particles are tested for null alone, since an emitter entity has no model vertices to count.
  // The empty model keeps mEntity usable, so the object can still be placed and carry children
  // when its own model is missing.
  if (mEntity == nullptr || (!IsParticle() && !HasVertices(mEntity))) {
    LogPrintf("!Model not found: %S", mPrototype != nullptr ? mPrototype->mModelName.c_str() : u"");
    RemoveEngineEntity(mEntity);
    mEntity = CreateModelEntity(kEmptyModel, mPosition, container);
  }
}

// Common setup after a load and after a variant switch. With variantSwitch set, a blocked person
// gets trace accuracy 2 instead of 7 and the translucency setting is left alone. The entity must
// not be null.
void EGenericObject::SetUpEntity(VisBaseEntity_cl* entity, bool variantSwitch) {
  // The back pointer from the engine entity to its game object; child entities get the same one in
  // UpdateChildModel, so a hit on a child leads to the parent.
  entity->SetUserData(this);
  entity->SetEntityFlags(1);
  entity->SetPosition(mPosition);
  entity->SetRotationMatrix(mRotation);
  entity->SetCacheability(false);
  if (IsParticle()) {
    entity->SetTraceAccuracy(0);
  } else {
    if (mPrototype != nullptr) mPrototype->PrototypeAnimations(entity, false);
    if (mType == ACTOR_PERSON)
      entity->SetTraceAccuracy(!variantSwitch && (mFlags & OF_BLOCKED) != 0 ? 7 : 2);
    else
      entity->SetTraceAccuracy(TraceAccuracyForModel());
    if (!variantSwitch) entity->SetTranslucencyWriteToZBuffer(false);
    entity->SetAmbientColor(VColorRef(255, 255, 255, 255));
  }
  HandEntityToPhysics();
  // The entity has just been replaced or set up anew, so an animation remembered from before must
  // not count as still playing.
  mAnimation = nullptr;
}

// Replaces the entity and then rebuilds what hangs on it: bounds, children, fire children, shadow,
// idle animation and lighting. The result is true in every case, also when no entity came about,
// so it says nothing about whether the model was found.
bool EGenericObject::LoadModel(const char* file) {
  RemoveEngineEntity(mEntity);
  mHalfBurnedModelShown = false;
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && mPrototype != nullptr) mPrototype->CreatePersistentModel();
  CreateEntityFor(file);
  // A null entity here means the engine is not running or even the empty model could not be
  // created. Children, shadow and burn variant are then left untouched.
  if (mEntity == nullptr) return true;
  SetUpEntity(mEntity, false);
  VisBoundingBox_cl box;
  Vision::Physics.GetEntityBoundingBox(mEntity, box);
  mEntity->SetPreThinkFunctionStatus(false);
  mEntity->SetThinkFunctionStatus(false);
  mEntity->SetAnimationLODDistance(1.0f);
  ScaleChildPerson();
  UpdateBoundingValues();
  InitChildren();
  // While the scene creates a state copy, the fire children are not rebuilt and the burn variant
  // is not applied. mKeepFireChildren likewise protects fire objects that already exist from being
  // rebuilt.
  const bool copy = gScene != nullptr && gScene->mCreatingStateCopy[0];
  if (!copy && !mKeepFireChildren) RebuildFireChildren();
  PlaceFireChildrenAtTransform();
  ShowFakeShadow(true);
  StartIdleAnimation();
  // The entity built above shows the given file or the prototype's normal model, so a burnt object
  // needs a second step to its variant. The force flag is required: the variant equals
  // mBurnStatus, and SetModelVariant would otherwise return at once.
  if (mBurnStatus != OBS_NORMAL && !copy) SetModelVariant(mBurnStatus, true);
  UpdateLighting();
  // Undoes the mark that RemoveEntity sets in the editor, now that an entity exists again.
  if (link.InEditor()) mEntityRemoved = false;
  return true;
}

// Makes a child from the person model by scaling its root bone to 0.7, which carries down to the
// bones below it: a figure 180 units tall comes out at 126. Other actors, other genders and models
// without bones are left as they are.
void EGenericObject::ScaleChildPerson() {
  if (mType != ACTOR_PERSON || mEntity == nullptr || mPrototype == nullptr ||
      mPrototype->mCategory != Prototype::kPersons ||
      static_cast<const PrototypePerson*>(mPrototype)->mGender != PrototypePerson::GENDER_CHILD)
    return;
  VisModelInterface_cl* model = mEntity->GetModel();
  if (model == nullptr || model->GetNumOfBones() == 0) return;
  VisBone_cl root(mEntity, model->GetRootBoneName());
  VisMatrix4x4_cl rest;
  if (!root.IsValid() || !root.GetGlobalBoneMatrix(rest)) return;
  VisMatrix4x4_cl scale;
  scale.m[0] = scale.m[5] = scale.m[10] = 0.7f;
  // The scale sits in the matrix itself, so renormalization has to be off or the engine would
  // bring the axes back to unit length and lose it.
  mEntity->SetObjectNoMatrixRenormalization(true);
  // The rest matrix is kept as the second factor, so the bone keeps its own pose and gains just
  // the scale.
  root.SetJointMatrix(scale * rest);
  root.SetCustomMatrixUsage(VisBone_cl::kCustomModel);
}

// Starts the children afresh: DeleteChildObjects clears the records before the load, so enabled
// flags are lost and the InitChildren pass inside LoadModel adds at most disabled records. Use
// SetModelVariant to change the look and keep the children's state.
void EGenericObject::ChangeModel(const char* file) {
  DeleteChildObjects();
  LoadModel(file);
  if (mPrototype != nullptr) mPrototype->PrototypeAnimations(mEntity, true);
  mAnimation = nullptr;
}

// Same order as ChangeModel, but through LoadModelW, which turns the wide name into a model file
// name first.
void EGenericObject::ChangeModelW(const BLWString& file) {
  DeleteChildObjects();
  LoadModelW(file.c_str());
  if (mPrototype != nullptr) mPrototype->PrototypeAnimations(mEntity, true);
  mAnimation = nullptr;
}

// ---------------------------------------------------------------- model variants

void EGenericObject::RefreshChildrenForVariant() {
  LoadLightMaps();
  // The entities go but the records stay. InitChildren then creates entities again for the enabled
  // children whose mask fits the new burn state, and attaches models to the present mEntity as
  // their parent.
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) RemoveEngineEntity(n->value.mEntity);
  InitChildren();
}

// Adjusts the fire children's fuel on a forced switch; an ordinary one leaves it alone. Halving
// works on the present value, so an energy of 80 becomes 40 and a second forced call would make it
// 20. Fully burnt sets 0, and returning to normal clears the smut but gives no energy back.
void EGenericObject::ApplyFuelRule(int variant, bool force) {
  // Fire objects kept from a save game carry their own fuel.
  if (!force || mKeepFireChildren) return;
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire == nullptr) continue;
    if (variant == OBS_NORMAL)
      fire->SetSmutIntensity(0.0f);
    else if (variant == OBS_HALFBURNED)
      fire->mEnergy *= 0.5f;
    else if (variant == OBS_FULLBURNED)
      fire->mEnergy = 0.0f;
  }
}

// The last step of each way out of SetModelVariant once the actor has left the scene grid. It puts
// the actor back, so a new early return there has to call it too or the object stays out of the
// grid.
void EGenericObject::FinishVariantSwitch(int variant, bool force) {
  (void)variant;
  (void)force;
  // The shadow is renewed if the detail level is above 0, the shadow option is on and the
  // prototype wants one; particles get none.
  if (cvar::z4_detaillevel().GetInt() > 0 && cvar::z4_fakeshadow().GetBool() && mPrototype != nullptr &&
      mPrototype->mFakeShadow && !mPrototype->mIsParticle)
    SetFakeShadow(1.0f);
  if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
}

// Switches the burn state and, where the prototype names a model for it, the entity. Without such
// a model the present entity stays, and the children, fuel and darkening show the change. Passing
// the present state does nothing unless forced.
void EGenericObject::SetModelVariant(int variant, bool force) {
  if ((variant == mBurnStatus && !force) || IsParticle()) return;
  // Taken out before the model changes and added again in FinishVariantSwitch, so the grid does
  // not hold an entry made for the old shape.
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  SetAnimation(BLString("none"), false, false, false);
  // Set before the children are refreshed, because UpdateChildModel tests their burn masks against
  // this member.
  mBurnStatus = variant;
  const BLWString* model = nullptr;
  if (mPrototype != nullptr) {
    switch (variant) {
      case OBS_NORMAL: model = &mPrototype->mModelName; break;
      case OBS_HALFBURNED:
        // No half-burnt model: the entity stays and a darkening of 0.5 on the children marks the
        // state.
        if (mPrototype->mHalfBurnedModelName.Length() == 0) {
          RefreshChildrenForVariant();
          ApplyFuelRule(OBS_HALFBURNED, force);
          SetChildrenDarkening(0.5f);
          FinishVariantSwitch(variant, force);
          return;
        }
        model = &mPrototype->mHalfBurnedModelName;
        break;
      case OBS_FULLBURNED:
        // A save brings its spots and its persons' states along: a loaded object
        // lays no second spot and hurts nobody again.
        if (mPrototype->mDirtSpot && !IsSceneLoadingSave()) AddDirtSpot();
        if (mType == ACTOR_OPEN_HOUSE && !IsSceneLoadingSave()) InjureHouseOccupants();
        // The dirt spot and the injuries above come before this test, so they happen whether or
        // not a burnt model exists.
        if (mPrototype->mFullBurnedModelName.Length() == 0) {
          RefreshChildrenForVariant();
          UpdateLighting();
          ApplyFuelRule(OBS_FULLBURNED, force);
          SetChildrenDarkening(1.0f);
          FinishVariantSwitch(variant, force);
          return;
        }
        model = &mPrototype->mFullBurnedModelName;
        break;
      default: break;
    }
  }
  if (model != nullptr) {
    RemoveEngineEntity(mEntity);
    // Compares addresses, not names: the flag is true when the half-burnt entry was chosen above,
    // even if two entries hold the same file name.
    mHalfBurnedModelShown = model == &mPrototype->mHalfBurnedModelName;
    // Created at the origin; SetUpEntity below moves the entity to the object's position and
    // rotation.
    if (Vision::IsInitialized())
      mEntity = CreateModelEntity(ModelFileName(*model).Text(), VisVector_cl(), Vision::Game.GetContainerEntity());
  }
  // Covers a model that failed to load as well as an entity that was missing before. Without an
  // engine the check is skipped, since a null entity is then expected and needs no log line.
  if (Vision::IsInitialized() && (mEntity == nullptr || !HasVertices(mEntity))) {
    LogPrintf("!Model not found: %S", mPrototype != nullptr ? mPrototype->mModelName.c_str() : u"");
    RemoveEngineEntity(mEntity);
    mEntity = CreateModelEntity(kEmptyModel, VisVector_cl(), Vision::Game.GetContainerEntity());
  }
  if (mEntity != nullptr) {
    SetUpEntity(mEntity, true);
    mEntity->SetThinkFunctionStatus(false);
    mEntity->SetPreThinkFunctionStatus(false);
  }
  // The transform is brought up to date before the children are refreshed, as they are placed from
  // mPosition and mRotation.
  UpdateTransform();
  RefreshChildrenForVariant();
  // The darkening follows the state: 0 for normal, 0.5 for half burnt and 1 for fully burnt. It
  // comes after the refresh so that it reaches the newly created child entities.
  switch (variant) {
    case OBS_NORMAL:
      ApplyFuelRule(OBS_NORMAL, force);
      SetChildrenDarkening(0.0f);
      break;
    case OBS_HALFBURNED:
      ApplyFuelRule(OBS_HALFBURNED, force);
      SetChildrenDarkening(0.5f);
      break;
    case OBS_FULLBURNED:
      ApplyFuelRule(OBS_FULLBURNED, force);
      SetChildrenDarkening(1.0f);
      break;
    default: break;
  }
  StartIdleAnimation();
  UpdateLighting();
  FinishVariantSwitch(variant, force);
}

// The ground spot of a burnt-out object comes with the ground spots.
void EGenericObject::AddDirtSpot() {
  // Twins lay no spot. The spot's size follows the object's bounding radius in the ground plane,
  // and the scene receives the new object.
  if (mIsTwin || gScene == nullptr || mPrototype == nullptr) return;
  EDirtSpot* spot = new EDirtSpot();
  const BLString texture = mPrototype->mDirtSpotTexture.ToNarrow();
  spot->Place(this, mPosition, GetBoundingRadiusXY(), 180.0f, texture.Text());
  gScene->AddDirtSpot(spot);
}

// Goes through the scene's persons and picks those whose mEnteredHouseID is this house. Civilians
// and animals are hurt; persons in other roles are passed over even when they are inside.
void EGenericObject::InjureHouseOccupants() {
  if (gScene == nullptr) return;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person->mEnteredHouseID != mID || (person->GetRole() != ROLE_CIVILIAN && person->GetRole() != ROLE_ANIMAL))
      continue;
    person->Injure(1, 1, -1);
  }
}

// ---------------------------------------------------------------- removal, hiding

void EGenericObject::RemoveEntity() {
  const SceneLink& link = GetSceneLink();
  if (link.InEditor()) mEntityRemoved = true;
  if (mEntity != nullptr) {
    // Physics has to let go of the entity before it is destroyed, otherwise it would be left with
    // a pointer to a freed entity.
    DetachEntityFromPhysics();
    RemoveEngineEntity(mEntity);
  }
  SwitchLightObjects(false);
  ShowFakeShadow(false);
  if (mPhysicsObject != nullptr) DisablePhysics(false);
  DeleteChildObjects();
}

// The part shared by Hide and Deactivate. Entities stay alive with an empty visibility mask and
// trace accuracy 0, so Show can bring them back without loading models. It neither sets mHidden
// nor moves the object.
void EGenericObject::HideEntities() {
  if (mEntity != nullptr) {
    mEntity->SetVisibleBitmask(0);
    mEntity->SetTraceAccuracy(0);
  }
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity != nullptr) {
      record.mEntity->SetVisibleBitmask(0);
      record.mEntity->SetTraceAccuracy(0);
    }
    if (ParticleEffect* effect = GetChildParticleEffect(record)) SetEffectVisible(effect, false);
  }
  SwitchLightObjects(false);
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr) mFireChildren[i]->SetVisible(false);
  ShowFakeShadow(false);
  if (mWaitingPoint != nullptr) mWaitingPoint->SetActive(false);
  // Matches the objects that Show adds back in the editor: those with collision that are not
  // particles.
  if (mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle && gScene != nullptr)
    gScene->GetSceneGrid().RemoveActor(this, true);
}

void EGenericObject::Hide() {
  // A second call must not get through: mPosition may be the origin by then and would overwrite
  // the saved position.
  if (mHidden) return;
  EActor::Hide();
  HideEntities();
  // Saved before the move below. In a game the object is parked at the origin, so one hidden at
  // (1200, 800, 50) stands at (0, 0, 0) until Show reads mHiddenPosition.
  mHiddenPosition = mPosition;
  if (GetSceneLink().HasGame()) SetTransform(VisVector_cl(0.0f, 0.0f, 0.0f), mRotation);
  SyncPhysicsTransform(false);
  DisablePhysics(true);
  const SceneLink& link = GetSceneLink();
  if (link.routerRemove != nullptr) link.routerRemove(this);
}

// Undoes Hide step by step. Lights return to their stored states instead of being switched on
// across the board, and the router entry is added if the object is not registered already.
void EGenericObject::Show() {
  if (!mHidden) return;
  EActor::Show();
  if (mEntity != nullptr) {
    mEntity->SetVisibleBitmask(0xffffffffu);
    mEntity->SetTraceAccuracy(mType == ACTOR_PERSON ? 2 : TraceAccuracyForModel());
  }
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity != nullptr) {
      record.mEntity->SetVisibleBitmask(0xffffffffu);
      record.mEntity->SetTraceAccuracy(7);
    }
    if (ParticleEffect* effect = GetChildParticleEffect(record)) SetEffectVisible(effect, true);
  }
  RestoreLightStates();
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i] != nullptr) mFireChildren[i]->SetVisible(true);
  ShowFakeShadow(true);
  if (mWaitingPoint != nullptr) mWaitingPoint->SetActive(true);
  const SceneLink& link = GetSceneLink();
  // The object goes back to its saved place if it still stands at the origin, within 0.01 in x and
  // y. If it was given another position while hidden, for example (300, 0, 0), it keeps that one.
  if (link.HasGame() && std::fabs(mPosition.x) <= 0.01f && std::fabs(mPosition.y) <= 0.01f)
    SetPositionXYZ(mHiddenPosition.x, mHiddenPosition.y, mHiddenPosition.z);
  if (link.InEditor() && mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle &&
      gScene != nullptr)
    gScene->GetSceneGrid().AddActor(this);
  EnablePhysics(true);
  if (!mRouterRegistered && link.routerAdd != nullptr) link.routerAdd(this);
}

// Unlike Hide, this leaves mHidden and the position alone, so Show does not undo it by itself: it
// returns early while mHidden is false.
bool EGenericObject::Deactivate() {
  HideEntities();
  SyncPhysicsTransform(false);
  DisablePhysics(false);
  const SceneLink& link = GetSceneLink();
  if (link.routerRemove != nullptr) link.routerRemove(this);
  return true;
}

// Takes along what the object carries and reports its removal. The object itself stays in the
// scene's lists; as the calls for the carried objects show, the caller follows up with the scene's
// RemoveActor.
void EGenericObject::Remove() {
  const SceneLink& link = GetSceneLink();
  if (link.interfaceObjectRemoved != nullptr) link.interfaceObjectRemoved(this);
  EScene* scene = gScene;
  if (scene != nullptr) {
    // Copied first: the removals below change the list.
    growarray<int32_t> carried;
    for (auto* n = mCarriedObjects.GetHead(); n != nullptr; n = n->next) carried.Add(n->value);
    // Emptied before the carried objects are removed, so that nothing reached from their own
    // Remove finds them listed here. Ids whose object no longer exists are skipped below.
    mCarriedObjects.Clear();
    for (int i = 0; i < carried.GetCount(); ++i) {
      EGenericObject* object = scene->GetObject(carried[i]);
      if (object == nullptr) continue;
      object->Remove();
      if (link.IsServer() && object->mType == ACTOR_VEHICLE && link.addCommandStatistic != nullptr)
        link.addCommandStatistic(mPlayer, 9);
      scene->RemoveActor(object);
    }
    if (mCarriedPersonID != -1) {
      EPerson* person = scene->GetPerson(mCarriedPersonID);
      const int32_t ownVehicle = mType == ACTOR_PERSON ? static_cast<EPerson*>(this)->mEnteredCarID : -1;
      // A carried person goes too, unless this is a person and both sit in the same vehicle. With
      // both mEnteredCarID values at 7 the carried one stays; with -1 here, meaning no vehicle, it
      // is removed.
      if (person != nullptr && !(ownVehicle != -1 && ownVehicle == person->mEnteredCarID)) {
        person->Remove();
        scene->RemoveActor(person);
        mCarriedPersonID = -1;
      }
    }
  }
  if (link.HasGame() && link.missionObjectRemoved != nullptr) link.missionObjectRemoved(this);
  if (mType == ACTOR_VEHICLE && scene != nullptr) scene->ReleaseVoiceNumber(static_cast<EVehicle*>(this), false);
}

// ---------------------------------------------------------------- children

void EGenericObject::InitChildren() {
  if (mPrototype == nullptr) return;
  if (mChildren.GetCount() > 0 || mFireChildren.GetCount() > 0)
    CreateChildObjects(mPrototype->mChildren, mChildren, false);
}

ChildModel* EGenericObject::FindChildModel(int childId) {
  auto* node = mChildren.Find(childId);
  return node != nullptr ? &node->value : nullptr;
}

// In a game, entries marked mInstantiate become scene objects of their own and the others become
// entities attached to this object. Outside a game SyncChildModels treats both kinds as attached
// models. The create flag lets entries without a record come into being enabled.
void EGenericObject::CreateChildObjects(const growarray<PrototypeChild*>& entries, ChildModelMap& records,
                                        bool create) {
  const SceneLink& link = GetSceneLink();
  if (link.HasGame()) {
    // Once mChildrenCreated is set this loop is skipped; without that guard each pass would spawn
    // the independent objects again.
    if (!mChildrenCreated) {
      for (int i = 0; i < entries.GetCount(); ++i) {
        PrototypeChild* entry = entries[i];
        if (entry == nullptr || !entry->mInstantiate) continue;
        auto* record = records.Find(entry->mId);
        if (!create && (record == nullptr || !record->value.mEnabled)) continue;
        CreateChildObject(*entry);
      }
    }
    for (int i = 0; i < entries.GetCount(); ++i) {
      PrototypeChild* entry = entries[i];
      if (entry == nullptr || entry->mInstantiate) continue;
      auto* record = records.Find(entry->mId);
      if (record == nullptr) {
        if (!create) continue;
        record = records.Insert(entry->mId, ChildModel(entry->mId, create));
        if (record == nullptr) continue;
      }
      UpdateChildModel(entry, record->value);
    }
    return;
  }
  SyncChildModels(entries, records, create);
}

void EGenericObject::CreateChildObject(PrototypeChild& entry) {
  if (gScene == nullptr || entry.mPrototype == nullptr) return;
  EGenericObject* child = gScene->CreateObject(entry.mPrototype, -1);
  if (child == nullptr) return;
  // The entry's position is relative to the parent and is turned with it. For an unturned parent
  // at (100, 200, 0) an offset of (10, 0, 50) gives (110, 200, 50).
  const VisVector_cl position = mPosition + mRotation * entry.mPosition;
  const VisMatrix3x3_cl rotation = mRotation * entry.mRotation;
  child->mPlacement = PLACEMENT_PHYSICS;
  child->SetName(entry.mName);
  child->PlaceAt(position, rotation);
  child->SyncPhysicsTransform(false);
  const SceneLink& link = GetSceneLink();
  if (link.routerAdd != nullptr && !child->mRouterRegistered) link.routerAdd(child);
  // The name has to be set before this test. A child of an open house is tied to it both ways, by
  // mParentHouseID and by mContents, unless its name is "notinhouse"; FindContainingOpenHouse
  // honours the same name.
  if (mPrototype != nullptr && mPrototype->mCategory == Prototype::kOpenHouses && !(child->GetName() == "notinhouse")) {
    child->mParentHouseID = mID;
    mContents.Add(child->mID);
  }
}

// Works from the offset and rotation stored in the record, which UpdateChildModel copies from the
// prototype entry. The caller chooses the parent pose: the object's, the engine entity's or the
// physics body's.
void EGenericObject::PlaceChildEntity(ChildModel& record, const VisVector_cl& position,
                                      const VisMatrix3x3_cl& rotation) {
  const VisVector_cl world = position + rotation * record.mOffset;
  // A child mounted unturned takes the parent's rotation (the product with the identity but for
  // the sign of a zero).
  const VisMatrix3x3_cl turned = record.mRotation.IsIdentityBits() ? rotation : rotation * record.mRotation;
  if (record.mEmitter) {
    if (ParticleEffect* effect = GetChildParticleEffect(record)) PlaceEffect(effect, world, turned);
  }
  if (record.mEntity != nullptr) record.mEntity->SetTransform(world, turned);
}

// Skips a child that is disabled or whose mask does not include the present burn state.
void EGenericObject::PlaceChildRecord(ChildModel& record) {
  if (record.mEnabled && (record.mBurnMask & mBurnStatus) != 0) PlaceChildEntity(record, mPosition, mRotation);
}

bool EGenericObject::IsEffectChildOn() {
  const ChildModel* record = ObjectChild::First(*this);
  return record != nullptr && record->mEnabled;
}

// Creates, places or removes a child's entity so that it fits its record. A child is shown when it
// is enabled and its mask shares a bit with mBurnStatus: mask 3 matches state 2, mask 1 does not.
// An entity that already exists is kept and just placed again.
void EGenericObject::UpdateChildModel(PrototypeChild* entry, ChildModel& record) {
  if (entry == nullptr) return;
  Prototype* childPrototype = entry->mPrototype;
  if (record.mEnabled && (entry->mBurnStatus & mBurnStatus) != 0) {
    if (record.mEntity == nullptr && childPrototype != nullptr && Vision::IsInitialized()) {
      if (childPrototype->mIsParticle) {
        record.mEntity = CreateEmitterEntity(childPrototype->mModelName, VisVector_cl());
        record.mEmitter = true;
      } else {
        record.mEntity = CreateModelEntity(ModelFileName(childPrototype->mModelName).Text(), VisVector_cl(), mEntity);
      }
      if (record.mEntity == nullptr) {
        // Disabled after a failure, so that later passes do not try to load the same model again
        // and fill the log.
        record.mEnabled = false;
        LogPrintf("?Could not load child model %s", ModelFileName(childPrototype->mModelName).Text());
        return;
      }
      record.mEntity->SetUserData(this);
      if (HasAnimation(BLString(kChildAnimationKey))) record.mEntity->SetEntityFlags(4);
      // Accuracy 0 is for children of a plain object without collision outside the editor; the
      // others get 7.
      record.mEntity->SetTraceAccuracy(GetSceneLink().InEditor() || mType != ACTOR_OBJECT || mCollision ? 7 : 0);
      record.mEntity->SetAmbientColor(VColorRef(255, 255, 255, 255));
      // A new entity missed earlier fuel updates, so it is given the last value. The marker 1e30f
      // in mLastFuelSum is replaced by 0 here.
      if (!record.mEmitter) SetChildEffect(record.mEntity, mLastFuelSum != 1e30f ? mLastFuelSum : 0.0f);
    }
    record.mOffset = entry->mPosition;
    record.mRotation = entry->mRotation;
    PlaceChildEntity(record, mPosition, mRotation);
    if ((mType == ACTOR_HOUSE || mType == ACTOR_OPEN_HOUSE) && childPrototype != nullptr && childPrototype->mCollision)
      UpdateChildCollision(record, true);
    // The mask is copied into the record because PlaceChildModels and PlaceChildRecord decide
    // without looking at the prototype entry.
    record.mBurnMask = entry->mBurnStatus;
    return;
  }
  SetChildAnimation(record, BLString(""));
  RemoveEngineEntity(record.mEntity);
  record.mEmitter = false;
  // Collision is dropped for a disabled child, but not for one that merely has no place in the
  // present burn state.
  if (!record.mEnabled) UpdateChildCollision(record, false);
}

// Moves an entity that already exists, or removes it when the child is off or does not fit the
// burn state. It creates nothing; that is left to UpdateChildModel.
void EGenericObject::PlaceChildModel(PrototypeChild* entry, ChildModel& record) {
  (void)entry;
  if (record.mEnabled && record.mEntity != nullptr && (record.mBurnMask & mBurnStatus) != 0) {
    PlaceChildEntity(record, mPosition, mRotation);
    return;
  }
  SetChildAnimation(record, BLString(""));
  RemoveEngineEntity(record.mEntity);
}

// The quick way to follow a move: it walks the records alone, without a lookup per prototype
// entry, and relies on the offsets and masks stored in them.
void EGenericObject::PlaceChildModels(ChildModelMap& records) {
  for (auto* n = records.First(); n != nullptr; n = records.Next(n)) {
    ChildModel& record = n->value;
    if (!record.mEnabled || (record.mBurnMask & mBurnStatus) == 0) {
      SetChildAnimation(record, BLString(""));
      RemoveEngineEntity(record.mEntity);
      continue;
    }
    PlaceChildEntity(record, mPosition, mRotation);
  }
}

// Outside a game: drops the records whose prototype child is gone and brings every child's
// record up to date, creating missing ones with the given enabled state.
void EGenericObject::SyncChildModels(const growarray<PrototypeChild*>& entries,
                                     ChildModelMap& records, bool enabled) {
  for (auto* n = records.First(); n != nullptr;) {
    if (mPrototype == nullptr || mPrototype->FindChild(n->key) == nullptr) {
      RemoveEngineEntity(n->value.mEntity);
      // Erase hands back the following node, so the loop must not step on from the erased one.
      n = records.Erase(n);
    } else {
      n = records.Next(n);
    }
  }
  for (int i = 0; i < entries.GetCount(); ++i) {
    PrototypeChild* entry = entries[i];
    if (entry == nullptr) continue;
    auto* record = records.Find(entry->mId);
    if (record == nullptr) record = records.Insert(entry->mId, ChildModel(entry->mId, enabled));
    if (record != nullptr) UpdateChildModel(entry, record->value);
  }
}

// In a game this repositions children that have an entity and leaves the rest alone. Otherwise it
// does the full sync, which may create and drop records.
void EGenericObject::RefreshChildModels(const growarray<PrototypeChild*>& entries,
                                        ChildModelMap& records, bool enabled) {
  if (GetSceneLink().HasGame()) {
    for (int i = 0; i < entries.GetCount(); ++i) {
      PrototypeChild* entry = entries[i];
      if (entry == nullptr || entry->mInstantiate) continue;
      auto* record = records.Find(entry->mId);
      if (record != nullptr && record->value.mEntity != nullptr) PlaceChildModel(entry, record->value);
    }
    return;
  }
  SyncChildModels(entries, records, enabled);
}

void EGenericObject::UpdateChildTransforms() {
  if (mChildren.GetCount() == 0 && mFireChildren.GetCount() == 0) return;
  if (mPrototype != nullptr) {
    if (GetSceneLink().HasGame() && cvar::z4_fastchildupdate().GetBool())
      PlaceChildModels(mChildren);
    else
      RefreshChildModels(mPrototype->mChildren, mChildren, false);
    // A differing count means the fire children no longer match the prototype's list. They are
    // rebuilt first, so that the placement below reaches the new ones.
    if (mFireChildren.GetCount() != mPrototype->mFireChildren.GetCount()) RebuildFireChildren();
  }
  PlaceFireChildrenAtTransform();
}

// Uses the pose of the physics body instead of mPosition and mRotation, so the children stay on
// the body while it moves.
void EGenericObject::UpdateChildEntitiesFromPhysics(const growarray<PrototypeChild*>& entries,
                                                    ChildModelMap& records) {
  for (int i = 0; i < entries.GetCount(); ++i) {
    PrototypeChild* entry = entries[i];
    if (entry == nullptr || entry->mInstantiate) continue;
    auto* record = records.Find(entry->mId);
    if (record != nullptr && record->value.mEntity != nullptr)
      PlaceChildEntity(record->value, mPhysicsPosePosition, mPhysicsPoseRotation);
  }
}

// The vector argument is not used: the pose comes from the physics body if the object has one,
// else from the engine entity.
void EGenericObject::UpdateChildEntities(const VisVector_cl&) {
  if (IsPhysicsObject()) {
    if (mPrototype != nullptr) UpdateChildEntitiesFromPhysics(mPrototype->mChildren, mChildren);
    return;
  }
  PlaceChildEntitiesOnEntity();
}

// Reads the pose from the engine entity, which may differ from mPosition while the engine moves
// it. Lights, ring and fake shadow follow the same pose, so they do not lag behind the model.
void EGenericObject::PlaceChildEntitiesOnEntity() {
  if (mEntity == nullptr) return;
  const VisVector_cl& position = mEntity->GetPosition();
  const VisMatrix3x3_cl& rotation = mEntity->GetRotationMatrix();
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (n->value.mEntity != nullptr) PlaceChildEntity(n->value, position, rotation);
  if (mLights.GetCount() > 0) MoveLightObjects(position, rotation);
  if (mRing != nullptr || mRingOverlay != nullptr) PlaceRing(position);
  if (mFakeShadow != nullptr || mFakeShadow2 != nullptr) PlaceFakeShadowAt(position);
}

void EGenericObject::SetChildEnabled(PrototypeChild* entry, bool enabled) {
  if (entry != nullptr) SetChildEnabledById(entry->mId, enabled);
}

// Sets the flag in the record, adding the record if needed, and lets InitChildren create or remove
// the entity. On a server the change is queued for the clients first, provided the object has a
// valid id.
void EGenericObject::SetChildEnabledById(int childId, bool enabled) {
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && mID >= 0 && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPChildEnabledEvent(mID, childId, enabled));
  auto* node = mChildren.Find(childId);
  if (node == nullptr)
    node = mChildren.Insert(childId, ChildModel(childId, enabled));
  else
    node->value.mEnabled = enabled;
  InitChildren();
  // Looked up again instead of using the node from above: outside a game InitChildren erases
  // records whose child the prototype does not know, which would leave that node dangling.
  if (ChildModel* record = FindChildModel(childId)) SetChildAnimation(*record, BLString(""));
}

// Reports the stored flag. An enabled child can still be without an entity when its mask does not
// fit the burn state; a child without a record counts as disabled.
bool EGenericObject::IsChildEnabled(const PrototypeChild* entry) const {
  if (entry == nullptr) return false;
  auto* node = mChildren.Find(entry->mId);
  return node != nullptr && node->value.mEnabled;
}

bool EGenericObject::IsChildActive(int childId) {
  auto* node = mChildren.Find(childId);
  return node != nullptr && node->value.mState;
}

// Computed from the prototype entry, so it works for disabled children too. An unknown id gives
// the zero vector, which a caller cannot tell from a child that stands at the origin.
void EGenericObject::GetChildPosition(VisVector_cl& out, int childId) {
  out.Set(0.0f, 0.0f, 0.0f);
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mChildren.GetCount(); ++i) {
    const PrototypeChild* entry = mPrototype->mChildren[i];
    if (entry == nullptr || entry->mId != childId) continue;
    out = mPosition + mRotation * entry->mPosition;
    return;
  }
}

// Returns 0 when nothing matches. The null test matters because records without an entity hold
// null and would otherwise match a null argument.
int EGenericObject::GetChildByEntity(VisBaseEntity_cl* entity) {
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (n->value.mEntity == entity && entity != nullptr) return n->key;
  return 0;
}

void EGenericObject::DeleteChildModels() {
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    RemoveEngineEntity(n->value.mEntity);
    n->value.mEmitter = false;
    // Collision is released per record while the records still exist; after Clear there would be
    // nothing left to find it by.
    UpdateChildCollision(n->value, false);
  }
  mChildren.Clear();
}

void EGenericObject::DeleteChildObjects() {
  DeleteChildModels();
  EScene* scene = gScene;
  const bool editor = GetSceneLink().InEditor();
  // Moved out first, so that code reached through the removals below does not find the old fires
  // in mFireChildren.
  growarray<EFireObject*> old(std::move(mFireChildren));
  for (int i = 0; i < old.GetCount(); ++i) {
    EFireObject* fire = old[i];
    // Fires that belong to another owner are left alone. The owner link is cut before the scene
    // removes the fire, so the fire no longer points back to this object during its removal.
    if (fire == nullptr || fire->mOwner != this) continue;
    fire->mOwner = nullptr;
    // The id must lead to this very fire in the scene; a twin's fires are not taken from the scene
    // at all. In the editor the fire is deleted here as well.
    if (scene != nullptr && !mIsTwin && scene->GetActor(fire->mID) == fire) {
      scene->RemoveActor(fire);
      if (editor) delete fire;
    }
  }
}

// ---------------------------------------------------------------- the open house around

OrientedBox OpenHouseBox(EOpenHouse& house) {
  VisBoundingBox_cl box;
  if (house.mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(house.mEntity, box);
  if (!box.IsValid()) box.Set(VisVector_cl(), VisVector_cl());
  box.m_vMin += house.mPosition;
  box.m_vMax += house.mPosition;
  for (auto* n = house.GetWallParts().First(); n != nullptr; n = house.GetWallParts().Next(n)) {
    if (n->value.mEntity == nullptr) continue;
    VisBoundingBox_cl wall;
    n->value.mEntity->GetCurrentVisBoundingBox(wall);
    if (!wall.IsValid()) continue;
    box.m_vMin.z = std::min(box.m_vMin.z, wall.m_vMin.z);
    box.m_vMax.z = std::max(box.m_vMax.z, wall.m_vMax.z);
  }
  const VisVector_cl size = box.m_vMax - box.m_vMin;
  // The box was built unturned, so its centre is turned about the house position; the oriented box
  // then gets the same rotation.
  const VisVector_cl centre = house.mPosition + house.mRotation * (box.GetCenter() - house.mPosition);
  // Takes half sizes, with 15 units cut from each side in x and y but not in z: a box of 400 by
  // 300 by 200 gives 185, 135 and 100. Something at the outer edge of the wall is thus not counted
  // as inside.
  return OrientedBox(VisVector_cl(size.x * 0.5f - 15.0f, size.y * 0.5f - 15.0f, size.z * 0.5f), centre,
                     house.mRotation);
}

// Applies to objects and persons; other types and the name "notinhouse" give null. The house the
// object was created with is tried first, and if the object has left it the search goes on through
// the other houses.
EOpenHouse* EGenericObject::FindContainingOpenHouse() {
  if ((mType != ACTOR_OBJECT && mType != ACTOR_PERSON) || GetName() == "notinhouse" || gScene == nullptr)
    return nullptr;
  if (mParentHouseID != -1) {
    if (EOpenHouse* house = gScene->GetOpenHouse(mParentHouseID)) {
      if (OpenHouseBox(*house).Contains(mPosition) != 0) return house;
    }
  }
  const VisVector_cl own = GetPosition();
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    const VisVector_cl other = house->GetPosition();
    const float dx = own.x - other.x, dy = own.y - other.y;
    // A cheap distance test before the box is built, since OpenHouseBox walks the wall parts. With
    // radii of 50 and 450 the limit is 1.2 * 500 = 600 units in the ground plane.
    if (std::sqrt(dx * dx + dy * dy) > 1.2f * (GetBoundingRadiusXY() + house->GetBoundingRadiusXY())) continue;
    const OrientedBox box = OpenHouseBox(*house);
    if (box.Contains(mPosition) == 0) continue;
    box.Draw(255, 255, 255);
    VisBoundingBox_cl model;
    if (mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(mEntity, model);
    if (model.IsValid())
      OrientedBox(model.GetExtent() * 0.5f, mPosition + mRotation * model.GetCenter(), mRotation).Draw(255, 0, 0);
    // The first house whose box contains the position wins, so the list order decides if two boxes
    // overlap.
    return house;
  }
  return nullptr;
}

// Searched by name on each call instead of keeping a pointer, so a person who has left the scene
// gives null. If several persons share the name, the first in the list is returned.
EPerson* EGenericObject::GetBlockedPerson() {
  if (mBlockedPersonName.Length() == 0 || !mHasBlockedPerson || gScene == nullptr) return nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value->GetWideName() == mBlockedPersonName) return n->value;
  return nullptr;
}

// Decided by the prototype's container volume alone; the object's type plays no part.
bool EGenericObject::IsBridge() const { return mPrototype != nullptr && mPrototype->mContainerVolume != nullptr; }

// The route finder's ground speed factor; full speed without a route finder.
float EGenericObject::GetSpeedFactor(const VisVector_cl& position) {
  const SceneLink& link = GetSceneLink();
  return link.routerSpeedFactor != nullptr ? link.routerSpeedFactor(this, position) : 1.0f;
}
