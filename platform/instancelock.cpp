#include "platform/instancelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::LockFilePath(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return std::string();
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && *runtime == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
    std::string path = runtime;
    if (path.back() != '/') path += '/';
    return path + name + ".lock";
  }
  return "/tmp/" + name + "-" + std::to_string(static_cast<unsigned long>(geteuid())) + ".lock";
}

bool InstanceLock::Acquire(const std::string& name) {
  std::string path = LockFilePath(name);
  if (path.empty()) {
    Log("?InstanceLock: unusable name \"%s\"", name.c_str());
    return false;
  }
  return AcquireFile(path);
}

bool InstanceLock::AcquireFile(const std::string& path) {
  if (mFd >= 0) return true;
  int fd;
  do {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Log("?InstanceLock: cannot open \"%s\" (%s)", path.c_str(), std::strerror(errno));
    return false;
  }
  // A file someone else planted (shared folders) is not ours to lock.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    Log("?InstanceLock: \"%s\" is not a lock file of this user", path.c_str());
    close(fd);
    return false;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    close(fd);
    return false;
  }
  mFd = fd;
  return true;
}

void InstanceLock::Release() {
  if (mFd < 0) return;
  flock(mFd, LOCK_UN);
  close(mFd);
  mFd = -1;
}

}  // namespace platform
