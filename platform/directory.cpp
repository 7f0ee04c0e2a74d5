#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/nativefile.h"

namespace platform {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool FoldedLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

bool ListDirectory(const char* path, std::vector<DirEntry>& entries) {
  entries.clear();
  if (path == nullptr) return false;
  const std::string folder = *path != '\0' ? path : ".";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  const int dirFd = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.name = name;
    if (e->d_type == DT_DIR) {
      entry.isDirectory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      entry.isDirectory = fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return FoldedLess(a.name, b.name); });
  return true;
}

bool StatPath(const char* path, PathStatus& status) {
  status = PathStatus();
  if (path == nullptr || *path == '\0') return false;
  struct stat st;
  if (stat(path, &st) != 0) return false;
  status.exists = true;
  status.isDirectory = S_ISDIR(st.st_mode);
  status.isRegular = S_ISREG(st.st_mode);
  status.size = static_cast<int64_t>(st.st_size);
  status.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

bool MakeDirectory(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  return mkdir(path, 0777) == 0;
}

bool MakeDirectories(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  PathStatus st;
  if (StatPath(p.c_str(), st)) return st.isDirectory;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i != p.size() && p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return StatPath(p.c_str(), st) && st.isDirectory;
}

bool RemoveDirectory(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  return rmdir(path) == 0;
}

bool CopyFile(const char* from, const char* to) {
  NativeFile in;
  NativeFile out;
  if (!in.OpenRead(from) || !out.OpenWrite(to)) return false;
  char buffer[65536];
  for (;;) {
    const int64_t got = in.Read(buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) break;
    if (out.Write(buffer, got) != got) return false;
  }
  return out.Commit();
}

int64_t RealTimeNs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace platform
