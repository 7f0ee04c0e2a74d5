#include "physics/phobject.h"

#include <new>

#include "baselib/core/blerror.h"

PHObject::PHObject() : mName("") {}

PHObject::~PHObject() = default;

PHObject* PHObject::Create() { return new (std::nothrow) PHObject; }

// Entity models carry no collision data yet.
bool PHObject::CreateFromEntity(VisBaseEntity_cl*, PHObject** out, int, int, void*, int) {
  if (out != nullptr) *out = nullptr;
  return false;
}

void PHObject::GetPosition(VisVector_cl& position) const { position = mPosition; }

void PHObject::SetPosition(const VisVector_cl& position, int) { mPosition = position; }

void PHObject::SetAngles(float x, float y, float z) { mAngles.Set(x, y, z); }

// No world steps its objects yet.
void PHObject::MoveBy(const VisVector_cl&) {}

// Objects have no bodies yet.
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
