/*
 * Keeps the program's one service table, whose pointers are null until set.
 */
#include "app/physicsservices.h"

namespace {
PhysicsServices gPhysicsServices;
}  // namespace

void SetPhysicsServices(const PhysicsServices& services) { gPhysicsServices = services; }
const PhysicsServices& GetPhysicsServices() { return gPhysicsServices; }
