#pragma once
// The obstacle grid's collision test done the slow way: every registered
// shape of the environment, each once, through the same filters in the same
// order, with no cells and no stamps. The reference for the grid's tests and
// benchmark.
#include <cstdint>

class ECollisionObject;
class EGenericObject;
class ERouterEnvironment;

bool BruteHasCollision(ERouterEnvironment& environment, EGenericObject* object, ECollisionObject* shape, uint32_t flags,
                       bool useClass, int terrainClass);
