#pragma once
// For benchmarks: the engine on its null backend over a copy of the bundled
// data (the source tree from KV4_SOURCE_DIR, else the working folder), the
// terrain types, the prototype catalogue and an empty scene with its terrain
// in a single-player game, made once and kept for the whole run.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "gfx/shaderselection.h"
#include "tests/app/appdevices.h"
#include "tests/app/engineshutdown.h"
#include "tests/support/files.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

struct NullEngineWorld {
  NullEngineWorld() {
    RegisterAll();
    // Made first, so that it goes after the scene at the end.
    ShaderSelection::GetInstance();
    const std::filesystem::path bundle = SourcePath("data/base");
    std::error_code failed;
    std::filesystem::create_directories(dir.File("base"), failed);
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures", "Emitters", "Shaders", "Physics"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive, failed);
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    setenv("KV4_VIDEO", "null", 1);
    devices = std::make_unique<AppDevices>(true);
    VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
    engine = wrapper->InitVision() && wrapper->Start();
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    link.isMultiplayerMode = [](int mode) { return mode >= 1 && mode <= 12; };
    link.isServerMode = [](int) { return false; };
    link.isServerSessionMode = [](int) { return false; };
    link.isClientMode = [](int) { return false; };
    link.isClientMatchMode = [](int) { return false; };
    link.editorExists = [] { return false; };
    TerrainManager::GetInstance()->Load();
    scene = new EScene();
    gScene = scene;
    gScene->InitTerrain();
    EPrototypeManager::GetInstance()->Scan();
  }
  ~NullEngineWorld() {
    if (gScene == scene) gScene = nullptr;
    delete scene;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    GetSceneLink() = SceneLink();
    ShutDownEngineLayer();
    devices.reset();
  }
  NullEngineWorld(const NullEngineWorld&) = delete;
  NullEngineWorld& operator=(const NullEngineWorld&) = delete;

  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  EScene* scene = nullptr;
  bool engine = false;
};
