// Bytes as UTF-16 little-endian peer texts: a chat line's sender and text (split at the first
// unit 0xFFFF) through the cleaning, FormatChatLine and the text codes, and the same units as a
// server-list field. No code of the peer survives: the shown characters are the cleaned sender
// and text, the colour stays the sender's, no link opens; nothing reads past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Gui/frontcontroller.h"
#include "Gui/peertext.h"
#include "gfx/textcodeparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::u16string sender, text;
  std::u16string* into = &sender;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0xffff && into == &sender) {
      into = &text;
      continue;
    }
    if (unit != 0) *into += unit;
  }
  const BLWString field = peertext::Clean(text.c_str(), peertext::kMaxFieldLength);
  if (field.Length() > peertext::kMaxFieldLength) std::abort();
  for (const char16_t* p = field.Text(); *p != 0; ++p)
    if (*p < 32) std::abort();

  const bool system = sender == u"\x0001";
  const BLWString line = FormatChatLine(sender.c_str(), text.c_str());
  TextCodeParser parser;
  parser.Reset();
  std::u16string shown;
  for (const char16_t* p = line.Text(); *p != 0; ++p) {
    parser.Feed(*p);
    for (int i = 0; i < parser.GetOutputCount(); ++i) shown += parser.GetOutput(i).code;
    if (!system && parser.GetLink()[0] != 0) std::abort();
  }
  if (system) return 0;
  const std::u16string expected = u"<" + std::u16string(peertext::CleanName(BLWString(sender.c_str())).Text()) +
                                  u"> " + std::u16string(peertext::CleanChat(BLWString(text.c_str())).Text());
  if (shown != expected || parser.GetColour() != 6) std::abort();
  return 0;
}
