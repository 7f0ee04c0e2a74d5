#pragma once
// BLFSDeviceBase: the device "save", the player's files in fs_savepath. Created
// and deleted by the input service. (The search of CD-ROM drives of the
// original platform has no meaning here.)
#include "baselib/filesystem/blfsdevice.h"

class BLFSDeviceBase : public BLFSDevice {
 public:
  BLFSDeviceBase();
  ~BLFSDeviceBase() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  bool Delete(const BLWString& path) override;
  void Close(BLFile* file) override;
  int32_t Read(BLFile* file, void* buffer, int32_t count) override;
  int32_t Write(BLFile* file, const void* buffer, int32_t count) override;
  int32_t Seek(BLFile* file, int32_t offset, int origin) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  BLFSFindHandle* FindFirst(const BLWString& pattern) override;
  const char16_t* GetSystemPath(const BLWString& path) override;

  // fs_execdir + fs_savepath + path, and fs_savepath + path.
  static BLWString FullPath(const BLWString& path);
  static BLWString ShortPath(const BLWString& path);

 private:
  BLWString mSystemPath;
};
