#include "physics/phobject.h"

#include <new>

#include "baselib/blerror.h"

PHObject::PHObject() : mName("") {}

PHObject::~PHObject() = default;

PHObject* PHObject::Create() { return new (std::nothrow) PHObject; }

// Entity models carry no collision data yet.
bool PHObject::CreateFromEntity(VisBaseEntity_cl*, PHObject** out, int, int, void*, int) {
  if (out != nullptr) *out = nullptr;
  return false;
}

// The object has no rigid body yet: its placement is not kept.
void PHObject::GetPosition(VisVector_cl&) const {}
void PHObject::SetPosition(const VisVector_cl&, int) {}
void PHObject::SetAngles(float, float, float) {}
void PHObject::MoveBy(const VisVector_cl&) {}
void PHObject::SetSphere(int, float, float, int) {}

bool PHObject::UseCollisionMesh(bool on) {
  if (on && !mHasModelData) {
    // Logged as the system error; refused instead of thrown, since nothing
    // would catch it.
    BLError error("You must populate the collision mesh with model data first.", 0, __FILE__, __LINE__);
    return false;
  }
  mUseCollisionMesh = on;
  return true;
}
