/*
 * Poses bones by recursion, using up one body per bone through a counter that the whole recursion
 * shares by reference.
 */
#include "physics/phskeletonpose.h"

#include "engine/math/vismatrix4x4.h"
#include "engine/model/visbone.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"

void PoseSkeletonFromBodies(VisBaseEntity_cl* entity, const VisBone_cl& bone, int, PHPhysicsObject* object,
                            int& counter) {
  PHBody* body = object != nullptr ? object->GetBody(counter) : nullptr;
  if (body == nullptr || !bone.IsValid()) return;
  const VisVector_cl translation = body->GetBoneJointInterpolated(0);
  VisMatrix3x3_cl scaled = body->GetInterpolatedRotation();
  // Scales all nine elements, so the size sits in the joint matrix's rotation part; the
  // translation stays unscaled.
  for (float& v : scaled.m) v *= object->GetSkeletonScale();
  VisBone_cl target = bone;
  target.SetCustomMatrixUsage(VisBone_cl::kCustomWorld);
  target.SetJointMatrix(VisMatrix4x4_cl(scaled, translation));
  const int children = bone.GetNumOfChildren();
  if (children == 0 || counter + 1 >= object->GetNumBodies()) return;
  for (int i = 0; i < children; ++i) {
    VisBone_cl child(entity, bone.GetChildBoneName(i), VisBone_cl::kLookupByName);
    // Raised before descending, so siblings continue after a whole subtree: root 0, child 1,
    // grandchild 2, next child 3.
    ++counter;
    PoseSkeletonFromBodies(entity, child, i, object, counter);
  }
}
