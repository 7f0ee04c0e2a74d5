// Opens the members of a zip archive through the archive device: the input
// is the archive, found below "base:" by a scan. Every member is opened,
// read, sought back and read whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "baselib/blfile.h"
#include "baselib/blfilesystem.h"
#include "baselib/blfsdevicearchive.h"
#include "baselib/blfsdevicearchivedirectory.h"
#include "baselib/configvar.h"
#include "baselib/fsdevicebasefolder.h"
#include "baselib/fsdevicelanguage.h"
#include "baselib/fsdevicelocal.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const std::string f = "/tmp/kv4-zipmember-fuzz-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(f + "base");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all("/tmp/kv4-zipmember-fuzz-" + std::to_string(getpid()) + "/", ignored);
    });
    return f;
  }();
  return folder;
}

bool WriteInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen((Folder() + "base/input.spk").c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    // Absolute folders: the current folder stays as it is.
    static ConfigVar execdir("fs_execdir", u"");
    static ConfigVar basepath("fs_basepath", BLWString((Folder() + "base/").c_str()).c_str());
    BLFileSystem::GetInstance();
    static FSDeviceLocal local;
    static FSDeviceBaseFolder base;
    static FSDeviceLanguage lang;
    BLFileSystem::GetInstance()->AddMapping(u"base:", u"lang:");
    return true;
  }();
  if (!ready || !WriteInput(data, size)) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLFSDeviceArchive archive;
  archive.Scan();
  uint8_t buffer[2048];
  for (auto* d = archive.GetDirectories().GetHead(); d != nullptr; d = d->next) {
    int members = 0;
    for (auto* m = d->value->GetMembers().GetHead(); m != nullptr && members < 16; m = m->next, ++members) {
      const BLWString name = d->value->GetTarget() + m->value;
      BLFile* file = fs->Open(name, BLFM_READ, false);
      if (file == nullptr) continue;
      file->Read(buffer, sizeof buffer);
      file->Seek(3, 0);
      file->Read(buffer, 100);
      file->Seek(0, 0);
      file->ReadAll();
      fs->Close(file);
    }
  }
  return 0;
}
