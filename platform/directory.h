#pragma once
// Folder helpers on UTF-8 paths: listing, status, creation and removal.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DirEntry {
  std::string name;
  bool isDirectory = false;
};

struct PathStatus {
  bool exists = false;
  bool isDirectory = false;
  bool isRegular = false;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // last change of the entry, in nanoseconds of the real-time clock
};

// The entries of a folder without "." and "..", ordered by name with ASCII
// letters folded (then by the exact name). False when the folder cannot be read.
bool ListDirectory(const char* path, std::vector<DirEntry>& entries);

// Status of a path (symbolic links followed). False when it does not exist.
bool StatPath(const char* path, PathStatus& status);

// Creates one folder. False when it exists already or cannot be made.
bool MakeDirectory(const char* path);
// Creates the folder and every missing folder above it. True when the folder
// exists afterwards.
bool MakeDirectories(const char* path);
// Removes an empty folder.
bool RemoveDirectory(const char* path);

// Copies a file, replacing the destination through a temporary file renamed
// over it. True on success.
bool CopyFile(const char* from, const char* to);

// Nanoseconds of the real-time clock (comparable with PathStatus::modifiedNs).
int64_t RealTimeNs();

}  // namespace platform
