// EPerson: construction and destruction, the settings taken from the
// prototype, the body fire, healing and reviving, the message group, the
// trace boxes and the generic operations the person extends.
#include "units/eperson.h"

#include <cmath>

#include "app/registrations/appregistrations.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visphysics.h"
#include "gfx/particlemanager.h"
#include "gfx/screenoverlays.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "units/personrolecivilian.h"
#include "units/persontext.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/prototypeanimation.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"
#include "world/scenemaprecords.h"

int EPerson::sInjuredSamples[3] = {0, 0, 0};

namespace {

float PersonRandom() { return static_cast<float>(GameRand()) / 32767.0f; }

// The category check is what makes the downcast valid; any other prototype, or none, gives null.
const PrototypePerson* PersonPrototypeOf(const Prototype* prototype) {
  return prototype != nullptr && prototype->mCategory == Prototype::kPersons
             ? static_cast<const PrototypePerson*>(prototype)
             : nullptr;
}

BLString VoiceNameOf(int gender) {
  const SceneLink& link = GetSceneLink();
  const char* name = link.voiceName != nullptr ? link.voiceName(gender) : nullptr;
  return BLString(name != nullptr ? name : "noGender");
}

// Lifts only persons at upgrade level 0; higher levels stay as they are. Without a scene the
// command reports false.
bool CheatRunCommand(const BLString&) {
  if (gScene == nullptr) return false;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && n->value->mUpgradeLevel == 0) n->value->mUpgradeLevel = 1;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- construction

EPerson::EPerson() : EGenericObject(ACTOR_PERSON) {
  mReceivedEnergies.SetSize(6);
  InitDefaults();
  mVoice = "noGender";
}

EPerson::EPerson(Prototype* prototype, bool preview) : EGenericObject(ACTOR_PERSON, prototype, preview) {
  mReceivedEnergies.SetSize(6);
  InitDefaults();
  ApplyPrototype(prototype);
}

// Runs in both constructors ahead of ApplyPrototype, so every person already has a role object and
// a prototype only replaces it.
void EPerson::InitDefaults() {
  mSelectable = true;
  mContainerID = 0;
  mSpeed = 4.0f;
  mWaitingPointCreation = true;
  mTerrain = 9;
  mClassified = cvar::cheat_alwaysclassified().GetBool();
  mRole.reset(new PersonRoleCivilian(this));
  // mRoleType has to change together with mRole, because GetRole reads the number and not the
  // object.
  SetRoleType(mRole->mType);
  // For a random value from 0 to 1 the voice interval falls between 5 and 35 and the gape timer
  // between -10 and 5, which spreads persons created together over time.
  mVoiceInterval = 5.0f + 30.0f * PersonRandom();
  mGapeTimer = 15.0f * PersonRandom() - 10.0f;
  mFlags |= OF_SHOOTABLE;
}

// The role comes first because the behaviour numbers that follow are read according to the role in
// force. A prototype role of 0 keeps the present one.
void EPerson::ApplyPrototype(Prototype* prototype) {
  const PrototypePerson* person = PersonPrototypeOf(prototype);
  if (person == nullptr) return;
  if (person->mRole != 0) SetRole(person->mRole, false);
  if (GetRole() == ROLE_SQUAD) {
    SetBehaviour(person->mSquadType);
  } else if (GetRole() == ROLE_ANIMAL) {
    if (person->mAnimalRole >= 0 && person->mAnimalRole <= 13) SetBehaviour(person->mAnimalRole);
    // IsBird depends on the behaviour, so this test must stay behind SetBehaviour.
    if (IsBird()) mFlags &= ~OF_SHOOTABLE;
  }
  if (GetRole() != ROLE_CIVILIAN) mUseDefaultMessageGroup = false;
  for (int i = 0; i < 8; ++i) mResistance[i] = person->mResistance[i];
  mVoice = VoiceNameOf(person->mGender);
  mCanDive = HasCommand("Dive");
  // During construction mFireObjectID is still -1 and this does nothing; it matters when
  // ChangePrototype comes here for a person that already burns or can burn.
  if (EFireObject* fire = GetFireObject()) fire->SetMaterial(person->mMaterial);
}

EPerson::~EPerson() {
  EScene* scene = gScene;
  // A twin leaves the scene's fire alone, and a fire is removed only while it still names this
  // person as its host.
  if (!mIsTwin && scene != nullptr) {
    EFireObject* fire = GetFireObject();
    if (fire != nullptr && fire->mHost == this) {
      // The links are cut before the removal so that nothing working on the fire can follow them
      // to a person being destroyed.
      fire->mHost = nullptr;
      fire->mOwner = nullptr;
      scene->RemoveActor(fire);
    }
  }
  mFireObjectID = -1;
  mRole.reset();
  // The grid holds no pointer to the person: a count left behind only costs
  // a search.
  mRoleType = ROLE_UNKNOWN;
  RemoveHandEntity(mEquipmentEntity);
  RemoveHandEntity(mRightHandEntity);
  ReleaseIcons();
  delete mLifeBar;
  mLifeBar = nullptr;
  delete mLifeBarFrame;
  mLifeBarFrame = nullptr;
  // The particle manager owns the effect, so it is handed back there and not deleted.
  if (mParticleEffect != nullptr)
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mParticleEffect);
  mParticleEffect = nullptr;
}

void EPerson::ReleaseIcons() {
  delete mContaminationIcon;
  mContaminationIcon = nullptr;
  delete mGangsterIcon;
  mGangsterIcon = nullptr;
}

void EPerson::InstallCommands() {
  if (CommandManager* commands = CommandManager::GetInstance()) commands->SetHandler("cheat_run", CheatRunCommand);
}

// ---------------------------------------------------------------- the body fire

EFireObject* EPerson::GetFireObject() const {
  return mFireObjectID != -1 && gScene != nullptr ? gScene->GetFireObject(mFireObjectID) : nullptr;
}

// Links both sides, the id here and owner and host in the fire. Null only drops the id and leaves
// the former fire's own links untouched.
void EPerson::SetFireObject(EFireObject* fire) {
  mFireObjectID = fire != nullptr ? fire->mID : -1;
  if (fire == nullptr) return;
  fire->mOwner = this;
  fire->mHost = this;
}

// Overwrites the fire resistance that ApplyPrototype copied from the prototype, so it has to run
// after it. Without a person prototype the material is "Standard".
void EPerson::ApplyFireMaterial() {
  EFireObject* fire = GetFireObject();
  if (fire == nullptr) return;
  const PrototypePerson* person = PersonPrototypeOf(mPrototype);
  fire->SetMaterial(person != nullptr ? person->mMaterial : BLString("Standard"));
  if (const Material* material = fire->GetMaterial()) mResistance[INJUREREASON_FIRE] = material->mHeatResistance;
}

void EPerson::PostLoad() {
  // A person stands boxed by its model; it lies as a ragdoll only when
  // something knocks it down (or a save says so).
  const bool physics = mPhysicsEnabled;
  mPhysicsEnabled = false;
  EGenericObject::PostLoad();
  mPhysicsEnabled = physics;
  EScene* scene = gScene;
  // Only a person newly placed in a running game gets a body fire here; loading a save, copying
  // state, previews and twins end at this point.
  if (!GetSceneLink().HasGame() || scene == nullptr || scene->mLoadingSave || scene->mCreatingStateCopy[0] ||
      mPreview || mIsTwin)
    return;
  EFireObject* fire = scene->CreateFireObject(true);
  if (fire == nullptr) return;
  // Must precede ApplyFireMaterial, which finds the fire through the id set here.
  SetFireObject(fire);
  ApplyFireMaterial();
  fire->SetPosition(mPosition, mRotation);
  fire->SetOuterRadius(50.0f);
  fire->SetInnerRadius(50.0f);
}

// ---------------------------------------------------------------- model and physics

bool EPerson::LoadModel(const char* file) {
  if (!EGenericObject::LoadModel(file)) return false;
  if (GetSceneLink().InEditor()) {
    // mEquipment is reset first so that SetEquipment sees a change from empty hands to the old
    // value, and not a value already in place.
    const int equipment = mEquipment;
    mEquipment = EQUIP_NONE;
    SetEquipment(equipment);
    if (mBloodPuddle) SetBloodPuddle(true);
  }
  return true;
}

void EPerson::UpdateChildTransforms() {
  EGenericObject::UpdateChildTransforms();
  if (EFireObject* fire = GetFireObject()) fire->SetPosition(mPosition, mRotation);
}

void EPerson::InitChildren() {
  EGenericObject::InitChildren();
  if (EFireObject* fire = GetFireObject()) fire->SetPosition(mPosition, mRotation);
}

void EPerson::StartIdleAnimation() {
  // The name is read before the base call, which may change the animation, and the flag is set
  // after it, since SetAnimation clears mIdleAnimation.
  const BLString name = mAnimation != nullptr ? mAnimation->GetEffectiveName() : BLString("");
  const bool idle = persontext::EndsWith(name.Text(), name.Length(), "idle");
  EGenericObject::StartIdleAnimation();
  if (idle) mIdleAnimation = true;
}

// Each animation set through here ends the collapsing and idle marks. A caller that starts an idle
// animation must therefore set mIdleAnimation after the call, as EnablePhysicsSimulation does.
void EPerson::SetAnimation(const BLString& name, bool restart, bool applyNow, bool waitUntilFinished) {
  mCollapsing = false;
  mIdleAnimation = false;
  EGenericObject::SetAnimation(name, restart, applyNow, waitUntilFinished);
}

void EPerson::RemoveEntity() {
  EGenericObject::RemoveEntity();
  RemoveHandEntity(mEquipmentEntity);
  ReleaseIcons();
}

void EPerson::Hide() {
  EGenericObject::Hide();
  if (!GetSceneLink().HasGame()) return;
  if (mLifeBar != nullptr) mLifeBar->Hide();
  if (mLifeBarFrame != nullptr) mLifeBarFrame->Hide();
}

// UpdateTraceBox lengthens the box of a fast mover, so the box is computed anew at both the start
// and the stop of a move.
void EPerson::OnMoveStart() {
  EGenericObject::OnMoveStart();
  UpdateTraceBox();
}

void EPerson::OnMoveStop() {
  EGenericObject::OnMoveStop();
  UpdateTraceBox();
}

void EPerson::ChangePrototype(const BLWString& fileName) {
  EGenericObject::ChangePrototype(fileName);
  ApplyPrototype(mPrototype);
}

// Animals never become ragdolls, and a rescue dog is hidden instead; both return false. A client,
// or a run without a game, takes the plain base path with no team split, freeze deadline or main
// body.
bool EPerson::EnablePhysicsSimulation(bool keepVelocity, bool clearActions) {
  if (GetRole() == ROLE_ANIMAL) return false;
  if (IsRescueDog()) {
    Hide();
    return false;
  }
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame() || link.IsClient()) return EGenericObject::EnablePhysicsSimulation(keepVelocity, clearActions);
  EPerson* second = nullptr;
  bool result = false;
  // A paramedic team falls as two persons. Each is set to idle, becomes a ragdoll and is then
  // injured with its animation kept and no attacker (-1).
  if (SplitParamedicTeam(&second)) {
    SetAnimation(BLString("idle"), true, false, false);
    mIdleAnimation = true;
    result = EGenericObject::EnablePhysicsSimulation(keepVelocity, clearActions);
    Injure(INJUREREASON_ENERGY, true, -1);
    if (second != nullptr) {
      second->SetAnimation(BLString("idle"), true, false, false);
      second->mIdleAnimation = true;
      // Enters this override again for the second person, so that one gets its own freeze deadline
      // and main body if its simulation starts.
      second->EnablePhysicsSimulation(keepVelocity, clearActions);
      second->Injure(INJUREREASON_ENERGY, true, -1);
    }
  } else {
    result = EGenericObject::EnablePhysicsSimulation(keepVelocity, clearActions);
  }
  if (result) {
    PHControl* control = PHControl::GetInstance();
    PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
    // The deadline is counted in physics steps: 15 seconds at 60 steps per second make 900.
    if (world != nullptr) SetFreezeDeadline(15 * int(world->GetStepsPerSecond()));
    if (PHPhysicsObject* body = GetRigidBody()) body->SetMainBody(0, VisVector_cl(0.0f, 0.0f, 0.0f));
  }
  return result;
}

// ---------------------------------------------------------------- healing

bool EPerson::Heal(float amount) {
  if (mState == PERSONSTATE_DEAD) return false;
  // While mHealing is set, a person busy with an action takes no healing.
  if (mHealing && !IsIdle()) return false;
  if (mState == PERSONSTATE_INJURED || mState == PERSONSTATE_COMATOSE) {
    mLife = std::min(mLife + amount, mMaxLife);
    // Waking needs life above one drain amount as well as above 0. With a drain of 2, a person at
    // -5 healed by 6 reaches 1 and stays comatose; healed by 8 it reaches 3 and becomes injured.
    if (mState == PERSONSTATE_COMATOSE && mLife > 0.0f && mLife > mInjuredLifeDrain) {
      mState = PERSONSTATE_INJURED;
      UpdateInjuredAnimation();
      ShowGangsterSymbol(false);
    }
    return mLife < mMaxLife;
  }
  if (mState == PERSONSTATE_NORMAL && GetRole() == ROLE_SQUAD) {
    mHealth = std::min(mHealth + amount, mMaxHealth);
    return mHealth < mMaxHealth;
  }
  return false;
}

void EPerson::Revive() {
  // Relies on the numeric order of the states: injured, comatose and dead all lie above normal, so
  // the dead are revived too.
  if (mState < PERSONSTATE_INJURED) return;
  mLife = mMaxLife;
  if (mHealth == 0.0f) mHealth = 1.0f;
  mState = PERSONSTATE_NORMAL;
  // Calls the base version directly, so mCollapsing and mIdleAnimation keep their values.
  if (mPrototype != nullptr) EGenericObject::SetAnimation(mPrototype->mDefaultAnimation, true, false, false);
  if (GetRole() == ROLE_SQUAD) SetCommandable(true);
}

// Actions are cleared only on the change to true; repeating the same value must not wipe what has
// been queued since.
void EPerson::SetHealing(bool on) {
  if (mHealing == on) return;
  mHealing = on;
  if (on) ClearActions();
}

// Life 500 of 1000 gives 0.5. Below zero a second scale starts again from 1: -15 also gives 0.5,
// -30 gives 0, and anything lower is negative.
float EPerson::GetLifeFraction() const {
  if (mLife >= 0.0f) return mMaxLife != 0.0f ? mLife / mMaxLife : 0.0f;
  return 1.0f + mLife / 30.0f;
}

// ---------------------------------------------------------------- messages

void EPerson::UpdateAskable() {
  mCanBeAsked = false;
  if (gScene == nullptr) return;
  const BLString& group = mUseDefaultMessageGroup ? gScene->mDefaultMessageGroup : mMessageGroup;
  auto* node = gScene->mMessageGroups.Find(group);
  mCanBeAsked = node != nullptr && node->value != nullptr && node->value->mTexts.GetCount() > 0;
}

BLWString EPerson::GetRandomMessage() const {
  if (gScene == nullptr) return BLWString(u"");
  const BLString& group = mUseDefaultMessageGroup ? gScene->mDefaultMessageGroup : mMessageGroup;
  auto* node = gScene->mMessageGroups.Find(group);
  // The count must be above 0 before the modulo below, which would otherwise divide by zero.
  if (node == nullptr || node->value == nullptr || node->value->mTexts.GetCount() <= 0) return BLWString(u"");
  // The list has no index access, so the draw is counted down along the nodes: with 3 texts a draw
  // of 7 gives index 1, the second text.
  int index = GameRand() % node->value->mTexts.GetCount();
  for (auto* text = node->value->mTexts.GetHead(); text != nullptr; text = text->next)
    if (index-- == 0) return text->value;
  return BLWString(u"");
}

bool EPerson::CanEvade() const {
  const int role = GetRole();
  if (role != ROLE_CIVILIAN && role != ROLE_ANIMAL) return false;
  return mState == PERSONSTATE_NORMAL && !mArrested && !IsHostage() && !IsPhysicsObject();
}

// ---------------------------------------------------------------- trace boxes

void EPerson::RefreshBlocked() {
  mPlacementDirty = true;
  if (mEntity != nullptr) mEntity->SetTraceAccuracy(2);
  // The lying box is forced because mLyingTraceBox may still be set from before, which would make
  // the call return without renewing the box.
  if (mState != PERSONSTATE_NORMAL)
    SetLyingTraceBox(true);
  else
    UpdateTraceBox();
}

void EPerson::SetLyingTraceBox(bool force) {
  // Force overrides both marks, including mKeepTraceBox.
  if (!force && (mLyingTraceBox || mKeepTraceBox)) return;
  if (mEntity == nullptr) return;
  mEntity->SetTraceAccuracy(2);
  VisBoundingBox_cl box;
  if (PHPhysicsObject* body = GetRigidBody()) {
    const float* bounds = body->GetBounds();
    const VisVector_cl& at = mEntity->GetPosition();
    if (bounds != nullptr) {
      // The body's bounds are in world space and the trace box is relative to the entity: bounds
      // from 1200 to 1260 with the entity at 1230 become -30 to 30.
      box.m_vMin.Set(bounds[0] - at.x, bounds[1] - at.y, bounds[2] - at.z);
      box.m_vMax.Set(bounds[3] - at.x, bounds[4] - at.y, bounds[5] - at.z);
    }
    mEntity->SetRotationMatrix(VisMatrix3x3_cl());
  } else {
    VisModelInterface_cl* model = mEntity->GetModel();
    if (model == nullptr) return;
    model->GetModelBoundingBox(box);
    // Turned by 90 degrees about y around the centre: x and z change places.
    const VisVector_cl centre = (box.m_vMin + box.m_vMax) * 0.5f;
    // A model 50 long in x and 180 high gives hx 90 and hz 25, so the box reaches 90 to either
    // side of the centre in x and from 0 to 50 in z, resting on the entity's origin.
    const float hx = 0.5f * (box.m_vMax.z - box.m_vMin.z), hz = 0.5f * (box.m_vMax.x - box.m_vMin.x);
    box.m_vMin.Set(centre.x - hx, box.m_vMin.y, 0.0f);
    box.m_vMax.Set(centre.x + hx, box.m_vMax.y, 2.0f * hz);
  }
  mEntity->SetCustomTraceBBox(&box);
  mLyingTraceBox = true;
}

void EPerson::UpdateTraceBox() {
  // A lying box stays in place until mLyingTraceBox is cleared elsewhere, even if the person
  // moves.
  if (mLyingTraceBox || mKeepTraceBox || mEntity == nullptr) return;
  VisModelInterface_cl* model = mEntity->GetModel();
  if (model == nullptr) return;
  VisBoundingBox_cl box;
  model->GetModelBoundingBox(box);
  if (mMoving && GetSpeed() > 2.5f) {
    mEntity->SetTraceAccuracy(2);
    const float extent = box.m_vMax.x - box.m_vMin.x;
    // Only the front side grows, x being the facing axis: a box from -25 to 25 then reaches to
    // 175, four times its length.
    box.m_vMax.x += 3.0f * extent;
  } else {
    mEntity->SetTraceAccuracy(7);
  }
  mEntity->SetCustomTraceBBox(&box);
}

// ---------------------------------------------------------------- mission counters

int GetMissionCounter(const char* name) {
  const SceneLink& link = GetSceneLink();
  int value = 0;
  // A missing counter and one that stands at 0 give the same result, so callers cannot tell them
  // apart.
  if (name == nullptr || link.missionCounterValue == nullptr || !link.missionCounterValue(name, &value)) return 0;
  return value;
}
