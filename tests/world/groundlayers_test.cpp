// The ground's look by terrain type: a terrain type names its ground texture,
// the samples of the terrain take their weights from how much of the ground
// around them the map's areas of a type cover, and the areas' types with a
// ground texture become the layers handed to the engine's terrain.
#include <gtest/gtest.h>

#include "tests/world/worldfixture.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/groundlayers.h"
#include "world/polygon.h"
#include "world/terrainmanager.h"
#include "world/terraintype.h"

namespace {

void GroundSquare(Polygon& p, float x0, float y0, float x1, float y1) {
  p.AddVertex(x0, y0, 0);
  p.AddVertex(x1, y0, 0);
  p.AddVertex(x1, y1, 0);
  p.AddVertex(x0, y1, 0);
}

class GroundLayersTest : public WorldFixture {
 protected:
  EVirtualObject* Area(const char* terrain, float x0, float y0, float x1, float y1) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    Polygon outline;
    GroundSquare(outline, x0, y0, x1, y1);
    area->SetPolygon(outline);
    area->SetTerrain(BLString(terrain));
    return area;
  }
};

TEST_F(GroundLayersTest, ATerrainTypeNamesItsGroundTexture) {
  Put("base/Specs/terrain.xml",
      "<terrains><terrain name=\"Road\" groundtexture=\"Textures/Terrain/asphalt.tga\" groundtile=\"256\"/>"
      "<terrain name=\"Grass\" groundtexture=\"Textures/Terrain/grass.tga\"/>"
      "<terrain name=\"Odd\" groundtexture=\"x.tga\" groundtile=\"-3\"/><terrain name=\"Plain\"/></terrains>");
  ASSERT_TRUE(TerrainManager::GetInstance()->Load());
  const TerrainType* road = TerrainManager::GetInstance()->Find(BLString("Road"));
  const TerrainType* grass = TerrainManager::GetInstance()->Find(BLString("Grass"));
  const TerrainType* odd = TerrainManager::GetInstance()->Find(BLString("Odd"));
  const TerrainType* plain = TerrainManager::GetInstance()->Find(BLString("Plain"));
  ASSERT_TRUE(road && grass && odd && plain);
  EXPECT_EQ(road->mGroundTexture, "Textures/Terrain/asphalt.tga");
  EXPECT_EQ(road->mGroundTile, 256.0f);
  EXPECT_EQ(grass->mGroundTile, 512.0f);
  EXPECT_EQ(odd->mGroundTile, 512.0f) << "a tile below 0 is refused";
  EXPECT_TRUE(console.Mentions("?Terrain type Odd: ground tile -3 refused"));
  EXPECT_TRUE(plain->mGroundTexture.IsEmpty());
}

// Nine points of each sample's square (a third of the spacing apart) tell its weight.
TEST_F(GroundLayersTest, ASamplesWeightIsTheShareOfItsGroundTheAreasCover) {
  // Samples 128 apart from (0, 0); the area from 20 to 1000 each way.
  Polygon area;
  GroundSquare(area, 20, 20, 1000, 1000);
  const std::vector<uint8_t> w = GroundLayers::Weights({&area}, 10, 10, 0.0f, 0.0f, 128.0f);
  ASSERT_EQ(w.size(), 100u);
  const auto at = [&](int i, int j) { return int(w[size_t(j) * 10 + size_t(i)]); };
  struct Case {
    int i, j, weight;
  };
  const Case cases[] = {
      {0, 0, 28},              // one point of nine: (42.7, 42.7)
      {1, 0, 85},              // a row of three
      {0, 1, 85},              // a column of three
      {1, 1, 255},             // inside
      {7, 7, 255},             // 896: its points up to 938.7
      {8, 7, 85},              // 1024: only the points at 981.3
      {8, 8, 28},  {9, 5, 0},  // 1152: outside
      {5, 9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.i, c.j), c.weight) << c.i << ", " << c.j;

  // Areas of a type that overlap count once; an area of two points covers nothing.
  Polygon again;
  GroundSquare(again, 20, 20, 500, 500);
  Polygon line;
  line.AddVertex(0, 0, 0);
  line.AddVertex(1000, 1000, 0);
  EXPECT_EQ(GroundLayers::Weights({&area, &again, &line}, 10, 10, 0.0f, 0.0f, 128.0f), w);
  EXPECT_EQ(GroundLayers::Weights({&line, nullptr}, 10, 10, 0.0f, 0.0f, 128.0f), std::vector<uint8_t>(100, 0));
  EXPECT_TRUE(GroundLayers::Weights({&area}, 0, 10, 0.0f, 0.0f, 128.0f).empty());
  EXPECT_TRUE(GroundLayers::Weights({&area}, 10, 10, 0.0f, 0.0f, 0.0f).empty());
  // An area far off the samples costs nothing and covers nothing.
  Polygon far;
  GroundSquare(far, 1e6f, 1e6f, 1e6f + 100, 1e6f + 100);
  EXPECT_EQ(GroundLayers::Weights({&far}, 10, 10, 0.0f, 0.0f, 128.0f), std::vector<uint8_t>(100, 0));
}

TEST_F(GroundLayersTest, TheAreasTypesWithAGroundTextureBecomeLayersTheWidestFirst) {
  PutBundled("Specs/terrain.xml");
  ASSERT_TRUE(TerrainManager::GetInstance()->Load());
  MakeScene();
  Area("Grass", -1000, -1000, 0, 0);
  Area("Road", 0, -1000, 2000, 0);
  Area("Road", 0, 0, 2000, 1000);
  Area("Barricade", -3000, -3000, -2000, -2000);  // no ground texture
  Area("Freely accessible", 5000, 5000, 6000, 6000);
  const std::vector<GroundLayers::Layer> layers = GroundLayers::Collect(*gScene);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].type, "Road");
  EXPECT_EQ(layers[0].texture, "Textures/Terrain/asphalt.tga");
  EXPECT_EQ(layers[1].type, "Grass");
  EXPECT_EQ(layers[1].texture, "Textures/Terrain/grass.tga");
  EXPECT_GT(layers[0].covered, layers[1].covered);
  ASSERT_EQ(layers[0].weights.size(), size_t(GroundLayers::kSamples) * GroundLayers::kSamples);
  // The sample at (1024, 512) lies on the road, the one at (-512, -512) on the grass; where the
  // two meet (x = 0) both cover part of the sample there.
  const auto sample = [](float x, float y) {
    return size_t((y + 16384.0f) / 128.0f) * GroundLayers::kSamples + size_t((x + 16384.0f) / 128.0f);
  };
  EXPECT_EQ(layers[0].weights[sample(1024, 512)], 255);
  EXPECT_EQ(layers[1].weights[sample(1024, 512)], 0);
  EXPECT_EQ(layers[1].weights[sample(-512, -512)], 255);
  EXPECT_EQ(layers[0].weights[sample(-512, -512)], 0);
  EXPECT_GT(layers[0].weights[sample(0, -512)], 0);
  EXPECT_GT(layers[1].weights[sample(0, -512)], 0);
  EXPECT_LT(layers[0].weights[sample(0, -512)], 255);

  // More than four types: the widest four, the rest left out (logged).
  Area("Forest", 8000, 8000, 9000, 9000);
  Area("Field", 8000, 9500, 8500, 10000);
  Area("Sidewalk", -8000, 8000, -7900, 8100);
  EXPECT_EQ(GroundLayers::Collect(*gScene).size(), 4u);
  EXPECT_TRUE(console.Mentions("?Ground layers: the ground of terrain type Sidewalk is left out"));
}

}  // namespace
