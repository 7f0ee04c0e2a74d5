/*
 * Matches a name against a wildcard pattern without recursion: after a mismatch the matcher goes
 * back to the last star only, as an earlier star cannot help any more.
 */
#include "baselib/filesystem/blfswildcard.h"

#include "baselib/strings/textutil.h"

namespace {

// Iterative match with one back-tracking point per star.
bool Match(const char16_t* p, const char16_t* pEnd, const char16_t* n) {
  const char16_t* star = nullptr;
  const char16_t* resume = nullptr;
  while (*n != 0) {
    if (p < pEnd && *p == u'*') {
      star = ++p;
      resume = n;
    } else if (p < pEnd && (*p == u'?' || BLToLower(*p) == BLToLower(*n))) {
      ++p;
      ++n;
    } else if (star != nullptr) {
      // The star takes one more character: "*ab" on "aab" fails at index 1 and starts again there
      // with "ab".
      p = star;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pEnd && *p == u'*') ++p;
  return p == pEnd;
}

}  // namespace

bool BLFSWildcardMatch(const char16_t* pattern, const char16_t* name, bool folderSearch) {
  if (pattern == nullptr || name == nullptr) return false;
  const char16_t* pEnd = pattern + BLWStrLen(pattern);
  if (Match(pattern, pEnd, name)) return true;
  if (!folderSearch || pEnd - pattern < 2 || pEnd[-1] != u'*' || pEnd[-2] != u'.') return false;
  for (const char16_t* c = name; *c != 0; ++c)
    if (*c == u'.') return false;
  // "read*.*" is tried as "read*", so "readme" matches.
  return Match(pattern, pEnd - 2, name);
}
