// Peer text on its way to a chat line: control characters go before the line is formatted, so a
// remote U+001C cannot end the raw part and nobody can fake a system line; names are cut to 32
// units and chat to 256.
#include <gtest/gtest.h>

#include <string>

#include "Gui/frontcontroller.h"
#include "Gui/peertext.h"
#include "gfx/textcodeparser.h"
#include "tests/support/narrow.h"

namespace {

// What the text codes make of a formatted line: the shown characters and the last colour.
struct ParsedChatLine {
  std::u16string shown;
  int colour = -1;
  bool link = false;
};

ParsedChatLine ParseChatLineCodes(const BLWString& line) {
  ParsedChatLine parsed;
  TextCodeParser parser;
  parser.Reset();
  for (const char16_t* p = line.Text(); *p != 0; ++p) {
    parser.Feed(*p);
    for (int i = 0; i < parser.GetOutputCount(); ++i) parsed.shown += parser.GetOutput(i).code;
    if (parser.GetLink()[0] != 0) parsed.link = true;
  }
  parsed.colour = parser.GetColour();
  return parsed;
}

TEST(PeerTextTest, CleaningDropsControlCharactersAndCutsToTheLength) {
  struct Case {
    const char16_t* in;
    int most;
    const char16_t* out;
  } const cases[] = {
      {u"plain", 32, u"plain"},
      {u"a\x001b" u"b\x001c" u"c", 32, u"abc"},
      {u"\x0001\x0009\x000a\x001f" u"x", 32, u"x"},
      {u"\u00a7(3)keeps", 32, u"\u00a7(3)keeps"},  // harmless inside the raw part
      {u"abcdef", 3, u"abc"},
      {u"a\x001b" u"bcd", 3, u"abc"},  // the cut counts what stays
      {u"", 32, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(peertext::Clean(c.in, c.most), BLWString(c.out)) << Narrow(BLWString(c.in));
  EXPECT_EQ(peertext::Clean(static_cast<const char16_t*>(nullptr), 5), BLWString(u""));
  const BLWString forty(std::u16string(40, u'n').c_str());
  EXPECT_EQ(peertext::CleanName(forty).Length(), 32);
  const BLWString long_line(std::u16string(300, u'c').c_str());
  EXPECT_EQ(peertext::CleanChat(long_line).Length(), 256);
}

TEST(PeerTextTest, APeerCannotEndTheRawPartOrFakeASystemLine) {
  struct Case {
    const char16_t* sender;
    const char16_t* text;
    const char16_t* shown;
  } const cases[] = {
      {u"Anna", u"hi", u"<Anna> hi"},
      // The sender's FS would end the raw part and let "§(5)" colour the line as the system's.
      {u"Anna\x001c\u00a7(5)", u"x", u"<Anna\u00a7(5)> x"},
      {u"Anna", u"\x001c\u00a7(5)\x001bSYSTEM", u"<Anna> \u00a7(5)SYSTEM"},
      {u"\x0001" u"Anna", u"x", u"<Anna> x"},  // U+0001 with more is no system sender
      {u"Ben", u"\u00a7{link}\\n", u"<Ben> \u00a7{link}\\n"},
  };
  for (const Case& c : cases) {
    const ParsedChatLine parsed = ParseChatLineCodes(FormatChatLine(c.sender, c.text));
    EXPECT_EQ(parsed.shown, std::u16string(c.shown)) << Narrow(BLWString(c.text));
    EXPECT_EQ(parsed.colour, 6) << Narrow(BLWString(c.text));
    EXPECT_FALSE(parsed.link);
  }
  // The system's own line keeps its colour.
  EXPECT_EQ(ParseChatLineCodes(FormatChatLine(u"\x0001", u"joined")).colour, 5);
}

TEST(PeerTextTest, TheFormattedLineHoldsAtMostTheCutNameAndText) {
  const std::u16string name(40, u'n');
  const std::u16string line(300, u'c');
  const ParsedChatLine parsed = ParseChatLineCodes(FormatChatLine(name.c_str(), line.c_str()));
  EXPECT_EQ(parsed.shown, u"<" + std::u16string(32, u'n') + u"> " + std::u16string(256, u'c'));
}

}  // namespace
