#pragma once
// The world's fixture with the engine started on the null backend and the
// bundled world data (models, "Specs" files, prototypes, textures,
// sounds, the empty map) copied into the test's base folder.
#include <filesystem>
#include <string>

#include "baselib/strings/blwstring.h"
#include "tests/app/enginelayerfixture.h"
#include "tests/world/worldfixture.h"

class WorldEngineFixture : public EngineLayerFixture {
 protected:
  void SetUp() override {
    EngineLayerFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Install();
    cvar::z4_loadbinary().SetInt(2);
    const std::filesystem::path bundle = SourcePath("data/base");
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures", "Audio", "Physics"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir.File("base/Maps"));
    std::filesystem::copy_file(bundle / "Maps/empty.v3d", dir.File("base/Maps/empty.v3d"));
  }

  void TearDown() override {
    EScene* scene = gScene;
    gScene = nullptr;
    delete scene;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    EngineLayerFixture::TearDown();
  }

  void MakeScene() { gScene = new EScene(); }
  EPrototypeManager* manager() { return EPrototypeManager::GetInstance(); }
  Prototype* Get(const char16_t* file) { return manager()->GetPrototype(BLWString(file)); }
};
