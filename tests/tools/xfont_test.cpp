// The .xff fonts: reading (and refusing damaged files), measuring and drawing texts with tabs,
// newlines and "&" mnemonics.
#include "tools/xfont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/vistextureobject.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xskin.h"

namespace {

// One glyph as the file describes it: its one-byte character code and its rectangle in the font's
// picture, in pixels. The values are signed so that a test can also write a negative size.
struct Glyph {
  uint8_t code;
  int32_t x, y, w, h;
};

// Writes the lowest byte first, whatever the machine's own byte order: 64 becomes 40 00 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// An .xff file: the header, the glyphs and width x height pixels of the bytes 11 22 33 44.
std::string Xff(uint32_t width, uint32_t height, const std::vector<Glyph>& glyphs, uint32_t count = 0xFFFFFFFFu) {
  std::string out = "XFFTEST";
  PutU32(out, width);
  PutU32(out, height);
  PutU32(out, count == 0xFFFFFFFFu ? static_cast<uint32_t>(glyphs.size()) : count);
  // All codes come first and all rectangles after them, so the two loops cannot be merged into
  // one.
  for (const Glyph& g : glyphs) out.push_back(static_cast<char>(g.code));
  for (const Glyph& g : glyphs) {
    PutU32(out, static_cast<uint32_t>(g.x));
    PutU32(out, static_cast<uint32_t>(g.y));
    PutU32(out, static_cast<uint32_t>(g.w));
    PutU32(out, static_cast<uint32_t>(g.h));
  }
  for (uint32_t i = 0; i < width * height; ++i) out += "\x11\x22\x33\x44";
  return out;
}

// The glyphs stand side by side, each x being the sum of the widths before it. All widths differ,
// so a wrong glyph shows up in any measured sum. B is the tallest apart from the space.
const std::vector<Glyph> kGlyphs = {
    {'A', 0, 0, 6, 10}, {'B', 6, 0, 7, 11}, {' ', 13, 0, 3, 12}, {'&', 16, 0, 5, 10}, {'_', 21, 0, 4, 10},
    {'W', 25, 0, 8, 10}, {'\t', 33, 0, 9, 10}, {'\n', 42, 0, 2, 10},
};

// The length is passed along because the bytes contain zeros, which would end a C string.
bool ParseInto(XFont& font, const std::string& bytes) {
  return font.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The fonts of a test go before the engine that holds their textures.
class FontTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ParseInto(font, Xff(64, 16, kGlyphs)));
  }
  void TearDown() override {
    mOwned.reset();
    mMore.clear();
    ToolkitTest::TearDown();
  }
  // Has to be declared before "font": members are initialised in the order of declaration, and the
  // reference is bound to the object this pointer holds.
  std::unique_ptr<XFont> mOwned = std::make_unique<XFont>();
  XFont& font = *mOwned;
  // Each font is a separate heap object, so a reference returned earlier stays valid when the
  // vector grows.
  XFont& Another() {
    mMore.push_back(std::make_unique<XFont>());
    return *mMore.back();
  }
  std::vector<std::unique_ptr<XFont>> mMore;
};

// Pixel rectangles become fractions of the 64 by 16 picture: B runs from 6/64 to 13/64 and down to
// 11/16. The space is reduced to a single point of the picture, so it shows nothing but still
// advances by its 3 pixels.
TEST_F(FontTest, GlyphsTakeTheirRectanglesAndTheTexelsAreRotated) {
  EXPECT_FLOAT_EQ(font.GetHeight(), 11.0f);  // the space's 12 does not count
  const XFont::Glyph& b = font.GetGlyph('B');
  EXPECT_FLOAT_EQ(b.s0, 6.0f / 64.0f);
  EXPECT_FLOAT_EQ(b.s1, 13.0f / 64.0f);
  EXPECT_FLOAT_EQ(b.t0, 0.0f);
  EXPECT_FLOAT_EQ(b.t1, 11.0f / 16.0f);
  EXPECT_FLOAT_EQ(b.advance, 7.0f);
  const XFont::Glyph& space = font.GetGlyph(' ');
  EXPECT_FLOAT_EQ(space.s0, space.s1);
  EXPECT_FLOAT_EQ(space.t0, space.t1);
  EXPECT_FLOAT_EQ(space.t1, 12.0f / 16.0f);
  EXPECT_FLOAT_EQ(space.advance, 3.0f);
  // A code the file has no glyph for is glyph 0's.
  EXPECT_FLOAT_EQ(font.CharWidth('x'), 6.0f);
  EXPECT_FLOAT_EQ(font.GetGlyph(200).s1, 6.0f / 64.0f);
  ASSERT_NE(font.GetTexture(), nullptr);
  EXPECT_TRUE(font.GetTexture()->IsNearestFiltering());
  // Each pixel is 11 22 33 44 in the file and 44 11 22 33 in the texture: the last byte moves to
  // the front.
  const std::vector<uint8_t>& texels = font.GetTexture()->GetPixels();
  ASSERT_EQ(texels.size(), 64u * 16u * 4u);
  EXPECT_EQ(texels[0], 0x44);  // red = b3
  EXPECT_EQ(texels[1], 0x11);  // green = b0
  EXPECT_EQ(texels[2], 0x22);  // blue = b1
  EXPECT_EQ(texels[3], 0x33);  // alpha = b2
}

// Flag 4 takes "&" literally, 2 breaks lines at newlines, and 1 treats a tab as a glyph. "A&&B" is
// 6+5+7 = 18, or 6+5+5+7 = 23 with flag 4. A tab jumps to position 65 and does not add 65: "A\tB"
// is 65+7 = 72. With line breaks the widest line counts, so "A\nBB" is 14.
TEST_F(FontTest, TextsMeasureWithTabsNewlinesAndMnemonics) {
  struct Case {
    const char* text;
    int flags;
    float width;
  };
  const Case cases[] = {
      {"AB", 0, 13.0f},          {"&AB", 0, 13.0f},        {"A&&B", 0, 18.0f},
      {"A&&B", 4, 23.0f},        {"A&", 0, 6.0f},          {"A\nBB", 2, 14.0f},
      {"A\nBB", 0, 22.0f},       {"\tA", 0, 71.0f},        {"\tA", 1, 15.0f},
      {"A\tB", 0, 72.0f},        {"x", 0, 6.0f},           {"", 0, 0.0f},
      {"BB\nA", 2, 14.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(font.TextWidth(c.text, c.flags), c.width) << c.text << " " << c.flags;
  EXPECT_FLOAT_EQ(font.PrefixWidth("ABA", 2), 13.0f);
  // A count beyond the end of the text is limited to its length: 6+7+6 = 19.
  EXPECT_FLOAT_EQ(font.PrefixWidth("ABA", 9), 19.0f);
  // Three lines of the font height 11; without flag 2 the same text is one line.
  EXPECT_FLOAT_EQ(font.TextHeight("A\nB\nA", 2), 33.0f);
  EXPECT_FLOAT_EQ(font.TextHeight("A\nB\nA", 0), 11.0f);
}

// Position 10.4 goes to 10 and 10.5 to 11, and y 20.6 to 21. With flag 2 the next line starts at
// the first x again, one font height lower: 21 + 11 = 32.
TEST_F(FontTest, DrawingSnapsToPixelsAndUnderlinesTheMnemonicLetter) {
  struct Case {
    const char* text;
    int flags;
    float x;
    // The value Draw returns. Underscores are not counted, so "&AB" returns 2 although three quads
    // are drawn.
    int glyphs;
    std::vector<float> quadX;  // left edge of every quad, underscores included
    std::vector<float> quadY;
  };
  // The literal "\x01" "A" is in two pieces because "\x01A" would be read as one character, 0x1A.
  // The control character takes no space, so A stays at 10. In the tab case A stands at 10 + 65 =
  // 75.
  const Case cases[] = {
      {"AB", 0, 10.4f, 2, {10, 16}, {21, 21}},
      {"AB", 0, 10.5f, 2, {11, 17}, {21, 21}},
      {"&AB", 0, 10.0f, 2, {10, 10, 16}, {21, 21, 21}},  // "_" then "A" at the same place
      {"A&&B", 0, 10.0f, 3, {10, 16, 21}, {21, 21, 21}},
      {"A&&B", 4, 10.0f, 4, {10, 16, 21, 26}, {21, 21, 21, 21}},
      {"A&", 0, 10.0f, 1, {10, 16}, {21, 21}},           // an underscore after the text
      {"A\nB", 2, 10.0f, 2, {10, 10}, {21, 32}},
      {"A\nB", 0, 10.0f, 2, {10, 16}, {21, 21}},         // the newline is not drawn
      {"\tA", 0, 10.0f, 1, {75}, {21}},
      {"\tA", 1, 10.0f, 1, {10}, {21}},
      {"\x01" "A", 0, 10.0f, 1, {10}, {21}},
      {"", 0, 10.0f, 0, {}, {}},
  };
  font.SetColor(0xff102030u);
  for (const Case& c : cases) {
    painter->Clear();
    EXPECT_EQ(font.Draw(c.x, 20.6f, c.text, c.flags), c.glyphs) << c.text;
    const auto quads = painter->Of(RecordingPainter::kQuad);
    ASSERT_EQ(quads.size(), c.quadX.size()) << c.text;
    for (size_t i = 0; i < quads.size(); ++i) {
      EXPECT_EQ(quads[i].x0, c.quadX[i]) << c.text << " quad " << i;
      EXPECT_EQ(quads[i].y0, c.quadY[i]) << c.text << " quad " << i;
      // Every quad is as high as the font, 11, although A's own rectangle is only 10 high.
      EXPECT_EQ(quads[i].y1 - quads[i].y0, 11.0f) << c.text;
      EXPECT_EQ(quads[i].texture, font.GetTexture());
      EXPECT_EQ(quads[i].c[0], 0xff102030u);
    }
  }
  // The underscore is as wide as its own advance.
  painter->Clear();
  font.Draw(0.0f, 0.0f, "&A");
  // The underscore is drawn before its letter, so quad 0 is the "_" and ends at 4; the A would end
  // at 6.
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad)[0].x1, 4.0f);
  // The global alpha reaches the glyphs.
  XGUI::GetSkin()->SetAlpha(128);
  painter->Clear();
  font.Draw(0.0f, 0.0f, "A");
  // Only the alpha byte is scaled, 0xff to 0x7f; the colour stays. The skin is shared, so its
  // alpha is set back to 255 afterwards.
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad)[0].c[0], 0x7f102030u);
  XGUI::GetSkin()->SetAlpha(255);
}

// The font already holds good glyphs when each damaged file arrives. B's width of 7 and the height
// of 11 must survive, so a file has to be checked completely before anything is replaced.
TEST_F(FontTest, DamagedFilesAreRefusedAndTheFontStaysAsItWas) {
  const std::string good = Xff(64, 16, kGlyphs);
  // PutU32 stores the -3 as 0xFFFFFFFD, so the reader has to see the width as a signed number to
  // refuse it.
  std::string negative = Xff(8, 8, {{'A', 0, 0, -3, 10}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The rectangles are cut after the 19 byte header, the 8 codes and 20 of their 128 bytes. The
  // files with a side of 4097 are complete, so only their size can be the reason. The huge count
  // is 0xFFFFFFF0 because Xff would replace 0xFFFFFFFF by the true count.
  const Case cases[] = {
      {"shorter than the header", good.substr(0, 12)},
      {"the pixels cut short", good.substr(0, good.size() - 1)},
      {"the rectangles cut short", good.substr(0, 19 + 8 + 20)},
      {"too wide", Xff(4097, 1, {{'A', 0, 0, 1, 1}})},
      {"too high", Xff(1, 4097, {{'A', 0, 0, 1, 1}})},
      {"no width", Xff(0, 4, {{'A', 0, 0, 1, 1}})},
      {"no glyphs", Xff(4, 4, {})},
      {"more glyphs than the file holds", Xff(4, 4, {{'A', 0, 0, 1, 1}}, 1000)},
      {"a glyph count past any file", Xff(4, 4, {{'A', 0, 0, 1, 1}}, 0xFFFFFFF0u)},
      {"a negative glyph width", negative},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseInto(font, c.bytes)) << c.what;
    EXPECT_FLOAT_EQ(font.CharWidth('B'), 7.0f) << c.what;
    EXPECT_FLOAT_EQ(font.GetHeight(), 11.0f) << c.what;
  }
  EXPECT_FALSE(font.Parse(nullptr, 100));
}

// The cut file keeps 100 bytes. Header and codes take 27 and the rectangles would reach to 155, so
// it ends among the rectangles.
TEST_F(FontTest, LoadingLogsTheOutcomeWithTheFileName) {
  Put("save/good.xff", Xff(64, 16, kGlyphs));
  Put("save/cut.xff", Xff(64, 16, kGlyphs).substr(0, 100));
  XFont& loaded = Another();
  EXPECT_TRUE(loaded.Load("save:good.xff"));
  EXPECT_TRUE(console.Printed("Font loaded: save:good.xff")) << console.All();
  XFont& cut = Another();
  EXPECT_FALSE(cut.Load("save:cut.xff"));
  EXPECT_TRUE(console.Printed("?Font load failed: save:cut.xff"));
  // A font that never loaded has a height of 13, glyphs without width and no texture, and can
  // still be measured and drawn.
  EXPECT_FLOAT_EQ(cut.GetHeight(), 13.0f);
  EXPECT_FLOAT_EQ(cut.TextWidth("AB"), 0.0f);
  EXPECT_EQ(cut.GetTexture(), nullptr);
  XFont& missing = Another();
  EXPECT_FALSE(missing.Load("save:none.xff"));
  EXPECT_TRUE(console.Printed("?Font load failed: save:none.xff"));
  painter->Clear();
  EXPECT_EQ(missing.Draw(0.0f, 0.0f, "AB"), 2);  // empty glyphs: drawn, but nothing to see
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad)[0].x1, 0.0f);
}

// Checks the fonts the desktop loads itself: the normal one has letters of different widths, the
// fixed one equal widths, and the bold one is wider than the normal.
TEST_F(FontTest, TheBundledFontsCoverLatinOne) {
  XFont* normal = desktop->GetNormalFont();
  EXPECT_GT(normal->CharWidth('W'), normal->CharWidth('i'));
  EXPECT_GT(normal->CharWidth(0xE4), 0.0f);  // a-umlaut
  // UTF-8 text measures by its characters: the a-umlaut's two bytes are one glyph.
  EXPECT_FLOAT_EQ(normal->TextWidth("\xC3\xA4"), normal->CharWidth(0xE4));
  XFont* fixed = desktop->GetFixedFont();
  EXPECT_FLOAT_EQ(fixed->CharWidth('W'), fixed->CharWidth('i'));
  EXPECT_GT(desktop->GetBoldFont()->TextWidth("Menu"), normal->TextWidth("Menu"));
}

}  // namespace
