#pragma once
// Exact equality of two wide texts, character by character: cheaper than the
// case-folding comparison where a stored name is already normalised.
#include "baselib/strings/blwstring.h"

inline bool BLWSameCharacters(const BLWString& a, const BLWString& b) {
  const char16_t* x = a.Text();
  const char16_t* y = b.Text();
  while (*x != 0 && *x == *y) {
    ++x;
    ++y;
  }
  return *x == *y;
}
