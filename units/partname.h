#pragma once
// The names of prototype children that controllers look for ("liftarm",
// "rifle", "FMB", ...), compared without regard to ASCII case.
#include "baselib/strings/blwstring.h"

inline bool IsPartName(const BLWString& name, const char* wanted) {
  const char16_t* text = name.Text();
  int i = 0;
  for (; wanted[i] != '\0'; ++i) {
    char16_t a = text[i];
    char b = wanted[i];
    if (a >= u'A' && a <= u'Z') a = char16_t(a - u'A' + u'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != char16_t(static_cast<unsigned char>(b))) return false;
  }
  return text[i] == 0;
}
