// The route finder's view of the world through the real scene: objects of
// the bundled prototypes with their switches and child models, a virtual
// object's polygon, terrain and water, and the scene's area polygon.
#include "main/scenerouterworld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "router/eroutefinder.h"
#include "tests/world/enginefixture.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

namespace {

class SceneRouterWorldTest : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
  }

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
    lake->mHeight = 100.0f;
    lake->SetPolygon(square);
    lake->SetTerrain(BLString("Water"));
    lake->Refresh();
    return lake;
  }

  SceneRouterWorld world;
};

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
  EXPECT_EQ(world.GetCarriedObjectId(box), 12);
  // Diving is a person's.
  EXPECT_FALSE(world.CanDive(box));
  box->mCarriedObjects.Clear();
}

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
  world.GetHouseParts(crate, RouterWorld::kPartChildren, parts);
  ASSERT_EQ(parts.GetCount(), 1);
  EXPECT_TRUE(parts[0].active);
  EXPECT_EQ(parts[0].entity, crate->FindChildModel(301)->mEntity);
  world.GetHouseParts(crate, RouterWorld::kPartWalls, parts);
  EXPECT_EQ(parts.GetCount(), 0);
}

TEST_F(SceneRouterWorldTest, AVirtualObjectGivesItsPolygonTerrainAndWater) {
  EVirtualObject* lake = CreateLake();
  ASSERT_NE(lake, nullptr);
  ASSERT_TRUE(lake->IsWaterArea());
  gScene->GetSceneGrid().RemoveActor(lake, true);
  gScene->GetSceneGrid().AddActor(lake);
  gScene->GetSceneGrid().FlagWaterVertices();

  growarray<VisVector_cl> points;
  float height = 0.0f;
  world.GetVirtualObjectPolygon(lake, points, height);
  ASSERT_EQ(points.GetCount(), 4);
  EXPECT_EQ(points[2], VisVector_cl(400, 400, 10));
  EXPECT_EQ(height, 100.0f);
  EXPECT_TRUE(world.IsInsidePolygon(lake, 200, 200));
  EXPECT_FALSE(world.IsInsidePolygon(lake, 500, 200));
  EXPECT_EQ(world.GetPolygonDistance(lake, VisVector_cl(200, 200, 0)), 0.0f);
  EXPECT_FLOAT_EQ(world.GetPolygonDistance(lake, VisVector_cl(450, 200, 0)), 50.0f);
  RouterTerrain terrain;
  ASSERT_TRUE(world.GetTerrainRecord(lake, terrain));
  EXPECT_EQ(terrain.name, "Water");
  EXPECT_EQ(terrain.factors[TERRAIN_BOAT], lake->GetTerrainValue(TERRAIN_BOAT));
  EXPECT_TRUE(world.IsWater(200, 200, 50));
  EXPECT_FALSE(world.IsWater(600, 200, 50));
}

TEST_F(SceneRouterWorldTest, AnObjectsSpeedFactorComesFromTheRouteFinder) {
  // Without the route finder's entries an object goes at full speed.
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(200, 200, 50)), 1.0f);
  EVirtualObject* lake = CreateLake();
  ASSERT_NE(lake, nullptr);
  ASSERT_TRUE(lake->IsWaterArea());
  InstallRouterWorld();
  GetSceneLink().routerAdd(lake);
  // A car on the water area is slowed as its terrain says; beside it, full speed.
  const float onWater = car->GetSpeedFactor(VisVector_cl(200, 200, 50));
  EXPECT_LT(onWater, 1.0f);
  EXPECT_EQ(onWater, std::max(0.0f, std::min(1.0f, lake->GetTerrainValue(TERRAIN_CAR))));
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(600, 200, 50)), 1.0f);
  GetSceneLink().routerRemove(lake);
  EXPECT_EQ(car->GetSpeedFactor(VisVector_cl(200, 200, 50)), 1.0f);
  SceneLink& link = GetSceneLink();
  link.routerAdd = nullptr;
  link.routerRemove = nullptr;
  link.routerReset = nullptr;
  link.routerSpeedFactor = nullptr;
  ERouteFinder::Destroy();
  SetRouterWorld(nullptr);
}

TEST_F(SceneRouterWorldTest, TheAreaPolygonLimitsOnlyWithPoints) {
  EXPECT_FALSE(world.HasAreaPolygon());
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1000.0f, 0.0f}, {1000.0f, 1000.0f}, {0.0f, 1000.0f}})
    gScene->mMapOuterBoundaries.AddVertex(x, y, 0);
  EXPECT_TRUE(world.HasAreaPolygon());
  EXPECT_TRUE(world.IsInsideAreaPolygon(500, 500));
  EXPECT_FALSE(world.IsInsideAreaPolygon(1500, 500));
}

}  // namespace
