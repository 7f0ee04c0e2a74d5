// The terrain's ground layers: each sample's weights give the base and the layers their shares
// of the ground, the alphas the layers are drawn with show those shares, bad layers are refused,
// and a frame draws a layer only over the sectors and the triangles where it lies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/viscore.h"
#include "enginetestenv.h"

namespace {

constexpr int kLayers = VisHeightField_cl::kMaxLayers;

class HeightFieldLayerTest : public EngineTest {
 protected:
  // A flat field of n x n samples, 100 apart, from (0, 0).
  void Flat(int n) {
    std::vector<float> h(size_t(n) * size_t(n), 0.0f);
    ASSERT_TRUE(Vision::HeightField.Set(n, n, 0.0f, 0.0f, 100.0f, h.data()));
  }
  VTextureObject* Texture(const char* name) { return Vision::TextureManager.CreateEmpty(name, 4, 4); }
};

TEST_F(HeightFieldLayerTest, TheWeightsGiveTheBaseAndTheLayersTheirShares) {
  Flat(2);
  struct Case {
    int first, second;
    float base, a, b;
  };
  // Below 255 together the base keeps the rest; above it the layers share in their proportion.
  const Case cases[] = {
      {0, 0, 1.0f, 0.0f, 0.0f},
      {255, 0, 0.0f, 1.0f, 0.0f},
      {0, 255, 0.0f, 0.0f, 1.0f},
      {51, 102, 0.4f, 0.2f, 0.4f},
      {255, 255, 0.0f, 0.5f, 0.5f},
      {200, 100, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f},
      {128, 127, 0.0f, 128.0f / 255.0f, 127.0f / 255.0f},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> a(4, uint8_t(c.first)), b(4, uint8_t(c.second));
    ASSERT_TRUE(Vision::HeightField.SetLayer(0, Texture("a"), 256.0f, a.data(), a.size()));
    ASSERT_TRUE(Vision::HeightField.SetLayer(1, Texture("b"), 256.0f, b.data(), b.size()));
    float shares[kLayers + 1];
    ASSERT_TRUE(Vision::HeightField.GetSampleShares(1, 1, shares));
    EXPECT_NEAR(shares[0], c.base, 1e-5f) << c.first << " " << c.second;
    EXPECT_NEAR(shares[1], c.a, 1e-5f) << c.first << " " << c.second;
    EXPECT_NEAR(shares[2], c.b, 1e-5f) << c.first << " " << c.second;
    EXPECT_EQ(shares[3], 0.0f);
    EXPECT_EQ(shares[4], 0.0f);
  }
  float shares[kLayers + 1];
  EXPECT_FALSE(Vision::HeightField.GetSampleShares(2, 0, shares));
  EXPECT_FALSE(Vision::HeightField.GetSampleShares(0, -1, shares));
}

// Each layer drawn over what lies below with its alpha: the ground then shows every share.
TEST_F(HeightFieldLayerTest, TheLayersAlphasShowTheShares) {
  const float cases[][kLayers + 1] = {
      {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
      {0.0f, 0.5f, 0.5f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
      {0.1f, 0.0f, 0.6f, 0.0f, 0.3f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& shares : cases) {
    float alphas[kLayers];
    VisHeightField_cl::SharesToAlphas(shares, alphas);
    // Five "colours", one per surface: each tells its own share in the blended result.
    for (int surface = 0; surface <= kLayers; ++surface) {
      float ground = surface == 0 ? 1.0f : 0.0f;
      for (int k = 0; k < kLayers; ++k) {
        EXPECT_GE(alphas[k], 0.0f);
        EXPECT_LE(alphas[k], 1.0f);
        ground = ground * (1.0f - alphas[k]) + (surface == k + 1 ? 1.0f : 0.0f) * alphas[k];
      }
      const bool none = shares[0] + shares[1] + shares[2] + shares[3] + shares[4] == 0.0f;
      EXPECT_NEAR(ground, none ? (surface == 0 ? 1.0f : 0.0f) : shares[surface], 1e-5f) << surface;
    }
  }
}

TEST_F(HeightFieldLayerTest, ABadLayerIsRefusedAndLeavesTheLayerAsItWas) {
  const std::vector<uint8_t> none(9, 0);
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("a"), 256.0f, none.data(), none.size())) << "no grid";
  Flat(3);
  const std::vector<uint8_t> full(9, 255);
  VTextureObject* grass = Texture("grass");
  ASSERT_TRUE(Vision::HeightField.SetLayer(0, grass, 256.0f, full.data(), full.size()));
  msgs.Clear();
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("b"), 256.0f, none.data(), 8)) << "too few weights";
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("b"), 256.0f, none.data(), 10)) << "too many weights";
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, nullptr, 256.0f, none.data(), none.size())) << "no texture";
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("b"), 0.0f, none.data(), none.size())) << "no tile";
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("b"), NAN, none.data(), none.size())) << "no tile";
  EXPECT_FALSE(Vision::HeightField.SetLayer(0, Texture("b"), 256.0f, nullptr, none.size())) << "no weights";
  EXPECT_FALSE(Vision::HeightField.SetLayer(-1, Texture("b"), 256.0f, none.data(), none.size()));
  EXPECT_FALSE(Vision::HeightField.SetLayer(kLayers, Texture("b"), 256.0f, none.data(), none.size()));
  EXPECT_EQ(msgs.warnings.size(), 8u);
  ASSERT_EQ(Vision::HeightField.GetLayerCount(), 1);
  EXPECT_EQ(Vision::HeightField.GetLayer(0)->texture, grass);
  float shares[kLayers + 1];
  ASSERT_TRUE(Vision::HeightField.GetSampleShares(2, 2, shares));
  EXPECT_EQ(shares[1], 1.0f);

  // A grid of the same size keeps the layers; one of another size drops them.
  Flat(3);
  EXPECT_EQ(Vision::HeightField.GetLayerCount(), 1);
  Flat(4);
  EXPECT_EQ(Vision::HeightField.GetLayerCount(), 0);
  ASSERT_TRUE(Vision::HeightField.GetSampleShares(2, 2, shares));
  EXPECT_EQ(shares[0], 1.0f);
}

TEST_F(HeightFieldLayerTest, ALayersTextureRepeatsEveryTileAndItsAlphaFollowsTheWeights) {
  Flat(3);
  const std::vector<uint8_t> weights = {0, 51, 102, 153, 204, 255, 255, 255, 0};
  ASSERT_TRUE(Vision::HeightField.SetLayer(0, Texture("a"), 50.0f, weights.data(), weights.size()));
  const VisHeightFieldLayer_t* layer = Vision::HeightField.GetLayer(0);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->uvs.size(), 18u);
  // Sample (2, 1) lies at (200, 100): four and two tiles of 50.
  EXPECT_FLOAT_EQ(layer->uvs[5 * 2], 4.0f);
  EXPECT_FLOAT_EQ(layer->uvs[5 * 2 + 1], 2.0f);
  for (size_t k = 0; k < weights.size(); ++k) {
    EXPECT_EQ(layer->colors[k * 4 + 3], weights[k]) << k;
    EXPECT_EQ(layer->colors[k * 4], 255);
  }
}

TEST_F(HeightFieldLayerTest, AFrameDrawsALayerOnlyOverTheSectorsWhereItLies) {
  struct App : IVisApp_cl {};
  // The map's field: 257 x 257 samples, 16 cells a sector.
  std::vector<float> h(257 * 257, 0.0f);
  ASSERT_TRUE(Vision::HeightField.Set(257, 257, -16384.0f, -16384.0f, 128.0f, h.data()));
  // The layer inside sector (row 2, column 3) only: its samples off the sector's edges.
  std::vector<uint8_t> weights(257 * 257, 0);
  for (int j = 2 * 16 + 4; j <= 2 * 16 + 12; ++j)
    for (int i = 3 * 16 + 4; i <= 3 * 16 + 12; ++i) weights[size_t(j) * 257 + size_t(i)] = 200;
  ASSERT_TRUE(Vision::HeightField.SetLayer(0, Texture("a"), 512.0f, weights.data(), weights.size()));
  // A sample on the corner of four sectors reaches each of them.
  std::vector<uint8_t> corner(257 * 257, 0);
  corner[size_t(8 * 16) * 257 + size_t(8 * 16)] = 1;
  ASSERT_TRUE(Vision::HeightField.SetLayer(1, Texture("b"), 512.0f, corner.data(), corner.size()));
  const VisHeightFieldLayer_t* first = Vision::HeightField.GetLayer(0);
  const VisHeightFieldLayer_t* second = Vision::HeightField.GetLayer(1);
  for (int s = 0; s < 256; ++s) {
    EXPECT_EQ(first->inSector[size_t(s)], s == 2 * 16 + 3) << s;
    const bool aroundCorner = (s / 16 == 7 || s / 16 == 8) && (s % 16 == 7 || s % 16 == 8);
    EXPECT_EQ(second->inSector[size_t(s)], aroundCorner) << s;
  }
  IVisApp_cl* app = new App();
  app->AddRef();
  app->SetScene(new VisionScene_cl());
  const VisVector_cl eye(0, -100, 60000);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  app->Run();
  EXPECT_EQ(VisGetLastRenderStats().terrainSectors, 256);
  EXPECT_EQ(VisGetLastRenderStats().terrainLayers, 5);
  // Only the triangles with a corner that shows a layer: the first one's 9 x 9 samples touch
  // 10 x 10 cells, all of whose triangles but two corner ones; the lone corner sample 6.
  EXPECT_EQ(VisGetLastRenderStats().terrainLayerTriangles, 198 + 6);
  Vision::HeightField.ClearLayers();
  app->Run();
  EXPECT_EQ(VisGetLastRenderStats().terrainLayers, 0);
  app->Release();
}

}  // namespace
