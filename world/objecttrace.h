#pragma once
// Line traces through the physics world against the model-carrying objects,
// for the floor and house searches: the first object whose collision object
// or bodies the segment meets.
#include <vector>

#include "engine/math/visvector.h"

class EGenericObject;

// The object hit first on the segment, past the listed ones (their physics
// objects are left out of the trace for it and keep their modes); null when
// the segment meets none.
EGenericObject* TraceObjects(const VisVector_cl& from, const VisVector_cl& to,
                             const std::vector<EGenericObject*>& skip);
