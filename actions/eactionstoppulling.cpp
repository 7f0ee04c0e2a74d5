/*
 * Ends the pulling of an object in two phases. SetOwner notes the object's id; the first Update
 * cuts the link on both sides, turns the owner and starts the put-down animation. Later steps wait
 * for that animation, then turn the owner the other way and place the object. The phase and the id
 * are archived, so a loaded action goes on where it stopped.
 */
#include "actions/eactionstoppulling.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

void StopPullingTurn(EGenericObject* owner, const VisMatrix3x3_cl& rotation) {
  // The rotation is set on the object and on its engine entity, if there is one, so that both
  // agree.
  owner->SetRotation(rotation);
  if (owner->mEntity != nullptr) owner->mEntity->SetRotationMatrix(rotation);
}

}  // namespace

unsigned char EActionStopPulling::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionStopPulling::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner) || owner == nullptr) return false;
  mFirstStep = true;
  // The id must be kept here, because the first step of Update resets the owner's own record to
  // -1.
  mObjectId = owner->mPulledObjectID;
  return true;
}

int EActionStopPulling::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  // Looked up by id in each step, since the object may vanish while the animation runs; the code
  // below copes with null.
  EGenericObject* object = gScene != nullptr ? gScene->GetObject(mObjectId) : nullptr;
  const VisVector_cl up(0.0f, 0.0f, 1.0f);
  if (mFirstStep) {
    if (object != nullptr) object->SetCarriedBy(nullptr, false);
    mOwner->SetPulledObject(-1);
    // The owner's point is lifted to the object's height, so the turn stays level: with the owner
    // at z 0 and the object at z 40, both points lie at 40.
    if (object != nullptr)
      StopPullingTurn(mOwner, VisMath_cl::MatrixLookAt(object->mPosition,
                                                       VisVector_cl(mOwner->mPosition.x, mOwner->mPosition.y,
                                                                    object->mPosition.z),
                                                       up));
    mOwner->SetAnimation(BLString("putheavyobj"), false, true, false);
    mFirstStep = false;
    return UPDATE_RUNNING;
  }
  if (mOwner->mPulledObjectID != -1 || !mOwner->IsAnimationFinished()) return UPDATE_RUNNING;
  if (object == nullptr) return UPDATE_DONE;
  // The two points are swapped against the first step, which gives the opposite direction.
  StopPullingTurn(mOwner, VisMath_cl::MatrixLookAt(VisVector_cl(mOwner->mPosition.x, mOwner->mPosition.y,
                                                                 object->mPosition.z),
                                                    object->mPosition, up));
  mOwner->SetAnimation(BLString("idle"), false, true, false);
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->mIdleAnimation = true;
  // This stays the place when there is no route finder or no radius yields a free position.
  VisVector_cl place = object->mPosition;
  if (ERouteFinder* router = ERouteFinder::GetInstance())
    for (float radius : {50.0f, 100.0f, 200.0f, 500.0f}) {
      // A fresh copy per radius, so a failed search cannot shift the start of the next.
      VisVector_cl found = object->mPosition;
      if (router->FindFreePosition(object, found, radius, 0.5f, 0)) {
        place = found;
        break;
      }
    }
  object->PlaceAt(place, object->mRotation);
  return UPDATE_DONE;
}

void EActionStopPulling::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mObjectId;
}

bool EActionStopPulling::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mFirstStep);
  return archive.Write(static_cast<int>(mObjectId)) != 0;
}

bool EActionStopPulling::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  bool first = true;
  int32_t object = -1;
  if (!in.Bool(first, "the first step") || !in.Int(object, "the object")) return false;
  mFirstStep = first;
  mObjectId = object;
  return true;
}

EActionStopPulling* EGenericObject::PushActionStopPulling(int mode) { return PushAction<EActionStopPulling>(mode); }
