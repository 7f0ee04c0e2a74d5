#pragma once
// The rendering helpers started for a benchmark program: every registration, a temporary program
// folder whose base/ is the bundled data, the devices over it and the graphics services on the
// null backend with an 800 x 600 mode.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"

struct GfxBenchEnvironment {
  GfxBenchEnvironment() {
    setenv("KV4_VIDEO", "null", 1);
    Console::SetCurrent(&console);
    RegisterAll();
    std::error_code ignored;
    std::filesystem::create_directory_symlink(SourcePath("data/base"), dir.File("base"), ignored);
    std::filesystem::create_directories(dir.File("save"), ignored);
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::r_xres().SetInt(800);
    cvar::r_yres().SetInt(600);
    cvar::r_fullscreen().SetBool(false);
    devices = std::make_unique<AppDevices>(true);
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    ok = Vision::Video.IsModeSet();
  }
  ~GfxBenchEnvironment() {
    DestroyGFX();
    devices.reset();
  }
  NullConsole console;
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  bool ok = false;
};
