// EGenericObject: the coupling to the physics world: starting and stopping
// the simulation, the transform handed to the physics object and taken back,
// the per-step upkeep of a rigid body, forces and the freeze notices.
#include <cmath>
#include <cstring>

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "engine/scene/visbaseentity.h"
#include "physics/phbody.h"
#include "physics/phcollisionmode.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phphysicsobject.h"
#include "physics/phprototypeobject.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "router/erouterenvironment.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/blockreader.h"
#include "world/forcefield.h"
#include "world/mpphysicsevent.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

PHWorld* PhysicsWorld() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

uint32_t PhysicsStep() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetStepCounter() : 0;
}

}  // namespace

// mPhysicsObject holds either a rigid body or a plain collision object. The kind decides which,
// and the casts below rest on it.
bool EGenericObject::IsPhysicsObject() const {
  return mPhysicsObject != nullptr && mPhysicsObject->GetKind() == PHObject::kPhysicsObject;
}

PHPhysicsObject* EGenericObject::GetRigidBody() const {
  return IsPhysicsObject() ? static_cast<PHPhysicsObject*>(mPhysicsObject) : nullptr;
}

void EGenericObject::RemovePhysicsObject() {
  if (mPhysicsObject == nullptr) return;
  // The world deletes what it holds; an object in no world is this one's.
  if (PHWorld* world = mPhysicsObject->GetWorld())
    world->RemoveObject(mPhysicsObject);
  else
    delete mPhysicsObject;
  mPhysicsObject = nullptr;
}

void EGenericObject::HandEntityToPhysics() {
  if (mPhysicsObject != nullptr) mPhysicsObject->SetEntity(mEntity);
}

void EGenericObject::DetachEntityFromPhysics() {
  if (mPhysicsObject != nullptr) mPhysicsObject->SetEntity(nullptr);
}

// Only takes collision away: with enabled true it does nothing. The pointer is cleared even when
// there is no world.
void EGenericObject::UpdateChildCollision(ChildModel& record, bool enabled) {
  if (enabled || record.mCollision == nullptr) return;
  if (PHWorld* world = PhysicsWorld()) world->RemoveObject(record.mCollision);
  record.mCollision = nullptr;
}

namespace {

// A host in a session repeats the physics operations of an object of its scene on its clients
// (an object still being made is made on the clients with its own physics).
void SendToClients(const EGenericObject& object, MPEvent* event) {
  const SceneLink& link = GetSceneLink();
  // The slot of the id must hold this very object, so one with a negative id sends nothing.
  const bool inScene = gScene != nullptr && object.mID >= 0 && gScene->GetObject(object.mID) == &object;
  if (inScene && link.IsServerSession() && link.queueEventForClients != nullptr) {
    link.queueEventForClients(event);
    return;
  }
  // The event belongs to this function from the call on: it is queued or deleted, so callers must
  // not touch it afterwards.
  delete event;
}

}  // namespace

// Replaces the plain collision object by a rigid body cloned from the prototype's template. An
// object that already has a body answers true at once, with no event and its actions kept.
bool EGenericObject::EnablePhysicsSimulation(bool keepVelocity, bool clearActions) {
  if (mPrototype == nullptr || mPrototype->mPhysicsTemplate == nullptr) return false;
  if (IsPhysicsObject()) return true;
  PHWorld* world = PhysicsWorld();
  if (world == nullptr) return false;
  if (mPhysicsObject != nullptr) {
    if (keepVelocity) {
      // The velocity must be read before the old object goes. With 20 ticks and 50 steps a second,
      // rate is 1000 and a path speed of 5 scales the step velocity by 0.005; SetPhysicsVelocity
      // later multiplies by the 20 ticks.
      const float rate = float(cvar::z4_tickspersecond().GetInt()) * float(world->GetStepsPerSecond());
      mPhysicsOffset = static_cast<PHCollisionObject*>(mPhysicsObject)->GetStepVelocity() *
                       (rate > 0.0f ? mPathSpeed / rate : 0.0f);
    }
    RemovePhysicsObject();
  }
  PHPhysicsObject* body = mPrototype->mPhysicsTemplate->CloneInto(PHWorld::CreatePhysicsObject());
  if (body == nullptr) return false;
  body->SetFreezed(mStartFrozen);
  // The entity is attached only while the world takes the body in, and detached right after.
  body->SetEntity(mEntity);
  if (mType == ACTOR_PERSON) body->SetCollisionMode(PHYSIC_COLLISION_USECATEGORIES);
  if (GetSceneLink().InEditor()) mHeight = 0.0001f;
  body->SetOwner(this);
  world->AddPhysicsObject(body);
  mPhysicsObject = body;
  body->SetEntity(nullptr);
  mPhysicsActive = false;
  mPhysicsModeA = mPhysicsModeB = 0;
  // A null path stops path following; otherwise UpdateObjectPath could go on queueing moves for a
  // simulated object.
  SetObjectPath(nullptr, true, 0.0f, false);
  Deselect();
  if (clearActions) ClearActions();
  // Set after the person's category mode, so that a prototype without collision overrides it.
  if (!mPrototype->mCollision) body->SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  if (mType == ACTOR_PERSON) mAnimation = nullptr;
  // SyncPhysicsTransform leaves a body's pose alone while this is set.
  mPhysicsStarted = false;
  body->SetContactForceCallback(&EGenericObject::PhysicsContactForce, this);
  body->SetSleepListener(this);
  UpdateTransform();
  if (keepVelocity) SetPhysicsVelocity(mPhysicsOffset);
  if (GetSceneLink().IsServerSession()) {
    auto* event = new MPEnablePhysicsEvent(mID);
    event->mKeepVelocity = keepVelocity;
    event->mPosition = mPosition;
    event->mRotation = mRotation;
    SendToClients(*this, event);
  }
  return true;
}

// Goes back from a rigid body to a suspended collision object built from the entity. The event is
// made before any check, so it doesn't depend on whether something changes here.
bool EGenericObject::DisablePhysicsSimulation(bool force) {
  if (GetSceneLink().IsServerSession()) {
    auto* event = new MPDisablePhysicsEvent(mID);
    event->mForce = force;
    SendToClients(*this, event);
  }
  // True when a plain collision object is already there and force is off: it is suspended and kept
  // instead of being built again.
  if (!(mPhysicsObject == nullptr || IsPhysicsObject() || force)) {
    UpdateTransform();
    if (auto* collision = static_cast<PHCollisionObject*>(mPhysicsObject)) collision->SetSuspended(true);
    mPhysicsFrozen = true;
    EActor::NoteDisplayChange();
    return true;
  }
  const bool wasBody = IsPhysicsObject();
  RemovePhysicsObject();
  // A prototype without collision ends with no physics object at all, which counts as success.
  if (mPrototype == nullptr || !mPrototype->mCollision) {
    mPhysicsFrozen = true;
    EActor::NoteDisplayChange();
    return true;
  }
  // A person who was simulated is stood upright: the x axis is flattened and the other two are
  // built from it. An x axis of (0.6, 0, 0.8) becomes (1, 0, 0) with y (0, 1, 0); one pointing
  // straight up has no flat part and takes (1, 0, 0) too.
  if (wasBody && mType == ACTOR_PERSON) {
    VisVector_cl x = mRotation.GetColumn(0);
    x.z = 0.0f;
    if (x.GetLength() > 0.0f) x.Normalize(); else x.Set(1, 0, 0);
    mRotation.SetColumn(0, x);
    mRotation.SetColumn(1, VisVector_cl(-x.y, x.x, 0.0f));
    mRotation.SetColumn(2, VisVector_cl(0, 0, 1));
  }
  PHCollisionObject* collision = nullptr;
  if (mEntity != nullptr) {
    // A person is boxed by its model; other objects take the prototype's
    // collision mesh description when it is to be used.
    const bool person = mType == ACTOR_PERSON;
    PHPrototypeObject* description = mPrototype->mPhysicsTemplate;
    const bool useDescription =
        !person && description != nullptr && (force || description->GetUseAlwayPhysicsGeometry());
    CreateCollisionObjectForEntity(PhysicsWorld(), mEntity, &collision, person, false,
                                   useDescription ? description : nullptr, false);
  }
  // Also reached without an entity. The object is then marked frozen with no physics object, and
  // the answer is false.
  if (collision == nullptr) {
    mPhysicsFrozen = true;
    EActor::NoteDisplayChange();
    return false;
  }
  if (mType == ACTOR_PERSON) collision->SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  collision->SetOwner(this);
  if (PHWorld* world = PhysicsWorld()) {
    world->AddObject(collision);
    collision->NotifyMoved();
  }
  mPhysicsObject = collision;
  collision->SetEntity(nullptr);
  mPhysicsActive = false;
  UpdateTransform();
  collision->SetSuspended(true);
  mPhysicsFrozen = true;
  EActor::NoteDisplayChange();
  return true;
}

// noEvent keeps the call from being repeated on the clients. The children's collision objects are
// told too, unless a body's call returns early outside a game.
void EGenericObject::EnablePhysics(bool noEvent) {
  if (!noEvent && GetSceneLink().IsServerSession()) SendToClients(*this, new MPEnablePhysicsObjectEvent(mID));
  if (PHPhysicsObject* body = GetRigidBody()) {
    const SceneLink& link = GetSceneLink();
    // Without a game only bodies placed by physics are started; those of other placements stay as
    // they are.
    if (!link.HasGame() && mPlacement != PLACEMENT_PHYSICS) return;
    if (!link.HasGame()) body->Disable(true);
    body->Enable();
    if (!mPhysicsFlag) body->WakeUp();
    // Zero counts make UpdatePhysics treat the next moving step as the start of a movement.
    mPhysicsModeA = mPhysicsModeB = 0;
    SyncPhysicsTransform(false);
  } else if (mPhysicsObject != nullptr) {
    static_cast<PHCollisionObject*>(mPhysicsObject)->NotifyMoved();
    SyncPhysicsTransform(false);
  }
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (auto* collision = static_cast<PHCollisionObject*>(n->value.mCollision))
      if (collision->GetKind() == PHObject::kCollisionObject) collision->NotifyMoved();
}

void EGenericObject::DisablePhysics(bool noEvent) {
  if (!noEvent && GetSceneLink().IsServerSession()) SendToClients(*this, new MPDisablePhysicsObjectEvent(mID));
  if (PHPhysicsObject* body = GetRigidBody()) body->Disable(true);
}

// Hands the pose of the object, or of its entity, to the physics side; SyncTransformFromPhysics is
// the reverse.
void EGenericObject::SyncPhysicsTransform(bool useEntity) {
  if (mPhysicsObject == nullptr) return;
  if (PHPhysicsObject* body = GetRigidBody()) {
    if (mPhysicsStarted) return;
    const bool fromEntity = useEntity && mEntity != nullptr;
    const VisMatrix3x3_cl r = fromEntity ? mEntity->GetRotationMatrix() : mRotation;
    const VisVector_cl p = fromEntity ? mEntity->GetPosition() : mPosition;
    // The model's translation is turned and added: with no rotation, position (100, 0, 0) and
    // translation (0, 0, 10) give (100, 0, 10). SyncTransformFromPhysics subtracts it again,
    // except for prototypes of category 1.
    body->SetPosition(r * body->GetModelTranslation() + p);
    // An object of several bodies isn't given the rotation, which is why the pose below is read
    // back from the body rather than copied from r and p.
    if (body->GetNumBodies() <= 1) body->SetRotation(r);
    mPhysicsPoseRotation = body->GetRotation();
    mPhysicsPosePosition = body->GetPosition() - mPhysicsPoseRotation * body->GetModelTranslation();
    // Traces find the body where it now stands.
    mPhysicsObject->RefileInGrid();
  } else {
    auto* collision = static_cast<PHCollisionObject*>(mPhysicsObject);
    collision->SetPoseAndRefile(mPosition - collision->GetModelOffset(), mRotation);
  }
  if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && mRouterRegistered)
    SyncRouterFiling(*router);
}

// Filing the same boxes at the same pose again in the same step would log
// them again and write what they hold. A person's or vehicle's boxes are no
// walls, so their filings tell the finder's connectivity nothing.
void EGenericObject::SyncRouterFiling(ERouteFinder& router) {
  const SceneLink& link = GetSceneLink();
  const ERouterEnvironment& environment = router.GetEnvironment();
  const int step = link.StepCounter();
  // Only persons and vehicles outside the editor may skip a filing; for the rest last.valid stays
  // false and each call files.
  const bool unit = (mType == ACTOR_PERSON || mType == ACTOR_VEHICLE) && !link.InEditor();
  RouterFiling& last = mRouterFiling;
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (unit && last.valid && last.router == &router && last.step == step &&
      last.epoch == environment.GetFilingEpoch() && last.serial == environment.GetFilingSerial() &&
      last.moving == mMoving && same(last.position, mPosition) && same(last.rotation, mRotation))
    return;
  router.UpdateObject(this);
  last.valid = unit;
  last.router = &router;
  // Read after UpdateObject, so that a change this very filing makes to epoch or serial doesn't
  // force another one.
  last.epoch = environment.GetFilingEpoch();
  last.serial = environment.GetFilingSerial();
  last.step = step;
  last.position = mPosition;
  last.rotation = mRotation;
  last.moving = mMoving;
}

void EGenericObject::SyncTransformFromPhysics() {
  if (PHPhysicsObject* body = GetRigidBody()) {
    mRotation = body->GetRotation();
    const bool person = mPrototype != nullptr && mPrototype->mCategory == 1;
    const VisVector_cl offset = person ? VisVector_cl() : mRotation * body->GetModelTranslation();
    mPosition = body->GetPosition() - offset;
    if (!(GetSceneLink().InEditor() && mPhysicsPlaced)) mHeight = mPosition.z;
  } else if (mPhysicsObject != nullptr) {
    auto* collision = static_cast<PHCollisionObject*>(mPhysicsObject);
    mRotation = collision->GetRotation();
    mPosition = collision->GetPosition() + collision->GetModelOffset();
  }
}

// mPhysicsModeB counts steps at rest and mPhysicsModeA steps in motion. Each branch clears the
// other's count, so a zero marks the first step of a state.
void EGenericObject::UpdatePhysics() {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr) return;
  const SceneLink& link = GetSceneLink();
  const uint32_t step = PhysicsStep();
  if (mPhysicsCounterA != 0 && step == uint32_t(mPhysicsCounterA) && link.HasGame()) {
    // Cleared before the callback, so that an event started from within it isn't wiped.
    mPhysicsCounterA = 0;
    if (link.missionPhysicsEvent != nullptr) link.missionPhysicsEvent(this);
  }
  if (body->IsAtRest()) {
    // The test comes at rest counts 0, 20, 40 and so on until the place is free of units; only
    // then is the moved flag dropped and the router updated.
    if (mPhysicsModeB % 20 == 0 && mPhysicsMoved) {
      SetMovingFlag(false);
      if (IsPositionFreeOfUnits(mPosition, mRotation)) {
        SetPhysicsMovedFlag(false);
        if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && mRouterRegistered)
          router->UpdateObject(this);
      }
    }
    ++mPhysicsModeB;
    mPhysicsModeA = 0;
  } else {
    if (mPhysicsModeA == 0) {
      SetMovingFlag(true);
      SetPhysicsMovedFlag(true);
      if (link.HasGame() && link.missionStartPhysicsMovement != nullptr) link.missionStartPhysicsMovement(this);
    }
    // The id spreads this test over the steps: object 3 is tested at motion counts 5, 13 and 21.
    // Objects of several bodies skip it.
    if ((mID + mPhysicsModeA) % 8 == 0 && body->GetNumBodies() <= 1) {
      if (IsPositionFreeOfUnits(mPosition, mRotation)) {
        SetPhysicsMovedFlag(false);
        ERouteFinder* router = ERouteFinder::GetInstance();
        if (router != nullptr && mRouterRegistered && router->GetCollisionBox(this) != nullptr && !mRouteMoving)
          router->UpdateObject(this);
        SetMovingFlag(false);
      } else {
        SetMovingFlag(true);
        SetPhysicsMovedFlag(true);
      }
    }
    // A deadline of 0 means none. Otherwise the body is frozen in the first moving step past it,
    // without waiting for it to come to rest.
    if (!mPhysicsFrozen && mPhysicsCounterB != 0 && step > uint32_t(mPhysicsCounterB)) {
      body->Freeze();
      body->SetCollisionMode(6);
      mPhysicsFrozen = true;
      EActor::NoteDisplayChange();
    }
    mPhysicsModeB = 0;
    if (!mPhysicsFrozen) ++mPhysicsModeA;
    PlaceFireChildrenAtTransform();
  }
  if (!link.HasGame()) UpdateEditorPhysics();
  // Count 0 is a moving body and 1 its first step at rest, which takes over the final pose. Later
  // rest steps skip the copy.
  if (mPhysicsModeB == 0 || mPhysicsModeB == 1) {
    SyncTransformFromPhysics();
    UpdateBoundingValues();
    RefileInGrid();
  }
  mContactObjects.Clear();
}

void EGenericObject::UpdateEditorPhysics() {
  PHPhysicsObject* body = GetRigidBody();
  if (GetSceneLink().HasGame() || body == nullptr || !body->IsAtRest()) return;
  mPhysicsActive = false;
  if (body->GetNumBodies() > 1) return;
  if (PHBody* first = body->GetBody(0)) {
    VisVector_cl v = first->GetLinearVelocity();
    // Keeps the direction and caps the length: a speed of 1000 is halved to 500.
    if (v.GetLength() > 500.0f) first->SetLinearVelocity(v * (500.0f / v.GetLength()));
  }
  if (mPlacement != PLACEMENT_PHYSICS) return;
  // A body that came to rest with a contact more than 5 deep is frozen and put back to the
  // object's own pose.
  if (body->GetDeepestContact() > 5.0f) {
    body->Freeze();
    mPhysicsActive = true;
    SyncPhysicsTransform(false);
  }
}

void EGenericObject::OnPhysicsFrozen() {
  // A repeated notice ends here, so the clients get one event for each change.
  if (mPhysicsFrozen) return;
  mPhysicsFrozen = true;
  EActor::NoteDisplayChange();
  if (GetSceneLink().IsServerSession()) {
    auto* event = new MPFreezePhysicsEvent(mID);
    event->mPosition = mPosition;
    event->mRotation = MatrixToQuaternion(mRotation);
    SendToClients(*this, event);
  }
}

void EGenericObject::OnPhysicsUnfrozen() {
  if (!mPhysicsFrozen) return;
  mPhysicsFrozen = false;
  EActor::NoteDisplayChange();
  if (GetSceneLink().IsClient()) mReplicaStep = GetSceneLink().StepCounter();
  if (GetSceneLink().IsServerSession()) SendToClients(*this, new MPUnfreezePhysicsEvent(mID));
}

void EGenericObject::FreezeAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (PHPhysicsObject* body = GetRigidBody()) body->Freeze(true);
  mPhysicsFrozen = true;
  EActor::NoteDisplayChange();
  ApplyReplicaTransform(position, rotation);
}

// Unlike OnPhysicsUnfrozen this sends no event and doesn't ask whether the object was frozen.
void EGenericObject::ClearFrozenState() {
  mPhysicsFrozen = false;
  EActor::NoteDisplayChange();
  if (GetSceneLink().IsClient()) mReplicaStep = GetSceneLink().StepCounter();
}

void EGenericObject::ApplyForceToObject(const VisVector_cl& force) {
  if (GetSceneLink().IsServerSession()) {
    auto* event = new MPApplyForceEvent(mID);
    event->mForce = force;
    SendToClients(*this, event);
  }
  if (PHPhysicsObject* body = GetRigidBody()) body->ApplyForce(force);
}

void EGenericObject::ApplyForce(int bodyNumber, const VisVector_cl& force, const VisVector_cl& point) {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr) return;
  if (GetSceneLink().IsServerSession() && bodyNumber >= 0 && bodyNumber < body->GetNumBodies()) {
    auto* event = new MPApplyBodyForceEvent(mID);
    event->mBody = bodyNumber;
    event->mForce = force;
    event->mPoint = point;
    SendToClients(*this, event);
  }
  if (bodyNumber < 0 || bodyNumber >= body->GetNumBodies()) {
    LogPrintf("?EGenericObject::ApplyForce: Parameter bodyNum out of range.");
    return;
  }
  if (PHBody* target = body->GetBody(bodyNumber)) target->AddForceAtPosition(point, force);
}

void EGenericObject::ApplyExplosion(ForceField* source) {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr || source == nullptr) return;
  body->ApplyForceField(source->mPosition, source->mRadius, source->mForce, source->mForceType, source->mForceFactor,
                        nullptr);
}

// Takes a velocity per tick and gives the first body one per second: (1, 0, 0) at 20 ticks a
// second becomes (20, 0, 0).
void EGenericObject::SetPhysicsVelocity(const VisVector_cl& velocity) {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr || body->GetBody(0) == nullptr) return;
  body->GetBody(0)->SetLinearVelocity(velocity * float(cvar::z4_tickspersecond().GetInt()));
}

// UpdatePhysics fires on the exact step: called at step 100 with 50, that is step 150.
void EGenericObject::StartPhysicsEvent(int steps) { mPhysicsCounterA = int32_t(PhysicsStep()) + steps; }

void EGenericObject::SetFreezeDeadline(int steps) {
  // The freeze needs a step past the deadline: set at step 100 with 50, the earliest is 151.
  if (IsPhysicsObject()) mPhysicsCounterB = int32_t(PhysicsStep()) + steps;
}

// A plain collision object stores the factor; a rigid body has none.
void EGenericObject::SetCollisionResponseByForces(float factor) {
  if (mPhysicsObject != nullptr && mPhysicsObject->GetKind() != PHObject::kPhysicsObject)
    mPhysicsObject->SetForceResponse(factor);
}

// Takes over the physics object of other, whose pose this object then adopts. Its own physics
// object is released first.
bool EGenericObject::ReplacePhysicsObject(EGenericObject* other) {
  if (other == nullptr || other == this || mPhysicsObject == nullptr || other->mPhysicsObject == nullptr) return false;
  RemovePhysicsObject();
  SetPhysicsMovedFlag(true);
  mPhysicsObject = other->mPhysicsObject;
  mPhysicsObject->SetOwner(this);
  if (PHPhysicsObject* body = GetRigidBody()) body->SetSleepListener(this);
  // Must be null before DisablePhysicsSimulation, which would otherwise remove or suspend the
  // object just handed over. The other object may then build a collision object of its own.
  other->mPhysicsObject = nullptr;
  other->DisablePhysicsSimulation(false);
  SyncTransformFromPhysics();
  UpdateTransform();
  return true;
}

// Writes nothing without a rigid body, so the reader must be told whether one follows: that is the
// rigidBody argument of ReadPhysicsState.
void EGenericObject::WritePhysicsState(Archive& archive) {
  PHPhysicsObject* body = GetRigidBody();
  if (body == nullptr || mPrototype == nullptr || mPrototype->mPhysicsTemplate == nullptr) return;
  mPrototype->mPhysicsTemplate->SaveState(body, archive);
  if (archive.GetVersion() >= static_cast<int>(EScene::kPhysicsAsleepVersion)) archive.Write(mPhysicsFrozen);
}

// A rigid body's state is first loaded into a separate object, so a failed read leaves the physics
// the object already has in place.
bool EGenericObject::ReadPhysicsState(Archive& archive, bool rigidBody) {
  if (!rigidBody) {
    DisablePhysicsSimulation(false);
    return true;
  }
  if (mPrototype == nullptr || mPrototype->mPhysicsTemplate == nullptr) {
    LogPrintf("?Object %d: the save holds a rigid body, its prototype has no physics", mID);
    return false;
  }
  // The saved bodies fill a new, empty object; a false answer leaves the
  // stream unaligned: the block fails.
  PHPhysicsObject* loaded = PHWorld::CreatePhysicsObject();
  if (!mPrototype->mPhysicsTemplate->LoadState(loaded, archive)) {
    delete loaded;
    LogPrintf("?Object %d: the physics state of the save is damaged", mID);
    return false;
  }
  // Asleep is what the body's rest told the object, which a body at rest need not be frozen for.
  bool asleep = loaded->IsFreezed();
  if (archive.GetVersion() >= static_cast<int>(EScene::kPhysicsAsleepVersion) &&
      !ArchiveBlockReader(archive, BLString::Printf("the physics of object %d", mID)).Bool(asleep, "the asleep switch")) {
    delete loaded;
    return false;
  }
  // Making the body starts its rest and motion counts anew and takes its pose from the object;
  // the saved body goes on with the counts and the pose the block read.
  const bool active = mPhysicsActive;
  const int32_t modeA = mPhysicsModeA, modeB = mPhysicsModeB;
  const VisVector_cl posePosition = mPhysicsPosePosition;
  const VisMatrix3x3_cl poseRotation = mPhysicsPoseRotation;
  // Called for what it does to the object, such as dropping the path; the body it makes is
  // replaced below. On failure loaded is in no world yet and must be deleted here.
  if (!EnablePhysicsSimulation(false, false) || !IsPhysicsObject()) {
    delete loaded;
    return false;
  }
  mPhysicsActive = active;
  mPhysicsModeA = modeA;
  mPhysicsModeB = modeB;
  mPhysicsPosePosition = posePosition;
  mPhysicsPoseRotation = poseRotation;
  // It takes the place of the body made from the template.
  PHPhysicsObject* made = GetRigidBody();
  // Fetched first, as RemovePhysicsObject frees made.
  PHWorld* world = made->GetWorld();
  RemovePhysicsObject();
  loaded->SetOwner(this);
  if (world != nullptr) {
    loaded->SetEntity(mEntity);
    world->AddPhysicsObject(loaded);
    loaded->SetEntity(nullptr);
  }
  loaded->SetContactForceCallback(&EGenericObject::PhysicsContactForce, this);
  loaded->SetSleepListener(this);
  mPhysicsObject = loaded;
  // From kPhysicsAsleepVersion on this is the saved switch; for older saves it is whether the
  // loaded body was frozen.
  mPhysicsFrozen = asleep;
  EActor::NoteDisplayChange();
  return true;
}
