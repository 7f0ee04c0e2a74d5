#pragma once
// Localised texts formatted with the caller's arguments only: a text from the string tables is
// never used as a format. Each "%s", "%S", "%d" or "%i" of the text takes the next argument in
// turn; other "%" sequences and conversions beyond the arguments stay as they are.
#include <initializer_list>

#include "baselib/strings/blwstring.h"

namespace localtext {

// The text of the id; the id itself when the tables lack it.
BLWString Lookup(const char* id, bool* found = nullptr);
BLWString Format(const BLWString& text, std::initializer_list<BLWString> args);
// The id's text formatted; a missing text shows the id followed by the arguments.
BLWString FormatId(const char* id, std::initializer_list<BLWString> args);

}  // namespace localtext
