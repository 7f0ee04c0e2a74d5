#pragma once
// Internal to the engine: small text helpers.

#include <cstdarg>
#include <string>

bool VisStrEqualNoCase(const char* a, const char* b);
std::string VisToLower(const char* s);
std::string VisFormatV(const char* format, va_list args);
std::string VisFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Turns every backslash into "/".
void VisForwardSlashes(std::string& path);
// The folder part of a file name, with its trailing "/" ("" when none).
std::string VisGetDirectory(const std::string& fileName);
// True when the last path component holds a ".".
bool VisHasExtension(const std::string& fileName);
std::string VisGetExtensionLower(const std::string& fileName);
