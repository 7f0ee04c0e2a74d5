/*
 * Gives a target's first physics body a single horizontal force, directed away from the pushing
 * person. Init records the target's id and the power, and the first Update either aborts, finishes
 * without a push because there is no body, or pushes and finishes. No later step depends on an
 * earlier one, so a save needs only the id and the power.
 */
#include "actions/eactionpush.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionPush::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPush::Init(EGenericObject* owner, EGenericObject* target, float power) {
  if (!SetOwner(owner) || target == nullptr || owner->mType != ACTOR_PERSON) return false;
  mTargetId = target->mID;
  mPower = power;
  return true;
}

int EActionPush::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  // The reach is exclusive here: a gap of exactly 100 already aborts.
  if (mOwner == nullptr || target == nullptr || mOwner->GetBoundingRadiusDistXYToObject(target) >= kReach)
    return UPDATE_ABORT;
  VisVector_cl u = mOwner->mPosition - target->mPosition;
  u.z = 0.0f;
  const float length = u.GetLength();
  // With both at the same spot in the ground plane, u stays zero and so does the force; the test
  // avoids a division by zero.
  if (length > 0.0f) u *= 1.0f / length;
  PHPhysicsObject* object = target->GetRigidBody();
  PHBody* body = object != nullptr ? object->GetBody(0) : nullptr;
  if (body == nullptr) return UPDATE_DONE;
  object->WakeUp();
  // u points from the target to the owner, hence the minus. With the owner at (3, 4), the target
  // at (0, 0) and power 200, u is (0.6, 0.8) and the force (-120, -160, 0).
  body->AddForceAtPosition(object->GetPosition(), u * -mPower);
  return UPDATE_DONE;
}

void EActionPush::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionPush::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  return archive.Write(mPower) != 0;
}

bool EActionPush::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1;
  float power = kDefaultPower;
  if (!in.Int(target, "the target")) return false;
  // Older streams skip this read and keep the default power of 200.
  if (archive.GetVersion() >= kPowerVersion && !in.Float(power, "the power")) return false;
  // Rejects infinities as well as NaN, since the power is multiplied straight into the force.
  if (!std::isfinite(power)) return in.Fail("the power is not a number");
  mTargetId = target;
  mPower = power;
  return true;
}

EActionPush* EGenericObject::PushActionPush(int mode, EGenericObject* target, float power) {
  return PushAction<EActionPush>(mode, target, power);
}
