#include "platform/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace platform {

namespace {
std::atomic<LogHook> gHook{nullptr};
}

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

}  // namespace platform
