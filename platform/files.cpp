#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

bool AppendToFile(const char* path, const void* data, size_t size) {
  if (!path || !*path) return false;
  int fd;
  do {
    fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  bool ok = true;
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  if (close(fd) != 0 && errno != EINTR) ok = false;
  return ok;
}

bool FileExists(const char* path) {
  if (!path || !*path) return false;
  struct stat st;
  return stat(path, &st) == 0;
}

bool RemoveFile(const char* path) {
  if (!path || !*path) return false;
  return unlink(path) == 0;
}

bool RenameFile(const char* from, const char* to) {
  if (!from || !*from || !to || !*to) return false;
  return std::rename(from, to) == 0;
}

}  // namespace platform
