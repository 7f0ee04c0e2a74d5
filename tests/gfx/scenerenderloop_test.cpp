/*
 * Checks how a render loop draws a scene by reading the engine's own record of the passes. The
 * fixture installs a fresh loop on the main render context; a test then clears the statistics,
 * renders one scene and compares the logged names, order numbers or entity pointers with what it
 * expects. Two tests leave the drawing aside and look at the scene texture's mapping and at the
 * counts of live objects. The statistics, the late-bloom variable and the Bloom flag live outside
 * the fixture, so they are reset around the tests.
 */
#include "gfx/scenerenderloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gfxfeatureflags.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "engine/core/viscore.h"
#include "engine/math/vismath.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vissurface.h"
#include "engine/render/visvisibilityobject.h"
#include "gfx/bloom.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// An order of 0 is left out of the text: order 8 gives "RenderMeshBufferObjects 8", order 0 the
// bare name. The expected lists rely on this form.
std::string Pass(const VisPassRecord_t& r) {
  return r.order != 0 ? std::string(r.name) + " " + std::to_string(r.order) : std::string(r.name);
}

// A buffer for one triangle of positions, with a reference held.
VisMeshBuffer_cl* NewTriangleBuffer() {
  VisMBVertexDescriptor_t d;
  // 12 bytes a vertex: three 4-byte floats of position and nothing else.
  d.m_iStride = 12;
  d.m_iPosOfs = 0;
  auto* buffer = new VisMeshBuffer_cl(d, 3, VIS_MB_TRIANGLELIST, 0, 1, 0, 2);
  buffer->AddRef();
  return buffer;
}

class SceneRenderLoopTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before the engine is used further.
    if (HasFatalFailure()) return;
    StartGfx();
    loop = new SceneRenderLoop();
    loop->AddRef();
    VisRenderContext_cl::GetMainRenderContext()->SetRenderLoop(loop);
  }
  // Runs even when SetUp stopped early, hence the null checks on context and loop. The context
  // lets go of the loop before the fixture drops its own reference.
  void TearDown() override {
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->SetRenderLoop(nullptr);
    if (loop != nullptr) loop->Release();
    cvar::z4_renderbloomlate().SetBool(false);
    GfxFeatureFlags::Remove("Bloom");
    GfxFixture::TearDown();
  }

  // Returns the passes of one scene in drawing order. Since the statistics start afresh, a test
  // can call this twice and compare the two lists, as the bloom test does.
  std::vector<std::string> RenderedPasses() {
    // The counts of this scene alone (no frame ended since the last one drawn).
    VisCore::Get().m_Stats = VisRenderStats_t();
    VisRenderContext_cl::GetMainRenderContext()->RenderScene();
    std::vector<std::string> out;
    for (const VisPassRecord_t& r : VisCore::Get().m_Stats.passLog) out.push_back(Pass(r));
    return out;
  }

  SceneRenderLoop* loop = nullptr;
};

TEST_F(SceneRenderLoopTest, TheMainViewFollowsTheFixedPassOrder) {
  // The numbers need not rise: 131072 is drawn before 32768. Passes are listed although the test
  // creates no object, so an added, missing or moved pass breaks the comparison.
  const std::vector<std::string> expected = {
      "ClearScreen",
      "GetVisibleEntities",
      "GetVisibleMeshBufferObjects",
      "GetVisibleOpaquePrimitives",
      "RenderSurfaceShaders",
      "RenderPrimitiveShaders",
      "RenderMeshBufferObjects 8",
      "RenderPrimitiveBasePass",
      "RenderMeshBufferObjects 32",
      "PerformHardwareOcclusionQuery",
      "RenderMeshBufferObjects 131072",
      "RenderMeshBufferObjects 32768",
      "RenderProfilingInfo",
      "RenderLines",
      "RenderMeshBufferObjects 2097152",
      "RenderScreenMasks",
      "RenderMeshBufferObjects 8388608",
  };
  EXPECT_EQ(RenderedPasses(), expected);
  // The copy of the screen has no entry in the list above, so it is checked through its own
  // counter.
  EXPECT_EQ(VisCore::Get().m_Stats.copies, 1) << "the scene texture, once";
}

TEST_F(SceneRenderLoopTest, BloomIsDrawnEarlyOrLate) {
  cvar::z4_detaillevel().SetInt(2);
  GfxFeatureFlags::Set("Bloom", true);
  Bloom bloom;
  bloom.ApplyParameters();
  ASSERT_TRUE(bloom.IsEnabled());
  // Gives the first position of a pass, or -1 when it was not drawn.
  auto indexOf = [](const std::vector<std::string>& passes, const std::string& name) {
    for (size_t i = 0; i < passes.size(); ++i)
      if (passes[i] == name) return static_cast<int>(i);
    return -1;
  };
  std::vector<std::string> early = RenderedPasses();
  const int firstBloom = indexOf(early, "RenderScreenMaskCollection");
  // Needed before the less-than below, which a missing pass with its -1 would otherwise satisfy.
  ASSERT_GE(firstBloom, 0);
  EXPECT_LT(firstBloom, indexOf(early, "RenderMeshBufferObjects 131072"));
  cvar::z4_renderbloomlate().SetBool(true);
  std::vector<std::string> late = RenderedPasses();
  const int lateBloom = indexOf(late, "RenderScreenMaskCollection");
  // No such guard is needed here: -1 can never be greater than an index.
  EXPECT_GT(lateBloom, indexOf(late, "RenderLines"));
  EXPECT_LT(lateBloom, indexOf(late, "RenderScreenMasks"));
}

TEST_F(SceneRenderLoopTest, TheSceneTextureMapsTheScreen) {
  EXPECT_EQ(loop->GetTextureWidth(), 1024);
  EXPECT_EQ(loop->GetTextureHeight(), 1024);
  ASSERT_NE(loop->GetSceneTexture(), nullptr);
  Shader_t s;
  s.m_iStageCount = 2;
  s.m_Stages[0].m_iTexGen = VIS_TEXGEN_EYELINEAR;
  s.m_Stages[1].m_iTexGen = VIS_TEXGEN_NORMAL;
  loop->SetupSceneTextureStages(&s);
  EXPECT_EQ(s.m_Stages[0].m_pTexture, loop->GetSceneTexture());
  // The matrix takes -1..1 across the screen to the used part of the texture. 0.390625 x 1024 is
  // 400 texels, so x covers 0.390625 -/+ 0.390625, that is 0 to 0.78125 or 800 texels; 0.29296875
  // x 1024 is 300, so y covers the 600 texels that end at 1.0. The minus sign mirrors x.
  EXPECT_FLOAT_EQ(s.m_Stages[0].m_TexMatrix[0], -0.390625f);
  EXPECT_FLOAT_EQ(s.m_Stages[0].m_TexMatrix[5], 0.29296875f);
  EXPECT_FLOAT_EQ(s.m_Stages[0].m_TexMatrix[12], 0.390625f);
  EXPECT_FLOAT_EQ(s.m_Stages[0].m_TexMatrix[13], 1.0f - 0.29296875f);
  EXPECT_EQ(s.m_Stages[1].m_pTexture, nullptr) << "only eye-linear stages";
  EXPECT_TRUE(s.m_bChanged);
}

// A haze object in its order group gets the distortion pass with the haze shader.
TEST_F(SceneRenderLoopTest, HazeObjectsGetTheDistortionPass) {
  VisMeshBuffer_cl* buffer = NewTriangleBuffer();
  auto* haze = new VisMeshBufferObject_cl(buffer);
  haze->AddRef();
  haze->SetOrder(SceneRenderLoop::kOrderHaze);
  const std::vector<std::string> passes = RenderedPasses();
  // Looks for the one pass instead of comparing the whole list, so changes elsewhere in the order
  // don't break this test.
  bool distorted = false;
  for (const std::string& p : passes)
    if (p == "RenderMeshBufferObjectsWithShader " + std::to_string(SceneRenderLoop::kOrderHaze)) distorted = true;
  EXPECT_TRUE(distorted);
  haze->Release();
  buffer->Release();
}

// The blended parts of the entities in view are drawn after the opaque ones, the farthest from
// the camera first; entities as far as each other keep their order from frame to frame.
TEST_F(SceneRenderLoopTest, BlendedPartsAreDrawnBackToFrontInAStableOrder) {
  const VisVector_cl eye(0, -2000, 0);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  // In slot order: near, far, middle, and two as far as each other.
  const float ys[] = {-1500, 1500, 0, 600, 600};
  // Seen from y = -2000 the distances are 500, 3500, 2000 and twice about 2617 (300 across, 2600
  // ahead). Farthest first, that gives slots 1, 3, 4, 2, 0, with the equal pair in slot order.
  const float xs[] = {0, 0, 0, -300, 300};
  std::vector<VisBaseEntity_cl*> boxes;
  for (int i = 0; i < 5; ++i) {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(xs[i], ys[i], 0), nullptr,
                                                    Fixture("box.v3o").c_str());
    ASSERT_TRUE(e != nullptr && e->GetModel() != nullptr && e->GetModel()->GetSurfaceCount() > 0);
    boxes.push_back(e);
  }
  // The model's surfaces are shared: every box is blended.
  for (int s = 0; s < boxes[0]->GetModel()->GetSurfaceCount(); ++s)
    boxes[0]->GetModel()->GetSurface(s)->m_iTransparency = VIS_TRANSP_ALPHA;
  const std::vector<const void*> expected = {boxes[1], boxes[3], boxes[4], boxes[2], boxes[0]};
  // Each frame gets fresh statistics, so its order is compared by itself; a tie broken differently
  // in the second frame would show there.
  for (int frame = 0; frame < 2; ++frame) {
    VisCore::Get().m_Stats = VisRenderStats_t();
    VisRenderContext_cl::GetMainRenderContext()->RenderScene();
    EXPECT_EQ(VisCore::Get().m_Stats.blendedOrder, expected) << "frame " << frame;
  }
  // The surfaces belong to the shared model, so they are made opaque again while the boxes still
  // give access to it.
  for (int s = 0; s < boxes[0]->GetModel()->GetSurfaceCount(); ++s)
    boxes[0]->GetModel()->GetSurface(s)->m_iTransparency = VIS_TRANSP_NONE;
  for (VisBaseEntity_cl* e : boxes) Vision::Game.RemoveEntity(e);
}

TEST_F(SceneRenderLoopTest, TheCountsFollowTheLiveObjects) {
  // The checks are relative to these counts, so objects that exist already don't matter.
  const int objects = CountMeshBufferObjects(), visibility = CountVisibilityObjects();
  VisMeshBuffer_cl* buffer = NewTriangleBuffer();
  auto* object = new VisMeshBufferObject_cl(buffer);
  object->AddRef();
  auto* box = new VisVisibilityObject_cl();
  box->AddRef();
  EXPECT_EQ(CountMeshBufferObjects(), objects + 1);
  EXPECT_EQ(CountVisibilityObjects(), visibility + 1);
  // Drops the test's references, the box and the object first, then the buffer the object was
  // built on. Both counts must then be back where they began.
  box->Release();
  object->Release();
  buffer->Release();
  EXPECT_EQ(CountMeshBufferObjects(), objects);
  EXPECT_EQ(CountVisibilityObjects(), visibility);
}

}  // namespace
