#pragma once
// FSDeviceBaseFolder: the device "base", the game data in fs_basepath. The
// language device is asked first, so a file of the language folder replaces
// the base file of the same path; writes always go to the base folder.
#include "baselib/filesystem/blfsforwardingdevice.h"

class FSDeviceBaseFolder : public BLFSForwardingDevice {
 public:
  FSDeviceBaseFolder();
  ~FSDeviceBaseFolder() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  BLFSMappedView* Map(BLFile* file) override;
  bool Delete(const BLWString& path) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  BLFSFindHandle* FindFirst(const BLWString& pattern) override;
  const char16_t* GetSystemPath(const BLWString& path) override;
  bool MakeDirectory(const BLWString& path) override;
  bool RemoveDirectory(const BLWString& path) override;
  bool CopyFile(const BLWString& source, const BLWString& destination) override;

  // fs_execdir + fs_basepath + path, and fs_basepath + path.
  static BLWString FullPath(const BLWString& path);
  static BLWString ShortPath(const BLWString& path);

 protected:
  BLFSDevice* Target(BLFile* file) override;

 private:
  // The language device when it has the path.
  BLFSDevice* LanguageWith(const BLWString& path);

  BLWString mSystemPath;
};
