/*
 * Decides whether a prototype name stays within the mod: or base: device. The check works on a
 * copy with one kind of slash, takes off the device and then goes through the path step by step.
 * CheckDevicePrototypeName wraps it for callers that need a log line naming the owner.
 */
#include "units/prototypename.h"

#include <string>

#include "baselib/console/console.h"

namespace {

// Only the text is folded, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsDevicePrototypeName(const BLString& name) {
  std::string text(name.Text());
  if (text.empty() || text.find('\0') != std::string::npos) return false;
  // Done before any other test, so that "mod:a\..\b" splits into the same steps as with forward
  // slashes.
  for (char& c : text)
    if (c == '\\') c = '/';
  size_t rest = 0;
  if (StartsWithNoCase(text, "mod:"))
    rest = 4;
  else if (StartsWithNoCase(text, "base:"))
    rest = 5;
  else
    return false;
  const std::string path = text.substr(rest);
  // One leading slash is the device's root; more, or a second device, is not.
  if (path.rfind("//", 0) == 0 || path.find(':') != std::string::npos || path.empty()) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    const std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Whole steps are compared: "a/../b" is refused at its second step, while "a..b" passes.
    if (step == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

bool CheckDevicePrototypeName(const BLString& name, const char* owner) {
  if (name.Length() == 0) return false;
  if (IsDevicePrototypeName(name)) return true;
  LogPrintf("?%s: refused prototype name \"%s\" (a file of mod: or base: without \"..\")", owner,
            name.Left(200).Text());
  return false;
}
