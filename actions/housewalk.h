#pragma once
// The parts the house actions share: the free-point searches around the
// entrance doors, the walk step through a door and the end of a walk.
#include <cstdint>

#include "engine/math/visvector.h"

class EGenericObject;
class EPerson;

namespace housewalk {

// The flags value of the searches at and inside the door, and of the search
// outside a house.
constexpr uint32_t kDoorFlags = 0x400;
constexpr uint32_t kOutsideFlags = 0x2400;

// A free point near the position (moved there); true without a route finder.
bool FreeAt(EGenericObject* object, VisVector_cl& position, float radius, float step, uint32_t flags);
// The search (r1, s1), then (r2, s2); the position is changed only when one
// finds a point.
bool FreeTwice(EGenericObject* object, VisVector_cl& position, float r1, float s1, float r2, float s2,
               uint32_t flags);
// The outside search: radius 70 step 10, 140 step 15, then 200 step 20.
bool FreeOutside(EGenericObject* object, VisVector_cl& position);
// One step of the walk towards the target: the speed x 50 x the step length
// x the ground's speed factor, the last step onto the target itself; what
// the person carries moves along. Answers the new position.
VisVector_cl Step(EPerson* person, const VisVector_cl& target);
// The end of a walk: unless it ended normally before a path search or a
// move, the person stops and takes its idle animation.
void EndWalk(EGenericObject* owner, bool aborted);
bool Finite(const VisVector_cl& v);

// The arrival's fallback when the door's far side has no free point: the person goes to a free
// point by the door's near side and takes the house it stands in (an abort). Without one it stays
// at its target and the arrival is tried again, at most maxTries times ("action" names the
// action in the log lines, "side" the place searched, "what" the step given up).
int ArrivalFallback(EPerson* person, const VisVector_cl& nearSide, const VisVector_cl& target, int& tries,
                    int maxTries, const char* action, const char* side, const char* what);

}  // namespace housewalk
