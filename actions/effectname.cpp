/*
 * Checks the length first, then the start and "..", then each character, and refuses at the first
 * failure.
 */
#include "actions/effectname.h"

#include <cstring>

bool IsPlainEffectName(const BLString& name) {
  const int length = name.Length();
  if (length == 0 || length > kMaxEffectNameLength) return false;
  const char* text = name.Text();
  // Single dots inside are accepted: "a.b" passes, ".a" and "a..b" do not.
  if (text[0] == '.' || text[0] == ' ' || std::strstr(text, "..") != nullptr) return false;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == ' ';
    if (!plain) return false;
  }
  return true;
}
