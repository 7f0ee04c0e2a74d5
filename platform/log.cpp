#include "platform/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
std::atomic<LogHook> gHook{nullptr};
std::atomic<LibraryLogHook> gLibraryHook{nullptr};
}  // namespace

LogHook SetLogHook(LogHook hook) { return gHook.exchange(hook); }

void Log(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (LogHook hook = gHook.load()) {
    hook(line);
  } else {
    std::fprintf(stderr, "%s\n", line);
  }
}

LibraryLogHook SetLibraryLogHook(LibraryLogHook hook) { return gLibraryHook.exchange(hook); }

void LibraryLog(const char* library, const char* text) {
  if (text == nullptr) return;
  char line[1024];
  std::snprintf(line, sizeof line, "%s", text);
  size_t length = std::strlen(line);
  while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = 0;
  if (length == 0) return;
  if (library == nullptr) library = "";
  if (LibraryLogHook hook = gLibraryHook.load()) {
    hook(library, line);
  } else {
    std::fprintf(stderr, "%s: %s\n", library, line);
  }
}

}  // namespace platform
