/*
 * Runs the printf-like formatter and the UTF-8/UTF-16 helpers and compares their results with
 * std::snprintf or with fixed strings. Most formatting tests go through F or W, which pass their
 * variable arguments on and check the returned length along the way. Tests of long or cut output
 * call BLFormat or BLFormatW directly, since they need buffers of their own size. The numeric
 * locale is process-wide state, so the test that changes it has to restore it on each way out.
 */
#include "baselib/strings/blformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "baselib/strings/textutil.h"

namespace {

// The length check compares the returned count with the text up to the terminator, so it holds for
// output below 512 characters. Cut output would fail here, because the count then stands for the
// full length.
std::string F(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  const int n = BLVFormat(buf, sizeof buf, fmt, args);
  va_end(args);
  EXPECT_EQ(n, static_cast<int>(std::string(buf).size()));
  return buf;
}

// The size goes in as 512 units, not as sizeof buf, which would be 1024 bytes and twice the room
// there is.
std::u16string W(const char16_t* fmt, ...) {
  char16_t buf[512];
  va_list args;
  va_start(args, fmt);
  const int n = BLVFormatW(buf, 512, fmt, args);
  va_end(args);
  EXPECT_EQ(n, static_cast<int>(std::u16string(buf).size()));
  return buf;
}

TEST(BLFormat, IntegersMatchTheCLibrary) {
  struct Case {
    const char* fmt;
    long long value;
  };
  const Case cases[] = {
      {"%d", 0},        {"%d", -42},       {"%5d", 42},       {"%-5d|", 42},     {"%05d", -42},
      {"%+d", 7},       {"% d", 7},        {"%.3d", 7},       {"%.0d", 0},       {"%8.3d", -7},
      {"%x", 255},      {"%X", 255},       {"%#x", 255},      {"%#X", 0},        {"%#o", 8},
      {"%o", 0},        {"%#.0o", 0},      {"%u", 4000000000LL}, {"%010x", 48879}, {"%-#8x|", 48879},
      {"%i", 2147483647}, {"%d", -2147483647LL - 1},
  };
  for (const Case& c : cases) {
    char expected[64];
    if (c.fmt[1] == 'u' || std::string(c.fmt).find_first_of("xXou") != std::string::npos)
      std::snprintf(expected, sizeof expected, c.fmt, static_cast<unsigned>(c.value));
    else
      std::snprintf(expected, sizeof expected, c.fmt, static_cast<int>(c.value));
    // The cast fixes the type that travels through the variable arguments: 4000000000 fits
    // unsigned but not int, and the signed cases need an int to keep their sign.
    if (std::string(c.fmt).find_first_of("xXou") != std::string::npos)
      EXPECT_EQ(F(c.fmt, static_cast<unsigned>(c.value)), expected) << c.fmt;
    else
      EXPECT_EQ(F(c.fmt, static_cast<int>(c.value)), expected) << c.fmt;
  }
}

TEST(BLFormat, LengthModifiers) {
  EXPECT_EQ(F("%lld", -9000000000LL), "-9000000000");
  EXPECT_EQ(F("%I64d", -9000000000LL), "-9000000000");
  EXPECT_EQ(F("%I64x", 0x123456789abcULL), "123456789abc");
  EXPECT_EQ(F("%llu", 18446744073709551615ULL), "18446744073709551615");
  EXPECT_EQ(F("%ld", -5L), "-5");
  // The modifier narrows the value before printing: 70000 - 65536 = 4464 for a short, and 257 -
  // 256 = 1 for an unsigned char on the next line.
  EXPECT_EQ(F("%hd", 70000), "4464");
  EXPECT_EQ(F("%hhu", 257), "1");
  EXPECT_EQ(F("%zu", static_cast<size_t>(12)), "12");
  EXPECT_EQ(F("%I32d", -3), "-3");
}

TEST(BLFormat, StarWidthAndPrecision) {
  EXPECT_EQ(F("%*d|", 5, 1), "    1|");
  // A negative star width means left alignment in the positive width. A negative star precision,
  // as in the "%.*d" check below, counts as no precision.
  EXPECT_EQ(F("%*d|", -5, 1), "1    |");
  EXPECT_EQ(F("%.*s|", 2, "abcdef"), "ab|");
  EXPECT_EQ(F("%.*d|", -1, 5), "5|");
  EXPECT_EQ(F("%*.*f|", 8, 2, 3.14159), "    3.14|");
}

TEST(BLFormat, FloatsLikeTheCLibraryInTheCLocale) {
  const double values[] = {0.0, -0.0, 1.5, -1234.5678, 1e-7, 1e300, 123456789.0, 0.1};
  const char* formats[] = {"%f", "%.0f", "%.3f", "%10.2f", "%-10.2f|", "%+e", "%E", "%g", "%G", "%#g", "%.10g", "%a", "%012.3f"};
  for (double v : values)
    for (const char* fmt : formats) {
      // The longest text is 1e300 with "%f": 301 digits, the point and 6 decimals make 308
      // characters, so 512 is enough here and in F.
      char expected[512];
      std::snprintf(expected, sizeof expected, fmt, v);
      EXPECT_EQ(F(fmt, v), expected) << fmt << " " << v;
    }
  EXPECT_EQ(F("%Lf", 2.5L), "2.500000");
  EXPECT_EQ(F("%lf", 2.5), "2.500000");
  EXPECT_EQ(F("%f", 1.0 / 0.0), "inf");
}

TEST(BLFormat, FloatsIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the storage the returned
  // pointer refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
  bool comma = false;
  for (const char* name : names)
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  // The search may have switched to a locale that has no comma, so the saved one is restored
  // before skipping too.
  if (!comma) {
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // Both texts are made while the comma locale is active and compared after it is restored.
  const std::string narrow = F("%.1f", 1.5);
  const std::u16string wide = W(u"%.2f", 1.25);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(narrow, "1.5");
  EXPECT_EQ(wide, u"1.25");
}

TEST(BLFormat, LongFloatOutputIsComplete) {
  char expected[1200];
  // 1e200 has 201 digits before the point; with the point and 300 decimals the text is 502
  // characters long.
  std::snprintf(expected, sizeof expected, "%.300f", 1e200);
  char buf[1200];
  EXPECT_EQ(BLFormat(buf, sizeof buf, "%.300f", 1e200), static_cast<int>(std::string(expected).size()));
  EXPECT_STREQ(buf, expected);
}

TEST(BLFormat, NarrowFormatTakesWideTextWithCapitalS) {
  EXPECT_EQ(F("[%s|%S]", "na", u"wide"), "[na|wide]");
  // The literal is split before "e" because a hex escape takes in every hex digit that follows,
  // and e is one.
  EXPECT_EQ(F("%S", u"gr\u00fc\u00dfe"), "gr\xc3\xbc\xc3\x9f" "e");
  // The two surrogates of the UTF-16 text join into one character of four bytes instead of being
  // converted singly.
  EXPECT_EQ(F("%S", u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(F("%ls|%hs", u"l", "h"), "l|h");
  EXPECT_EQ(F("%c%C", 'a', u'\u00e9'), "a\xc3\xa9");
  // An unpaired surrogate becomes '?'.
  const char16_t broken[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(F("%S", broken), "a?b");
}

TEST(BLFormat, WideFormatTakesNarrowTextWithCapitalS) {
  EXPECT_EQ(W(u"[%s|%S]", u"wide", "na"), u"[wide|na]");
  EXPECT_EQ(W(u"%S", "gr\xc3\xbc\xc3\x9f" "e"), u"gr\u00fc\u00dfe");
  EXPECT_EQ(W(u"%S", "\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(W(u"%hs|%ls", "h", u"l"), u"h|l");
  EXPECT_EQ(W(u"%c%C", u'\u00e9', 'a'), u"\u00e9a");
  // Invalid bytes become '?'.
  EXPECT_EQ(W(u"%S", "a\xff" "b\xc3"), u"a?b?");
  // 2.25 lies exactly between 2.2 and 2.3 and rounds to the even digit; width 5 then puts two
  // spaces before it.
  EXPECT_EQ(W(u"%d %5.1f %x", -3, 2.25, 255u), u"-3   2.2 ff");
}

TEST(BLFormat, TextPrecisionAndWidth) {
  EXPECT_EQ(F("%5s|%-5s|", "ab", "cd"), "   ab|cd   |");
  EXPECT_EQ(F("%.3s", "abcdef"), "abc");
  EXPECT_EQ(F("%s", static_cast<const char*>(nullptr)), "(null)");
  // Precision counts output units and never cuts a character.
  EXPECT_EQ(F("%.3S", u"a\u00e9b"), "a\xc3\xa9");
  EXPECT_EQ(F("%.2S", u"a\u00e9b"), "a");
  EXPECT_EQ(W(u"%.1S", "\xF0\x9F\x98\x80"), u"");
  // Width counts output units as well: the two input bytes become one UTF-16 unit, which leaves
  // three spaces.
  EXPECT_EQ(W(u"%4S|", "\xc3\xa9"), u"   \u00e9|");
}

TEST(BLFormat, PercentPointerAndUnknown) {
  EXPECT_EQ(F("100%%"), "100%");
  EXPECT_EQ(F("%p", reinterpret_cast<void*>(0xABCDEFull)), "0000000000ABCDEF");
  EXPECT_EQ(F("%y"), "y");
  EXPECT_EQ(F("end%"), "end");
  int stored = 7;
  // %n takes its pointer argument but stores nothing. If it left the argument in place, %d would
  // read the pointer instead of 5.
  EXPECT_EQ(F("a%nb%d", &stored, 5), "ab5");
  EXPECT_EQ(stored, 7);
}

TEST(BLFormat, CutOutputIsTerminatedAndFullLengthReturned) {
  char buf[5];
  // Room for 5 means 4 characters and the terminator, while the result is the uncut length. A
  // result not below the buffer size thus tells the caller that text was cut, and a null buffer of
  // size 0 measures.
  EXPECT_EQ(BLFormat(buf, 5, "%s", "abcdefgh"), 8);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(BLFormat(buf, 1, "%d", 12345), 5);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(BLFormat(nullptr, 0, "%d", 12345), 5);
  char16_t wbuf[3];
  EXPECT_EQ(BLFormatW(wbuf, 3, u"%s", u"xyz"), 3);
  EXPECT_EQ(std::u16string(wbuf), u"xy");
}

TEST(TextUtil, ConversionsRoundTripAndReplaceBadInput) {
  const char* utf8 = "A\xc3\xa9\xe2\x82\xac\xF0\x9F\x98\x80";
  char16_t wide[16];
  // Units without the terminator: 1 + 1 + 1 + 2 for the surrogate pair. The way back gives 1 + 2 +
  // 3 + 4 = 10 bytes.
  EXPECT_EQ(BLUtf8ToUtf16(utf8, -1, wide, 16), 5u);
  EXPECT_EQ(std::u16string(wide), u"A\u00e9\u20ac\U0001F600");
  char back[16];
  EXPECT_EQ(BLUtf16ToUtf8(wide, -1, back, 16), 10u);
  EXPECT_STREQ(back, utf8);
  // Overlong forms, encoded surrogates and truncated sequences.
  EXPECT_EQ(BLUtf8ToUtf16("\xc0\xaf|\xed\xa0\x80|\xe2\x82", -1, wide, 16), 8u);
  // Each byte of the overlong form and of the encoded surrogate gives its own '?', but the
  // truncated sequence at the end gives one for both bytes: 2 + 1 + 3 + 1 + 1 = 8.
  EXPECT_EQ(std::u16string(wide), u"??|???|?");
  // A conversion that does not fit never ends inside a character.
  EXPECT_EQ(BLUtf16ToUtf8(u"a\u00e9", -1, back, 3), 3u);
  EXPECT_STREQ(back, "a");
}

TEST(TextUtil, CaseInsensitiveComparisonFoldsAsciiOnly) {
  EXPECT_EQ(BLStrICmp("ABC", "abc"), 0);
  EXPECT_LT(BLStrICmp("abc", "ABD"), 0);
  EXPECT_LT(BLStrICmp("ab", "abc"), 0);
  EXPECT_NE(BLStrICmp("\xc3\x84", "\xc3\xa4"), 0);  // umlauts do not fold
  EXPECT_GT(BLStrICmp("\xc3\xa4", "z"), 0);          // bytes compare unsigned
  EXPECT_EQ(BLStrNICmp("HELLO world", "hello there", 6), 0);
  EXPECT_EQ(BLWStrICmp(u"MoD:", u"mod:"), 0);
  EXPECT_LT(BLWStrICmp(u"[", u"a"), 0);  // '[' sorts before letters, as after folding
  EXPECT_EQ(BLWStrNICmp(u"ABx", u"aby", 2), 0);
}

}  // namespace
