#pragma once
// Test fixture of the engine layer: the application fixture's folder and
// devices, the engine-layer fixtures in base/ (the map "town" with its
// textures and models, surface files, the surface template), and the engine
// started through the wrapper on the null backend with an 800 x 600 mode;
// physics and graphics are fakes.
#include <cstdlib>
#include <string>

#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "engine/core/vision.h"
#include "tests/app/appfixture.h"
#include "tests/app/engineshutdown.h"
#include "tests/app/fakegraphics.h"
#include "tests/app/fakephysics.h"
#include "tests/support/files.h"

inline std::string ReadFixture(const std::string& name) {
  return ReadFile(SourcePath("tests/app/data/enginelayer/" + name));
}

constexpr const char* kGrassSurface =
    "<?xml version=\"1.0\"?>\n<surface version=\"1\">\n"
    "  <physics friction=\"350\" bounce=\"0.1\" bounce_velocity=\"0.3\" collision_mode=\"4\" name=\"grass\"/>\n"
    "  <sound footstep=\"grass\"/>\n</surface>\n";
constexpr const char* kStoneSurface =
    "<?xml version=\"1.0\"?>\n<surface version=\"0\">\n  <physics friction=\"900\"/>\n</surface>\n";
constexpr const char* kSurfaceTemplate =
    "<?xml version=\"1.0\"?>\n<surface version=\"1\">\n  <physics friction=\"123\" bounce=\"0.5\"/>\n"
    "  <sound impact=\"thud\"/>\n</surface>\n";

class EngineLayerFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    setenv("KV4_VIDEO", "null", 1);
    Put("base/Maps/town.v3d", ReadFixture("town.v3d"));
    Put("base/box.v3o", ReadFixture("box.v3o"));
    Put("base/box.dds", ReadFixture("box.dds"));
    Put("base/ground.tga", ReadFixture("ground.tga"));
    Put("base/Surfaces/grass.xml", kGrassSurface);
    Put("base/Surfaces/stone.xml", kStoneSurface);
    Put("base/Templates/Surface.xml", kSurfaceTemplate);
    wrapper = VulpineWrapper::GetInstance();
    ASSERT_NE(wrapper, nullptr);
    ASSERT_TRUE(wrapper->InitVision());
    ASSERT_TRUE(wrapper->Start());
  }

  void TearDown() override {
    ShutDownEngineLayer();
    AppFixture::TearDown();
  }

  // Loads the map "town"; the world must then be there.
  void LoadTown() {
    ASSERT_TRUE(VWorld::GetInstance()->LoadMap(u"town"));
    ASSERT_TRUE(VWorld::GetInstance()->IsMapLoaded());
  }

  VulpineWrapper* wrapper = nullptr;
  FakePhysics physics;
  FakeGraphics graphics;
};
