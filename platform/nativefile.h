#pragma once
// An open file of the operating system, on a UTF-8 path.
//
// A file opened for writing is written to a temporary file beside the target;
// Commit renames it over the target, so a write that fails part-way leaves the
// old file as it was. Closing without Commit throws the temporary file away.
// The first write into a folder removes the temporary files there of processes
// that have ended (killed while writing).

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class NativeFile {
 public:
  enum Origin { kBegin = 0, kEnd = 1, kCurrent = 2 };

  NativeFile() = default;
  ~NativeFile();  // Close
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // An existing regular file, read only.
  bool OpenRead(const char* path);
  // A new, empty file that replaces the target at Commit.
  bool OpenWrite(const char* path);
  // The file opened for reading and writing at its end; created when missing.
  bool OpenAppend(const char* path);

  bool IsOpen() const { return mFd >= 0; }
  // errno of the last failed call.
  int GetLastError() const { return mError; }

  // Bytes read or written; -1 on failure. Short counts only at the end of the file.
  int64_t Read(void* buffer, int64_t count);
  int64_t Write(const void* buffer, int64_t count);
  // The new offset; -1 on failure (the offset is then unchanged).
  int64_t Seek(int64_t offset, Origin origin);
  // Length of the open file; -1 on failure.
  int64_t Length();

  // A view of the whole file in memory (read only unless writable), or null.
  // Its length goes to size; release it with Unmap.
  void* Map(bool writable, size_t& size);
  static void Unmap(void* address, size_t size);

  // Finishes a write: renames the temporary file over the target. For other
  // modes it only closes. False when the file could not be put in place.
  bool Commit();
  // Closes; a written file that was not committed is thrown away.
  void Close();

 private:
  int mFd = -1;
  int mError = 0;
  std::string mTarget;     // set while writing through a temporary file
  std::string mTemporary;
};

}  // namespace platform
