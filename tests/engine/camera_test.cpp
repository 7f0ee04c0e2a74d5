#include <gtest/gtest.h>

#include <cmath>

#include "enginetestenv.h"

namespace {

class CameraTest : public EngineTest {
 protected:
  bool Project(const VisVector_cl& p) { return Vision::Game.Project2D(p, x, y); }
  float x = -1, y = -1;
};

// 640 x 480, perspective 160: 90 degrees across, 2 * atan(0.75) = 73.74 degrees up and down.
TEST_F(CameraTest, ProjectionMatchesHandComputedPixels) {
  float fx, fy;
  Vision::Renderer.GetFinalFOV(fx, fy);
  EXPECT_NEAR(fx, 90.0f, 1e-4f);
  EXPECT_NEAR(fy, 73.7398f, 1e-3f);
  Vision::Camera.SetPosition(VisVector_cl(0, 0, 0));
  Vision::Camera.SetRotationMatrix(VisMatrix3x3_cl());  // looking along +x, +y left, +z up
  struct Case {
    VisVector_cl p;
    float x, y;
  } cases[] = {
      {{100, 0, 0}, 320, 240},    {{100, 100, 0}, 0, 240},   {{100, -50, 0}, 480, 240},
      {{100, 0, 75}, 320, 0},     {{200, 0, -75}, 320, 360}, {{50, -100, 0}, 960, 240},  // off screen, still projected
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Project(c.p)) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(x, c.x, 1e-3f) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(y, c.y, 1e-3f) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
  x = y = -7;
  EXPECT_FALSE(Project(VisVector_cl(-100, 0, 0)));  // behind
  EXPECT_FALSE(Project(VisVector_cl(0, 50, 0)));    // beside, at depth 0
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);

  // A narrower view through a larger perspective value.
  Vision::Renderer.SetPerspective(320);
  Vision::Renderer.GetFinalFOV(fx, fy);
  EXPECT_NEAR(fx, 53.1301f, 1e-3f);
  ASSERT_TRUE(Project(VisVector_cl(100, 50, 0)));
  EXPECT_NEAR(x, 0.0f, 1e-3f);
}

TEST_F(CameraTest, CameraFollowsItsEntityAndSwitches) {
  VisBaseEntity_cl* a = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(1000, 0, 0));
  VisBaseEntity_cl* b = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 500));
  a->SetOrientation(180, 0, 0);  // looking along -x: -y is on the left
  b->SetOrientation(0, 90, 0);   // looking straight down
  Vision::Camera.AttachToEntity(a);
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), a);
  ASSERT_TRUE(Project(VisVector_cl(900, 0, 0)));
  EXPECT_NEAR(x, 320.0f, 1e-3f);
  ASSERT_TRUE(Project(VisVector_cl(900, -100, 0)));
  EXPECT_NEAR(x, 0.0f, 1e-3f);
  // The camera follows the entity at once.
  a->SetPosition(800, 0, 0);
  EXPECT_FALSE(Project(VisVector_cl(900, 0, 0)));
  EXPECT_TRUE(Vision::Camera.GetPosition().IsEqual(VisVector_cl(800, 0, 0), 0));

  Vision::Camera.AttachToEntity(b, VisVector_cl(0, 0, 100));  // an offset in the entity's frame
  EXPECT_TRUE(Vision::Camera.GetPosition().IsEqual(VisVector_cl(100, 0, 500), 1e-3f));
  Vision::Camera.AttachToEntity(b);
  ASSERT_TRUE(Project(VisVector_cl(0, 0, 0)));
  EXPECT_NEAR(x, 320.0f, 1e-3f);
  EXPECT_NEAR(y, 240.0f, 1e-3f);
  ASSERT_TRUE(Project(VisVector_cl(900, 0, 0)));  // seen from above now: far off the top edge
  EXPECT_LT(y, 0.0f);

  // Removing the entity detaches the camera, which keeps the last view.
  Vision::Game.RemoveEntity(b);
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), nullptr);
  EXPECT_TRUE(Vision::Camera.GetPosition().IsEqual(VisVector_cl(0, 0, 500), 1e-3f));
  ASSERT_TRUE(Project(VisVector_cl(0, 0, 0)));
  EXPECT_NEAR(y, 240.0f, 1e-3f);
  // Detaching by hand keeps the view too.
  Vision::Camera.AttachToEntity(a);
  Vision::Camera.AttachToEntity(nullptr);
  EXPECT_TRUE(Vision::Camera.GetPosition().IsEqual(VisVector_cl(800, 0, 0), 1e-3f));
  EXPECT_TRUE(Vision::Camera.GetRotationMatrix().IsEqual(a->GetRotationMatrix(), 1e-6f));
}

TEST_F(CameraTest, ContextsHaveTheirOwnViewportFieldOfViewAndClipPlanes) {
  VisRenderContext_cl* ctx = new VisRenderContext_cl();
  ctx->AddRef();
  ctx->SetViewport(100, 50, 200, 100);
  ctx->SetFOV(60, 30);
  float fx, fy;
  ctx->GetFinalFOV(fx, fy);
  EXPECT_EQ(fx, 60.0f);
  EXPECT_EQ(fy, 30.0f);
  ctx->GetCamera()->SetPosition(VisVector_cl(0, 0, 0));
  ASSERT_TRUE(ctx->Project2D(VisVector_cl(10, 0, 0), x, y));
  EXPECT_NEAR(x, 200.0f, 1e-3f);
  EXPECT_NEAR(y, 100.0f, 1e-3f);
  const float t = std::tan(VisMath_cl::DegToRad(30.0f));
  ASSERT_TRUE(ctx->Project2D(VisVector_cl(10, 10 * t, 0), x, y));
  EXPECT_NEAR(x, 100.0f, 1e-3f);
  // Points nearer than the near plane do not project.
  ctx->SetClipPlanes(20, 1000);
  EXPECT_FALSE(ctx->Project2D(VisVector_cl(10, 0, 0), x, y));
  float n, f;
  ctx->GetClipPlanes(n, f);
  EXPECT_EQ(n, 20.0f);
  EXPECT_EQ(f, 1000.0f);
  // Without its own values a context takes the renderer's.
  VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
  main->GetClipPlanes(n, f);
  EXPECT_EQ(n, Vision::Renderer.GetNearPlane());
  EXPECT_EQ(f, Vision::Renderer.GetFarPlane());
  EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), main);
  ctx->Activate();
  EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), ctx);
  main->Activate();
  ctx->Release();
}

TEST_F(CameraTest, ApplicationRunsExtraContextsInSlotOrder) {
  struct CountingScene : VisionScene_cl {
    std::vector<VisRenderContext_cl*> seen;
    void OnRenderScene() override { seen.push_back(VisRenderContext_cl::GetCurrentContext()); }
  };
  struct App : IVisApp_cl {};
  App* app = new App();
  app->AddRef();
  CountingScene* scene = new CountingScene();
  app->SetScene(scene);
  VisRenderContext_cl* c1 = new VisRenderContext_cl();
  VisRenderContext_cl* c5 = new VisRenderContext_cl();
  VisRenderContext_cl* c9 = new VisRenderContext_cl();
  app->SetContext(5, c5);
  app->SetContext(1, c1);
  app->SetContext(9, c9, false);  // present but switched off
  EXPECT_EQ(app->GetNumExtraContexts(), 3);
  EXPECT_EQ(app->GetContextMask(), (1u << 1) | (1u << 5));
  app->RenderExtraContexts();
  ASSERT_EQ(scene->seen.size(), 2u);
  EXPECT_EQ(scene->seen[0], c1);
  EXPECT_EQ(scene->seen[1], c5);
  scene->seen.clear();
  app->SetReverseContextOrder(true);
  app->RenderExtraContexts();
  ASSERT_EQ(scene->seen.size(), 2u);
  EXPECT_EQ(scene->seen[0], c5);
  // One whole frame: the extra contexts, then the main context.
  scene->seen.clear();
  Vision::SetApplication(app);
  const long frames = Vision::Video.GetFrameCount();  // counted since the process started
  EXPECT_TRUE(app->Run());
  ASSERT_EQ(scene->seen.size(), 3u);
  EXPECT_EQ(scene->seen[2], VisRenderContext_cl::GetMainRenderContext());
  EXPECT_EQ(Vision::Video.GetFrameCount(), frames + 1);
  Vision::SetApplication(nullptr);
  app->Release();
}

}  // namespace
