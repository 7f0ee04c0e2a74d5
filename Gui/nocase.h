/*
 * Compares names one UTF-16 unit at a time with only A to Z folded, so Ä and ä stay different; a
 * null pointer counts as an empty name.
 */
#pragma once
// Names from data compared with ASCII letters folded.
#include "baselib/strings/blwstring.h"

inline bool SameNameTextNoCase(const char16_t* a, const char16_t* b) {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  for (;; ++a, ++b) {
    char16_t x = *a, y = *b;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + (u'a' - u'A'));
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + (u'a' - u'A'));
    if (x != y) return false;
    // Both names end here; a shorter one has already differed at its terminator.
    if (x == 0) return true;
  }
}

inline bool SameNameNoCase(const BLWString& a, const BLWString& b) { return SameNameTextNoCase(a.c_str(), b.c_str()); }
