/*
 * Judges names received from the host by their text alone, without looking at the disk: both
 * public checks rely on PlainPath and end a refusal in Refuse, which logs it and returns false.
 */
#include "multiplayer/mphostnames.h"

#include <cstring>
#include <strings.h>

#include "baselib/console/console.h"

namespace mpevents {

namespace {

bool StartsWithNoCase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

bool EndsWithNoCase(const char* text, size_t length, const char* suffix) {
  const size_t n = std::strlen(suffix);
  // The length test comes first so that the pointer never lands before the start of a text shorter
  // than the suffix.
  return length >= n && strcasecmp(text + length - n, suffix) == 0;
}

// No "..", no control characters, no further device or drive.
bool PlainPath(const char* path) {
  if (path[0] == '/' || path[0] == '\\') path += 1;
  if (path[0] == '/' || path[0] == '\\') return false;
  for (const char* p = path; *p != '\0'; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20 || *p == ':') return false;
    // Two adjacent dots are refused anywhere, even inside a name such as "a..b".
    if (p[0] == '.' && p[1] == '.') return false;
  }
  return true;
}

bool Refuse(const BLString& name, const char* what) {
  LogPrintf("?multiplayer: the host's %s \"%.64s\" is refused", what, name.c_str());
  return false;
}

}  // namespace

bool SafeHostFile(const BLString& name, std::initializer_list<const char*> extensions, const char* what) {
  const char* text = name.c_str();
  const size_t length = std::strlen(text);
  if (length == 0 || length > kMaxHostName) return Refuse(name, what);
  const char* path = nullptr;
  // The device prefix is stripped first, as its own colon would fail PlainPath.
  if (StartsWithNoCase(text, "mod:")) path = text + 4;
  else if (StartsWithNoCase(text, "base:")) path = text + 5;
  if (path == nullptr || !PlainPath(path)) return Refuse(name, what);
  // One matching extension is enough; an empty list refuses every name.
  for (const char* extension : extensions)
    if (EndsWithNoCase(text, length, extension)) return true;
  return Refuse(name, what);
}

bool SafeHostEffectName(const BLString& name, const char* what) {
  const char* text = name.c_str();
  const size_t length = std::strlen(text);
  // The leading slash PlainPath tolerates is refused here, and a device prefix fails on its colon.
  if (length == 0 || length > kMaxHostName || !PlainPath(text) || text[0] == '/' || text[0] == '\\')
    return Refuse(name, what);
  return true;
}

}  // namespace mpevents
