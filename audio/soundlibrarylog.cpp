#include "audio/soundlibrarylog.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/registrations/baseregistrations.h"
#include "baselib/console/configvar.h"
#include "platform/log.h"

namespace {

// ALSA's error handler: its line as it would print it, into the library log.
void AlsaErrorLine(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[768];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char full[1024];
  if (error != 0)
    std::snprintf(full, sizeof full, "%s:%d:(%s) %s: %s", file, line, function, text, snd_strerror(error));
  else
    std::snprintf(full, sizeof full, "%s:%d:(%s) %s", file, line, function, text);
  platform::LibraryLog("ALSA lib", full);
}

}  // namespace

void QuietSoundLibraries() {
  snd_lib_error_set_handler(AlsaErrorLine);
  // Read by OpenAL Soft once, at its first call; a level the user set stays.
  if (std::getenv("ALSOFT_LOGLEVEL") == nullptr && !cvar::s_debug().GetBool()) setenv("ALSOFT_LOGLEVEL", "0", 0);
}
