#pragma once
// Carrying simulated poses onto engine entities: from the pose drawn between
// steps (each update) or from the current pose (after a reset and in the
// editor).
class PHCollisionObject;
class PHPhysicsObject;
class VisBaseEntity_cl;

// A model with two or more bodies has its skeleton posed from them first.
void PlaceEntityFromPhysicsObject(VisBaseEntity_cl* entity, PHPhysicsObject* object);
// A model with bones keeps its rotation.
void PlaceEntityFromObjectPose(VisBaseEntity_cl* entity, PHPhysicsObject* object);
// Position plus the object's model offset, and its rotation.
void PlaceEntityFromCollisionObject(VisBaseEntity_cl* entity, PHCollisionObject* object);
void PlaceEntityFromCollisionObjectPose(VisBaseEntity_cl* entity, PHCollisionObject* object);
