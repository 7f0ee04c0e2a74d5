#pragma once
// What the throwing actions share: the thrown object made from its prototype
// at the thrower's hand as a rigid body, and the throw forces.
#include <cstdint>

#include "engine/math/visvector.h"

class EGenericObject;
class EPerson;
class PHPhysicsObject;

// The flash grenade's force towards the target: v = sqrt(min(L, 1000)) x 8.6
// along the direction, lifted by v.
VisVector_cl FlashGrenadeThrowForce(const VisVector_cl& start, const VisVector_cl& target);
// The lob of the bottle and the stone: t = sqrt(min(L, cap)), 250 t sideways
// and 15 t (n.z + 0.2) upwards.
VisVector_cl LobThrowForce(const VisVector_cl& start, const VisVector_cl& target, float cap);

// The wind-up the throws share: state 0 starts "throwgrenade01" and goes to 1; state 1 starts
// "throwgrenade02" once that has finished and goes to 2. Other states are left as they are.
void StepThrowWindUp(EGenericObject* thrower, int32_t& state);

// A new object of the prototype with the name in the scene at the hand of the
// thrower plus (10, 10, 10), physics on and placed by the physics; null (no
// object) without the prototype or the scene.
EGenericObject* ReleaseThrownObject(EPerson* thrower, const char16_t* prototypeFile, const char16_t* name);
// The object's rigid body while it simulates, else null.
PHPhysicsObject* SimulatingBody(EGenericObject* object);
