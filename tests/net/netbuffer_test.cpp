// NetBuffer: its writers and readers, their limits and the compaction.
#include "net/netbuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "net/netaddress.h"

namespace {

// Copies everything up to the length, including bytes that were already read.
std::vector<uint8_t> Bytes(const NetBuffer& b) {
  return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
}

TEST(NetBuffer, WritersLayOutLittleEndian) {
  NetBuffer b;
  b.WriteU8(0x12);
  b.WriteU16(0x3456);
  b.WriteU32(0x789ABCDE);
  b.WriteFloat(1.0f);
  // The string writers return the offset at which the text starts. 1 + 2 + 4 + 4 bytes come before
  // this one, giving 11; "ab" and its terminator take 3, so the next starts at 14.
  EXPECT_EQ(b.WriteString("ab"), 11);
  EXPECT_EQ(b.WriteWString(u"c"), 14);
  // The octets go out in reading order but the port is little-endian: 258 is 0x0102 and becomes 2,
  // 1.
  b.WriteAddress(NetAddress("1.2.3.4:258"));
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0x00, 0x00, 0x80, 0x3F, 'a',
                                            'b',  0,    'c',  0,    0,    0,    1,    2,    3,    4,    2,    1}));
  EXPECT_FALSE(b.HasWriteOverflow());
}

// The buffer stores no types, so the reads must follow the order of the writes.
TEST(NetBuffer, ReadersGiveBackWhatWasWritten) {
  NetBuffer b;
  b.WriteU8(7);
  b.WriteU16(0xBEEF);
  b.WriteU32(0xDEADBEEF);
  b.WriteFloat(-2.5f);
  b.WriteString("hello");
  b.WriteWString(u"wide");
  b.WriteAddress(NetAddress("10.20.30.40:5000"));
  EXPECT_EQ(b.ReadU8(), 7);
  EXPECT_EQ(b.ReadU16(), 0xBEEF);
  EXPECT_EQ(b.ReadU32(), 0xDEADBEEFu);
  EXPECT_EQ(b.ReadFloat(), -2.5f);
  char text[16];
  b.ReadString(text, sizeof text);
  EXPECT_STREQ(text, "hello");
  BLWString wide;
  b.ReadWString(wide, 16);
  EXPECT_EQ(wide, u"wide");
  NetAddress a;
  b.ReadAddress(a);
  EXPECT_STREQ(a.ToString(), "10.20.30.40:5000");
  EXPECT_FALSE(b.HasReadError());
  EXPECT_EQ(b.GetUnread(), 0);
}

// A read that lacks bytes takes none: the position stays, the error is set, numbers come back as a
// fixed value and targets keep their contents. Most cases leave one byte too few, such as 5 of the
// 6 an address needs.
TEST(NetBuffer, ReadsPastTheLengthGiveFixedValues) {
  struct Case {
    const char* name;
    int unread;
    std::function<bool(NetBuffer&)> read;
  };
  const Case cases[] = {
      {"U8", 0, [](NetBuffer& b) { return b.ReadU8() == 0xFF; }},
      {"U16", 1, [](NetBuffer& b) { return b.ReadU16() == 0xFFFF; }},
      {"U32", 3, [](NetBuffer& b) { return b.ReadU32() == 0xFFFFFFFFu; }},
      {"float", 3, [](NetBuffer& b) { return b.ReadFloat() == -1.0f; }},
      {"bytes", 3,
       [](NetBuffer& b) {
         uint8_t target[4] = {9, 9, 9, 9};
         b.ReadBytes(target, 4);
         return target[0] == 9;
       }},
      {"address", 5,
       [](NetBuffer& b) {
         NetAddress a("9.9.9.9:9");
         b.ReadAddress(a);
         return std::strcmp(a.ToString(), "9.9.9.9:9") == 0;
       }},
      {"skip", 3, [](NetBuffer& b) { return !b.Skip(4); }},
  };
  for (const Case& c : cases) {
    NetBuffer b;
    for (int i = 0; i < c.unread; ++i) b.WriteU8(static_cast<uint8_t>(i));
    EXPECT_TRUE(c.read(b)) << c.name;
    EXPECT_TRUE(b.HasReadError()) << c.name;
    EXPECT_EQ(b.GetReadPos(), 0) << c.name;
  }
}

TEST(NetBuffer, StringsStopAtTheirEndTheLimitOrTheData) {
  NetBuffer b;
  b.WriteBytes("abcdef", 6);  // no terminator
  char text[4];
  // The limit counts the terminator. The read stops after "abc" and leaves "def" for the next one.
  b.ReadString(text, 4);
  EXPECT_STREQ(text, "abc");  // three characters and the terminator
  char rest[16];
  // A limit of -1 means no limit, so the target must be large enough for whatever the buffer
  // holds.
  b.ReadString(rest, -1);
  EXPECT_STREQ(rest, "def");
  EXPECT_TRUE(b.HasReadError());  // the data ran out before a terminator
}

// Writes are all or nothing: 2046 + 3 exceeds the capacity of 2048, so not even the two bytes that
// would fit are stored.
TEST(NetBuffer, AnOverlongWriteWritesNothing) {
  NetBuffer b;
  std::vector<uint8_t> fill(2046, 0x11);
  b.WriteBytes(fill.data(), 2046);
  const uint8_t three[3] = {1, 2, 3};
  b.WriteBytes(three, 3);
  EXPECT_TRUE(b.HasWriteOverflow());
  EXPECT_EQ(b.GetLength(), 2046);
  EXPECT_EQ(b.GetData()[0], 0x11);  // the earlier bytes stay
  EXPECT_EQ(b.WriteString("xy"), -1);
  // An earlier overflow does not block a later write that has room: 2046 + 2 = 2048.
  b.WriteU16(0x2222);  // fits exactly
  EXPECT_EQ(b.GetLength(), 2048);
  b.Clear();
  EXPECT_FALSE(b.HasWriteOverflow());
  EXPECT_EQ(b.GetLength(), 0);
}

// Six bytes written and four skipped leave 5 and 6, which move to the front with the read position
// back at 0. When everything was read, compacting empties the buffer.
TEST(NetBuffer, CompactMovesTheUnreadBytesToTheFront) {
  NetBuffer b(8);
  for (uint8_t i = 1; i <= 6; ++i) b.WriteU8(i);
  b.Skip(4);
  b.Compact();
  EXPECT_EQ(b.GetReadPos(), 0);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{5, 6}));
  b.Skip(2);
  b.Compact();
  EXPECT_EQ(b.GetLength(), 0);
  b.Reset(4);
  EXPECT_EQ(b.GetCapacity(), 4);
}

}  // namespace
