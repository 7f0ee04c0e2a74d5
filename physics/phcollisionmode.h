#pragma once
// Collision modes of physics objects and bodies: a bit set (the script API
// knows the values as constants).
enum : int {
  PHYSIC_COLLISION_ALL = 0,
  PHYSIC_COLLISION_NOWORLD = 1,             // not with the world's static mesh
  PHYSIC_COLLISION_NOEXTERNALBODIES = 2,    // not with other objects
  PHYSIC_COLLISION_NOINTERNALBODIES = 4,    // bodies of one object pass through each other
  PHYSIC_COLLISION_USECATEGORIES = 8,       // contacts filtered by category and collide bits
  PHYSIC_COLLISION_NOTRACELINE = 16,        // ignored by line traces
  PHYSIC_COLLISION_NORESPONSE = 32,         // contacts noted without a response
  PHYSIC_COLLISION_NONE = -9,               // no collision at all
};
