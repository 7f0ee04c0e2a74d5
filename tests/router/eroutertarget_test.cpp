/*
 * Checks the places a search can aim for: how far away they seem, when a unit counts as arrived,
 * and what clones and saved forms keep. The targets are asked directly, with no search running,
 * about units and crates that are records in the fake world. Object targets hold an id, so tests
 * that move or remove a crate tell the router too. Saved forms pass through an ArchiveFile into
 * targets made by type number. Only the line-of-sight test starts the engine, as it needs real
 * entities.
 */
#include "router/eroutertarget.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/vision.h"
#include "engine/scene/visbaseentity.h"
#include "router/emultipointtarget.h"
#include "router/eobjecttarget.h"
#include "router/epointtarget.h"
#include "router/evisibleobjecttarget.h"
#include "tests/engine/enginetestenv.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

class RouterTargetTest : public RouterTest {
 protected:
  // A unit 100 high at the origin.
  FakeActor* Unit() {
    FakeActor unit = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
    // Decides how far a point may differ in z and still be on the unit's floor: a gap of 100
    // passes, 101 does not.
    unit.localMax.z = 100.0f;
    return AddObject(unit);
  }
};

TEST_F(RouterTargetTest, PointTargetArrivalWithinFiveUnits) {
  FakeActor* unit = Unit();
  EPointTarget target(VisVector_cl(0, 0, 0));
  const VisMatrix3x3_cl identity;
  EXPECT_TRUE(target.IsReached(Obj(unit), VisVector_cl(4.9f, 0, 0), identity));
  EXPECT_FALSE(target.IsReached(Obj(unit), VisVector_cl(5.1f, 0, 0), identity));
  // The point is over 100 away in 3-D, so the limit of 5 holds in the plane only and z is judged
  // by itself.
  EXPECT_TRUE(target.IsReached(Obj(unit), VisVector_cl(3, 0, 100), identity));   // up to the unit's height
  EXPECT_FALSE(target.IsReached(Obj(unit), VisVector_cl(3, 0, 101), identity));  // another floor
  // 100 is the square of 10, and 9.9 lies just within that. It is beyond the default 5, so the new
  // tolerance must be in use.
  target.SetTolerance(100.0f);
  EXPECT_TRUE(target.IsReached(Obj(unit), VisVector_cl(9.9f, 0, 0), identity));
}

TEST_F(RouterTargetTest, HeadingsWithinTenDegreesWrapAround) {
  FakeActor* unit = Unit();
  EPointTarget target(VisVector_cl(), 0.1f);
  struct Case {
    float heading;
    bool fits;
  };
  // Ten degrees are 0.1745. From 0.1 to 6.2 is 0.183 across the wrap at 2 pi, just too far; 6.25
  // is 0.133 away and fits. Offsets of 0.17 and 0.18 bracket the limit on the other side.
  const Case cases[] = {{0.2f, true}, {6.2f, false}, {6.25f, true}, {0.1f + 0.17f, true}, {0.1f + 0.18f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(target.IsReached(Obj(unit), VisVector_cl(), HeadingMatrix(c.heading)), c.fits) << c.heading;
}

TEST_F(RouterTargetTest, PointsHighAboveCostTenTimesTheirHeight) {
  EPointTarget target(VisVector_cl(0, 0, 150));
  EXPECT_FLOAT_EQ(target.GetDistance(VisVector_cl(0, 0, 0)), 150.0f + 1500.0f);
  EXPECT_FLOAT_EQ(target.GetDistance(VisVector_cl(0, 0, 60)), 90.0f);  // 90 above: no extra
  // The extra applies upwards only: from z = 300 the target lies 150 below and costs 150, whereas
  // the same gap upwards costs 1650.
  EXPECT_FLOAT_EQ(target.GetDistance(VisVector_cl(0, 0, 300)), 150.0f);
}

TEST_F(RouterTargetTest, MultiPointTargetsSkipPointsOnOtherFloors) {
  FakeActor* unit = Unit();
  growarray<VisVector_cl> points;
  points.Add(VisVector_cl(0, 0, 500));  // another floor
  points.Add(VisVector_cl(200, 0, 0));
  growarray<float> directions;
  directions.Add(0.0f);
  directions.Add(3.0f);
  growarray<uint8_t> flags;
  // The flags say which directions count. Point 0 stores 0.0 but asks for no heading; point 1 has
  // to be met at 3.0, so heading 0.0 is refused there.
  flags.Add(0);
  flags.Add(1);
  EMultiPointTarget plain(points);
  EXPECT_TRUE(plain.IsReached(Obj(unit), VisVector_cl(200, 2, 0), VisMatrix3x3_cl()));
  EXPECT_FALSE(plain.IsReached(Obj(unit), VisVector_cl(0, 0, 0), VisMatrix3x3_cl()));
  EMultiPointTarget headed(points, directions, flags);
  EXPECT_FALSE(headed.IsReached(Obj(unit), VisVector_cl(200, 0, 0), HeadingMatrix(0.0f)));
  EXPECT_TRUE(headed.IsReached(Obj(unit), VisVector_cl(200, 0, 0), HeadingMatrix(3.0f)));
  EXPECT_FALSE(headed.HasDirection(0));
  EXPECT_TRUE(headed.HasDirection(1));
  EXPECT_FLOAT_EQ(headed.GetDistance(VisVector_cl(200, 10, 0)), 10.0f);
  EMultiPointTarget none;
  // With no points the distance is huge, not 0, so an empty target cannot pass for one already at
  // hand.
  EXPECT_FLOAT_EQ(none.GetDistance(VisVector_cl()), 1e30f);
  EXPECT_FALSE(none.IsReached(Obj(unit), VisVector_cl(), VisMatrix3x3_cl()));
}

TEST_F(RouterTargetTest, ObjectTargetsKeepTheIdNotThePointer) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(500, 0, 0), 50.0f));
  EObjectTarget target(Obj(crate), 0.0f);
  EXPECT_EQ(target.GetObjectId(), crate->id);
  EXPECT_EQ(target.GetObject(), Obj(crate));
  // Radius 0: the approach point is the object's stored position.
  EXPECT_EQ(target.GetApproachPoint(VisVector_cl(0, 0, 50), 10.0f), crate->position);
  // The router lets go of the crate while the world still has it. Its id and position are read
  // through crate further down, so the record has to outlast Remove.
  Router().RemoveObject(Obj(crate));
  world.Remove(crate);
  EXPECT_EQ(target.GetObject(), nullptr);
  // The clone of a vanished object copies id, box and position.
  std::unique_ptr<ERouterTarget> clone(target.Clone());
  auto* copy = static_cast<EObjectTarget*>(clone.get());
  EXPECT_EQ(copy->GetType(), ERouterTarget::kObject);
  EXPECT_EQ(copy->GetObjectId(), crate->id);
  EXPECT_EQ(copy->GetPoint(0), crate->position);
  EXPECT_EQ(copy->GetBox().GetBox().mCentre, target.GetBox().GetBox().mCentre);
  EXPECT_EQ(copy->GetBox().GetBox().mExtents, VisVector_cl(50, 50, 50));
}

TEST_F(RouterTargetTest, ClonesTakeTheObjectsCurrentBoxAndPosition) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(500, 0, 0), 50.0f));
  EVisibleObjectTarget target(Obj(crate), 20.0f, 2);
  crate->position = VisVector_cl(800, 0, 50);
  // Tells the router about the move. The target was built with the crate at x = 500 but its clone
  // must show 800, so cloning asks for the object again and does not just copy the stored box.
  Router().UpdateObject(Obj(crate));
  std::unique_ptr<ERouterTarget> clone(target.Clone());
  auto* copy = static_cast<EVisibleObjectTarget*>(clone.get());
  EXPECT_EQ(copy->GetType(), ERouterTarget::kVisibleObject);
  EXPECT_EQ(copy->GetPoint(0), VisVector_cl(800, 0, 50));
  EXPECT_EQ(copy->GetBox().GetBox().mCentre, VisVector_cl(800, 0, 50));
  EXPECT_EQ(copy->GetApproachMode(0), 2);
  EXPECT_FLOAT_EQ(copy->GetRadius(), 20.0f);
}

TEST_F(RouterTargetTest, AnObjectWithoutARouterBoxGetsAPointBoxAtItsPosition) {
  FakeActor record = MakeCrate(VisVector_cl(300, 400, 0), 50.0f);
  record.physicsKind = RouterWorld::kPhysicsNone;  // no shapes: not registered
  FakeActor* loose = AddObject(record);
  ASSERT_EQ(Router().GetNumShapes(Obj(loose)), 0);
  EObjectTarget target(Obj(loose), 10.0f);
  EXPECT_EQ(target.GetBox().GetBox().mCentre, loose->position);
  EXPECT_EQ(target.GetBox().GetBox().mExtents, VisVector_cl());
  EXPECT_GT(target.GetBox().GetId(), 0);  // a shape id that a save can carry
}

TEST_F(RouterTargetTest, ObjectTargetReachAndDistance) {
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0));
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(300, 0, 0), 50.0f));
  EObjectTarget target(Obj(crate), 30.0f);
  // 3-D distance to the position less the radius.
  EXPECT_FLOAT_EQ(target.GetDistance(VisVector_cl(100, 0, 50)), 170.0f);
  EXPECT_FLOAT_EQ(target.GetDistance(VisVector_cl(300, 0, 50)), 0.0f);
  // Arrival is measured to the box, whose near face is at 300 - 50 = 250, not to the position as
  // the distance is. The unit's own radius adds to the target's: a gap of reach - 1 arrives, reach
  // + 40 does not.
  const float reach = world.GetBoundingRadiusXY(Obj(unit)) + 30.0f;
  EXPECT_TRUE(target.IsReached(Obj(unit), VisVector_cl(250 - reach + 1, 0, 0), VisMatrix3x3_cl()));
  EXPECT_FALSE(target.IsReached(Obj(unit), VisVector_cl(250 - reach - 40, 0, 0), VisMatrix3x3_cl()));
  const VisVector_cl approach = target.GetApproachPoint(VisVector_cl(0, 0, 50), 10.0f);
  // The point lies in front of the face at 250 by 95 percent of the radius and the 10 passed in:
  // 250 - 28.5 - 10 = 211.5.
  EXPECT_NEAR(approach.x, 250.0f - 0.95f * 30.0f - 10.0f, 1e-3f);
}

TEST_F(RouterTargetTest, SavedFormsRoundTrip) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(500, 0, 0), 50.0f));
  growarray<VisVector_cl> points;
  points.Add(VisVector_cl(1, 2, 3));
  points.Add(VisVector_cl(4, 5, 6));
  growarray<float> directions;
  directions.Add(0.5f);
  directions.Add(1.5f);
  growarray<uint8_t> flags;
  flags.Add(1);
  flags.Add(0);
  EPointTarget point(VisVector_cl(7, 8, 9), 2.0f);
  point.SetTolerance(49.0f);
  EMultiPointTarget multi(points, directions, flags);
  EVisibleObjectTarget visible(Obj(crate), 25.0f, 1);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) {
    point.SerializeTo(a);
    multi.SerializeTo(a);
    visible.SerializeTo(a);
  }));
  // The numbers have to match the types in the order they were written, since a form that starts
  // with another type number is refused. 5 is no type and gives null.
  std::unique_ptr<ERouterTarget> p(CreateRouterTarget(1)), m(CreateRouterTarget(2)), v(CreateRouterTarget(4));
  EXPECT_EQ(CreateRouterTarget(5), nullptr);
  ASSERT_TRUE(file.Read([&](Archive& a) {
    EXPECT_TRUE(p->SerializeFrom(a));
    EXPECT_TRUE(m->SerializeFrom(a));
    EXPECT_TRUE(v->SerializeFrom(a));
  }));
  EXPECT_EQ(p->GetPoint(0), VisVector_cl(7, 8, 9));
  EXPECT_TRUE(p->HasDirection(0));
  EXPECT_FLOAT_EQ(static_cast<EPointTarget*>(p.get())->GetTolerance(), 49.0f);
  EXPECT_EQ(m->GetNumPoints(), 2);
  EXPECT_TRUE(m->HasDirection(0));
  EXPECT_FALSE(m->HasDirection(1));
  // A direction is saved even when its flag is 0, so 1.5 comes back although HasDirection(1) is
  // false.
  EXPECT_FLOAT_EQ(m->GetDirection(1), 1.5f);
  auto* object = static_cast<EVisibleObjectTarget*>(v.get());
  EXPECT_EQ(object->GetObject(), Obj(crate));
  EXPECT_EQ(object->GetBox().GetBox().mCentre, visible.GetBox().GetBox().mCentre);
  EXPECT_EQ(object->GetApproachMode(0), 1);
}

TEST_F(RouterTargetTest, DamagedTargetsAreRefused) {
  struct Case {
    const char* name;
    std::function<void(Archive&)> write;
    int type;
    const char* message;
  };
  // Each writer puts down a raw form: the type number, then for type 2 the point count, points,
  // direction count, directions, flag count, flags and a last float. The fourth case can be read
  // to its end, so only the mismatch of its counts gets it refused.
  const std::vector<Case> cases = {
      {"another type", [](Archive& a) { a.Write(2); }, 1, "type 2 where 1 belongs"},
      {"points beyond the file",
       [](Archive& a) {
         a.Write(2);
         a.Write(100000000);
       },
       2, "point count 100000000"},
      {"directions beyond the file",
       [](Archive& a) {
         a.Write(2);
         a.Write(1);
         a.Write(VisVector_cl());
         a.Write(4000);
       },
       2, "direction count 4000"},
      {"directions not one per point",
       [](Archive& a) {
         a.Write(2);
         a.Write(2);
         a.Write(VisVector_cl());
         a.Write(VisVector_cl());
         a.Write(1);
         a.Write(0.5f);
         a.Write(0);
         a.Write(25.0f);
       },
       2, "1 directions and 0 flags for 2 points"},
      {"a box that cannot be read",
       [](Archive& a) {
         a.Write(3);
         a.Write(7);
         a.Write(0);  // shape id 0
       },
       3, "EObjectTarget::SerializeFrom failed (2)"},
  };
  for (const Case& c : cases) {
    ArchiveFile file;
    ASSERT_TRUE(file.Write(c.write));
    std::unique_ptr<ERouterTarget> target(CreateRouterTarget(c.type));
    RecordingConsole record;
    ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(target->SerializeFrom(a)) << c.name; }));
    EXPECT_TRUE(record.Mentions(c.message)) << c.name << ": " << record.All();
  }
}

// The visible-object trace on the null backend: engine boxes (-50..50,
// -50..50, 0..100) stand for the target and for a wall between.
class VisibleTargetTest : public RouterTargetTest {
 protected:
  void SetUp() override {
    // Picks the null backend, so it has to be set before Video.Init.
    setenv("KV4_VIDEO", "null", 1);
    VFileSystemManager::Init(EngineDataDir().c_str());
    ASSERT_TRUE(Vision::Init());
    ASSERT_EQ(Vision::Video.Init("test", "test", nullptr), VIS_VIDEO_OK);
  }
  void TearDown() override {
    Vision::DeInit();
    Vision::File.Reset();
  }
  VisBaseEntity_cl* Box(const VisVector_cl& at) {
    return Vision::Game.CreateEntity("VisBaseEntity_cl", at, nullptr, "box.v3o");
  }
};

TEST_F(VisibleTargetTest, ReachedOnlyWithAFreeLineOfSight) {
  FakeActor unitRecord = MakePerson(VisVector_cl(0, 0, 0), RouterWorld::kRoleSquad, 0);
  unitRecord.entity = Box(VisVector_cl(0, 0, 0));
  FakeActor* unit = AddObject(unitRecord);
  FakeActor crateRecord = MakeCrate(VisVector_cl(150, 0, 0), 50.0f);
  crateRecord.entity = Box(VisVector_cl(150, 0, 0));
  ASSERT_NE(crateRecord.entity, nullptr);
  FakeActor* crate = AddObject(crateRecord);
  EVisibleObjectTarget target(Obj(crate), 60.0f);
  // Same object and radius, but no sight check. From x = 40 the crate's face at 100 is 60 away, so
  // the distance rule is met and only the line of sight can refuse the visible target.
  EObjectTarget near(Obj(crate), 60.0f);
  const VisVector_cl at(40, 0, 0);
  ASSERT_TRUE(near.IsReached(Obj(unit), at, VisMatrix3x3_cl()));
  // Neither the unit's own entity nor the target's blocks the line.
  EXPECT_TRUE(target.IsReached(Obj(unit), at, VisMatrix3x3_cl()));
  EXPECT_EQ(crate->entity->GetTraceAccuracy(), crateRecord.entity->GetTraceAccuracy());  // restored
  // A wall between them does.
  VisBaseEntity_cl* wall = Box(VisVector_cl(100, 0, 0));
  ASSERT_NE(wall, nullptr);
  // The wall now covers x = 45 to 145: it starts just past the unit's 40 and reaches into the
  // crate, so a line between the two has to cross it.
  wall->SetPosition(VisVector_cl(95, 0, 0));
  EXPECT_FALSE(target.IsReached(Obj(unit), at, VisMatrix3x3_cl()));
  // The visible approach point stops at the wall.
  const VisVector_cl approach = target.GetVisibleApproachPoint(Obj(unit), VisVector_cl(-300, 0, 0), 0.0f);
  // 145 is the wall's face towards the crate's middle at 150, so the way is traced from the object
  // outwards. Traced from the unit's side it would stop at 45.
  EXPECT_NEAR(approach.x, 145.0f, 1.0f);
}

}  // namespace
