// Reads the input as an "xml.key" and the Specs files of the integrity check, written into a
// folder of their own and checked there through the file system: the first byte gives the key's
// length (0 to 7), then come the key's bytes, one byte with the number of files present (0 to
// 20, the rest missing) and the files' bytes split evenly. With the key and every file present,
// the check's answer must be the digest of those bytes compared with the key's first four bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Gui/specfilecheck.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/console/nullconsole.h"
#include "tests/app/appdevices.h"

namespace {

struct Session {
  Session() {
    Console::SetCurrent(&console);
    char name[] = "/tmp/gui_xmlkey_fuzzer.XXXXXX";
    folder = mkdtemp(name) != nullptr ? name : "/tmp/gui_xmlkey_fuzzer";
    specs = folder / "check" / "specs";
    std::filesystem::create_directories(specs);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    devices = new AppDevices(true);
    cvar::fs_basepath().SetWString(u"check/");
    cvar::s_language().SetWString(u"de");
  }
  NullConsole console;
  std::filesystem::path folder;
  std::filesystem::path specs;
  AppDevices* devices = nullptr;
};

Session* gSession = nullptr;

void EndSession() {
  delete gSession->devices;
  std::error_code ignored;
  std::filesystem::remove_all(gSession->folder, ignored);
  Console::SetCurrent(nullptr);
  delete gSession;
  gSession = nullptr;
}

Session& GetSession() {
  if (gSession == nullptr) {
    gSession = new Session();
    std::atexit(EndSession);
  }
  return *gSession;
}

void Write(const std::filesystem::path& path, const uint8_t* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session& s = GetSession();
  if (size < 1) return 0;
  const size_t keyLength = data[0] % 8;
  if (size < 2 + keyLength) return 0;
  const uint8_t* key = data + 1;
  const size_t present = data[1 + keyLength] % (SpecFileDigest::kFileCount + 1);
  const uint8_t* bytes = data + 2 + keyLength;
  const size_t total = size - 2 - keyLength;

  std::error_code ignored;
  Write(s.specs / "xml.key", key, keyLength);
  SpecFileDigest digest;
  size_t at = 0;
  for (size_t i = 0; i < static_cast<size_t>(SpecFileDigest::kFileCount); ++i) {
    const std::filesystem::path path = s.specs / SpecFileDigest::kFiles[i];
    if (i >= present) {
      std::filesystem::remove(path, ignored);
      continue;
    }
    const size_t part = i + 1 == present ? total - at : total / present;
    Write(path, bytes + at, part);
    digest.AddFile(bytes + at, part);
    at += part;
  }
  cvar::z4_xmlcheckpassed().SetBool(false);
  const bool passed = CheckSpecificationFiles();
  if (keyLength >= 4 && present == static_cast<size_t>(SpecFileDigest::kFileCount)) {
    uint32_t expected = 0;
    std::memcpy(&expected, key, 4);
    if (passed != (digest.Final() == expected) || passed != cvar::z4_xmlcheckpassed().GetBool()) __builtin_trap();
  } else if (passed) {
    // A short key or a missing file never passes.
    __builtin_trap();
  }
  return 0;
}
