#pragma once
// Small text tests of the person code: ASCII letters folded, as every
// comparison of names of the data.
#include <cstddef>
#include <cstring>

namespace persontext {

inline char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
inline char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

inline bool Equal(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (Fold(*a) != Fold(*b)) return false;
  return *a == *b;
}

// The text ends with the suffix, letters folded.
template <class Char>
bool EndsWith(const Char* text, int length, const char* suffix) {
  const int n = static_cast<int>(std::strlen(suffix));
  if (text == nullptr || length < n) return false;
  for (int i = 0; i < n; ++i)
    if (Fold(text[length - n + i]) != Fold(static_cast<Char>(suffix[i]))) return false;
  return true;
}

// The text contains the part, letters folded.
inline bool Contains(const char* text, const char* part) {
  if (text == nullptr || part == nullptr) return false;
  const size_t n = std::strlen(part), length = std::strlen(text);
  for (size_t i = 0; i + n <= length; ++i) {
    size_t k = 0;
    while (k < n && Fold(text[i + k]) == Fold(part[k])) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace persontext
