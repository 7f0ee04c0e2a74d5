#include "app/physicsservices.h"

namespace {
PhysicsServices gServices;
}  // namespace

void SetPhysicsServices(const PhysicsServices& services) { gServices = services; }
const PhysicsServices& GetPhysicsServices() { return gServices; }
