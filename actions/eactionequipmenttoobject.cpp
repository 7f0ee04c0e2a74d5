/*
 * Keeps an object at the position and rotation of a person's equipment model. The first Update
 * hides the equipment, and this step and the later ones copy the model's pose to the object.
 * Update never reports an end.
 */
#include "actions/eactionequipmenttoobject.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionEquipmentToObject::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEquipmentToObject::Init(EGenericObject* owner, EGenericObject* object) {
  if (!SetOwner(owner) || owner == nullptr || owner->mType != ACTOR_PERSON || object == nullptr) return false;
  mState = 0;
  mObjectId = object->mID;
  mElapsed = 0.0f;
  // Placement and height are reset once here; from the first Update on, the pose comes from the
  // model.
  object->SetPlacement(PLACEMENT_NONE);
  object->SetHeight(0.0f);
  return true;
}

int EActionEquipmentToObject::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kRunning;
  auto* person = static_cast<EPerson*>(mOwner);
  const float step = GetSceneLink().StepLength();
  mElapsed += step;
  // Runs once and falls through, so the object is in the hand within the same step.
  if (mState == 0) {
    person->HideEquipment();
    mState = 1;
    mElapsed = step;
  }
  if (mState != 1) return kRunning;
  EGenericObject* object = gScene != nullptr ? gScene->GetObject(mObjectId) : nullptr;
  VisBaseEntity_cl* model = person->mEquipmentEntity;
  // A missing object or model only pauses the following; it resumes as soon as both are there.
  if (object == nullptr || model == nullptr) return kRunning;
  const VisVector_cl at = model->GetPosition();
  object->SetPosition(at);
  object->SetHeight(at.z);
  SceneLink& link = GetSceneLink();
  // Three lines crossing at the hand, each reaching 250 to both sides, drawn only when a drawing
  // function is set.
  if (link.drawLine3D != nullptr) {
    for (const VisVector_cl& axis : {VisVector_cl(250, 0, 0), VisVector_cl(0, 250, 0), VisVector_cl(0, 0, 250)})
      link.drawLine3D(at - axis, at + axis, 255, 100, 100, 1.0f);
  }
  object->SetRotation(model->GetRotationMatrix());
  return kRunning;
}

void EActionEquipmentToObject::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
}

// The state is saved so that a loaded action does not hide the equipment again. The elapsed time
// is left out; following the hand does not depend on it.
bool EActionEquipmentToObject::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mObjectId));
  return !archive.IsDamaged();
}

bool EActionEquipmentToObject::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, object = 0;
  if (!in.Int(state, "the state") || !in.Int(object, "the object")) return false;
  mState = state;
  mObjectId = object;
  return true;
}

EActionEquipmentToObject* EGenericObject::PushActionEquipmentToObject(int mode, EGenericObject* object) {
  return PushAction<EActionEquipmentToObject>(mode, object);
}
