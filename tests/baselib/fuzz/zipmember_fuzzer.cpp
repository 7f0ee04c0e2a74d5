// Opens the members of a zip archive through the archive device: the input
// is the archive, found below "base:" by a scan. Every member is opened,
// read, sought back and read whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevicearchive.h"
#include "baselib/filesystem/blfsdevicearchivedirectory.h"
#include "baselib/console/configvar.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelanguage.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/files.h"

namespace {

// A folder of this process, removed at its end; the input is base/input.spk in it.
const std::string& Folder() {
  static const TempDir folder;
  static const bool made = std::filesystem::create_directories(folder.File("base"));
  (void)made;
  return folder.Path();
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
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!ready || !WriteFile(Folder() + "base/input.spk", input)) return 0;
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
