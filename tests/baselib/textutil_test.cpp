// The text helpers at the edges: explicit lengths, small output buffers and
// comparisons of whole ranges.
#include "baselib/strings/textutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

TEST(TextUtilEdges, ConversionWithAnExplicitLength) {
  // The # filling makes a missing terminator visible, as the comparison would run on into it.
  char16_t wide[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  // The length counts bytes, here abc and both bytes of the accented letter. The result counts
  // UTF-16 units without the terminator.
  EXPECT_EQ(BLUtf8ToUtf16("abc\xc3\xa9xyz", 5, wide, 8), 4u);
  EXPECT_EQ(std::u16string(wide), u"abc\u00e9");
  EXPECT_EQ(BLUtf8ToUtf16("abc\xc3\xa9", 4, wide, 8), 4u);  // a cut sequence is one bad character
  EXPECT_EQ(std::u16string(wide), u"abc?");
  // Zero means no text at all, unlike -1, which reads up to the terminator.
  EXPECT_EQ(BLUtf8ToUtf16("abc", 0, wide, 8), 0u);
  EXPECT_EQ(wide[0], 0);

  char narrow[8] = "#######";
  const char16_t pair[] = {u'a', 0xD83D, 0xDE00, u'b', 0};
  EXPECT_EQ(BLUtf16ToUtf8(pair, 2, narrow, 8), 2u);  // half a pair
  EXPECT_STREQ(narrow, "a?");
  // Three units are the letter and the whole pair, which takes four bytes: 1 + 4 = 5.
  EXPECT_EQ(BLUtf16ToUtf8(pair, 3, narrow, 8), 5u);
  EXPECT_STREQ(narrow, "a\xF0\x9F\x98\x80");
  EXPECT_EQ(BLUtf16ToUtf8(pair, -1, narrow, 8), 6u);
  EXPECT_STREQ(narrow, "a\xF0\x9F\x98\x80" "b");
}

TEST(TextUtilEdges, SmallOutputBuffers) {
  char16_t wide[4] = {u'#', u'#', u'#', u'#'};
  // The result is the length the whole text needs, whatever the room. A size of 0 therefore
  // measures, and a result not below the size tells that the text was cut.
  EXPECT_EQ(BLUtf8ToUtf16("abcdef", -1, wide, 0), 6u);
  EXPECT_EQ(wide[0], u'#');  // no room, not even for the terminator
  EXPECT_EQ(BLUtf8ToUtf16("abcdef", -1, nullptr, 0), 6u);
  EXPECT_EQ(BLUtf8ToUtf16("abcdef", -1, wide, 1), 6u);
  EXPECT_EQ(wide[0], 0);
  EXPECT_EQ(BLUtf8ToUtf16("abcdef", -1, wide, 4), 6u);
  EXPECT_EQ(std::u16string(wide), u"abc");
  // Once a character did not fit, nothing after it is written, though a
  // shorter one would fit.
  EXPECT_EQ(BLUtf8ToUtf16("a\xF0\x9F\x98\x80" "b", -1, wide, 3), 4u);
  // Besides the terminator there is room for two units; the letter takes one and the pair needs
  // two. The result still counts 1 + 2 + 1 = 4.
  EXPECT_EQ(std::u16string(wide), u"a");

  char narrow[5] = "####";
  // Three bytes are free beside the terminator, so the second two-byte letter does not fit.
  EXPECT_EQ(BLUtf16ToUtf8(u"\u00e9\u00e9x", -1, narrow, 4), 5u);
  EXPECT_STREQ(narrow, "\xc3\xa9");
  EXPECT_EQ(BLUtf16ToUtf8(u"\u20acx", -1, narrow, 3), 4u);
  EXPECT_STREQ(narrow, "");
  EXPECT_EQ(BLUtf16ToUtf8(u"xyz", -1, narrow, 0), 3u);
}

TEST(TextUtilEdges, LengthOfWideTexts) {
  EXPECT_EQ(BLWStrLen(u""), 0u);
  EXPECT_EQ(BLWStrLen(u"\u00e9\U0001F600"), 3u);
}

TEST(TextUtilEdges, ComparisonsOverRanges) {
  EXPECT_EQ(BLStrNICmp("abc", "xyz", 0), 0);
  EXPECT_EQ(BLWStrNICmp(u"abc", u"xyz", 0), 0);
  EXPECT_EQ(BLStrNICmp("ab", "AB", 10), 0);  // the terminator ends the range
  EXPECT_EQ(BLWStrNICmp(u"ab", u"AB", 10), 0);
  EXPECT_LT(BLStrNICmp("ab", "abc", 3), 0);
  EXPECT_GT(BLWStrNICmp(u"abc", u"ab", 3), 0);
  EXPECT_EQ(BLStrICmp("", ""), 0);
  EXPECT_EQ(BLStrICmp("a", "B"), 'a' - 'b');
  // Letters are compared in lower case: '[' is 91 and 'a' is 97, so it sorts before. Compared in
  // upper case it would sort after 'A', which is 65.
  EXPECT_EQ(BLStrICmp("[", "a"), '[' - 'a');
  // Bytes count as unsigned; as a signed char 0xff would sort before the letter.
  EXPECT_EQ(BLStrICmp("\xff", "a"), 0xff - 'a');
  EXPECT_EQ(BLStrNICmp("\xff", "\x01", 1), 0xff - 1);
  EXPECT_EQ(BLWStrICmp(u"\uffff", u"a"), 0xffff - 'a');
  // Z equals z, but case is not folded beyond ASCII, so the second pair decides.
  EXPECT_EQ(BLWStrNICmp(u"Z\u00c4", u"z\u00e4", 2), 0xc4 - 0xe4);
  // The shorter text ends first, and its terminator counts as 0.
  EXPECT_EQ(BLWStrICmp(u"MOD", u"mod:"), -':');
}

}  // namespace

TEST(TextUtilEdges, LeadingNumbers) {
  struct Case {
    const char* text;
    int asInt;
    double asDouble;
  };
  // Leading white space and one sign are taken, then reading stops at the first character that
  // does not fit. The integer form stops at the e of 1e3, and values beyond its range end at the
  // nearest limit.
  const Case cases[] = {
      {nullptr, 0, 0.0},        {"", 0, 0.0},          {"  42abc", 42, 42.0}, {"-7", -7, -7.0},
      {"+3.5", 3, 3.5},         {"\t\n12 ", 12, 12.0}, {"abc", 0, 0.0},       {"1e3", 1, 1000.0},
      {"99999999999", INT_MAX, 99999999999.0},         {"-99999999999", INT_MIN, -99999999999.0},
      {"+-5", 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(BLLeadingInt(c.text), c.asInt);
    EXPECT_DOUBLE_EQ(BLLeadingDouble(c.text), c.asDouble);
    EXPECT_FLOAT_EQ(BLLeadingFloat(c.text), static_cast<float>(c.asDouble));
  }
}

TEST(TextUtilEdges, LeadingNumbersOutOfRange) {
  EXPECT_EQ(BLLeadingDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(BLLeadingDouble("-1e999"), -HUGE_VAL);
  EXPECT_EQ(BLLeadingDouble("1e-999"), 0.0);
  // Fits a double but not a float.
  EXPECT_EQ(BLLeadingFloat("1e100"), HUGE_VALF);
  EXPECT_EQ(BLLeadingFloat("-1e100"), -HUGE_VALF);
  EXPECT_EQ(BLLeadingFloat("1e-100"), 0.0f);
  // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the sign was kept.
  EXPECT_TRUE(std::signbit(BLLeadingFloat("-1e-100")));
}
