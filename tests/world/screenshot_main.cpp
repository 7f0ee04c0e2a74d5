// Objects of the bundled prototypes drawn by the window backend: a box, a
// house and a car made through the scene, their models loaded and placed by
// the object code; and the small bundled map at noon from its start camera,
// in the rain and with the lens around the cursor. (Persons are drawn by
// worldsim --shot.)
// Each is compared with its stored reference within a tolerance.
// Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1
// writes a new reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/gammaramp.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/vcamera.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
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
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/ewaterjet.h"
#include "world/groundlayers.h"
#include "world/mapfile.h"
#include "world/material.h"
#include "world/polygon.h"
#include "world/precipitation.h"
#include "world/scenelens.h"
#include "world/scenelink.h"
#include "world/voicegridoverlay.h"

namespace {

constexpr int kW = 320, kH = 240;

class ObjectScreenshot : public AppFixture {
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
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir.File("base/Maps/default"));
    for (const char* map : {"Maps/empty.v3d", "Maps/tiny.z4m", "Maps/tiny.zft", "Maps/default/default.zft"})
      std::filesystem::copy_file(bundle / map, dir.File(std::string("base/") + map));
    FakeGame::Install();
    FakeMission::Install();
    wrapper = VulpineWrapper::GetInstance();
    ASSERT_TRUE(wrapper->InitVision());
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    ASSERT_TRUE(wrapper->Start());
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    EPrototypeManager::GetInstance()->Scan();
  }

  void TearDown() override {
    delete gScene;
    gScene = nullptr;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    ShutDownEngineLayer();
    AppFixture::TearDown();
  }

  EGenericObject* Create(const char16_t* file, const VisVector_cl& position, float heading) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object == nullptr) return nullptr;
    object->SetTransform(position, VisMath_cl::EulerToMatrix(heading, 0, 0));
    return object;
  }

  // particles: the particle effects run a frame each frame (the effects of
  // the fires and the jet).
  // lens: the scene's lens is drawn after the scene, as the game's frame does.
  // eachFrame: runs before each frame's update (a jet's driver).
  std::vector<uint8_t> Render(bool world = false, int frames = 3, bool particles = false, bool lens = false,
                              const std::function<void()>& eachFrame = {}) {
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
    if (!world) {
      const VisVector_cl eye(-1400, -1300, 900);
      Vision::Camera.SetPosition(eye);
      Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 100)));
    }
    std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
    VisionScene_cl* scene = new VisionScene_cl();
    scene->AddRef();
    for (int frame = 0; frame < frames; ++frame) {
      // The world's frame on a clock that moves 40 ms a frame.
      if (world) {
        clock.AdvanceSeconds(0.04);
        gScene->Update();
      }
      if (eachFrame) eachFrame();
      if (particles) {
        // The effects step with the frame's clock.
        ParticleManager::GetInstance()->SetFrameStepOverride(0.04f);
        ParticleManager::GetInstance()->Update();
        ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
      }
      scene->OnUpdateScene();
      scene->OnRenderScene();
      if (lens) gScene->DrawLens();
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

  VulpineWrapper* wrapper = nullptr;
  platform::ManualTimeSource clock{1000000000};
};

const uint8_t* At(const std::vector<uint8_t>& img, int x, int y) { return &img[(size_t(y) * kW + x) * 3]; }

TEST_F(ObjectScreenshot, ABoxAHouseAndACarMatchTheReference) {
  ASSERT_NE(Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(-300, 300, 0), 20), nullptr);
  ASSERT_NE(Create(u"mod:Prototypes/Houses/Residential/house.z4p", VisVector_cl(500, 600, 0), 0), nullptr);
  ASSERT_NE(Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(100, -300, 0), 70), nullptr);
  std::vector<uint8_t> img = Render();
  ASSERT_EQ(img.size(), size_t(kW) * kH * 3);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') VisPNGWriter::WriteFile(out, img.data(), kW, kH, 3);

  // Whatever the reference: the sky at the top right, and the three models'
  // colours somewhere (the car blue, the house pale, the box brown).
  const uint8_t* sky = At(img, kW - 3, 2);
  EXPECT_NEAR(sky[0], 90, 2);
  EXPECT_NEAR(sky[1], 120, 2);
  EXPECT_NEAR(sky[2], 170, 2);
  int blue = 0, pale = 0, brown = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(img, x, y);
      if (p[2] > p[0] + 60 && p[2] > p[1] + 40 && !(p[0] == 90 && p[1] == 120)) ++blue;
      if (p[0] > 150 && p[1] > 140 && p[2] > 100 && p[0] >= p[2]) ++pale;
      if (p[0] > p[1] + 20 && p[1] > p[2] + 20) ++brown;
    }
  EXPECT_GT(blue, 50);
  EXPECT_GT(pale, 200);
  EXPECT_GT(brown, 30);

  const std::string refPath = SourcePath("tests/world/data/screenshot_objects.png");
  ExpectMatchesReference(img, kW, kH, refPath);
}

// The small bundled map at noon in rain of intensity 0.5, seen from the map's
// start camera: its objects and the rain's streaks before them.
TEST_F(ObjectScreenshot, TheSmallMapInTheRainMatchesTheReference) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  gScene->SetWeatherIntensity(EScene::kRain, 0.5f);
  const VisVector_cl eye = gScene->mCameraStartPosition, angles = gScene->mCameraStartOrientation;
  VCamera own;
  VCamera* camera = gScene->mSceneCamera != nullptr ? gScene->mSceneCamera : &own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = camera;
  camera->SetPosition(eye);
  camera->SetOrientation(angles);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z));
  std::vector<uint8_t> img = Render(true);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ASSERT_EQ(img.size(), size_t(kW) * kH * 3);
  EXPECT_EQ(gScene->mRain->GetVisibleDrops(), 501);
  EXPECT_TRUE(gScene->mRain->IsMeshShown());
  // Whatever the reference: grey streaks over the dark ground.
  int streaks = 0;
  for (int y = kH / 2; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(img, x, y);
      if (p[0] > 70 && std::abs(p[0] - p[1]) < 30 && std::abs(p[1] - p[2]) < 30 && p[0] < 200) ++streaks;
    }
  EXPECT_GT(streaks, 200);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    const std::string rain = std::string(out) + ".rain.png";
    VisPNGWriter::WriteFile(rain.c_str(), img.data(), kW, kH, 3);
  }
  ExpectMatchesReference(img, kW, kH, SourcePath("tests/world/data/screenshot_tiny_rain.png"));
}

// The small map at noon with the scene's lens switched on (as the script
// member and the console command switch it), drawn around the cursor over
// the house's corner: the corner's edge stands magnified in the lens.
TEST_F(ObjectScreenshot, TheLensAroundTheCursorMatchesTheReference) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  const VisVector_cl eye = gScene->mCameraStartPosition, angles = gScene->mCameraStartOrientation;
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  gScene->mSceneCamera->SetOrientation(angles);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z));
  const SceneLink savedLink = GetSceneLink();
  GetSceneLink().cursorPosition = [](float& x, float& y) {
    x = 100.0f;
    y = 170.0f;
  };
  const std::vector<uint8_t> plain = Render(true, 3, false, true);
  gScene->mLensFlareActive = true;
  const std::vector<uint8_t> img = Render(true, 3, false, true);
  gScene->mLensFlareActive = false;
  GetSceneLink() = savedLink;
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ASSERT_EQ(img.size(), size_t(kW) * kH * 3);
  EXPECT_TRUE(gScene->GetLens()->IsActive());
  // Whatever the reference: the picture changes around the cursor only.
  int nearChanged = 0, farChanged = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* a = At(img, x, y);
      const uint8_t* b = At(plain, x, y);
      const bool changed = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
      const int dx = x - 100, dy = y - 170;
      if (dx * dx + dy * dy < 80 * 80) nearChanged += changed;
      if (dx * dx + dy * dy > 160 * 160) farChanged += changed;
    }
  EXPECT_GT(nearChanged, 100);
  EXPECT_EQ(farChanged, 0);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    const std::string lens = std::string(out) + ".lens.png";
    VisPNGWriter::WriteFile(lens.c_str(), img.data(), kW, kH, 3);
  }
  ExpectMatchesReference(img, kW, kH, SourcePath("tests/world/data/screenshot_tiny_lens.png"));
}

// The small map's fires in a game: the first box and two fires of the row
// burning at their full heat long enough to blacken the box, and a water jet
// arcing over the crate into its splash beside the barrel. Two pictures: the
// box with its flames and soot, and the crate with the jet.
TEST_F(ObjectScreenshot, FlamesSootAndAJetOverTheCrateMatchTheReferences) {
  for (const char* folder : {"Emitters", "Physics"})
    std::filesystem::copy(SourcePath(std::string("data/base/") + folder), dir.File(std::string("base/") + folder),
                          std::filesystem::copy_options::recursive);
  // The effects the earlier pictures asked for without their files are
  // read again (the manager keeps what it once read for the whole run).
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("data/base/Emitters")))
    ParticleManager::GetInstance()->ReloadParticleEffect(BLString(file.path().stem().string().c_str()));
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  ParticleRandom().Seed(1);
  FakeGame::Mode() = 0;
  FakeMission::Run();
  cvar::z4_firesteps().SetInt(5);
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  EGenericObject* box = gScene->GetObject(1);
  ASSERT_TRUE(box != nullptr && box->mFireChildren.GetCount() > 0);
  std::vector<EFireObject*> burning = {box->mFireChildren[0], gScene->GetFireObject(26), gScene->GetFireObject(27)};
  for (EFireObject* fire : burning) {
    ASSERT_NE(fire, nullptr);
    fire->Burn();
    fire->mTemperature = fire->GetMaterial()->mMaxTemperature;
  }
  for (int round = 0; round < 120; ++round)
    for (int phase = 0; phase < 5; ++phase) gScene->RunFires(phase, 5);
  EXPECT_GT(box->mFireChildren[0]->mSmutTarget, 0.5f);
  EXPECT_EQ(box->mFireChildren[0]->GetLargeState(), 2) << "the large flames run";
  EXPECT_NE(box->mFireChildren[0]->GetSmutObject(), nullptr) << "the soot mesh on the box";

  // The box from the south-west, a little above.
  const VisVector_cl boxEye(-700, -500, 350);
  Vision::Camera.SetPosition(boxEye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(boxEye, VisVector_cl(-300, 0, 60)));
  const std::vector<uint8_t> flames = Render(true, 40, true);
  int orange = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(flames, x, y);
      if (p[0] > 180 && p[1] > 60 && p[1] < p[0] - 40 && p[2] < p[1]) ++orange;
    }
  EXPECT_GT(orange, 100) << "flames on the box";

  UpdateSunLight();  // the noon sun on the stream, as the game's frame gives it
  EWaterJet jet(nullptr);
  jet.SetStart(VisVector_cl(-2600, -3000, 40));
  jet.SetTarget(VisVector_cl(-2960, -3000, 0));
  jet.mLaunchAngle = 75.0f;
  jet.SetActive(true);
  jet.mActivationTime = -1000.0f;
  jet.Update();
  EXPECT_EQ(jet.mHitObject, nullptr) << "over the crate";
  const VisVector_cl jetEye(-2780, -3550, 300);
  Vision::Camera.SetPosition(jetEye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(jetEye, VisVector_cl(-2800, -3000, 100)));
  const std::vector<uint8_t> stream = Render(true, 40, true);
  platform::SetTimeSource(previous);
  int water = 0;
  for (int y = 0; y < kH / 2; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(stream, x, y);
      if (p[2] > 200 && p[0] > 120 && p[2] > p[0] + 10) ++water;
    }
  EXPECT_GT(water, 50) << "the jet's arc above the crate";
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".flames.png").c_str(), flames.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".jet.png").c_str(), stream.data(), kW, kH, 3);
  }
  // The live effects update in an order that varies from run to run, and
  // with it which particle takes which random number: a few per cent of the
  // pixels may differ.
  ExpectMatchesReference(flames, kW, kH, SourcePath("tests/world/data/screenshot_tiny_flames.png"), 0.04);
  ExpectMatchesReference(stream, kW, kH, SourcePath("tests/world/data/screenshot_tiny_jet.png"), 0.04);
}

// The voice grid over the small map, as the editor's voice-grid dialog shows it: its effect's
// texture draws the cells' edges in white over the ground and tints their insides faintly; hidden,
// the map is drawn as before.
TEST_F(ObjectScreenshot, TheVoiceGridOverTheSmallMapMatchesTheReference) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  // The effects chosen again with the library there, and the scene made again: its grid takes its
  // effect when it is made.
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  const VisVector_cl eye = gScene->mCameraStartPosition, angles = gScene->mCameraStartOrientation;
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  gScene->mSceneCamera->SetOrientation(angles);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z));
  const std::vector<uint8_t> plain = Render(true);
  VoiceGridOverlay* grid = gScene->GetVoiceGrid();
  ASSERT_NE(grid, nullptr);
  gScene->mVoiceGridOrigin[0] = -2000.0f;
  gScene->mVoiceGridOrigin[1] = -2000.0f;
  gScene->mVoiceGridCell = 500.0f;
  gScene->mVoiceGridColumns = 8;
  gScene->mVoiceGridRows = 8;
  ASSERT_TRUE(grid->Build(*gScene));
  grid->SetVisible(1);
  const std::vector<uint8_t> shown = Render(true);
  grid->SetVisible(0);
  const std::vector<uint8_t> hidden = Render(true);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ShaderSelection::Destroy();
  // Whatever the reference: white edges where the ground was darker, and the hidden grid gone.
  int edges = 0, changed = 0;
  for (size_t i = 0; i + 2 < shown.size(); i += 3) {
    const uint8_t* p = &shown[i];
    const uint8_t* q = &plain[i];
    if (p[0] > 200 && p[1] > 200 && p[2] > 200 && q[0] + q[1] + q[2] < 450) ++edges;
    if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++changed;
  }
  EXPECT_GT(edges, 300) << "the cells' edges";
  EXPECT_LT(edges, int(shown.size() / 3 / 3)) << "edges, not a white surface";
  EXPECT_GT(changed, edges) << "the insides tinted too";
  int left = 0;
  for (size_t i = 0; i < hidden.size(); ++i) left += std::abs(hidden[i] - plain[i]) > 24 ? 1 : 0;
  EXPECT_LT(left, 50) << "the hidden grid draws nothing";
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    const std::string name = std::string(out) + ".voicegrid.png";
    VisPNGWriter::WriteFile(name.c_str(), shown.data(), kW, kH, 3);
  }
  ExpectMatchesReference(shown, kW, kH, SourcePath("tests/world/data/screenshot_tiny_voicegrid.png"));
}

// A house and a car with their effects from the effect library: at noon the sun lights their faces
// unequally (a roof, a wall in the sun and one in the shade), and at ten in the evening each is
// darker than at noon.
TEST_F(ObjectScreenshot, ModelsAreShadedByTheSunAndDarkerAtNight) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/house.z4p", VisVector_cl(300, 400, 0), 30);
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(-200, -200, 0), 70);
  EGenericObject* bus = Create(u"mod:Prototypes/Vehicles/Civil/bus.z4p", VisVector_cl(-500, 300, 0), 0);
  ASSERT_TRUE(house != nullptr && car != nullptr && bus != nullptr);
  ASSERT_NE(car->mEntity->GetEffect(), nullptr) << "the car's model has its effect";
  ASSERT_NE(house->mEntity->GetEffect(), nullptr) << "the house's model has its effect";
  const VisVector_cl eye(-1300, -1200, 1700);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  const auto shoot = [&](int hour) {
    EXPECT_TRUE(gScene->SetTime(hour, 0, 0));
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 100)));
    return Render(true);
  };
  const std::vector<uint8_t> noon = shoot(12);
  const std::vector<uint8_t> night = shoot(22);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ShaderSelection::Destroy();
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".noon.png").c_str(), noon.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".night.png").c_str(), night.data(), kW, kH, 3);
  }
  // The house's pale plaster and the bus's orange, found at noon; the same pixels at night.
  const auto luma = [](const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
  const auto pale = [](const uint8_t* p) {
    return p[0] > 110 && p[1] > 100 && p[2] > 60 && p[0] >= p[2] && p[0] - p[2] < 70;
  };
  const auto orange = [](const uint8_t* p) { return p[0] > 90 && p[0] > p[1] + 35 && p[1] > p[2] + 10; };
  for (const auto& [name, test] :
       {std::pair<const char*, std::function<bool(const uint8_t*)>>{"house", pale}, {"bus", orange}}) {
    std::vector<int> day;
    long dayLight = 0, nightLight = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (test(At(noon, x, y))) {
          day.push_back(luma(At(noon, x, y)));
          dayLight += day.back();
          nightLight += luma(At(night, x, y));
        }
    ASSERT_GT(day.size(), 300u) << name << " in view at noon";
    std::sort(day.begin(), day.end());
    const int dim = day[day.size() / 10], bright = day[day.size() * 9 / 10];
    EXPECT_GT(bright - dim, 20) << name << ": its faces in the sun and in the shade differ at noon";
    EXPECT_LT(nightLight, dayLight * 7 / 10) << name << ": darker at ten in the evening";
  }
}

// The light-mast truck at ten in the evening: its prototype's special light is a light object of the
// special group, drawn once EnableSpecialLights(true) switches the group on.
TEST_F(ObjectScreenshot, TheLightMastTrucksLightShowsWhenSwitchedOn) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(22, 0, 0));
  EGenericObject* engine = Create(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(0, 0, 0), 30);
  ASSERT_NE(engine, nullptr);
  int special = 0;
  for (int i = 0; i < engine->mLights.GetCount(); ++i)
    if (engine->mLights[i].mType == 4) {
      ++special;
      EXPECT_NE(engine->mLights[i].mObject, nullptr) << "a light object for the light " << engine->mLights[i].mId;
    }
  ASSERT_EQ(special, 1) << "the prototype's special light";
  engine->EnableSpecialLights(false);
  const VisVector_cl eye(-450, -400, 420);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  const auto shoot = [&]() {
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 100)));
    engine->UpdateLightMaps(true);
    return Render(true);
  };
  const std::vector<uint8_t> off = shoot();
  EXPECT_FALSE(engine->IsSpecialLightEnabled());
  engine->EnableSpecialLights(true);
  EXPECT_TRUE(engine->IsSpecialLightEnabled());
  const std::vector<uint8_t> on = shoot();
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  // Pixels the light brightens.
  int lit = 0;
  for (size_t i = 0; i + 2 < on.size(); i += 3) {
    const int gain = on[i] + on[i + 1] + on[i + 2] - off[i] - off[i + 1] - off[i + 2];
    if (gain < 60) continue;
    ++lit;
  }
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".light_off.png").c_str(), off.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".light_on.png").c_str(), on.data(), kW, kH, 3);
  }
  EXPECT_GT(lit, 40) << "the light drawn";
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
}

// The house's fake shadow on the ground of the small map: where it lies the ground is darker than
// the same ground without it, and nowhere lighter (no plate of its own colour).
TEST_F(ObjectScreenshot, AFakeShadowDarkensTheGroundUnderItsObject) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  const bool fakeShadows = cvar::z4_fakeshadow().GetBool();
  const int detail = cvar::z4_detaillevel().GetInt();
  cvar::z4_fakeshadow().SetBool(true);
  cvar::z4_detaillevel().SetInt(1);
  // The map's lights stay out of the comparison: their coronas come and go with their occlusion tests.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr) n->value->SwitchLightObjects(false);
  // Off the map's origin: a shadow at x = 0 and y = 0 is not shown.
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/house.z4p", VisVector_cl(100, 100, 0), 0);
  ASSERT_NE(house, nullptr);
  house->UpdateFakeShadow();
  ASSERT_NE(house->mFakeShadow, nullptr);
  const VisVector_cl eye(-200, -1500, 1400);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  const auto shoot = [&]() {
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
    return Render(true);
  };
  const std::vector<uint8_t> shadowed = shoot();
  cvar::z4_fakeshadow().SetBool(false);
  house->UpdateFakeShadow();
  EXPECT_EQ(house->mFakeShadow, nullptr);
  const std::vector<uint8_t> plain = shoot();
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  cvar::z4_fakeshadow().SetBool(fakeShadows);
  cvar::z4_detaillevel().SetInt(detail);
  int darker = 0, lighter = 0;
  for (size_t i = 0; i + 2 < plain.size(); i += 3) {
    const int change = shadowed[i] + shadowed[i + 1] + shadowed[i + 2] - plain[i] - plain[i + 1] - plain[i + 2];
    if (change < -30) ++darker;
    if (change > 30) ++lighter;
  }
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0')
    VisPNGWriter::WriteFile((std::string(out) + ".fakeshadow.png").c_str(), shadowed.data(), kW, kH, 3);
  EXPECT_GT(darker, 200) << "the shadow on the ground";
  EXPECT_LT(lighter, 10) << "no light plate";
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
}

// A town house on fire as the strategy camera sees it (2,500 units up, looking down at 55
// degrees): flames that glow by day and at night, a column of smoke from the first flames on,
// lit by the sun by day and dark at night.
TEST_F(ObjectScreenshot, ABurningHouseReadsFromTheStrategyCameraByDayAndAtNight) {
  for (const char* folder : {"Emitters", "Physics", "Shaders"})
    std::filesystem::copy(SourcePath(std::string("data/base/") + folder), dir.File(std::string("base/") + folder),
                          std::filesystem::copy_options::recursive);
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("data/base/Emitters")))
    ParticleManager::GetInstance()->ReloadParticleEffect(BLString(file.path().stem().string().c_str()));
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  ParticleRandom().Seed(1);
  FakeGame::Mode() = 0;
  FakeMission::Run();
  cvar::z4_firesteps().SetInt(5);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  const VisVector_cl at(900, 900, 0);
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/townhouse.z4p", at, 30);
  ASSERT_TRUE(house != nullptr && house->mFireChildren.GetCount() == 2);
  const VisVector_cl eye = at + VisVector_cl(-1240, -1240, 2500);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  const auto shoot = [&](int hour, int frames) {
    EXPECT_TRUE(gScene->SetTime(hour, 0, 0));
    UpdateSunLight();  // as the game's frame does before it draws
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, at + VisVector_cl(0, 0, 300)));
    return Render(true, frames, true);
  };
  const std::vector<uint8_t> plainNight = shoot(22, 3);
  const std::vector<uint8_t> plain = shoot(12, 3);
  for (int i = 0; i < house->mFireChildren.GetCount(); ++i) house->mFireChildren[i]->Burn();
  for (int phase = 0; phase < 5; ++phase) gScene->RunFires(phase, 5);
  EXPECT_EQ(house->mFireChildren[0]->GetLargeState(), 0) << "only the first flames";
  const std::vector<uint8_t> early = shoot(12, 150);
  for (int i = 0; i < house->mFireChildren.GetCount(); ++i)
    house->mFireChildren[i]->mTemperature = house->mFireChildren[i]->GetMaterial()->mMaxTemperature;
  for (int round = 0; round < 120; ++round)
    for (int phase = 0; phase < 5; ++phase) gScene->RunFires(phase, 5);
  EXPECT_EQ(house->mFireChildren[0]->GetLargeState(), 2) << "the large flames run";
  const std::vector<uint8_t> day = shoot(12, 150);
  const std::vector<uint8_t> night = shoot(22, 40);
  // Where the ground beside the house shows: a quarter turn either side of its long axis.
  std::vector<std::pair<float, float>> beside;
  for (float side : {-550.0f, 550.0f}) {
    float x = 0, y = 0;
    if (Vision::Game.Project2D(at + VisMath_cl::EulerToMatrix(30, 0, 0) * VisVector_cl(side, 0, 0), x, y))
      beside.emplace_back(x, y);
  }
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".house_plain.png").c_str(), plain.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".house_early.png").c_str(), early.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".house_day.png").c_str(), day.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".house_night.png").c_str(), night.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".house_plain_night.png").c_str(), plainNight.data(), kW, kH, 3);
  }
  const auto luma = [](const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
  const auto flame = [](const uint8_t* p) { return p[0] > 200 && p[1] > 80 && p[1] < p[0] - 25 && p[2] < p[1] - 20; };
  // Smoke: a grey where the unburnt house's picture has something else.
  const auto smoke = [&](const std::vector<uint8_t>& img, int x, int y) {
    const uint8_t* p = At(img, x, y);
    const uint8_t* q = At(plain, x, y);
    const int grey = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    return grey < 30 && std::abs(luma(p) - luma(q)) + std::abs(p[2] - q[2]) > 25 && !flame(p);
  };
  int earlyFlames = 0, earlySmoke = 0, dayFlames = 0, nightFlames = 0;
  std::vector<std::pair<int, int>> plume;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      earlyFlames += flame(At(early, x, y));
      earlySmoke += smoke(early, x, y);
      dayFlames += flame(At(day, x, y));
      nightFlames += flame(At(night, x, y));
      if (smoke(day, x, y)) plume.emplace_back(x, y);
    }
  EXPECT_GT(earlyFlames, 15) << "the first flames show from the camera";
  EXPECT_GT(earlySmoke, 150) << "smoke rises from the first flames on";
  EXPECT_GT(dayFlames, 60) << "the fire reads at the camera's distance";
  EXPECT_GT(nightFlames, dayFlames / 2) << "flames glow at night";
  EXPECT_GT(plume.size(), 1500u) << "a column of smoke";
  long dayLight = 0, nightLight = 0;
  for (const auto& [x, y] : plume) {
    dayLight += luma(At(day, x, y));
    nightLight += luma(At(night, x, y));
  }
  EXPECT_LT(nightLight, dayLight * 6 / 10) << "the smoke is dark at night";
  // At night the fire lights the ground beside the house: brighter and more orange than the
  // same ground at night without the fire.
  ASSERT_EQ(beside.size(), 2u);
  for (const auto& [bx, by] : beside) {
    long lit[3] = {0, 0, 0}, unlit[3] = {0, 0, 0};
    for (int y = int(by) - 3; y <= int(by) + 3; ++y)
      for (int x = int(bx) - 3; x <= int(bx) + 3; ++x)
        for (int k = 0; k < 3; ++k) {
          lit[k] += At(night, std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1))[k];
          unlit[k] += At(plainNight, std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1))[k];
        }
    std::printf("beside (%.0f, %.0f): lit %ld %ld %ld, unlit %ld %ld %ld\n", bx, by, lit[0] / 49, lit[1] / 49,
                lit[2] / 49, unlit[0] / 49, unlit[1] / 49, unlit[2] / 49);
    EXPECT_GT(lit[0] + lit[1] + lit[2], unlit[0] + unlit[1] + unlit[2] + 49 * 30) << "brighter beside the fire";
    EXPECT_GT(lit[0] - lit[2], unlit[0] - unlit[2] + 49 * 20) << "and more orange";
  }
  // Particles update in an order that varies from run to run.
  ExpectMatchesReference(day, kW, kH, SourcePath("tests/world/data/screenshot_house_fire_day.png"), 0.06);
  ExpectMatchesReference(night, kW, kH, SourcePath("tests/world/data/screenshot_house_fire_night.png"), 0.06);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
}

// A hose's jet as the strategy camera sees it (zoomed in, looking down at 55 degrees): a
// light-blue stream along its arc from the nozzle to where it lands, a little wider towards its
// end, the ground showing beside it, spray thrown up where it lands; darker at night.
TEST_F(ObjectScreenshot, AJetReadsAsWaterFromTheNozzleToItsSpray) {
  for (const char* folder : {"Emitters", "Physics", "Shaders"})
    std::filesystem::copy(SourcePath(std::string("data/base/") + folder), dir.File(std::string("base/") + folder),
                          std::filesystem::copy_options::recursive);
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("data/base/Emitters")))
    ParticleManager::GetInstance()->ReloadParticleEffect(BLString(file.path().stem().string().c_str()));
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  DrawSRand(1);
  ParticleRandom().Seed(1);
  FakeGame::Mode() = 0;
  FakeMission::Run();
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  const VisVector_cl at(1500, 300, 0);
  const VisVector_cl eye = at + VisVector_cl(-800, -800, 1600);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  // Across the view, as a firefighter aims it: from a nozzle at hip height down onto the ground.
  const VisVector_cl nozzle = at + VisVector_cl(-450, 450, 110);
  const VisVector_cl target = at + VisVector_cl(450, -450, 0);
  EWaterJet jet(nullptr);
  const auto aim = [&] {
    jet.SetStart(nozzle);
    jet.SetOrientation(VisMath_cl::MatrixLookAt(nozzle, target));
    jet.SetTarget(target);
    jet.mLaunchAngle = 20.0f;
    jet.SetActive(true);
    jet.mActivationTime = -1000.0f;  // at full length (the fixture's game clock stands)
    jet.Update();
  };
  const auto shoot = [&](int hour, bool spraying) {
    EXPECT_TRUE(gScene->SetTime(hour, 0, 0));
    UpdateSunLight();
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, at));
    if (!spraying) return Render(true, 3, true);
    return Render(true, 50, true, false, aim);
  };
  const std::vector<uint8_t> plain = shoot(12, false);
  const std::vector<uint8_t> plainNight = shoot(22, false);
  const std::vector<uint8_t> day = shoot(12, true);
  ASSERT_GT(jet.mPointCount, 10);
  EXPECT_EQ(jet.mHitObject, nullptr) << "open ground";
  // Switched off for a while and on again at night: the stream and its spray come back.
  jet.SetActive(false);
  Render(true, 10, true);
  const std::vector<uint8_t> night = shoot(22, true);
  jet.SetActive(false);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".jet_plain.png").c_str(), plain.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".jet_day.png").c_str(), day.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".jet_night.png").c_str(), night.data(), kW, kH, 3);
  }
  const auto water = [](const uint8_t* p) { return p[2] > 150 && p[2] >= p[1] && p[2] > p[0] + 15; };
  const auto pixel = [](const std::vector<uint8_t>& img, float x, float y) {
    return At(img, std::clamp(int(x), 0, kW - 1), std::clamp(int(y), 0, kH - 1));
  };
  const auto luma = [](const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
  // The arc's point at a share of its length (by its stored points), and the stream's sideways axis.
  const auto along = [&](float share) {
    const float i = share * float(jet.mPointCount - 1);
    const int k = std::min(int(i), jet.mPointCount - 2);
    return jet.mPoints[size_t(k)] + (jet.mPoints[size_t(k + 1)] - jet.mPoints[size_t(k)]) * (i - float(k));
  };
  const VisVector_cl side = VisVector_cl(1, 1, 0).GetNormalized();
  const VisVector_cl landing = jet.mPoints[size_t(jet.mPointCount - 1)];
  EXPECT_LT((landing - target).GetLength(), 2 * EWaterJet::kStep) << "the jet lands at its target";

  // Along the stream: water-coloured; 300 units either side: the ground as it was.
  int wet = 0, dry = 0, samples = 0;
  long streamDay = 0, streamNight = 0;
  for (float share = 0.05f; share < 0.86f; share += 0.05f, ++samples) {
    float x = 0, y = 0;
    ASSERT_TRUE(Vision::Game.Project2D(along(share), x, y));
    bool seen = false;
    int best = 0, bestNight = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint8_t* p = pixel(day, x + dx, y + dy);
        if (water(p) && !water(pixel(plain, x + dx, y + dy))) seen = true;
        best = std::max(best, luma(p));
        bestNight = std::max(bestNight, luma(pixel(night, x + dx, y + dy)));
      }
    wet += seen;
    streamDay += best;
    streamNight += bestNight;
    for (float offset : {-300.0f, 300.0f}) {
      float sx = 0, sy = 0;
      ASSERT_TRUE(Vision::Game.Project2D(along(share) + side * offset, sx, sy));
      const uint8_t* p = pixel(day, sx, sy);
      const uint8_t* q = pixel(plain, sx, sy);
      if (!water(p) && std::abs(luma(p) - luma(q)) < 20) ++dry;
    }
  }
  std::printf("stream: %d of %d samples wet, %d of %d beside dry, luma day %ld night %ld\n", wet, samples, dry,
              2 * samples, streamDay / samples, streamNight / samples);
  EXPECT_GE(wet, samples - 1) << "a water-coloured stream along the arc";
  EXPECT_GE(dry, 2 * samples - 2) << "the ground beside the stream";
  EXPECT_LT(streamNight * 10, streamDay * 6) << "the stream is darker at night";

  // The stream's drawn width across it, near the nozzle and towards its end.
  const auto width = [&](float share) {
    float x = 0, y = 0, ex = 0, ey = 0;
    Vision::Game.Project2D(along(share), x, y);
    Vision::Game.Project2D(along(share) + side * 100.0f, ex, ey);
    const float len = std::max(1.0f, std::hypot(ex - x, ey - y));
    int count = 0;
    for (int t = -40; t <= 40; ++t) {
      const uint8_t* p = pixel(day, x + (ex - x) / len * float(t), y + (ey - y) / len * float(t));
      const uint8_t* q = pixel(plain, x + (ex - x) / len * float(t), y + (ey - y) / len * float(t));
      count += water(p) && !water(q);
    }
    return count;
  };
  const int nearNozzle = width(0.15f), nearEnd = width(0.75f);
  std::printf("stream width: %d px near the nozzle, %d px towards its end\n", nearNozzle, nearEnd);
  EXPECT_GE(nearNozzle, 2) << "a stream, not a line";
  EXPECT_GT(nearEnd, nearNozzle) << "wider towards its end";
  EXPECT_LE(nearEnd, 4 * std::max(nearNozzle, 2)) << "a little wider, not a fan";

  // Where it lands: spray thrown up all round, also beyond the stream's end, where the stream
  // itself does not reach.
  const VisVector_cl ahead = VisVector_cl(target.x - nozzle.x, target.y - nozzle.y, 0).GetNormalized();
  int spray = 0, sprayNight = 0, spots = 0;
  for (float forward = 40.0f; forward <= 100.0f; forward += 30.0f)
    for (float across = -60.0f; across <= 60.0f; across += 30.0f)
      for (float up : {0.0f, 60.0f}) {
        float x = 0, y = 0;
        ASSERT_TRUE(Vision::Game.Project2D(landing + ahead * forward + side * across + VisVector_cl(0, 0, up), x, y));
        spray += water(pixel(day, x, y)) && !water(pixel(plain, x, y));
        sprayNight += luma(pixel(night, x, y)) > luma(pixel(plainNight, x, y)) + 15;
        ++spots;
      }
  std::printf("spray: %d of %d spots beyond the landing point, %d at night\n", spray, spots, sprayNight);
  EXPECT_GT(spray * 2, spots) << "spray where the jet lands";
  EXPECT_GT(sprayNight * 2, spots) << "and again when switched on again at night";
  ExpectMatchesReference(day, kW, kH, SourcePath("tests/world/data/screenshot_jet_day.png"), 0.04);
  ExpectMatchesReference(night, kW, kH, SourcePath("tests/world/data/screenshot_jet_night.png"), 0.04);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
}

}  // namespace

// The ground of the small map from above: an area of the terrain type "Road" meeting one of
// "Grass" shows asphalt and grass, running into each other along their edge; the pool beside
// them shows as water, whose ripples move while the ground stays as it is.
TEST_F(ObjectScreenshot, TheGroundShowsItsAreasTypesAndThePoolShowsAsWater) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  for (const auto& [terrain, x0] : {std::pair<const char*, float>{"Road", -4900.0f}, {"Grass", -3900.0f}}) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    Polygon outline;
    for (const auto& [x, y] :
         {std::pair<float, float>{x0, 0.0f}, {x0 + 1000.0f, 0.0f}, {x0 + 1000.0f, 900.0f}, {x0, 900.0f}})
      outline.AddVertex(x, y, 0.0f);
    area->SetPolygon(outline);
    area->SetTerrain(BLString(terrain));
  }
  GroundLayers::Apply(*gScene);
  ASSERT_GE(Vision::HeightField.GetLayerCount(), 2);
  const VisVector_cl eye(-4400, 1499, 3600);
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  gScene->mSceneCamera->SetPosition(eye);
  const auto shoot = [&](int frames) {
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(-4400, 1500, 0)));
    return Render(true, frames);
  };
  const std::vector<uint8_t> first = shoot(3);
  const std::vector<uint8_t> later = shoot(25);
  EXPECT_TRUE(gScene->SetTime(22, 0, 0));
  const std::vector<uint8_t> night = shoot(3);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ShaderSelection::Destroy();
  ASSERT_EQ(first.size(), size_t(kW) * kH * 3);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".ground.png").c_str(), first.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".ground_later.png").c_str(), later.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".ground_night.png").c_str(), night.data(), kW, kH, 3);
  }
  // Along a row through both areas (the road from x 137 to 180 of the picture, the grass from
  // 180 to 230): grey asphalt, green grass, and between them pixels that are neither.
  const auto saturation = [](const uint8_t* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}); };
  const int row = 168;
  for (int x = 146; x <= 172; x += 2) EXPECT_LT(saturation(At(first, x, row)), 12) << "asphalt at " << x;
  for (int x = 192; x <= 222; x += 2) {
    const uint8_t* p = At(first, x, row);
    EXPECT_GT(p[1], p[0] + 20) << "grass at " << x;
    EXPECT_GT(p[1], p[2] + 40) << "grass at " << x;
  }
  int between = 0;
  for (int x = 174; x <= 190; ++x) {
    const int s = saturation(At(first, x, row));
    if (s >= 14 && s <= 55) ++between;
  }
  EXPECT_GE(between, 2) << "the asphalt runs into the grass";
  // The pool (x 88 to 134, y 97 to 143): blue water, not the ground; its ripples move while the
  // ground stays.
  long poolChange = 0, groundChange = 0;
  for (int y = 102; y < 138; ++y)
    for (int x = 92; x < 130; ++x) {
      const uint8_t* p = At(first, x, y);
      EXPECT_GT(p[2], p[0] + 40) << x << ", " << y;
      EXPECT_GT(p[2], p[1] + 20) << x << ", " << y;
      for (int c = 0; c < 3; ++c) poolChange += std::abs(int(p[c]) - int(At(later, x, y)[c]));
    }
  for (int y = 165; y < 230; ++y)
    for (int x = 240; x < 310; ++x)
      for (int c = 0; c < 3; ++c) groundChange += std::abs(int(At(first, x, y)[c]) - int(At(later, x, y)[c]));
  EXPECT_GT(poolChange, 36 * 38 * 2) << "the ripples stand still";
  EXPECT_EQ(groundChange, 0);
  // At night the water is lit as the ground: darker than at noon.
  long noonPool = 0, nightPool = 0;
  for (int y = 102; y < 138; ++y)
    for (int x = 92; x < 130; ++x)
      for (int c = 0; c < 3; ++c) noonPool += At(first, x, y)[c], nightPool += At(night, x, y)[c];
  EXPECT_LT(nightPool * 2, noonPool) << "the water is as bright at night";
  ExpectMatchesReference(first, kW, kH, SourcePath("tests/world/data/screenshot_tiny_ground.png"));
}

// The small map's plain ground straight from above: up close its detail texture gives it a grain;
// from the height of a high camera it shows its plain colour.
TEST_F(ObjectScreenshot, TheGroundShowsItsDetailUpCloseOnly) {
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  FakeGame::Mode() = 0;
  std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
  delete gScene;
  gScene = nullptr;
  ShaderSelection::Destroy();
  ShaderSelection::Create();
  gScene = new EScene();
  gScene->InitTerrain();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(gScene->SetTime(12, 0, 0));
  VCamera own;
  VCamera* kept = gScene->mSceneCamera;
  gScene->mSceneCamera = kept != nullptr ? kept : &own;
  const auto shoot = [&](float height) {
    const VisVector_cl eye(9000, 9000 - 1, height);
    gScene->mSceneCamera->SetPosition(eye);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(9000, 9000, 0)));
    return Render(true, 2);
  };
  const std::vector<uint8_t> close = shoot(500);
  const std::vector<uint8_t> high = shoot(4000);
  gScene->mSceneCamera = kept;
  platform::SetTimeSource(previous);
  ShaderSelection::Destroy();
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".detail_close.png").c_str(), close.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".detail_high.png").c_str(), high.data(), kW, kH, 3);
  }
  // The spread of the green channel over the middle of the picture.
  const auto spread = [](const std::vector<uint8_t>& img) {
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = kH / 4; y < 3 * kH / 4; ++y)
      for (int x = kW / 4; x < 3 * kW / 4; ++x, ++n) {
        const double g = At(img, x, y)[1];
        sum += g;
        squares += g * g;
      }
    return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
  };
  EXPECT_GT(spread(close), 3.0) << "no detail up close";
  EXPECT_LT(spread(high), 1.0) << "the detail shows from high up";
}
