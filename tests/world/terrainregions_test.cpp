// The scene's terrain height map (its vertices, the triangle callbacks and
// their cap, small maps, the map window's area, the ambient sound areas) and
// the bank regions the grid labels from the bridge install points.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/worldfixture.h"
#include "world/ambientpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"

namespace {

// Height-map tests work in three steps that stay apart: SetHeightMap fills the texels,
// UpdateTerrainVertices turns a rectangle of them into vertex heights, and the queries read the
// vertices.
class TerrainHeightMap : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before a scene is built on a half-made world.
    if (HasFatalFailure()) return;
    MakeScene();
    gScene->InitTerrain();
  }
  // Fills the whole map with one texel value. The assertion ends only this helper on failure; the
  // calling test runs on.
  void Map(int width, int height, uint16_t value) {
    std::vector<uint16_t> values(size_t(width) * size_t(height), value);
    ASSERT_TRUE(gScene->SetHeightMap(width, height, values.data()));
  }
};

// Heights go up by 1 for every 16 texel steps: 20016 is 16 above the flat texel and gives -781,
// one above -782.
TEST_F(TerrainHeightMap, AFlatMapIsAtMinus782Everywhere) {
  Map(513, 513, EScene::kFlatTexel);
  gScene->UpdateTerrainVertices(0, 0, 512, 512);
  // The vertices take every second texel: 513 texels a side give 512 / 2 + 1 = 257 vertices. They
  // are 128 apart, so the last lies at 256 * 128 - 16384 = 16384.
  EXPECT_EQ(gScene->mTerrainVertices.size(), 257u * 257u);
  for (int corner : {0, 128, 256})
    EXPECT_EQ(gScene->GetTerrainVertexHeight(corner, corner), -782.0f) << corner;
  const VisVector_cl& last = gScene->mTerrainVertices.back();
  EXPECT_EQ(last, VisVector_cl(16384, 16384, -782));
  EXPECT_EQ(gScene->GetSceneGrid().GetTerrainHeight(1000, -2000), -782.0f);
  EXPECT_EQ(EScene::TexelHeight(20016), -781.0f);
}

TEST_F(TerrainHeightMap, VertexUpdatesStopAtTheLastVertexAndSmallMapsAreClamped) {
  Map(513, 513, EScene::kFlatTexel);
  gScene->UpdateTerrainVertices(0, 0, 512, 512);
  std::vector<uint16_t> raised(513 * 513, EScene::kFlatTexel + 160);
  ASSERT_TRUE(gScene->SetHeightMap(513, 513, raised.data()));
  // The rectangle is in texels, so 500 begins at vertex 250 and its far end, 600, is cut at vertex
  // 256. Vertex 249 keeps its old height although the new map is already set: only the update
  // carries texels into vertices. The raise of 160 steps is 10 units.
  gScene->UpdateTerrainVertices(500, 500, 100, 100);
  EXPECT_EQ(gScene->GetTerrainVertexHeight(256, 256), -772.0f);
  EXPECT_EQ(gScene->GetTerrainVertexHeight(249, 249), -782.0f) << "outside the rectangle";
  // A map smaller than the vertices reach reads its last texels, not past them: the north-east
  // texel (the first row is the north edge) for the vertex in the north-east corner.
  Map(5, 3, EScene::kFlatTexel);
  // Index 4 is row 0, column 4 of the map five texels wide. Its 32 steps lift the north-east
  // vertex by 2 to -780, while the south-west vertex reads a texel left flat.
  gScene->mColorMap[4] = EScene::kFlatTexel + 32;
  gScene->UpdateTerrainVertices(0, 0, 512, 512);
  EXPECT_EQ(gScene->GetTerrainVertexHeight(256, 256), -780.0f);
  EXPECT_EQ(gScene->GetTerrainVertexHeight(0, 0), -782.0f);
  EXPECT_FALSE(gScene->SetHeightMap(-1, 3, nullptr));
}

TEST_F(TerrainHeightMap, TriangleCallbacks) {
  Map(513, 513, EScene::kFlatTexel);
  gScene->UpdateTerrainVertices(0, 0, 512, 512);
  VisVector_cl tri[3];
  // Each cell has two triangles, numbered 2 * (row * 256 + column) and the next. The even one
  // holds the cell's south-west corner, the odd one its north-east corner.
  gScene->GetTerrainTriangle(0, tri);
  EXPECT_EQ(tri[0], VisVector_cl(-16384, -16384, -782));
  EXPECT_EQ(tri[1], VisVector_cl(-16256, -16384, -782));
  EXPECT_EQ(tri[2], VisVector_cl(-16384, -16256, -782));
  gScene->GetTerrainTriangle(1, tri);
  EXPECT_EQ(tri[1], VisVector_cl(-16256, -16256, -782));
  const int* numbers = nullptr;
  // The box is given as minimum x, y, z, then maximum x, y, z. This one stays inside the first
  // cell, 128 wide, so only triangles 0 and 1 answer.
  const float small[6] = {-16384, -16384, 0, -16300, -16300, 0};
  ASSERT_EQ(gScene->QueryTerrainTriangles(small, &numbers), 2);
  EXPECT_EQ(numbers[0], 0);
  EXPECT_EQ(numbers[1], 1);
  // A box shrunk to a point still finds its cell: (-16200 + 16384) / 128 is 1.4, so row 1, whose
  // first triangle is 256 * 2 = 512.
  const float row[6] = {-16384, -16200, 0, -16384, -16200, 0};
  ASSERT_EQ(gScene->QueryTerrainTriangles(row, &numbers), 2);
  EXPECT_EQ(numbers[0], 512) << "one row of cells on: 512 triangles";
  // More than 150 cells: the first 300 numbers only.
  const float large[6] = {-2000, -2000, 0, 2000, 2000, 0};
  EXPECT_EQ(gScene->QueryTerrainTriangles(large, &numbers), EScene::kMaxQueriedTriangles);
}

TEST_F(TerrainHeightMap, MapWindowArea) {
  // A tile is 2048 wide, so four tiles reach 4096 to each side. With odd counts the shift, east in
  // x and south in y, keeps the edges on multiples of 2048: 3 by 5 tiles span -2048 to 4096 and
  // -6144 to 4096.
  gScene->SetMapWindowArea(4, 4);
  EXPECT_EQ(gScene->mMapWindowArea[0], -4096.0f);
  EXPECT_EQ(gScene->mMapWindowArea[3], 4096.0f);
  gScene->SetMapWindowArea(3, 5);
  EXPECT_EQ(gScene->mMapWindowArea[0], -3072.0f + 1024.0f) << "odd tiles shift by 1024";
  EXPECT_EQ(gScene->mMapWindowArea[2], 3072.0f + 1024.0f);
  EXPECT_EQ(gScene->mMapWindowArea[1], -5120.0f - 1024.0f);
  EXPECT_EQ(gScene->mMapWindowArea[3], 5120.0f - 1024.0f);
}

TEST_F(TerrainHeightMap, AmbientPolygonsWithoutASoundLeaveTheirCellsSilent) {
  AmbientPolygon* area = gScene->CreateAmbientPolygon();
  for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) area->mPolygon->AddVertex(float(x), float(y), 0);
  area->mSoundName = BLWString(u"nothere.wav");
  gScene->RebuildAmbientSounds();
  // Cell 130 starts at 130 * 128 - 16384 = 256 on both axes, well inside the square of 1000, so a
  // zero mask is not due to a cell outside the area.
  EXPECT_EQ(gScene->GetSceneGrid().GetAmbientMask(130, 130), 0u);
  gScene->ResetAmbientSounds();
  EXPECT_EQ(gScene->GetSceneGrid().GetAmbientMask(130, 130), 0u);
}

// ---------------------------------------------------------------- bank regions

class BankRegions : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    PutBundled("Specs/terrain.xml");
    // The terrain table has to be loaded before the tests make areas, since Area names its terrain
    // by a string from it.
    TerrainManager::GetInstance()->Load();
    MakeScene();
  }
  SceneGrid& grid() { return gScene->GetSceneGrid(); }
  // A water or blocking area over the columns (the whole height of the grid).
  EVirtualObject* Area(int firstColumn, int lastColumn, const char* terrain, int firstRow = 0, int lastRow = 255) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    Polygon polygon;
    // The edges lie one unit before the cell borders, so the corner of the first column falls
    // inside and that of the column after the last outside: columns 120 to 136 give -1025 to 1151.
    const float x0 = firstColumn * 128.0f - 16384.0f - 1.0f, x1 = (lastColumn + 1) * 128.0f - 16384.0f - 1.0f;
    const float y0 = firstRow * 128.0f - 16384.0f - 1.0f, y1 = (lastRow + 1) * 128.0f - 16384.0f - 1.0f;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) polygon.AddVertex(x, y, 0);
    area->SetPolygon(polygon);
    area->SetTerrain(BLString(terrain));
    area->Refresh();
    // The area is filed anew once its polygon and terrain are set. Areas sharing a cell are filed
    // in the order of these calls, which TheWaterAreaDecidesItsCell depends on.
    grid().RemoveActor(area, true);
    grid().AddActor(area);
    return area;
  }
  EBridgeInstallPoint* Bridge(float x) {
    EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
    OrientedBox box;
    // The length along x spans the water of columns 120 to 136 with both ends on land, but not
    // that of columns 100 to 150, which runs from -3585 to 2943.
    box.SetExtents(VisVector_cl(1500, 100, 50));
    box.SetCentreAndRotation(VisVector_cl(x, 0, 0), VisMatrix3x3_cl());
    bridge->SetArea(box);
    return bridge;
  }
  static float Column(int column) { return column * 128.0f - 16384.0f + 64.0f; }
};

TEST_F(BankRegions, NoBridgesNoLabels) {
  grid().BuildRegionMap();
  // Labels spread only from bridges, so without one even open ground stays kRegionBlocked.
  for (int column : {0, 100, 255}) EXPECT_EQ(grid().GetRegion(column, 7), SceneGrid::kRegionBlocked) << column;
  EXPECT_EQ(grid().GetRegion(-1, 0), SceneGrid::kRegionOutside);
  EXPECT_EQ(grid().GetRegionAt(VisVector_cl(99999, 0, 0)), SceneGrid::kRegionOutside);
}

TEST_F(BankRegions, BanksAreLabelledFromTheBridges) {
  ASSERT_NE(TerrainManager::GetInstance()->Find(BLString("Water")), nullptr);
  // The water runs the full height of the grid; a gap at either end would join the banks into one
  // region.
  Area(120, 136, "Water");
  EBridgeInstallPoint* bridge = Bridge(0);  // its ponton target east of the water, the opposite one west
  grid().BuildRegionMap();
  EXPECT_EQ(bridge->mRegionA, 1) << "labels start at 1";
  EXPECT_EQ(bridge->mRegionB, 2);
  EXPECT_EQ(grid().GetRegion(200, 10), 1);
  EXPECT_EQ(grid().GetRegion(20, 10), 2);
  EXPECT_EQ(grid().GetRegion(128, 10), SceneGrid::kRegionWater);
  // On the water the nearest bank answers.
  EXPECT_EQ(grid().FindNearestRegion(VisVector_cl(Column(122), 0, 0)), 2);
  // Column 134 is 3 columns from the east bank at 137 and 15 from the west bank at 119.
  EXPECT_EQ(grid().FindNearestRegion(VisVector_cl(Column(134), 0, 0)), 1);
  EXPECT_EQ(grid().FindNearestRegion(VisVector_cl(Column(200), 0, 0)), 1);
  EXPECT_EQ(grid().FindNearestRegion(VisVector_cl(99999, 99999, 0)), SceneGrid::kRegionOutside);
}

TEST_F(BankRegions, AnInstallPointOnWaterLabelsNeitherBank) {
  Area(100, 150, "Water");
  EBridgeInstallPoint* bridge = Bridge(0);
  grid().BuildRegionMap();
  EXPECT_EQ(bridge->mRegionA, 0);
  EXPECT_EQ(bridge->mRegionB, 0);
  EXPECT_EQ(grid().GetRegion(200, 10), SceneGrid::kRegionBlocked);
}

TEST_F(BankRegions, BlockedAreasTakeTheLabelOfTheOnlyBankTheyTouch) {
  Area(120, 136, "Water");
  Area(200, 205, "Barricade", 100, 110);  // inside bank 1
  Area(137, 140, "Barricade", 40, 50);    // touching bank 1 and the water
  Bridge(0);
  grid().BuildRegionMap();
  EXPECT_EQ(grid().GetRegion(202, 105), 1);
  EXPECT_EQ(grid().GetRegion(138, 45), 1) << "water is no contact";
  // A blocked strip touching both banks stays blocked.
  gScene->Clear();
  Area(120, 136, "Water", 0, 120);
  // The barricade closes the rows the water leaves open, so the banks stay apart and the strip has
  // two different labels beside it.
  Area(120, 136, "Barricade", 121, 255);
  Bridge(0);
  grid().BuildRegionMap();
  EXPECT_EQ(grid().GetRegion(128, 200), SceneGrid::kRegionBlocked);
  EXPECT_NE(grid().GetRegion(100, 200), grid().GetRegion(200, 200));
}

TEST_F(BankRegions, TheWaterAreaDecidesItsCell) {
  // A blocking area filed before the water: the water still ends the walk as water.
  Area(50, 50, "Barricade", 50, 50);
  Area(50, 50, "Water", 50, 50);
  // The water first: blockers after it do not count.
  Area(60, 60, "Water", 60, 60);
  Area(60, 60, "Barricade", 60, 60);
  // No bridge is placed, so a cell not taken as water would read kRegionBlocked here.
  grid().BuildRegionMap();
  EXPECT_EQ(grid().GetRegion(50, 50), SceneGrid::kRegionWater);
  EXPECT_EQ(grid().GetRegion(60, 60), SceneGrid::kRegionWater);
}

}  // namespace
