#pragma once
// BLFSDeviceArchive: the device "archive", read-only access to the members of
// the zip archives (extension fs_archiveext) found below "base:". A path is
// "<number>/<member>" or "<archive file name>/<member>".
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/containers/list.h"

class BLFSDeviceArchiveDirectory;

class BLFSDeviceArchive : public BLFSDevice {
 public:
  BLFSDeviceArchive();
  // Unmounts and deletes every archive directory.
  ~BLFSDeviceArchive() override;

  // Finds the archives below "base:" and mounts them: a member held by several
  // archives belongs to the one of the greatest folder and file name.
  void Scan();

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

  // The archive a path names and the member path inside it; null (with a
  // message while s_debug is set) when none.
  BLFSDeviceArchiveDirectory* ExtractDirectory(const BLWString& path, BLWString& memberPath);
  const list<BLFSDeviceArchiveDirectory*>& GetDirectories() const { return mDirectories; }

 private:
  void ScanFolder(const BLWString& root, const BLWString& folder, int depth);

  list<BLFSDeviceArchiveDirectory*> mDirectories;  // owned
  BLWString mSystemPath;
};
