#pragma once
// The real world on the null backend, shared by the action driver and the
// actions' benchmark: the bundled data copied into a temporary execution
// folder, the engine started, the terrain types, an empty scene and the
// prototypes catalogued; a bundled map loaded with the route finder's
// searches; the game's fixed step over the scene's objects and the drawn
// frame after it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actions/eactioncreator.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/vision.h"
#include "engine/scene/visionscene.h"
#include "router/eroutefinder.h"
#include "tests/app/appdevices.h"
#include "tests/app/engineshutdown.h"
#include "tests/support/files.h"
#include "tests/world/simrouter.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

class ActionWorld {
 public:
  ActionWorld() {
    setenv("KV4_VIDEO", "null", 1);
    SetActionClassRegistrar([](const char* name) -> unsigned char { return EActionRegisterClass(name); });
    RegisterAll();
    const std::filesystem::path bundle = SourcePath("data/base");
    std::error_code failed;
    std::filesystem::create_directories(mDir.File("base"), failed);
    for (const char* folder :
         {"Models", "Specs", "Prototypes", "Textures", "Audio", "Shaders", "Maps", "Physics", "Emitters"})
      if (!failed)
        std::filesystem::copy(bundle / folder, mDir.File(std::string("base/") + folder),
                              std::filesystem::copy_options::recursive, failed);
    if (failed) {
      std::fprintf(stderr, "the bundled data in %s could not be copied\n", bundle.c_str());
      return;
    }
    mCopied = true;
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(mDir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    mDevices = std::make_unique<AppDevices>(true);
    VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
    if (!wrapper->InitVision() || !wrapper->Start()) return;
    mStarted = true;
    if (Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib") == nullptr)
      Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1);
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    EPrototypeManager::GetInstance()->Scan();
  }
  ~ActionWorld() {
    if (mStarted) {
      delete gScene;
      gScene = nullptr;
      EPrototypeManager::Destroy();
      TerrainManager::Destroy();
    }
    if (!mCopied) return;
    GetSceneLink() = SceneLink();
    ShutDownEngineLayer();
    mDevices.reset();
  }
  ActionWorld(const ActionWorld&) = delete;
  ActionWorld& operator=(const ActionWorld&) = delete;

  // The data is in place and the null backend runs.
  bool Ready() const { return mStarted; }
  // The execution folder (saves go here).
  std::string Folder() const { return mDir.Path(); }

  // The game's answers every step asks for, the rest of the link empty: a
  // single-player mission's game mode, the multiplayer and session kinds,
  // no editor, the fixed step of z4_tickspersecond and the step counter.
  static void InstallLink(int (*stepCounter)()) {
    SceneLink& link = GetSceneLink();
    link = SceneLink();
    link.gameMode = [] { return 0; };
    link.isMultiplayerMode = [](int mode) { return mode >= 1 && mode <= 12; };
    link.isServerSessionMode = [](int mode) { return mode == 3 || mode == 7 || mode == 9 || mode == 12; };
    link.isClientMode = [](int mode) { return mode == 4 || mode == 5 || mode == 6 || mode == 8 || mode == 10 || mode == 11; };
    link.editorExists = [] { return false; };
    link.hasMission = [] { return true; };
    link.stepLength = [] { return 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())); };
    link.stepCounter = stepCounter;
  }

  // The bundled map "base:Maps/<name>.z4m", with the route finder's searches
  // registered with its obstacles; the scene link is installed before.
  static bool LoadMap(const std::string& name) {
    InstallSimRouter();
    gScene->InitTerrain();
    return MapFile::Load(BLWString((std::string("base:Maps/") + name + ".z4m").c_str()));
  }

  // The objects' part of one fixed step: the searches' share first, as the
  // game's step does, then every object that is not static (by id: an
  // object's update may take others out of the world), the finished ones
  // removed, and the scene's clock; searchMs, when given, gets the searches'
  // share in milliseconds, and msById each object's update time added at its id.
  static void UpdateObjects(double* searchMs = nullptr, std::vector<double>* msById = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStep();
    if (searchMs != nullptr)
      *searchMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::vector<int> ids, finished;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) ids.push_back(n->key);
    for (int id : ids) {
      EGenericObject* object = gScene->GetObject(id);
      if (object == nullptr || object->mStatic) continue;
      const auto from = msById != nullptr ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
      if (object->UpdateStep()) finished.push_back(id);
      if (msById == nullptr || id < 0) continue;
      if (size_t(id) >= msById->size()) msById->resize(size_t(id) + 1, 0.0);
      (*msById)[size_t(id)] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
    }
    for (int id : finished)
      if (EGenericObject* object = gScene->GetObject(id)) gScene->RemoveActor(object);  // deletes it
    gScene->AdvanceTime(GetSceneLink().StepLength());
  }
  // One drawn frame a step, as long as the step: the game's frame runs every
  // entity's animations on, so that those played once end.
  static void Frame() { VisionScene_cl::HandleAnimations(GetSceneLink().StepLength()); }

 private:
  TempDir mDir;
  std::unique_ptr<AppDevices> mDevices;
  bool mCopied = false;
  bool mStarted = false;
};
