// The route finder's view of the world through the real scene: objects of
// the bundled prototypes with their switches and child models, a virtual
// object's polygon, terrain and water, and the scene's area polygon.
#include "main/scenerouterworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "physics/phcollisionobject.h"
#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "tests/world/enginefixture.h"
#include "units/eperson.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

namespace {

// Runs the router's world view against a real scene. Tests that query the view call the member
// below directly; those that need the route finder as well install a world first and must take it
// down again before the fixture goes.
class SceneRouterWorldTest : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so it has to be asked for
    // here before the scene is built on a broken engine.
    if (HasFatalFailure()) return;
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
  }

  // Makes an object from a prototype file, or gives null. The expectation in here does not stop
  // the test, so callers assert on the result before they use it.
  EGenericObject* Create(const char16_t* file) {
    Prototype* prototype = Get(file);
    EXPECT_NE(prototype, nullptr);
    return prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  }

  // A water area over the square from (0, 0) to (400, 400) at height 10, 100 high.
  EVirtualObject* CreateLake() {
    EVirtualObject* lake = gScene->CreateVirtualObject();
    if (lake == nullptr) return nullptr;
    Polygon square;
    square.AddVertex(0, 0, 10);
    square.AddVertex(400, 0, 10);
    square.AddVertex(400, 400, 10);
    square.AddVertex(0, 400, 10);
    // Height, polygon and terrain are set before Refresh, which makes the object take them up.
    // With its base at 10 and a height of 100 the water reaches from 10 to 110.
    lake->mHeight = 100.0f;
    lake->SetPolygon(square);
    lake->SetTerrain(BLString("Water"));
    lake->Refresh();
    return lake;
  }

  // Not installed as the router's world by itself; a test that wants that passes its address to
  // SetRouterWorld and clears it before this member dies.
  SceneRouterWorld world;
};

// A plain object first answers with its defaults, where -1 stands for no linked person and nothing
// carried, and then with the fields as they are changed. The view keeps no copy: the same calls
// give the new values at once.
TEST_F(SceneRouterWorldTest, ObjectsAnswerFromTheirSwitches) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(world.IsCommandable(box));
  EXPECT_FALSE(world.IsMoving(box));
  EXPECT_EQ(world.GetLinkedPersonId(box), -1);
  EXPECT_EQ(world.GetCarriedObjectId(box), -1);
  EXPECT_EQ(world.GetPhysicsKind(box), RouterWorld::kPhysicsCollision) << "its model's collision object";
  EXPECT_FALSE(world.IsPhysicsMoving(box));
  box->SetCommandable(true);
  box->mMoving = true;
  box->mLinkedPersonID = 7;
  box->mCarriedObjects.Append(12);
  box->mCarriedObjects.Append(13);
  box->mCanDive = true;
  EXPECT_TRUE(world.IsCommandable(box));
  EXPECT_TRUE(world.IsMoving(box));
  EXPECT_EQ(world.GetLinkedPersonId(box), 7);
  // Two objects are carried, 12 and 13; the router is told of the first.
  EXPECT_EQ(world.GetCarriedObjectId(box), 12);
  // Diving is a person's.
  EXPECT_FALSE(world.CanDive(box));
  // The ids 12 and 13 belong to no object made here, so the list is emptied before the box is torn
  // down.
  box->mCarriedObjects.Clear();
}

// An idle civilian has to pass several conditions at once: a civilian, with behaviour 0, and not
// arrested. The test breaks one at a time. A box gets the neutral answers, false or 0, instead of
// being treated as a person.
TEST_F(SceneRouterWorldTest, PersonsAnswerFromTheirCondition) {
  auto* civilian = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
  auto* firefighter = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p"));
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(firefighter, nullptr);
  EXPECT_TRUE(world.IsIdleCivilian(civilian));
  EXPECT_FALSE(world.IsIdleCivilian(firefighter));
  EXPECT_FALSE(world.IsIdleCivilian(box));
  EXPECT_EQ(world.GetBehaviour(firefighter), 1);
  EXPECT_EQ(world.GetBehaviour(box), 0);
  ASSERT_TRUE(civilian->SetBehaviour(2));  // a hostage stands in the way
  EXPECT_FALSE(world.IsIdleCivilian(civilian));
  // Back to 0, so that the arrest is the one thing left that can make the next answer false.
  ASSERT_TRUE(civilian->SetBehaviour(0));
  civilian->SetArrested(true, firefighter);
  EXPECT_TRUE(world.IsArrested(civilian));
  EXPECT_FALSE(world.IsIdleCivilian(civilian));
  civilian->SetArrested(false, nullptr);
  civilian->RaiseJumpCounter();
  EXPECT_EQ(world.GetJumpCounter(civilian), 1);
  EXPECT_EQ(world.GetJumpCounter(box), 0);
  EXPECT_FALSE(world.IsDrowning(civilian));
  // The drowning answer follows the person's role, which is changed here without touching
  // behaviour or arrest.
  civilian->SetRole(4, false);
  EXPECT_TRUE(world.IsDrowning(civilian));
  EXPECT_FALSE(world.IsDrowning(box));
  EXPECT_FALSE(world.IsArrested(box));
}

// A hidden child model is still reported as a part, marked inactive, so the caller can tell "has a
// child that is off" from "has no child".
TEST_F(SceneRouterWorldTest, ChildModelsAreHousePartsActiveWhileShown) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  growarray<RouterHousePart> parts;
  world.GetHouseParts(crate, RouterWorld::kPartChildren, parts);
  ASSERT_EQ(parts.GetCount(), 1);
  EXPECT_TRUE(parts[0].hasChild);
  EXPECT_FALSE(parts[0].active);
  EXPECT_FALSE(parts[0].hasPhysics);
  crate->SetChildEnabledById(301, true);
  // The same array is passed again and still has one entry, so the call empties it before filling
  // it. The request for walls below leaves it empty for the same reason.
  world.GetHouseParts(crate, RouterWorld::kPartChildren, parts);
  ASSERT_EQ(parts.GetCount(), 1);
  EXPECT_TRUE(parts[0].active);
  // Once shown, the part carries the child's own entity and not the crate's.
  EXPECT_EQ(parts[0].entity, crate->FindChildModel(301)->mEntity);
  world.GetHouseParts(crate, RouterWorld::kPartWalls, parts);
  EXPECT_EQ(parts.GetCount(), 0);
}

TEST_F(SceneRouterWorldTest, AVirtualObjectGivesItsPolygonTerrainAndWater) {
  EVirtualObject* lake = CreateLake();
  ASSERT_NE(lake, nullptr);
  ASSERT_TRUE(lake->IsWaterArea());
  // The lake received its polygon after it was created, so it is taken out of the grid and filed
  // again with its real area. The water vertices are flagged after that, since the flagging works
  // on what the grid holds.
  gScene->GetSceneGrid().RemoveActor(lake, true);
  gScene->GetSceneGrid().AddActor(lake);
  gScene->GetSceneGrid().FlagWaterVertices();

  growarray<VisVector_cl> points;
  float height = 0.0f;
  world.GetVirtualObjectPolygon(lake, points, height);
  ASSERT_EQ(points.GetCount(), 4);
  // The corners come back in the order they were added and with their own height, so the third is
  // (400, 400, 10).
  EXPECT_EQ(points[2], VisVector_cl(400, 400, 10));
  EXPECT_EQ(height, 100.0f);
  EXPECT_TRUE(world.IsInsidePolygon(lake, 200, 200));
  EXPECT_FALSE(world.IsInsidePolygon(lake, 500, 200));
  // Inside the polygon the distance is 0, although the point's z of 0 lies below the polygon's 10.
  // Heights do not count: at x 450 the result is exactly the 50 units beyond the edge at 400.
  EXPECT_EQ(world.GetPolygonDistance(lake, VisVector_cl(200, 200, 0)), 0.0f);
  EXPECT_FLOAT_EQ(world.GetPolygonDistance(lake, VisVector_cl(450, 200, 0)), 50.0f);
  RouterTerrain terrain;
  ASSERT_TRUE(world.GetTerrainRecord(lake, terrain));
  EXPECT_EQ(terrain.name, "Water");
  EXPECT_EQ(terrain.factors[TERRAIN_BOAT], lake->GetTerrainValue(TERRAIN_BOAT));
  // Height 50 lies between the water's 10 and 110. The second point has the same height but lies
  // beyond the edge at x 400.
  EXPECT_TRUE(world.IsWater(200, 200, 50));
  EXPECT_FALSE(world.IsWater(600, 200, 50));
}

// The speed factor is asked at the same point four ways: before the lake exists, with it
// registered, beside it, and after its removal. What changes the answer is the router's entry.
TEST_F(SceneRouterWorldTest, AnObjectsSpeedFactorComesFromTheRouteFinder) {
  // Without the route finder's entries an object goes at full speed.
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(200, 200, 50)), 1.0f);
  EVirtualObject* lake = CreateLake();
  ASSERT_NE(lake, nullptr);
  ASSERT_TRUE(lake->IsWaterArea());
  InstallRouterWorld();
  // The link's functions are filled in by InstallRouterWorld, so this call must come after it.
  GetSceneLink().routerAdd(lake);
  // A car on the water area is slowed as its terrain says; beside it, full speed.
  const float onWater = car->GetSpeedFactor(VisVector_cl(200, 200, 50));
  EXPECT_LT(onWater, 1.0f);
  // The terrain's value for cars is limited to the range 0 to 1: a value of 1.5 would count as 1,
  // a negative one as 0.
  EXPECT_EQ(onWater, std::max(0.0f, std::min(1.0f, lake->GetTerrainValue(TERRAIN_CAR))));
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(600, 200, 50)), 1.0f);
  GetSceneLink().routerRemove(lake);
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(200, 200, 50)), 1.0f);
  // The links go first, so that nothing in the scene can call the route finder any more; then the
  // finder is destroyed, and last the world it used. Left in place, they would reach into the next
  // test.
  SceneLink& link = GetSceneLink();
  link.routerAdd = nullptr;
  link.routerRemove = nullptr;
  link.routerReset = nullptr;
  link.routerSpeedFactor = nullptr;
  ERouteFinder::Destroy();
  SetRouterWorld(nullptr);
}

TEST_F(SceneRouterWorldTest, ACollisionObjectGivesItsBoxAndTheRouterFilesIt) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(world.GetPhysicsKind(box), RouterWorld::kPhysicsCollision);
  // Moved off the origin, so that a box reported without its position would not match by chance.
  box->SetPosition(VisVector_cl(300, -200, 0));
  auto* collision = static_cast<PHCollisionObject*>(box->mPhysicsObject);
  VisVector_cl min, max, position, translation;
  VisMatrix3x3_cl rotation;
  ASSERT_TRUE(world.GetPhysicsBox(box, min, max, position, rotation, translation));
  // The box comes as corners in the object's own frame; width, height and length run along x, y
  // and z in that order.
  EXPECT_FLOAT_EQ(max.x - min.x, collision->GetBoxWidth());
  EXPECT_FLOAT_EQ(max.y - min.y, collision->GetBoxHeight());
  EXPECT_FLOAT_EQ(max.z - min.z, collision->GetBoxLength());
  EXPECT_EQ(translation, collision->GetModelOffset());
  EXPECT_EQ(position, collision->GetPosition());
  // Registered, its router box covers the collision object's corners.
  SetRouterWorld(&world);
  // The finder reads objects through the installed world, so the world had to be set before
  // AddObject builds the shape.
  ERouteFinder& router = *ERouteFinder::GetInstance();
  router.AddObject(box);
  ASSERT_EQ(router.GetNumShapes(box), 1);
  ECollisionBox* shape = router.GetShape(box, 0)->AsBox();
  ASSERT_NE(shape, nullptr);
  const VisVector_cl* corners = collision->GetWorldBoxCorners();
  for (int i = 0; i < 8; ++i) {
    // The transposed rotation undoes the box's turn and brings a world corner into the box's own
    // frame. There a true corner lies at plus or minus the extent on each axis: with extents 50,
    // 40 and 30 it could be (-50, 40, -30), and the absolute values match.
    const VisVector_cl local = shape->GetBox().mRotation.TransposedMul(corners[i] - shape->GetBox().mCentre);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(std::fabs(local[axis]), shape->GetBox().mExtents[axis], 0.01f) << i << " " << axis;
  }
  // The finder is destroyed while its world is still set; the pointer to this test's member is
  // then cleared so it does not outlive the test.
  ERouteFinder::Destroy();
  SetRouterWorld(nullptr);
}

// The same geoms are asked for from two sources, the prototype's description and the rigid bodies
// of a simulated object, and both answer relative to the object.
TEST_F(SceneRouterWorldTest, APhysicsDescriptionGivesItsGeomsInItsFrame) {
  EGenericObject* ambulance = Create(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p");
  ASSERT_NE(ambulance, nullptr);
  growarray<RouterGeom> geoms;
  VisVector_cl translation;
  ASSERT_TRUE(world.GetPhysicsGeoms(ambulance, RouterWorld::kGeomsOfPrototype, geoms, translation));
  ASSERT_EQ(geoms.GetCount(), 1);
  EXPECT_EQ(geoms[0].geomClass, 1);
  EXPECT_TRUE(geoms[0].enabled);
  // The sizes are full lengths, not halves. With a height of 280 and its middle at z 140, the geom
  // stands on the object's origin and reaches up to 280.
  EXPECT_FLOAT_EQ(geoms[0].size[0], 600.0f);
  EXPECT_FLOAT_EQ(geoms[0].size[1], 230.0f);
  EXPECT_FLOAT_EQ(geoms[0].size[2], 280.0f);
  EXPECT_EQ(geoms[0].position, VisVector_cl(0, 0, 140));  // the body's place
  // Its rigid bodies, once simulated, give the same geoms in their frame.
  ambulance->SetPosition(VisVector_cl(1000, 500, 0));
  // Rigid bodies exist once the simulation is on; asking for them earlier would fail as it does
  // for the box below.
  ASSERT_TRUE(ambulance->EnablePhysicsSimulation(false, false));
  growarray<RouterGeom> live;
  ASSERT_TRUE(world.GetPhysicsGeoms(ambulance, RouterWorld::kGeomsOfPhysicsObject, live, translation));
  ASSERT_EQ(live.GetCount(), 1);
  // The object stands at (1000, 500), yet the geom lies near 0 in x and y, so the world position
  // has been taken out again. The tolerance allows for rounding on the way there and back.
  EXPECT_NEAR(live[0].position.x, 0.0f, 0.01f);
  EXPECT_NEAR(live[0].position.y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(live[0].size[0], 600.0f);
  // A box without a description has none; neither has an object without
  // rigid bodies.
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(world.GetPhysicsGeoms(box, RouterWorld::kGeomsOfPrototype, geoms, translation));
  // A failed call also empties the array, which still held the ambulance's geom.
  EXPECT_EQ(geoms.GetCount(), 0);
  EXPECT_FALSE(world.GetPhysicsGeoms(box, RouterWorld::kGeomsOfPhysicsObject, geoms, translation));
}

// The view must hand on what the object itself computes, so the expected value is taken from the
// object and not written out as a number.
TEST_F(SceneRouterWorldTest, ThePositionOffsetIsTheObjectsOwn) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  VisVector_cl own;
  box->GetPositionOffset(own);
  EXPECT_EQ(world.GetPositionOffset(box), own);
}

// A map written and read again with the route finder installed.
class SceneRouterMapTest : public SceneRouterWorldTest {
 protected:
  void SetUp() override {
    SceneRouterWorldTest::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    InstallRouterWorld();
  }
  // With the links cleared first, the base TearDown can remove the scene's objects without calling
  // a route finder that is already gone.
  void TearDown() override {
    SceneLink& link = GetSceneLink();
    link.routerAdd = nullptr;
    link.routerRemove = nullptr;
    link.routerReset = nullptr;
    link.routerSpeedFactor = nullptr;
    ERouteFinder::Destroy();
    SetRouterWorld(nullptr);
    SceneRouterWorldTest::TearDown();
  }
  // Creating the box files it before it has its flags and place. UpdateObject therefore comes
  // last, to have the finder build its shape from the final values.
  EGenericObject* BoxAt(float x, float y, int32_t flags) {
    EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
    if (box == nullptr) return nullptr;
    box->mFlags = flags;
    box->SetPosition(VisVector_cl(x, y, 0));
    ERouteFinder::GetInstance()->UpdateObject(box);
    return box;
  }
  // Looks the object up by id on each call, because loading replaces the objects and earlier
  // pointers no longer hold.
  int ShapesOf(int32_t id) { return ERouteFinder::GetInstance()->GetNumShapes(gScene->GetObject(id)); }
  // Writes the scene to a file and reads it back over itself. The file is closed between the two
  // so that the reader finds the complete contents.
  bool WriteAndRead() {
    BLFile* out = BLFileSystem::GetInstance()->Open(u"router.bin", BLFM_WRITE);
    const bool written = out != nullptr && gScene->WriteMap(out);
    BLFileSystem::Close(out);
    EXPECT_TRUE(written);
    BLFile* in = BLFileSystem::GetInstance()->Open(u"router.bin", BLFM_READ);
    const bool read = in != nullptr && gScene->ReadMap(in);
    BLFileSystem::Close(in);
    EXPECT_TRUE(read);
    return written && read;
  }
};

// The mode is set before the load, since that is when merging is decided: -1 stands for no running
// game, as in the editor, and 0 for a game.
TEST_F(SceneRouterMapTest, AMapLoadInAGameMergesNeighbouringBoxesAndOneInTheEditorDoesNot) {
  for (int mode : {-1, 0}) {
    FakeGame::Mode() = mode;
    gScene->Clear();
    EGenericObject* a = BoxAt(0, 0, 0);
    ASSERT_NE(a, nullptr);
    // The second box just beside the first.
    VisVector_cl min, max;
    // The outline gives the box's real width. For a width of 100 the second box is placed at x
    // 101, which leaves a gap of one unit: neighbours, but not overlapping.
    ERouteFinder::GetInstance()->GetShape(a, 0)->GetOutline().GetBounds(min, max);
    // Ids are noted rather than pointers, because they survive the reload.
    const int32_t first = a->mID, second = BoxAt(max.x - min.x + 1.0f, 0, 0)->mID;
    ASSERT_TRUE(WriteAndRead());
    // A merged pair shares one shape, filed under one of the two ids. The sum is therefore 1
    // whichever box keeps it, and 2 when both have their own.
    EXPECT_EQ(ShapesOf(first) + ShapesOf(second), mode >= 0 ? 1 : 2) << "game mode " << mode;
  }
  // The mode is shared beyond this test, so it goes back to -1.
  FakeGame::Mode() = -1;
}

// The same merging as for a map, but through the archive of a saved game, which has its own way of
// loading.
TEST_F(SceneRouterMapTest, ASavedGameLoadedInAGameMergesTheBoxesAgain) {
  FakeGame::Mode() = 0;
  EGenericObject* a = BoxAt(0, 0, 0);
  ASSERT_NE(a, nullptr);
  VisVector_cl min, max;
  ERouteFinder::GetInstance()->GetShape(a, 0)->GetOutline().GetBounds(min, max);
  const int32_t first = a->mID, second = BoxAt(max.x - min.x + 1.0f, 0, 0)->mID;
  EXPECT_EQ(ShapesOf(first) + ShapesOf(second), 2);  // nothing merges while the boxes are placed
  {
    // The inner block ends the writing archive's life before the same file is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite(u"router.sav", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(gScene->SerializeTo(out));
  }
  // Empties the scene, so the objects counted below can come from the archive alone.
  gScene->Clear();
  Archive in;
  ASSERT_TRUE(in.OpenRead(u"router.sav", nullptr, nullptr, BLFM_READ, false));
  ASSERT_TRUE(gScene->SerializeFrom(in));
  EXPECT_EQ(ShapesOf(first) + ShapesOf(second), 1);
  FakeGame::Mode() = -1;
}

// An outer boundary without points means no limit, not an empty area that shuts out the whole map;
// callers have to ask HasAreaPolygon first.
TEST_F(SceneRouterWorldTest, TheAreaPolygonLimitsOnlyWithPoints) {
  EXPECT_FALSE(world.HasAreaPolygon());
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1000.0f, 0.0f}, {1000.0f, 1000.0f}, {0.0f, 1000.0f}})
    gScene->mMapOuterBoundaries.AddVertex(x, y, 0);
  EXPECT_TRUE(world.HasAreaPolygon());
  // The square runs from 0 to 1000 on both axes, so 500 lies within it and x 1500 outside.
  EXPECT_TRUE(world.IsInsideAreaPolygon(500, 500));
  EXPECT_FALSE(world.IsInsideAreaPolygon(1500, 500));
}

}  // namespace
