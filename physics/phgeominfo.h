#pragma once
// PHGeomInfo: the record an ODE body carries as its user data, naming the
// object and body it belongs to and the filter bits of its contacts.
#include <cstdint>

class PHBody;
class PHObject;

struct PHGeomInfo {
  static constexpr int kRigidBody = 0;
  static constexpr int kCapsuleBody = 1;  // a collision object's capsule

  PHObject* object = nullptr;
  PHBody* body = nullptr;  // null for a collision object's capsule
  int kind = kRigidBody;
  int32_t categoryBits = -1;
  int32_t collideBits = -1;
};
