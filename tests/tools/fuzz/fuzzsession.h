/*
 * Keeps one running toolkit for the whole fuzzing process, because starting it for each input
 * would be far too slow. The first Get builds the session and registers its teardown with atexit;
 * later calls return the same session. A fuzzer puts its input into the memory device's bytes and
 * then has the toolkit open a "mem:" name, which reads straight from that string. The string must
 * therefore stay unchanged while such a file is open. Teardown goes from the toolkit down to the
 * devices and the folder.
 */
#pragma once
// The tool-window fuzzers' program: a running toolkit (null backend, the bundled data for fonts,
// the skin and the dialogs) in a temporary program folder with a save folder, and the device
// "mem" whose one file is the fuzzer's input.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "engine/core/vision.h"
#include "engine/render/visdraw2d.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "tests/app/appdevices.h"
#include "tests/support/bundledbase.h"
#include "tools/xgui.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

// The device "mem": the input as a file.
class FuzzMemoryDevice : public BLFSDevice {
 public:
  FuzzMemoryDevice() : BLFSDevice(u"mem") { Register(); }
  ~FuzzMemoryDevice() override = default;

  std::string bytes;

  // Names are not looked at, here or in Open, so any "mem:" path leads to the same bytes.
  bool Exists(const BLWString&) override { return true; }
  bool Open(BLFile* file, const BLWString&, int mode, uint32_t* kind) override {
    if (mode != BLFM_READ) {
      file->SetError(true);
      return false;
    }
    // The file gets a pointer to the device's own string, not a copy; the size is taken now and
    // does not follow a later change.
    file->SetDeviceHandle(&bytes);
    file->SetSize(static_cast<int32_t>(bytes.size()));
    file->SetError(false);
    if (kind != nullptr) *kind = 0;
    return true;
  }
  bool Delete(const BLWString&) override { return false; }
  void Close(BLFile* file) override { file->SetDeviceHandle(nullptr); }
  // Returns what is left when less than count remains: with 10 bytes and position 8, a request for
  // 4 gives 2, and at or past the end it gives 0. The position is not moved here.
  int32_t Read(BLFile* file, void* buffer, int32_t count) override {
    const int64_t at = file->GetPosition();
    const int64_t left = static_cast<int64_t>(bytes.size()) - at;
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, std::max<int64_t>(left, 0)));
    if (n > 0) std::memcpy(buffer, bytes.data() + at, static_cast<size_t>(n));
    return n;
  }
  int32_t Write(BLFile*, const void*, int32_t) override { return 0; }
  int32_t Seek(BLFile* file, int32_t offset, int origin) override {
    // Origin 1 counts from the end and 2 from the current position, the reverse of SEEK_CUR and
    // SEEK_END. With 10 bytes, offset -3 from the end gives 7; offset 5 from position 8 gives 13,
    // clamped to 10. The sum is 64-bit so that it cannot overflow.
    int64_t target = offset;
    if (origin == 1) target = static_cast<int64_t>(bytes.size()) + offset;
    if (origin == 2) target = static_cast<int64_t>(file->GetPosition()) + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(target, 0, static_cast<int64_t>(bytes.size())));
  }
  bool TransformFilename(const BLWString&, BLWString&) override { return false; }
  uint32_t GetKind(const BLWString&, int, uint32_t defaultKind) override { return defaultKind; }
  const char16_t* GetSystemPath(const BLWString&) override { return u""; }
};

// Made on the first input and ended at exit.
class ToolFuzzSession {
 public:
  // The name is used only by the call that builds the session.
  static ToolFuzzSession& Get(const char* name) {
    if (sSession == nullptr) {
      sSession = new ToolFuzzSession(name);
      std::atexit(End);
    }
    return *sSession;
  }

  NullConsole console;
  std::filesystem::path folder;
  AppDevices* devices = nullptr;
  FuzzMemoryDevice* memory = nullptr;

 private:
  explicit ToolFuzzSession(const char* name) {
    Console::SetCurrent(&console);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::absolute(
        std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    folder = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    LinkBundledBase(folder / "base", {}, {}, data);
    std::error_code ignored;
    std::filesystem::create_directories(folder / "save", ignored);
    // Set before anything is registered or started, and replacing a value from the environment, so
    // that no window opens.
    setenv("KV4_VIDEO", "null", 1);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    devices = new AppDevices(true);
    memory = new FuzzMemoryDevice();
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    // Comes last because the toolkit loads its fonts and skin through the devices and graphics set
    // up above.
    XGUI::Init();
  }
  static void End() {
    XGUI::Destroy();
    DestroyGFX();
    delete sSession->memory;
    delete sSession->devices;
    std::error_code ignored;
    std::filesystem::remove_all(sSession->folder, ignored);
    // The current console is a member of the session, so it is unset before the session is
    // deleted.
    Console::SetCurrent(nullptr);
    delete sSession;
    sSession = nullptr;
  }
  static inline ToolFuzzSession* sSession = nullptr;
};
