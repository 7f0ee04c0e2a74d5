// Reads the input as a credits file: UTF-16 little-endian lines, as the credits box splits them
// before it makes a text of each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Gui/uivi3creditsbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(UIVi3CreditsBox::kMaxFileBytes)) return 0;
  const std::vector<BLWString> lines = UIVi3CreditsBox::SplitLines(data, size);
  for (const BLWString& line : lines)
    if (line.Length() > UIVi3CreditsBox::kMaxLineChars) std::abort();
  return 0;
}
