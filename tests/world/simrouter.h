#pragma once
// The route finder for the simulation's tests and drivers: the scene's own
// answers to the searches (WorldRouterWorld), the scene's router entries and
// the three search kinds. Searches run where the test steps the route
// finder (ERouteFinder::UpdateStep), as the game's step does.
#include "router/eroutefinder.h"
#include "router/erouterhelisearch.h"
#include "router/erouterlocalsearch.h"
#include "router/erouterstreetsearch.h"
#include "world/worldrouterworld.h"

inline WorldRouterWorld& SimRouterWorld() {
  static WorldRouterWorld world;
  return world;
}

// Installs the world, the scene's router entries and the search kinds.
inline void InstallSimRouter() {
  RegisterLocalSearch();
  RegisterStreetSearch();
  RegisterHeliSearch();
  InstallWorldRouter(&SimRouterWorld());
}

// Takes the entries and the world away again and drops the route finder.
inline void RemoveSimRouter() {
  RemoveWorldRouter();
  ERouteFinder::Destroy();
}
