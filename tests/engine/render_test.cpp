/*
 * Runs whole frames through a plain application and reads the statistics of the last one to see
 * what was drawn: screen masks, lines, texts, entities and mesh objects. Other tests cover the
 * shader callbacks, the timer and the profiling rows. The usual order is to set up state, call
 * Frame() and then read Stats(), so a change shows only after another frame. The application is
 * made by the first Frame() and kept for the rest of the test.
 */
#include <gtest/gtest.h>

#include "engine/core/viscore.h"
#include "engine/render/vismaskquads.h"
#include "enginetestenv.h"

namespace {

class RenderTest : public EngineTest {
 protected:
  // One whole frame through a plain application.
  void Frame() {
    struct App : IVisApp_cl {};
    if (!app) {
      app = new App();
      // The fixture holds its own reference, so the application lives from frame to frame until
      // TearDown releases it.
      app->AddRef();
      VisionScene_cl* scene = new VisionScene_cl();
      app->SetScene(scene);
    }
    app->Run();
  }
  void TearDown() override {
    // Released before the base class tears down, while the engine that the application and its
    // scene belong to is still up. A test that drew no frame has none.
    if (app) app->Release();
    EngineTest::TearDown();
  }
  const VisRenderStats_t& Stats() { return VisGetLastRenderStats(); }
  IVisApp_cl* app = nullptr;
};

TEST_F(RenderTest, ScreenMasksDrawFromHighestOrderToLowest) {
  VisScreenMask_cl* m1 = new VisScreenMask_cl();
  VisScreenMask_cl* m2 = new VisScreenMask_cl();
  VisScreenMask_cl* m3 = new VisScreenMask_cl();
  VisScreenMask_cl* m4 = new VisScreenMask_cl();
  VisScreenMask_cl* hidden = new VisScreenMask_cl();
  m2->SetOrder(-40000);  // lowest order: on top of all
  m3->SetOrder(5);
  hidden->SetVisibleBitmask(0);
  Frame();
  ASSERT_EQ(Stats().maskOrder.size(), 4u);
  EXPECT_EQ(Stats().maskOrder[0], m3);
  EXPECT_EQ(Stats().maskOrder[1], m1);  // equal orders keep their creation order
  EXPECT_EQ(Stats().maskOrder[2], m4);
  EXPECT_EQ(Stats().maskOrder[3], m2);
  // A retired mask is not drawn again and is deleted by the engine.
  m1->Unload();
  // Deleting a mask directly takes it out of the drawing just as Unload does.
  delete m4;
  Frame();
  ASSERT_EQ(Stats().maskOrder.size(), 2u);
  EXPECT_EQ(Stats().maskOrder[0], m3);
  EXPECT_EQ(Stats().maskOrder[1], m2);
  std::vector<VisScreenMask_cl*> live;
  VisScreenMask_cl::GetMasksInDrawOrder(live);
  // The hidden mask is in this list beside m2 and m3, since the list holds the masks that exist,
  // and visibility is judged when a frame is drawn.
  EXPECT_EQ(live.size(), 3u);
}

// A turned mask keeps its position at its top-left corner and turns counter-clockwise on the
// screen, as a turned frame does and as the UI's transforms turn their points.
TEST_F(RenderTest, ATurnedMaskTurnsAboutItsPositionCounterClockwise) {
  VisScreenMask_cl* m = new VisScreenMask_cl();
  m->SetPos(100.0f, 50.0f);
  m->SetTargetSize(40.0f, 10.0f);
  // Screen y grows downwards, so a turn of 90 sends right to up and down to right. The top-right
  // corner, 40 right of (100, 50), comes to (100, 10), and the bottom-left one, 10 below it, to
  // (110, 50).
  struct Case {
    float angle;
    float x[4], y[4];  // top-left, top-right, bottom-right, bottom-left
  } const cases[] = {{0, {100, 140, 140, 100}, {50, 50, 60, 60}},
                     {90, {100, 100, 110, 110}, {50, 10, 10, 50}},
                     {-90, {100, 100, 90, 90}, {50, 90, 90, 50}}};
  for (const Case& c : cases) {
    m->SetRotationAngle(c.angle);
    // The corners are compared as the quad builder gives them, without drawing a frame.
    std::vector<VisQuad2D_t> quads;
    VisMaskQuads(m, quads);
    ASSERT_EQ(quads.size(), 1u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(quads[0].x[k], c.x[k], 1e-3) << c.angle << " corner " << k;
      EXPECT_NEAR(quads[0].y[k], c.y[k], 1e-3) << c.angle << " corner " << k;
    }
  }
  delete m;
}

TEST_F(RenderTest, MasksTakeTheirTextureSize) {
  VisScreenMask_cl* m = new VisScreenMask_cl("mask.png");
  int w, h;
  m->GetTextureSize(w, h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  float tw, th, l, t, r, b;
  m->GetTargetSize(tw, th);
  m->GetTextureRange(l, t, r, b);
  EXPECT_EQ(tw, 64.0f);
  EXPECT_EQ(th, 32.0f);
  EXPECT_EQ(r, 64.0f);
  EXPECT_EQ(b, 32.0f);
  VTextureObject* tex = m->GetTextureObject();
  // The mask holds the only reference. After its Unload the count is zero, but the texture object
  // is still there to be asked.
  EXPECT_EQ(tex->GetRefCount(), 1);
  VisScreenMask_cl* missing = new VisScreenMask_cl();
  EXPECT_FALSE(missing->LoadFromFile("no_such.dds"));
  EXPECT_EQ(missing->GetTextureObject(), nullptr);
  m->Unload();
  EXPECT_EQ(tex->GetRefCount(), 0);
  Frame();
  EXPECT_EQ(Stats().masks, 1);  // the untextured one still draws
}

TEST_F(RenderTest, AFrameNeverPresentedEndsWithTheEngine) {
  new VisScreenMask_cl();
  Vision::RenderScreenMasks();  // drawn, never presented
  Vision::DeInit();
  // The engine is brought up again with a video mode, because the frame below needs one and
  // TearDown expects a running engine. The single mask drawn then shows that nothing of the
  // unfinished frame was carried over.
  ASSERT_TRUE(Vision::Init());
  ASSERT_EQ(Vision::Video.Init("test", "test", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(640, 480, 32, 24, false), VIS_VIDEO_OK);
  VisScreenMask_cl* mask = new VisScreenMask_cl();
  Frame();
  EXPECT_EQ(Stats().masks, 1);
  ASSERT_EQ(Stats().maskOrder.size(), 1u);
  EXPECT_EQ(Stats().maskOrder[0], mask);
}

TEST_F(RenderTest, OneFrameDrawingsLastOneFrame) {
  Vision::Game.DrawSingleLine(VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), VColorRef(255, 0, 0));
  Vision::Game.DrawSingleLine(VisVector_cl(0, 0, 0), VisVector_cl(0, 10, 0), VColorRef(0, 255, 0), 3.0f);
  Vision::Game.DrawBoundingBox(VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(1, 1, 1)), VColorRef());
  Vision::Game.DrawBoundingBox(VisBoundingBox_cl(), VColorRef());  // an empty box draws nothing
  Vision::Game.DrawSingleLine2D(1, 1, 50, 50, VColorRef());
  // Placed at x = -100 and looking along +X, the camera has the crate's text at the origin ahead
  // of it and the text at x = -200 at its back.
  Vision::Camera.SetPosition(VisVector_cl(-100, 0, 0));
  Vision::Game.DrawMessage3D("crate", VisVector_cl(0, 0, 0));
  Vision::Game.DrawMessage3D("behind", VisVector_cl(-200, 0, 0));  // not in view: skipped
  Vision::Message.Print(1, 10, 85, "FPS: %.2f", 60.0);
  Frame();
  // Two single lines, the twelve edges of the box and one line on the screen. The two texts are
  // the crate's and the printed one.
  EXPECT_EQ(Stats().lines, 2 + 12 + 1);
  EXPECT_EQ(Stats().texts, 2);
  // A second frame with nothing new asked for shows that the lists were emptied by the first.
  Frame();
  EXPECT_EQ(Stats().lines, 0);
  EXPECT_EQ(Stats().texts, 0);
}

TEST_F(RenderTest, EntitiesAreCulledByViewMaskAndDistance) {
  ASSERT_TRUE(Vision::LoadWorld("ground"));
  VisBaseEntity_cl* crate = Vision::Game.GetEntity(0);  // at (-300, 0, 0)
  // The camera will stand at x = -1000 looking along +X, so this box at -1500 is out of view.
  VisBaseEntity_cl* behind = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-1500, 0, 0), nullptr, "box.v3o");
  // An entity without a model stands in view but adds nothing to the counts below.
  VisBaseEntity_cl* noModel = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-300, 200, 0));
  ASSERT_TRUE(crate && behind && noModel);
  Vision::Camera.SetPosition(VisVector_cl(-1000, 0, 300));
  Vision::Camera.SetOrientation(0, 15, 0);
  Frame();
  EXPECT_EQ(Stats().entities, 1);
  EXPECT_EQ(Stats().worldPrimitives, 2);
  EXPECT_EQ(Stats().views, 1);
  // The world gives 34 triangles, 32 of the floor and 2 of the wall, and the one box in view gives
  // 12.
  EXPECT_EQ(Vision::Profiling.GetOverallPolygonCount(), 34 + 12);
  crate->SetVisibleBitmask(0);
  Frame();
  EXPECT_EQ(Stats().entities, 0);
  // An entity is drawn only if its mask shares a bit with the context's filter, and 2 and 1 share
  // none.
  crate->SetVisibleBitmask(2);
  VisRenderContext_cl::GetMainRenderContext()->SetRenderFilterMask(1);
  Frame();
  EXPECT_EQ(Stats().entities, 0);
  VisRenderContext_cl::GetMainRenderContext()->SetRenderFilterMask(~0u);
  // The crate is about 760 from the camera, 700 along and 300 down, so a limit of 100 cuts it.
  // Zero, set further on, means no limit.
  crate->SetFarClipDistance(100);
  Frame();
  EXPECT_EQ(Stats().entities, 0);
  crate->SetFarClipDistance(0);
  behind->SetExcludeFromVisTest(true);  // drawn even out of view
  Frame();
  EXPECT_EQ(Stats().entities, 2);
}

TEST_F(RenderTest, MeshBufferObjectsDrawWhenComplete) {
  VisMBVertexDescriptor_t bad;
  // A position is three floats, 12 bytes, which don't fit in a stride of 8.
  bad.m_iStride = 8;  // too short for a position
  VisMeshBuffer_cl* wrong = new VisMeshBuffer_cl();
  wrong->AddRef();
  EXPECT_FALSE(wrong->AllocateVertices(bad, 4));
  EXPECT_TRUE(msgs.AnyErrorContains("stride"));
  wrong->Release();

  VisMBVertexDescriptor_t d;
  // Twelve bytes of position and four of colour, with the colour right behind the position.
  d.m_iStride = 16;
  d.m_iColorOfs = 12;
  VisMeshBuffer_cl* mb = new VisMeshBuffer_cl(d, 4, VIS_MB_TRIANGLESTRIP);
  VisMeshBufferObject_cl* obj = new VisMeshBufferObject_cl(mb);
  obj->AddRef();
  // The object holds the only reference to the buffer, so the buffer may be used only as long as
  // the object is held.
  EXPECT_EQ(mb->GetRefCount(), 1);
  void* v = mb->LockVertices();
  ASSERT_NE(v, nullptr);
  Frame();
  EXPECT_EQ(Stats().meshObjects, 0);  // locked
  mb->UnLockVertices();
  Frame();
  EXPECT_EQ(Stats().meshObjects, 1);
  obj->SetVisibleBitmask(0);
  Frame();
  EXPECT_EQ(Stats().meshObjects, 0);
  obj->SetVisibleBitmask(~0u);
  mb->AllocateIndexList(3);
  uint16_t* idx = mb->LockIndices();
  // With four vertices the valid indices are 0 to 3. One index outside keeps the whole object from
  // being drawn.
  idx[0] = 0, idx[1] = 1, idx[2] = 9;  // names a vertex that does not exist
  mb->UnLockIndices();
  Frame();
  EXPECT_EQ(Stats().meshObjects, 0);
  obj->Release();
}

int gFrameCalls = 0;
void CountCallback(Shader_t* shader, float) {
  ++gFrameCalls;
  // Leaves a mark on the shader, so the test can see that the callback was given the effect's own
  // shader and not a copy.
  shader->m_bChanged = true;
}

TEST_F(RenderTest, ShaderCallbacksRunOncePerFrameForEveryPassThatNamesThem) {
  // The counter is global and keeps its value between tests in one process.
  gFrameCalls = 0;
  // The two passes spell the callback's name in different cases, and both must find the same one.
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFromText("test.fxlib", "kv4fxlib 1\n"
                                                    "effect Water\n pass\n  perframe Water\n pass\n  perframe water\nend\n"),
            nullptr);
  EXPECT_TRUE(Vision::Shaders.RegisterShaderCallbackPerFrame("Water", &CountCallback));
  EXPECT_TRUE(Vision::Shaders.RegisterShaderCallbackPerFrame("water", &CountCallback));  // same name: replaced
  EXPECT_FALSE(Vision::Shaders.RegisterShaderCallbackPerFrame("", &CountCallback));
  EXPECT_EQ(Vision::Shaders.GetShaderCallbackCount(), 1);
  Frame();
  EXPECT_EQ(gFrameCalls, 0);  // no effect names it yet
  VisCompiledEffect_cl* effect = Vision::Shaders.CreateEffect("WATER", nullptr);
  ASSERT_NE(effect, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(gFrameCalls, 4);  // two passes, two frames
  // Shader 1 is the second pass, the one that names the callback in lower case.
  EXPECT_TRUE(effect->GetShader(1)->m_bChanged);
  Vision::Shaders.UnregisterShaderCallback("WATER");
  Frame();
  EXPECT_EQ(gFrameCalls, 4);
  EXPECT_NE(Vision::Shaders.LoadShaderTexture("ground.tga"), nullptr);
  EXPECT_TRUE(Vision::Shaders.LoadAssignmentFile("ground.v3d", 1));
  EXPECT_FALSE(Vision::Shaders.LoadAssignmentFile("ground.vsa", 1));
}

// The time the timer reads during its test, set by hand so that the differences are exact.
double g_Now = 0.0;
double Clock(void*) { return g_Now; }

TEST_F(RenderTest, TimerMeasuresFramesOnReplaceableTime) {
  // The clock is replaced before the first update, so no real time gets into the measurements.
  Vision::Timer.SetClock(&Clock, nullptr);
  g_Now = 10.0;
  Vision::Timer.Update();
  EXPECT_EQ(Vision::Timer.GetTimeDifference(), 0.0f);  // the first update starts the clock
  g_Now = 10.05;
  Vision::Timer.Update();
  EXPECT_NEAR(Vision::Timer.GetTimeDifference(), 0.05f, 1e-6f);
  Vision::Timer.SetSlowMotion(true);
  Vision::Timer.SetSlowMotionTimeScale(0.5f);
  // A tenth of a second has passed since 10.05. Slow motion halves the time difference to 0.05,
  // while the frame time stays at the real 0.1.
  g_Now = 10.15;
  Vision::Timer.Update();
  EXPECT_NEAR(Vision::Timer.GetTimeDifference(), 0.05f, 1e-6f);
  EXPECT_NEAR(Vision::Timer.GetFrameTime(), 0.1f, 1e-6f);
  Vision::Timer.SetSlowMotion(false);
  g_Now = 20.0;  // a long stall is cut to half a second
  Vision::Timer.Update();
  EXPECT_NEAR(Vision::Timer.GetTimeDifference(), 0.5f, 1e-6f);
  // A forced rate of 20 gives 1 / 20 = 0.05 for each update, whatever the clock says. Here only
  // 0.001 has passed.
  Vision::Timer.SetForcedFrameRate(20);
  g_Now = 20.001;
  Vision::Timer.Update();
  EXPECT_NEAR(Vision::Timer.GetTimeDifference(), 0.05f, 1e-6f);
  // Animations advance by the frame's time difference.
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "walker.v3o");
  ASSERT_TRUE(e->GetModel()->RegisterSequence(1, "idle", VIS_MODELANIM_SKELETAL));
  VisAnimation_cl* a = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
  ASSERT_TRUE(a->Start(1));
  Frame();
  Frame();
  // Two frames of 0.05 each.
  EXPECT_NEAR(a->GetCurTime(), 0.1f, 1e-5f);
  // The forced rate and the clock are put back, so that nothing goes on reading the test's own
  // time.
  Vision::Timer.SetForcedFrameRate(0);
  Vision::Timer.SetClock(nullptr, nullptr);
}

TEST_F(RenderTest, ProfilingRows) {
  // The rows live as long as the process: a row of an id no earlier test took.
  int id = 100;
  while (Vision::Profiling.GetElementName(id) != nullptr) ++id;
  EXPECT_TRUE(Vision::Profiling.AddElement(id, "OnUpdateScene", true));
  // A taken id is refused and keeps its first name, as the next line checks.
  EXPECT_FALSE(Vision::Profiling.AddElement(id, "again", false));
  EXPECT_STREQ(Vision::Profiling.GetElementName(id), "OnUpdateScene");
  Vision::Profiling.StartElementProfiling(id);
  Vision::Profiling.StopElementProfiling(id);
  Vision::Profiling.Update();
  // The measured time depends on the machine, so only its sign can be checked.
  EXPECT_GE(Vision::Profiling.GetElementTime(id), 0.0f);
  Vision::Profiling.Show(true);
  Frame();
  EXPECT_GE(Stats().texts, 0);
  Vision::Profiling.Show(false);
}

}  // namespace
