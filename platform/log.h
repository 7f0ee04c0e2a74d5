#pragma once
// Log hooks of the platform layer: the layer has no console of its own, so the
// program installs functions that receive its lines, and the lines that the
// libraries it calls (sound, window, video) print of their own.

namespace platform {

// Receives one line of text, already formatted, without a trailing line feed.
using LogHook = void (*)(const char* line);

// Installs the hook (null: lines go to standard error). Returns the previous one.
LogHook SetLogHook(LogHook hook);

// Formats a line (printf conventions of the C library) and hands it to the hook.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives one line that a library printed, with the library's name; the line
// has no trailing line feed.
using LibraryLogHook = void (*)(const char* library, const char* line);

// Installs the hook (null: lines go to standard error). Returns the previous one.
LibraryLogHook SetLibraryLogHook(LibraryLogHook hook);

// Hands a library's line to the hook: the text is cut at 1023 characters and
// its trailing line feeds are dropped; an empty line is dropped whole.
void LibraryLog(const char* library, const char* text);

}  // namespace platform
