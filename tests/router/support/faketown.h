#pragma once
// A generated town of fake records for the route finder: a grid of car
// streets with side offsets, houses, open houses with container volumes,
// crates, trees, parked and moving cars, persons and animals, a river (water
// areas between the decks of its bridges, a water street), a road block and a
// closed area with crates in it. The same options and seed give the same
// town.
#include <vector>

#include "tests/router/support/fakerouterworld.h"

class ERouteFinder;

struct FakeTownOptions {
  int lots = 256;  // house lots, laid out on a square grid
  unsigned seed = 1;
  // The car streets form two networks that do not meet.
  bool islands = false;
};

struct FakeTown {
  float blockSize = 1000.0f;
  int grid = 0;      // lots per side
  float min = 0.0f;  // the town's extent in x and y
  float max = 0.0f;
  float riverY0 = 0.0f;  // the river band
  float riverY1 = 0.0f;
  FakeActor* closedArea = nullptr;
  FakeActor* river = nullptr;      // the river's first water area, at its west end
  std::vector<FakeActor*> crates;  // plain unnamed crates, one box each
  std::vector<FakeActor*> openHouses;
  std::vector<FakeActor*> cars;
  std::vector<FakeActor*> persons;
};

// The terrain records the town uses.
RouterTerrain RoadTerrain();
RouterTerrain GrassTerrain();
RouterTerrain WaterTerrain();
RouterTerrain BuildingTerrain();
RouterTerrain BarricadeTerrain();
RouterTerrain RoadBlockTerrain();

// Records of the kinds the town is made of, at a position with a heading in
// radians.
FakeActor MakeCrate(const VisVector_cl& position, float halfSize);
FakeActor MakeBoxObject(int type, const VisVector_cl& position, const VisVector_cl& extents, float heading,
                        const RouterTerrain& terrain);
FakeActor MakeCar(const VisVector_cl& position, float heading, bool moving);
FakeActor MakePerson(const VisVector_cl& position, int role, int behaviour);
FakeActor MakeArea(const std::vector<VisVector_cl>& polygon, float height, const RouterTerrain& terrain);
FakeActor MakeOpenHouse(const VisVector_cl& position, float heading);

// Fills the world; also sets its test vehicles (the "rtw" ambulance and the
// "dlk" ladder of the path tests).
FakeTown BuildFakeTown(FakeRouterWorld& world, const FakeTownOptions& options);
// Registers every record as the scene does: objects, virtual objects and
// streets (rebuilt once at the end).
void RegisterFakeTown(FakeRouterWorld& world, ERouteFinder& router);
