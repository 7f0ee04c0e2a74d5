// The scene grid's heights through the engine's line traces: a sloped world
// sampled at the cell corners and interpolated (also extrapolated just left
// of the grid), lazy tracing and invalidation, normals, and the floors of an
// open house standing on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/vworld.h"
#include "tests/engine/enginetestworld.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace {

float Plane(float x, float y) { return 0.25f * x + 0.5f * y + 100.0f; }

class SceneGridHeights : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // Two triangles over more than the whole grid, counter-clockwise from above.
    const float e = 17000.0f;
    TriangleSoup soup;
    const float corners[6][2] = {{-e, -e}, {e, -e}, {e, e}, {-e, -e}, {e, e}, {-e, e}};
    for (const auto& c : corners) {
      soup.positions.push_back(c[0]);
      soup.positions.push_back(c[1]);
      soup.positions.push_back(Plane(c[0], c[1]));
    }
    ASSERT_TRUE(WriteSoupWorld(dir.File("base/Maps/slope.v3d"), soup));
    ASSERT_TRUE(VWorld::GetInstance()->LoadMap(u"slope"));
  }
};

TEST_F(SceneGridHeights, TerrainHeightsAreTracedAtTheCornersAndInterpolated) {
  SceneGrid grid;
  const struct {
    float x, y;
  } points[] = {{0, 0}, {10, 20}, {-5000.5f, 333.3f}, {16000, -16000}, {-16384, 0}};
  for (const auto& p : points) EXPECT_NEAR(grid.GetTerrainHeight(p.x, p.y), Plane(p.x, p.y), 0.05f) << p.x;
  // Just left of the grid: column 0 with a negative fraction extrapolates.
  EXPECT_NEAR(grid.GetTerrainHeight(-16400.0f, 0.0f), Plane(-16400.0f, 0.0f), 0.05f);
  // Only the touched cells were traced.
  EXPECT_EQ(grid.GetVertex(128, 128).flags & SceneGrid::kNotTraced, 0);
  EXPECT_NE(grid.GetVertex(50, 50).flags & SceneGrid::kNotTraced, 0);
  const VisVector_cl normal = grid.GetTerrainNormal(100, 100);
  const VisVector_cl expected = VisVector_cl(-0.25f, -0.5f, 1.0f).GetNormalized();
  EXPECT_TRUE(normal.IsEqual(expected, 1e-4f));
  // Invalidated vertices are traced again by the next query.
  grid.GetVertex(128, 128).terrainHeight = 5.0f;
  EXPECT_TRUE(grid.InvalidateHeights(10, 10, 0, 50));
  EXPECT_NE(grid.GetVertex(128, 128).flags & SceneGrid::kNotTraced, 0);
  EXPECT_NEAR(grid.GetTerrainHeight(10, 10), Plane(10, 10), 0.05f);
  // The whole grid at once, the outermost row and column included.
  grid.TraceAllHeights();
  EXPECT_NEAR(grid.GetVertex(256, 256).terrainHeight, Plane(16384, 16384), 0.1f);
  EXPECT_EQ(grid.GetVertex(256, 0).flags & SceneGrid::kNotTraced, 0);
}

// Height and normal in one look-up answer as the two apart, bit for bit,
// inside the grid, on its edges and beyond them.
TEST_F(SceneGridHeights, HeightAndNormalTogetherAnswerAsApart) {
  SceneGrid together, apart;
  const float xs[] = {0.0f, 10.5f, -5000.25f, 16383.9f, 16384.0f, -16384.0f, -16400.0f, -16600.0f, 17000.0f};
  for (float x : xs)
    for (float y : xs) {
      VisVector_cl normal;
      const float height = together.GetTerrainHeightAndNormal(x, y, normal);
      const float expected = apart.GetTerrainHeight(x, y);
      const VisVector_cl expectedNormal = apart.GetTerrainNormal(x, y);
      EXPECT_EQ(std::memcmp(&height, &expected, sizeof height), 0) << x << ", " << y;
      EXPECT_EQ(normal.x, expectedNormal.x);
      EXPECT_EQ(normal.y, expectedNormal.y);
      EXPECT_EQ(normal.z, expectedNormal.z);
    }
}

TEST_F(SceneGridHeights, VirtualFloorsAndFloorsOfObjects) {
  SceneGrid& grid = gScene->GetSceneGrid();
  grid.GetVertex(128, 128).virtualFloorHeight = 400.0f;
  EXPECT_NEAR(grid.GetVirtualFloorHeight(0, 0), 400.0f, 0.05f);
  EXPECT_NEAR(grid.GetSurfaceHeight(VisVector_cl(0, 0, 0)), 400.0f, 0.05f);
  grid.GetVertex(128, 128).virtualFloorHeight = SceneGrid::kNoVirtualFloor;
  // An open house always has floors: the top of its 10 units high floor model.
  EGenericObject* shop = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(500, 500, 600));
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(grid.GetFloorGrid().HasFloors(shop));
  EXPECT_EQ(grid.GetFloorGrid().GetFloorCount(shop), 2);
  EXPECT_NEAR(grid.GetFloorHeight(VisVector_cl(520, 480, 1000)), 610.0f, 0.01f);
  // A point below the floor: the terrain.
  EXPECT_NEAR(grid.GetFloorHeight(VisVector_cl(520, 480, 605)), Plane(520, 480), 0.05f);
  // Outside the house's floor.
  EXPECT_NEAR(grid.GetFloorHeight(VisVector_cl(2000, 480, 1000)), Plane(2000, 480), 0.05f);
  gScene->RemoveActor(shop);
  EXPECT_NEAR(grid.GetFloorHeight(VisVector_cl(520, 480, 1000)), Plane(520, 480), 0.05f);
}

}  // namespace
