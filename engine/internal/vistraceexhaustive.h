#pragma once
// Internal to the engine: the line trace of Vision::CollisionToolkit answered by testing every
// world triangle, terrain cell and entity on the whole segment, without the trees. It gives what
// TraceLine gives, hit table included (GetTraceInfoTable), and is there to check that.

#include "engine/scene/viscollisiontoolkit.h"

int VisTraceLineExhaustive(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                           unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                           VisTraceLineInfo_t* firstHit, int flags = 0);
