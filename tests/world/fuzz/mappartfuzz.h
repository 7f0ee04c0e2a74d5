#pragma once
// What the fuzzers of one map part share: the tables a part fills, emptied between inputs.

#include "router/eroutefinder.h"
#include "world/escene.h"

// The map's tables that a part fills: emptied before the first input and after each, so that
// each part reads them as a whole map's read does, from empty.
inline void ClearMapPartTables(EScene& scene) {
  scene.ClearMapTables();
  scene.DeleteCameraLocations();
  scene.ClearEntryExitPoints();
  scene.mMapOuterBoundaries.RemoveAllPoints();
  scene.mMapInnerBoundaries.RemoveAllPoints();
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->ClearPathTests();
}
