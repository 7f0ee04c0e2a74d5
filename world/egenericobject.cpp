// EGenericObject: construction, destruction, the flag word and the per-step
// update.
#include "world/egenericobject.h"

#include "app/profilingrows.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "physics/physicsobject.h"
#include "router/erouterpath.h"
#include "units/eperson.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/undocommand.h"
#include "world/waitingpoint.h"

float MainLoopFrameShare = 1.0f;
bool EGenericObject::sShowBoundingBoxes = false;
const VisVector_cl EGenericObject::kUnsetPosition(-65500.0f, 65500.0f, -65500.0f);

BLString ModelFileName(const BLWString& name) {
  BLString narrow = name.ToNarrow();
  if (narrow.Length() > 1023) narrow = narrow.Left(1023);
  return narrow;
}

EGenericObject::EGenericObject(int type, bool preview) : EActor(type), mPreview(preview) {
  // The local static registers the row once, when this constructor first runs, and not for each
  // object.
  static const int placementRow = RegisterProfilingRow("Placement");
  (void)placementRow;
  mRoutePath = new ERouterPath();
  mActions.SetOwner(this);
}

EGenericObject::EGenericObject(int type, Prototype* prototype, bool preview) : EActor(type), mPreview(preview) {
  mRoutePath = new ERouterPath();
  mActions.SetOwner(this);
  // Runs while just the base part exists: virtual calls made on the way reach the versions of this
  // class, not those of a derived one.
  InitFromPrototype(prototype);
}

void EGenericObject::InitFromPrototype(Prototype* prototype) {
  mPrototype = prototype;
  // Without a prototype the members keep the defaults from their declarations.
  if (prototype == nullptr) return;
  mPlacement = prototype->mPlacement;
  mCollision = prototype->mCollision;
  // A prototype without physics data leaves the object with its physics off and its start frozen.
  if (prototype->mPhysics != nullptr) {
    mPhysicsEnabled = prototype->mPhysics->mEnabled;
    mStartFrozen = prototype->mPhysics->mFrozen;
  }
  for (auto* n = prototype->mCommands.GetHead(); n != nullptr; n = n->next) AssignCommand(n->value, true);
  // Written directly and not through SetFlags, so OnFlagsChanged does not run: a hidden flag from
  // the prototype does not touch an entity here.
  mFlags = prototype->mFlags;
  mHasLightMaps = false;
  LoadLightMaps();
  mTerrain = prototype->mTerrainClass;
  InitSpecialKind();
}


EGenericObject::~EGenericObject() {
  if (!mIsTwin) LeaveTrafficJunction();
  // The editor's commands of this object go with it.
  if (!mIsTwin) PurgeUndoCommands(this);
  // The route path is owned by this object alone; both constructors make one.
  delete mRoutePath;
  mRoutePath = nullptr;
  EScene* scene = gScene;
  // A state twin holds ids of real objects: it leaves their relations alone.
  const bool live = scene != nullptr && !mIsTwin;
  if (live && mContainerID != 0) {
    // The container is looked up by id, since it may have left the scene already; 0 means none.
    if (EGenericObject* container = scene->GetObject(mContainerID)) container->ReleaseCarriedObject(this);
  }
  if (live)
    for (auto* n = mCarriedObjects.GetHead(); n != nullptr; n = n->next)
      if (EGenericObject* carried = scene->GetObject(n->value)) carried->mContainerID = 0;
  mCarriedObjects.Clear();
  DeleteLights();
  ReleaseRing();
  // The derived parts are gone by now, so this virtual call runs the version of this class.
  RemoveMarker();
  ReleaseFakeShadow();
  // The scene's selection holds this object, so it must let go before the memory is freed.
  if (scene != nullptr && mSelectionBits != 0) scene->DeselectEverywhere(this);
  const SceneLink& link = GetSceneLink();
  if (link.infoBarForget != nullptr) link.infoBarForget(this);
  // The engine may be shut down before the last object goes. Then the entity is not handed back,
  // and the pointer is just dropped.
  if (mEntity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(mEntity, 0);
  mEntity = nullptr;
  RemovePhysicsObject();
  if (live)
    for (int i = 0; i < mContents.GetCount(); ++i)
      if (EGenericObject* content = scene->GetObject(mContents[i])) content->mParentHouseID = -1;
  if (live && mWaitingPoint != nullptr && scene->GetActor(mWaitingPoint->mID) == mWaitingPoint)
    scene->RemoveActor(mWaitingPoint);
  mWaitingPoint = nullptr;
  DeleteChildObjects();
}

// ---------------------------------------------------------------- flags

void EGenericObject::SetFlag(int32_t bits) {
  // The old word is kept because OnFlagsChanged acts on the change and not on the new value alone.
  // The other setters work the same way.
  const int32_t old = mFlags;
  mFlags |= bits;
  OnFlagsChanged(mFlags, old);
}

void EGenericObject::ClearFlag(int32_t bits) {
  const int32_t old = mFlags;
  mFlags &= ~bits;
  OnFlagsChanged(mFlags, old);
}

void EGenericObject::ToggleFlag(int32_t bits) {
  const int32_t old = mFlags;
  // Each bit of the mask flips by itself: flags 6 toggled with 12 give 10, so 4 goes off and 8
  // comes on.
  mFlags ^= bits;
  OnFlagsChanged(mFlags, old);
}

void EGenericObject::SetFlags(int32_t flags) {
  const int32_t old = mFlags;
  mFlags = flags;
  OnFlagsChanged(mFlags, old);
}

void EGenericObject::ClearFlags() { SetFlags(0); }

int EGenericObject::TraceAccuracyForModel() const {
  // The prototype's collision setting counts here, not the object's own mCollision. A plain object
  // without it gets 0 in the game and 7 in the editor.
  const bool collides = mPrototype != nullptr && mPrototype->mCollision;
  return GetSceneLink().InEditor() || mType != ACTOR_OBJECT || collides ? 7 : 0;
}

void EGenericObject::OnFlagsChanged(int32_t newFlags, int32_t oldFlags) {
  const bool now = (newFlags & OF_HIDDEN) != 0;
  const bool before = (oldFlags & OF_HIDDEN) != 0;
  // OF_HIDDEN is the one flag with a visible effect here. Setting it twice changes nothing, so
  // masks and shadows are touched on a real change alone.
  if (now == before) return;
  if (now) {
    if (mEntity != nullptr) {
      mEntity->SetVisibleBitmask(0);
      mEntity->SetTraceAccuracy(0);
    }
    ShowFakeShadow(false);
    return;
  }
  if (mEntity != nullptr) {
    // Hiding has set the mask to 0, so showing must build it again: 1 for a plain object, 3 for
    // one whose prototype casts a shadow.
    unsigned int mask = mEntity->GetVisibleBitmask() | 1u;
    if (mPrototype != nullptr && mPrototype->mCastShadow) mask |= 2u;
    mEntity->SetVisibleBitmask(mask);
    // The accuracy was set to 0 when hiding and is worked out afresh.
    mEntity->SetTraceAccuracy(TraceAccuracyForModel());
  }
  ShowFakeShadow(true);
}

int EGenericObject::Unblock() {
  // OF_BLOCKED is the sign bit, so the masked value is negative when set; compare it with 0 for
  // difference, not for being greater.
  if ((mFlags & OF_BLOCKED) == 0) return 0;
  ClearFlag(OF_BLOCKED);
  // The flag must be cleared first, so that the person refreshes from the new state.
  if (mType == ACTOR_PERSON) static_cast<EPerson*>(this)->RefreshBlocked();
  return 1;
}

// ---------------------------------------------------------------- the step

bool EGenericObject::UpdateStep() {
  static const int updateRow = RegisterProfilingRow("GenericObject update");
  (void)updateRow;
  return GetSceneLink().IsReplica() ? UpdateReplica() : Update();
}

bool EGenericObject::Update() {
  // When the clip ends, the wait is lifted and the action queue runs on in the same step.
  if (mWaitForAnimation && IsAnimationFinished()) mWaitForAnimation = false;
  if (!mWaitForAnimation && mActions.Update() == EActionList::kRemoveOwner) {
    // An action asked for the owner's removal: the object is hidden and the rest of the step is
    // skipped, as the game takes it out on true.
    Hide();
    return true;
  }
  // A physics object in a game gets its pose from the simulation, so the ground placement leaves
  // it alone.
  if (mPlacementDirty && !(GetSceneLink().HasGame() && IsPhysicsObject())) UpdatePlacement();
  UpdateUnitRing();
  UpdateBurnStatus();
  if (UpdatePathEnd()) return true;
  CarryAlong();
  if (mTrafficPhase == 3 && mTrafficGroup == 0) UpdateTrafficLight();
  UpdateContaminationArea();
  // Worked out after the queue has run, so it describes the action now at the head.
  mCanStopAction = CanStopAction();
  UpdateAttachedSounds();
  DrawDebugBoundingBox();
  return false;
}

bool EGenericObject::UpdateReplica() {
  FollowObjectPath();
  UpdateUnitRing();
  CarryAlong();
  const SceneLink& link = GetSceneLink();
  // When more than 20 steps have passed since mReplicaStep, the object jumps to its twin's pose:
  // with mReplicaStep 100, first at step 121. A frozen object keeps its own pose.
  if (!mPhysicsFrozen && mReplicaPlaced && link.StepCounter() - mReplicaStep > 20 && mStateTwin != nullptr) {
    const EGenericObject* twin = static_cast<const EGenericObject*>(mStateTwin);
    SetTransform(twin->mPosition, twin->mRotation);
  }
  UpdateAttachedSounds();
  DrawDebugBoundingBox();
  return false;
}

// ---------------------------------------------------------------- static decoration

void EGenericObject::WakeForActions() {
  // PushAction calls this after queueing the action, so the action count that ClassifyStatic tests
  // is no longer 0.
  if (mStatic && gScene != nullptr) gScene->ReclassifyStatic(this);
}

void EGenericObject::ClassifyStatic() {
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() || link.IsClientMatch() || mType != ACTOR_OBJECT) {
    mStatic = false;
    return;
  }
  const BLString& name = GetName();
  // One failed test keeps the object in the per-frame list. Whatever gives a plain object work in
  // Update needs a test here too, or that work would stop for objects filed as static.
  mStatic = mFlags == 0 && !mRoadblock && !mJumppad && !mHydrant && !mAreaLight && !mPhysicsEnabled &&
            mFireChildren.GetCount() == 0 && mChildren.GetCount() == 0 && mLights.GetCount() == 0 &&
            mParentHouseID == -1 && (name == "Unnamed" || name == "") && !mHasBlockedPerson &&
            mObjectPath == nullptr && mActions.GetCount() == 0 &&
            (mPrototype == nullptr || (mPrototype->mAnimations.GetCount() == 0 && !mPrototype->mIsParticle));
}
