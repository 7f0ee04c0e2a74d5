/*
 * Gives scripts bounded formatting, text comparison and text search, with fixed answers for null
 * texts.
 */
#include "Scripting/globalfunctions.h"

#include <cstdarg>
#include <cstring>

#include "baselib/strings/blformat.h"

namespace ScriptApi {

int snprintf(char* buffer_, unsigned int count_, const char* fmt_, ...) {
  if (!fmt_) return -1;
  int size = count_ > 0x7fffffffu ? 0x7fffffff : static_cast<int>(count_);
  char none[1];
  bool room = buffer_ && size > 0;
  va_list args;
  va_start(args, fmt_);
  // Without a usable buffer the formatter gets the one-byte scratch array, so it still has
  // somewhere to write.
  int length = BLVFormat(room ? buffer_ : none, room ? size : 1, fmt_, args);
  va_end(args);
  if (!room) return length > 0 ? -1 : 0;
  // The terminator needs a byte too: with size 4, length 3 fits and length 4 gives -1.
  if (length < 0 || length >= size) return -1;
  return length;
}

int StrCompare(const char* string1, const char* string2) {
  if (!string1 || !string2) return -1;
  int r = std::strcmp(string1, string2);  // compares as unsigned char
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

char* StrFind(const char* ref, const char* search) {
  if (!ref || !search) return nullptr;
  return const_cast<char*>(std::strstr(ref, search));
}

}  // namespace ScriptApi
