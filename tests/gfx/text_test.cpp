/*
 * Checks the inline text codes on the parser alone, then measuring, wrapping, drawing and links
 * through the TextManager. The parser tests run a string through Parse and compare the characters,
 * colours and expansion flags that come out. The layout tests draw a line and read back the frames
 * left in the font's strip sets, so positions are compared as numbers and not as pixels. Their
 * expected values rest on the height, spacings and colour fixed in SetUp. Both fixtures answer key
 * lookups with BoundControl, which knows one binding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/commands/commandmanager.h"
#include "gfx/font.h"
#include "gfx/gfxservices.h"
#include "gfx/textcodeparser.h"
#include "gfx/textmanager.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// --- the inline codes ---

struct Parsed {
  std::u16string text;
  std::vector<int> colours;
  std::vector<bool> expansion;
};

// One character can yield no output, one or several, so the outputs are collected after every
// Feed. The three lists of the result stay parallel: entry i of each describes the same character.
Parsed Parse(const std::u16string& input) {
  TextCodeParser parser;
  parser.Reset();
  Parsed p;
  for (char16_t c : input) {
    parser.Feed(c);
    for (int i = 0; i < parser.GetOutputCount(); ++i) {
      p.text += parser.GetOutput(i).code;
      p.colours.push_back(parser.GetOutput(i).colour);
      p.expansion.push_back(parser.GetOutput(i).expansion);
    }
  }
  return p;
}

// A null result stands for an unbound action; the parser is then expected to write out the
// action's name instead of a key.
const char* BoundControl(const char* name) { return std::string(name) == "camera.zoomin" ? "Z" : nullptr; }

class TextCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGfxServices();
    GetGfxServices().findBoundControl = &BoundControl;
  }
  // The services are global, so the hook is taken out again and does not reach the tests that
  // follow.
  void TearDown() override { ResetGfxServices(); }
};

TEST_F(TextCodeTest, CodesBecomeColoursKeyNamesAndPlainText) {
  struct {
    std::u16string input, output;
  } cases[] = {
      {u"a\u00a7(5)b\u00a7(-1)c", u"abc"},
      {u"\u00a7[camera.zoomin]!", u"Z!"},
      {u"\u00a7[camera.zoomout]", u"camera.zoomout"},  // unbound: the action's name
      {u"\u00a7q", u"\u00a7q"},                          // no code
      {u"x\\ny\\q", u"x\ny\\q"},
      {u"\x1b\u00a7(1)\\n\x1c\x1c!", u"\u00a7(1)\\n!"},  // raw text; a second FS is dropped
      {u"\u00a7(1\u00e9z", u"\u00a7(1z"},                // a character above 127 ends the code
      {u"\u00a7{link}ab\u00a7{}c", u"abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.input).text, c.output) << BLString(c.input.c_str()).Text();
}

TEST_F(TextCodeTest, ColourIndicesFollowTheirCodes) {
  struct {
    std::u16string input;
    std::vector<int> colours;
  } cases[] = {
      {u"a\u00a7(5)b\u00a7(-1)c", {-1, 5, -1}},
      {u"\u00a7(red)x", {0}},        // letters only: leading integer 0
      {u"\u00a7(100)x", {-1}},       // out of range: unchanged
      {u"\u00a7(99)x\u00a7(-2)y", {99, 99}},
      {u"\u00a7( 7)x", {7}},
  };
  // The colour starts at -1 and stays in force until another valid code. 99 is accepted while 100
  // and -2 are not, so after (99) the refused (-2) leaves y at 99.
  for (const auto& c : cases) EXPECT_EQ(Parse(c.input).colours, c.colours) << BLString(c.input.c_str()).Text();
}

TEST_F(TextCodeTest, KeyNamesAreExpansionsAndLinksAreRemembered) {
  const Parsed p = Parse(u"a\u00a7[camera.zoomin]");
  ASSERT_EQ(p.expansion.size(), 2u);
  EXPECT_FALSE(p.expansion[0]);
  EXPECT_TRUE(p.expansion[1]);

  TextCodeParser parser;
  parser.Reset();
  for (char16_t c : std::u16string(u"\u00a7{help}")) parser.Feed(c);
  EXPECT_EQ(std::u16string(parser.GetLink()), u"help");
  // 64 letters are one more than a name may have. The parser still holds "help" from the loop
  // before, so an unchanged link proves that the long name was ignored and not cut short.
  std::u16string tooLong = u"\u00a7{" + std::u16string(64, u'n') + u"}";
  for (char16_t c : tooLong) parser.Feed(c);
  EXPECT_EQ(std::u16string(parser.GetLink()), u"help") << "a name over 63 characters is ignored";
  // An empty name is valid, unlike one that is too long, and ends the current link.
  for (char16_t c : std::u16string(u"\u00a7{}")) parser.Feed(c);
  EXPECT_EQ(std::u16string(parser.GetLink()), u"");
}

// --- layout with the two-page fixture font: every glyph 7 x 11 texels ---

class TextLayoutTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    GetGfxServices().findBoundControl = &BoundControl;
    StartGfx();
    for (const char* f : {"twopage0.def", "twopage0.dds", "twopage1.def", "twopage1.dds"}) Fixture(f);
    text = TextManager::GetInstance();
    font = text->SetFont(BLWString(u"save:twopage"));
    ASSERT_NE(font, nullptr);
    // The height equals the glyphs' 11 texels, so the scale is 1 and a texel is a pixel. With no
    // spacing, glyph n of a line starts 7 * n pixels from its left edge.
    text->SetTextHeight(11.0f);
    text->SetCharSpacing(0.0f);
    text->SetLineSpacing(0.0f);
    text->SetColor(VColorRef(10, 20, 30, 255));
  }

  struct Measured {
    float height;
    int lines;
  };
  Measured Measure(const char16_t* s, float width) {
    // No case expects -1, so a result that MeasureText failed to write shows up as a mismatch.
    Measured m{-1, -1};
    text->MeasureText(BLWString(s), width, m.height, m.lines);
    return m;
  }
  // Breaks added by the layout come back as real line feeds, while a typed \n code stays as its
  // two characters. The expected strings can thus tell the two apart.
  std::u16string Wrap(const char16_t* s, float width) {
    BLWString out;
    float h = 0;
    int lines = 0;
    text->WrapText(BLWString(s), width, out, h, lines);
    return std::u16string(out.Text());
  }
  // The frames drawn so far in the font's strip set of the order, page by page.
  std::vector<VisScreenMaskFrame_t> Frames(Font* f, int page) {
    // Frames of all active strip sets are joined, whatever their draw order. Only the first count
    // entries of the current list belong to the drawing, so the vector's own size must not be
    // used.
    std::vector<VisScreenMaskFrame_t> out;
    for (FontStripSet* set : f->GetActiveStrips()) {
      if (page >= static_cast<int>(set->pages.size())) continue;
      const FontFrameList& l = set->pages[page].lists[set->pages[page].current];
      out.insert(out.end(), l.frames.begin(), l.frames.begin() + l.count);
    }
    return out;
  }

  TextManager* text = nullptr;
  Font* font = nullptr;
};

TEST_F(TextLayoutTest, TheTwoPageFontReadsBothGlyphFiles) {
  EXPECT_EQ(font->GetPageCount(), 2);
  EXPECT_EQ(font->GetGlyphCount(), 95);
  EXPECT_FLOAT_EQ(font->GetMaxHeight(), 11.0f);
  EXPECT_FLOAT_EQ(font->GetSpaceWidth(), 7.0f);
  EXPECT_EQ(font->GetGlyph('A').page, 0);
  EXPECT_EQ(font->GetGlyph('Z').page, 1);
  EXPECT_FLOAT_EQ(font->GetGlyph('Z').width, 7.0f);
}

TEST_F(TextLayoutTest, MeasuringWrapsWordsSpacesAndBreaks) {
  struct {
    const char16_t* text;
    float width;
    int lines;
    float height;
    const char16_t* wrapped;
  } cases[] = {
      {u"", 100, 0, 0, u""},
      {u"AB AB", 1000, 1, 11, u"AB AB"},
      {u"A\\n\\nB", 1000, 2, 22, u"A\\n\\nB"},     // two breaks in a row: one advance; codes kept
      {u"AAAAAAAAAA", 30, 3, 33, u"AAAA\nAAAA\nAA"},  // a word wider than the width is broken
      {u"AAAA BBB", 30, 2, 22, u"AAAA \nBBB"},       // the space that does not fit ends the line
      {u"AB", 5, 2, 22, u"A\nB"},                     // a glyph wider than the layout: alone on its line
      {u"AB C\\nD", 5, 4, 44, u"A\nB \nC\\nD"},        // and so is every one after it
      {u"AB CD", 35, 2, 22, u"AB \nCD"},              // the word moves to the next line whole
  };
  // In 30 pixels four glyphs fit (28) and a fifth would reach 35, so ten letters make 4 + 4 + 2,
  // three lines of 11. "AB CD" is exactly 35 wide and is still expected to wrap at 35.
  for (const auto& c : cases) {
    const Measured m = Measure(c.text, c.width);
    EXPECT_EQ(m.lines, c.lines) << BLString(c.text).Text() << " in " << c.width;
    EXPECT_FLOAT_EQ(m.height, c.height) << BLString(c.text).Text() << " in " << c.width;
    EXPECT_EQ(Wrap(c.text, c.width), std::u16string(c.wrapped)) << BLString(c.text).Text() << " in " << c.width;
  }
  // 50 is a percentage of the text height: 5.5 pixels on 11. The height is lines * 16.5 - 5.5,
  // which gives 27.5 for two lines and -5.5 for none.
  text->SetLineSpacing(50.0f);
  EXPECT_FLOAT_EQ(Measure(u"", 100).height, -5.5f) << "an empty text is minus one line spacing high";
  EXPECT_FLOAT_EQ(Measure(u"A\\nB", 100).height, 2 * 16.5f - 5.5f);
}

TEST_F(TextLayoutTest, WidthCountsTheSpacingOnceLessThanDrawing) {
  text->SetCharSpacing(100.0f);  // 7 pixels
  EXPECT_FLOAT_EQ(text->GetSpacingPixels(), 7.0f);
  // Only the gap between the two glyphs counts, which makes 21. Drawing moves on by 14 after each
  // glyph, as the frames at 100, 114 and 128 show.
  EXPECT_FLOAT_EQ(text->GetTextWidth("AB"), 7 + 7 + 7);
  text->DrawLineAt(100, 50, 5, "ABC");
  const auto frames = Frames(font, 0);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_FLOAT_EQ(frames[0].x, 100);
  EXPECT_FLOAT_EQ(frames[1].x, 114);
  EXPECT_FLOAT_EQ(frames[2].x, 128);
  EXPECT_FLOAT_EQ(frames[0].width, 7);
  EXPECT_FLOAT_EQ(frames[0].height, 11);
  EXPECT_FLOAT_EQ(frames[0].texWidth, 8) << "one texel more than the glyph";
  EXPECT_FLOAT_EQ(text->GetTextWidth(""), 0);
  // Twice the glyph height doubles the scale, so A grows from 7 to 14.
  text->SetTextHeight(22.0f);
  EXPECT_FLOAT_EQ(text->GetTextWidth("A"), 14);
}

TEST_F(TextLayoutTest, ColourCodesPickPaletteEntriesAndPagesTheirGlyphs) {
  text->SetPaletteColour(5, VColorRef(200, 0, 0, 255));
  text->DrawLineAt(0, 0, 1, BLWString(u"\u00a7(5)AB\u00a7(-1)CZ"));
  // Each page has its own frames but the line has one pen position: A, B and C take 0, 7 and 14 on
  // page 0, and Z follows at 21 on page 1.
  const auto page0 = Frames(font, 0), page1 = Frames(font, 1);
  ASSERT_EQ(page0.size(), 3u);
  ASSERT_EQ(page1.size(), 1u);
  EXPECT_EQ(page0[0].color.r, 200);
  EXPECT_EQ(page0[1].color.r, 200);
  EXPECT_EQ(page0[2].color.r, 10);  // the manager's colour again
  EXPECT_EQ(page1[0].color.r, 10);
  EXPECT_FLOAT_EQ(page1[0].x, 21);
}

TEST_F(TextLayoutTest, KeyNamesComeFromTheDefaultFontWithoutSpacing) {
  text->SetCharSpacing(100.0f);
  Font* standard = text->GetDefaultFont();
  ASSERT_NE(standard, nullptr);
  // The default font has its own glyph size, so the key's width is scaled to the text height of
  // 11.
  const float z = standard->GetGlyph('Z').width / standard->GetGlyph('Z').height * 11.0f;
  // A and its spacing take 14 and the key name adds z without spacing; measuring then leaves out
  // one spacing, hence 7 + z.
  EXPECT_FLOAT_EQ(text->GetTextWidth(BLWString(u"A\u00a7[camera.zoomin]")), 7 + z);
  text->DrawLineAt(0, 0, 2, BLWString(u"A\u00a7[camera.zoomin]B"));
  EXPECT_EQ(Frames(font, 0).size(), 2u);
  const auto expanded = Frames(standard, 0);
  ASSERT_EQ(expanded.size(), 1u);
  EXPECT_FLOAT_EQ(expanded[0].x, 14);  // after A and its spacing
  EXPECT_FLOAT_EQ(Frames(font, 0)[1].x, 14 + z);  // no spacing after the key name
}

TEST_F(TextLayoutTest, FramesShowFromTheUpdateAndGoWithTheNextDrawing) {
  text->DrawLineAt(0, 0, 3, "AB");
  text->UpdateScreenMasks();
  // The sum holds whether the strip set counts as free or active after the update; one drawing
  // needs just one set.
  ASSERT_EQ(font->GetFreeStripCount() + font->GetActiveStripCount(), 1);
  text->UpdateScreenMasks();  // a frame without text drawing hides it
  EXPECT_EQ(Frames(font, 0).size(), 0u);
  text->DrawLineAt(0, 0, 3, "A");
  // One frame and not three: the new drawing starts from an empty list.
  EXPECT_EQ(Frames(font, 0).size(), 1u);
}

TEST_F(TextLayoutTest, LinksAreFoundUnderThePointOnce) {
  text->DrawLineAt(10, 10, 7, BLWString(u"\u00a7{first}AB\u00a7{}CD"));
  text->DrawLineAt(10, 10, 3, BLWString(u"\u00a7{second}A"));
  EXPECT_EQ(text->GetLinkRegionCount(), 3);
  // The point lies on the A of both lines, which start at the same place, so the draw orders 3 and
  // 7 decide.
  const TextLinkRegion* hit = text->FindLinkAt(12, 15);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(std::u16string(hit->name), u"second");  // the smaller draw order
  EXPECT_EQ(text->FindLinkAt(12, 15), nullptr);      // the query emptied the list
  // The line is drawn again because the earlier query removed its regions. C covers x from 24 to
  // 31, so 30 is past the linked AB.
  text->DrawLineAt(10, 10, 7, BLWString(u"\u00a7{first}AB\u00a7{}CD"));
  EXPECT_EQ(text->FindLinkAt(30, 15), nullptr);  // over C: no link
}

TEST_F(TextLayoutTest, FontsWithoutGlyphsStillLayOut) {
  // A font whose files are missing is still an object, so callers get empty metrics instead of
  // null.
  Font* empty = text->SetFont(BLWString(u"save:nothing"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetGlyphCount(), 0);
  EXPECT_EQ(empty->GetPageCount(), 0);
  EXPECT_FLOAT_EQ(text->GetSpacingPixels(), 0.0f);
  const Measured m = Measure(u"abc def", 2);
  EXPECT_GT(m.lines, 0);
  text->SetTextScale(1.0f);
  // There is no glyph height to scale by, yet the text height must not become 0.
  EXPECT_FLOAT_EQ(text->GetTextHeight(), 1.0f);
}

TEST_F(TextLayoutTest, ASinglePageZeroIsReadAsAOnePageFont) {
  Fixture("twopage0.def");
  // Page 0 exists without a page 1, so the font counts as single-page and its glyph file is looked
  // for without a number.
  Put("save/onepage0.def", Get("save/twopage0.def"));
  Font* one = text->SetFont(BLWString(u"save:onepage"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetGlyphCount(), 0) << "its unnumbered glyph file is missing";
  EXPECT_TRUE(console.Mentions("Could not open font 'save:onepage.def'"));
}

TEST_F(TextLayoutTest, FontCommandsCheckTheirArguments) {
  CommandManager* commands = CommandManager::GetInstance();
  console.printed.clear();
  commands->Execute("PrecacheFont");
  EXPECT_TRUE(console.Printed("?Usage: PrecacheFont [FontName]"));
  commands->Execute("UncacheFonts now");
  EXPECT_TRUE(console.Printed("?Usage: UncacheFonts"));
  commands->Execute("PrecacheFont save:twopage");
  EXPECT_EQ(text->GetCurrentFont(), font);
  text->DrawLineAt(0, 0, 9, "A");
  // The first update shows the drawing; the second finds no new text and retires the strip set to
  // the free list, which gives UncacheFonts something to release.
  text->UpdateScreenMasks();
  text->UpdateScreenMasks();
  EXPECT_GT(font->GetFreeStripCount(), 0);
  commands->Execute("UncacheFonts");
  EXPECT_EQ(font->GetFreeStripCount(), 0);
}

}  // namespace
