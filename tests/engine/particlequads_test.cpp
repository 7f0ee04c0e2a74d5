// Particle quads: alpha-blended ones drawn back to front in the scene's light, additive ones as
// their layer wrote them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visparticlequads.h"
#include "engine/scene/vislightsource.h"
#include "enginetestenv.h"

namespace {

struct Vertex {
  float pos[3];
  float uv[2];
  uint8_t colour[4];
};

// A buffer of particle quads in the layers' strip layout, one quad of size 10 around each centre.
VisMeshBuffer_cl* Quads(const std::vector<VisVector_cl>& centres, int transparency, const uint8_t colour[4]) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = sizeof(Vertex);
  d.m_iTexCoordOfs = 12;
  d.m_iColorOfs = 20;
  const int n = int(centres.size());
  auto* mb = new VisMeshBuffer_cl(d, 4 * n, VIS_MB_INDEXEDTRIANGLESTRIP, 6 * n - 2, 6 * n - 4, 0, 1);
  mb->AddRef();
  auto* v = static_cast<Vertex*>(mb->LockVertices());
  const float corner[4][2] = {{5, -5}, {5, 5}, {-5, 5}, {-5, -5}};
  for (int q = 0; q < n; ++q)
    for (int k = 0; k < 4; ++k) {
      Vertex& out = v[4 * q + k];
      out.pos[0] = centres[size_t(q)].x;
      out.pos[1] = centres[size_t(q)].y + corner[k][1];
      out.pos[2] = centres[size_t(q)].z + corner[k][0];
      out.uv[0] = out.uv[1] = 0.0f;
      std::memcpy(out.colour, colour, 4);
    }
  mb->UnLockVertices();
  uint16_t* idx = mb->LockIndices();
  int w = 0;
  for (int q = 0; q < n; ++q) {
    const uint16_t b = uint16_t(4 * q);
    if (q > 0) idx[w++] = b;
    idx[w++] = b, idx[w++] = uint16_t(b + 1), idx[w++] = uint16_t(b + 3), idx[w++] = uint16_t(b + 2);
    if (q + 1 < n) idx[w++] = uint16_t(b + 2);
  }
  mb->UnLockIndices();
  mb->SetTransparency(transparency);
  mb->SetDepthWrite(false);
  mb->SetParticleQuads(true);
  return mb;
}

// The quads of a triangle list in drawn order (each quad's first vertex over 4).
std::vector<int> QuadOrder(const std::vector<uint16_t>& indices) {
  std::vector<int> out;
  for (size_t i = 0; i + 5 < indices.size(); i += 6) out.push_back(indices[i + 3] / 4);
  return out;
}

using ParticleQuadsTest = EngineTest;

TEST_F(ParticleQuadsTest, OnlyAlphaBlendedParticleQuadsAreSortedAndShaded) {
  const uint8_t grey[4] = {100, 100, 100, 200};
  VisMeshBuffer_cl* smoke = Quads({VisVector_cl(100, 0, 0)}, VIS_TRANSP_ALPHA, grey);
  VisMeshBuffer_cl* flames = Quads({VisVector_cl(100, 0, 0)}, VIS_TRANSP_ADDITIVE, grey);
  EXPECT_TRUE(VisParticleQuads_cl::Applies(*smoke));
  EXPECT_FALSE(VisParticleQuads_cl::Applies(*flames)) << "additive light adds up in any order";
  smoke->SetParticleQuads(false);
  EXPECT_FALSE(VisParticleQuads_cl::Applies(*smoke)) << "other blended meshes keep their triangles";
  smoke->Release();
  flames->Release();
}

TEST_F(ParticleQuadsTest, TheFarthestQuadIsDrawnFirstAndEqualDistancesKeepTheirOrder) {
  const uint8_t grey[4] = {100, 100, 100, 200};
  // Quads 1 and 3 lie at one distance from the eye, on either side.
  VisMeshBuffer_cl* mb = Quads({VisVector_cl(100, 0, 0), VisVector_cl(0, 900, 0), VisVector_cl(500, 0, 0),
                                VisVector_cl(0, -900, 0), VisVector_cl(300, 0, 0)},
                               VIS_TRANSP_ALPHA, grey);
  ASSERT_EQ(VisParticleQuads_cl::QuadCount(*mb, 6 * 5 - 2), 5);
  std::vector<uint16_t> indices;
  std::vector<uint8_t> colours;
  const float light[3] = {1, 1, 1};
  VisParticleQuads_cl::Build(*mb, 5, nullptr, VisVector_cl(0, 0, 0), light, indices, colours);
  EXPECT_EQ(QuadOrder(indices), (std::vector<int>{1, 3, 2, 4, 0}));
  ASSERT_EQ(indices.size(), 30u);
  // Each quad as two triangles of its own four vertices.
  EXPECT_EQ((std::vector<uint16_t>(indices.begin(), indices.begin() + 6)), (std::vector<uint16_t>{5, 6, 7, 4, 5, 7}));
  // From the other side the quads along x turn round (1 and 3 are still the farthest).
  VisParticleQuads_cl::Build(*mb, 5, nullptr, VisVector_cl(2000, 0, 0), light, indices, colours);
  EXPECT_EQ(QuadOrder(indices), (std::vector<int>{1, 3, 0, 4, 2}));
  // The object's place counts: moved 1000 along x, the eye at 600 sees quad 0 (then at 1100) nearest.
  const VisMatrix4x4_cl moved(VisMatrix3x3_cl(), VisVector_cl(1000, 0, 0));
  VisParticleQuads_cl::Build(*mb, 5, moved.m, VisVector_cl(600, 0, 0), light, indices, colours);
  EXPECT_EQ(QuadOrder(indices).back(), 0);
  // Only the quads asked for (the layer's live ones) are drawn.
  VisParticleQuads_cl::Build(*mb, 2, nullptr, VisVector_cl(0, 0, 0), light, indices, colours);
  EXPECT_EQ(QuadOrder(indices), (std::vector<int>{1, 0}));
  mb->Release();
}

TEST_F(ParticleQuadsTest, ColoursAreShadedByTheLightAndKeepTheirAlpha) {
  const uint8_t grey[4] = {200, 100, 50, 180};
  VisMeshBuffer_cl* mb = Quads({VisVector_cl(100, 0, 0)}, VIS_TRANSP_ALPHA, grey);
  std::vector<uint16_t> indices;
  std::vector<uint8_t> colours;
  const float dusk[3] = {0.5f, 0.25f, 1.0f};
  VisParticleQuads_cl::Build(*mb, 1, nullptr, VisVector_cl(), dusk, indices, colours);
  ASSERT_EQ(colours.size(), 16u);
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(colours[size_t(v) * 4 + 0], 100);
    EXPECT_EQ(colours[size_t(v) * 4 + 1], 25);
    EXPECT_EQ(colours[size_t(v) * 4 + 2], 50);
    EXPECT_EQ(colours[size_t(v) * 4 + 3], 180);
  }
  // The buffer itself keeps the layer's colours.
  EXPECT_EQ(mb->GetVertexData()[20], 200);
  mb->Release();
}

TEST_F(ParticleQuadsTest, TheSceneLightIsTheUnlitShareAndTheDirectedLights) {
  float light[3];
  VisParticleQuads_cl::SceneLight(light);
  for (float c : light) EXPECT_FLOAT_EQ(c, VisParticleQuads_cl::kUnlitShare) << "night without a sun";
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_DIRECTED, 0.0f);
  ASSERT_NE(sun, nullptr);
  sun->SetColor(VColorRef(153, 51, 255));
  VisLightSource_cl* lamp = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_POINT, 500.0f);
  lamp->SetColor(VColorRef(255, 255, 255));  // a point light does not light the smoke
  VisParticleQuads_cl::SceneLight(light);
  EXPECT_NEAR(light[0], VisParticleQuads_cl::kUnlitShare + 0.6f, 1e-5f);
  EXPECT_NEAR(light[1], VisParticleQuads_cl::kUnlitShare + 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(light[2], 1.0f) << "at most 1";
  sun->SetEnabled(false);
  VisParticleQuads_cl::SceneLight(light);
  EXPECT_FLOAT_EQ(light[0], VisParticleQuads_cl::kUnlitShare);
}

TEST_F(ParticleQuadsTest, AFrameDrawsTheAlphaBlendedQuadsSortedAndTheAdditiveOnesAsTheyAre) {
  struct App : IVisApp_cl {};
  App* app = new App();
  app->AddRef();
  app->SetScene(new VisionScene_cl());
  Vision::Camera.SetPosition(VisVector_cl(-1000, 0, 0));
  const uint8_t grey[4] = {100, 100, 100, 200};
  VisMeshBuffer_cl* smoke =
      Quads({VisVector_cl(100, 0, 0), VisVector_cl(200, 0, 0), VisVector_cl(300, 0, 50)}, VIS_TRANSP_ALPHA, grey);
  VisMeshBuffer_cl* flames = Quads({VisVector_cl(100, 0, 0), VisVector_cl(200, 0, 0)}, VIS_TRANSP_ADDITIVE, grey);
  VisMeshBufferObject_cl* a = new VisMeshBufferObject_cl(smoke);
  VisMeshBufferObject_cl* b = new VisMeshBufferObject_cl(flames);
  a->AddRef();
  b->AddRef();
  app->Run();
  EXPECT_EQ(VisGetLastRenderStats().meshObjects, 2);
  EXPECT_EQ(VisGetLastRenderStats().sortedParticleQuads, 3);
  // Two of the three quads live: the layer's primitive count says so.
  smoke->SetPrimitiveCount(6 * 2 - 4);
  app->Run();
  EXPECT_EQ(VisGetLastRenderStats().sortedParticleQuads, 2);
  smoke->SetPrimitiveCount(0);
  app->Run();
  EXPECT_EQ(VisGetLastRenderStats().sortedParticleQuads, 0);
  EXPECT_EQ(VisGetLastRenderStats().meshObjects, 1);
  a->Release();
  b->Release();
  smoke->Release();
  flames->Release();
  app->Release();
}

}  // namespace
