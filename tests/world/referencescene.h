#pragma once
// The fixture of the scenes drawn from the bundled data with the window backend (under
// xvfb-run, tests/engine/run_screenshot.sh): the engine, the effect library, the prototypes and
// a game scene; a map read in with the camera at its start, and frames drawn on a clock of
// 40 ms a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

class ReferenceScene : public AppFixture {
 protected:
  explicit ReferenceScene(int width = 640, int height = 480) : mWidth(width), mHeight(height) {}

  void SetUp() override {
    AppFixture::SetUp();
    if (HasFatalFailure()) return;
    setenv("KV4_VIDEO", "window", 1);
    cvar::r_xres().SetInt(mWidth);
    cvar::r_yres().SetInt(mHeight);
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
    // Particles soft against the ground, as the game's render loop draws them.
    soft = Vision::Shaders.CreateEffect("SoftParticle", nullptr);
    ASSERT_NE(soft, nullptr);
    soft->AddRef();
    Vision::Renderer.SetSoftParticleEffect(soft);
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
    if (soft != nullptr) {
      Vision::Renderer.SetSoftParticleEffect(nullptr);
      soft->Release();
      soft = nullptr;
    }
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

  // The scene at the hour, the world and its effects run on a clock of 40 ms a frame; the
  // last frame's pixels. With times, the wall time of each frame but the last (which reads the
  // screen back) in milliseconds, from the world's update to the frame shown.
  std::vector<uint8_t> Shoot(int hour, int minute, int frames, std::vector<double>* times = nullptr) {
    EXPECT_TRUE(gScene->SetTime(hour, minute, 0));
    UpdateSunLight();  // as the game's frame does before it draws
    VulpineWrapper::GetInstance()->SetSkyTime(float(hour) + float(minute) / 60.0f);
    std::vector<uint8_t> rgb(size_t(mWidth) * mHeight * 3);
    VisionScene_cl* scene = new VisionScene_cl();
    scene->AddRef();
    for (int frame = 0; frame < frames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      clock.AdvanceSeconds(0.04);
      gScene->Update();
      ParticleManager::GetInstance()->SetFrameStepOverride(0.04f);
      ParticleManager::GetInstance()->Update();
      ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
      scene->OnUpdateScene();
      scene->OnRenderScene();
      scene->OnFinishScene();
      if (frame == frames - 1) {
        EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, mWidth, mHeight, rgb.data()));
      }
      Vision::Video.UpdateScreen();
      if (times != nullptr && frame < frames - 1)
        times->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    scene->Release();
    std::vector<uint8_t> top(rgb.size());
    for (int y = 0; y < mHeight; ++y)
      std::copy(&rgb[size_t(mHeight - 1 - y) * mWidth * 3], &rgb[size_t(mHeight - y) * mWidth * 3], &top[size_t(y) * mWidth * 3]);
    return top;
  }

  // Compared with its picture under docs/scenes/; a copy beside the test's output for a look.
  void Compare(const std::vector<uint8_t>& rgb, const char* file, double offShare = 0.01) {
    const char* out = std::getenv("KV4_SCREENSHOT_OUT");
    if (out != nullptr && *out != '\0')
      VisPNGWriter::WriteFile((std::string(out) + "." + file).c_str(), rgb.data(), mWidth, mHeight, 3);
    ExpectMatchesReference(rgb, mWidth, mHeight, SourcePath(std::string("docs/scenes/") + file), offShare);
  }

  const int mWidth, mHeight;
  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previous = nullptr;
  bool clockSet = false;
  VCamera own;
  VCamera* kept = nullptr;
  VisCompiledEffect_cl* soft = nullptr;
};
