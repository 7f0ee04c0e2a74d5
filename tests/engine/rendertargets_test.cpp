// Render targets and copies, screen-mask frame lists, visibility objects, render contexts with
// loops, mesh-buffer channels and the 2-D batch, on the null backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/visapp.h"
#include "engine/core/viscore.h"
#include "engine/render/visdraw2d.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistexturemanager.h"
#include "engine/scene/visionscene.h"
#include "engine/render/visvisibilityobject.h"
#include "enginetestenv.h"

namespace {

using RenderTargetTest = EngineTest;

// The cases fit a 640 by 480 screen. A rectangle that partly overlaps it is cut and copied, so the
// 1024 by 512 one succeeds and the one at (-10, -10) keeps 90 by 90 pixels. One that merely
// touches an edge is refused: x = 640 starts just past the last column, and x = -100 with width
// 100 ends at column -1.
TEST_F(RenderTargetTest, CopiesAreClippedToTheScreen) {
  VTextureObject* t = Vision::TextureManager.CreateEmpty2DTextureObject("Copy", 1024, 512);
  ASSERT_NE(t, nullptr);
  VisCore& core = VisCore::Get();
  // Taken as a baseline because the counter belongs to the shared core; only the difference is
  // compared below.
  const int before = core.m_Stats.copies;
  struct {
    int x, y, w, h;
    bool copied;
  } cases[] = {{0, 0, 1024, 512, true}, {-10, -10, 100, 100, true}, {640, 0, 10, 10, false},
               {0, 480, 10, 10, false}, {-100, 0, 100, 10, false}, {0, 0, 0, 10, false}};
  int copies = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Vision::Renderer.CopyToTexture(t, c.x, c.y, c.w, c.h), c.copied) << c.x << "," << c.y;
    if (c.copied) ++copies;
  }
  // Two of the six cases copy, so refused or empty rectangles must leave the counter alone.
  EXPECT_EQ(core.m_Stats.copies - before, copies);
  EXPECT_TRUE(t->IsRenderTarget()) << "a copied-into texture becomes a copy target";
  EXPECT_FALSE(Vision::Renderer.CopyToTexture(nullptr, 0, 0, 10, 10));
}

TEST_F(RenderTargetTest, PBuffersAreColourOrDepthTargets) {
  VisPBufferConfig_t config;
  config.m_iWidth = config.m_iHeight = 256;
  // The same config is reused for three creations, with one field changed before each of the later
  // two. The depth flag alone decides the kind of target.
  config.m_bDepthTexture = true;
  VTextureObject* depth = Vision::TextureManager.CreatePBuffer("Depth", config, nullptr);
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->GetRenderTargetKind(), VTextureObject::TARGET_DEPTH);
  config.m_bDepthTexture = false;
  VTextureObject* colour = Vision::TextureManager.CreatePBuffer("Colour", config, nullptr);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->GetRenderTargetKind(), VTextureObject::TARGET_COLOR);
  // The height is still 256 here, so a single zero dimension is enough for creation to fail with
  // null.
  config.m_iWidth = 0;
  EXPECT_EQ(Vision::TextureManager.CreatePBuffer("None", config, nullptr), nullptr);
}

// A render loop that records the context it ran in.
class RecordingLoop : public IVisRenderLoop_cl {
 public:
  // Reads the current context while the loop runs, so the recorded target shows which context was
  // active during the call, not which one the loop was attached to.
  void OnDoRenderLoop(void* userData) override {
    ++runs;
    user = userData;
    target = VisRenderContext_cl::GetCurrentContext()->GetRenderTarget();
    Vision::RenderLoopHelper.ClearScreen();
  }
  int runs = 0;
  void* user = nullptr;
  VTextureObject* target = nullptr;
};

TEST_F(RenderTargetTest, ExtraContextsRenderIntoTheirTargetsWithTheirLoops) {
  VisPBufferConfig_t config;
  config.m_iWidth = config.m_iHeight = 128;
  VTextureObject* target = Vision::TextureManager.CreatePBuffer("Target", config, nullptr);
  auto* app = new IVisApp_cl();
  // The test holds its own references to the application and the context, because it still uses
  // both after they are set and detached, and gives them back at the end.
  app->AddRef();
  Vision::SetApplication(app);
  app->SetScene(new VisionScene_cl());
  auto* ctx = new VisRenderContext_cl(nullptr, 30, 30, 128, 128, 1, 1000, 4);
  ctx->AddRef();
  ctx->SetRenderTarget(0, target);
  auto* loop = new RecordingLoop();
  ctx->SetRenderLoop(loop);
  // Only the address matters: the loop must receive the same pointer that was set as user data.
  int marker = 0;
  ctx->SetUserData(&marker);
  app->SetContext(3, ctx, true);
  // One context in slot 3 counts as one, so the result is the number of filled slots and not the
  // highest index.
  EXPECT_EQ(app->GetNumExtraContexts(), 1);
  const long rendered = target->m_iRenderedCount;
  app->RenderExtraContexts();
  EXPECT_EQ(loop->runs, 1);
  EXPECT_EQ(loop->user, &marker);
  EXPECT_EQ(loop->target, target);
  EXPECT_EQ(target->m_iRenderedCount, rendered + 1);
  // Compared as an absolute value, unlike the rendered count above, so nothing earlier in this
  // test may render into a target.
  EXPECT_EQ(VisCore::Get().m_Stats.targetViews, 1);
  // A zero mask turns off slot 3 while its context stays set, so the second call must leave the
  // run count at 1.
  app->SetContextMask(0);
  app->RenderExtraContexts();
  EXPECT_EQ(loop->runs, 1) << "a disabled slot is not rendered";
  app->ReleaseContexts();
  app->SetScene(nullptr);
  Vision::SetApplication(nullptr);
  app->Release();
  ctx->Release();
}

TEST_F(RenderTargetTest, FrameListsDrawOneQuadPerFrame) {
  auto* mask = new VisScreenMask_cl("mask.png");
  std::vector<VisScreenMaskFrame_t> frames(3);
  std::vector<VisScreenMaskFrameEntry_t> entries(3);
  for (int i = 0; i < 3; ++i) {
    frames[size_t(i)].x = float(i * 10);
    frames[size_t(i)].width = frames[size_t(i)].height = 8;
    frames[size_t(i)].texWidth = frames[size_t(i)].texHeight = 4;
    frames[size_t(i)].flags[0] = i == 1 ? 0 : 1;  // the second frame is not drawn
    // Entries point into the frames vector, which is sized up front; growing it after this would
    // leave the pointers dangling.
    entries[size_t(i)].frame = &frames[size_t(i)];
  }
  mask->SetFrames(entries.data(), 3);
  Vision::RenderScreenMasks();
  // Flags are 1, 0, 1 for the three frames, so two are drawn.
  EXPECT_EQ(VisCore::Get().m_Stats.maskFrames, 2);
  mask->DeleteFrames();
  EXPECT_EQ(mask->GetFrames(), nullptr);
  mask->Unload();
  EXPECT_FALSE(VisScreenMask_cl::IsLive(mask));
}

// A mask is live from its making until it is unloaded or deleted; the others stay live.
TEST_F(RenderTargetTest, AMaskIsLiveUntilItIsUnloadedOrDeleted) {
  std::vector<VisScreenMask_cl*> masks;
  for (int i = 0; i < 3; ++i) masks.push_back(new VisScreenMask_cl());
  for (VisScreenMask_cl* m : masks) EXPECT_TRUE(VisScreenMask_cl::IsLive(m));
  EXPECT_FALSE(VisScreenMask_cl::IsLive(nullptr));
  masks[0]->Unload();
  EXPECT_FALSE(VisScreenMask_cl::IsLive(masks[0]));
  // The address is kept only as a lookup key. IsLive must answer without reading through it, and
  // no mask may be made between the delete and the check, since it could reuse the address.
  const VisScreenMask_cl* deleted = masks[1];
  delete masks[1];
  EXPECT_FALSE(VisScreenMask_cl::IsLive(deleted));
  EXPECT_TRUE(VisScreenMask_cl::IsLive(masks[2]));
  std::vector<VisScreenMask_cl*> drawn;
  VisScreenMask_cl::GetMasksInDrawOrder(drawn);
  // Counts single pointers instead of checking the list's size, so other masks in the list do not
  // disturb the result.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), masks[2]), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), masks[0]), 0);
  delete masks[2];
  VisScreenMask_cl::DeleteRetired();
}

TEST_F(RenderTargetTest, MasksOverRenderTargetsShowThemTheRightWayUp) {
  VTextureObject* t = Vision::TextureManager.CreateEmpty2DTextureObject("Grab", 256, 256);
  // Marks the texture as a copy target directly, so no copy from the screen is needed.
  t->SetRenderTargetKind(VTextureObject::TARGET_COPY);
  auto* mask = new VisScreenMask_cl();
  mask->SetTextureObject(t);
  float l, top, r, b;
  mask->GetTextureRange(l, top, r, b);
  // The vertical range runs from 256 down to 0, in texels, which flips the picture: a copied
  // texture has its rows from the bottom.
  EXPECT_FLOAT_EQ(top, 256);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_TRUE(mask->UpdateMask());
  mask->Unload();
}

TEST_F(RenderTargetTest, VisibilityObjectsAnswerForTheLastFrame) {
  auto* inView = new VisVisibilityObject_cl();
  auto* behind = new VisVisibilityObject_cl();
  inView->AddRef();
  behind->AddRef();
  VisContextCamera_cl* camera = VisRenderContext_cl::GetMainRenderContext()->GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetPosition(VisVector_cl(0, 0, 0));
  // The camera looks along +X from the origin, so the box at x 100 to 120 is ahead and the one at
  // -120 to -100 is behind.
  camera->SetRotation(VisMath_cl::MatrixLookAt(VisVector_cl(0, 0, 0), VisVector_cl(1, 0, 0)));
  inView->SetBoundingBox(VisBoundingBox_cl(VisVector_cl(100, -10, -10), VisVector_cl(120, 10, 10)));
  behind->SetBoundingBox(VisBoundingBox_cl(VisVector_cl(-120, -10, -10), VisVector_cl(-100, 10, 10)));
  int state = 0;
  EXPECT_EQ(inView->WasVisibleLastFrame(state), 1) << "visible until a test says otherwise";
  EXPECT_EQ(state, VIS_VISTEST_NONE);
  inView->SetVisTestFlags(1);
  behind->SetVisTestFlags(1);
  inView->ScheduleVisTest();
  behind->ScheduleVisTest();
  Vision::RenderLoopHelper.ClearScreen();
  Vision::RenderLoopHelper.PerformHardwareOcclusionQuery();
  EXPECT_EQ(inView->WasVisibleLastFrame(state), 1);
  EXPECT_EQ(state, VIS_VISTEST_DONE);
  EXPECT_EQ(behind->WasVisibleLastFrame(state), 0);
  // An exact count over all visibility objects, so it also fails if another one is still alive.
  EXPECT_EQ(VisVisibilityObject_cl::GetLiveCount(), 2);
  inView->Release();
  behind->Release();
  EXPECT_EQ(VisVisibilityObject_cl::GetLiveCount(), 0);
}

// A mesh-buffer object of its own that counts its renderings.
class CountingObject : public VisMeshBufferObject_cl {
 public:
  using VisMeshBufferObject_cl::VisMeshBufferObject_cl;
  void OnRender(VisRenderContext_cl* context) override {
    ++renders;
    // Passes on to the base class so that counting does not replace the normal rendering.
    VisMeshBufferObject_cl::OnRender(context);
  }
  int renders = 0;
};

TEST_F(RenderTargetTest, MeshBufferObjectsRenderByOrderGroupThroughOnRender) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 12;
  d.m_iPosOfs = 0;
  auto* buffer = new VisMeshBuffer_cl(d, 3, VIS_MB_TRIANGLELIST, 0, 1, 0, 2);
  buffer->AddRef();
  VTextureObject* channel = Vision::TextureManager.CreateEmpty2DTextureObject("Channel", 4, 4);
  buffer->SetChannelTexture(2, channel);
  EXPECT_EQ(buffer->GetChannelTexture(2), channel);
  EXPECT_EQ(buffer->GetChannelTexture(4), nullptr);
  auto* a = new CountingObject(buffer);
  auto* b = new CountingObject(buffer);
  a->AddRef();
  b->AddRef();
  a->SetOrder(8);
  b->SetOrder(32);
  VisMeshBufferObjectCollection_cl visible(0, 16);
  Vision::RenderLoopHelper.ClearScreen();
  Vision::RenderLoopHelper.GetVisibleMeshBufferObjects(visible);
  EXPECT_EQ(visible.GetNumEntries(), 2);
  // Order 8 selects only the first object; the later call with -1 selects both, which gives the
  // totals 2 and 1.
  Vision::RenderLoopHelper.RenderMeshBufferObjects(visible, 8);
  EXPECT_EQ(a->renders, 1);
  EXPECT_EQ(b->renders, 0);
  Vision::RenderLoopHelper.RenderMeshBufferObjects(visible, -1);
  EXPECT_EQ(a->renders, 2);
  EXPECT_EQ(b->renders, 1);
  a->Release();
  b->Release();
  buffer->Release();
}

TEST_F(RenderTargetTest, TheNullBackendRecordsTwoDimensionalBatches) {
  const Vis2DVertex_t quad[5] = {{-1, 1, 0, 0, VColorRef(1, 2, 3, 4)}, {-1, -1, 0, 1, VColorRef()},
                                 {1, -1, 1, 1, VColorRef()},          {1, 1, 1, 0, VColorRef()},
                                 {0, 0, 0, 0, VColorRef()}};
  Vision::Draw2D.Reset();
  Vision::Draw2D.BeginState(0, 0, 640, 480);
  Vision::Draw2D.DrawQuads(quad, 5);  // the fifth vertex makes no quad
  // Three vertices make one line and a leftover, so two are kept.
  Vision::Draw2D.DrawLines(quad, 3);
  Vision::Draw2D.EndState();
  const auto& batches = Vision::Draw2D.GetRecorded();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices.size(), 4u);
  EXPECT_EQ(batches[1].vertices.size(), 2u);
  EXPECT_EQ(batches[0].vertices[0].color.a, 4);
  // Four quad vertices and two line vertices, at 20 bytes each; dropped vertices are not counted.
  EXPECT_EQ(VisCore::Get().m_Stats.draw2DBytes, 6 * 20);
  // Ends the frame: the recorded list empties and its two batches become the last frame's, so the
  // checks on the batches have to come before this call.
  Vision::Video.UpdateScreen();
  EXPECT_TRUE(Vision::Draw2D.GetRecorded().empty());
  EXPECT_EQ(Vision::Draw2D.GetLastFrame().size(), 2u);
}

}  // namespace
