#pragma once
// PHCollisionInfo: a contact partner of a physics or collision object, kept
// in the object's current and previous lists.
class PHCollisionMesh;
class PHObject;

struct PHCollisionInfo {
  PHObject* collisionPartner = nullptr;  // a collision object, or null
  PHObject* physicsPartner = nullptr;    // a physics object, or null
  PHCollisionMesh* mesh = nullptr;       // the mesh to test, or null
  bool touched = false;                  // the partner was touched in the step
  bool flag = false;
};
