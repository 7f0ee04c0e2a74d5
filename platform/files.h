#pragma once
// Small file helpers on UTF-8 paths.

#include <cstddef>

namespace platform {

// Appends the bytes to the file, creating it when missing. True when all were written.
bool AppendToFile(const char* path, const void* data, size_t size);

// True when the path names an existing file or folder.
bool FileExists(const char* path);

// Removes a file. True when it was removed.
bool RemoveFile(const char* path);

// Renames a file, replacing the target when it exists (write to a temporary
// file, then rename it over the old one). True on success.
bool RenameFile(const char* from, const char* to);

}  // namespace platform
