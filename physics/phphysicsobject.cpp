/*
 * Keeps a set of owned bodies and moves, turns, rests and copies them as one object. Pose changes
 * go to the bodies first; UpdatePosition then refreshes the cached position from the main body
 * plus the offset, so code that moves bodies directly has to call it afterwards. Sleep hangs on
 * the rest step counter: zero means awake, and UpdateSleepState tells the listener when the
 * counter leaves or returns to zero. CloneInto makes the bodies before the joints, because it
 * finds a joint's partners by body index.
 */
#include "physics/phphysicsobject.h"

#include <algorithm>

#include "physics/phbody.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phobjectlistener.h"
#include "physics/phworld.h"

PHPhysicsObject::PHPhysicsObject() : PHObject(kPhysicsObject), mName("") {}

PHPhysicsObject::~PHPhysicsObject() {
  for (PHBody* body : mBodies) delete body;
}

// ---------------------------------------------------------------- pose

VisVector_cl PHPhysicsObject::GetPosition() const { return mBodies.empty() ? mOffset : mPosition; }

void PHPhysicsObject::SetPosition(const VisVector_cl& position, bool) {
  PHBody* main = GetMainBodyPointer();
  if (main == nullptr) return;
  // The object's position includes the offset, so the difference is measured from main body plus
  // offset. With the main body at x 10, an offset of 2 and a target of 15, delta is 3: the main
  // body goes to 13 and the object reads 15.
  const VisVector_cl delta = position - (main->GetPosition() + mOffset);
  for (PHBody* body : mBodies) body->SetPosition(body->GetPosition() + delta);
  UpdatePosition();
}

VisMatrix3x3_cl PHPhysicsObject::GetRotation() const {
  const PHBody* main = GetMainBodyPointer();
  return main != nullptr ? main->GetRotation() : VisMatrix3x3_cl();
}

void PHPhysicsObject::SetRotation(const VisMatrix3x3_cl& rotation) {
  PHBody* main = GetMainBodyPointer();
  if (main == nullptr) return;
  // The turn from the old main rotation to the new one; the transpose of a rotation is its
  // inverse. It has to be taken before the main body is set, since it needs the old rotation. The
  // other bodies swing about the main body, which stays in place, and the offset is not turned.
  const VisMatrix3x3_cl turn = rotation * main->GetRotation().GetTransposed();
  const VisVector_cl pivot = main->GetPosition();
  main->SetRotation(rotation);
  for (PHBody* body : mBodies) {
    if (body == main) continue;
    const VisVector_cl p = pivot + turn * (body->GetPosition() - pivot);
    body->SetRotation(turn * body->GetRotation());
    body->SetPosition(p);
  }
  UpdatePosition();
}

// Rebuilt on each call into a member, so the next call overwrites what the returned pointer shows.
// Without geoms the box stays inverted: minima 1e38, maxima -1e38.
const float* PHPhysicsObject::GetBounds() {
  for (int i = 0; i < 3; ++i) {
    mBounds[i] = 1e38f;
    mBounds[3 + i] = -1e38f;
  }
  for (PHBody* body : mBodies)
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      const float* b = body->GetGeom(g)->GetBounds();
      for (int i = 0; i < 3; ++i) {
        mBounds[i] = std::min(mBounds[i], b[i]);
        mBounds[3 + i] = std::max(mBounds[3 + i], b[3 + i]);
      }
    }
  return mBounds;
}

VisVector_cl PHPhysicsObject::GetInterpolatedPosition() const {
  const PHBody* main = GetMainBodyPointer();
  return main != nullptr ? mOffset + main->GetInterpolatedPosition() : mOffset;
}

VisMatrix3x3_cl PHPhysicsObject::GetInterpolatedRotation() {
  PHBody* main = GetMainBodyPointer();
  return main != nullptr ? main->GetInterpolatedRotation() : VisMatrix3x3_cl();
}

// ---------------------------------------------------------------- bodies

void PHPhysicsObject::AddBody(PHBody* body) {
  if (body == nullptr) return;
  mBodies.push_back(body);
  body->SetOwner(this);
  // Counts the mass the body has at this moment; a later change to the body does not reach the
  // total.
  mTotalMass += body->GetMass();
  UpdatePosition();
}

void PHPhysicsObject::DeleteBodies() {
  for (PHBody* body : mBodies) delete body;
  mBodies.clear();
  mTotalMass = 0.0f;
  UpdatePosition();
}

PHBody* PHPhysicsObject::GetBody(int index) const {
  return index >= 0 && index < GetNumBodies() ? mBodies[static_cast<size_t>(index)] : nullptr;
}

int PHPhysicsObject::GetBodyIndex(const PHBody* body) const {
  for (size_t i = 0; i < mBodies.size(); ++i)
    if (mBodies[i] == body) return static_cast<int>(i);
  return -1;
}

// The index is stored unchecked, so it may be set before the bodies are added; GetMainBodyPointer
// resolves it at each use.
void PHPhysicsObject::SetMainBody(int index, const VisVector_cl& offset) {
  mMainBody = index;
  mOffset = offset;
  UpdatePosition();
}

int PHPhysicsObject::GetMainBody(VisVector_cl* offset) const {
  if (offset != nullptr) *offset = mOffset;
  return mMainBody;
}

PHBody* PHPhysicsObject::GetMainBodyPointer() const {
  // A main body index out of range (a damaged description) falls back to the first body.
  if (mBodies.empty()) return nullptr;
  return mMainBody >= 0 && mMainBody < GetNumBodies() ? mBodies[static_cast<size_t>(mMainBody)] : mBodies[0];
}

void PHPhysicsObject::UpdatePosition() {
  const PHBody* main = GetMainBodyPointer();
  mPosition = main != nullptr ? mOffset + main->GetPosition() : mOffset;
}

void PHPhysicsObject::SetInterpolation(float fraction) {
  for (PHBody* body : mBodies) body->SetInterpolation(fraction);
}

// ---------------------------------------------------------------- state

bool PHPhysicsObject::Enable() {
  // The result tells whether the state changed; an object already simulated keeps its status flag
  // as it was.
  if (mSimulated) return false;
  mSimulated = true;
  mStatusChanged = true;
  return true;
}

void PHPhysicsObject::Disable(bool allBodies) {
  mSimulated = false;
  mStatusChanged = true;
  mLoad[0] = mLoad[1] = 0;
  // Without allBodies, or outside a world, just the flags and the load change. Otherwise the
  // bodies of a static object are not stopped, but their geoms still lose their contact depth.
  if (!allBodies || GetWorld() == nullptr) return;
  for (PHBody* body : mBodies) {
    if (!mStatic) PHWorld::StopBody(body);
    for (int g = 0; g < body->GetNumGeoms(); ++g) body->GetGeom(g)->SetContactDepth(-1.0f);
  }
}

void PHPhysicsObject::Freeze(bool clearVelocities) {
  // Zero makes the next UpdateSleepState treat the resting bodies as newly asleep, so the listener
  // hears of it.
  mRestSteps = 0;
  if (clearVelocities && GetWorld() != nullptr)
    for (PHBody* body : mBodies) PHWorld::StopBody(body);
  for (PHBody* body : mBodies) body->Rest();
  // A first cell of -1 means the object has not been filed in the grid, so there is no move to
  // report.
  if (GetWorld() != nullptr && mCellRange[0] >= 0) GetWorld()->ObjectMoved(this);
  mPushed = false;
}

void PHPhysicsObject::WakeUp() {
  Enable();
  mFreezeRequest = false;
  for (PHBody* body : mBodies) body->WakeUp();
  // Cleared here so that UpdateSleepState does not report the same waking a second time. The
  // listener is called below even if the object was already awake.
  mRestSteps = 0;
  if (mSleepListener != nullptr) mSleepListener->OnPhysicsUnfrozen();
}

// Reports changes, not states: the listener is called on the first pass with all bodies resting
// and on the first pass with one awake. An object without bodies counts as resting. The counter is
// set to 1 here and not advanced further; CountRestStep does that.
bool PHPhysicsObject::UpdateSleepState() {
  bool allResting = true;
  for (PHBody* body : mBodies) allResting = allResting && body->IsResting();
  if (allResting) {
    if (mRestSteps == 0) {
      if (mSleepListener != nullptr) mSleepListener->OnPhysicsFrozen();
      mLoad[0] = 0;
      mRestSteps = 1;
    }
    return true;
  }
  if (mRestSteps > 0) {
    if (mSleepListener != nullptr) mSleepListener->OnPhysicsUnfrozen();
    mRestSteps = 0;
  }
  return false;
}

void PHPhysicsObject::SetFriction(float value) {
  for (PHBody* body : mBodies)
    for (int g = 0; g < body->GetNumGeoms(); ++g) body->GetGeom(g)->SetFriction(value * 0.1f);
}

float PHPhysicsObject::GetDeepestContact() const {
  // Starting at 0 hides the -1 that Disable writes as contact depth.
  float deepest = 0.0f;
  for (const PHBody* body : mBodies)
    for (int g = 0; g < body->GetNumGeoms(); ++g) deepest = std::max(deepest, body->GetGeom(g)->GetContactDepth());
  return deepest;
}

bool PHPhysicsObject::IsFloating() const {
  for (const PHBody* body : mBodies)
    for (int g = 0; g < body->GetNumGeoms(); ++g)
      if (body->GetGeom(g)->GetImmersionRatio() > 0.0f) return true;
  return false;
}

void PHPhysicsObject::ApplyForce(const VisVector_cl& force) {
  mLastForce.SetZero();
  if (!mSimulated) return;
  // Each body receives the full force, not a share: an object of three bodies is pushed with three
  // times the value. The point of attack is the body's own position.
  for (PHBody* body : mBodies) body->AddForceAtPosition(body->GetPosition(), force);
  mLastForce = force;
}

namespace {

bool IgnoresFields(int mode) { return mode == PHYSIC_COLLISION_NONE || (mode & PHYSIC_COLLISION_NORESPONSE) != 0; }

}  // namespace

void PHPhysicsObject::ApplyForceField(const VisVector_cl& centre, float radius, float strength, int falloff,
                                      float minimumFactor, const VisVector_cl* direction) {
  // This return comes before the reset, so an object that ignores fields keeps the last force it
  // recorded.
  if (IgnoresFields(GetCollisionMode())) return;
  mLastForce.SetZero();
  if (!mSimulated) return;
  for (PHBody* body : mBodies) {
    if (IgnoresFields(body->GetCollisionMode())) continue;
    const VisVector_cl force =
        ComputeExplosionForce(centre, body->GetPosition(), radius, strength, falloff, minimumFactor, direction);
    // Overwritten per body, so the force kept at the end is that of the last body that took part.
    mLastForce = force;
    body->AddForceAtPosition(body->GetPosition(), force);
  }
}

void PHPhysicsObject::SetCellRange(const int* range) {
  for (int i = 0; i < 4; ++i) mCellRange[i] = range[i];
}

// ---------------------------------------------------------------- clone

PHPhysicsObject* PHPhysicsObject::CloneInto(PHPhysicsObject* target) const {
  if (target == nullptr) target = PHWorld::CreatePhysicsObject();
  target->SetOwner(GetOwner());
  target->mHost = mHost;
  target->mName = mName;
  target->mStatusChanged = mStatusChanged;
  target->mSimulated = mSimulated;
  target->mFreezeRequest = mFreezeRequest;
  target->mMainBody = mMainBody;
  target->mOffset = mOffset;
  target->mLoad[0] = mLoad[0];
  target->mLoad[1] = mLoad[1];
  target->mFrozen = mFrozen;
  target->mYielding = mYielding;
  target->mPushable = mPushable;
  target->mLifted = mLifted;
  target->mStatic = mStatic;
  target->mModelTranslation = mModelTranslation;
  target->mPushed = mPushed;
  // Copies are appended behind bodies the target already holds, so body i of the source becomes
  // firstNew + i there. AddBody also builds up the target's mass.
  const int firstNew = target->GetNumBodies();
  for (const PHBody* body : mBodies) target->AddBody(body->Clone());
  PHWorld* world = target->GetWorld() != nullptr ? target->GetWorld() : GetWorld();
  for (int i = 0; i < GetNumBodies(); ++i) {
    const PHBody* source = mBodies[static_cast<size_t>(i)];
    PHBody* copy = target->GetBody(firstNew + i);
    for (int j = 0; j < source->GetNumJoints(); ++j) {
      const PHJoint* joint = source->GetJoint(j);
      // A joint between two bodies is listed under both: made once, from its first body.
      const PHBody* first = joint->GetFirstBody();
      if (first != source) {
        if (joint->GetSecondBody() != source || GetBodyIndex(first) >= 0) continue;
      }
      const int firstIndex = GetBodyIndex(joint->GetFirstBody());
      const int secondIndex = joint->GetSecondBody() != nullptr ? GetBodyIndex(joint->GetSecondBody()) : -1;
      // A joint to a body outside this object has no counterpart among the copies and is left out.
      // A missing second body is allowed and is passed on as null.
      if (firstIndex < 0 || (joint->GetSecondBody() != nullptr && secondIndex < 0)) continue;
      PHJoint* made = PHWorld::CreateJoint(joint->GetKind());
      if (made == nullptr) continue;
      made->SetAxis(joint->GetAxis());
      made->SetAxis2(joint->GetAxis2());
      made->stopLo = joint->stopLo;
      made->stopHi = joint->stopHi;
      made->stopLo2 = joint->stopLo2;
      made->stopHi2 = joint->stopHi2;
      PHBody* a = target->GetBody(firstNew + firstIndex);
      PHBody* b = secondIndex >= 0 ? target->GetBody(firstNew + secondIndex) : nullptr;
      // The joint is attached while the copies stand in the poses the source joint reports for its
      // bodies, not in their current ones. The first copy gets its current pose back after the
      // joint loop. The second may belong to an earlier, finished turn of the outer loop, so its
      // pose is saved and restored here.
      a->SetPosition(joint->GetFirstPosition());
      a->SetRotation(joint->GetFirstRotation());
      VisVector_cl keptPosition;
      VisMatrix3x3_cl keptRotation;
      if (b != nullptr) {
        keptPosition = b->GetPosition();
        keptRotation = b->GetRotation();
        b->SetPosition(joint->GetSecondPosition());
        b->SetRotation(joint->GetSecondRotation());
      }
      if (!made->SetBodies(a, b)) {
        // Neither the world nor a body has been given the joint yet, so it is deleted here.
        delete made;
        continue;
      }
      made->SetAnchor(joint->GetAnchor());
      // With a world at hand the joint is handed to it; otherwise it is entered in both bodies
      // directly.
      if (world != nullptr) {
        world->AddJoint(made);
      } else {
        a->AddJoint(made);
        if (b != nullptr) b->AddJoint(made);
      }
      if (b != nullptr) {
        b->SetPosition(keptPosition);
        b->SetRotation(keptRotation);
      }
    }
    for (int k = 0; k < source->GetNumBoneJoints(); ++k) copy->SetBoneJoint(k, source->GetBoneJoint(k));
    copy->SetPosition(source->GetPosition());
    copy->SetRotation(source->GetRotation());
  }
  // The copies were placed one by one, which leaves the target's cached position stale;
  // SetRotation ends in UpdatePosition and refreshes it.
  if (!mBodies.empty()) target->SetRotation(GetRotation());
  return target;
}
