#include "platform/nativefile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::atomic<unsigned> gTemporaryCounter{0};

int OpenRetry(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The process id of a temporary file's name (".<name>.tmp<pid>-<n>"), or 0.
int TemporaryOwner(const char* name) {
  if (name[0] != '.') return 0;
  const char* tmp = std::strstr(name + 1, ".tmp");
  if (tmp == nullptr) return 0;
  for (const char* next; (next = std::strstr(tmp + 1, ".tmp")) != nullptr;) tmp = next;
  const char* p = tmp + 4;
  char* end = nullptr;
  const long pid = std::strtol(p, &end, 10);
  if (end == p || *end != '-' || pid <= 0 || pid > 0x7FFFFFFF) return 0;
  p = end + 1;
  if (*p < '0' || *p > '9') return 0;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == '\0' ? static_cast<int>(pid) : 0;
}

// Removes the temporary files that processes which ended without closing them
// (killed mid-write) left in the folder; once a folder per process.
void SweepDeadTemporaries(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> swept;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!swept.insert(folder).second) return;
  }
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const int self = static_cast<int>(getpid());
  while (const dirent* entry = readdir(dir)) {
    const int pid = TemporaryOwner(entry->d_name);
    if (pid == 0 || pid == self) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
    unlink((folder + entry->d_name).c_str());
  }
  closedir(dir);
}

}  // namespace

NativeFile::~NativeFile() { Close(); }

bool NativeFile::OpenRead(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') {
    mError = ENOENT;
    return false;
  }
  const int fd = OpenRetry(path, O_RDONLY, 0);
  if (fd < 0) {
    mError = errno;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    mError = errno;
    close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    mError = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close(fd);
    return false;
  }
  mFd = fd;
  return true;
}

bool NativeFile::OpenWrite(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') {
    mError = ENOENT;
    return false;
  }
  const std::string target = path;
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    mError = EISDIR;
    return false;
  }
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  SweepDeadTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp%d-%u", static_cast<int>(getpid()), gTemporaryCounter.fetch_add(1));
    const std::string temporary = folder + "." + name + suffix;
    const int fd = OpenRetry(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      mFd = fd;
      mTarget = target;
      mTemporary = temporary;
      return true;
    }
    if (errno != EEXIST) {
      mError = errno;
      return false;
    }
  }
  mError = EEXIST;
  return false;
}

bool NativeFile::OpenAppend(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') {
    mError = ENOENT;
    return false;
  }
  const int fd = OpenRetry(path, O_RDWR | O_CREAT, 0666);
  if (fd < 0) {
    mError = errno;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    mError = EISDIR;
    close(fd);
    return false;
  }
  if (lseek(fd, 0, SEEK_END) < 0) {
    mError = errno;
    close(fd);
    return false;
  }
  mFd = fd;
  return true;
}

int64_t NativeFile::Read(void* buffer, int64_t count) {
  if (mFd < 0 || count < 0) return -1;
  char* bytes = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t got = read(mFd, bytes + done, static_cast<size_t>(count - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      mError = errno;
      return done > 0 ? done : -1;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

int64_t NativeFile::Write(const void* buffer, int64_t count) {
  if (mFd < 0 || count < 0) return -1;
  const char* bytes = static_cast<const char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t put = write(mFd, bytes + done, static_cast<size_t>(count - done));
    if (put < 0) {
      if (errno == EINTR) continue;
      mError = errno;
      return -1;
    }
    done += put;
  }
  return done;
}

int64_t NativeFile::Seek(int64_t offset, Origin origin) {
  if (mFd < 0) return -1;
  const int whence = origin == kEnd ? SEEK_END : origin == kCurrent ? SEEK_CUR : SEEK_SET;
  const off_t result = lseek(mFd, static_cast<off_t>(offset), whence);
  if (result < 0) {
    mError = errno;
    return -1;
  }
  return static_cast<int64_t>(result);
}

int64_t NativeFile::Length() {
  if (mFd < 0) return -1;
  struct stat st;
  if (fstat(mFd, &st) != 0) {
    mError = errno;
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

void* NativeFile::Map(bool writable, size_t& size) {
  size = 0;
  const int64_t length = Length();
  if (length <= 0) return nullptr;
  void* address = mmap(nullptr, static_cast<size_t>(length), writable ? PROT_READ | PROT_WRITE : PROT_READ,
                       MAP_SHARED, mFd, 0);
  if (address == MAP_FAILED) {
    mError = errno;
    return nullptr;
  }
  size = static_cast<size_t>(length);
  return address;
}

void NativeFile::Unmap(void* address, size_t size) {
  if (address != nullptr && size > 0) munmap(address, size);
}

bool NativeFile::Commit() {
  if (mFd < 0) return false;
  bool ok = true;
  if (!mTemporary.empty()) {
    struct stat st;
    if (stat(mTarget.c_str(), &st) == 0) fchmod(mFd, st.st_mode & 07777);
  }
  if (close(mFd) != 0 && errno != EINTR) {
    mError = errno;
    ok = false;
  }
  mFd = -1;
  if (!mTemporary.empty()) {
    if (ok && std::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
      mError = errno;
      ok = false;
    }
    if (!ok) unlink(mTemporary.c_str());
    mTemporary.clear();
    mTarget.clear();
  }
  return ok;
}

void NativeFile::Close() {
  if (mFd >= 0) {
    close(mFd);
    mFd = -1;
  }
  if (!mTemporary.empty()) {
    unlink(mTemporary.c_str());
    mTemporary.clear();
    mTarget.clear();
  }
}

}  // namespace platform
