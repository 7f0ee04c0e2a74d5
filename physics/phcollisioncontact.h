#pragma once
// PHCollisionContact: one contact of a collision check or of a rigid-body
// contact joint, with the surface values and the triangle it came from.
#include "engine/math/visvector.h"

struct PHCollisionContact {
  float friction = 0.0f;
  float bounceVelocity = 0.0f;
  float bounce = 0.0f;
  VisVector_cl triangle[3];  // world coordinates; zero for body contacts
  VisVector_cl planeNormal;  // the triangle's plane: normal . p + planeDistance = 0
  float planeDistance = 0.0f;
  VisVector_cl position;
  VisVector_cl normal;  // unit length
  float depth = -1.0f;  // penetration; -1 for no contact
  int infoIndex = 0;    // the collision info the contact belongs to
};
