#pragma once
// A file-stream manager over one plain folder of the local file system. Names are relative to
// the root folder (tried below each data directory first); "\" is read as "/", a name that
// does not exist as written is found by a case-insensitive walk, and no name may leave the root.

#include <string>

#include "engine/io/vfilestream.h"

class VFolderStreamManager : public IVFileStreamManager {
 public:
  explicit VFolderStreamManager(const char* root = "");

  const char* GetName() override { return "VFolderStreamManager"; }
  IVFileInStream* Open(const char* name) override;
  IVFileOutStream* Create(const char* name) override;
  bool Exists(const char* name) override;
  bool GetTimeStamp(const char* name, VFileTime& out) override;
  int GetNumDataDirectories() override;
  bool SetDataDirectory(int index, const char* path) override;
  const char* GetDataDirectory(int index) override;

  const std::string& GetRoot() const { return m_sRoot; }
  // The local path a name resolves to for reading, or "" when it exists nowhere.
  std::string Resolve(const char* name);

 private:
  bool MakeRelative(const char* name, std::string& rel) const;
  std::string FindExisting(const std::string& rel) const;

  std::string m_sRoot;
  std::string m_sDataDir[MAX_DATA_DIRECTORIES];
};
