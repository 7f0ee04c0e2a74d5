// The scene's height map handed to the engine: a trace from above lands where the scene's own
// terrain (its grid heights and collision triangles) says the ground is.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visheightfield.h"
#include "tests/world/movefixture.h"

namespace {

class TerrainHeightField : public MoveFixture {
 protected:
  // The z of the nearest hit of a vertical trace through (x, y); NaN on a miss.
  static float Drop(float x, float y) {
    VisTraceLineInfo_t info;
    if (Vision::CollisionToolkit.TraceLine(VisVector_cl(x, y, 3000), VisVector_cl(x, y, -3000), 0xffffffffu, 0,
                                           nullptr, nullptr, &info) != 0)
      return std::nanf("");
    return info.touchPoint.z;
  }
  // The height of the scene's collision triangle t under (x, y).
  static float TriangleHeight(int t, float x, float y) {
    VisVector_cl p[3];
    gScene->GetTerrainTriangle(t, p);
    const VisVector_cl n = (p[1] - p[0]).Cross(p[2] - p[0]);
    return p[0].z - (n.x * (x - p[0].x) + n.y * (y - p[0].y)) / n.z;
  }
};

TEST_F(TerrainHeightField, ATraceFromAboveLandsOnTheScenesTerrain) {
  // A slope rising along x and y, with one sharp peak at the vertex (128, 128) at the origin.
  ShapeTerrain([](int u, int v) {
    const float h = kFlat + 0.5f * float(u) + 0.25f * float(v);
    return Texel(u == 256 && v == 256 ? h + 400.0f : h);
  });
  EXPECT_TRUE(std::isnan(Drop(-5000, 3000))) << "nothing handed yet: the empty map's ground is not there";
  gScene->ApplyHeightMap();
  ASSERT_TRUE(Vision::HeightField.IsValid());
  SceneGrid& grid = gScene->GetSceneGrid();
  for (float x : {-5000.0f, -4990.0f, 1234.5f, 16000.0f})
    for (float y : {3000.0f, -77.0f, -16000.0f})
      EXPECT_NEAR(Drop(x, y), grid.GetTerrainHeight(x, y), 0.05f) << x << ", " << y;
  EXPECT_NEAR(Drop(0, 0), gScene->GetTerrainVertexHeight(128, 128), 0.05f);
  // On the peak's flanks the height follows the scene's triangles of those cells.
  const int cell = 2 * (128 * 256 + 128);
  EXPECT_NEAR(Drop(30, 40), TriangleHeight(cell, 30, 40), 0.05f);
  EXPECT_NEAR(Drop(100, 90), TriangleHeight(cell + 1, 100, 90), 0.05f);
  EXPECT_GT(Drop(30, 40), Drop(100, 90) + 100.0f);
  EXPECT_TRUE(std::isnan(Drop(17000, 0))) << "beyond the map";
}

TEST_F(TerrainHeightField, AWrongSizedMapIsReportedAndLeavesTheEngineAlone) {
  ShapeTerrain([](int, int) { return Texel(kFlat); });
  gScene->ApplyHeightMap();
  ASSERT_TRUE(Vision::HeightField.IsValid());
  gScene->mColorMap.resize(10);
  gScene->ApplyHeightMap();
  EXPECT_TRUE(console.Mentions("?EScene::ApplyHeightMap"));
  EXPECT_NEAR(Drop(0, 0), kFlat, 0.05f);
}

}  // namespace
