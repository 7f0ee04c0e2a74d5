/*
 * Checks a colour of four 8-bit channels: reading it from hexadecimal text, converting floats,
 * packing into 32 bits, multiplying and blending. It also checks two free functions that darken or
 * lighten a packed colour without touching its top byte. Results are compared exactly, so the
 * rounding of each conversion is part of what is fixed here.
 */
#include "baselib/core/colour.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
  const char* text;
  int r, g, b, a;
};

// The text is a hexadecimal colour with an optional alpha after a colon. Short colours fill from
// the right, so "12" is blue 0x12, and long ones keep their last digits, so "1234567" becomes
// 0x234567. Without readable alpha digits directly after the colour, alpha is 255: the space in
// "ff0000 :10" is enough to lose the 0x10. Text without a readable colour gives opaque white.
const ParseCase kParseCases[] = {
    {"12", 0, 0, 0x12, 255},       {"ffffff:00", 255, 255, 255, 0}, {"", 255, 255, 255, 255},
    {"ff0000", 255, 0, 0, 255},    {"00ff00:80", 0, 255, 0, 0x80},  {"zz", 255, 255, 255, 255},
    {"  0x0000ff", 0, 0, 255, 255}, {"123456:", 0x12, 0x34, 0x56, 255}, {"abcdef:1ff", 0xAB, 0xCD, 0xEF, 0xFF},
    {"1234567", 0x23, 0x45, 0x67, 255}, {"ff0000 :10", 255, 0, 0, 255},
};

TEST(Colour, ParsesTheTextFormInBothWidths) {
  for (const ParseCase& c : kParseCases) {
    const Colour narrow(c.text);
    EXPECT_EQ(narrow, Colour(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                             static_cast<uint8_t>(c.a)))
        << c.text;
    // Filled with zeros so that the copied text is terminated; a case must therefore stay below 32
    // characters.
    char16_t wide[32] = {};
    for (int i = 0; c.text[i] != 0; ++i) wide[i] = static_cast<char16_t>(c.text[i]);
    EXPECT_EQ(Colour(wide), narrow) << c.text;
  }
  Colour fromNull;
  fromNull.Parse(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.GetRGBA32(), 0xFFFFFFFFu);
}

TEST(Colour, FloatConversion) {
  // The factor lies just below 256: 2.0 giving 511 needs at least 255.5, and 1.0 giving 255 needs
  // less than 256.
  EXPECT_EQ(Colour::FromFloat(1.0f), 255);
  EXPECT_EQ(Colour::FromFloat(0.5f), 127);
  EXPECT_EQ(Colour::FromFloat(0.0f), 0);
  EXPECT_EQ(Colour::FromFloat(2.0f), static_cast<uint8_t>(511));  // not clamped: low 8 bits
  EXPECT_EQ(Colour::FromFloat(-0.001f), 255);                     // floor(-0.26) = -1
  Colour c(1.0f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(c, Colour(uint8_t{255}, uint8_t{127}, uint8_t{0}, uint8_t{255}));
  c.SetAlphaF(0.25f);
  EXPECT_EQ(c.GetAlpha(), 63);
}

TEST(Colour, PackedLayoutAndSetters) {
  Colour c(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4});
  EXPECT_EQ(c.GetRGBA32(), 0x04030201u);
  c.SetRed(0x10);
  c.SetGreen(0x20);
  c.SetBlue(0x30);
  c.SetAlpha(0x40);
  EXPECT_EQ(c.GetRGBA32(), 0x40302010u);
  EXPECT_FALSE(c.IsZero());
  c.Clear();
  EXPECT_TRUE(c.IsZero());
  c.SetWhite();
  EXPECT_EQ(c.GetRGBA32(), 0xFFFFFFFFu);
  EXPECT_NE(c, Colour());
}

TEST(Colour, ModulateAndLerp) {
  Colour white;
  white.SetWhite();
  Colour c(uint8_t{12}, uint8_t{200}, uint8_t{128}, uint8_t{77});
  Colour m = c;
  // White must change nothing. Dropping the low 8 bits of the product would not do, since 12 * 255
  // / 256 truncates to 11.
  m.Modulate(white);
  EXPECT_EQ(m, c);
  m.Modulate(Colour());
  EXPECT_TRUE(m.IsZero());
  Colour half(uint8_t{128}, uint8_t{128}, uint8_t{128}, uint8_t{128});
  half.Modulate(Colour(uint8_t{128}, uint8_t{128}, uint8_t{128}, uint8_t{128}));
  EXPECT_EQ(half.GetRed(), 64);

  const Colour from(uint8_t{0}, uint8_t{255}, uint8_t{100}, uint8_t{10});
  const Colour to(uint8_t{255}, uint8_t{0}, uint8_t{101}, uint8_t{10});
  Colour l = from;
  l.Lerp(to, 0.0f);
  EXPECT_EQ(l, from);
  l.Lerp(to, 1.0f);
  EXPECT_EQ(l, to);
  l = from;
  l.Lerp(to, 0.5f);
  EXPECT_EQ(l, Colour(uint8_t{128}, uint8_t{128}, uint8_t{101}, uint8_t{10}));  // floor(x + 0.5) both ways
  // 0.125 is exact in binary, so t reaches 1.0 and the end point is tested too.
  for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
    Colour s = from;
    s.Lerp(to, t);
    EXPECT_GE(s.GetBlue(), 100);
    EXPECT_LE(s.GetBlue(), 101);
  }
}

TEST(ArgbShading, ShiftsTheChannelsTogetherAtTheClampsAndKeepsAlpha) {
  struct Case {
    uint32_t colour;
    int n;
    uint32_t darkened, lightened;
  };
  // Darkening 0xFF10A0F0 by 0x40 gives -0x30, 0x60 and 0xB0; adding 0x30 to each yields 00, 90,
  // E0. Lightening it gives 0x50, 0xE0 and 0x130; taking off the excess 0x31 yields 1F, AF, FF.
  const Case cases[] = {
      {0xFF808080u, 32, 0xFF606060u, 0xFFA0A0A0u},  // inside the range: a plain move
      {0x80A0B0C0u, 0, 0x80A0B0C0u, 0x80A0B0C0u},
      // darkening past 0: every channel goes up by the smallest one's excess (0x10 - 0x40)
      {0xFF10A0F0u, 0x40, 0xFF0090E0u, 0xFF1FAFFFu},
      // lightening past 255: every channel comes down by the largest one's excess
      {0x20F01040u, 0x20, 0x20E00030u, 0x20FF1F4Fu},
      {0xFFFFFFFFu, 191, 0xFF404040u, 0xFFFFFFFFu},
      {0x00000000u, 8, 0x00000000u, 0x00080808u},
      {0x12FF0000u, 300, 0x12FF0000u, 0x12FF0000u},  // the hue is kept even for a huge n
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DarkenColor(c.colour, c.n), c.darkened) << std::hex << c.colour << " by " << std::dec << c.n;
    EXPECT_EQ(LightenColor(c.colour, c.n), c.lightened) << std::hex << c.colour << " by " << std::dec << c.n;
  }
}

}  // namespace
