#pragma once
// SceneBackupDevice: the file device "running" that keeps one file in memory,
// where the running world goes while a load replaces it when its file on disk
// cannot be written.
#include <string>

#include "baselib/filesystem/blfsdevice.h"

class SceneBackupDevice : public BLFSDevice {
 public:
  static constexpr const char16_t* kFileName = u"running:world.z4s";

  // Registers the device.
  SceneBackupDevice();
  ~SceneBackupDevice() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  bool Delete(const BLWString& path) override;
  void Close(BLFile* file) override;
  int32_t Read(BLFile* file, void* buffer, int32_t count) override;
  int32_t Write(BLFile* file, const void* buffer, int32_t count) override;
  int32_t Seek(BLFile* file, int32_t offset, int origin) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  const char16_t* GetSystemPath(const BLWString& path) override;

 private:
  std::string mBytes;
  bool mWritten = false;
};
