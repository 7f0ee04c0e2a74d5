#pragma once
// Log hook of the platform layer: the layer has no console of its own, so the
// base library installs a function that receives its lines.

namespace platform {

// Receives one line of text, already formatted, without a trailing line feed.
using LogHook = void (*)(const char* line);

// Installs the hook (null: lines go to standard error). Returns the previous one.
LogHook SetLogHook(LogHook hook);

// Formats a line (printf conventions of the C library) and hands it to the hook.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
