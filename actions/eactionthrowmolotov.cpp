/*
 * Runs the throw of a burning bottle at a fixed point or at an object that may still move. Both
 * Init overloads fill the same fields; the one for an object also keeps its id, and Update copies
 * that object's position into mTargetPoint up to and including the release step. The release
 * creates the bottle, applies one force and hands power, radius and cause id to
 * EActionCheckMolotov, which carries on from there. The throw itself then waits for the owner's
 * animation.
 */
#include "actions/eactionthrowmolotov.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncheckmolotov.h"
#include "actions/eactioncreator.h"
#include "actions/thrownobject.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "physics/phphysicsobject.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionThrowMolotov::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionThrowMolotov::Init(EGenericObject* owner, const VisVector_cl& point, float power, float radius,
                               int causeId) {
  if (!SetOwner(owner)) return false;
  mState = 0;
  mTargetPoint = point;
  mPower = power;
  mRadius = radius;
  mCauseId = causeId;
  mTargetId = -1;
  return true;
}

// The id is set after the call to the other overload, which resets mTargetId to -1; the other way
// round the throw would lose its object. A null target fails before the owner is set.
bool EActionThrowMolotov::Init(EGenericObject* owner, EGenericObject* target, float power, float radius, int causeId) {
  if (target == nullptr || !Init(owner, target->mPosition, power, radius, causeId)) return false;
  mTargetId = target->mID;
  return true;
}

int EActionThrowMolotov::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  // State 2 is included, so the force is computed from the position of the release step itself. If
  // the object is gone, the id drops to -1 and the last copied point stays the aim.
  if (mTargetId >= 0 && mState <= 2) {
    const EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
    if (target != nullptr)
      mTargetPoint = target->mPosition;
    else
      mTargetId = -1;
  }
  switch (mState) {
    case 0:
    case 1:
      StepThrowWindUp(mOwner, mState);
      return UPDATE_RUNNING;
    case 2: {
      // Set before anything can fail: an owner that is no person, a missing bottle or a missing
      // body then still leads to the end of the animation, and the release is not tried a second
      // time.
      mState = 3;
      EGenericObject* bottle = mOwner->mType == ACTOR_PERSON
                                   ? ReleaseThrownObject(static_cast<EPerson*>(mOwner), kPrototype, u"molotov")
                                   : nullptr;
      if (bottle == nullptr) return UPDATE_RUNNING;
      PHPhysicsObject* body = SimulatingBody(bottle);
      if (body == nullptr) {
        Console::GetCurrent()->PrintLog("?molotov has no/wrong physics object");
        return UPDATE_RUNNING;
      }
      body->WakeUp();
      const VisVector_cl at = body->GetPosition();
      bottle->ApplyForce(0, LobThrowForce(bottle->mPosition, mTargetPoint, kLengthCap), at);
      // Reached with a simulating body alone; a bottle without one gets neither the force nor the
      // contact check.
      bottle->PushAction<EActionCheckMolotov>(ACTION_NEWLIST, mPower, mRadius, static_cast<int>(mCauseId));
      return UPDATE_RUNNING;
    }
    case 3:
      return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionThrowMolotov::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTargetPoint.x;
  callback->Parameters[1].fValue = mTargetPoint.y;
  callback->Parameters[2].fValue = mTargetPoint.z;
}

// The version decides on the base part alone; the five values after it are the same in both
// layouts.
bool EActionThrowMolotov::SerializeTo(Archive& archive) {
  // An archive of an earlier version gets that version's layout.
  if (archive.GetVersion() >= static_cast<int>(EScene::kThrowMolotovBlockVersion) && !EAction::SerializeTo(archive))
    return false;
  archive.Write(mTargetPoint);
  archive.Write(static_cast<int>(mState));
  archive.Write(mPower);
  archive.Write(mRadius);
  return archive.Write(static_cast<int>(mCauseId)) != 0;
}

// Values go to locals first and reach the members after the checks. A state word of 2 is kept,
// while 4711 becomes 0 and the throw starts from its first animation.
bool EActionThrowMolotov::SerializeFrom(Archive& archive) {
  const bool earlier = archive.GetVersion() < static_cast<int>(EScene::kThrowMolotovBlockVersion);
  if (!earlier && !EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl point;
  int32_t state = 0, cause = -1;
  float power = 0.0f, radius = 250.0f;
  if (!in.Vector(point, "the target point") || !in.Int(state, "the state") || !in.Float(power, "the power") ||
      !in.Float(radius, "the radius") || !in.Int(cause, "the cause id"))
    return false;
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !std::isfinite(power) ||
      !std::isfinite(radius))
    return in.Fail("the target point, the power or the radius is not a number");
  // A word outside the states is the object id the earlier block held there:
  // that throw had not started.
  mState = state >= 0 && state <= 3 ? state : 0;
  mTargetPoint = point;
  mPower = power;
  mRadius = radius;
  mCauseId = cause;
  return true;
}

// The argument types choose the Init overload: a point here, an object in the function below.
EActionThrowMolotov* EGenericObject::PushActionThrowMolotov(int mode, const VisVector_cl& point, float power,
                                                            float radius, int causeId) {
  return PushAction<EActionThrowMolotov>(mode, point, power, radius, causeId);
}

EActionThrowMolotov* EGenericObject::PushActionThrowMolotov(int mode, EGenericObject* target, float power, float radius,
                                                            int causeId) {
  return PushAction<EActionThrowMolotov>(mode, target, power, radius, causeId);
}
