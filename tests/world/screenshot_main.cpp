// Objects of the bundled prototypes drawn by the window backend: a box, a
// house and a car made through the scene, their models loaded and placed by
// the object code, compared with the stored reference within a tolerance.
// Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1
// writes a new reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/gammaramp.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "engine/core/vision.h"
#include "engine/io/vispngwriter.h"
#include "tests/support/screenshotreference.h"
#include "tests/app/appfixture.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"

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
    std::filesystem::create_directories(dir.File("base/Maps"));
    std::filesystem::copy_file(bundle / "Maps/empty.v3d", dir.File("base/Maps/empty.v3d"));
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
    CameraManager::Destroy();
    VWorld::Destroy();
    GammaRamp::Destroy();
    VulpineWrapper::Destroy();
    EngineEventDispatcher::Destroy();
    Vision::File.Reset();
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

  std::vector<uint8_t> Render() {
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
    const VisVector_cl eye(-1400, -1300, 900);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 100)));
    std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
    VisionScene_cl* scene = new VisionScene_cl();
    scene->AddRef();
    for (int frame = 0; frame < 3; ++frame) {
      scene->OnUpdateScene();
      scene->OnRenderScene();
      scene->OnFinishScene();
      if (frame == 2) {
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

}  // namespace
