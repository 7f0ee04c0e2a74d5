/*
 * Checks how the routing environment turns world objects into collision shapes, files them, and
 * answers queries about collisions, distances, water and open houses. Tests fill a fake world with
 * actor records. AddObject also registers them with the router, while world.Add leaves them
 * unregistered, and much of what is checked rests on that difference. The later tests compare
 * faster paths, such as binned house volumes and collision runs, with a plain walk or with the
 * grid's own answer. Reference answers for a run have to be taken before BeginCollisionRun,
 * because queries made during it may be answered by the run itself.
 */
#include "router/erouterenvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <iterator>
#include <vector>

#include "router/ecollisionbox.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "tests/router/routerfixture.h"
#include "tests/router/support/allocationcounter.h"

namespace {

class RouterEnvironmentTest : public RouterTest {
 protected:
  ERouterEnvironment& Environment() { return Router().GetEnvironment(); }
  // The boxes BuildShapes makes of the record (not registered).
  std::vector<ECollisionBox> Build(const FakeActor& record) {
    // The record has to be in the world before BuildShapes gets its object, but adding it there
    // does not register it, so the shape map stays as it was. Each call leaves one more actor in
    // the world.
    FakeActor* actor = world.Add(record);
    growarray<ECollisionObject*> shapes;
    Environment().BuildShapes(Obj(actor), shapes);
    std::vector<ECollisionBox> boxes;
    for (int i = 0; i < shapes.GetCount(); ++i) {
      // Boxes are copied out by value because the shapes belong to the caller and are deleted on
      // the next line. AsBox is dereferenced unchecked, so a record passed here must yield boxes
      // only; an area's shape has no box.
      boxes.push_back(*shapes[i]->AsBox());
      delete shapes[i];
    }
    return boxes;
  }
};

// What a, b and c mean depends on the class, as GeomBoxesByClass shows. Class 1 takes full edge
// lengths, so 20, 30, 40 gives half extents 10, 15, 20. Class 2 takes a radius. Classes 3 and 4
// take a radius and a length, and class 4 adds the radius at both ends: 40 / 2 + 10 = 30.
RouterGeom Geom(int geomClass, float a, float b, float c, const VisVector_cl& at = VisVector_cl()) {
  RouterGeom g;
  g.geomClass = geomClass;
  g.size[0] = a;
  g.size[1] = b;
  g.size[2] = c;
  g.position = at;
  return g;
}

TEST_F(RouterEnvironmentTest, RegistrationIsOncePerObject) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(), 40.0f));
  // AddObject of the fixture has registered the crate already; this second registration must
  // neither file a second shape nor add a map entry.
  Router().AddObject(Obj(crate));
  EXPECT_EQ(Environment().GetShapeMap().GetCount(), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(crate)), 1);
  EXPECT_TRUE(crate->registered);
  ECollisionObject* shape = Router().GetShape(Obj(crate), 0);
  // The id is kept while the shape is registered, so the lookup after the removal can go by number
  // without touching the shape.
  const int32_t id = shape->GetId();
  EXPECT_EQ(Environment().GetShapeById(id), shape);
  FakeActor* other = world.Add(MakeCrate(VisVector_cl(500, 0, 0), 40.0f));
  Router().RemoveObject(Obj(other));  // not registered: nothing
  EXPECT_EQ(Environment().GetShapeMap().GetCount(), 1);
  Router().RemoveObject(Obj(crate));
  EXPECT_EQ(Environment().GetShapeMap().GetCount(), 0);
  EXPECT_EQ(Environment().GetShapeById(id), nullptr);
  EXPECT_FALSE(crate->registered);
}

TEST_F(RouterEnvironmentTest, ObjectsWithoutShapesStayUnregistered) {
  FakeActor record = MakePerson(VisVector_cl(), RouterWorld::kRoleCivilian, 0);
  record.physicsKind = RouterWorld::kPhysicsNone;
  // The volume is asked for on purpose: an object that yields no shape must not leave a container
  // volume behind either.
  record.hasContainerVolume = true;
  FakeActor* ghost = AddObject(record);
  EXPECT_EQ(Environment().GetShapeMap().GetCount(), 0);
  EXPECT_EQ(Environment().GetContainerVolumes().GetCount(), 0);
  EXPECT_FALSE(ghost->registered);
}

TEST_F(RouterEnvironmentTest, RemovalWhileAWalkHoldsTheMapIsDeferred) {
  FakeActor* a = AddObject(MakeCrate(VisVector_cl(), 40.0f));
  AddObject(MakeCrate(VisVector_cl(500, 0, 0), 40.0f));
  auto& shapes = Environment().GetShapeMap();
  // While the lock is held, a removed node has to stay linked, or a walk standing on it would lose
  // its way to the next one.
  shapes.Lock(true);
  Router().RemoveObject(Obj(a));
  EXPECT_EQ(shapes.GetCount(), 1);  // flagged and uncounted
  int walked = 0;
  // Next has to step over the flagged node, so the walk meets one crate of the two, in agreement
  // with the count.
  for (auto* node = shapes.First(); node != nullptr; node = shapes.Next(node)) ++walked;
  EXPECT_EQ(walked, 1);
  shapes.Lock(false);
  // Unlocking may drop the flagged node for good but must not count it out a second time: the
  // count went from 2 to 1 at the removal and stays 1.
  EXPECT_EQ(shapes.GetCount(), 1);
}

TEST_F(RouterEnvironmentTest, MarginsGrowTheTestedBoxes) {
  FakeActor* person = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0));
  // A wall 20 from the person's box: a margin of 10 does not reach it, 25 does.
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(54, 0, 0), VisVector_cl(20, 100, 50), 0.0f,
                          BarricadeTerrain()));
  // The person's half width is 14 and the wall's near face lies at 54 - 20 = 34. Widened by 10 the
  // box ends at 24, short of the wall; widened by 25 it ends at 39, inside it.
  EXPECT_FALSE(Router().HasCollision(Obj(person), VisVector_cl(), VisMatrix3x3_cl(), 0, 10.0f));
  EXPECT_TRUE(Router().HasCollision(Obj(person), VisVector_cl(), VisMatrix3x3_cl(), 0, 25.0f));
  growarray<ECollisionBox> boxes;
  Environment().GetPlacedBoxes(boxes, Obj(person), 10.0f);
  ASSERT_EQ(boxes.GetCount(), 1);
  // The margin goes on all three half extents here: 14 + 10 = 24 and 55 + 10 = 65.
  EXPECT_EQ(boxes[0].GetBox().mExtents, VisVector_cl(24, 24, 65));
  // The XY variant leaves the height at 55. The same array is passed again, and boxes[0] shows the
  // new result, so the call replaces the old contents and does not append to them.
  Environment().GetPlacedBoxesXY(boxes, Obj(person), 10.0f);
  EXPECT_EQ(boxes[0].GetBox().mExtents, VisVector_cl(24, 24, 55));
}

TEST_F(RouterEnvironmentTest, DistancesFromTheObjectsBoxes) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(), 40.0f));
  VisVector_cl vector;
  // Starts at a value no distance can have, so a call that succeeds without writing it would fail
  // the comparison with 0.
  float distance = -1.0f;
  ASSERT_TRUE(Router().GetDistanceToObject(Obj(crate), VisVector_cl(10, 10, 10), vector, &distance));
  EXPECT_FLOAT_EQ(distance, 0.0f);  // inside
  // Only x separates the point from the crate: 100 - 40 = 60. The vector runs from the box towards
  // the point, hence the positive x.
  ASSERT_TRUE(Router().GetDistanceToObject(Obj(crate), VisVector_cl(100, 0, 40), vector, &distance));
  EXPECT_FLOAT_EQ(distance, 60.0f);
  EXPECT_EQ(vector, VisVector_cl(60, 0, 0));
  // Measures as if the crate stood at the given placement. The point that was 60 away now lies
  // inside the box, though the crate itself has not moved.
  ASSERT_TRUE(Router().GetDistanceToObjectAt(Obj(crate), VisVector_cl(100, 0, 40), VisMatrix3x3_cl(),
                                             VisVector_cl(100, 0, 40), vector, &distance));
  EXPECT_FLOAT_EQ(distance, 0.0f);
  FakeActor* loose = world.Add(MakeCrate(VisVector_cl(), 40.0f));
  // Distances need registered shapes. Unlike HasCollision, this query builds none for an
  // unregistered object and returns false.
  EXPECT_FALSE(Router().GetDistanceToObject(Obj(loose), VisVector_cl(), vector, &distance));
}

TEST_F(RouterEnvironmentTest, UnregisteredObjectsAreTestedWithShapesBuiltForTheCall) {
  AddObject(MakeCrate(VisVector_cl(), 40.0f));
  FakeActor* car = world.Add(MakeCar(VisVector_cl(1000, 0, 0), 0.0f, false));
  // The placement passed in decides, not where the car stands: the car is at x = 1000, yet tested
  // at the origin it meets the crate, and tested at its own place it meets nothing.
  EXPECT_TRUE(Router().HasCollision(Obj(car), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  EXPECT_FALSE(Router().HasCollision(Obj(car), VisVector_cl(1000, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  RouterShapeSet found;
  EXPECT_TRUE(Router().FindCollisions(Obj(car), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), found, 0, 0.0f));
  // Exactly one entry: the car's temporary shapes must not turn up among the results.
  EXPECT_EQ(found.GetCount(), 1);
  EXPECT_EQ(Environment().GetShapeMap().GetCount(), 1);  // still only the crate
}

TEST_F(RouterEnvironmentTest, PlacementsInWater) {
  FakeActor boatRecord = MakeCar(VisVector_cl(), 0.0f, false);
  FakeActor* boat = AddObject(boatRecord);
  AddObject(MakeArea({{0, -500, 0}, {2000, -500, 0}, {2000, 500, 0}, {0, 500, 0}}, 50.0f, WaterTerrain()));
  EXPECT_TRUE(Router().IsPlacementInWater(Obj(boat), VisVector_cl(1000, 0, 0), VisMatrix3x3_cl(), 0.0f, false));
  // The water begins at x = 0, so a placement there straddles the shore and does not count as in
  // water.
  EXPECT_FALSE(Router().IsPlacementInWater(Obj(boat), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 0.0f, false));
  // Wholly on dry land the answer is false even with the last argument set.
  EXPECT_FALSE(Router().IsPlacementInWater(Obj(boat), VisVector_cl(-1000, 0, 0), VisMatrix3x3_cl(), 0.0f, true));
}

TEST_F(RouterEnvironmentTest, PersonBoxesByRoleAndLead) {
  struct Case {
    const char* name;
    int role;
    int behaviour;
    VisVector_cl extents;
  };
  // The behaviour widens the box for the animal role only: the same sheep behaviour gives 40 to an
  // animal and 14 to a squad member. An animal with a behaviour not listed falls back to 14. The
  // half height is 55 in all rows.
  const Case cases[] = {
      {"civilian", RouterWorld::kRoleCivilian, 0, {14, 14, 55}},
      {"sheep", RouterWorld::kRoleAnimal, RouterWorld::kBehaviourSheep, {40, 40, 55}},
      {"cow", RouterWorld::kRoleAnimal, RouterWorld::kBehaviourCow, {70, 70, 55}},
      {"horse", RouterWorld::kRoleAnimal, RouterWorld::kBehaviourHorse, {60, 60, 55}},
      {"deer", RouterWorld::kRoleAnimal, RouterWorld::kBehaviourDeer, {50, 50, 55}},
      {"polar bear", RouterWorld::kRoleAnimal, RouterWorld::kBehaviourPolarBear, {30, 30, 55}},
      {"other animal", RouterWorld::kRoleAnimal, 9, {14, 14, 55}},
      {"squad member with a sheep behaviour", RouterWorld::kRoleSquad, RouterWorld::kBehaviourSheep, {14, 14, 55}},
  };
  for (const Case& c : cases) {
    const std::vector<ECollisionBox> boxes = Build(MakePerson(VisVector_cl(10, 20, 30), c.role, c.behaviour));
    // Has to be an ASSERT, since the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].GetBox().mExtents, c.extents) << c.name;
    // The box stands on the actor's position instead of being centred on it: z is 30 + 55 = 85,
    // and the local offset holds the same 55.
    EXPECT_EQ(boxes[0].GetBox().mCentre, VisVector_cl(10, 20, 85)) << c.name;
    EXPECT_EQ(boxes[0].GetLocalOffset(), VisVector_cl(0, 0, 55)) << c.name;
  }
  FakeActor dog = MakePerson(VisVector_cl(), RouterWorld::kRoleAnimal, 1);
  dog.positionOffset = VisVector_cl(0, -35, 0);
  // The dog goes into the world first because the handler refers to it by the id of the stored
  // actor.
  FakeActor* lead = world.Add(dog);
  FakeActor handler = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
  handler.linkedPersonId = lead->id;
  // The linked person stands 35 away, and half of that is added to the handler's own half width:
  // 14 + 17.5 = 31.5. The box grows on x and y alike, although the dog is off along y only.
  EXPECT_EQ(Build(handler)[0].GetBox().mExtents, VisVector_cl(31.5f, 31.5f, 55));
  handler.linkedPersonId = 12345;  // no such person
  EXPECT_EQ(Build(handler)[0].GetBox().mExtents, VisVector_cl(14, 14, 55));
  FakeActor ghost = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
  ghost.physicsKind = RouterWorld::kPhysicsNone;
  EXPECT_TRUE(Build(ghost).empty());
}

TEST_F(RouterEnvironmentTest, GeomBoxesByClass) {
  struct Case {
    const char* name;
    RouterGeom geom;
    VisVector_cl extents;
  };
  // A class that is not known still yields a box, with zero extents; it is not left out, so the
  // number of boxes matches the number of enabled geoms.
  const Case cases[] = {
      {"box", Geom(1, 20, 30, 40), {10, 15, 20}},     {"sphere", Geom(2, 10, 0, 0), {10, 10, 10}},
      {"cylinder", Geom(3, 10, 40, 0), {10, 10, 20}}, {"capsule", Geom(4, 10, 40, 0), {10, 10, 30}},
      {"unknown", Geom(9, 10, 40, 0), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeActor crate = MakeCrate(VisVector_cl(), 10.0f);
    // With this flag set the description's geoms take the place of the crate's own box; otherwise
    // the rows could not show differing extents.
    crate.hasDescription = true;
    crate.descriptionGeoms = {c.geom};
    const std::vector<ECollisionBox> boxes = Build(crate);
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].GetBox().mExtents, c.extents) << c.name;
  }
}

TEST_F(RouterEnvironmentTest, DescriptionsPlacedWithTheObject) {
  FakeActor crate = MakeCrate(VisVector_cl(100, 0, 0), 10.0f);
  // A quarter turn takes the local offset (30, 0, 5) to (0, 30, 5). Added to the position (100, 0,
  // 0), that puts the centre at (100, 30, 5). The comparison has a tolerance because the cosine of
  // the rounded angle is not exactly zero.
  crate.rotation = HeadingMatrix(1.5707964f);
  crate.hasDescription = true;
  crate.modelTranslation = VisVector_cl(0, 0, 5);
  crate.descriptionGeoms = {Geom(1, 20, 20, 20, VisVector_cl(30, 0, 0)), Geom(1, 20, 20, 20, VisVector_cl(-30, 0, 0))};
  crate.descriptionGeoms[1].enabled = false;
  const std::vector<ECollisionBox> boxes = Build(crate);
  ASSERT_EQ(boxes.size(), 1u);  // the disabled geom gives none
  EXPECT_TRUE(boxes[0].GetBox().mCentre.IsEqual(crate.position + VisVector_cl(0, 30, 5), 1e-4f));
  // The local offset stays unturned: the geom's own position plus the model translation, 30 on x
  // and 5 on z.
  EXPECT_EQ(boxes[0].GetLocalOffset(), VisVector_cl(30, 0, 5));
}

TEST_F(RouterEnvironmentTest, VehiclesTakeDescriptionsOnlyForHelicoptersAndTransportAid) {
  FakeActor car = MakeCar(VisVector_cl(), 0.0f, false);
  car.hasDescription = true;
  // Two geoms against the single body geom of the car make the box count tell which source was
  // used.
  car.descriptionGeoms = {Geom(1, 10, 10, 10), Geom(1, 10, 10, 10)};
  EXPECT_EQ(Build(car).size(), 1u);  // the physics object's one body geom
  car.vehicleType = 16;
  EXPECT_EQ(Build(car).size(), 2u);  // a helicopter: the description's geoms
  car.vehicleType = 400;
  EXPECT_EQ(Build(car).size(), 2u);
  FakeActor box = MakeCrate(VisVector_cl(0, 0, 0), 10.0f);
  box.modelTranslation = VisVector_cl(0, 0, 7);
  const std::vector<ECollisionBox> boxes = Build(box);
  ASSERT_EQ(boxes.size(), 1u);
  // Without a description the model translation is subtracted, so 7 becomes -7. In
  // DescriptionsPlacedWithTheObject it is added to the geom's position instead.
  EXPECT_EQ(boxes[0].GetLocalOffset(), VisVector_cl(0, 0, -7));
}

TEST_F(RouterEnvironmentTest, OpenHousesAndTheirDoors) {
  FakeActor house = MakeOpenHouse(VisVector_cl(), 0.0f);
  const size_t closed = Build(house).size();
  EXPECT_EQ(closed, 1u + 5u + 1u);  // floor, walls, door
  house.doors[0].doorState = 2;
  EXPECT_EQ(Build(house).size(), closed - 1);  // an open door adds nothing
  // State 3 must drop the door's box just as state 2 does: 6 boxes against 7 when closed.
  house.doors[0].doorState = 3;
  EXPECT_EQ(Build(house).size(), closed - 1);
  // Registered open, then closed and registered again: the door has its box.
  FakeActor* registered = AddObject(MakeOpenHouse(VisVector_cl(3000, 0, 0), 0.0f));
  // Must be set before OpenHouse is called, so that opening or closing the house also registers it
  // again; the shape counts below depend on that.
  world.reregisterHouses = true;
  world.OpenHouse(Obj(registered), true);
  EXPECT_EQ(Router().GetNumShapes(Obj(registered)), static_cast<int>(closed - 1));
  world.OpenHouse(Obj(registered), false);
  EXPECT_EQ(Router().GetNumShapes(Obj(registered)), static_cast<int>(closed));
  // The door box stands where the door is: the house frame's child offset.
  bool doorFound = false;
  for (int i = 0; i < Router().GetNumShapes(Obj(registered)); ++i) {
    const ECollisionBox* box = Router().GetShape(Obj(registered), i)->AsBox();
    // The house stands at x = 3000 unturned, so the door's offset within the house is (0, -290,
    // 150). The position in the list is not relied on, so all shapes are looked through.
    doorFound = doorFound || box->GetBox().mCentre.IsEqual(VisVector_cl(3000, -290, 150), 1e-3f);
  }
  EXPECT_TRUE(doorFound);
  // The container volume in world coordinates.
  const OrientedBox* volume = Router().GetOpenHouseArea(Obj(registered));
  // An ASSERT, because the volume is dereferenced on the next line.
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->mCentre.IsEqual(VisVector_cl(3000, 0, 150), 1e-4f));
  EXPECT_EQ(Router().FindOpenHouseAt(VisVector_cl(3100, 50, 100)), Obj(registered));
  // At height 400 the point is above the volume, whose centre is at 150, so the full test misses
  // it. The XY variant looks at the column only and still finds the house.
  EXPECT_EQ(Router().FindOpenHouseAt(VisVector_cl(3100, 50, 400)), nullptr);
  EXPECT_EQ(Router().FindOpenHouseAtXY(VisVector_cl(3100, 50, 400)), Obj(registered));
}

// The open-house query, with its bounds taken first, answers as a plain walk
// over the volumes in key order: round turned houses, on their faces, and
// after one of them left.
TEST_F(RouterEnvironmentTest, TheOpenHouseAtAPointIsThePlainWalksAnswerWhereverThePoint) {
  std::vector<FakeActor*> houses;
  for (int i = 0; i < 4; ++i)
    houses.push_back(AddObject(MakeOpenHouse(VisVector_cl(900.0f * float(i), 300.0f * float(i % 2), 0), 0.4f * float(i))));
  // The reference answer: the first volume in key order that holds the point wins, so where
  // volumes overlap the fast query has to pick the same house.
  auto plain = [&](const VisVector_cl& p, bool column) -> EGenericObject* {
    auto& volumes = Environment().GetContainerVolumes();
    for (auto* node = volumes.First(); node != nullptr; node = volumes.Next(node))
      if (column ? node->value.volume.ContainsXY(p) : node->value.volume.Contains(p)) return node->value.object;
    return nullptr;
  };
  auto check = [&](int round) {
    int inside = 0;
    // The steps of 37 and 41 do not divide the houses' spacing, so each house is sampled at
    // different offsets. The heights lie closely on both sides of the volume's top at 300 and
    // below its floor.
    for (float x = -600.0f; x <= 3400.0f; x += 37.0f)
      for (float y = -600.0f; y <= 900.0f; y += 41.0f)
        for (float z : {-1.0f, 0.0f, 150.0f, 299.99f, 300.01f, 600.0f}) {
          const VisVector_cl p(x, y, z);
          ASSERT_EQ(Router().FindOpenHouseAt(p), plain(p, false)) << round << " " << x << " " << y << " " << z;
          ASSERT_EQ(Router().FindOpenHouseAtXY(p), plain(p, true)) << round << " " << x << " " << y << " " << z;
          // Counts real hits, so that a round in which both sides return null everywhere cannot
          // pass.
          inside += plain(p, false) != nullptr;
        }
    // Points on the faces and just beyond them.
    auto& volumes = Environment().GetContainerVolumes();
    for (auto* node = volumes.First(); node != nullptr; node = volumes.Next(node)) {
      const OrientedBox& box = node->value.volume;
      for (float sx : {-1.0f, 1.0f})
        for (float f : {0.999f, 1.0f, 1.001f}) {
          // The point is laid out in the house's own axes and then turned, so it lies on a face of
          // a rotated volume too. The factors put it just inside, on, and just outside the face.
          // On the face rounding decides, so the test asks only that both queries agree.
          const VisVector_cl p = box.mCentre + box.mRotation * VisVector_cl(sx * f * box.mExtents.x, 0.5f * box.mExtents.y,
                                                                            0.5f * box.mExtents.z);
          ASSERT_EQ(Router().FindOpenHouseAt(p), plain(p, false)) << round << " face " << f;
        }
    }
    EXPECT_GT(inside, 0) << round;
  };
  check(0);
  // One of the middle houses goes, so bounds kept from before the removal would show up as a wrong
  // answer in the second round.
  Router().RemoveObject(Obj(houses[1]));
  check(1);
  EXPECT_EQ(Environment().GetHouseVolumes().size(), 3u);
}

// The volumes binned where a point lies: ascending indices, among them
// every volume whose bounds hold the point, with one far away (squares far
// larger than a block) and after one went; none beyond the bounds of all.
TEST_F(RouterEnvironmentTest, TheHouseVolumesAtAPointHoldEveryVolumeWhoseBoundsHoldIt) {
  std::vector<FakeActor*> houses;
  for (int i = 0; i < 4; ++i)
    houses.push_back(AddObject(MakeOpenHouse(VisVector_cl(900.0f * float(i), 300.0f * float(i % 2), 0), 0.4f * float(i))));
  // Stretches the total bounds enormously, which makes the binning coarse; the four houses close
  // together must still be told apart from no house at all.
  houses.push_back(AddObject(MakeOpenHouse(VisVector_cl(-90000, 70000, 0), 0.0f)));
  auto check = [&](int round) {
    const std::vector<ERouterEnvironment::HouseVolume>& volumes = Environment().GetHouseVolumes();
    int held = 0;
    auto at = [&](float x, float y) {
      // A negative start shows a call that leaves the count unwritten.
      int count = -1;
      const int32_t* near = Environment().GetHouseVolumesAt(x, y, count);
      // Strictly less, so the list can hold no volume twice.
      for (int i = 1; i < count; ++i) EXPECT_LT(near[i - 1], near[i]) << round;
      std::vector<int32_t> list(near, near + count);
      for (size_t k = 0; k < volumes.size(); ++k) {
        const ERouterEnvironment::HouseVolume& v = volumes[k];
        // Bounds are inclusive: a point exactly on low or high counts as held, which the corner
        // points further down rely on. Only missing volumes are an error; the list may name more
        // than hold the point.
        if (x < v.low[0] || x > v.high[0] || y < v.low[1] || y > v.high[1]) continue;
        ++held;
        EXPECT_NE(std::find(list.begin(), list.end(), static_cast<int32_t>(k)), list.end())
            << round << " " << x << " " << y << " " << k;
      }
    };
    for (float x = -700.0f; x <= 3400.0f; x += 23.0f)
      for (float y = -700.0f; y <= 900.0f; y += 29.0f) at(x, y);
    // The far one, up to its bounds' corners.
    for (const ERouterEnvironment::HouseVolume& v : volumes)
      for (float x : {v.low[0], v.high[0]})
        for (float y : {v.low[1], v.high[1]}) at(x, y);
    EXPECT_GT(held, 0) << round;
    int count = -1;
    // Right of all the bounds, where the list has to be empty and not that of the nearest bin.
    Environment().GetHouseVolumesAt(200000.0f, 0.0f, count);
    EXPECT_EQ(count, 0) << round;
  };
  check(0);
  // The lists hold positions in GetHouseVolumes, and those behind the removed house shift down by
  // one. Bins left as they were would then name wrong volumes.
  Router().RemoveObject(Obj(houses[1]));
  check(1);
}

TEST_F(RouterEnvironmentTest, PartsWithoutPhysicsOrEntitySayWhy) {
  FakeActor house = MakeOpenHouse(VisVector_cl(), 0.0f);
  house.walls[0].hasPhysics = false;
  house.doors[0].hasPhysics = false;
  RouterHousePart child;
  child.active = true;
  // The child claims to exist but has no physics, which must give a message and no box.
  child.hasChild = true;
  house.children.push_back(child);
  const size_t count = Build(house).size();
  // The floor and four of the five walls remain; wall, door and child without physics are skipped
  // while the rest of the house is still built.
  EXPECT_EQ(count, 1u + 4u);
  EXPECT_TRUE(console.Printed("?router add open house: wall has no entity!"));
  EXPECT_TRUE(console.Printed("?router add open house: door has no entity!"));
  EXPECT_TRUE(console.Printed("?router add open house: child has no entity!"));
  // A child with a description gets its boxes and the router flag.
  house.children[0].hasPhysics = true;
  house.children[0].childPosition = VisVector_cl(100, 0, 0);
  house.children[0].geoms.Add(Geom(1, 10, 10, 10, VisVector_cl(0, 0, 5)));
  // Added by hand instead of through Build, because the router flags set during BuildShapes are
  // read from the stored actor.
  FakeActor* added = world.Add(house);
  growarray<ECollisionObject*> shapes;
  Environment().BuildShapes(Obj(added), shapes);
  EXPECT_EQ(shapes.GetCount(), 1 + 4 + 1);
  ASSERT_EQ(added->childRouterFlags.size(), 1u);
  EXPECT_TRUE(added->childRouterFlags[0]);
  // BuildShapes handed over ownership, so the shapes are deleted here.
  for (int i = 0; i < shapes.GetCount(); ++i) delete shapes[i];
}

TEST_F(RouterEnvironmentTest, RegisteredTestsAllocateNothing) {
  const FakeTown town = BuildFakeTown(world, FakeTownOptions());
  RegisterFakeTown(world, Router());
  FakeActor* car = town.cars[0];
  FakeActor* person = town.persons[0];
  // Lives outside the rounds so that the storage it gained in the first one can serve the later
  // ones.
  RouterShapeSet found;
  // The first round grows the shared buffers; the following ones reuse them.
  for (int round = 0; round < 3; ++round) {
    // Taken anew each round, and each round repeats the same 200 placements, so buffers that
    // sufficed once suffice again.
    const int64_t before = AllocationCount();
    for (int i = 0; i < 200; ++i) {
      const VisVector_cl at(town.min + 37.0f * i, town.min + 41.0f * i, 0.0f);
      Router().HasCollision(Obj(car), at, HeadingMatrix(0.1f * i), 0, 2.0f);
      Router().HasCollisionAt(Obj(person), at, VisMatrix3x3_cl(), RCF_IGNORE_MOVING, 0.0f, true, 9);
      found.Clear();
      Router().FindCollisions(Obj(car), at, VisMatrix3x3_cl(), found, 0, 0.0f);
      Router().GetSpeedFactor(Obj(person), at);
      Router().IsPlacementInWater(Obj(car), at, VisMatrix3x3_cl(), 0.0f, true);
      VisVector_cl vector;
      // The distance is optional: null is passed where only the vector is wanted.
      Router().GetDistanceToObjectAt(Obj(car), at, VisMatrix3x3_cl(), VisVector_cl(), vector, nullptr);
    }
    if (round > 0) {
      EXPECT_EQ(AllocationCount() - before, 0) << "round " << round;
    }
  }
}

// The ids a FindCollisions of the unit at the point finds.
std::vector<int32_t> CollisionIds(ERouteFinder& router, EGenericObject* unit, const VisVector_cl& at, uint32_t flags) {
  RouterShapeSet found;
  router.FindCollisions(unit, at, VisMatrix3x3_cl(), found, flags, 0.0f);
  std::vector<int32_t> ids;
  // Kept in the order of the set, so comparing two of these lists checks the order of the shapes
  // as well as which they are.
  for (int i = 0; i < found.GetCount(); ++i) ids.push_back(found.Get(i)->GetId());
  return ids;
}

// A collision run answers its unit's queries inside its block from the
// obstacles it gathered, as the grid does; another unit, other flags, a
// query beyond the block, any query after a shape was filed again and any
// after the run's end ask the grid.
TEST_F(RouterEnvironmentTest, ACollisionRunAnswersAsTheGridAndLeavesTheRestToIt) {
  FakeActor* person = AddObject(MakePerson(VisVector_cl(0, 0, 0), RouterWorld::kRoleSquad, 0));
  AddObject(MakeCrate(VisVector_cl(120, 0, 0), 30.0f));
  AddObject(MakeCar(VisVector_cl(160, -60, 0), 0.0f, true));
  FakeActor* car = AddObject(MakeCar(VisVector_cl(0, 1500, 0), 0.0f, true));
  ERouterEnvironment& environment = Environment();
  struct Case {
    const char* name;
    FakeActor* who;
    VisVector_cl at;
    uint32_t flags;
    bool byRun;
  };
  const Case cases[] = {
      {"at the crate", person, VisVector_cl(100, 0, 0), 0, true},
      {"by the moving car", person, VisVector_cl(150, -40, 0), 0, true},
      {"in the open", person, VisVector_cl(-100, 50, 0), 0, true},
      {"beyond the block", person, VisVector_cl(1000, 0, 0), 0, false},
      {"another unit", car, VisVector_cl(100, 0, 0), 0, false},
      {"other flags", person, VisVector_cl(150, -40, 0), RCF_IGNORE_MOVING, false},
  };
  std::vector<std::vector<int32_t>> expected;
  // Collected before the run begins, so these are the grid's answers.
  for (const Case& c : cases) expected.push_back(CollisionIds(Router(), Obj(c.who), c.at, c.flags));
  // The first two places must have hits and the third none; otherwise run and grid could agree on
  // empty lists alone.
  EXPECT_FALSE(expected[0].empty());
  EXPECT_FALSE(expected[1].empty());
  EXPECT_TRUE(expected[2].empty());
  EXPECT_TRUE(expected[5].size() < expected[1].size());  // the moving car is ignored
  // A block of 8 by 8 cells.
  environment.BeginCollisionRun(Obj(person), VisVector_cl(-200, -200, 0), VisVector_cl(200, 200, 0), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The counter only ever serves as a difference: up by one means the run answered, unchanged
    // means the grid did.
    const int64_t before = environment.GetRunQueryCount();
    EXPECT_EQ(CollisionIds(Router(), Obj(cases[i].who), cases[i].at, cases[i].flags), expected[i]) << cases[i].name;
    EXPECT_EQ(environment.GetRunQueryCount() - before, cases[i].byRun ? 1 : 0) << cases[i].name;
  }
  // The far car drives into the block: the run's obstacles are stale, the grid answers (and finds it).
  car->position = VisVector_cl(-100, 50, 0);
  // Changing the position alone moves no shape; this call files the car again, and that is what
  // makes the gathered obstacles stale.
  Router().UpdateObject(Obj(car));
  const int64_t before = environment.GetRunQueryCount();
  const std::vector<int32_t> after = CollisionIds(Router(), Obj(person), VisVector_cl(-100, 50, 0), 0);
  // The place was empty in the third case, so a stale run would give itself away by finding
  // nothing.
  EXPECT_EQ(after.size(), 1u);
  EXPECT_EQ(environment.GetRunQueryCount(), before);
  environment.EndCollisionRun();
  // A new run sees the car; after its end the grid answers again.
  environment.BeginCollisionRun(Obj(person), VisVector_cl(-200, -200, 0), VisVector_cl(200, 200, 0), 0);
  EXPECT_EQ(CollisionIds(Router(), Obj(person), VisVector_cl(-100, 50, 0), 0), after);
  EXPECT_EQ(environment.GetRunQueryCount(), before + 1);
  environment.EndCollisionRun();
  EXPECT_EQ(CollisionIds(Router(), Obj(person), VisVector_cl(-100, 50, 0), 0), after);
  EXPECT_EQ(environment.GetRunQueryCount(), before + 1);
  // A block of more than 64 cells gathers nothing: the grid answers.
  environment.BeginCollisionRun(Obj(person), VisVector_cl(-300, -300, 0), VisVector_cl(300, 300, 0), 0);
  EXPECT_EQ(CollisionIds(Router(), Obj(person), VisVector_cl(-100, 50, 0), 0), after);
  EXPECT_EQ(environment.GetRunQueryCount(), before + 1);
  environment.EndCollisionRun();
}

// A run that gathered nothing answers for a box of poses when its cells hold
// every query placed there: each such query finds nothing and is answered
// by the run. Not for a run with obstacles, a box reaching beyond its
// cells, another unit, other flags, after a shape was filed or after its end.
TEST_F(RouterEnvironmentTest, AnEmptyRunAnswersForTheBoxOfPosesItsCellsHold) {
  FakeActor* person = AddObject(MakePerson(VisVector_cl(0, 0, 0), RouterWorld::kRoleSquad, 0));
  FakeActor* car = AddObject(MakeCar(VisVector_cl(-2000, 0, 0), 0.0f, false));
  AddObject(MakeCrate(VisVector_cl(2000, 0, 0), 30.0f));
  FakeActor* other = AddObject(MakeCar(VisVector_cl(0, 3000, 0), 0.0f, true));
  ERouterEnvironment& environment = Environment();
  struct Case {
    const char* name;
    FakeActor* who;
    // From -256 to 255 is exactly 8 cells of 64 units. An upper end of 256 would already touch a
    // ninth column and row, and 81 cells are more than a run takes.
    VisVector_cl from, to;  // the run's box
    VisVector_cl min, max;  // the poses' box
    float margin;
    bool answers;
  };
  const Case cases[] = {
      {"a person in the open", person, VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0), VisVector_cl(-40, -30, 0),
       VisVector_cl(60, 20, 0), 0.0f, true},
      {"with a margin", person, VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0), VisVector_cl(-40, -30, 0),
       VisVector_cl(60, 20, 0), 20.0f, true},
      {"poses reaching out of the block", person, VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0),
       VisVector_cl(150, -30, 0), VisVector_cl(300, 20, 0), 0.0f, false},
      // Turned anyhow, the car's box reaches out of a block of 8 by 8 cells.
      {"a car in the open", car, VisVector_cl(-2256, -256, 0), VisVector_cl(-1745, 255, 0),
       VisVector_cl(-2005, -5, 0), VisVector_cl(-1995, 5, 0), 0.0f, false},
      {"obstacles gathered", person, VisVector_cl(1700, -256, 0), VisVector_cl(2300, 255, 0),
       VisVector_cl(1800, -30, 0), VisVector_cl(1850, 20, 0), 0.0f, false},
  };
  for (const Case& c : cases) {
    environment.BeginCollisionRun(Obj(c.who), c.from, c.to, 0);
    EXPECT_EQ(environment.RunFindsNothingWithin(Obj(c.who), c.min, c.max, c.margin), c.answers) << c.name;
    if (c.answers) {
      // Poses over the box at headings all round: nothing, each from the run.
      for (int i = 0; i <= 4; ++i)
        for (int k = 0; k < 8; ++k) {
          // The x goes over the box in quarters while the y quarter shifts with the heading index,
          // so the 40 poses spread over the whole box, edges included, at eight headings 45
          // degrees apart.
          const VisVector_cl at(c.min.x + (c.max.x - c.min.x) * float(i) / 4.0f,
                                c.min.y + (c.max.y - c.min.y) * float((i + k) % 5) / 4.0f, 0.0f);
          const int64_t before = environment.GetRunQueryCount();
          RouterShapeSet found;
          Router().FindCollisions(Obj(c.who), at, HeadingMatrix(float(k) * 0.7853982f), found, 0, c.margin);
          EXPECT_EQ(found.GetCount(), 0) << c.name;
          EXPECT_GT(environment.GetRunQueryCount(), before) << c.name;
        }
      // The run belongs to the unit it was begun for; another unit gets no promise even though the
      // cells are empty.
      EXPECT_FALSE(environment.RunFindsNothingWithin(Obj(other), c.min, c.max, c.margin)) << c.name;
    }
    environment.EndCollisionRun();
    EXPECT_FALSE(environment.RunFindsNothingWithin(Obj(c.who), c.min, c.max, c.margin)) << c.name;
  }
  // Other flags, and a shape filed since the run began.
  environment.BeginCollisionRun(Obj(person), VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0), RCF_IGNORE_MOVING);
  EXPECT_FALSE(environment.RunFindsNothingWithin(Obj(person), VisVector_cl(-40, -30, 0), VisVector_cl(60, 20, 0), 0.0f));
  environment.EndCollisionRun();
  environment.BeginCollisionRun(Obj(person), VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0), 0);
  EXPECT_TRUE(environment.RunFindsNothingWithin(Obj(person), VisVector_cl(-40, -30, 0), VisVector_cl(60, 20, 0), 0.0f));
  // The car stays far outside the run's block, at 2500 instead of 3000. Still, any filing ends the
  // promise, since the run does not look at where the shape went.
  other->position = VisVector_cl(0, 2500, 0);
  Router().UpdateObject(Obj(other));
  EXPECT_FALSE(environment.RunFindsNothingWithin(Obj(person), VisVector_cl(-40, -30, 0), VisVector_cl(60, 20, 0), 0.0f));
  environment.EndCollisionRun();
}

// Within a run a unit's boxes are tested turned and widened as each query
// asks, however the queries before placed and widened them; the run's
// queries after the unit moved, in a new run, test its moved boxes.
TEST_F(RouterEnvironmentTest, ACollisionRunTestsEachQuerysPlacementAndMargin) {
  FakeActor* car = AddObject(MakeCar(VisVector_cl(0, 0, 0), 0.0f, false));
  AddObject(MakeCrate(VisVector_cl(0, 125, 0), 20.0f));
  AddObject(MakeCrate(VisVector_cl(215, 0, 0), 10.0f));
  AddObject(MakePerson(VisVector_cl(-150, -150, 0), RouterWorld::kRoleSquad, 0));
  ERouterEnvironment& environment = Environment();
  // The first placement comes back as the sixth query, after turned and widened ones, so a box
  // left turned or widened by an earlier query would change its answer. The first and fourth
  // differ in the margin alone.
  const struct {
    float degrees, margin;
    VisVector_cl at;
  } queries[] = {
      {0.0f, 0.0f, VisVector_cl(0, 0, 0)},   {45.0f, 20.0f, VisVector_cl(0, 0, 0)},
      {90.0f, 0.0f, VisVector_cl(0, 0, 0)},  {0.0f, 20.0f, VisVector_cl(0, 0, 0)},
      {30.0f, 10.0f, VisVector_cl(5, 5, 0)}, {0.0f, 0.0f, VisVector_cl(0, 0, 0)},
      {135.0f, 0.0f, VisVector_cl(0, 0, 0)},
  };
  auto ids = [&](const VisVector_cl& at, float degrees, float margin) {
    RouterShapeSet found;
    Router().FindCollisions(Obj(car), at, HeadingMatrix(degrees * 0.017453292f), found, 0, margin);
    std::vector<int32_t> out;
    for (int i = 0; i < found.GetCount(); ++i) out.push_back(found.Get(i)->GetId());
    return out;
  };
  for (int round = 0; round < 2; ++round) {
    std::vector<std::vector<int32_t>> expected;
    // Taken again each round and outside the run, so the grid supplies the answers for the car as
    // it is filed now.
    for (const auto& q : queries) expected.push_back(ids(q.at, q.degrees, q.margin));
    // Not all alike: the placements and margins tell.
    EXPECT_NE(expected[0], expected[1]);
    EXPECT_NE(expected[0], expected[3]);
    environment.BeginCollisionRun(Obj(car), VisVector_cl(-256, -256, 0), VisVector_cl(255, 255, 0), 0);
    for (size_t i = 0; i < std::size(queries); ++i) {
      const int64_t before = environment.GetRunQueryCount();
      EXPECT_EQ(ids(queries[i].at, queries[i].degrees, queries[i].margin), expected[i]) << round << " " << i;
      // Exactly one: a query that quietly fell back to the grid would give the right ids and prove
      // nothing about the run.
      EXPECT_EQ(environment.GetRunQueryCount() - before, 1) << round << " " << i;
    }
    environment.EndCollisionRun();
    // The car turns where it stands.
    car->rotation = HeadingMatrix(0.5f);
    Router().UpdateObject(Obj(car));
  }
}

}  // namespace
