/*
 * Checks how the time of day drives the lighting: SetTime feeds a LightingManager, and the tests
 * read back sun position, light levels, shadow strength and shader stages. The same manager then
 * steers light objects, which pick up a new clock at their next Update and build or drop their
 * quad and corona. Free functions such as SetupShadowStage and RenderShadowPBuffer take no manager
 * argument, so a live manager has to exist before they are called. The fixtures build on one
 * another: graphics first, then the manager, then an application or a light definition, with
 * release in the opposite order. Save blocks are tested by writing, reading back, and reading
 * shortened or altered copies.
 */
#include "gfx/lightingmanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/registrations/renderregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visapp.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visshaderpass.h"
#include "engine/scene/vislightsource.h"
#include "gfx/lightobject.h"
#include "gfx/scenelighting.h"
#include "gfx/shadowpass.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Each test gets a fresh manager on running graphics. The manager is released before the base
// tear-down, because it was created after StartGfx.
class LightingTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    lighting = std::make_unique<LightingManager>();
  }
  void TearDown() override {
    lighting.reset();
    // The level test changes this console variable, which outlives the manager. Without the reset,
    // later tests would see doubled lamp and sun levels.
    cvar::z4_lightfactor().SetFloat(1.0f);
    GfxFixture::TearDown();
  }
  std::unique_ptr<LightingManager> lighting;
};

// The day arc runs from 5:00 to 21:00 and the night arc from 21:00 to 5:00, so their midpoints are
// 13:00 and 1:00. Both arcs share their end points at height 32000; the day arc rises by 4000 at
// its middle and the night arc sinks by 4000.
TEST_F(LightingTest, TheSunFollowsItsArcsByTheClock) {
  struct {
    int hours, minutes;
    float x, y, z;
  } cases[] = {
      {5, 0, -32000, 0, 32000},   // sunrise: the day arc starts
      {13, 0, 0, 16000, 36000},   // half way
      {21, 0, 32000, 0, 32000},   // sunset
      {1, 0, 0, -16000, 28000},   // half the night arc
  };
  for (const auto& c : cases) {
    lighting->SetTime(VSceneClock{c.hours, c.minutes, 0});
    const VisVector_cl p = lighting->GetSunPosition();
    EXPECT_NEAR(p.x, c.x, 1.0f) << c.hours;
    EXPECT_NEAR(p.y, c.y, 1.0f) << c.hours;
    EXPECT_NEAR(p.z, c.z, 1.0f) << c.hours;
    const VisVector_cl d = lighting->GetSunDirection();
    EXPECT_NEAR(d.GetLength(), 1.0f, 1e-4f);
    // For a unit vector d, the dot product with p equals minus the length of p just when d is
    // exactly opposite to p. At sunrise that length is about 45255.
    EXPECT_NEAR(d.Dot(p), -p.GetLength(), 1.0f) << "the direction points away from the sun";
  }
}

// The factor scales the level before it is cut to a whole number: midnight gives 81 at factor 1
// but 163, not 162, at factor 2. Products above 255 stay at 255, as the sun's level at noon shows.
TEST_F(LightingTest, LevelsAndShadowScaleByTheHour) {
  struct {
    int hours, minutes;
    float factor;
    int lamp, sun;
    float scaleMin, scaleMax;
  } cases[] = {
      {12, 0, 1, 51, 255, 0.99f, 0.9999f},   // a little of hour 13 blended in
      {0, 0, 1, 255, 81, 0.333f, 0.3331f},
      {23, 59, 1, 255, 81, 0.333f, 0.3331f},  // between hour 23 and hour 0
      {12, 0, 2, 102, 255, 0.99f, 0.9999f},   // saturated
      {0, 0, 2, 255, 163, 0.333f, 0.3331f},
  };
  for (const auto& c : cases) {
    cvar::z4_lightfactor().SetFloat(c.factor);
    lighting->SetTime(VSceneClock{c.hours, c.minutes, 0});
    EXPECT_EQ(lighting->GetLampLevel(), c.lamp) << c.hours << ":" << c.minutes << " x" << c.factor;
    EXPECT_EQ(lighting->GetSunLevel(), c.sun) << c.hours << ":" << c.minutes << " x" << c.factor;
    // The shadow scale is checked against a narrow band, since neighbouring hours are blended and
    // the result lies just beside the value of the full hour.
    EXPECT_GE(lighting->GetShadowScale(), c.scaleMin) << c.hours;
    EXPECT_LE(lighting->GetShadowScale(), c.scaleMax) << c.hours;
  }
}

// The strength passed in is 64. It drops to 0 at 5:00 and 21:00, is half, 32, an hour and a half
// before or after sunrise, and is whole again by 2:00 and 23:00.
TEST_F(LightingTest, ShadowsFadeAroundSunriseAndSunset) {
  struct {
    int hours, minutes, strength;
  } cases[] = {{5, 0, 0}, {21, 0, 0}, {3, 30, 32}, {6, 30, 32}, {12, 0, 64}, {0, 0, 64}, {2, 0, 64}, {23, 0, 64}};
  for (const auto& c : cases) {
    lighting->SetTime(VSceneClock{c.hours, c.minutes, 0});
    EXPECT_EQ(lighting->FadeShadow(64), c.strength) << c.hours << ":" << c.minutes;
  }
  // With fading switched off the strength passes through unchanged, even at sunrise. The switch is
  // put back at the end of the test because the fixture's tear-down does not touch it.
  cvar::z4_shadow_fading().SetBool(false);
  lighting->SetTime(VSceneClock{5, 0, 0});
  EXPECT_EQ(lighting->FadeShadow(64), 64);
  cvar::z4_shadow_fading().SetBool(true);
}

TEST_F(LightingTest, TheBlockReadsBackAndADamagedOneChangesNothing) {
  lighting->SetTime(VSceneClock{18, 30, 0});
  // A value set by hand, so that the comparison further down shows the field really travelled
  // through the block.
  lighting->mShadowFov = 42.0f;
  MemoryArchive a;
  lighting->Write(a);
  LightingManager other;
  ASSERT_TRUE(other.Read(a));
  EXPECT_FLOAT_EQ(other.GetDayFraction(), lighting->GetDayFraction());
  EXPECT_EQ(other.GetLampLevel(), lighting->GetLampLevel());
  EXPECT_EQ(other.GetSunLevel(), lighting->GetSunLevel());
  EXPECT_TRUE(other.GetSunPosition().IsEqual(lighting->GetSunPosition(), 1e-3f));
  EXPECT_FLOAT_EQ(other.mShadowFov, 42.0f);

  // Cut short, or with a day fraction outside 0..1.
  std::vector<uint8_t> bytes((a.GetSize() + 7) / 8);
  // An archive's size counts bits, which is why the buffer size was rounded up to whole bytes.
  a.GetData(bytes.data());
  MemoryArchive shortBlock;
  // Taking 40 bits off removes the last five bytes, so the block ends before its final fields are
  // complete.
  shortBlock.SetData(bytes.data(), a.GetSize() - 40);
  // Moves the clock away from the 18:30 of the block. A Read that stored the day fraction before
  // noticing the damage would then show up as a changed value.
  other.SetTime(VSceneClock{6, 0, 0});
  const float before = other.GetDayFraction();
  EXPECT_FALSE(other.Read(shortBlock));
  EXPECT_FLOAT_EQ(other.GetDayFraction(), before);
  EXPECT_TRUE(console.Mentions("damaged lighting block"));
  MemoryArchive bad;
  // A block put together by hand: four vectors, a float, a matrix, the day fraction and two
  // integers. It has to follow the order of LightingManager::Write, so a change to the saved
  // fields needs the same change here.
  for (int i = 0; i < 4; ++i) bad.Write(VisVector_cl(1, 2, 3));
  bad.Write(30.0f);
  bad.Write(VisMatrix3x3_cl());
  bad.Write(1.5f);  // day fraction
  bad.Write(10);
  bad.Write(10);
  EXPECT_FALSE(other.Read(bad));
  EXPECT_FLOAT_EQ(other.GetDayFraction(), before);
}

// Stage 1 is set up as the shadow map and stage 2 as the gradient texture looked up by normal. The
// update has to find them by their kind and texture coordinate mode and write their matrices.
TEST_F(LightingTest, ModelLightingSetsTheShadowStrengthAndTheGradient) {
  lighting->SetTime(VSceneClock{12, 0, 0});
  Shader_t s;
  s.m_iStageCount = 3;
  s.m_Stages[1].m_iTextureKind = VIS_STAGE_SHADOWMAP;
  s.m_Stages[1].m_iTexGen = VIS_TEXGEN_EYELINEAR;
  s.m_Stages[2].m_iTextureKind = VIS_STAGE_TEXTURE;
  s.m_Stages[2].m_iTexGen = VIS_TEXGEN_NORMAL;
  // The qualified name finds the namespace although the fixture has a member called lighting,
  // because lookup before the two colons ignores variables.
  lighting::ModelLightUpdate(&s, 0.05f);
  EXPECT_EQ(s.m_Color.r, 64) << "the object shadow strength";
  EXPECT_TRUE(s.m_Stages[2].m_bInUse);
  // Noon is 12 of 24 hours, so the day fraction is 0.5.
  EXPECT_FLOAT_EQ(s.m_Stages[2].m_TexMatrix[13], 0.5f) << "the gradient row is the day fraction";
  // The offset is half the map less one texel. For a map 1024 texels wide it would be 0.5 -
  // 0.0009765625 = 0.4990234375.
  const float shift = 0.5f - 1.0f / static_cast<float>(cvar::r_ds_size().GetInt());
  EXPECT_FLOAT_EQ(s.m_Stages[1].m_TexMatrix[12], shift);
  EXPECT_FLOAT_EQ(s.m_User[0], 1.0f);
  lighting->SetTime(VSceneClock{21, 0, 0});
  lighting::ModelLightUpdate(&s, 0.05f);
  // The same shader is updated a second time, so the strength must be worked out anew and not
  // scaled from the colour left by the first call.
  EXPECT_EQ(s.m_Color.r, 0) << "faded out at sunset";
  // Terrain uses the terrain strength.
  lighting->SetTime(VSceneClock{12, 0, 0});
  lighting::TerrainLightUpdate(&s, 0.05f);
  EXPECT_EQ(s.m_Color.r, 128);
}

// Angles are held within 1 to 170 degrees. Zero and negative input become 1, which keeps a
// projection built from the angle from collapsing.
TEST_F(LightingTest, TheShadowFieldOfViewStaysUsable) {
  struct {
    float in, out;
  } cases[] = {{1000.0f, 170.0f}, {30.0f, 30.0f}, {0.0f, 1.0f}, {-5.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UsableShadowFov(c.in), c.out) << c.in;
}

TEST_F(LightingTest, TheShadowStageProjectsFromTheShadowEye) {
  lighting->mShadowEye = VisVector_cl(0, 0, 1000);
  lighting->mShadowRotation = VisMath_cl::MatrixLookAt(lighting->mShadowEye, VisVector_cl(0, 1, 0));
  lighting->mShadowFov = 90.0f;
  lighting->mShadowNear = 100.0f;
  lighting->mShadowFar = 2000.0f;
  Shader_t s;
  s.m_iStageCount = 1;
  SetupShadowStage(&s, 0);
  const VisShaderStage_t& st = s.m_Stages[0];
  // q is the distance along the shadow camera's view: 1000 for the point below it.
  const float* q = st.m_Planes[3];
  // The plane is evaluated at the origin, where the three products vanish and q[3] alone gives the
  // distance of 1000 from the eye.
  EXPECT_NEAR(q[0] * 0 + q[1] * 0 + q[2] * 0 + q[3], 1000.0f, 1.0f);
  // The two constants fit the perspective depth c1 + c0 / q. With near 100 and far 2000 they are
  // about -105.26 and 1.0526, which gives 0 at q = 100 and 1 at q = 2000.
  EXPECT_FLOAT_EQ(s.m_DepthConst[0], -(100.0f * 2000.0f) / 1900.0f);
  EXPECT_FLOAT_EQ(s.m_DepthConst[1], 2000.0f / 1900.0f);
  // Neither call has a result to compare; the test passes if both return without touching a stage.
  SetupShadowStage(&s, -1);  // out of range: nothing
  SetupShadowStage(nullptr, 0);
}

// The depth pass with an application to hold the shadow context, on the null backend without a
// world: no trace hits anything.
class ShadowPassTest : public LightingTest {
 protected:
  // The application goes on top of the manager, and the reference taken with AddRef is given back
  // by Release in TearDown.
  void SetUp() override {
    LightingTest::SetUp();
    if (HasFatalFailure()) return;
    app = new IVisApp_cl();
    app->AddRef();
    Vision::SetApplication(app);
  }
  void TearDown() override {
    // Needs the manager, so it has to run before LightingTest::TearDown destroys it, and while the
    // application is still set.
    ReleaseShadowResources(*lighting);
    app->ReleaseContexts();
    Vision::SetApplication(nullptr);
    app->Release();
    cvar::z4_shadow().SetBool(true);
    cvar::z4_dbgpbuffer().SetInt(0);
    LightingTest::TearDown();
  }
  // The slot is a bit number in the application's context mask: slot 3 is tested with the value 8.
  // It must not be negative, which is why the test asserts the slot before it calls this.
  bool ContextOn() const { return (app->GetContextMask() & (1u << lighting->mContextSlot)) != 0; }
  IVisApp_cl* app = nullptr;
};

TEST_F(ShadowPassTest, TheSwitchTheSkyAndTheDebugOverlay) {
  // Set before CreateShadowBuffer, since the debug mask is expected to exist as soon as that call
  // returns.
  cvar::z4_dbgpbuffer().SetInt(2);
  cvar::z4_shadow().SetBool(true);
  CreateShadowBuffer();
  ASSERT_NE(lighting->mDepthBuffer, nullptr);
  ASSERT_GE(lighting->mContextSlot, 0);
  ASSERT_NE(lighting->mDebugMask, nullptr);
  float x = 0, y = 0;
  lighting->mDebugMask->GetPos(x, y);
  EXPECT_FLOAT_EQ(x, 800.0f - 260.0f);
  EXPECT_FLOAT_EQ(y, 20.0f);

  // Looking at the sky: the target is the origin, and with fewer than two corners on the ground
  // the field of view of the previous frame stays.
  lighting->mShadowTarget = VisVector_cl(5, 5, 5);
  // Both fields get values the pass would not produce by itself, so a reset target and an
  // untouched field of view can be told apart.
  lighting->mShadowFov = 42.0f;
  RenderShadowPBuffer();
  EXPECT_EQ(lighting->mShadowTarget, VisVector_cl());
  EXPECT_FLOAT_EQ(lighting->mShadowFov, 42.0f);
  // No lit effect has read the depth map yet: the context is aimed but not drawn.
  EXPECT_FALSE(ContextOn());
  // Setting up a shadow stage marks the depth map as read. The following RenderShadowPBuffer
  // switches the context on and uses the mark up, so the one after it switches the context off
  // again. An effect therefore has to set its stage up every frame to keep the map drawn.
  Shader_t lit;
  SetupShadowStage(&lit, 0);
  RenderShadowPBuffer();
  EXPECT_TRUE(ContextOn());
  // Read in one frame only: drawn in the next one only.
  RenderShadowPBuffer();
  EXPECT_FALSE(ContextOn());

  // Switched off: the context stops, and the sun still follows the clock.
  cvar::z4_shadow().SetBool(false);
  lighting->SetTime(VSceneClock{8, 0, 0});
  // The map is marked as read once more, so the switch is the sole reason left for the context to
  // stay off.
  SetupShadowStage(&lit, 0);
  RenderShadowPBuffer();
  EXPECT_FALSE(ContextOn());
  // The direction points away from the sun, hence the negative factor: the light stands 64000
  // units out on the sun's side.
  EXPECT_EQ(lighting->mSunLight->GetPosition(), lighting->GetSunDirection().GetNormalized() * -64000.0f);
}

// --- light objects ---

TEST_F(LightingTest, TheScenesLightAndBloomLiveAndDieWithIt) {
  // The fixture's own manager goes first, so that the global pointer can belong to the scene's
  // manager alone.
  lighting.reset();
  {
    // The scene lives in a block of its own, so its destructor has run when the two globals are
    // compared with null.
    SceneLighting scene;
    EXPECT_EQ(gLightingManager, &scene.GetLighting());
    EXPECT_EQ(gBloom, &scene.GetBloom());
    EXPECT_EQ(scene.GetLighting().GetClock().hours, 12);
    const float noon = scene.GetLighting().GetDayFraction();
    scene.SetClock(21, 0, 0);
    EXPECT_EQ(scene.GetLighting().GetClock().hours, 21);
    // The day fraction grows from 0.5 at noon to 0.875 at 21:00.
    EXPECT_GT(scene.GetLighting().GetDayFraction(), noon);
    EXPECT_GT(scene.GetLighting().GetLampLevel(), 0);
  }
  EXPECT_EQ(gLightingManager, nullptr);
  EXPECT_EQ(gBloom, nullptr);
}

// Decide is static and works on its arguments alone, so no graphics or manager is needed.
// Visibility 0 ignores the hour, 1 follows the night, and 2 is dark by day but keeps the earlier
// state at night. The type then adds a condition: 1 to 4 look at a switch, with type 3 also
// requiring night, and 5 to 9 compare v1 or v2 with a number. Type 6, for example, is dark for v1
// = 1 and shown for v1 = 2.
TEST(LightDecision, LightTypesAgainstTimeAndSwitches) {
  struct {
    int type, visibility;
    bool before, night, s1, s2, s3, s4;
    int v1, v2;
    bool shown;
  } cases[] = {
      {0, 0, false, false, false, false, false, false, 0, 0, true},
      {0, 1, false, false, false, false, false, false, 0, 0, false},
      {0, 1, false, true, false, false, false, false, 0, 0, true},
      {0, 2, true, false, false, false, false, false, 0, 0, false},  // never by day
      {0, 2, true, true, false, false, false, false, 0, 0, true},    // keeps its state at night
      {1, 0, false, false, true, false, false, false, 0, 0, true},
      {2, 0, false, false, true, false, false, false, 0, 0, false},
      {2, 0, false, false, false, true, false, false, 0, 0, true},
      {3, 0, false, false, false, false, false, true, 0, 0, false},  // S4, but by day
      {3, 0, false, true, false, false, false, true, 0, 0, true},
      {3, 0, false, true, false, false, false, false, 0, 0, false},
      {4, 0, false, false, false, false, true, false, 0, 0, true},
      {5, 0, false, false, false, false, false, false, 1, 0, true},
      {6, 0, false, false, false, false, false, false, 1, 0, false},
      {6, 0, false, false, false, false, false, false, 2, 0, true},
      {7, 0, false, false, false, false, false, false, 3, 0, true},
      {8, 0, false, false, false, false, false, false, 0, 3, true},
      {8, 0, false, false, false, false, false, false, 0, 2, false},
      {9, 0, false, false, false, false, false, false, 0, 2, true},
      {9, 0, false, false, false, false, false, false, 0, 1, false},
      {12, 0, true, false, false, false, false, false, 0, 0, true},  // unknown: unchanged
      {12, 0, false, true, false, false, false, false, 0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LightObject::Decide(c.type, c.visibility, c.before, c.night, c.s1, c.s2, c.s3, c.s4, c.v1, c.v2), c.shown)
        << "type " << c.type << " visibility " << c.visibility << " night " << c.night;
}

// The value swings between 0 and 1, with its high at 0.5 s and its low at 1.5 s; 2.5 s repeats the
// high one period later. A phase of 0.5 gives time 0 the value that otherwise comes at 0.5 s.
TEST(LightDecision, FlashingHasAPeriodOfTwoSecondsAtFrequencyOne) {
  EXPECT_NEAR(LightObject::FlashValue(0.5f, 0, 1, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(LightObject::FlashValue(1.5f, 0, 1, 0), 0.0f, 1e-5f);
  EXPECT_NEAR(LightObject::FlashValue(2.5f, 0, 1, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(LightObject::FlashValue(0.0f, 0.5f, 1, 0), 1.0f, 1e-5f);  // the phase shifts it
}

// Adds the definition of a lamp shown at night. A light keeps a pointer to its definition, not a
// copy, so the definition is a fixture member and outlives the lights that the tests create as
// locals.
class LightObjectTest : public LightingTest {
 protected:
  void SetUp() override {
    LightingTest::SetUp();
    if (HasFatalFailure()) return;
    definition.mLightType = 0;
    definition.mLightVisibility = 1;
    definition.mColour = 0xFF804020u;
  }
  PrototypeLight definition;
};

// For lamps the night lasts from 20:00 to 8:00, which is not the span of the sun's night arc. One
// lamp goes through every row, so the change from shown to hidden and back is tested too.
TEST_F(LightObjectTest, ALampIsShownAtNightOnly) {
  LightObject lamp(&definition);
  struct {
    int hours, minutes, seconds;
    bool shown;
  } cases[] = {{12, 0, 0, false}, {20, 0, 0, true}, {7, 59, 0, true}, {8, 0, 1, false}, {19, 59, 59, false}};
  for (const auto& c : cases) {
    lighting->SetTime(VSceneClock{c.hours, c.minutes, c.seconds});
    lamp.Update();
    EXPECT_EQ(lamp.IsShown(), c.shown) << c.hours << ":" << c.minutes << ":" << c.seconds;
    // A hidden lamp has neither quad nor corona; the objects are removed, not just made invisible.
    EXPECT_EQ(lamp.GetQuadObject(0) != nullptr, c.shown);
    EXPECT_EQ(lamp.GetCoronaObject() != nullptr, c.shown);
  }
}

TEST_F(LightObjectTest, SwitchingOnAndOff) {
  LightObject lamp(&definition);
  lighting->SetTime(VSceneClock{12, 0, 0});
  lamp.Update();
  ASSERT_FALSE(lamp.IsShown());
  lamp.SetOn(false);  // a hidden light: only the flag
  EXPECT_FALSE(lamp.IsOn());
  // At 22:00 the lamp would be shown by the hour, so darkness here can come from the switch alone.
  lighting->SetTime(VSceneClock{22, 0, 0});
  lamp.Update();
  EXPECT_FALSE(lamp.IsShown()) << "a switched-off light stays dark";
  lamp.SetOn(true);
  EXPECT_TRUE(lamp.IsShown()) << "switching on decides at once";
  // The address is kept to show that a repeated SetOn(true) leaves the existing quad in place.
  VisMeshBufferObject_cl* quad = lamp.GetQuadObject(0);
  lamp.SetOn(true);  // no change, no rebuild
  EXPECT_EQ(lamp.GetQuadObject(0), quad);
  lamp.SetOn(false);
  EXPECT_FALSE(lamp.IsShown());
  EXPECT_EQ(lamp.GetQuadObject(0), nullptr);
}

TEST_F(LightObjectTest, FlashingWithACapHidesPartOfThePeriod) {
  definition.mLightVisibility = 0;
  definition.mFlashFrequency = 1.0f;
  definition.mCapIntensity = true;
  definition.mIntensityLimit = 0.5f;
  // Static, because the time function is a lambda without captures and can reach only variables of
  // static storage. The test moves the flash by assigning to it.
  static float now = 0.0f;
  GetGfxServices().gameRunning = [] { return true; };
  GetGfxServices().gameTime = [] { return now; };
  LightObject light(&definition);
  int hidden = 0;
  for (int i = 0; i < 40; ++i) {
    now = i * 0.05f;  // two periods of two seconds
    light.Update();
    // A flash below its limit still counts as shown. Its quad stays in existence and is hidden by
    // an empty visibility mask, so callers must not take IsShown to mean visible at this moment.
    ASSERT_TRUE(light.IsShown());
    ASSERT_NE(light.GetQuadObject(0), nullptr);
    if (light.GetQuadObject(0)->GetVisibleBitmask() == 0) ++hidden;
  }
  EXPECT_EQ(hidden, 20) << "below the limit half of the time";
  // The light reads its definition again at the next Update, so changing the flag is enough.
  // Without the cap the light is dimmed down to 0 instead of being hidden.
  definition.mCapIntensity = false;
  now = 1.5f;
  light.Update();
  EXPECT_TRUE(light.IsShown());
  EXPECT_EQ(light.GetIntensity(), 0) << "uncapped, a flash at its low is shown dark";
  now = 0.5f;
  light.Update();
  EXPECT_EQ(light.GetIntensity(), 255);
}

// The corona's vertex alpha (its additive strength) of a shown light.
int CoronaAlpha(const LightObject& light) {
  // Returns -1 when there is no corona or no mesh, a result that cannot be mistaken for an alpha
  // of 0 to 255.
  if (light.GetCoronaObject() == nullptr || light.GetCoronaObject()->GetMeshBuffer() == nullptr) return -1;
  const std::vector<uint8_t>& vertices = light.GetCoronaObject()->GetMeshBuffer()->GetVertexData();
  return vertices.size() >= 16 ? vertices[15] : -1;
}

// The expected values are the lamp and sun levels of the level test at factor 1: 51 and 255 at
// noon, 255 and 81 at midnight. The bright light flag selects the sun's level.
TEST_F(LightObjectTest, ACoronaIsAsBrightAsItsLightByTheHour) {
  struct {
    const char* name;
    bool brightLight;
    int hours, alpha;
  } cases[] = {
      {"a lamp at noon", false, 12, 51},       // the lamp level by day
      {"a lamp at midnight", false, 0, 255},
      {"a bright light at noon", true, 12, 255},  // the sun level
      {"a bright light at midnight", true, 0, 81},
  };
  definition.mLightVisibility = 0;  // shown at every hour
  for (const auto& c : cases) {
    definition.mBrightLight = c.brightLight;
    lighting->SetTime(VSceneClock{c.hours, 0, 0});
    // Created after the clock and the flag are set, so every row starts with a light that has no
    // corona from an earlier hour.
    LightObject light(&definition);
    light.Update();
    ASSERT_TRUE(light.IsShown()) << c.name;
    EXPECT_EQ(CoronaAlpha(light), c.alpha) << c.name;
  }
}

TEST_F(LightObjectTest, ACappedFlashShowsItsCoronaWithItsQuad) {
  definition.mLightVisibility = 0;
  definition.mFlashFrequency = 1.0f;
  definition.mCapIntensity = true;
  definition.mIntensityLimit = 0.5f;
  static float now = 0.0f;
  GetGfxServices().gameRunning = [] { return true; };
  GetGfxServices().gameTime = [] { return now; };
  lighting->SetTime(VSceneClock{0, 0, 0});
  LightObject light(&definition);
  int apart = 0, lit = 0;
  // Eighty steps of 0.05 s make 4 s, which is two periods at frequency 1.
  for (int i = 0; i < 80; ++i) {
    now = i * 0.05f;  // two periods: dark, then lit again
    light.Update();
    ASSERT_NE(light.GetQuadObject(0), nullptr);
    ASSERT_NE(light.GetCoronaObject(), nullptr);
    const bool quad = light.GetQuadObject(0)->GetVisibleBitmask() != 0;
    const bool corona = light.GetCoronaObject()->GetVisibleBitmask() != 0;
    if (quad) ++lit;
    // Compares the two masks within the same frame. Equal totals would not be enough, as the
    // corona could lag a frame behind and still be lit equally often.
    if (quad != corona) ++apart;
  }
  // One sample of tolerance, because a step can fall on the limit itself, where rounding decides.
  EXPECT_NEAR(lit, 40, 1) << "lit half of the time";
  EXPECT_EQ(apart, 0) << "the corona flashes with its light";
}

TEST_F(LightObjectTest, TheSaveBlockReadsBackAndDamagedBlocksAreRefused) {
  PrototypeLight withPolygons = definition;
  auto* polygon = new LightPolygon();
  polygon->mPoints = {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0)};
  polygon->mTexture = "rectangle2.tga";
  withPolygons.mLitPolygons.push_back(polygon);
  withPolygons.mPolygon = true;
  // The lamp points at the local definition, which is declared before it and so is destroyed after
  // it.
  LightObject lamp(&withPolygons);
  lamp.SetPosition(VisVector_cl(10, 20, 30));
  lighting->SetTime(VSceneClock{23, 0, 0});
  // Update at 23:00 shows the lamp, so that the block is written from a light that is on display.
  lamp.Update();
  ASSERT_TRUE(lamp.IsShown());
  MemoryArchive a;
  lamp.Write(a);

  // Starts without a definition, so Read has to supply one from the block, and must rebuild the
  // polygon object as well.
  LightObject restored;
  ASSERT_TRUE(restored.Read(a));
  ASSERT_NE(restored.GetDefinition(), nullptr);
  EXPECT_EQ(restored.GetDefinition()->mColour, 0xFF804020u);
  ASSERT_EQ(restored.GetDefinition()->mLitPolygons.size(), 1u);
  EXPECT_EQ(restored.GetDefinition()->mLitPolygons[0]->mPoints.size(), 3u);
  EXPECT_TRUE(restored.IsShown());
  EXPECT_TRUE(restored.GetPosition().IsEqual(VisVector_cl(10, 20, 30), 1e-4f));
  EXPECT_EQ(restored.GetPolygonObjectCount(), 1);

  std::vector<uint8_t> bytes((a.GetSize() + 7) / 8);
  a.GetData(bytes.data());
  // The cuts are in bits: one byte, 25 bytes, half of the block, and all but its last byte.
  for (int cut : {8, 200, a.GetSize() / 2, a.GetSize() - 8}) {
    MemoryArchive damaged;
    damaged.SetData(bytes.data(), cut);
    LightObject other(&definition);
    // Emptied for every cut, or the message of the first one would satisfy the later checks.
    console.printed.clear();
    EXPECT_FALSE(other.Read(damaged)) << cut;
    EXPECT_TRUE(console.Mentions("damaged light block")) << cut;
    // The light still points at its old definition, so Read must take in the whole block before it
    // replaces anything.
    EXPECT_EQ(other.GetDefinition(), &definition) << "the light stays as it was";
  }
  // A polygon count beyond the most a block may hold.
  MemoryArchive huge;
  // The fields follow the order of LightObject::Write up to the polygon count. If that order
  // changes, this block has to change with it, or Read would refuse it for another reason and the
  // count would go untested.
  huge.Write(static_cast<unsigned char>(1));
  huge.Write(true);
  huge.Write(1);
  for (int i = 0; i < 3; ++i) huge.Write(static_cast<unsigned char>(1));
  for (int i = 0; i < 3; ++i) huge.Write(0.0f);
  huge.Write(0u);
  for (int i = 0; i < 5; ++i) huge.Write(VisVector_cl());
  huge.Write(BLString("a"));
  huge.Write(BLString("b"));
  huge.Write(static_cast<unsigned char>(0));
  huge.Write(0.0f);
  huge.Write(0);
  huge.Write(0);
  huge.Write(static_cast<unsigned char>(1));
  // The count claims 2147483647 polygons with no data behind it. It must be refused before memory
  // is reserved for that many.
  huge.Write(0x7fffffffu);
  LightObject other(&definition);
  EXPECT_FALSE(other.Read(huge));
}

}  // namespace
