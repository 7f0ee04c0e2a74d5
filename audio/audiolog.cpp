/*
 * Expands the message first and logs it through "%s", so percent signs in the finished text are
 * not read as a format again.
 */
#include "audio/audiolog.h"

#include <cstdarg>

#include "app/registrations/baseregistrations.h"
#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"

void AudioErrorPrintf(const char* format, ...) {
  if (cvar::s_debuglevel().GetInt() < 1) return;
  va_list args;
  va_start(args, format);
  const BLString text = BLString::VPrintf(format, args);
  va_end(args);
  LogPrintf("%s", text.Text());
}
