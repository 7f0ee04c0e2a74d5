#pragma once
// BLFSDeviceBase: the device "save", the player's files in fs_savepath. Created
// and deleted by the input service. (The search of CD-ROM drives of the
// original platform has no meaning here.)
#include "baselib/filesystem/blfsforwardingdevice.h"

class BLFSDeviceBase : public BLFSForwardingDevice {
 public:
  BLFSDeviceBase();
  ~BLFSDeviceBase() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  bool Delete(const BLWString& path) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  BLFSFindHandle* FindFirst(const BLWString& pattern) override;
  const char16_t* GetSystemPath(const BLWString& path) override;
  bool MakeDirectory(const BLWString& path) override;

  // fs_execdir + fs_savepath + path, and fs_savepath + path.
  static BLWString FullPath(const BLWString& path);
  static BLWString ShortPath(const BLWString& path);

 protected:
  BLFSDevice* Target(BLFile* file) override;

 private:
  BLWString mSystemPath;
};
