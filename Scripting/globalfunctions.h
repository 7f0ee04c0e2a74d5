#pragma once
// The script API's global functions for texts.

namespace ScriptApi {

// Bounded formatting (our formatter: %S is a char16_t text). The buffer is
// always terminated when count is above 0; -1 when the text did not fit (it
// is cut), else the length written.
int snprintf(char* buffer_, unsigned int count_, const char* fmt_, ...);
// -1 when either text is null; else -1, 0 or 1 by unsigned bytes, case-sensitive.
int StrCompare(const char* string1, const char* string2);
// The first occurrence of search in ref, or null.
char* StrFind(const char* ref, const char* search);

}  // namespace ScriptApi
