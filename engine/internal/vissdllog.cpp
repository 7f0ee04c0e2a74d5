/*
 * Passes SDL's log messages, without category or priority, to the platform's library log.
 */
#include "engine/internal/vissdllog.h"

#include <SDL2/SDL.h>

#include "platform/log.h"

namespace {

void VisSdlLogLine(void*, int, SDL_LogPriority, const char* message) { platform::LibraryLog("SDL", message); }

}  // namespace

void VisRouteSdlLog() { SDL_LogSetOutputFunction(VisSdlLogLine, nullptr); }
