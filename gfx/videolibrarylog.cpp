#include "gfx/videolibrarylog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>

#include "platform/log.h"

namespace {

// FFmpeg's callback, on whichever thread decodes.
void VideoLibraryLine(void* context, int level, const char* format, va_list args) {
  if (level > av_log_get_level()) return;
  char line[1024];
  // Whether the next part starts a line (and gets the "[decoder @ ...]" prefix).
  static thread_local int printPrefix = 1;
  av_log_format_line2(context, level, format, args, line, sizeof line, &printPrefix);
  platform::LibraryLog("FFmpeg", line);
}

}  // namespace

void RouteVideoLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(VideoLibraryLine); });
}
