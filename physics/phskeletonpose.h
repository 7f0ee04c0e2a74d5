#pragma once
// Posing a model's skeleton from the bodies of a physics object: the bodies
// are matched to the bones in depth-first order, each bone getting its
// body's interpolated rotation (scaled by the object's skeleton scale) and
// its bone-joint point 0 as a world-space joint matrix.
class PHPhysicsObject;
class VisBaseEntity_cl;
class VisBone_cl;

// Called with the root bone and a counter at 0; the counter ends at the last body used.
void PoseSkeletonFromBodies(VisBaseEntity_cl* entity, const VisBone_cl& bone, int childIndex,
                            PHPhysicsObject* object, int& counter);
