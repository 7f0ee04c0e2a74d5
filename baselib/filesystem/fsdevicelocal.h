#pragma once
// FSDeviceLocal: the device "local", the default device of the file system.
// Its paths are paths of the system (absolute, or relative to the current
// folder); a path that does not exist as written is resolved without regard
// to the case of its letters. It recognises and writes the 20-byte header of
// packed and transformed files. A file opened for writing replaces the old
// one only when it is closed without error.
#include "baselib/filesystem/blfsdevice.h"

class FSDeviceLocal : public BLFSDevice {
 public:
  FSDeviceLocal();
  ~FSDeviceLocal() override;

  bool Exists(const BLWString& path) override;
  bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) override;
  BLFSMappedView* Map(BLFile* file) override;
  bool Delete(const BLWString& path) override;
  void Close(BLFile* file) override;
  int32_t Read(BLFile* file, void* buffer, int32_t count) override;
  int32_t Write(BLFile* file, const void* buffer, int32_t count) override;
  int32_t Seek(BLFile* file, int32_t offset, int origin) override;
  bool TransformFilename(const BLWString& path, BLWString& out) override;
  uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) override;
  BLFSFindHandle* FindFirst(const BLWString& pattern) override;
  const char16_t* GetSystemPath(const BLWString& path) override;
  bool MakeDirectory(const BLWString& path) override;
  bool RemoveDirectory(const BLWString& path) override;
  bool CopyFile(const BLWString& source, const BLWString& destination) override;

  // The kind flags of a 20-byte header, or false when the bytes are no header.
  static bool ParseHeader(const uint8_t* bytes, uint32_t& kind, uint32_t& storedSize);
  // The system's error number of the calling thread's last failed write of a local file (its
  // creation, a write, or putting it in place); 0 when none failed since the last clear.
  static int GetLastWriteError();
  static void ClearLastWriteError();

 private:
  BLWString mSystemPath;  // the last result of GetSystemPath
};
