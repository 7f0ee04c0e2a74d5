/*
 * Carries a simulated pose onto an engine entity. Each public function returns early on a null
 * entity or object, reads the object's rotation, works out the entity's origin from the object's
 * position and its stored model translation or offset, and passes both to Place. For an object of
 * several bodies the skeleton is posed first, and the origin then comes from a joint point of body
 * 0.
 */
#include "physics/phentityplacement.h"

#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phphysicsobject.h"
#include "physics/phskeletonpose.h"

namespace {

bool HasBones(const VisBaseEntity_cl* entity) {
  return entity->GetModel() != nullptr && entity->GetModel()->GetNumOfBones() > 0;
}

// A null rotation leaves the entity's rotation as it is. The change notice comes after both
// writes.
void Place(VisBaseEntity_cl* entity, const VisVector_cl& position, const VisMatrix3x3_cl* rotation) {
  entity->SetPosition(position);
  if (rotation != nullptr) entity->SetRotationMatrix(*rotation);
  entity->UpdateEntityChangedStatus();
}

}  // namespace

void PlaceEntityFromObjectPose(VisBaseEntity_cl* entity, PHPhysicsObject* object) {
  if (entity == nullptr || object == nullptr) return;
  const VisMatrix3x3_cl r = object->GetRotation();
  // The translation is in the object's frame, so it is rotated before it is subtracted. Unrotated,
  // an object at (5, 0, 30) with translation (0, 0, 10) puts the entity at (5, 0, 20).
  const VisVector_cl position = object->GetPosition() - r * object->GetModelTranslation();
  Place(entity, position, HasBones(entity) ? nullptr : &r);
}

void PlaceEntityFromPhysicsObject(VisBaseEntity_cl* entity, PHPhysicsObject* object) {
  if (entity == nullptr || object == nullptr || object->GetNumBodies() == 0) return;
  PHBody* main = object->GetMainBodyPointer();
  const VisMatrix3x3_cl r = main->GetInterpolatedRotation();
  VisVector_cl position;
  if (object->GetNumBodies() < 2) {
    position = object->GetInterpolatedPosition() - r * object->GetModelTranslation();
  } else {
    if (entity->GetModel() != nullptr) {
      VisBone_cl root(entity, entity->GetModel()->GetRootBoneName(), VisBone_cl::kLookupByName);
      int counter = 0;
      // An invalid root bone skips the posing, but the entity is still placed below.
      if (root.IsValid()) PoseSkeletonFromBodies(entity, root, 0, object, counter);
    }
    position = object->GetBody(0)->GetBoneJointWorld(0) - r * object->GetModelTranslation();
  }
  Place(entity, position, &r);
}

void PlaceEntityFromCollisionObject(VisBaseEntity_cl* entity, PHCollisionObject* object) {
  if (entity == nullptr || object == nullptr) return;
  const VisMatrix3x3_cl r = object->GetRotation();
  Place(entity, object->GetInterpolatedPosition() + object->GetModelOffset(), &r);
}

void PlaceEntityFromCollisionObjectPose(VisBaseEntity_cl* entity, PHCollisionObject* object) {
  if (entity == nullptr || object == nullptr) return;
  const VisMatrix3x3_cl r = object->GetRotation();
  Place(entity, object->GetPosition() + object->GetModelOffset(), &r);
}
