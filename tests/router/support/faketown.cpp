/*
 * Builds a town of fake actors and streets from a lot count and a seed, and hands it to the route
 * finder. The small makers turn sizes and a heading into records with bounds, physics boxes and a
 * terrain. BuildFakeTown seeds the random numbers, lays streets, river, bridges and the closed
 * area, then fills the lots row by row. It keeps the pointers that world.Add returns, so records
 * must stay at their addresses while more are added. RegisterFakeTown runs afterwards, on the
 * filled world.
 */
#include "tests/router/support/faketown.h"

#include <cmath>

#include "baselib/core/gamerandom.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"

namespace {

// The array reference fixes the table at 16 values: a longer braced list does not compile, a
// shorter one is filled up with zeros.
RouterTerrain Terrain(const char* name, const float (&values)[16]) {
  RouterTerrain terrain;
  terrain.name = name;
  for (int i = 0; i < 16; ++i) terrain.factors[i] = values[i];
  return terrain;
}

VisMatrix3x3_cl Heading(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return VisMatrix3x3_cl(c, -s, 0, s, c, 0, 0, 0, 1);
}

// Stays within 0 to 1 as long as GameRand returns 0 to 32767; both ends can then occur.
float Random01() { return static_cast<float>(GameRand()) / 32767.0f; }

// Takes half extents but stores full sizes: a halfX of 220 becomes a size of 440 round the
// position.
RouterGeom BoxGeom(const VisVector_cl& position, float halfX, float halfY, float halfZ) {
  RouterGeom geom;
  geom.geomClass = 1;
  geom.size[0] = 2.0f * halfX;
  geom.size[1] = 2.0f * halfY;
  geom.size[2] = 2.0f * halfZ;
  geom.position = position;
  return geom;
}

// The half height is fixed at 150, so a centre at z = 150 makes the wall stand from 0 to 300.
RouterHousePart Wall(const VisVector_cl& centre, float halfX, float halfY) {
  RouterHousePart part;
  part.active = true;
  part.hasChild = true;
  part.hasPhysics = true;
  part.geoms.Add(BoxGeom(centre, halfX, halfY, 150.0f));
  return part;
}

// A street of points along a line at a fixed y (horizontal) or x.
FakeStreet StraightStreet(int type, bool horizontal, float at, float from, float to, float step, float side) {
  FakeStreet street;
  street.type = type;
  // The half unit of slack keeps the end point when the added steps overshoot it slightly. From
  // -8000 to 8000 by 1000 gives 17 points, both ends included; an end well before the start gives
  // none.
  for (float v = from; v <= to + 0.5f; v += step) {
    street.points.push_back(horizontal ? VisVector_cl(v, at, 0.0f) : VisVector_cl(at, v, 0.0f));
    street.sideOffsets.push_back(side);
  }
  return street;
}

}  // namespace

RouterTerrain RoadTerrain() { return Terrain("Road", {1, 1, 1, 1, 1, 0, 0, 0, 1, 0.8f, 1, 1, 1, 0.8f, 1, 1}); }
RouterTerrain GrassTerrain() { return Terrain("Grass", {1, 0.5f, 0.4f, 0.9f, 1, 0, 0, 0, 1, 0.9f, 1, 0, 1, 1, 1, 0}); }
RouterTerrain WaterTerrain() { return Terrain("Water", {1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0}); }
RouterTerrain BuildingTerrain() { return Terrain("Building", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}); }
RouterTerrain BarricadeTerrain() { return UniformTerrain("Barricade", 0.0f); }
RouterTerrain RoadBlockTerrain() { return Terrain("Road Block", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0}); }

// The position is the middle of the box's foot, not its centre: a crate of half size 30 placed at
// z = 0 gets its centre at z = 30.
FakeActor MakeBoxObject(int type, const VisVector_cl& position, const VisVector_cl& extents, float heading,
                        const RouterTerrain& terrain) {
  FakeActor a;
  a.type = type;
  a.position = position + VisVector_cl(0.0f, 0.0f, extents.z);
  a.rotation = Heading(heading);
  const float c = std::fabs(std::cos(heading)), s = std::fabs(std::sin(heading));
  // Half extents of the upright box round the turned one. Extents of 200 by 100 at a heading of
  // 0.3 reach about 221 by 155. The absolute values make a turn to either side reach equally far.
  // The physics box below keeps the unturned extents, as the rotation is stored separately.
  const VisVector_cl reach(c * extents.x + s * extents.y, s * extents.x + c * extents.y, extents.z);
  a.localMin = -reach;
  a.localMax = reach;
  a.physicsKind = RouterWorld::kPhysicsCollision;
  a.physicsMin = -extents;
  a.physicsMax = extents;
  a.hasTerrain = true;
  a.terrainRecord = terrain;
  return a;
}

FakeActor MakeCrate(const VisVector_cl& position, float halfSize) {
  return MakeBoxObject(RouterWorld::kActorObject, position, VisVector_cl(halfSize, halfSize, halfSize), 0.0f,
                       BarricadeTerrain());
}

FakeActor MakeCar(const VisVector_cl& position, float heading, bool moving) {
  FakeActor a;
  a.type = RouterWorld::kActorVehicle;
  a.position = position;
  a.rotation = Heading(heading);
  // Unlike in MakeBoxObject, the bounds do not follow the heading. The town's cars all have
  // heading 0, where the body of 220 by 90 lies inside them.
  a.localMin = VisVector_cl(-230, -230, 0);
  a.localMax = VisVector_cl(230, 230, 140);
  a.terrain = router::TERRAIN_CAR;
  a.vehicleType = 0;
  a.moving = moving;
  a.physicsKind = RouterWorld::kPhysicsRigidBodies;
  // Centre height and half height are both 70, so the body stands on the car's position and ends
  // at 140, the top of the bounds. BuildFakeTown replaces this first geom for its two test
  // vehicles.
  a.bodyGeoms.push_back(BoxGeom(VisVector_cl(0, 0, 70), 220.0f, 90.0f, 70.0f));
  a.hasTerrain = true;
  a.terrainRecord = BarricadeTerrain();
  return a;
}

FakeActor MakePerson(const VisVector_cl& position, int role, int behaviour) {
  FakeActor a;
  a.type = RouterWorld::kActorPerson;
  a.position = position;
  a.localMin = VisVector_cl(-14, -14, 0);
  a.localMax = VisVector_cl(14, 14, 110);
  a.role = role;
  a.behaviour = behaviour;
  // A role other than animal or squad gets the civilian terrain.
  a.terrain = role == RouterWorld::kRoleAnimal  ? router::TERRAIN_ANIMAL
              : role == RouterWorld::kRoleSquad ? router::TERRAIN_SQUAD
                                                : router::TERRAIN_CIVILIAN;
  a.idleCivilian = role == RouterWorld::kRoleCivilian || role == RouterWorld::kRoleAnimal;
  a.physicsKind = RouterWorld::kPhysicsRigidBodies;
  a.hasTerrain = true;
  a.terrainRecord = BarricadeTerrain();
  return a;
}

// The polygon is in world coordinates and the actor's position is not set, so the bounds are world
// coordinates too.
FakeActor MakeArea(const std::vector<VisVector_cl>& polygon, float height, const RouterTerrain& terrain) {
  FakeActor a;
  a.type = RouterWorld::kActorVirtualObject;
  a.polygon = polygon;
  a.height = height;
  a.hasTerrain = true;
  a.terrainRecord = terrain;
  // Starting from the first point keeps the origin out of the bounds of an area that lies away
  // from it. An empty polygon starts from a default vector instead of reading a point.
  VisVector_cl min = polygon.empty() ? VisVector_cl() : polygon[0], max = min;
  for (const VisVector_cl& p : polygon)
    for (int axis = 0; axis < 3; ++axis) {
      if (p[axis] < min[axis]) min[axis] = p[axis];
      if (p[axis] > max[axis]) max[axis] = p[axis];
    }
  a.localMin = min;
  a.localMax = max + VisVector_cl(0.0f, 0.0f, height);
  return a;
}

// A square shell of five walls with a door in the front, at y = -290. Each front piece is 120 to
// either side of x = -180 or 180, which leaves -60 to 60 open, just the width of the door.
FakeActor MakeOpenHouse(const VisVector_cl& position, float heading) {
  FakeActor a;
  a.type = RouterWorld::kActorOpenHouse;
  a.name = u"Shop";
  a.position = position;
  a.rotation = Heading(heading);
  a.localMin = VisVector_cl(-320, -320, 0);
  a.localMax = VisVector_cl(320, 320, 300);
  a.physicsKind = RouterWorld::kPhysicsCollision;
  a.hasDescription = true;
  a.descriptionGeoms.push_back(BoxGeom(VisVector_cl(0, 0, 5), 300.0f, 300.0f, 5.0f));
  a.walls.push_back(Wall(VisVector_cl(0, 290, 150), 300.0f, 10.0f));
  a.walls.push_back(Wall(VisVector_cl(290, 0, 150), 10.0f, 300.0f));
  a.walls.push_back(Wall(VisVector_cl(-290, 0, 150), 10.0f, 300.0f));
  a.walls.push_back(Wall(VisVector_cl(-180, -290, 150), 120.0f, 10.0f));
  a.walls.push_back(Wall(VisVector_cl(180, -290, 150), 120.0f, 10.0f));
  RouterHousePart door;
  door.active = true;
  door.hasChild = true;
  door.hasPhysics = true;
  // The door's offset is in childPosition and its geom is centred on x = y = 0, while the walls
  // carry their offsets in the geoms themselves.
  door.childPosition = VisVector_cl(0, -290, 0);
  door.geoms.Add(BoxGeom(VisVector_cl(0, 0, 150), 60.0f, 10.0f, 150.0f));
  a.doors.push_back(door);
  a.hasContainerVolume = true;
  // The half size of 280 ends at the inner faces of the walls, 290 less their half thickness of
  // 10. This box is relative to the house; the floor below is given with the house's position and
  // rotation.
  a.containerVolume = OrientedBox(VisVector_cl(280, 280, 150), VisVector_cl(0, 0, 150), VisMatrix3x3_cl());
  a.hasFloor = true;
  a.floor = OrientedBox(VisVector_cl(300, 300, 200), position + VisVector_cl(0, 0, 200), a.rotation);
  a.hasTerrain = true;
  a.terrainRecord = BuildingTerrain();
  return a;
}

FakeTown BuildFakeTown(FakeRouterWorld& world, const FakeTownOptions& options) {
  // Seeding comes before the first draw. The town then depends on the order and number of draws,
  // so one more GameRand call changes everything drawn after it.
  GameSRand(options.seed);
  FakeTown town;
  // The smallest square that holds the lots: 256 give a grid of 16 and a town from -8000 to 8000,
  // 200 give 15.
  int grid = 1;
  while (grid * grid < options.lots) ++grid;
  town.grid = grid;
  const float b = town.blockSize;
  town.min = -0.5f * grid * b;
  town.max = 0.5f * grid * b;
  const int riverRow = grid / 2;
  const float rowY = town.min + riverRow * b;
  town.riverY0 = rowY + 450.0f;
  town.riverY1 = rowY + 750.0f;
  const float riverMid = 0.5f * (town.riverY0 + town.riverY1);

  // Car streets on the block lines; with islands the middle column is missing
  // and the rows are cut there.
  const int middle = grid / 2;
  // A grid of n blocks has n + 1 lines, hence the <= here and in the column loops.
  for (int j = 0; j <= grid; ++j) {
    const float y = town.min + j * b;
    const float side = (j % 2 == 0) ? 150.0f : 200.0f;
    if (options.islands) {
      // With a grid of 16 the rows stop at -1000 and start again at 1000, and the column at 0 is
      // left out, so no street joins the two halves.
      world.AddStreet(StraightStreet(ST_CARSTREET, true, y, town.min, town.min + (middle - 1) * b, b, side));
      world.AddStreet(StraightStreet(ST_CARSTREET, true, y, town.min + (middle + 1) * b, town.max, b, side));
    } else {
      world.AddStreet(StraightStreet(ST_CARSTREET, true, y, town.min, town.max, b, side));
    }
  }
  for (int i = 0; i <= grid; ++i) {
    if (options.islands && i == middle) continue;
    world.AddStreet(StraightStreet(ST_CARSTREET, false, town.min + i * b, town.min, town.max, b, 150.0f));
  }

  // The river with its water street and a bridge deck under every street
  // that crosses it. The water areas stop at the decks' sides: a water area
  // blocks cars up to far above its surface, so one laid under a deck would
  // close the bridge.
  constexpr float kDeckHalfX = 160.0f;
  float waterFrom = town.min - 500;
  // Lays water from waterFrom up to the given x. waterFrom is captured by reference, so the loop
  // below must go from west to east and move it on only after each call.
  auto addWater = [&](float to) {
    FakeActor* water =
        world.Add(MakeArea({VisVector_cl(waterFrom, town.riverY0, -20), VisVector_cl(to, town.riverY0, -20),
                            VisVector_cl(to, town.riverY1, -20), VisVector_cl(waterFrom, town.riverY1, -20)},
                           60.0f, WaterTerrain()));
    if (town.river == nullptr) town.river = water;
  };
  world.AddStreet(StraightStreet(ST_WATERSTREET, true, riverMid, town.min, town.max, b, 60.0f));
  for (int i = 0; i <= grid; ++i) {
    if (options.islands && i == middle) continue;
    const float x = town.min + i * b;
    // The deck reaches 200 to either side of the river's middle, 50 past each bank. The skipped
    // column must be the one skipped for the streets, or a street would cross open water.
    FakeActor deck = MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(x, riverMid, 0.0f),
                                   VisVector_cl(kDeckHalfX, 200, 10), 0.0f, RoadTerrain());
    deck.name = u"Bridge";
    world.Add(deck);
    addWater(x - kDeckHalfX);
    waterFrom = x + kDeckHalfX;
  }
  // Closes the stretch after the last deck. A grid of 16 without islands has 17 decks and 18 water
  // areas.
  addWater(town.max + 500);

  // The closed area with crates on the land below the river.
  {
    const float cx = town.min + 0.5f * b;
    const float y0 = rowY + 50.0f, y1 = rowY + 350.0f;
    town.closedArea = world.Add(MakeArea({VisVector_cl(cx - 400, y0, 0), VisVector_cl(cx + 400, y0, 0),
                                          VisVector_cl(cx + 400, y1, 0), VisVector_cl(cx - 400, y1, 0)},
                                         200.0f, BarricadeTerrain()));
    // Centres 100 apart with a half size of 30 leave gaps of 40. The crates in this area are not
    // listed in town.crates.
    for (int k = 0; k < 6; ++k) world.Add(MakeCrate(VisVector_cl(cx - 300 + 100 * k, rowY + 150, 0), 30.0f));
    FakeActor usable = MakeCrate(VisVector_cl(cx, rowY + 270, 0), 30.0f);
    usable.flags = RouterWorld::kFlagUsable;
    world.Add(usable);
    FakeActor pair = MakeCrate(VisVector_cl(cx + 250, rowY + 270, 0), 30.0f);
    // Replaces the collision box of MakeCrate by two bodies that touch at x = 0, one from -40 to 0
    // and one from 0 to 40.
    pair.physicsKind = RouterWorld::kPhysicsRigidBodies;
    pair.bodyGeoms.push_back(BoxGeom(VisVector_cl(-20, 0, 0), 20, 20, 20));
    pair.bodyGeoms.push_back(BoxGeom(VisVector_cl(20, 0, 0), 20, 20, 20));
    world.Add(pair);
  }

  // A road block on the first street.
  FakeActor block = MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(town.min + 0.5f * b, town.min, 0.0f),
                                  VisVector_cl(100, 20, 50), 0.0f, RoadBlockTerrain());
  block.name = u"Road Block";
  block.specialKind = RouterWorld::kSpecialRoadBlock;
  world.Add(block);

  int lot = 0;
  for (int ly = 0; ly < grid; ++ly) {
    for (int lx = 0; lx < grid && lot < options.lots; ++lx, ++lot) {
      // The river row gets no buildings, but its lots still use up their numbers because continue
      // runs the loop's ++lot. Of 256 lots 240 are filled.
      if (ly == riverRow) continue;
      const VisVector_cl c(town.min + (lx + 0.5f) * b, town.min + (ly + 0.5f) * b, 0.0f);
      // Between -0.3 and 0.3 radians. It is drawn before the choice of building, so open houses
      // use up this draw too, though they stand at heading 0.
      const float heading = (Random01() - 0.5f) * 0.6f;
      if (lot % 8 == 3) {
        town.openHouses.push_back(world.Add(MakeOpenHouse(c, 0.0f)));
      } else {
        // Drawn one by one, last size first, so the town is the same whatever the compiler's
        // order of arguments.
        const float sizeZ = 100 + 100 * Random01();
        const float sizeY = 150 + 100 * Random01();
        const float sizeX = 150 + 100 * Random01();
        FakeActor house = MakeBoxObject(RouterWorld::kActorHouse, c, VisVector_cl(sizeX, sizeY, sizeZ), heading,
                                        BuildingTerrain());
        house.name = u"House";
        world.Add(house);
      }
      // Two by two crates at offsets 330 and 410; with a half size of 40 they touch and form one
      // block.
      for (int k = 0; k < 4; ++k)
        town.crates.push_back(
            world.Add(MakeCrate(c + VisVector_cl(330.0f + 80.0f * (k % 2), 330.0f + 80.0f * (k / 2), 0), 40.0f)));
      FakeActor tree = MakeBoxObject(RouterWorld::kActorObject, c + VisVector_cl(-340, 340, 0),
                                     VisVector_cl(30, 30, 200), 0.0f, BarricadeTerrain());
      tree.name = u"Tree";
      world.Add(tree);
      town.cars.push_back(world.Add(MakeCar(c + VisVector_cl(0, -500 + 150, 0), 0.0f, GameRand() % 5 == 0)));
      town.persons.push_back(world.Add(MakePerson(c + VisVector_cl(-330, -330, 0), RouterWorld::kRoleCivilian, 0)));
      if (lot % 4 == 1)
        town.persons.push_back(world.Add(MakePerson(c + VisVector_cl(330, -330, 0), RouterWorld::kRoleSquad, 0)));
      if (lot % 16 == 7)
        town.persons.push_back(world.Add(
            MakePerson(c + VisVector_cl(-330, 0, 0), RouterWorld::kRoleAnimal, RouterWorld::kBehaviourSheep)));
    }
  }

  // Both test vehicles are kept in fields of the world and not added as actors. Their bodies
  // overwrite bodyGeoms[0], which relies on MakeCar having added one.
  world.testVehicle = MakeCar(VisVector_cl(), 0.0f, false);
  world.testVehicle.name = u"RTW";
  world.testVehicle.vehicleType = 24;
  world.testVehicle.bodyGeoms[0] = BoxGeom(VisVector_cl(0, 0, 140), 300.0f, 115.0f, 140.0f);
  world.hasTestVehicle = true;
  world.ladderVehicle = MakeCar(VisVector_cl(), 0.0f, false);
  world.ladderVehicle.name = u"DLK";
  world.ladderVehicle.vehicleType = 6;
  world.ladderVehicle.bodyGeoms[0] = BoxGeom(VisVector_cl(0, 0, 160), 450.0f, 125.0f, 160.0f);
  world.hasLadderVehicle = true;
  return town;
}

void RegisterFakeTown(FakeRouterWorld& world, ERouteFinder& router) {
  // By reference, since the router is given the address of the world's own record and the check
  // below compares addresses. A record whose id does not lead back to itself is skipped.
  for (FakeActor& actor : world.GetActors()) {
    if (world.Find(actor.id) != &actor) continue;
    if (actor.type == RouterWorld::kActorVirtualObject)
      router.AddVirtualObject(FakeRouterWorld::Actor(&actor));
    else
      router.AddObject(FakeRouterWorld::Object(&actor));
  }
  growarray<EStreet*> streets;
  world.CollectStreets(streets);
  for (int i = 0; i < streets.GetCount(); ++i) router.AddStreetPolygon(streets[i], true);
}
