// The world step: status changes, the collision-object passes, two ODE half
// steps with their contacts, sleep and speed limits of the bodies, and the
// deferred removals and additions.
#include <algorithm>

#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phdebugdraw.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phprofiling.h"
#include "physics/phsettings.h"
#include "physics/phworldode.h"

namespace {

constexpr float kMaxSpeed = 900.0f;
constexpr float kMaxSpin = 10.0f;

// The vector scaled down to the limit when it is longer.
bool Capped(VisVector_cl& v, float limit) {
  // A vector of (1200, 0, 900) has length 1500 and with a limit of 900 becomes (720, 0, 540),
  // keeping its direction. The caller writes the velocity back to ODE only on true.
  const float length = v.GetLength();
  // A NaN length also ends here, with the vector unchanged.
  if (!(length > limit)) return false;
  if (length >= 1e-6f) v = v / length;
  v *= limit;
  return true;
}

bool StepNoExternal(const PHObject* o) { return (o->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0; }

}  // namespace

// The more contacts a half step has, the fewer solver iterations it gets, which limits its cost:
// 29 contacts get 20 iterations, 30 get 15 and 150 get 2.
int PHWorld::IterationsForContacts(int contacts) {
  if (contacts <= 29) return 20;
  if (contacts <= 49) return 15;
  if (contacts <= 99) return 10;
  if (contacts <= 149) return 5;
  return 2;
}

int PHWorld::GetQuickStepIterations() const { return dWorldGetQuickStepNumIterations(mOdeWorld); }

void PHWorld::Step() {
  // A call made from a callback during a step does nothing. The flag stays set through the
  // removals and is cleared in FinishStep.
  if (mStepping) return;
  PHProfileScope whole(kPHProfileStep);
  mStepping = true;
  mDefaultFriction = phsettings::DefaultFriction() * 0.1f;
  const float linearDamping = phsettings::LinearDamping();
  const float angularDamping = phsettings::AngularDamping();

  mOdeStepsAtStart = mOdeSteps;
  mRigidBodyContacts = mCollisionObjectContacts = mStepContacts = 0;
  mEnabledBodies = mEnabledCollisionObjects = 0;

  {
    PHProfileScope scope(kPHProfileStatusChange);
    ExecuteStatusChange();
  }

  // Each pass collides and then advances ODE by half the step size, so the two make one full step.
  // The contact count starts from zero in both, since StepODE chooses its iterations by it.
  for (int pass = 0; pass < 2; ++pass) {
    const bool first = pass == 0;
    ++mContactPasses;
    if (first)
      UpdateCollisionObjectStatus();
    else
      mStepContacts = 0;
    {
      PHProfileScope scope(first ? kPHProfileCollidePhysics1 : kPHProfileCollidePhysics2);
      CollidePhysicsObjects();
    }
    {
      PHProfileScope scope(first ? kPHProfileOdeStep1 : kPHProfileOdeStep2);
      StepODE();
    }
    if (!first) {
      PHProfileScope scope(kPHProfileCollideCollisionObjects);
      // The loop runs over a copy, so changes to mStepped during filing cannot invalidate its
      // iterator. Filing in the second pass comes after the ODE step; in the first,
      // UpdateCollisionObjectStatus files before it.
      const std::vector<PHCollisionObject*> stepped = mStepped;
      for (PHCollisionObject* c : stepped)
        if (c->IsActive() && (!c->IsStatic() || c->GetRepositioned() != 0) && !StepNoExternal(c))
          FileCollisionObject(c, true);
    }
    {
      PHProfileScope scope(kPHProfileStepCollisionObjects);
      StepCollisionObjects(first);
    }
    // Simulated objects are filed again after each half step, so that the grid follows their
    // movement.
    for (PHPhysicsObject* p : mPhysicsObjects)
      if (p->IsSimulated() && p->NeedsSimulation()) FilePhysicsObject(p, true, nullptr);
  }

  {
    PHProfileScope scope(kPHProfileObjectCalculations);
    UpdatePhysicsObjects(linearDamping, angularDamping);
  }

  // Removals go first because they also strike the deleted objects from the pending list, which
  // FinishStep then works through.
  ProcessRemovals();
  FinishStep();
}

void PHWorld::ExecuteStatusChange() {
  for (PHPhysicsObject* p : mPhysicsObjects) {
    p->UpdateSleepState();
    for (int b = 0; b < p->GetNumBodies(); ++b) {
      PHBody* body = p->GetBody(b);
      if (dBodyID ode = body->GetOdeBody()) {
        // A reset stops the body, and turns it back to the identity unless a rotation was set
        // explicitly.
        if (p->IsResetRequested()) {
          dBodySetAngularVel(ode, 0, 0, 0);
          dBodySetLinearVel(ode, 0, 0, 0);
          dBodySetTorque(ode, 0, 0, 0);
          if (!body->IsRotationSet()) {
            dMatrix3 identity;
            phode::ToOde(VisMatrix3x3_cl(), identity);
            dBodySetRotation(ode, identity);
          }
        }
      }
      // Rest is called in the step in which the object stopped being simulated, not in every step
      // it stays so.
      if (p->IsStatusChanged() && !p->IsSimulated()) body->Rest();
      // Taken after the reset above, so that the previous quaternion already holds the reset
      // rotation.
      if (body->GetOdeBody() != nullptr) body->SetPreviousQuaternion(GetBodyQuaternion(body));
      body->ClearPoseFlags();
    }
    p->SetStatusChanged(false);
  }
}

void PHWorld::UpdatePhysicsObjects(float linearDamping, float angularDamping) {
  for (PHPhysicsObject* p : mPhysicsObjects) {
    // An object with rest steps left uses up one per world step and is otherwise passed over.
    if (p->GetRestSteps() > 0) {
      p->CountRestStep();
      continue;
    }
    if (!p->IsSimulated()) continue;
    int ready = 0;
    bool fell = false;
    for (int b = 0; b < p->GetNumBodies(); ++b) {
      PHBody* body = p->GetBody(b);
      dBodyID ode = body->GetOdeBody();
      if (ode == nullptr || !dBodyIsEnabled(ode)) continue;
      // The pose is fetched from ODE before the height test, which reads the body's own position.
      PullBodyPose(body);
      body->ClearPoseFlags();
      // With a lower world bound of -500 the object counts as fallen below -10500. One such body
      // disables the whole object.
      if (body->GetPosition().z < mBoundsMin[2] - 10000.0f) {
        p->Disable(true);
        p->SetEntity(nullptr);
        fell = true;
      }
      body->UpdateRestState(linearDamping, angularDamping, mControlSteps);
      VisVector_cl v = phode::FromOde3(dBodyGetLinearVel(ode));
      if (Capped(v, kMaxSpeed)) dBodySetLinearVel(ode, v.x, v.y, v.z);
      // The countdown moves on only in steps where the gate is below 0.01. The spin is read after
      // this, so its limit applies to the damped value.
      if (body->GetDampingSteps() > 0 && body->GetDampingGate() < 0.01f) {
        DampBody(body, 100.0f, 50.0f);
        body->SetDampingSteps(body->GetDampingSteps() - 1);
      }
      if (body->ReadyToRest(mControlSteps)) ++ready;
      VisVector_cl w = phode::FromOde3(dBodyGetAngularVel(ode));
      if (Capped(w, kMaxSpin)) dBodySetAngularVel(ode, w.x, w.y, w.z);
    }
    p->UpdatePosition();
    p->ClearResetAndStatus();
    if (fell) {
      // An object that fell out of the world stops in ODE too, instead of falling on for ever.
      for (int b = 0; b < p->GetNumBodies(); ++b) p->GetBody(b)->Rest();
      continue;
    }
    // The integer division asks for more than half of the bodies: 1 of 1, 2 of 2, 2 of 3, 3 of 4.
    // Disabled bodies were skipped above and do not count as ready. A freeze request needs no
    // ready body.
    if (p->GetNumBodies() / 2 < ready || p->IsFreezeRequested()) {
      for (int b = 0; b < p->GetNumBodies(); ++b) {
        PHBody* body = p->GetBody(b);
        dBodyID ode = body->GetOdeBody();
        if (ode == nullptr) continue;
        const dReal* f = dBodyGetForce(ode);
        if (f[0] + f[1] + f[2] == 0) body->Rest();
        body->SetStoredPose(phode::FromOde3(dBodyGetPosition(ode)), GetBodyQuaternion(body));
      }
      p->Freeze();
      p->ClearFreezeRequest();
    }
    // The object is judged by its first body and adds one to the counter, however many of its
    // bodies are enabled. This runs after the freeze, so it sees the resulting state.
    if (p->GetNumBodies() > 0 && p->GetBody(0)->GetOdeBody() != nullptr &&
        dBodyIsEnabled(p->GetBody(0)->GetOdeBody())) {
      ++mEnabledBodies;
      if (mDebugDraw) DrawPhysicsObject(p, 255, 0, 0, 2.0f, false);
    }
  }
}

void PHWorld::ProcessRemovals() {
  std::vector<PHObject*> removals;
  // Swapping leaves mRemovals free to grow while the loop runs; what is added then waits for the
  // next call, apart from the current object's own entries.
  removals.swap(mRemovals);
  for (PHObject* object : removals) {
    if (object->GetKind() == PHObject::kCollisionObject)
      RemoveCollisionNow(static_cast<PHCollisionObject*>(object));
    else if (object->GetKind() == PHObject::kPhysicsObject)
      RemovePhysicsNow(static_cast<PHPhysicsObject*>(object));
    else
      continue;
    // The object is about to be deleted, and a pending entry left behind would give FinishStep a
    // dangling pointer.
    mPending.erase(std::remove_if(mPending.begin(), mPending.end(),
                                  [object](const Pending& pending) { return pending.object == object; }),
                   mPending.end());
    // Removed from a list by a callback meanwhile: it is deleted only once.
    mRemovals.erase(std::remove(mRemovals.begin(), mRemovals.end(), object), mRemovals.end());
    ReleaseMeshAndDelete(object);
  }
}

void PHWorld::FinishStep() {
  // Cleared before the pending work, so that the additions below no longer run as part of a step.
  mStepping = false;
  std::vector<Pending> pending;
  pending.swap(mPending);
  for (const Pending& p : pending) {
    // Action 0 is an addition, and the others are removals. These take the object out of the world
    // without deleting it, unlike ProcessRemovals.
    if (p.action == 0) {
      p.object->SetWorld(nullptr);
      if (p.object->GetKind() == PHObject::kCollisionObject)
        AddObject(static_cast<PHCollisionObject*>(p.object));
      else
        AddPhysicsObject(static_cast<PHPhysicsObject*>(p.object));
    } else if (p.object->GetKind() == PHObject::kCollisionObject) {
      RemoveCollisionNow(static_cast<PHCollisionObject*>(p.object));
    } else {
      RemovePhysicsNow(static_cast<PHPhysicsObject*>(p.object));
    }
  }
  // A deferred Clear comes last, so it also covers the objects just added.
  if (mClearPending) Clear();
}

void PHWorld::StepODE() {
  if (mSpace == nullptr) return;
  dSpaceCollide(mSpace, this, &PHWorld::NearCallback);
  // Colliding a space does not report the pairs inside its subspaces, so an object of several
  // bodies with its own space needs a call of its own for them.
  for (PHPhysicsObject* p : mPhysicsObjects)
    if (p->GetNumBodies() > 1 && p->GetRestSteps() == 0 && p->GetOdeSpace() != nullptr && p->GetOdeSpace() != mSpace)
      dSpaceCollide(p->GetOdeSpace(), this, &PHWorld::NearCallback);

  for (PHPhysicsObject* p : mPhysicsObjects) {
    // Until the objects flagged frozen have been put to rest again after a reset, only the others
    // (a thrown bottle in flight across a load) report their contacts.
    const bool collect = mSettled || !p->IsFreezed();
    for (int b = 0; b < p->GetNumBodies(); ++b) {
      PHBody* body = p->GetBody(b);
      for (int g = 0; g < body->GetNumGeoms(); ++g) {
        PHGeom* geom = body->GetGeom(g);
        PHCollisionContact contact;
        dJointID joint = nullptr;
        geom->GetDeepestContact(contact, joint);
        // ODE fills a feedback record while it steps, so the record must be attached before
        // dWorldQuickStep. The limit bounds both arrays, which share one index.
        if (collect && mFeedbackCount < kFeedbackRecords && joint != nullptr) {
          // Both geoms of a contact share its joint and its record.
          dJointFeedback* shared = dJointGetFeedback(joint);
          if (shared == nullptr) {
            shared = &mFeedback[mFeedbackCount].feedback;
            dJointSetFeedback(joint, shared);
          }
          // The count grows per geom, not per record. If two geoms sharing a joint are entered at
          // 0 and 1, both use record 0 and record 1 stays unused.
          mFeedbackGeoms[mFeedbackCount++] = geom;
        } else {
          geom->CommitContact();
        }
      }
    }
  }

  dWorldSetQuickStepNumIterations(mOdeWorld, IterationsForContacts(mStepContacts));
  // The threshold matches the first bracket of IterationsForContacts, so heavy load means fewer
  // than 20 iterations.
  mHeavyLoad = mStepContacts > 29;
  dWorldQuickStep(mOdeWorld, mStepSize / 2.0f);

  for (int k = 0; k < mFeedbackCount; ++k) {
    PHGeom* geom = mFeedbackGeoms[k];
    PHCollisionContact contact;
    dJointID joint = nullptr;
    geom->GetDeepestContact(contact, joint);
    if (joint != nullptr) {
      const dJointFeedback* f = dJointGetFeedback(joint);
      const auto* named = static_cast<PHGeom*>(dJointGetData(joint));
      // The joint's data names the geom whose forces are in f1 and t1. For the other geom the two
      // sides are swapped, so the callback gets the force on its own geom first. Without a name
      // the geom counts as the first.
      const bool second = named != nullptr && named != geom;
      PHContactForces forces;
      if (f != nullptr) {
        forces.force = phode::FromOde3(second ? f->f2 : f->f1);
        forces.torque = phode::FromOde3(second ? f->t2 : f->t1);
        forces.otherForce = phode::FromOde3(second ? f->f1 : f->f2);
        forces.otherTorque = phode::FromOde3(second ? f->t1 : f->t2);
      }
      PHPhysicsObject* owner = geom->GetBody() != nullptr ? geom->GetBody()->GetOwner() : nullptr;
      if (owner != nullptr && owner->GetContactForceCallback() != nullptr)
        owner->GetContactForceCallback()(owner->GetContactForceUser(), geom, contact, forces);
    }
    // Collected geoms commit only here, after the callback has had the contact; the others did so
    // before the step.
    geom->CommitContact();
  }
  mFeedbackCount = 0;
  // Emptying the group destroys its contact joints, so it must wait until the feedback has been
  // read through them.
  dJointGroupEmpty(mContactGroup);
  ++mOdeSteps;
}

void PHWorld::CollidePhysicsObjects() {
  for (PHPhysicsObject* p : mPhysicsObjects) {
    if (!p->IsSimulated() || !p->NeedsSimulation() || p->IsStatic()) continue;
    CollideObjectWithMeshes(p);
    // The flag is cleared only for objects that were collided, so a skipped object keeps it.
    p->SetPushed(false);
  }
}

void PHWorld::UpdateCollisionObjectStatus() {
  const std::vector<PHCollisionObject*> stepped = mStepped;
  for (PHCollisionObject* c : stepped) {
    if (!c->IsActive()) continue;
    ++mEnabledCollisionObjects;
    // The object takes its own step first, and is then filed where that step left it. Static
    // objects are filed only when they were repositioned.
    c->Step();
    if ((c->IsStatic() && c->GetRepositioned() == 0) || StepNoExternal(c)) continue;
    FileCollisionObject(c, false);
  }
  // The bodies of inactive and static objects are synchronised too, and this happens before the
  // first ODE half step.
  for (PHCollisionObject* c : mStepped) SyncCollisionBody(c);
}

void PHWorld::StepCollisionObjects(bool firstPass) {
  const std::vector<PHCollisionObject*> stepped = mStepped;
  for (PHCollisionObject* c : stepped) {
    if (c->IsActive() && !c->IsStatic()) MoveCollisionObject(c, firstPass);
    // The contact count is cleared in both passes, and also for objects that were not moved.
    c->ClearContactCount();
  }
}
