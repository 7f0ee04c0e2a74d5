#pragma once
// The physics layer's services that the engine layer calls (the world's map
// load, the game entities, the camera entity and the free camera), installed
// by the program's start-up; each may be empty while physics is not there.
// The engine layer only passes physics objects on, it never looks inside.
class PHObject;
class VisBaseEntity_cl;
class VisVector_cl;

struct PhysicsServices {
  // Empties the physics world before a map loads.
  void (*clearWorld)() = nullptr;
  // The physics world's bounds (minimum x, y, z, maximum x, y, z) after a load.
  void (*setWorldBounds)(const float bounds[6]) = nullptr;
  // The collision object of a static model of the loaded map, in the physics
  // world; none without a world or a usable model.
  void (*addStaticModel)(VisBaseEntity_cl* entity) = nullptr;
  // The physics object of a game entity's model (collision mode 0: none,
  // 2: by the collision mesh, else the model's), added to the physics world
  // when there is one; null when the model has none.
  PHObject* (*createEntityObject)(VisBaseEntity_cl* entity, int collisionMode) = nullptr;
  // A sphere of the radius at the position in the physics world; null
  // without a world.
  PHObject* (*createSphere)(const VisVector_cl& position, float radius, int collisionMode) = nullptr;
  void (*setCollisionMode)(PHObject* object, int mode) = nullptr;
  void (*setPosition)(PHObject* object, const VisVector_cl& position) = nullptr;
  void (*setAngles)(PHObject* object, float x, float y, float z) = nullptr;
  // Gives the object its velocity (units per second), with which the physics
  // steps move it, and reads back its position.
  void (*setVelocity)(PHObject* object, const VisVector_cl& velocity, VisVector_cl& position) = nullptr;
};

void SetPhysicsServices(const PhysicsServices& services);
const PhysicsServices& GetPhysicsServices();
