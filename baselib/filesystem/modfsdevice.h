#pragma once
// ModFSDevice: the device "mod". While a modification is active (z4_mod not
// empty) a file is looked for in fs_execdir + fs_modpath + <mod> + "/" first
// and then through the base device; writes go into the modification's folder,
// whose sub-folders are made on demand. With no modification active it
// behaves as the base device. A base file that only a mapping of the base
// device reaches (the members of a mounted archive) is read through the
// mapped device. Searches list the modification's folder, then the base
// folder on disk, each name once.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "baselib/filesystem/blfsforwardingdevice.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/filesystem/fslocalfindhandle.h"

class ModFSDevice : public BLFSForwardingDevice {
 public:
  // The base device must be registered before.
  ModFSDevice();
  ~ModFSDevice() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  BLFSMappedView* Map(BLFile* file) override;
  bool Delete(const BLWString& path) override;
  void Close(BLFile* file) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  BLFSFindHandle* FindFirst(const BLWString& pattern) override;
  const char16_t* GetSystemPath(const BLWString& path) override;
  bool MakeDirectory(const BLWString& path) override;
  bool RemoveDirectory(const BLWString& path) override;

  // The active modification's folder name; empty when none is active or the
  // name is refused (it must be a plain folder name).
  BLWString ActiveMod();
  // fs_execdir + fs_modpath + mod + "/".
  static BLWString ModRoot(const BLWString& mod);

 protected:
  BLFSDevice* Target(BLFile* file) override;

 private:
  // Through the base device's mappings, for reading.
  bool ExistsMapped(const BLWString& path);
  bool OpenMapped(BLFile* file, const BLWString& path, int mode, uint32_t* kind);

  BLFSDevice* mBase;  // not owned
  // The open files that a mapped device opened, and that device.
  std::unordered_map<const BLFile*, BLFSDevice*> mMappedFiles;
  BLWString mSystemPath;
  BLWString mRefusedMod;  // the last refused name, logged once
};

// The search of the mod device: the modification's folder, then the base
// folder, skipping names already listed.
class ModFindHandle : public FSLocalFindHandle {
 public:
  explicit ModFindHandle(const BLWString& mod) : mMod(mod) {}
  bool First(const BLWString& pattern) override;
  bool Next() override;

 private:
  bool StartBasePhase();
  // Skips listed names from the current match on; true on a new one.
  bool TakeUnseen(bool current);

  BLWString mMod;
  BLWString mSearchPath = u"undefined";
  BLWString mFolderPattern;  // the pattern's folder, name and extension
  bool mBasePhase = false;
  std::unordered_set<std::u16string> mSeen;
};
