#pragma once
// The names a host sends its clients (samples, models, effects): a client takes a file name only
// within the "mod:" or "base:" device with one of the expected extensions, without "..", a
// drive or an absolute path, at most 259 characters; an effect name is a plain name under its
// folder. A refused name says so in one line.
#include <initializer_list>

#include "baselib/strings/blstring.h"

namespace mpevents {

constexpr int kMaxHostName = 259;

bool SafeHostFile(const BLString& name, std::initializer_list<const char*> extensions, const char* what);
bool SafeHostEffectName(const BLString& name, const char* what);

}  // namespace mpevents
