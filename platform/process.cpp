#include "platform/process.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

bool UserName(std::string& name) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name) {
    name = found->pw_name;
    return true;
  }
  for (const char* variable : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      return true;
    }
  }
  return false;
}

bool HostName(std::string& name) {
  char buffer[HOST_NAME_MAX + 1];
  if (gethostname(buffer, sizeof buffer) != 0) return false;
  buffer[sizeof buffer - 1] = '\0';
  if (!*buffer) return false;
  name = buffer;
  return true;
}

std::string MessageLanguage() {
  const char* locale = nullptr;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = std::getenv(variable);
    if (locale && *locale) break;
    locale = nullptr;
  }
  std::string code;
  for (const char* p = locale ? locale : ""; *p && *p != '_' && *p != '.' && *p != '@'; ++p)
    code += (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p + 32) : *p;
  if (code == "c" || code == "posix") code.clear();
  return code;
}

std::string ExecutablePath() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutableFolder() {
  std::string path = ExecutablePath();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash + 1);
}

bool SetCurrentFolder(const char* path) { return path && *path && chdir(path) == 0; }

int ProcessId() { return static_cast<int>(getpid()); }

bool IsDebuggerAttached() {
  // Only plain system calls: this may run where the C library's streams cannot.
  int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  size_t used = 0;
  for (;;) {
    ssize_t got = read(fd, buffer + used, sizeof buffer - 1 - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += static_cast<size_t>(got);
    if (used == sizeof buffer - 1) break;
  }
  close(fd);
  buffer[used] = '\0';
  const char* field = std::strstr(buffer, "TracerPid:");
  if (!field) return false;
  field += std::strlen("TracerPid:");
  while (*field == ' ' || *field == '\t') ++field;
  return *field >= '1' && *field <= '9';
}

}  // namespace platform
