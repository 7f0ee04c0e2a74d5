#pragma once
// FSDeviceLanguage: the device "lang", the data of the chosen language. A path
// p is looked for as fs_basepath + fs_langpath + s_language + "/" + p and then
// in the "any" folder, fs_basepath + fs_langpath + "any/" + p; never in the
// base folder. Every file operation goes to the target device, the default
// device at the time of construction.
#include "baselib/filesystem/blfsforwardingdevice.h"

class FSDeviceLanguage : public BLFSForwardingDevice {
 public:
  FSDeviceLanguage();
  ~FSDeviceLanguage() override;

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

  // The composed paths; false (with a log line) when the path or the language
  // would leave the language folder.
  bool LanguagePath(const BLWString& path, BLWString& out);
  bool CommonPath(const BLWString& path, BLWString& out);

 protected:
  BLFSDevice* Target(BLFile* file) override;

 private:
  BLFSDevice* mTarget;  // not owned
  BLWString mSystemPath;
  BLWString mRefusedLanguage;  // the last s_language refused, logged once
};
