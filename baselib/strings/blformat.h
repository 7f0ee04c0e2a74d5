#pragma once
// The printf-style formatter of the system, narrow (UTF-8) and wide (UTF-16).
//
// Both write at most size - 1 units and always a terminator (when size > 0),
// and return the full length the output would have, like vsnprintf.
// Conversions: %d %i %u %x %X %o %c %C %s %S %f %F %e %E %g %G %a %A %p %%,
// flags "-+ #0", width and precision (also "*"), length modifiers hh h l ll L
// j z t I I32 I64 w. In a narrow format %s/%c take char text and %S/%C char16_t
// text; in a wide format the other way round. "h" always means narrow and
// "l"/"w" wide text. Numbers use the C locale whatever the process locale.
// %n is not supported: its argument is skipped and nothing is stored.
#include <cstdarg>

int BLVFormat(char* out, int size, const char* fmt, va_list args);
int BLFormat(char* out, int size, const char* fmt, ...);
int BLVFormatW(char16_t* out, int size, const char16_t* fmt, va_list args);
int BLFormatW(char16_t* out, int size, const char16_t* fmt, ...);
