// Reads the input as an .xff font (XFont::Parse), then measures texts with it: a damaged file is
// refused without reading past its end, a good one measures any text.
#include <cstddef>
#include <cstdint>

#include "app/registrations/registerall.h"
#include "baselib/console/nullconsole.h"
#include "tools/xfont.h"

namespace {

struct XffSession {
  XffSession() {
    Console::SetCurrent(&console);
    RegisterAll();
  }
  NullConsole console;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static XffSession session;
  XFont font;
  if (font.Parse(data, size)) {
    font.TextWidth("The &quick\tbrown && fox\njumps", XFont::kMultiLine);
    font.TextWidth("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", 0);
    font.PrefixWidth("abc&", 3, XFont::kLiteralAmpersand);
    font.TextHeight("a\nb", XFont::kMultiLine);
  }
  return 0;
}
