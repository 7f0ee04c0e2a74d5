// The scene's height map handed to the engine: a trace from above lands where the scene's own
// terrain (its grid heights and collision triangles) says the ground is; rectangles handed over
// one by one leave the engine's terrain as the whole map handed over again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Rectangles of the height map changed and handed over one by one give the engine the heights,
// normals, sector boxes and traces of the whole map handed over again: on the map of 513 texels,
// and on a smaller one, whose last column and first row the vertices beyond it read.
TEST_F(TerrainHeightField, RectanglesHandedOverGiveTheTerrainOfTheWholeMap) {
  struct Rect {
    int x, y, w, h;
  };
  for (const int size : {513, 129}) {
    SCOPED_TRACE(size);
    std::vector<uint16_t> values(size_t(size) * size_t(size));
    for (int v = 0; v < size; ++v)
      for (int u = 0; u < size; ++u) values[size_t(v) * size_t(size) + size_t(u)] = Texel(kFlat + 0.5f * float(u) + 0.25f * float(v));
    ASSERT_TRUE(gScene->SetHeightMap(size, size, values.data()));
    gScene->ApplyHeightMap();
    ASSERT_TRUE(Vision::HeightField.IsValid());
    // Even and odd corners, one texel, the corners of the map, its last column and first row.
    const Rect rects[] = {{100, 80, 16, 16}, {101, 81, 7, 5}, {60, 60, 1, 1},        {0, 0, 3, 3},
                          {size - 5, 40, 5, 9}, {30, size - 4, 6, 4}, {size - 1, 0, 1, size}, {0, 0, size, 1}};
    int k = 0;
    for (const Rect& r : rects) {
      ++k;
      for (int v = r.y; v < r.y + r.h; ++v)
        for (int u = r.x; u < r.x + r.w; ++u)
          gScene->mColorMap[size_t(v) * size_t(size) + size_t(u)] = Texel(kFlat + 40.0f * float(k) + float(u % 7));
      gScene->ApplyHeightMapRegion(r.x, r.y, r.w, r.h);
    }
    const std::vector<float> positions = Vision::HeightField.GetPositions();
    const std::vector<float> normals = Vision::HeightField.GetNormals();
    std::vector<VisBoundingBox_cl> sectors;
    for (int s = 0; s < 256; ++s) sectors.push_back(Vision::HeightField.GetSectorBox(s));
    std::vector<float> drops;
    for (float x = -16000.0f; x < 16000.0f; x += 731.0f)
      for (float y = -16000.0f; y < 16000.0f; y += 689.0f) drops.push_back(Drop(x, y));
    gScene->ApplyHeightMap();
    EXPECT_EQ(positions, Vision::HeightField.GetPositions());
    EXPECT_EQ(normals, Vision::HeightField.GetNormals());
    for (int s = 0; s < 256; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(sectors[size_t(s)].m_vMin, Vision::HeightField.GetSectorBox(s).m_vMin);
      EXPECT_EQ(sectors[size_t(s)].m_vMax, Vision::HeightField.GetSectorBox(s).m_vMax);
    }
    size_t n = 0;
    for (float x = -16000.0f; x < 16000.0f; x += 731.0f)
      for (float y = -16000.0f; y < 16000.0f; y += 689.0f, ++n) EXPECT_FLOAT_EQ(drops[n], Drop(x, y)) << x << ", " << y;
  }
}

}  // namespace
