#pragma once
// The flight path of a gangster that planted a bomb or robbed a victim: the
// scene's path whose name begins with the prefix (ignoring case) nearest to
// the point; and the turn of a person into a gangster of such a deed.
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EPath;
class EPerson;

EPath* FindNearestFlightPath(const VisVector_cl& from, const BLWString& prefix);
// The person turns gangster: unarmed and disguised (behaviour 5), or armed
// with the pistol and attacking squads (behaviour 1).
void TurnDeedGangster(EPerson* person, bool armed);
