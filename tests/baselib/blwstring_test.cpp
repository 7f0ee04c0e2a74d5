// The wide string, case by case where the narrow one has its own tests.
#include <gtest/gtest.h>

#include <string>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

namespace {

// Null and empty both come out as an empty string, so the tests read c_str() or Capacity() where
// that difference matters.
std::u16string WideU(const BLWString& s) { return s.c_str() != nullptr ? std::u16string(s.c_str()) : std::u16string(); }

TEST(BLWStringStorage, UnallocatedAndDefaultStates) {
  BLWString null(static_cast<const char16_t*>(nullptr));
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_EQ(null.Capacity(), 0);
  EXPECT_EQ(null.c_str(), nullptr);
  EXPECT_EQ(null.Length(), 0);
  EXPECT_TRUE(null == u"");
  EXPECT_EQ(null.Find(u'a'), -1);
  EXPECT_EQ(null.FindLast(u'a'), -1);
  // Editing in place leaves a string without storage as it is and allocates nothing.
  null.ToUpper();
  null.Replace(u'a', u'b');
  EXPECT_EQ(null.c_str(), nullptr);
  EXPECT_EQ(WideU(null.Mid(0, 3)), u"");
  // Parts taken from an unallocated string are allocated empty strings, hence capacity 1 and not
  // 0.
  EXPECT_EQ(null.Right(2).Capacity(), 1);

  BLWString copyOfNull(null);
  EXPECT_EQ(copyOfNull.c_str(), nullptr);
  BLWString target(u"text");
  // The unallocated state is not passed on by assignment: the target becomes empty and keeps its 5
  // units, unlike a copy constructed from the same source.
  target = null;
  EXPECT_EQ(WideU(target), u"");
  EXPECT_EQ(target.Capacity(), 5);

  BLWString formatted(nullptr);
  formatted.Format(u"%d", 42);
  EXPECT_EQ(WideU(formatted), u"42");
  EXPECT_EQ(formatted.Capacity(), 3);
  BLWString assigned(nullptr);
  assigned.Assign(BLWString(u"abc"));
  EXPECT_EQ(WideU(assigned), u"abc");
  EXPECT_EQ(assigned.Capacity(), 4);
  BLWString appended(nullptr);
  appended.Append(u"x");
  EXPECT_EQ(WideU(appended), u"x");
  EXPECT_EQ(appended.Capacity(), 2);
  BLWString inserted(nullptr);
  inserted.Insert(u"yz", 0);
  EXPECT_EQ(WideU(inserted), u"yz");

  BLWString empty;
  EXPECT_EQ(empty.Capacity(), 1);
  EXPECT_EQ(WideU(empty), u"");
  BLWString sized(10);
  EXPECT_EQ(sized.Capacity(), 11);
  EXPECT_TRUE(sized.IsEmpty());
  // A negative length counts as 0, which leaves room for just the terminator. Reserve follows the
  // same rule.
  BLWString negative(-5);
  EXPECT_EQ(negative.Capacity(), 1);
  negative.Reserve(-1);
  EXPECT_EQ(negative.Capacity(), 1);
}

TEST(BLWStringStorage, InsertAndErase) {
  struct InsertCase {
    int position;
    const char16_t* expected;
  };
  for (const InsertCase& c : {InsertCase{0, u"Xabc"}, {3, u"abcX"}, {1, u"aXbc"}, {-4, u"Xabc"}, {99, u"abcX"}}) {
    BLWString s(u"abc");
    s.Insert(u"X", c.position);
    EXPECT_EQ(WideU(s), c.expected) << c.position;
    EXPECT_EQ(s.Capacity(), 5) << c.position;
  }
  // With spare room the insertion works inside the existing buffer, so the capacity stays 21
  // instead of being fitted to the 5 units needed.
  BLWString roomy(20);
  roomy = u"abc";
  roomy.Insert(u"X", 1);
  EXPECT_EQ(WideU(roomy), u"aXbc");
  EXPECT_EQ(roomy.Capacity(), 21);
  BLWString self(u"ab");
  self.Insert(self, 1);
  EXPECT_EQ(WideU(self), u"aabb");
  BLWString none(u"ab");
  none.Insert(static_cast<const char16_t*>(nullptr), 1);
  EXPECT_EQ(WideU(none), u"ab");

  struct EraseCase {
    int position, count;
    const char16_t* expected;
  };
  // The range is intersected with the text. {-1, 2} reaches position 0 and removes "a", while {-3,
  // 2} covers -3 and -2, ends before the text and removes nothing.
  for (const EraseCase& c : {EraseCase{1, 100, u"a"}, {6, 1, u"abcdef"}, {2, 0, u"abcdef"}, {2, 2, u"abef"}, {0, 6, u""},
                             {-1, 2, u"bcdef"}, {-3, 2, u"abcdef"}}) {
    BLWString s(u"abcdef");
    s.Erase(c.position, c.count);
    EXPECT_EQ(WideU(s), c.expected) << c.position << "," << c.count;
  }
  BLWString shrink(u"abcdef");
  shrink.Erase(1, 4);
  EXPECT_EQ(shrink.Capacity(), 3);
  BLWString untouched(u"abcdef");
  // An erase that removes nothing leaves the storage alone too: 6 units plus the terminator.
  untouched.Erase(9, 1);
  EXPECT_EQ(untouched.Capacity(), 7);
}

TEST(BLWStringStorage, AppendGrowsExactlyAndAcceptsItsOwnText) {
  BLWString s(u"ab");
  EXPECT_EQ(s.Capacity(), 3);
  s.Append(u"cd");
  EXPECT_EQ(s.Capacity(), 5);
  s.Append(static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(WideU(s), u"abcd");
  s.Append(s);
  EXPECT_EQ(WideU(s), u"abcdabcd");
  EXPECT_EQ(s.Capacity(), 9);
  BLWString roomy(10);
  roomy = u"ab";
  // The source is the "b" inside the same buffer, and there is room enough that nothing is
  // reallocated. Writing over the terminator first would leave the source without an end, so its
  // length must be known beforehand.
  roomy.Append(roomy.c_str() + 1);
  EXPECT_EQ(WideU(roomy), u"abb");
  EXPECT_EQ(roomy.Capacity(), 11);
  EXPECT_EQ(WideU(BLWString(u"x") + u"y" + BLWString(u"z")), u"xyz");
  EXPECT_EQ(WideU(u"<" + BLWString(u"a")), u"<a");
  // A null left operand counts as empty text.
  EXPECT_EQ(WideU(static_cast<const char16_t*>(nullptr) + BLWString(u"a")), u"a");
}

TEST(BLWStringStorage, MidLeftRightCapacities) {
  const BLWString abcdef(u"abcdef");
  EXPECT_EQ(WideU(abcdef.Mid(-3, 2)), u"ab");
  EXPECT_EQ(WideU(abcdef.Mid(2, 0)), u"");
  EXPECT_EQ(abcdef.Mid(2, 0).Capacity(), 1);
  EXPECT_EQ(abcdef.Mid(1, 3).Capacity(), 4);
  // The request is for 10 units but just "ef" is left after position 4, so the result is sized 2 +
  // 1.
  EXPECT_EQ(abcdef.Mid(4, 10).Capacity(), 3);
  EXPECT_EQ(WideU(abcdef.Left(-2)), u"");
  EXPECT_EQ(WideU(abcdef.Left(2)), u"ab");
  EXPECT_EQ(WideU(abcdef.Right(0)), u"");
  EXPECT_EQ(WideU(abcdef.Right(9)), u"abcdef");
  EXPECT_EQ(abcdef.Right(2).Capacity(), 3);
}

TEST(BLWStringStorage, CaseMappingAndReplaceAreAsciiOnly) {
  BLWString s(u"Gr\u00dc\u00dfe Abc");
  s.ToUpper();
  EXPECT_EQ(WideU(s), u"GR\u00dc\u00dfE ABC");
  s.ToLower();
  EXPECT_EQ(WideU(s), u"gr\u00dc\u00dfe abc");
  s.Replace(u' ', u'_');
  EXPECT_EQ(WideU(s), u"gr\u00dc\u00dfe_abc");
  // Positions count UTF-16 units. Each accented letter is one unit here, so this one sits at 3 and
  // the last "c" at 8. In UTF-8 the same positions would be 4 and 10.
  EXPECT_EQ(s.Find(u'\u00df'), 3);
  EXPECT_EQ(s.FindLast(u'c'), 8);
}

TEST(BLWStringStorage, AssignmentKeepsTheLargerStorage) {
  BLWString big(100);
  BLWString source(u"short");
  big = source;
  EXPECT_EQ(big.Capacity(), 101);
  EXPECT_EQ(WideU(big), u"short");
  BLWString small(u"ab");
  small = BLWString(u"a longer text");
  EXPECT_EQ(WideU(small), u"a longer text");
  EXPECT_EQ(small.Capacity(), 14);
  BLWString moveTarget(u"ab");
  BLWString roomy(50);
  roomy = u"moved";
  // The source's buffer is the larger one, so the target ends up with its 51 units. Whichever side
  // has more room decides the capacity after a move.
  moveTarget = std::move(roomy);
  EXPECT_EQ(WideU(moveTarget), u"moved");
  EXPECT_EQ(moveTarget.Capacity(), 51);
  BLWString unallocated(nullptr);
  BLWString kept(u"kept");
  // Moving from an unallocated string empties the target but leaves it its own buffer of 5.
  kept = std::move(unallocated);
  EXPECT_EQ(WideU(kept), u"");
  EXPECT_EQ(kept.Capacity(), 5);
  BLWString self(u"self");
  BLWString& alias = self;
  // Clearing the target before reading the source would lose the text here, since both are the
  // same object.
  self = alias;
  EXPECT_EQ(WideU(self), u"self");
}

TEST(BLWStringStorage, ConversionsSizeTheResultExactly) {
  const BLString narrow("gr\xc3\xbc\xc3\x9f" "e");
  // The text has five characters. In UTF-16 that is 5 units plus the terminator, 6. In UTF-8 two
  // of them take two bytes each, so it is 7 bytes plus the terminator, 8.
  EXPECT_EQ(narrow.ToWide().Capacity(), 6);
  EXPECT_EQ(BLWString(u"gr\u00fc\u00dfe").ToNarrow().Capacity(), 8);
  // Converting a string without storage gives an allocated empty one, so the result's c_str() is
  // not null. Constructing a wide string from a null narrow pointer, by contrast, stays
  // unallocated.
  EXPECT_EQ(BLString(nullptr).ToWide().Capacity(), 1);
  EXPECT_EQ(BLWString(nullptr).ToNarrow().Capacity(), 1);
}

}  // namespace
