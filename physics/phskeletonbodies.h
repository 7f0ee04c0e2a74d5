#pragma once
// Rigid bodies along a model's skeleton (a ragdoll), and the physics editor's generator of a
// physics object for a prototype's entity: read from a physics description, or made from the
// model's skeleton or its bounding box.
#include <vector>

class PHBody;
class PHPhysicsObject;
class PHWorld;
class VisBaseEntity_cl;
class VisBone_cl;

// Walks the bones depth first from the bone: each gets a body (the object's bodies in order
// when it has some, else a new one named after the bone, appended to bodies for the caller to
// add), placed between its bone and its parent's and joined to its neighbours by ball joints.
// Call with the root bone, empty bodies, child index 0, parent -1, no grandparent, counter 0.
// With joinBodies false no joint is made or moved: the bodies are only placed.
void BuildBodiesFromSkeleton(VisBaseEntity_cl* entity, const VisBone_cl& bone, PHPhysicsObject* object,
                             std::vector<PHBody*>& bodies, int childIndex, int parent, PHBody* grandparent,
                             int& counter, bool joinBodies = true);
// Places the bodies of an object with two or more bodies along the entity's bones from the bone,
// depth first in body order, as the walk above places them; its joints stay as they are.
void AlignBodiesToBones(VisBaseEntity_cl* entity, const VisBone_cl& bone, PHPhysicsObject* object);
// The physics object of the entity: read from the description the world's reader holds or the
// file names ("base:" is tried for a name that does not exist), else generated (a ragdoll of
// the bones with buildRagdoll, else one box of the model's bounding box). False when the file
// is refused or holds no description.
bool GeneratePhysicsObjectForEntity(PHWorld* world, VisBaseEntity_cl* entity, const char* fileName,
                                    PHPhysicsObject* object, bool buildRagdoll);
