#pragma once
// The text of a string for a format, "" for an unallocated one.
#include "baselib/strings/blstring.h"

inline const char* PHText(const BLString& text) { return text.IsEmpty() ? "" : text.c_str(); }
