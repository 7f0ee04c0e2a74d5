#pragma once
// A save-game archive in a temporary file: written by one function, read
// back by another (the file system and its local device are made once).
#include <functional>
#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/streams/archive.h"
#include "tests/support/files.h"

class ArchiveFile {
 public:
  ArchiveFile() {
    static FSDeviceLocal* device = [] {
      BLFileSystem::GetInstance();
      return new FSDeviceLocal();
    }();
    (void)device;
  }

  const std::string& Path() const { return mPath; }

  bool Write(const std::function<void(Archive&)>& write) {
    Archive archive;
    if (!archive.OpenWrite(mPath.c_str(), nullptr, 0, BLFM_WRITE)) return false;
    write(archive);
    return true;
  }

  bool Read(const std::function<void(Archive&)>& read) {
    Archive archive;
    uint8_t* header = nullptr;
    int size = 0;
    if (!archive.OpenRead(mPath.c_str(), &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    read(archive);
    return true;
  }

  std::string Bytes() const { return ReadFile(mPath); }
  void SetBytes(const std::string& bytes) const { WriteFile(mPath, bytes); }

 private:
  TempDir mFolder;
  std::string mPath = mFolder.File("router.sav");
};
