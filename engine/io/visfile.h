#pragma once
// Access to the installed file-stream manager. Until the application installs its own, the
// engine uses a VFolderStreamManager on the current folder.

#include <cstdint>
#include <vector>

#include "engine/io/vfilestream.h"

class VisFile_cl {
 public:
  // The installed manager (never null).
  IVFileStreamManager* GetManager();
  // Installs a manager (null restores the default folder manager); holds one reference.
  void SetManager(IVFileStreamManager* manager);
  // Sets data directories 0 and 1 of the installed manager.
  void SetDataDirectory(const char* dir0, const char* dir1 = nullptr);

  IVFileInStream* Open(const char* name);
  IVFileOutStream* Create(const char* name);
  bool Exists(const char* name);
  // Reads a whole file; false (with no message) when it cannot be opened or read.
  bool ReadWholeFile(const char* name, std::vector<uint8_t>& out, long maxBytes = 512L * 1024 * 1024);
  // Frees the installed and the default manager (engine shutdown).
  void Reset();
};

class VFileSystemManager {
 public:
  // Installs a fresh folder manager rooted at 'root'.
  static void Init(const char* root);
};
