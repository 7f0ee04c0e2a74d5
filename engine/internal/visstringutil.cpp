/*
 * Text helpers for names, paths and messages. Case folding changes only A to Z, so it does not
 * depend on the locale and leaves the other bytes of UTF-8 text alone. The path helpers take "/",
 * "\" and ":" as separators, so paths of either style work.
 */
#include "engine/internal/visstringutil.h"

#include <cstdio>
#include <vector>

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool VisStrEqualNoCase(const char* a, const char* b) {
  // Two nulls are equal, but null and "" are not.
  if (!a || !b) return a == b;
  for (; *a && *b; ++a, ++b)
    if (LowerAscii(*a) != LowerAscii(*b)) return false;
  // The loop ends at the first terminator: "ab" against "abc" leaves 0 and 'c', which differ.
  return *a == *b;
}

std::string VisToLower(const char* s) {
  std::string r = s ? s : "";
  for (char& c : r) c = LowerAscii(c);
  return r;
}

std::string VisFormatV(const char* format, va_list args) {
  va_list copy;
  // vsnprintf uses up the list it is given, so the first try gets a copy and args stays fresh for
  // the second one, whose buffer has the exact length.
  va_copy(copy, args);
  char buf[1024];
  int n = std::vsnprintf(buf, sizeof(buf), format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof(buf)) return std::string(buf, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string VisFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string r = VisFormatV(format, args);
  va_end(args);
  return r;
}

void VisForwardSlashes(std::string& path) {
  for (char& c : path)
    if (c == '\\') c = '/';
}

std::string VisGetDirectory(const std::string& fileName) {
  size_t p = fileName.find_last_of("/\\:");
  return p == std::string::npos ? std::string() : fileName.substr(0, p + 1);
}

bool VisHasExtension(const std::string& fileName) {
  size_t slash = fileName.find_last_of("/\\:");
  size_t dot = fileName.find_last_of('.');
  // The dot in "a.b/file" lies before the last separator and does not count.
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string VisGetExtensionLower(const std::string& fileName) {
  if (!VisHasExtension(fileName)) return std::string();
  return VisToLower(fileName.c_str() + fileName.find_last_of('.'));
}
