#pragma once
// FileSetHash: one 32-bit checksum over a set of files, computed a slice at a
// time. Each file's bytes are mixed into a generator seeded with 0, and the
// generator's next value after the last byte is the file's value; the
// checksum is the sum of the file values. A file that cannot be opened adds
// nothing.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/list.h"
#include "baselib/core/randomgenerator.h"

class BLFile;

class FileSetHash {
 public:
  static constexpr int kBytesPerStep = 10000;

  FileSetHash();
  ~FileSetHash();
  FileSetHash(const FileSetHash&) = delete;
  FileSetHash& operator=(const FileSetHash&) = delete;

  // Starts over: no pending file, sum 0, active.
  void Begin();
  // Appends the files of the directory (ending with "/") matching the
  // pattern, then those of its subdirectories, depth-first.
  void AddDirectory(const BLWString& directory, const BLWString& pattern);
  // Hashes up to 10,000 bytes; ends the work when no file is left.
  void Step();
  // Steps until done; the sum.
  int32_t RunToEnd();
  void Finish();
  // Ends the work at once with the sum 0 (the editor does not need it).
  void Abandon();

  bool IsActive() const { return mActive; }
  bool IsDone() const { return mDone; }
  int32_t GetSum() const { return mSum; }
  int GetPendingCount() const { return mPending.GetCount(); }
  bool HasOpenFile() const { return mFile != nullptr; }
  int GetBytesThisStep() const { return mBytesThisStep; }
  const list<BLWString>& GetPending() const { return mPending; }

 private:
  // Reads once into the buffer and mixes what came; closes the file at its end.
  void ReadChunk();

  list<BLWString> mPending;
  RandomGenerator mGenerator;
  int32_t mBytesThisStep = 0;
  BLFile* mFile = nullptr;
  array<uint8_t> mBuffer;
  bool mActive = false;
  bool mDone = false;
  uint32_t mSum = 0;
};
