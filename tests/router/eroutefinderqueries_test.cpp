// The route finder's registry queries, its console commands and its debug
// drawing on the null backend.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "engine/core/viscore.h"
#include "router/ecollisionbox.h"
#include "router/routerconstants.h"
#include "tests/router/routerfixture.h"

namespace {

class RouterQueryTest : public RouterTest {
 protected:
  // Returns the command's own verdict, which is separate from what it prints: a command may print
  // a complaint and still return true, as test_intersects does without boxes.
  bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
};

// Valid indices run from 0 to the count less one, and others give null. A null collision box does
// not mean an object without shapes: the area has one shape and still no box.
TEST_F(RouterQueryTest, ShapesOfAnObjectByIndex) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(), 40.0f));
  FakeActor* area =
      AddObject(MakeArea({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10.0f, BarricadeTerrain()));
  EXPECT_NE(Router().GetShape(Obj(crate), 0), nullptr);
  EXPECT_EQ(Router().GetShape(Obj(crate), 1), nullptr);  // the index equal to the count
  EXPECT_EQ(Router().GetShape(Obj(crate), -1), nullptr);
  EXPECT_EQ(Router().GetNumShapes(Obj(area)), 1);
  EXPECT_EQ(Router().GetCollisionBox(Obj(area)), nullptr);  // an area is no box
  EXPECT_EQ(Router().GetNumShapes(nullptr), 0);
  EXPECT_EQ(Router().GetCollisionBox(nullptr), nullptr);
}

TEST_F(RouterQueryTest, UpdateObjectPlacesTheShapesAgain) {
  FakeActor* car = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  car->position = VisVector_cl(500, 0, 0);
  car->rotation = HeadingMatrix(1.0f);
  car->moving = true;
  Router().UpdateObject(Obj(car));
  const ECollisionBox* box = Router().GetCollisionBox(Obj(car))->AsBox();
  // The centre lies 70 above the car's origin, and a turn in heading does not change that height.
  EXPECT_TRUE(box->GetBox().mCentre.IsEqual(VisVector_cl(500, 0, 70), 1e-4f));
  EXPECT_EQ(box->GetKind(), ECollisionObject::kMoving);
  // The unit stands far off because HasCollision tests it at the position passed in, not where it
  // is. A hit at 500 and none at the origin show that the car's shape moved and left nothing
  // behind.
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(-5000, 0, 0), RouterWorld::kRoleSquad, 0));
  EXPECT_TRUE(Router().HasCollision(Obj(unit), VisVector_cl(500, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  EXPECT_FALSE(Router().HasCollision(Obj(unit), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  // An unregistered object: nothing.
  FakeActor* loose = world.Add(MakeCrate(VisVector_cl(), 40.0f));
  Router().UpdateObject(Obj(loose));
  EXPECT_EQ(Router().GetNumShapes(Obj(loose)), 0);
  // In the editor the shapes are built anew (a door closed in the meantime
  // has its box then).
  FakeActor* shop = AddObject(MakeOpenHouse(VisVector_cl(3000, 0, 0), 0.0f));
  const int shapes = Router().GetNumShapes(Obj(shop));
  // State 2 is what the oh command leaves on a door. The plain update places the existing shapes
  // and so keeps their number; the rebuild in the editor sees the new state and comes out one
  // shape shorter.
  shop->doors[0].doorState = 2;
  Router().UpdateObject(Obj(shop));
  EXPECT_EQ(Router().GetNumShapes(Obj(shop)), shapes);
  world.editor = true;
  Router().UpdateObject(Obj(shop));
  EXPECT_EQ(Router().GetNumShapes(Obj(shop)), shapes - 1);
}

TEST_F(RouterQueryTest, ProbesWithoutAnObject) {
  AddObject(MakeCrate(VisVector_cl(), 40.0f));
  EXPECT_TRUE(Router().TestBoxCollision(VisVector_cl(10, 10, 10), VisVector_cl(0, 0, 40), VisMatrix3x3_cl(),
                                        router::TERRAIN_CAR, 0));
  EXPECT_FALSE(Router().TestBoxCollision(VisVector_cl(10, 10, 10), VisVector_cl(300, 0, 40), VisMatrix3x3_cl(),
                                         router::TERRAIN_CAR, 0));
  // The class's factor decides: a class the crate lets pass.
  FakeActor record = MakeCrate(VisVector_cl(600, 0, 0), 40.0f);
  // Set on the record before it is added, and for one terrain class alone. The crate still has its
  // box, so the miss at its own position comes from the factor.
  record.terrainRecord.factors[router::TERRAIN_AIRPLANE] = 1.0f;
  AddObject(record);
  EXPECT_FALSE(Router().TestBoxCollision(VisVector_cl(10, 10, 10), VisVector_cl(600, 0, 40), VisMatrix3x3_cl(),
                                         router::TERRAIN_AIRPLANE, 0));
}

TEST_F(RouterQueryTest, ReregisteringBuildsTheShapesAnew) {
  FakeActor* car = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  // Adding a geometry does not touch the shapes already built; they follow the list when the car
  // is registered again. Pushing an element of the same vector is allowed even if the vector has
  // to grow.
  car->bodyGeoms.push_back(car->bodyGeoms[0]);
  Router().ReregisterObject(Obj(car));
  EXPECT_EQ(Router().GetNumShapes(Obj(car)), 2);
  FakeActor* loose = world.Add(MakeCrate(VisVector_cl(), 40.0f));
  Router().ReregisterObject(Obj(loose));  // not registered: stays so
  EXPECT_EQ(Router().GetNumShapes(Obj(loose)), 0);
  // Footprints: dirty outlines are rebuilt.
  ECollisionBox* box = Router().GetCollisionBox(Obj(car))->AsBox();
  box->SetPlacement(VisVector_cl(50, 0, 0), VisMatrix3x3_cl(), true);
  ASSERT_TRUE(box->IsOutlineDirty());
  Router().RefreshFootprints(Obj(car));
  EXPECT_FALSE(box->IsOutlineDirty());
}

TEST_F(RouterQueryTest, TimingCommandsNeedTheTestVehicle) {
  for (const char* command : {"test_getspeed", "test_hascollision", "test_findcollisions"}) {
    RecordingConsole record;
    EXPECT_FALSE(Run(command)) << command;
    // The three commands share one message, so it names test_getspeed whichever of them ran.
    EXPECT_TRUE(record.Printed("?test_getspeed: no prototype found")) << command << ": " << record.All();
  }
  RecordingConsole record;
  EXPECT_TRUE(Run("test_intersects"));
  EXPECT_TRUE(record.Printed("?not enough boxes"));
}

TEST_F(RouterQueryTest, TimingCommandsPrintTheirLines) {
  BuildFakeTown(world, FakeTownOptions{16, 1, false});
  RegisterFakeTown(world, Router());
  // Counted once the town stands, as the baseline for the check at the end: the timing commands
  // put a vehicle into the scene and must take it out again.
  const int registered = Router().GetEnvironment().GetShapeMap().GetCount();
  struct Case {
    const char* command;
    const char* line;
  };
  const Case cases[] = {
      {"test_getspeed", "test_getspeed: "},
      {"test_hascollision", "test_hascollision: num: 100000    total: "},
      {"test_findcollisions", "test_findcollisions: num: 100000    total: "},
      {"test_intersects", "test_intersects: num: 1000000    total: "},
  };
  for (const Case& c : cases) {
    RecordingConsole record;
    EXPECT_TRUE(Run(c.command)) << c.command;
    // rfind with position 0 can match at the start alone, which makes this a prefix test. The
    // measured times after the prefix differ from run to run.
    EXPECT_EQ(record.Last().rfind(c.line, 0), 0u) << c.command << ": " << record.All();
  }
  // The test vehicle left the scene again.
  EXPECT_EQ(Router().GetEnvironment().GetShapeMap().GetCount(), registered);
}

TEST_F(RouterQueryTest, OpenAndCloseEveryHouse) {
  // Two houses, so that a command that stopped after the first would be noticed.
  FakeActor* a = AddObject(MakeOpenHouse(VisVector_cl(), 0.0f));
  FakeActor* b = AddObject(MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f));
  ASSERT_TRUE(Run("oh"));
  EXPECT_TRUE(a->open);
  EXPECT_TRUE(b->open);
  EXPECT_EQ(a->doors[0].doorState, 2);
  ASSERT_TRUE(Run("ch"));
  EXPECT_FALSE(a->open);
  EXPECT_FALSE(b->open);
}

// The lines of the frame, by colour.
std::map<std::tuple<int, int, int>, int> LinesByColour() {
  std::map<std::tuple<int, int, int>, int> lines;
  // A colour not met before starts at zero when the map creates its entry.
  for (const VisDebugLine_t& line : VisCore::Get().m_Lines) ++lines[{line.color.r, line.color.g, line.color.b}];
  return lines;
}

TEST_F(RouterQueryTest, DebugViewOnTheNullBackend) {
  AddObject(MakeCrate(VisVector_cl(), 40.0f));
  AddObject(MakeOpenHouse(VisVector_cl(3000, 0, 0), 0.0f));
  AddObject(MakeArea({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10.0f, BarricadeTerrain()));
  FakeStreet street;
  street.points = {VisVector_cl(0, 0, 0), VisVector_cl(500, 0, 0)};
  street.sideOffsets = {100, 100};
  Router().AddStreetPolygon(FakeRouterWorld::Street(world.AddStreet(street)), true);
  // The line list belongs to the engine's shared core and may hold lines drawn earlier, which
  // would spoil the check for an empty list and the counts.
  VisCore::Get().m_Lines.clear();
  Router().DebugDraw();
  EXPECT_TRUE(VisCore::Get().m_Lines.empty());  // z4_rf_debug is off
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(true);
  Router().DebugDraw();
  const auto lines = LinesByColour();
  // The switch lives in a singleton, so it is turned off again for later tests; the counts are
  // already taken.
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(false);
  // A colour that was not drawn counts as 0.
  auto count = [&lines](int r, int g, int b) {
    auto it = lines.find({r, g, b});
    return it != lines.end() ? it->second : 0;
  };
  // A box is drawn as its 12 edges.
  EXPECT_EQ(count(0, 255, 255), 12);  // the shop's container volume
  // The shop's floor lies in its volume (blue), its walls and door do not
  // (white, like the crate); the street's two edges are blue too.
  EXPECT_EQ(count(0, 0, 255), 12 + 2);
  EXPECT_GE(count(255, 255, 255), 7 * 12 + 2);
  // One four-sided outline would give just 4 lines, so more than one outline must have been drawn.
  EXPECT_GT(count(255, 255, 0), 4);  // clean outlines in yellow
  EXPECT_EQ(count(255, 0, 0), 0);    // no dirty one
}

}  // namespace
