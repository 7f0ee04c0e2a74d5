#pragma once
// The program of the editor's fuzzers and benchmark: a running toolkit on the null backend in a
// temporary program folder (base/ the bundled data, its UI folder a copy so that the editor's
// layout write stays there; a modification "fuzz" for the maps), a scene with the bundled
// prototypes, the scene's editor link and a running editor on the default map.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/worldregistrations.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "editor/editor.h"
#include "engine/core/vision.h"
#include "engine/render/visvisibilityobject.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "tests/app/appdevices.h"
#include "tests/editor/editorlink.h"
#include "tests/support/bundledbase.h"
#include "tools/xgui.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/terrainmanager.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

class EditorSession {
 public:
  static EditorSession& Get(const char* name) {
    if (sSession == nullptr) {
      sSession = new EditorSession(name);
      std::atexit(End);
    }
    return *sSession;
  }

  // A file of the modification's folder (relative to it).
  std::filesystem::path ModFile(const std::string& relative) const { return folder / "mods" / "fuzz" / relative; }
  std::filesystem::path BaseFile(const std::string& relative) const { return folder / "base" / relative; }
  static bool Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  NullConsole console;
  std::filesystem::path folder;
  AppDevices* devices = nullptr;

 private:
  explicit EditorSession(const char* name) {
    Console::SetCurrent(&console);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::absolute(
        std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    folder = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    LinkBundledBase(folder / "base", {}, {"UI"}, data);
    std::error_code ignored;
    std::filesystem::create_directories(folder / "save", ignored);
    std::filesystem::create_directories(folder / "mods" / "fuzz" / "Maps", ignored);
    setenv("KV4_VIDEO", "null", 1);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    cvar::z4_mod().SetString("fuzz");
    cvar::z4_loadbinary().SetInt(2);
    devices = new AppDevices(true);
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    XGUI::Init();
    InstallEditorLink();
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    gScene->InitTerrain();
    EPrototypeManager::GetInstance()->Scan();
    gEditor = new Editor();
    gEditor->BuildMenus();
    gEditor->LoadMap(BLWString(Editor::kDefaultMap));
    // The engine's list of visibility objects comes into being now, so that it outlives the
    // session's end at exit (a map read later may be the first to make one).
    delete new VisVisibilityObject_cl();
  }
  static void End() {
    delete gEditor;
    gEditor = nullptr;
    EScene* scene = gScene;
    gScene = nullptr;
    delete scene;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    GetSceneLink() = SceneLink();
    XGUI::Destroy();
    DestroyGFX();
    delete sSession->devices;
    std::error_code ignored;
    std::filesystem::remove_all(sSession->folder, ignored);
    Console::SetCurrent(nullptr);
    delete sSession;
    sSession = nullptr;
  }
  static inline EditorSession* sSession = nullptr;
};
