/*
 * Limits drop reports to one log line per kind and frame by stamping a kind with the number of the
 * frame that last logged it.
 */
#include "physics/phoverflowlog.h"

#include <cstdarg>
#include <cstdio>

#include "baselib/console/console.h"

namespace {

// Starts at 1 so that the zeroed stamps do not match the first frame.
unsigned gFrame = 1;
unsigned gReported[kPHOverflowKinds] = {};
int gSuppressed = 0;

}  // namespace

void PHReportOverflow(int kind, const char* format, ...) {
  if (kind < 0 || kind >= kPHOverflowKinds) return;
  if (gReported[kind] == gFrame) {
    ++gSuppressed;
    return;
  }
  gReported[kind] = gFrame;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  LogPrintf("%s", text);
}

void PHNextOverflowFrame() { ++gFrame; }

int PHSuppressedOverflowReports() { return gSuppressed; }
