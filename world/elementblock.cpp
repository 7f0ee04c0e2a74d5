/*
 * Formats an element's log name, cut at 63 characters, and accepts a block whose version equals or
 * lies below the newest.
 */
#include "world/elementblock.h"

#include <cstdio>

#include "baselib/console/console.h"

ElementBlockName::ElementBlockName(const char* kind, int id) { std::snprintf(mText, sizeof mText, "%s %d", kind, id); }

bool AcceptBlockVersion(const char* kind, int id, uint32_t version, uint32_t newest) {
  if (version <= newest) return true;
  LogPrintf("?%s %d: block version %u is newer than %u, which this reader knows", kind, id, version, newest);
  return false;
}
