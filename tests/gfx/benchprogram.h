#pragma once
// The program of the graphics-level benchmarks: every registration, a temporary program folder
// whose base/ is the bundled data, the graphics (null backend unless KV4_VIDEO says otherwise) at
// 1024 x 768 with the empty map, and the input devices. With quiet set, the console is a null
// one from the first registration on.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/blscreen.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/input.h"
#include "tests/app/appdevices.h"
#include "tests/support/bundledbase.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

struct GfxBenchProgram {
  GfxBenchProgram(const char* name, bool quiet) {
    if (quiet) Console::SetCurrent(&console);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::absolute(
        std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    folder = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    LinkBundledBase(folder / "base", {}, {}, data);
    std::error_code ignored;
    std::filesystem::create_directories(folder / "save", ignored);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    cvar::r_xres().SetInt(1024);
    cvar::r_yres().SetInt(768);
    cvar::r_fullscreen().SetBool(false);
    devices = std::make_unique<AppDevices>(false);
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    Vision::LoadWorld("base:Maps/empty.v3d");
    window = std::string(Vision::GetBackendName()) == "window";
    Input::Initialize(false);
  }
  ~GfxBenchProgram() {
    DestroyInput();
    DestroyGFX();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  GfxBenchProgram(const GfxBenchProgram&) = delete;
  GfxBenchProgram& operator=(const GfxBenchProgram&) = delete;

  // The texts handed to their masks and, in a window, the frame shown.
  void Present() {
    if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
    if (window) {
      Vision::RenderScreenMasks();
      Vision::Video.UpdateScreen();
    }
  }

  NullConsole console;
  std::filesystem::path folder;
  std::unique_ptr<AppDevices> devices;
  BLScreen screen;
  bool window = false;
};
