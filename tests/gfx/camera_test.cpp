// The strategy camera, the vegetation callbacks and the screen overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/registrations/renderregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/visshaderpass.h"
#include "gfx/gamecamera.h"
#include "gfx/screenoverlays.h"
#include "gfx/shadercallbacks.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Holds one camera per test, made once the graphics run.
class GameCameraTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it must be asked for here
    // before going on.
    if (HasFatalFailure()) return;
    StartGfx();
    camera = new GameCamera();
  }
  void TearDown() override {
    // Deleted before the base takes the graphics down. After an early return from SetUp the
    // pointer is still null, which delete accepts.
    delete camera;
    GfxFixture::TearDown();
  }
  // The height in the world that the camera is heading for; it is neither the zoom nor the eased
  // height.
  float Height() const {
    VisVector_cl p;
    camera->GetPosition(p);
    return p.z;
  }
  GameCamera* camera = nullptr;
};

TEST_F(GameCameraTest, ZoomsAreClampedToTheRangeAboveTheFloor) {
  // No scene and no world: the ground stays 0, the floor is the minimum height 2000.
  struct {
    float zoom;
    bool freeHeight;
    // Normally the floor of 2000 plus the zoom held to 0 to 2000, so 3000 gives 4000. With free
    // height the zoom counts from the ground and only stops at 0, so 3000 stays 3000.
    float height;
  } cases[] = {{-5, false, 2000}, {0, false, 2000}, {1000, false, 3000}, {3000, false, 4000}, {3000, true, 3000},
               {-5, true, 0}};
  for (const auto& c : cases) {
    camera->SetFreeHeight(c.freeHeight);
    camera->MoveToZoom(100, 200, c.zoom, false);
    EXPECT_FLOAT_EQ(Height(), c.height) << c.zoom << (c.freeHeight ? " free" : "");
    EXPECT_FLOAT_EQ(camera->GetCurrentHeight(), c.height) << "without keep the camera jumps";
  }
  // The last case left free height on, which would lift the floor rule tested next.
  camera->SetFreeHeight(false);
  camera->MoveTo(0, 0, 500, false);  // an absolute height below the floor
  EXPECT_FLOAT_EQ(Height(), 2000);
  // MoveTo takes a height, not a zoom: 2500 stays 2500, where MoveToZoom would end at 4000.
  camera->MoveTo(0, 0, 2500, false);
  EXPECT_FLOAT_EQ(Height(), 2500);
}

TEST_F(GameCameraTest, KeptMovesEaseTowardsTheTarget) {
  camera->SetEasing(true);
  // A jump first, so that target and eased position both start at 2000.
  camera->MoveToZoom(0, 0, 0, false);
  camera->MoveToZoom(0, 0, 1000, true);
  EXPECT_FLOAT_EQ(Height(), 3000) << "the target at once";
  VisVector_cl smoothed;
  camera->GetSmoothedPosition(smoothed);
  EXPECT_FLOAT_EQ(smoothed.z, 2000);
  // Fixes each frame at a twentieth of a second, so the 200 frames below cover ten seconds
  // whatever the machine's speed.
  Vision::Timer.SetForcedFrameRate(20);
  float previous = smoothed.z;
  for (int i = 0; i < 200; ++i) {
    Frame();
    camera->Update();
    camera->GetSmoothedPosition(smoothed);
    // The easing may stand still near its end but must not swing back.
    EXPECT_GE(smoothed.z, previous);
    previous = smoothed.z;
  }
  EXPECT_NEAR(smoothed.z, 3000, 0.001f);
  // A later jump also takes the eased zoom with it.
  camera->MoveToZoom(0, 0, 500, false);
  camera->Update();
  // The z of this position is the zoom, not the height: 500 here is 2500 in the world. An eased
  // zoom left behind at 1000 would show up in this Update.
  EXPECT_FLOAT_EQ(camera->GetPositionRef().z, 500);
  // The timer is shared by the whole program, so the forced rate must not outlast the test.
  Vision::Timer.SetForcedFrameRate(0);
}

TEST_F(GameCameraTest, APlacementInTheWorldIsWhereTheNextMoveGoesOnFrom) {
  // A flight or a cutscene puts the camera at a point of the world; the zoom becomes its height
  // above the floor, so that a move that keeps the zoom keeps the height.
  const struct {
    VisVector_cl at;
    float zoom;
  } cases[] = {
      {VisVector_cl(100, 200, 2500), 500}, {VisVector_cl(-50, 0, 1500), -500}, {VisVector_cl(0, 0, 4000), 2000}};
  for (const auto& c : cases) {
    // Setting a position stores the height less 2000 as the zoom without clamping it: 1500 becomes
    // -500, so the camera really stands where it was put.
    camera->SetPosition(c.at);
    EXPECT_TRUE(camera->GetPosition().IsEqual(c.at, 1e-3f)) << c.at.z;
    EXPECT_FLOAT_EQ(Height(), c.at.z);
    EXPECT_FLOAT_EQ(camera->GetCurrentHeight(), c.at.z);
    EXPECT_FLOAT_EQ(camera->GetPositionRef().z, c.zoom);
    camera->MoveRelative(10, 0, 0, true);
    // The next move clamps: -500 becomes 0 and the camera rises from 1500 to 2000, while 2500 and
    // 4000 are kept.
    const float kept = std::clamp(c.zoom, 0.0f, 2000.0f) + 2000.0f;
    EXPECT_FLOAT_EQ(Height(), kept) << c.at.z << ": the zoom is taken into its range, no further";
    EXPECT_FLOAT_EQ(camera->GetPositionRef().x, c.at.x + 10);
  }
  // Through the camera base, as the scene's flights and saves use it: what it gives back it takes.
  camera->MoveToZoom(30, 40, 1000, false);
  VCamera* base = camera;
  EXPECT_TRUE(base->GetPosition().IsEqual(VisVector_cl(30, 40, 3000), 1e-3f)) << "a place in the world, not the zoom";
  // The round trip works only if both calls speak of the world: were the zoom of 1000 handed back
  // as a height, the camera would drop to 1000.
  base->SetPosition(base->GetPosition());
  EXPECT_FLOAT_EQ(Height(), 3000);
  EXPECT_FLOAT_EQ(camera->GetPositionRef().z, 1000);
}

TEST_F(GameCameraTest, TheBlockReadsBackAndADamagedOneIsRefused) {
  camera->MoveToZoom(10, 20, 700, false);
  camera->SetOrientation(30, 40, 0);
  MemoryArchive a;
  ASSERT_TRUE(camera->Write(a));
  GameCamera other;
  ASSERT_TRUE(other.Read(a));
  EXPECT_FLOAT_EQ(other.GetCurrentHeight(), camera->GetCurrentHeight());
  EXPECT_TRUE(other.GetPositionRef().IsEqual(camera->GetPositionRef(), 1e-4f));
  MemoryArchive cut;
  cut.Write(BLString("camera"));
  // The block ends after its name and this flag, so Read runs out of data with the values still to
  // come.
  cut.Write(true);
  EXPECT_FALSE(other.Read(cut));
  EXPECT_TRUE(console.Mentions("damaged camera block"));
  // A refused block leaves the camera as the good one set it.
  EXPECT_FLOAT_EQ(other.GetCurrentHeight(), camera->GetCurrentHeight());
}

TEST_F(GameCameraTest, APerspectiveBeyondTheIntegersIsADamagedBlock) {
  camera->MoveToZoom(10, 20, 700, false);
  // Both lie outside the range of a 32-bit int, about 2.1e9 either way; C++ leaves converting such
  // a float to int undefined, so Read has to refuse it beforehand.
  for (const float perspective : {4.9e17f, -3.0e9f}) {
    MemoryArchive a;
    a.Write(BLString("camera"));
    a.Write(true);
    a.Write(perspective);
    a.Write(VisVector_cl(1, 2, 3));
    a.Write(VisVector_cl(0, 0, 0));
    a.Write(100.0f);
    a.Write(0.0f);
    a.Write(false);
    // Seven more floats. The rest of the block is complete, so the perspective alone can be the
    // cause of the refusal.
    for (int i = 2; i < 9; ++i) a.Write(500.0f);
    a.Write(false);
    // Otherwise the message from the first value would satisfy the check for the second.
    console.printed.clear();
    EXPECT_FALSE(camera->Read(a)) << perspective;
    EXPECT_TRUE(console.Mentions("damaged camera block")) << perspective;
    // The block carries the position 1, 2, 3; a zoom still at 700 shows that nothing was taken
    // over before the refusal.
    EXPECT_FLOAT_EQ(camera->GetPositionRef().z, 700) << "the camera stays as it was";
  }
}

TEST_F(GameCameraTest, TheHeightSettingsReachTheCurrentCamera) {
  GetGfxServices().hasScene = [] { return true; };
  // Static, so that the lambda below can use it without a capture. It is assigned separately
  // because a static's initialiser runs only once.
  static GameCamera* current = nullptr;
  current = camera;
  GetGfxServices().currentCamera = [] { return current; };
  // Setting the variable must reach the camera at once; no Update is called in between.
  cvar::z4_maxcamz().SetFloat(5000.0f);
  EXPECT_FLOAT_EQ(camera->GetMaxHeight(), 5000.0f);
  cvar::z4_maxcamz().SetFloat(4000.0f);
  cvar::z4_mincamz().SetFloat(1500.0f);
  EXPECT_FLOAT_EQ(camera->GetMinHeight(), 1500.0f);
  // Settings outlive the test, so both go back to the values the other camera tests count on.
  cvar::z4_mincamz().SetFloat(2000.0f);
}

// --- vegetation callbacks ---

class ShaderCallbackTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    // The copy counter and the breeze states live in the callbacks, not in the shader, and would
    // carry over from the previous test.
    ShaderCallbacks::ResetState();
  }
};

TEST_F(ShaderCallbackTest, CopiesAreDrawnAsOftenAsTheRoundedCount) {
  Shader_t s;
  // Rounds to 2: two calls ask for another draw, and the third ends the round and sets the counter
  // back to 0.
  s.m_fCopyCount = 2.4f;
  EXPECT_EQ(ShaderCallbacks::CopseCallback(0, 0, &s), VIS_PRIMITIVE_DRAW_AGAIN);
  // Copied now, because the next call writes the second copy's scale over it.
  const float first[3] = {s.m_CopyScale[0], s.m_CopyScale[1], s.m_CopyScale[2]};
  EXPECT_EQ(ShaderCallbacks::CopseCallback(0, 0, &s), VIS_PRIMITIVE_DRAW_AGAIN);
  EXPECT_EQ(ShaderCallbacks::CopseCallback(0, 0, &s), VIS_PRIMITIVE_DONE);
  EXPECT_EQ(ShaderCallbacks::GetCopyCounter(), 0);
  for (float v : first) {
    EXPECT_GE(v, 1.0f);
    EXPECT_LE(v, 2.0f);
  }
  // The next frame gives copy 1 the same values again.
  EXPECT_EQ(ShaderCallbacks::CopseCallback(0, 0, &s), VIS_PRIMITIVE_DRAW_AGAIN);
  // The scale must depend on the copy's number alone; a fresh random one would make the plants
  // change size from frame to frame.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.m_CopyScale[i], first[i]);
  ShaderCallbacks::ResetState();
  Shader_t none;
  // Cleared first, so that a callback touching the shader would be seen.
  none.m_bChanged = false;
  EXPECT_EQ(ShaderCallbacks::CopseCallback(0, 0, &none), VIS_PRIMITIVE_DONE);
  EXPECT_FALSE(none.m_bChanged) << "a count of 0 leaves the shader alone";
}

TEST_F(ShaderCallbackTest, BreezeStepsAreLimitedToAFifthOfASecond) {
  ShaderCallbacks::Oscillator slow, fast;
  for (ShaderCallbacks::Oscillator* o : {&slow, &fast}) {
    o->active = true;
    o->countdown = 10.0f;  // no new target in this step
    o->target = 3.0f;
    o->value = 0.5f;
  }
  // A step of 1.0 is cut to 0.2, so both must end in exactly the same state. With a countdown of
  // 10 neither draws a new target, which would make them differ.
  slow.Advance(1.0f);
  fast.Advance(0.2f);
  EXPECT_FLOAT_EQ(slow.value, fast.value);
  EXPECT_FLOAT_EQ(slow.velocity, fast.velocity);
  EXPECT_FLOAT_EQ(slow.target, fast.target);
  ShaderCallbacks::Oscillator idle;
  idle.Advance(0.2f);
  EXPECT_FLOAT_EQ(idle.value, 0.0f) << "an inactive oscillator stays";

  Shader_t a, b;
  ShaderCallbacks::BreezeForTrees(&a, 0.05f);
  ShaderCallbacks::BreezeForTrees(&b, 0.05f);
  EXPECT_EQ(ShaderCallbacks::GetBreezeStateCount(), 2);
  // The first eight floats hold oscillators 0, 2, 4, 6, 1, 3, 5, 7.
  const int order[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  // Oscillator n has its value at float 4 * n. For k = 1 that compares float 1 with float 8, the
  // value of oscillator 2.
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(a.m_Breeze[k], a.m_Breeze[4 * order[k]]) << k;
  ShaderCallbacks::BreezeForTrees(&a, 0.05f);
  EXPECT_EQ(ShaderCallbacks::GetBreezeStateCount(), 2) << "a known shader keeps its state";
  EXPECT_TRUE(a.m_bChanged);
}

// The fade runs from 0.1 at the near distance to 1 at the far one and is held outside them: 150 is
// halfway from 100 to 200, giving 0.1 + 0.5 * 0.9 = 0.55.
TEST_F(ShaderCallbackTest, GrassFadesBetweenTheNearAndFarDistances) {
  Vision::Camera.SetPosition(VisVector_cl(0, 0, 0));
  struct {
    float x, value;
  } cases[] = {{100, 0.1f}, {50, 0.1f}, {150, 0.55f}, {200, 1.0f}, {500, 1.0f}};
  for (const auto& c : cases) {
    Shader_t s;
    s.m_GrassRef[0] = c.x;
    s.m_fGrassNear = 100;
    s.m_fGrassFar = 200;
    s.m_bChanged = false;
    ShaderCallbacks::GrassLayerDistFade(&s, 0.05f);
    EXPECT_NEAR(s.m_fFadeValue, c.value, 1e-5f) << c.x;
    EXPECT_TRUE(s.m_bChanged);
    s.m_bChanged = false;
    ShaderCallbacks::GrassLayerDistFade(&s, 0.05f);
    // The mark was cleared by hand just before, so it would be set only if the second call had
    // written again.
    EXPECT_FALSE(s.m_bChanged) << "unchanged camera, unchanged shader";
  }
}

// --- screen overlays ---

class OverlayTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
  }
};

TEST_F(OverlayTest, ARectangleOverTheScreenFillsClipSpace) {
  ScreenRect rect(false, 0x800000, 5);
  // The rectangle is given on a screen of 800 by 600, whatever the real resolution is.
  rect.SetRect(0, 0, 800, 600, 255, 0, 0, 128);
  float xs[4], ys[4], z;
  for (int i = 0; i < 4; ++i) rect.GetVertex(i, xs[i], ys[i], z);
  // Only the extremes are compared, which leaves the order of the corners open.
  EXPECT_FLOAT_EQ(*std::min_element(xs, xs + 4), -1.0f);
  EXPECT_FLOAT_EQ(*std::max_element(xs, xs + 4), 1.0f);
  EXPECT_FLOAT_EQ(*std::min_element(ys, ys + 4), -1.0f);
  EXPECT_FLOAT_EQ(*std::max_element(ys, ys + 4), 1.0f);
  EXPECT_TRUE(rect.GetMeshBuffer()->IsClipSpace());
}

// A frame two pixels across: the corners moved one pixel inwards meet, only the frame shows.
TEST_F(OverlayTest, AFrameOnePixelLargerThanItsBorderHasNoInside) {
  ScreenRect frame(true, 0x800000, 5);
  // From 10 to 12 in both directions: one pixel inwards from either side ends at 11, so all inner
  // corners fall on one point.
  frame.SetRect(10, 10, 12, 12, 255, 255, 255, 255);
  float x[ScreenRect::kFrameVertices], y[ScreenRect::kFrameVertices], z;
  for (int i = 0; i < ScreenRect::kFrameVertices; ++i) frame.GetVertex(i, x[i], y[i], z);
  // The odd vertices are the inner corners, the even ones 0 and 2 checked below are outer.
  for (int inner : {3, 5, 7}) {
    EXPECT_FLOAT_EQ(x[inner], x[1]) << inner;
    EXPECT_FLOAT_EQ(y[inner], y[1]) << inner;
  }
  EXPECT_FLOAT_EQ(x[9], x[1]);
  EXPECT_NE(x[0], x[2]) << "the outer corners stay apart";
}

TEST_F(OverlayTest, ShowAndHideOnlyChangeTheState) {
  ScreenRect rect(true, 0x800000, 5);
  EXPECT_FALSE(rect.Hide()) << "never shown";
  rect.SetRect(10, 10, 20, 20, 1, 2, 3, 4);
  rect.Show();
  // Shown twice but hidden once below: calls are not counted.
  rect.Show();
  EXPECT_TRUE(rect.IsShown());
  ASSERT_NE(rect.GetObject(), nullptr);
  EXPECT_NE(rect.GetObject()->GetVisibleBitmask(), 0u);
  EXPECT_FALSE(rect.Hide()) << "Hide always answers false";
  EXPECT_FALSE(rect.IsShown());
  // The object stays after hiding; only its bitmask is emptied.
  EXPECT_EQ(rect.GetObject()->GetVisibleBitmask(), 0u);
}

TEST_F(OverlayTest, RingsSeenFromStraightAboveAreStillRings) {
  Vision::Camera.SetPosition(VisVector_cl(0, 0, 1000));
  // Looking straight down is the awkward case: a direction worked out from view and vertical can
  // shrink to zero length, and normalising it gives values that are not finite.
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(VisVector_cl(0, 0, 1000), VisVector_cl(0, 0, 0)));
  RingMarker ring(VisVector_cl(0, 0, 0), 40, 50, 16);
  ASSERT_NE(ring.GetObject(), nullptr);
  ring.GetObject()->Rebuild();
  VisMeshBuffer_cl* b = ring.GetMeshBuffer();
  ASSERT_NE(b, nullptr);
  const VisMBVertexDescriptor_t& d = b->GetDescriptor();
  const uint8_t* data = b->GetVertexData().data();
  const float* centre = reinterpret_cast<const float*>(data + d.m_iPosOfs);
  EXPECT_FLOAT_EQ(centre[0], 0.0f);
  EXPECT_FLOAT_EQ(centre[1], 0.0f);
  int onRing = 0;
  for (int i = 1; i < b->GetVertexCount(); ++i) {
    const float* v = reinterpret_cast<const float*>(data + i * d.m_iStride + d.m_iPosOfs);
    // The camera looks along z, so the rings lie flat and x and y alone give the radius.
    const float r = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    ASSERT_TRUE(std::isfinite(r)) << i;
    if ((r > 39.0f && r < 41.0f) || (r > 49.0f && r < 51.0f)) ++onRing;
  }
  EXPECT_EQ(onRing, b->GetVertexCount() - 1);
  // A centre and 16 points on each of the two circles make 33.
  EXPECT_EQ(b->GetVertexCount(), 2 * 16 + 1);
}

// The crosshair's disc: with z4_cross_fix at 500 units before the camera at the radius (the same
// on the screen at every distance), else at the target with four times the radius.
TEST_F(OverlayTest, TheFixedCrosshairKeepsItsScreenSize) {
  Vision::Camera.SetPosition(VisVector_cl(0, 0, 0));
  Vision::Camera.SetRotationMatrix(VisMatrix3x3_cl());  // looking along +x
  struct {
    bool fixed;
    float distance, centreX, radius;
  } cases[] = {{true, 1000.0f, 500.0f, 15.0f},
               {true, 3000.0f, 500.0f, 15.0f},
               {false, 1000.0f, 1000.0f, 60.0f},
               {false, 3000.0f, 3000.0f, 60.0f}};
  for (const auto& c : cases) {
    cvar::z4_cross_fix().SetBool(c.fixed);
    // Made after the setting is changed, so that it is built under the rule being tested.
    AimCrosshair cross(VisVector_cl(c.distance, 0, 0));
    ASSERT_NE(cross.GetObject(), nullptr);
    cross.GetObject()->Rebuild();
    VisMeshBuffer_cl* b = cross.GetObject()->GetMeshBuffer();
    ASSERT_NE(b, nullptr);
    // The centre and 20 points on the rim.
    ASSERT_EQ(b->GetVertexCount(), 21);
    const uint8_t* data = b->GetVertexData().data();
    const float* centre = reinterpret_cast<const float*>(data);
    EXPECT_NEAR(centre[0], c.centreX, 0.01f) << c.fixed << " " << c.distance;
    for (int i = 1; i < b->GetVertexCount(); ++i) {
      // A vertex takes 24 bytes and begins with its position.
      const float* v = reinterpret_cast<const float*>(data + i * 24);
      EXPECT_NEAR(std::hypot(v[0] - centre[0], v[1] - centre[1], v[2] - centre[2]), c.radius, 0.01f) << i;
    }
  }
  // Back to off, so that later tests do not inherit the fixed crosshair.
  cvar::z4_cross_fix().SetBool(false);
}

}  // namespace
