// Draws the rendering helpers' scene with the window backend under Xvfb (see
// tests/engine/run_screenshot.sh): a lit ground and box with the sun's shadow, a fire emitter, a
// lamp, a text with codes, bloom and night vision, at noon and at nine in the evening; then plays
// the test clip until an injected key. Pixel probes check what each picture must show; the noon
// and night pictures are compared with stored references (KV4_UPDATE_REFERENCE=1 writes new ones,
// KV4_SCREENSHOT_OUT names a folder for the pictures taken).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gfxfeatureflags.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "engine/core/visapp.h"
#include "engine/io/vispngwriter.h"
#include "gfx/bloom.h"
#include "gfx/lightingmanager.h"
#include "gfx/lightobject.h"
#include "gfx/particleeffect.h"
#include "gfx/postprocessormanager.h"
#include "gfx/scenerenderloop.h"
#include "gfx/shaderselection.h"
#include "gfx/shadowpass.h"
#include "gfx/textmanager.h"
#include "gfx/vvideoplayer.h"
#include "gfx/vvideotexture.h"
#include "platform/clock.h"
#include "tests/gfx/gfxfixture.h"
#include "tests/support/screenshotreference.h"

namespace {

constexpr int kW = 320, kH = 240;

struct Picture {
  std::vector<uint8_t> rgb;  // rows from the top
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * kW + x) * 3]; }
  int Luma(int x, int y) const {
    const uint8_t* p = At(x, y);
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
  }
};

Picture ReadScreen() {
  Picture p;
  std::vector<uint8_t> bottomUp(size_t(kW) * kH * 3);
  EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, bottomUp.data()));
  p.rgb.resize(bottomUp.size());
  for (int y = 0; y < kH; ++y)
    std::copy(&bottomUp[size_t(kH - 1 - y) * kW * 3], &bottomUp[size_t(kH - y) * kW * 3], &p.rgb[size_t(y) * kW * 3]);
  return p;
}

void Save(const Picture& p, const char* name) {
  const char* folder = std::getenv("KV4_SCREENSHOT_OUT");
  if (folder == nullptr || *folder == 0) return;
  const std::string path = std::string(folder) + "/gfx_" + name + ".png";
  VisPNGWriter::WriteFile(path.c_str(), p.rgb.data(), kW, kH, 3);
}

// Compares with the stored reference.
void CompareWithReference(const Picture& p, const char* name) {
  ExpectMatchesReference(p.rgb, kW, kH, SourcePath(std::string("tests/gfx/data/screenshot_") + name + ".png"));
}

// Pixels whose brightness rose (or fell, for a negative threshold) by more than the threshold
// from a to b; their bounding box.
struct Change {
  int count = 0;
  int minX = kW, minY = kH, maxX = -1, maxY = -1;
  long sumY = 0;
  double MeanY() const { return count > 0 ? double(sumY) / count : -1.0; }
};

// Pixels of which some channel differs by more than the threshold.
bool Differs(const Picture& a, const Picture& b, int x, int y, int threshold) {
  const uint8_t *p = a.At(x, y), *q = b.At(x, y);
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(p[c]) - int(q[c])) > threshold) return true;
  return false;
}

// Brighter (threshold > 0), darker (threshold < 0) or, with any = true, different in any channel.
Change Changed(const Picture& a, const Picture& b, int threshold, bool any = false) {
  Change c;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int d = b.Luma(x, y) - a.Luma(x, y);
      if (any ? Differs(a, b, x, y, threshold) : threshold > 0 ? d > threshold : d < threshold) {
        ++c.count;
        c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x);
        c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
        c.sumY += y;
      }
    }
  return c;
}

double MeanChannel(const Picture& p, int channel) {
  long sum = 0;
  for (int i = 0; i < kW * kH; ++i) sum += p.rgb[size_t(i) * 3 + channel];
  return double(sum) / (kW * kH);
}

const char* BoundControl(const char* name) { return std::string(name) == "camera.zoomin" ? "Z" : nullptr; }

class GfxScreenshot : public GfxFixture {
 protected:
  void SetUp() override {
    setenv("KV4_VIDEO", "window", 1);
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    cvar::r_xres().SetInt(kW);
    cvar::r_yres().SetInt(kH);
    cvar::z4_detaillevel().SetInt(2);
    GfxFeatureFlags::Set("Bloom", true);
    GetGfxServices().findBoundControl = &BoundControl;
    StartGfx();
    if (HasFatalFailure()) return;
    ASSERT_STREQ(Vision::GetBackendName(), "window");
    VisScreenInfo_t info;
    Vision::Video.GetGLScreenInfo(info);
    std::printf("OpenGL: %s / %s\n", info.m_sVendor.c_str(), info.m_sRenderer.c_str());
    Vision::Timer.SetForcedFrameRate(20);
    mApp = new IVisApp_cl();
    mApp->AddRef();
    Vision::SetApplication(mApp);
    mScene = new VisionScene_cl();
    mApp->SetScene(mScene);
  }

  void TearDown() override {
    if (HasFailure() || std::getenv("KV4_SHOW_LOG")) std::printf("%s", console.All().c_str());
    delete mLamp;
    if (mFire != nullptr) ParticleManager::GetInstance()->DestroyEffect(mFire);
    delete mBloom;
    delete mLighting;
    if (mLoop != nullptr) {
      if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->SetRenderLoop(nullptr);
      mLoop->Release();
    }
    if (mApp != nullptr) {
      mApp->ReleaseContexts();
      mApp->SetScene(nullptr);
      Vision::SetApplication(nullptr);
      mApp->Release();
    }
    GfxFeatureFlags::Remove("Bloom");
    GfxFixture::TearDown();
    unsetenv("KV4_VIDEO");
  }

  // The lit ground and box, the sun at the hour, its shadow buffer, the scene render loop.
  void BuildScene(int hour) {
    mLighting = new LightingManager();
    mLighting->SetTime(VSceneClock{hour, 0, 0});
    mBloom = new Bloom();
    mBloom->ApplyParameters();
    mLoop = new SceneRenderLoop();
    mLoop->AddRef();
    VisRenderContext_cl::GetMainRenderContext()->SetRenderLoop(mLoop);
    cvar::z4_shadow().SetBool(true);
    CreateShadowBuffer();
    VisCompiledEffect_cl* lit = ShaderSelection::GetInstance()->GetEffect(1, 0x10000000u);
    ASSERT_NE(lit, nullptr);
    VisBaseEntity_cl* ground = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr,
                                                         Fixture("groundplane.v3o").c_str());
    ASSERT_NE(ground, nullptr);
    ground->SetEffect(lit);
    ground->SetCastShadows(false);
    ground->SetTraceAccuracy(VIS_TRACEACC_AABOX);
    mBox = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr, Fixture("box.v3o").c_str());
    ASSERT_NE(mBox, nullptr);
    mBox->SetEffect(lit);
    mBox->SetCastShadows(true);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
    const VisVector_cl eye(-520, -330, 300);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(100, 0, 0)));
  }

  void AddFire(const VisVector_cl& at) {
    mFire = ParticleManager::GetInstance()->CreateEffect("fire01");
    ASSERT_NE(mFire, nullptr);
    mFire->SetPosition(at);
    mFire->Start();
  }

  void AddLamp(const VisVector_cl& at) {
    mLampDefinition.mLightType = 0;
    mLampDefinition.mLightVisibility = 1;
    mLampDefinition.mColour = 0xFFFFD080u;
    mLamp = new LightObject(&mLampDefinition);
    mLamp->SetPosition(at);
  }

  // One frame as the game draws it: shadow set-up, updates, extra contexts, the main scene, the
  // post processor; the picture read before it is shown.
  Picture Frame() {
    RenderShadowPBuffer();
    if (mLamp != nullptr) mLamp->Update();
    if (PostProcessorManager* post = PostProcessorManager::GetInstance()) post->Update();
    if (mText) {
      TextManager* text = TextManager::GetInstance();
      text->SetFont(BLWString(u"base:Fonts/default"));
      text->SetTextHeight(20.0f);
      text->SetColor(VColorRef(255, 255, 255, 255));
      text->SetPaletteColour(5, VColorRef(255, 40, 40, 255));
      text->DrawLineAt(static_cast<float>(kTextX), static_cast<float>(kTextY), -1000, mTextString);
    }
    if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
    ParticleManager::GetInstance()->Update();
    VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
    main->Activate();
    mScene->OnUpdateScene();
    mApp->RenderExtraContexts();
    main->Activate();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    if (PostProcessorManager* post = PostProcessorManager::GetInstance()) post->PostRender();
    Picture p = ReadScreen();
    Vision::Video.UpdateScreen();
    return p;
  }

  Picture Frames(int n) {
    Picture p;
    for (int i = 0; i < n; ++i) p = Frame();
    return p;
  }

  bool ScreenPoint(const VisVector_cl& world, int& x, int& y) {
    float fx = 0, fy = 0;
    if (!Vision::Game.Project2D(world, fx, fy)) return false;
    x = static_cast<int>(fx), y = static_cast<int>(fy);
    return x >= 0 && x < kW && y >= 0 && y < kH;
  }

  static constexpr int kTextX = 20, kTextY = 12;
  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
  VisBaseEntity_cl* mBox = nullptr;
  LightingManager* mLighting = nullptr;
  Bloom* mBloom = nullptr;
  SceneRenderLoop* mLoop = nullptr;
  ParticleEffect* mFire = nullptr;
  LightDefinition mLampDefinition;
  LightObject* mLamp = nullptr;
  bool mText = false;
  BLWString mTextString{u"\u00a7(5)Hello \u00a7[camera.zoomin]"};
};

TEST_F(GfxScreenshot, SunShadowLampAndFireByTheClock) {
  BuildScene(12);
  if (HasFatalFailure()) return;
  const VisVector_cl fireAt(-120, 160, 0);
  AddFire(fireAt);
  AddLamp(VisVector_cl(160, -160, 110));
  mBloom->SetEnabled(false);
  Frames(10);
  // Frame times are only reported: they depend on the machine's renderer.
  const double started = platform::ClockSeconds();
  Frames(20);
  const double ms = (platform::ClockSeconds() - started) * 1000.0 / 20.0;
  std::printf("frame time at %d x %d: %.2f ms (shadow pass, lamp, fire, read-back)\n", kW, kH, ms);
  const Picture noon = Frames(2);
  // Shadow and lamp are compared without the flickering fire.
  mFire->SetVisible(false);
  const Picture noonNoFire = Frames(2);
  mBox->SetCastShadows(false);
  const Picture noonNoCaster = Frames(2);
  mBox->SetCastShadows(true);
  EXPECT_FALSE(mLamp->IsShown());
  mLamp->SetOn(false);
  const Picture noonNoLamp = Frames(2);
  mLamp->SetOn(true);
  const Picture noonLamp = Frames(2);

  mLighting->SetTime(VSceneClock{21, 0, 0});
  const Picture nightNoFire = Frames(2);
  EXPECT_TRUE(mLamp->IsShown());
  mBox->SetCastShadows(false);
  const Picture nightNoCaster = Frames(2);
  mBox->SetCastShadows(true);
  mLamp->SetOn(false);
  const Picture nightNoLamp = Frames(2);
  mLamp->SetOn(true);
  mFire->SetVisible(true);
  const Picture night = Frames(2);
  Save(noon, "noon");
  Save(night, "night");

  // The box's shadow darkens the ground at noon; at nine the sun has set and casts none.
  const Change noonShadow = Changed(noonNoCaster, noonNoFire, -12);
  const Change nightShadow = Changed(nightNoCaster, nightNoFire, -12);
  EXPECT_GT(noonShadow.count, 150);
  EXPECT_LT(nightShadow.count, 10);
  int boxX = 0, boxY = 0;
  ASSERT_TRUE(ScreenPoint(VisVector_cl(0, 0, 0), boxX, boxY));
  EXPECT_GT(noonShadow.maxX, boxX) << "the shadow falls away from the sun";

  // The lamp lights only at night.
  EXPECT_LT(Changed(noonNoLamp, noonLamp, 30).count, 10);
  const Change lamp = Changed(nightNoLamp, nightNoFire, 30);
  EXPECT_GT(lamp.count, 100);
  int lampX = 0, lampY = 0;
  ASSERT_TRUE(ScreenPoint(VisVector_cl(160, -160, 110), lampX, lampY));
  EXPECT_LE(lamp.minX, lampX);
  EXPECT_GE(lamp.maxX, lampX);

  // The flames rise above the emitter's point on the ground.
  Change flames = Changed(noonNoFire, noon, 20);
  const Change dark = Changed(noonNoFire, noon, -20);
  int fireX = 0, fireY = 0;
  ASSERT_TRUE(ScreenPoint(fireAt, fireX, fireY));
  EXPECT_GT(flames.count + dark.count, 60);
  EXPECT_LE(std::max(flames.maxY, dark.maxY), fireY + 6);
  EXPECT_LT(std::min(flames.minY, dark.minY), fireY - 15);
  EXPECT_LE(std::min(flames.minX, dark.minX), fireX);
  EXPECT_GE(std::max(flames.maxX, dark.maxX), fireX);

  CompareWithReference(noon, "noon");
  CompareWithReference(night, "night");
}

TEST_F(GfxScreenshot, TextBloomAndNightVision) {
  BuildScene(12);
  if (HasFatalFailure()) return;
  mBloom->SetEnabled(false);
  Frames(4);
  const Picture plain = Frames(2);

  // The text with a colour code and a key name: its ink lies within the measured width.
  mText = true;
  const Picture text = Frames(2);
  mText = false;
  Save(text, "text");
  const float width = TextManager::GetInstance()->GetTextWidth(mTextString);
  const Change ink = Changed(plain, text, 40, true);
  ASSERT_GT(ink.count, 40);
  EXPECT_GE(ink.minX, kTextX - 1);
  EXPECT_LE(ink.maxX, kTextX + static_cast<int>(width) + 1);
  EXPECT_GE(ink.maxX - ink.minX + 1, static_cast<int>(width) - 6);
  EXPECT_LT(ink.maxY, kTextY + 24);
  int red = 0, strong = 0;
  for (int y = ink.minY; y <= ink.maxY; ++y)
    for (int x = ink.minX; x <= ink.maxX; ++x) {
      const uint8_t* p = text.At(x, y);
      if (!Differs(plain, text, x, y, 40)) continue;
      ++strong;
      if (p[0] > p[1] + 60 && p[0] > p[2] + 60) ++red;
    }
  EXPECT_GT(red, strong / 2) << "palette colour 5 from the code on";

  // Bloom: the lamp's corona at night glows beyond its edge; the dark ground stays as it was.
  mLighting->SetTime(VSceneClock{21, 0, 0});
  AddLamp(VisVector_cl(160, -160, 110));
  mBloom->SetBias(0.5f);
  mBloom->SetExponent(2.0f);
  mBloom->SetScale(2.0f);
  mBloom->SetOffset(2.0f);
  mBloom->SetPasses(2);
  const Picture nightPlain = Frames(3);
  mBloom->SetEnabled(true);
  ASSERT_TRUE(mBloom->IsEnabled());
  const Picture nightBloom = Frames(3);
  mBloom->SetEnabled(false);
  Save(nightBloom, "bloom");
  int lampX = 0, lampY = 0;
  ASSERT_TRUE(ScreenPoint(VisVector_cl(160, -160, 110), lampX, lampY));
  double ring = 0;
  int ringCount = 0;
  for (int dy = -24; dy <= 24; ++dy)
    for (int dx = -24; dx <= 24; ++dx) {
      const int r2 = dx * dx + dy * dy, x = lampX + dx, y = lampY + dy;
      if (r2 < 8 * 8 || r2 > 16 * 16 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
      ring += nightBloom.Luma(x, y) - nightPlain.Luma(x, y);
      ++ringCount;
    }
  ASSERT_GT(ringCount, 0);
  EXPECT_GT(ring / ringCount, 8.0) << "glow around the corona";
  EXPECT_NEAR(nightBloom.Luma(kW / 2, kH - 10), nightPlain.Luma(kW / 2, kH - 10), 3);
  EXPECT_EQ(Changed(nightPlain, nightBloom, -12).count, 0) << "bloom only adds light";

  // Night vision: everything turns green.
  mLighting->SetTime(VSceneClock{12, 0, 0});
  ASSERT_TRUE(PostProcessorManager::GetInstance()->ActivateProcessor(BLString("Nightvision")));
  const Picture green = Frames(4);
  PostProcessorManager::GetInstance()->DeactivateProcessor();
  const Picture after = Frames(2);
  Save(green, "nightvision");
  EXPECT_GT(MeanChannel(green, 1), 2.0 * MeanChannel(green, 0) + 20);
  EXPECT_GT(MeanChannel(green, 1), 2.0 * MeanChannel(green, 2) + 20);
  EXPECT_LT(MeanChannel(after, 1), 2.0 * MeanChannel(after, 2)) << "the tint goes with the processor";
}

// The clip's colour bars fill the screen until a key is injected; names with a scheme or ".."
// never reach the decoder. The clip plays on a simulated clock that moves on past the next frame
// of the clip only once the loop has shown the frame before, so the second frame reaches the
// screen however slowly the loop and the decoder run, and the clip never ends first.
int gSteps = 0, gKeyAt = -1;
long gCopiedSeen = 0;
Picture* gShown = nullptr;
platform::ManualTimeSource* gVideoClock = nullptr;

bool VideoFrameStep() {
  ++gSteps;
  VVideoPlayer* player = VVideoPlayer::GetInstance();
  VVideoTexture* video = player != nullptr ? player->GetVideoTexture() : nullptr;
  if (gKeyAt < 0 && video != nullptr && video->GetFramesCopied() >= 2) {
    // The masks the loop has just shown, drawn once more to be read back.
    Vision::RenderScreenMasks();
    *gShown = ReadScreen();
    gKeyAt = gSteps;
  }
  if (video != nullptr && video->GetFramesCopied() > gCopiedSeen) {
    gCopiedSeen = video->GetFramesCopied();
    // Half a frame more than the clip's frame time (0.1 s), so that rounding in the seconds
    // never holds the next frame back.
    gVideoClock->AdvanceSeconds(0.15);
  }
  platform::SleepMilliseconds(2);
  // Only a decoder that never shows its next frame meets this bound.
  return gSteps < 30000;
}

int VideoPendingInput() { return gKeyAt >= 0 ? 14 : 0; }

TEST_F(GfxScreenshot, VideoPlaysUntilAKey) {
  Picture shown;
  gShown = &shown;
  gSteps = 0;
  gKeyAt = -1;
  gCopiedSeen = 0;
  platform::ManualTimeSource clock(platform::MonotonicTicks());
  gVideoClock = &clock;
  struct Restore {
    platform::TimeSource* previous;
    ~Restore() { platform::SetTimeSource(previous); }
  } restore{platform::SetTimeSource(&clock)};
  GetGfxServices().frameStep = &VideoFrameStep;
  GetGfxServices().pendingInputKind = &VideoPendingInput;
  const std::string clip = Fixture("clip.avi");
  PlayVideoUntilKey(clip.c_str());
  ASSERT_GE(gKeyAt, 0) << "no frame reached the screen";
  EXPECT_EQ(gSteps, gKeyAt) << "the key ends the loop";
  EXPECT_FALSE(VVideoPlayer::GetInstance()->IsPlaying());
  Save(shown, "video");
  // 160 x 120 fills 320 x 240: eight bars 40 pixels wide.
  const uint8_t bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                              {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    const uint8_t* p = shown.At(i * 40 + 20, kH / 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], bars[i][c], 40) << "bar " << i << " channel " << c;
  }

  for (const char* refused : {"http://localhost/clip.avi", "save:../clip.avi"}) {
    gSteps = 0;
    PlayVideoUntilKey(refused);
    EXPECT_EQ(gSteps, 0) << refused;
    EXPECT_TRUE(console.Mentions(std::string("video name '") + refused + "' refused")) << refused;
  }
}

}  // namespace
