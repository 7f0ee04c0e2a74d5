#pragma once
// Line traces against the scene's model-carrying objects: the first object
// whose model box the segment enters, for the floor and house searches.
#include <vector>

#include "engine/math/visvector.h"

class EGenericObject;

// The object hit first on the segment, skipping the listed ones; null when
// the segment is free. Only objects with an entity and a model box count.
EGenericObject* TraceObjects(const VisVector_cl& from, const VisVector_cl& to,
                             const std::vector<EGenericObject*>& skip);
