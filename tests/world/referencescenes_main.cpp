// The reference scenes: fixed scenes of the bundled data drawn by the window
// backend and compared with their pictures under docs/scenes/ (the pictures
// the README shows): the free-play town from its start camera at nine in the
// morning, half past six in the evening and eleven at night, the town from
// above, the sample mission's yard from its start camera and an explosion.
// Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1
// writes new pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/vcamera.h"
#include "app/vulpinewrapper.h"
#include "engine/core/vision.h"
#include "engine/io/vispngwriter.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/renderrandom.h"
#include "gfx/shaderselection.h"
#include "gfx/shadowpass.h"
#include "platform/clock.h"
#include "tests/app/appfixture.h"
#include "tests/app/engineshutdown.h"
#include "tests/support/screenshotreference.h"
#include "tests/world/objectfixture.h"
#include "world/drawrandom.h"
#include "world/escene.h"
#include "world/mapfile.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Time {
  int hour, minute;
  const char* file;
};

class ReferenceScene : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (HasFatalFailure()) return;
    setenv("KV4_VIDEO", "window", 1);
    cvar::r_xres().SetInt(kW);
    cvar::r_yres().SetInt(kH);
    cvar::r_fullscreen().SetBool(false);
    const std::filesystem::path bundle = SourcePath("data/base");
    std::filesystem::create_directories(dir.File("base"));
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures", "Maps", "Emitters", "Physics", "Shaders"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive);
    FakeGame::Install();
    FakeMission::Install();
    ASSERT_TRUE(VulpineWrapper::GetInstance()->InitVision());
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    ASSERT_TRUE(VulpineWrapper::GetInstance()->Start());
    TerrainManager::GetInstance()->Load();
    EPrototypeManager::GetInstance()->Scan();
    ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
    ShaderSelection::Destroy();
    ShaderSelection::Create();
    previous = platform::SetTimeSource(&clock);
    clockSet = true;
    DrawSRand(1);
    ParticleRandom().Seed(1);
    FakeGame::Mode() = 0;
    FakeMission::Run();
    gScene = new EScene();
    gScene->InitTerrain();
  }

  void TearDown() override {
    if (gScene != nullptr) gScene->mSceneCamera = kept;
    delete gScene;
    gScene = nullptr;
    if (clockSet) platform::SetTimeSource(previous);
    ShaderSelection::Destroy();
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    ShutDownEngineLayer();
    AppFixture::TearDown();
  }

  // The map read into the scene, the camera where the map's start camera stands.
  void LoadMap(const char16_t* map) {
    ASSERT_TRUE(MapFile::Load(BLWString(map)));
    kept = gScene->mSceneCamera;
    gScene->mSceneCamera = kept != nullptr ? kept : &own;
    Look(gScene->mCameraStartPosition, gScene->mCameraStartOrientation);
  }

  void Look(const VisVector_cl& eye, const VisVector_cl& angles) {
    gScene->mSceneCamera->SetPosition(eye);
    gScene->mSceneCamera->SetOrientation(angles);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z));
  }

  void LookAt(const VisVector_cl& eye, const VisVector_cl& target) {
    gScene->mSceneCamera->SetPosition(eye);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, target));
  }

  // The scene at the hour, the world and its effects run on a clock of 40 ms a frame.
  std::vector<uint8_t> Shoot(int hour, int minute, int frames) {
    EXPECT_TRUE(gScene->SetTime(hour, minute, 0));
    UpdateSunLight();  // as the game's frame does before it draws
    VulpineWrapper::GetInstance()->SetSkyTime(float(hour) + float(minute) / 60.0f);
    std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
    VisionScene_cl* scene = new VisionScene_cl();
    scene->AddRef();
    for (int frame = 0; frame < frames; ++frame) {
      clock.AdvanceSeconds(0.04);
      gScene->Update();
      ParticleManager::GetInstance()->SetFrameStepOverride(0.04f);
      ParticleManager::GetInstance()->Update();
      ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
      scene->OnUpdateScene();
      scene->OnRenderScene();
      scene->OnFinishScene();
      if (frame == frames - 1) {
        EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, rgb.data()));
      }
      Vision::Video.UpdateScreen();
    }
    scene->Release();
    std::vector<uint8_t> top(rgb.size());
    for (int y = 0; y < kH; ++y)
      std::copy(&rgb[size_t(kH - 1 - y) * kW * 3], &rgb[size_t(kH - y) * kW * 3], &top[size_t(y) * kW * 3]);
    return top;
  }

  // Compared with its picture under docs/scenes/; a copy beside the test's output for a look.
  void Compare(const std::vector<uint8_t>& rgb, const char* file, double offShare = 0.01) {
    const char* out = std::getenv("KV4_SCREENSHOT_OUT");
    if (out != nullptr && *out != '\0')
      VisPNGWriter::WriteFile((std::string(out) + "." + file).c_str(), rgb.data(), kW, kH, 3);
    ExpectMatchesReference(rgb, kW, kH, SourcePath(std::string("docs/scenes/") + file), offShare);
  }

  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previous = nullptr;
  bool clockSet = false;
  VCamera own;
  VCamera* kept = nullptr;
};

double Brightness(const std::vector<uint8_t>& rgb, int y0, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * kW + x) * 3];
      sum += (p[0] * 3 + p[1] * 6 + p[2]) / 10.0;
    }
  return sum / (double(y1 - y0) * kW);
}

// The share of pixels that differ by more than 24 in a channel between two pictures.
double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 3)
    if (std::abs(a[i] - b[i]) > 24 || std::abs(a[i + 1] - b[i + 1]) > 24 || std::abs(a[i + 2] - b[i + 2]) > 24) ++n;
  return double(n) / double(a.size() / 3);
}

TEST_F(ReferenceScene, TheFreePlayTownFromItsStartCameraInTheMorningTheEveningAndAtNight) {
  LoadMap(u"base:Maps/freeplay.z4m");
  std::vector<std::vector<uint8_t>> shots;
  for (const Time& t : {Time{9, 0, "town_0900.png"}, Time{18, 30, "town_1830.png"}, Time{23, 0, "town_2300.png"}}) {
    shots.push_back(Shoot(t.hour, t.minute, 10));
    Compare(shots.back(), t.file);
  }
  // Whatever the pictures: the ground darker in the evening and darker still at night.
  const double morning = Brightness(shots[0], kH / 2, kH), evening = Brightness(shots[1], kH / 2, kH),
               night = Brightness(shots[2], kH / 2, kH);
  EXPECT_GT(morning, evening * 1.1) << "the ground darker in the evening";
  EXPECT_GT(evening, night * 1.1) << "the ground darker at night";
}

TEST_F(ReferenceScene, TheFreePlayTownFromAbove) {
  LoadMap(u"base:Maps/freeplay.z4m");
  LookAt(VisVector_cl(0, -9000, 11000), VisVector_cl(0, 1000, 0));
  const std::vector<uint8_t> noon = Shoot(12, 0, 10);
  Compare(noon, "town_above.png");
}

// The campaign's town along its northern pavement: lamps, a bench, bins and a post box between the road and
// the houses, the bus stop, hedges, bushes and trees in the gardens, the wood's edge behind.
TEST_F(ReferenceScene, TheCampaignTownsPavementAndGardens) {
  LoadMap(u"base:Maps/campaign.z4m");
  LookAt(VisVector_cl(-2600, 500, 700), VisVector_cl(-2100, 2300, 100));
  Compare(Shoot(12, 0, 10), "campaign_street.png");
}

TEST_F(ReferenceScene, TheSampleMissionsYardFromItsStartCamera) {
  LoadMap(u"base:Maps/m_sample.z4m");
  const std::vector<uint8_t> yard = Shoot(12, 0, 10);
  Compare(yard, "sample_yard.png");
}

TEST_F(ReferenceScene, AnExplosionOnTheSmallMap) {
  LoadMap(u"base:Maps/tiny.z4m");
  const VisVector_cl at(600, 600, 0);
  LookAt(at + VisVector_cl(900, -1100, 700), at + VisVector_cl(0, 0, 150));
  const std::vector<uint8_t> before = Shoot(12, 0, 3);
  ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffect("explosion");
  ASSERT_NE(effect, nullptr) << "the bundled explosion";
  effect->SetPosition(at);
  effect->Start();
  const std::vector<uint8_t> blast = Shoot(12, 0, 8);
  // Whatever the picture: a day sky above the horizon, not the black of an empty screen.
  EXPECT_GT(Brightness(blast, 0, kH / 10), 80.0) << "the sky at noon";
  // Whatever the picture: the flash and the fireball cover a good part of the view.
  EXPECT_GT(Changed(before, blast), 0.03) << "the explosion shows";
  // The effects update in an order that varies from run to run: a few per cent may differ.
  Compare(blast, "explosion.png", 0.05);
}

}  // namespace
