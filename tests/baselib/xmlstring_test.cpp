/*
 * Pins down how XmlString behaves: an unset string against an empty one, case folding limited to
 * ASCII, UTF-8 decoding of narrow text, searching, buffer growth and copying. Every test builds
 * its own strings, so no state passes between them. Contents are mostly checked through U, which
 * converts to std::u16string so that text is compared exactly, whereas XmlString's own == ignores
 * ASCII case.
 */
#include "baselib/xml/xmlstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the length from the string instead of looking for a terminator, which is why the append
// test checks the terminator separately.
std::u16string U(const XmlString& s) { return std::u16string(s.c_str(), static_cast<size_t>(s.Length())); }

TEST(XmlString, NullAndEmptyAreDifferent) {
  const XmlString none(static_cast<const char16_t*>(nullptr));
  EXPECT_FALSE(none.HasBuffer());
  EXPECT_EQ(none.Allocated(), 0);
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(U(none), u"");

  const XmlString empty(u"");
  EXPECT_TRUE(empty.HasBuffer());
  EXPECT_EQ(empty.Length(), 0);

  // Equality needs a buffer on both sides, even for two unset strings.
  EXPECT_FALSE(none == none);
  EXPECT_FALSE(none == empty);
  EXPECT_TRUE(empty == XmlString(u""));
  // Neither order holds between unset and empty, and == fails too, so two failed orderings don't
  // prove equality.
  EXPECT_FALSE(none < empty);
  EXPECT_FALSE(empty > none);

  XmlString freed(u"abc");
  freed.Free();
  EXPECT_FALSE(freed.HasBuffer());
  EXPECT_EQ(freed.Allocated(), 0);
}

TEST(XmlString, ComparisonsFoldAsciiCaseOnly) {
  EXPECT_TRUE(XmlString(u"VAR") == XmlString(u"var"));
  EXPECT_FALSE(XmlString(u"var") == XmlString(u"vars"));
  EXPECT_FALSE(XmlString(u"\u00C4") == XmlString(u"\u00E4"));
  // By raw code units 'a' (0x61) would sort after 'A' (0x41); folded, the third letters decide.
  EXPECT_TRUE(XmlString(u"abc") < XmlString(u"ABD"));
  EXPECT_TRUE(XmlString(u"ABD") > XmlString(u"abc"));
  EXPECT_FALSE(XmlString(u"abc") < XmlString(u"ABC"));
  EXPECT_TRUE(XmlString(u"Name").Equals(u"nAME"));
  EXPECT_FALSE(XmlString(u"Name").Equals(u"Nam"));
  EXPECT_FALSE(XmlString(u"Name").Equals(nullptr));
}

TEST(XmlString, NarrowTextIsUtf8) {
  EXPECT_EQ(U(XmlString("caf\xC3\xA9")), u"caf\u00E9");
  // One character outside the basic plane becomes a surrogate pair, two units.
  EXPECT_EQ(U(XmlString("\xF0\x9F\x98\x80")), u"\U0001F600");
  EXPECT_FALSE(XmlString(static_cast<const char*>(nullptr)).HasBuffer());
  EXPECT_TRUE(XmlString("").HasBuffer());
}

TEST(XmlString, FindFromStart) {
  const XmlString s(u"a=b=c");
  EXPECT_EQ(s.Find(u'='), 1);
  EXPECT_EQ(s.Find(u'=', 2), 3);
  EXPECT_EQ(s.Find(u'=', 4), -1);
  EXPECT_EQ(s.Find(u'a', 5), -1);
  EXPECT_EQ(XmlString().Find(u'a'), -1);
}

TEST(XmlString, AppendGrowsAndKeepsText) {
  XmlString s;
  s.Append(u'a');
  EXPECT_EQ(s.Allocated(), 2);  // the first buffer holds two units
  s.Append(u'b');
  // "ab" and its terminator need three units, so the capacity goes from 2 to 4.
  EXPECT_EQ(s.Allocated(), 4);
  EXPECT_EQ(U(s), u"ab");

  std::u16string expected = u"ab";
  for (int i = 0; i < 1000; ++i) {
    s.Append(u"xyz", 3);
    expected += u"xyz";
    s += u'.';
    expected += u'.';
  }
  EXPECT_EQ(U(s), expected);
  EXPECT_GT(s.Allocated(), s.Length());
  EXPECT_EQ(s.c_str()[s.Length()], 0);

  XmlString other(u"12");
  // The source lies in the buffer being grown, so its text must stay readable until it is copied.
  other.Append(other);  // itself
  EXPECT_EQ(U(other), u"1212");
  other.Append(other.c_str() + 1, 2);  // a piece of itself
  EXPECT_EQ(U(other), u"121221");

  XmlString none;
  none.Append(XmlString(u""));
  EXPECT_TRUE(none.HasBuffer());
  EXPECT_EQ(none.c_str()[0], 0);
}

TEST(XmlString, CopiesAndAssignments) {
  XmlString a(u"one");
  XmlString b(a);
  b += u"two";
  EXPECT_EQ(U(a), u"one");
  EXPECT_EQ(U(b), u"onetwo");
  a = b;
  EXPECT_EQ(U(a), u"onetwo");
  a = static_cast<const char16_t*>(nullptr);
  EXPECT_FALSE(a.HasBuffer());
  b = b.c_str() + 3;  // a piece of its own text
  EXPECT_EQ(U(b), u"two");
  XmlString moved(std::move(b));
  EXPECT_EQ(U(moved), u"two");
  EXPECT_FALSE(b.HasBuffer());  // NOLINT: moved-from state is defined
  a = XmlString();
  EXPECT_FALSE(a.HasBuffer());
}

}  // namespace
