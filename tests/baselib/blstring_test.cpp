/*
 * Exercises the narrow and wide string classes and the two path splitters purely through their
 * public results: text, length, capacity and comparison outcome. Capacity counts the terminator,
 * so three characters need 4. A string without storage (capacity 0, null c_str()) is kept apart
 * from an allocated empty one (capacity 1), although both compare equal to "". Several cases hand
 * a string its own buffer as input, which an implementation that writes before it has finished
 * reading would corrupt. One table of paths drives both splitters, so a new row tests the narrow
 * and the wide one alike.
 */
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/blfilepath.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A null c_str() becomes an empty string here, so a comparison with u"" can't tell unallocated
// from empty. Checks for the unallocated state have to look at c_str() itself.
std::u16string U(const BLWString& s) { return s.c_str() != nullptr ? std::u16string(s.c_str()) : std::u16string(); }

TEST(BLString, UnallocatedAndDefaultStates) {
  BLString null(static_cast<const char*>(nullptr));
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_EQ(null.Capacity(), 0);
  EXPECT_EQ(null.c_str(), nullptr);
  EXPECT_EQ(null.Length(), 0);
  EXPECT_TRUE(null == "");

  // Format, Assign and Append each have to allocate for themselves when they start from a string
  // without storage.
  BLString formatted(nullptr);
  formatted.Format("%d", 42);
  EXPECT_STREQ(formatted.c_str(), "42");
  BLString assigned(nullptr);
  assigned.Assign(BLString("abc"));
  EXPECT_STREQ(assigned.c_str(), "abc");
  BLString appended(nullptr);
  appended.Append("x");
  EXPECT_STREQ(appended.c_str(), "x");

  BLString empty;
  EXPECT_EQ(empty.Capacity(), 1);
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_TRUE(empty.IsEmpty());

  // The integer is a length, not a buffer size: 10 characters plus the terminator give 11.
  BLString sized(10);
  EXPECT_EQ(sized.Capacity(), 11);
  EXPECT_TRUE(sized.IsEmpty());

  // Copying keeps the unallocated state instead of turning it into an allocated "".
  BLString copyOfNull(null);
  EXPECT_EQ(copyOfNull.c_str(), nullptr);
}

TEST(BLString, MidLeftRight) {
  const BLString abc("abc"), abcdef("abcdef"), abcd("abcd");
  EXPECT_STREQ(abc.Mid(5, 3).c_str(), "");
  EXPECT_STREQ(abcdef.Mid(1, 10).c_str(), "bcdef");
  EXPECT_STREQ(abcdef.Mid(2, 2).c_str(), "cd");
  EXPECT_STREQ(abcdef.Mid(2, 0).c_str(), "");
  // A negative start moves to 0 and the count stays whole, so Mid(-3, 2) still yields two
  // characters. Erase treats a negative position differently, see below.
  EXPECT_STREQ(abcdef.Mid(-3, 2).c_str(), "ab");
  EXPECT_STREQ(abc.Left(10).c_str(), "abc");
  EXPECT_STREQ(abc.Left(0).c_str(), "");
  EXPECT_STREQ(abc.Left(-2).c_str(), "");
  EXPECT_STREQ(abcd.Right(0).c_str(), "");
  EXPECT_STREQ(abcd.Right(2).c_str(), "cd");
  EXPECT_STREQ(abcd.Right(9).c_str(), "abcd");
  // The result is sized for what it holds, 3 characters plus the terminator, not for the source's
  // 7.
  EXPECT_EQ(abcdef.Mid(1, 3).Capacity(), 4);
}

TEST(BLString, InsertAndErase) {
  struct InsertCase {
    int position;
    const char* expected;
  };
  // Positions outside the text are clamped: -4 inserts at 0 and 99 at the end, 3.
  for (const InsertCase& c : {InsertCase{0, "Xabc"}, {3, "abcX"}, {1, "aXbc"}, {-4, "Xabc"}, {99, "abcX"}}) {
    BLString s("abc");
    s.Insert("X", c.position);
    EXPECT_STREQ(s.c_str(), c.expected) << c.position;
  }
  BLString self("ab");
  // Source and destination are the same buffer. The outcome must be "a" + "ab" + "b", so the old
  // text has to be read before the tail shifts over it.
  self.Insert(self, 1);
  EXPECT_STREQ(self.c_str(), "aabb");

  struct EraseCase {
    int position, count;
    const char* expected;
  };
  // Erase cuts the range to the part that overlaps the text. {-1, 2} covers positions -1 and 0, so
  // just the "a" goes, whereas clamping the start alone would have removed "ab". A start at or
  // past the end removes nothing.
  for (const EraseCase& c : {EraseCase{1, 100, "a"}, {6, 1, "abcdef"}, {2, 0, "abcdef"}, {2, 2, "abef"}, {0, 6, ""}, {-1, 2, "bcdef"}}) {
    BLString s("abcdef");
    s.Erase(c.position, c.count);
    EXPECT_STREQ(s.c_str(), c.expected) << c.position << "," << c.count;
  }
  BLString shrink("abcdef");
  // Erasing gives storage back: "af" remains and the capacity drops from 7 to 3. Assignment, in
  // contrast, keeps the larger buffer.
  shrink.Erase(1, 4);
  EXPECT_EQ(shrink.Capacity(), 3);
}

TEST(BLString, AppendGrowsExactlyAndAcceptsItsOwnText) {
  BLString s("ab");
  EXPECT_EQ(s.Capacity(), 3);
  s.Append("cd");
  EXPECT_EQ(s.Capacity(), 5);
  s.Append(static_cast<const char*>(nullptr));
  EXPECT_STREQ(s.c_str(), "abcd");
  // The first appended character overwrites the terminator of the source too, so its length must
  // be settled before the copy begins.
  s.Append(s);
  EXPECT_STREQ(s.c_str(), "abcdabcd");
  s += "!";
  s += BLString("?");
  EXPECT_STREQ(s.c_str(), "abcdabcd!?");
  EXPECT_STREQ((BLString("x") + "y" + BLString("z")).c_str(), "xyz");
  EXPECT_STREQ(("<" + BLString("a")).c_str(), "<a");
}

TEST(BLString, FindIsExactComparisonIgnoresCase) {
  EXPECT_EQ(BLString("").Find('a'), -1);
  EXPECT_EQ(BLString("").FindLast('a'), -1);
  EXPECT_EQ(BLString("abca").Find('a'), 0);
  EXPECT_EQ(BLString("abca").FindLast('a'), 3);
  EXPECT_EQ(BLString("abc").Find('A'), -1);
  EXPECT_TRUE(BLString("ABC") == BLString("abc"));
  EXPECT_TRUE(BLString("ABC") == "abc");
  EXPECT_TRUE("abc" == BLString("ABC"));
  EXPECT_FALSE(BLString("ABC") != "aBc");
  // These two pairs prove that ordering folds case. By plain byte values 'B' (0x42) and 'Z' (0x5A)
  // both sort before 'a' (0x61), which would reverse both results.
  EXPECT_TRUE(BLString("apple") < BLString("Banana"));
  EXPECT_TRUE(BLString("Zed") > "apple");
  EXPECT_TRUE(BLString("ab") < "abc");
  EXPECT_TRUE(BLString("abc") <= "ABC");
  EXPECT_TRUE(BLString("abc") >= "ABC");
  EXPECT_TRUE("apple" < BLString("B"));
  EXPECT_TRUE(BLString("\xc3\x84") != "\xc3\xa4");  // only ASCII folds
}

TEST(BLString, CaseMappingIsAsciiOnly) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that follows
  // it. The two-byte characters must pass through both mappings unchanged, so the capital one
  // stays capital after ToLower.
  BLString s("Gr\xc3\x9c\xc3\x9f" "e Abc");
  s.ToUpper();
  EXPECT_STREQ(s.c_str(), "GR\xc3\x9c\xc3\x9f" "E ABC");
  s.ToLower();
  EXPECT_STREQ(s.c_str(), "gr\xc3\x9c\xc3\x9f" "e abc");
  s.Replace(' ', '_');
  EXPECT_STREQ(s.c_str(), "gr\xc3\x9c\xc3\x9f" "e_abc");
}

// Equality ignores case but the hash doesn't: "ABC" == "abc" holds while their hashes differ. A
// lookup that goes by hash first will therefore miss a key spelled in another case.
TEST(BLString, HashIsCaseSensitiveAndStable) {
  EXPECT_NE(BLString("ABC").GetHash(), BLString("abc").GetHash());
  EXPECT_EQ(BLString("abc").GetHash(), BLString("abc").GetHash());
  EXPECT_EQ(BLWString(u"abc").GetHash(), BLString("abc").GetHash());  // ASCII hashes alike in both
  // The same letter is two bytes in UTF-8 but one unit in UTF-16, so the agreement between the
  // classes ends with ASCII.
  EXPECT_NE(BLString("\xc3\xa4").GetHash(), BLWString(u"\u00e4").GetHash());
}

TEST(BLString, FormatAndAssignmentStopAt8192Characters) {
  const std::string big(9000, 'x');
  BLString s;
  s = big.c_str();
  EXPECT_EQ(s.Length(), 8192);
  BLString f;
  f.Format("%s", big.c_str());
  EXPECT_EQ(f.Length(), 8192);
  EXPECT_EQ(f.Capacity(), 8193);
  // The first argument already fills the limit, so the 5 after it is dropped.
  BLString p = BLString::Printf("%s%d", big.c_str(), 5);
  EXPECT_EQ(p.Length(), 8192);
  // A cut never splits a character.
  std::string multi(8191, 'y');
  // 8191 plus a two-byte character makes 8193. Cutting at 8192 would keep half of it, so the whole
  // character goes and 8191 remain.
  multi += "\xc3\xa9";
  f.Format("%s", multi.c_str());
  EXPECT_EQ(f.Length(), 8191);
  // Exactly 8192 fits.
  const std::string exact(8192, 'z');
  f.Format("%s", exact.c_str());
  EXPECT_EQ(f.Length(), 8192);
}

TEST(BLString, FormatMayUseItsOwnText) {
  BLString s("abc");
  // The arguments point into the buffer that receives the result, so the text must be complete
  // before that buffer is overwritten or released.
  s.Format("%s/%s/%d", s.c_str(), s.c_str(), 1);
  EXPECT_STREQ(s.c_str(), "abc/abc/1");
  // Assigning from the string's own tail: offset 4 skips "abc/", and source and destination
  // overlap.
  s = s.c_str() + 4;
  EXPECT_STREQ(s.c_str(), "abc/1");
}

TEST(BLString, FormatTakesWideTextAndCLocaleFloats) {
  // In a narrow format %S takes UTF-16 text and writes it as UTF-8, here one unit turning into two
  // bytes.
  EXPECT_STREQ(BLString::Printf("%S=%.2f", u"k\u00e9y", 0.5).c_str(), "k\xc3\xa9y=0.50");
  EXPECT_EQ(BLString::Printf("%d", 12).Capacity(), 3);
}

TEST(BLString, CapacityNeverShrinksOnAssignment) {
  BLString big(100);
  big = BLString("short");
  EXPECT_EQ(big.Capacity(), 101);
  big = "tiny";
  EXPECT_EQ(big.Capacity(), 101);
  BLString moved(100);
  // Move assignment follows the same rule. Simply taking over the temporary's buffer would leave a
  // capacity of 2 instead of 101.
  moved = BLString("x");
  EXPECT_EQ(moved.Capacity(), 101);
  EXPECT_STREQ(moved.c_str(), "x");
  BLString small("ab");
  small = BLString("a longer text");
  EXPECT_STREQ(small.c_str(), "a longer text");
}

TEST(BLString, SwapAndReserve) {
  BLString a("one"), b("three");
  a.Swap(b);
  EXPECT_STREQ(a.c_str(), "three");
  EXPECT_STREQ(b.c_str(), "one");
  // Reserve sets up storage and discards the text: "three" is gone afterwards, so it can't be used
  // to make room before an append.
  a.Reserve(40);
  EXPECT_EQ(a.Capacity(), 41);
  EXPECT_STREQ(a.c_str(), "");
}

TEST(BLString, ConversionsGoThroughUtf8) {
  const BLString narrow("gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac");
  EXPECT_EQ(U(narrow.ToWide()), u"gr\u00fc\u00dfe \u20ac");
  EXPECT_STREQ(narrow.ToWide().ToNarrow().c_str(), narrow.c_str());
  // 0xDC00 is the second half of a surrogate pair with no first half before it. It has no UTF-8
  // form and comes out as "?".
  const char16_t lone[] = {u'a', 0xDC00, 0};
  EXPECT_STREQ(BLWString(lone).ToNarrow().c_str(), "a?");
  EXPECT_STREQ(BLString(u"wide").c_str(), "wide");
  EXPECT_EQ(U(BLWString("narrow")), u"narrow");
  EXPECT_EQ(BLWString(static_cast<const char*>(nullptr)).c_str(), nullptr);
}

TEST(BLWString, SameRulesAsNarrow) {
  BLWString s(u"abc");
  s.Insert(u"X", 1);
  EXPECT_EQ(U(s), u"aXbc");
  s.Erase(1, 100);
  EXPECT_EQ(U(s), u"a");
  EXPECT_EQ(U(BLWString(u"abcdef").Mid(1, 10)), u"bcdef");
  EXPECT_EQ(U(BLWString(u"abcd").Right(2)), u"cd");
  EXPECT_EQ(BLWString(u"abca").FindLast(u'a'), 3);
  EXPECT_EQ(BLWString(u"abc").Find(u'A'), -1);
  EXPECT_TRUE(BLWString(u"MOD:") == u"mod:");
  EXPECT_TRUE(u"apple" < BLWString(u"Banana"));
  EXPECT_NE(BLWString(u"ABC").GetHash(), BLWString(u"abc").GetHash());
  BLWString big(100);
  big = BLWString(u"x");
  EXPECT_EQ(big.Capacity(), 101);
  // The meaning of %s and %S is mirrored in wide formats: %s takes UTF-16 text and %S narrow text.
  EXPECT_EQ(U(BLWString::Printf(u"%s-%S-%d", u"w", "n", 3)), u"w-n-3");
}

TEST(BLWString, FormatStopsAt8192UnitsWithoutSplittingAPair) {
  std::u16string big(8191, u'x');
  // This character takes two UTF-16 units, 8193 in total. Stopping at 8192 would leave a lone high
  // surrogate, so both units are dropped.
  big += u"\U0001F600";
  BLWString s;
  s.Format(u"%s", big.c_str());
  EXPECT_EQ(s.Length(), 8191);
  s = big.c_str();
  EXPECT_EQ(s.Length(), 8191);
  std::u16string plain(9000, u'y');
  s = plain.c_str();
  EXPECT_EQ(s.Length(), 8192);
}

TEST(BLWString, ReplaceAnyAndTrim) {
  BLWString s(u"a\\b/c:d");
  s.ReplaceAny(u"\\/:", u'_');
  EXPECT_EQ(U(s), u"a_b_c_d");
  EXPECT_EQ(U(BLWString(u"   text  ").TrimLeft(u' ')), u"text  ");
  EXPECT_EQ(U(BLWString(u"    ").TrimLeft(u' ')), u"");
  BLWString r(u"  text   ");
  r.TrimRight(u' ');
  EXPECT_EQ(U(r), u"  text");
  BLWString all(u"   ");
  all.TrimRight(u' ');
  EXPECT_EQ(U(all), u"");
}

TEST(BLString, FormatBuffersArePerThread) {
  std::vector<std::thread> threads;
  // Each thread writes just its own element and the totals are read after the joins, so no lock is
  // needed.
  std::vector<int> bad(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &bad] {
      for (int i = 0; i < 2000; ++i) {
        BLString s = BLString::Printf("%d-%d-%s", t, i, "payload");
        const std::string expected = std::to_string(t) + "-" + std::to_string(i) + "-payload";
        if (expected != s.c_str()) ++bad[t];
        BLWString w = BLWString::Printf(u"%d:%d", t, i);
        if (w.Length() != static_cast<int>((std::to_string(t) + ":" + std::to_string(i)).size())) ++bad[t];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(bad[t], 0);
}

struct SplitCase {
  const char* path;
  const char* device;
  const char* directory;
  const char* name;
  const char* extension;
};

// The device keeps its colon, the directory its trailing separator and the extension its dot, so
// the parts joined in order give back the path. "mod:box.z4p" splits into "mod:", "", "box" and
// ".z4p". A leading dot counts as the start of an extension, which leaves ".hidden" without a
// name.
const SplitCase kSplitCases[] = {
    {"mod:Prototypes/Objects/box.z4p", "mod:", "Prototypes/Objects/", "box", ".z4p"},
    {"city", "", "", "city", ""},
    {"mod:box.z4p", "mod:", "", "box", ".z4p"},
    {"a\\b.c", "", "a\\", "b", ".c"},
    {"base:/scripts/x", "base:", "/scripts/", "x", ""},
    {"dir.v2/file", "", "dir.v2/", "file", ""},  // a dot in the directory is no extension
    {"a/b\\c.d", "", "a/", "b\\c", ".d"},           // the slash wins over the backslash
    {"", "", "", "", ""},
    {"x:", "x:", "", "", ""},
    {".hidden", "", "", "", ".hidden"},
};

TEST(BLFilePath, SplitsIntoFourParts) {
  for (const SplitCase& c : kSplitCases) {
    BLFilePath p{BLString(c.path)};
    EXPECT_STREQ(p.mDevice.c_str(), c.device) << c.path;
    EXPECT_STREQ(p.mDirectory.c_str(), c.directory) << c.path;
    EXPECT_STREQ(p.mName.c_str(), c.name) << c.path;
    EXPECT_STREQ(p.mExtension.c_str(), c.extension) << c.path;
    const std::string joined = std::string(p.mDevice.c_str()) + p.mDirectory.c_str() + p.mName.c_str() + p.mExtension.c_str();
    EXPECT_EQ(joined, c.path);
  }
}

// The paths are widened on the way in and each part is narrowed again for the comparison, so the
// expected values of the table serve unchanged.
TEST(BLWFilePath, SplitsLikeTheNarrowOne) {
  for (const SplitCase& c : kSplitCases) {
    BLWFilePath p{BLWString(c.path)};
    EXPECT_STREQ(p.mDevice.ToNarrow().c_str(), c.device) << c.path;
    EXPECT_STREQ(p.mDirectory.ToNarrow().c_str(), c.directory) << c.path;
    EXPECT_STREQ(p.mName.ToNarrow().c_str(), c.name) << c.path;
    EXPECT_STREQ(p.mExtension.ToNarrow().c_str(), c.extension) << c.path;
  }
}

}  // namespace
