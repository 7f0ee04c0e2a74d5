/*
 * Copies only units from 32 upwards, so dropped units do not use up the limit, and checks existing
 * text by the same two rules.
 */
#include "Gui/peertext.h"

#include <string>

namespace peertext {

BLWString Clean(const char16_t* text, int most) {
  std::u16string clean;
  if (text != nullptr)
    for (const char16_t* p = text; *p != 0 && static_cast<int>(clean.size()) < most; ++p)
      if (*p >= 32) clean += *p;
  return BLWString(clean.c_str());
}

bool IsClean(const BLWString& text, int most) {
  int length = 0;
  for (const char16_t* p = text.Text(); *p != 0; ++p, ++length)
    if (*p < 32 || length >= most) return false;
  return true;
}

}  // namespace peertext
