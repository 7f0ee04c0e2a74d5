#pragma once
// VVFileManager: the engine's file-stream manager of the system. Every file
// the engine reads or writes goes through the virtual file system, so the
// engine sees the same devices, language overlay, modification folder and
// archives as the rest of the program. A name with a device part is used as
// it is; a name without one is tried below each data directory in turn.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/io/vfilestream.h"

class BLFile;

class VVFileManager : public IVFileStreamManager {
 public:
  // Keeps a reference to the manager that was installed before (never
  // consulted) and takes the time stamp.
  explicit VVFileManager(IVFileStreamManager* previous);
  ~VVFileManager() override;

  const char* GetName() override { return "VVFileManager"; }
  IVFileInStream* Open(const char* name) override;
  IVFileOutStream* Create(const char* name) override;
  bool Exists(const char* name) override;
  // Every file reports the manager's time stamp.
  bool GetTimeStamp(const char* name, VFileTime& out) override;
  int GetNumDataDirectories() override;
  bool SetDataDirectory(int index, const char* path) override;
  const char* GetDataDirectory(int index) override;

  // The time stamp becomes the current local time (after a change of
  // modification, so that the engine reloads every texture).
  void RefreshTimeStamp();
  const VFileTime& GetTimeStamp() const { return mTimeStamp; }
  IVFileStreamManager* GetPreviousManager() const { return mPrevious; }

  // "@<anything>:" in front of a name is dropped.
  static BLString StripPrefix(const char* name);

 private:
  // The candidate names of a request: the name itself when it has a device
  // part, else each non-empty data directory followed by it.
  int Candidates(const BLWString& name, BLWString* out) const;

  IVFileStreamManager* mPrevious;  // one reference held
  BLString mDataDirectories[MAX_DATA_DIRECTORIES];
  VFileTime mTimeStamp;
};

// Reads a file of the file system for the engine.
class VVFileInStream : public IVFileInStream {
 public:
  VVFileInStream(BLFile* file, const char* name);
  ~VVFileInStream() override;

  void Close() override;
  long Read(void* buffer, long count) override;
  long SetPos(long offset, int origin) override;
  long GetPos() override;
  long GetSize() override;
  const char* GetFileName() override { return mName.Text(); }

 private:
  IVFileStreamManager* mManager;  // one reference held
  BLFile* mFile;                  // owned until Close
  BLString mName;
};

// Writes a file of the file system for the engine.
class VVFileOutStream : public IVFileOutStream {
 public:
  VVFileOutStream(BLFile* file, const char* name);
  ~VVFileOutStream() override;

  void Close() override;
  long Write(const void* buffer, long count) override;
  void Flush() override {}
  const char* GetFileName() override { return mName.Text(); }

 private:
  IVFileStreamManager* mManager;  // one reference held
  BLFile* mFile;                  // owned until Close
  BLString mName;
};
