#pragma once
// A fake of the physics services for the engine layer's tests: the requests
// of the world, the game entities and the cameras land in plain records that
// stand in for the physics layer's objects. It installs itself while it lives.
#include <deque>
#include <vector>

#include "app/physicsservices.h"
#include "engine/math/visvector.h"

struct FakePhysicsObject {
  VisBaseEntity_cl* entity = nullptr;  // the entity of a model's object
  float radius = 0.0f;                 // of a sphere
  int collisionMode = 0;
  VisVector_cl position;
  VisVector_cl angles;
};

class FakePhysics {
 public:
  FakePhysics() {
    sCurrent = this;
    PhysicsServices services;
    services.clearWorld = [] { ++sCurrent->clears; };
    services.setWorldBounds = [](const float extents[6]) {
      for (int i = 0; i < 6; ++i) sCurrent->extents[i] = extents[i];
    };
    services.addStaticModel = [](VisBaseEntity_cl* entity) { sCurrent->staticModels.push_back(entity); };
    services.createEntityObject = [](VisBaseEntity_cl* entity, int collisionMode) -> PHObject* {
      sCurrent->entityRequests.push_back(collisionMode);
      if (!sCurrent->entityObjects) return nullptr;
      FakePhysicsObject object;
      object.entity = entity;
      object.collisionMode = collisionMode;
      return Add(object);
    };
    services.createSphere = [](const VisVector_cl& position, float radius, int collisionMode) -> PHObject* {
      FakePhysicsObject object;
      object.radius = radius;
      object.collisionMode = collisionMode;
      object.position = position;
      return Add(object);
    };
    services.setCollisionMode = [](PHObject* object, int mode) { Of(object)->collisionMode = mode; };
    services.setPosition = [](PHObject* object, const VisVector_cl& position) { Of(object)->position = position; };
    services.setAngles = [](PHObject* object, float x, float y, float z) { Of(object)->angles.Set(x, y, z); };
    // The fake moves by the velocity at once.
    services.setVelocity = [](PHObject* object, const VisVector_cl& movement, VisVector_cl& position) {
      Of(object)->position = Of(object)->position + movement;
      position = Of(object)->position;
    };
    SetPhysicsServices(services);
  }
  ~FakePhysics() {
    SetPhysicsServices(PhysicsServices());
    sCurrent = nullptr;
  }
  FakePhysics(const FakePhysics&) = delete;
  FakePhysics& operator=(const FakePhysics&) = delete;

  // The record behind an object handed out; the engine layer never looks inside.
  static FakePhysicsObject* Of(PHObject* object) { return reinterpret_cast<FakePhysicsObject*>(object); }

  // Whether a game entity's model gets an object (a model with collision data).
  bool entityObjects = false;
  std::deque<FakePhysicsObject> objects;  // every object handed out
  std::vector<VisBaseEntity_cl*> staticModels;
  std::vector<int> entityRequests;  // the collision modes of the game entities' requests
  int clears = 0;
  float extents[6] = {0, 0, 0, 0, 0, 0};

 private:
  static PHObject* Add(const FakePhysicsObject& object) {
    sCurrent->objects.push_back(object);
    return reinterpret_cast<PHObject*>(&sCurrent->objects.back());
  }

  static inline FakePhysics* sCurrent = nullptr;
};
