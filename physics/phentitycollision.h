#pragma once
// Collision objects and meshes from what the engine knows about models: an entity's collision
// object (a mesh of its model, shared by every entity of the model, or its bounding box), the
// meshes from the engine's collision mesh and from the render triangles, a mesh buffer's
// triangles, and the world's static collision mesh from the engine's world primitives.
class PHCollisionMesh;
class PHCollisionObject;
class PHPhysicsObject;
class PHWorld;
class VisBaseEntity_cl;
class VisMeshBufferObject_cl;
class ModelProperties;

// The collision object of an entity, not yet in the world (out stays null when the entity gets
// none: a model without triangles, or collision mode 0 without fallback). fallback: a bounding
// box for mode 0; boundingBoxOnly: a bounding box whatever the mode; physicsObject: its geoms'
// boxes become the mesh; forceNewMesh: no shared mesh. A model whose mesh comes out empty
// (every triangle left out by its mode, or damaged data) gets its bounding box instead.
void CreateCollisionObjectForEntity(PHWorld* world, VisBaseEntity_cl* entity, PHCollisionObject** out, bool fallback,
                                    bool boundingBoxOnly, PHPhysicsObject* physicsObject, bool forceNewMesh);
// False (out null) without an engine collision mesh or with damaged data; the properties'
// collision mode leaves triangles out (3: double-sided ones, 4: see-through ones, 5: both).
bool BuildMeshFromEngineCollisionMesh(PHCollisionMesh** out, VisBaseEntity_cl* entity,
                                      const ModelProperties* properties);
// False (out null) when the model has no triangles or its data is damaged.
bool BuildMeshFromModelTriangles(PHCollisionMesh** out, VisBaseEntity_cl* entity);
// A collision object whose mesh is the buffer's triangle list, every face of the material.
void CreateCollisionObjectFromMeshBuffer(VisMeshBufferObject_cl* object, void* owner, int material,
                                         PHCollisionObject** out);
// One world primitive's triangles into the static mesh (the primitive number as material).
void AddEngineCollisionPolygon(int primitive, PHCollisionMesh* mesh);
void AddEngineCollisionTriangleArray(int primitive, PHCollisionMesh* mesh);
// The model properties of an entity of the game's entity classes, or null.
const ModelProperties* GetEntityModelProperties(VisBaseEntity_cl* entity);
