#pragma once
// The engine under a layout fuzzer: the null backend over the bundled data in a scratch game
// folder, with the devices and a memory device ("mem:") for the inputs. Made once a run; Stop
// goes before the engine's own statics, after the fuzzer has taken its interface down.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "tests/app/appdevices.h"
#include "tests/support/bundledbase.h"
#include "tests/support/memorydevice.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

struct LayoutFuzzEngine {
  // The folder is named after the fuzzer ("/tmp/<name>.XXXXXX").
  explicit LayoutFuzzEngine(const char* name) {
    Console::SetCurrent(&console);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::absolute(
        std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    folder = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    LinkBundledBase(folder / "base", {}, {}, data);
    setenv("KV4_VIDEO", "null", 1);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    devices = new AppDevices(true);
    memory = new MemoryDevice();
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    Vision::LoadWorld("base:Maps/empty.v3d");
  }

  void Stop() {
    DestroyGFX();
    delete memory;
    memory = nullptr;
    delete devices;
    devices = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Console::SetCurrent(nullptr);
  }

  NullConsole console;
  std::filesystem::path folder;
  AppDevices* devices = nullptr;  // until the end of the run
  MemoryDevice* memory = nullptr;
};
