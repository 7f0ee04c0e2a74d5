#pragma once
// A fuzzer's input as a file of the local file system: the file lies in a
// temporary folder of the process, and the file system with its local device
// is made once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/files.h"

class LocalInputFile {
 public:
  explicit LocalInputFile(const std::string& name) : mPath(mFolder.File(name)) {
    static FSDeviceLocal* device = [] {
      BLFileSystem::GetInstance();
      return new FSDeviceLocal();
    }();
    (void)device;
  }

  const std::string& Path() const { return mPath; }
  // Puts the input in the file; false when it cannot be written.
  bool Write(const uint8_t* data, size_t size) const {
    return WriteFile(mPath, std::string(reinterpret_cast<const char*>(data), size));
  }

 private:
  TempDir mFolder;
  std::string mPath;
};
