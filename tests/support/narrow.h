#pragma once
// A narrow (UTF-8) copy of a wide text, for comparisons in tests.
#include <string>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

inline std::string Narrow(const BLWString& text) {
  const BLString narrow = text.ToNarrow();
  return narrow.Text();
}
