#pragma once
// The world's fixture with the engine started on the null backend and the
// bundled world data (models, "Specs" files, prototypes, textures,
// sounds, the empty map) copied into the test's base folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/graphicsservices.h"
#include "baselib/strings/blwstring.h"
#include "gfx/particleeffect.h"
#include "tests/app/enginelayerfixture.h"
#include "tests/world/worldfixture.h"

class WorldEngineFixture : public EngineLayerFixture {
 protected:
  void SetUp() override {
    EngineLayerFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallEffects();
    FakeGame::Install();
    cvar::z4_loadbinary().SetInt(2);
    const std::filesystem::path bundle = SourcePath("data/base");
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures", "Audio", "Physics"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir.File("base/Maps"));
    // The world under the tests' scenes: a flat floor at height 0 for loads, persons and vehicles
    // to stand on (the bundled empty world holds nothing).
    std::filesystem::copy_file(SourcePath("tests/world/data/floor.v3d"), dir.File("base/Maps/empty.v3d"));
  }

  void TearDown() override {
    EScene* scene = gScene;
    gScene = nullptr;
    delete scene;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    EngineLayerFixture::TearDown();
    Effects().clear();
  }

  void MakeScene() { gScene = new EScene(); }
  EPrototypeManager* manager() { return EPrototypeManager::GetInstance(); }
  Prototype* Get(const char16_t* file) { return manager()->GetPrototype(BLWString(file)); }

 private:
  // The world places, starts and stops the effects of its particle objects itself, so the emitters
  // get real effects (without layers: no particle manager runs), kept until the test ends.
  static std::vector<std::unique_ptr<ParticleEffect>>& Effects() {
    static std::vector<std::unique_ptr<ParticleEffect>> effects;
    return effects;
  }
  static void InstallEffects() {
    GraphicsServices services = GetGraphicsServices();
    services.createEffect = [](const char*) -> ParticleEffect* {
      Effects().push_back(std::make_unique<ParticleEffect>());
      return Effects().back().get();
    };
    services.destroyEffect = [](ParticleEffect*) {};
    services.setEffectPosition = [](ParticleEffect* effect, const VisVector_cl& p) { effect->SetPosition(p); };
    services.setEffectOrientation = [](ParticleEffect* effect, const VisVector_cl& a) { effect->SetRotation(a); };
    services.stopEffect = [](ParticleEffect* effect) { effect->Stop(); };
    SetGraphicsServices(services);
  }
};
