#include "baselib/bllogstandin.h"

#include <cstdarg>
#include <cstdio>

#include "baselib/blformat.h"

// STAND-IN until baselib/console.h exists: prints to standard output.
void BLStandInPrint(bool toLog, const char* format, ...) {
  (void)toLog;
  char line[1024];
  va_list args;
  va_start(args, format);
  BLVFormat(line, sizeof line, format, args);
  va_end(args);
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// STAND-IN until baselib/logfilewriter.h exists: there is no log file yet.
void BLStandInLogFileWrite(const char* line) { (void)line; }
