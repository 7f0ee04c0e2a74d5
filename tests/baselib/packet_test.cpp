// PacketWriter and PacketReader against hand-written byte vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/streams/packetreader.h"
#include "baselib/streams/packetwriter.h"
#include "engine/math/visvector.h"

namespace {

std::vector<uint8_t> Written(const std::function<bool(PacketWriter&)>& write) {
  uint8_t buffer[64];
  std::memset(buffer, 0xEE, sizeof buffer);
  PacketWriter w;
  w.Attach(buffer, sizeof buffer, false);
  EXPECT_TRUE(write(w));
  EXPECT_FALSE(w.HasOverflowed());
  return std::vector<uint8_t>(buffer, buffer + w.GetOffset());
}

PacketReader Over(std::vector<uint8_t>& bytes) {
  PacketReader r;
  r.Attach(bytes.data(), static_cast<int>(bytes.size()), false);
  return r;
}

TEST(PacketWriter, IntegerEncodings) {
  struct Case {
    const char* name;
    std::function<bool(PacketWriter&)> write;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"int8", [](PacketWriter& w) { return w.WriteInt8(-2); }, {0xFE}},
      {"uint16", [](PacketWriter& w) { return w.WriteUInt16(0x1234); }, {0x34, 0x12}},
      {"int32", [](PacketWriter& w) { return w.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"int31 100", [](PacketWriter& w) { return w.WriteInt31(100); }, {0x64, 0x00}},
      {"int31 -100", [](PacketWriter& w) { return w.WriteInt31(-100); }, {0x9C, 0x7F}},
      {"int31 16383", [](PacketWriter& w) { return w.WriteInt31(16383); }, {0xFF, 0x3F}},
      {"int31 -16384", [](PacketWriter& w) { return w.WriteInt31(-16384); }, {0x00, 0x40}},
      {"int31 16384", [](PacketWriter& w) { return w.WriteInt31(16384); }, {0x00, 0xC0, 0x00, 0x00}},
      {"int31 20000", [](PacketWriter& w) { return w.WriteInt31(20000); }, {0x20, 0xCE, 0x00, 0x00}},
      {"int31 -20000", [](PacketWriter& w) { return w.WriteInt31(-20000); }, {0xE0, 0xB1, 0xFF, 0xFF}},
      {"scaled 20000", [](PacketWriter& w) { return w.WriteScaled(20000); }, {0x20, 0x4E}},
      {"scaled 100000", [](PacketWriter& w) { return w.WriteScaled(100000); }, {0xA2, 0x61}},
      {"scaled -100", [](PacketWriter& w) { return w.WriteScaled(-100); }, {0x64, 0x80}},
      {"scaled huge", [](PacketWriter& w) { return w.WriteScaled(2147483647); }, {0xFF, 0x7F}},
      {"short value", [](PacketWriter& w) { return w.WriteShortValue(70000); }, {0x70, 0x11}},
      {"bool", [](PacketWriter& w) { return w.WriteBool(true); }, {0x01}},
      {"float", [](PacketWriter& w) { return w.WriteFloat(-1.5f); }, {0x00, 0x00, 0xC0, 0xBF}},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.name;
}

TEST(PacketReader, IntegerDecodings) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t int31;
  };
  for (Case c : {Case{{0x64, 0x00}, 100}, Case{{0x9C, 0x7F}, -100}, Case{{0x20, 0xCE, 0x00, 0x00}, 20000},
                 Case{{0xE0, 0xB1, 0xFF, 0xFF}, -20000}, Case{{0x00, 0x40}, -16384}}) {
    PacketReader r = Over(c.bytes);
    int32_t v = 0;
    ASSERT_TRUE(r.ReadInt31(v));
    EXPECT_EQ(v, c.int31);
    EXPECT_EQ(r.GetRemaining(), 0);
  }
  struct Scaled {
    std::vector<uint8_t> bytes;
    int32_t value;
  };
  for (Scaled c : {Scaled{{0x20, 0x4E}, 20000}, Scaled{{0xA2, 0x61}, 99968}, Scaled{{0x64, 0x80}, -100},
                   Scaled{{0xFF, 0x3F}, 16383}}) {
    PacketReader r = Over(c.bytes);
    int32_t v = 0;
    ASSERT_TRUE(r.ReadScaled(v));
    EXPECT_EQ(v, c.value);
  }
}

TEST(PacketBuffers, WideIntegersRoundTrip) {
  for (int32_t value : {0, 1, -1, 16383, -16384, 16384, -16385, 1 << 29, -(1 << 29), (1 << 30) - 1, -(1 << 30)}) {
    std::vector<uint8_t> bytes = Written([value](PacketWriter& w) { return w.WriteInt31(value); });
    PacketReader r = Over(bytes);
    int32_t back = 0;
    ASSERT_TRUE(r.ReadInt31(back));
    EXPECT_EQ(back, value);
  }
  // Beyond 31 bits the value is held at the nearest end instead of wrapping.
  std::vector<uint8_t> bytes = Written([](PacketWriter& w) { return w.WriteInt31(2000000000); });
  PacketReader r = Over(bytes);
  int32_t back = 0;
  ASSERT_TRUE(r.ReadInt31(back));
  EXPECT_EQ(back, (1 << 30) - 1);
}

TEST(PacketBuffers, AnglesAndFractions) {
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteAngle8(359.9f); }), std::vector<uint8_t>{0x00});
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteAngle8(90.0f); }), std::vector<uint8_t>{0x40});
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteAngle16(90.0f); }), (std::vector<uint8_t>{0x00, 0x40}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteAngle16(-90.0f); }), (std::vector<uint8_t>{0x00, 0xC0}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteUnit8(0.5f); }), std::vector<uint8_t>{0x80});
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteUnit16(1.0f); }), (std::vector<uint8_t>{0xFF, 0xFF}));

  std::vector<uint8_t> bytes = {0x00, 0x00, 0xC0, 0x80, 0xFF, 0xFF};
  PacketReader r = Over(bytes);
  float a8 = -1, a16 = -1, u8 = -1, u16 = -1;
  ASSERT_TRUE(r.ReadAngle8(a8));
  ASSERT_TRUE(r.ReadAngle16(a16));
  ASSERT_TRUE(r.ReadUnit8(u8));
  ASSERT_TRUE(r.ReadUnit16(u16));
  EXPECT_EQ(a8, 0.0f);
  EXPECT_EQ(a16, 270.0f);  // 0xC000
  EXPECT_FLOAT_EQ(u8, 128.0f / 255.0f);
  EXPECT_EQ(u16, 1.0f);
}

TEST(PacketBuffers, PositionsAndDirections) {
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WritePosition(VisVector_cl(1.4f, -2.6f, 20000.0f)); }),
            (std::vector<uint8_t>{0x01, 0x00, 0xFD, 0x7F, 0x20, 0xCE, 0x00, 0x00}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WritePositionTenths(VisVector_cl(1.25f, -0.04f, 10000.0f)); }),
            (std::vector<uint8_t>{0x0D, 0x00, 0x00, 0x00, 0xA2, 0x61}));
  // Length 0.04 rounds to 0 tenths: only the length goes out.
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteDirection(VisVector_cl(0.04f, 0, 0)); }),
            (std::vector<uint8_t>{0x00, 0x00}));
  // Length 10 along y: 100 tenths, azimuth 90 degrees, elevation 0.
  std::vector<uint8_t> dir = Written([](PacketWriter& w) { return w.WriteDirection(VisVector_cl(0, 10, 0)); });
  EXPECT_EQ(dir, (std::vector<uint8_t>{0x64, 0x00, 0x40, 0x00}));

  PacketReader r = Over(dir);
  VisVector_cl v(5, 5, 5);
  ASSERT_TRUE(r.ReadDirection(v));
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 10.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);

  std::vector<uint8_t> zero = {0x00, 0x00};
  PacketReader z = Over(zero);
  ASSERT_TRUE(z.ReadDirection(v));
  EXPECT_EQ(v, VisVector_cl(0, 0, 0));

  std::vector<uint8_t> pos = Written([](PacketWriter& w) { return w.WritePositionTenths(VisVector_cl(1.25f, -7.5f, 10000.0f)); });
  PacketReader p = Over(pos);
  ASSERT_TRUE(p.ReadPositionTenths(v));
  EXPECT_FLOAT_EQ(v.x, 1.3f);
  EXPECT_FLOAT_EQ(v.y, -7.5f);
  EXPECT_FLOAT_EQ(v.z, 9996.8f);  // 100000 tenths keep 15 bits
}

TEST(PacketBuffers, UpwardDirectionSurvivesRounding) {
  std::vector<uint8_t> bytes = Written([](PacketWriter& w) { return w.WriteDirection(VisVector_cl(0, 0, 3)); });
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1E, 0x00, 0x00, 0x40}));
}

TEST(PacketBuffers, Strings) {
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteString("hi"); }), (std::vector<uint8_t>{2, 0, 'h', 'i'}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteString(BLString("")); }), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteWString(u"h\u00e9"); }),
            (std::vector<uint8_t>{2, 0, 'h', 0, 0xE9, 0}));
  EXPECT_EQ(Written([](PacketWriter& w) { return w.WriteStringZ("hi"); }), (std::vector<uint8_t>{'h', 'i', 0}));

  std::vector<uint8_t> bytes = {2, 0, 'o', 'k', 2, 0, 'h', 0, 0xE9, 0, 'a', 'b', 0};
  PacketReader r = Over(bytes);
  BLString s;
  BLWString w;
  char z[8];
  ASSERT_TRUE(r.ReadString(s));
  ASSERT_TRUE(r.ReadWString(w));
  ASSERT_TRUE(r.ReadStringZ(z, sizeof z));
  EXPECT_EQ(s, "ok");
  EXPECT_EQ(std::u16string(w.c_str()), u"h\u00e9");
  EXPECT_STREQ(z, "ab");
}

TEST(PacketBuffers, BrokenStringsLeaveTheTargetAlone) {
  BLString s("kept");
  std::vector<uint8_t> negative = {0xFF, 0xFF, 'x'};
  PacketReader r = Over(negative);
  EXPECT_FALSE(r.ReadString(s));
  std::vector<uint8_t> cut = {5, 0, 'a', 'b'};
  PacketReader c = Over(cut);
  EXPECT_FALSE(c.ReadString(s));
  EXPECT_TRUE(c.HasOverflowed());
  EXPECT_EQ(s, "kept");
  BLWString w(u"kept");
  PacketReader cw = Over(cut);
  EXPECT_FALSE(cw.ReadWString(w));
  EXPECT_EQ(std::u16string(w.c_str()), u"kept");
}

TEST(PacketBuffers, TerminatedStringNeverPassesTheCallersBuffer) {
  std::vector<uint8_t> bytes = {'a', 'b', 'c', 'd', 'e', 'f', 0};
  PacketReader r = Over(bytes);
  char buffer[5] = {'#', '#', '#', '#', '#'};
  EXPECT_FALSE(r.ReadStringZ(buffer, 4));
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], '#');

  std::vector<uint8_t> unterminated = {'a', 'b'};
  PacketReader u = Over(unterminated);
  EXPECT_FALSE(u.ReadStringZ(buffer, 4));
  EXPECT_STREQ(buffer, "ab");
}

TEST(PacketBuffers, OverflowWritesNothingAndRewindClearsIt) {
  uint8_t buffer[8] = {};
  PacketWriter w;
  w.Attach(buffer, 7, false);
  ASSERT_TRUE(w.WriteUInt32(0x01020304));
  EXPECT_FALSE(w.WriteUInt32(0xAABBCCDD));  // three bytes left
  EXPECT_TRUE(w.HasOverflowed());
  EXPECT_EQ(w.GetOffset(), 4);
  EXPECT_EQ(buffer[4], 0);
  ASSERT_TRUE(w.WriteUInt8(9));  // what still fits goes in
  w.Rewind();
  EXPECT_FALSE(w.HasOverflowed());
  EXPECT_EQ(w.GetOffset(), 0);

  PacketWriter quiet;
  quiet.Attach(buffer, 2, true);
  EXPECT_FALSE(quiet.WriteUInt32(1));
  EXPECT_FALSE(quiet.HasOverflowed());

  PacketReader r;
  r.Attach(buffer, 3, false);
  uint32_t v = 77;
  EXPECT_FALSE(r.ReadUInt32(v));
  EXPECT_EQ(v, 77u);
  EXPECT_TRUE(r.HasOverflowed());
}

TEST(PacketBuffers, CompositeWritesStopAtTheFirstPartThatFails) {
  uint8_t buffer[6] = {};
  PacketWriter w;
  w.Attach(buffer, 6, false);
  EXPECT_FALSE(w.WritePosition(VisVector_cl(1, 20000, 3)));  // 2 + 4 bytes, then no room
  EXPECT_EQ(w.GetOffset(), 6);
  EXPECT_FALSE(w.WriteString("toolong"));
  EXPECT_TRUE(w.HasOverflowed());

  std::vector<uint8_t> two = {1, 0, 2, 0};
  PacketReader r = Over(two);
  VisVector_cl v(7, 7, 7);
  EXPECT_FALSE(r.ReadPosition(v));
  EXPECT_EQ(v, VisVector_cl(7, 7, 7));
}

TEST(PacketBuffers, UnattachedAndClearedBuffersFitNothing) {
  PacketWriter w;
  EXPECT_TRUE(w.CheckOverflow(1));
  EXPECT_FALSE(w.CheckOverflow(0));
  uint8_t buffer[4];
  w.Attach(buffer, 4, true);
  EXPECT_EQ(w.GetSize(), 4);
  EXPECT_EQ(w.Clear(), 0);
  EXPECT_EQ(w.GetSize(), 0);
  EXPECT_FALSE(w.IsQuiet());
  EXPECT_FALSE(w.WriteUInt8(1));
}

TEST(PacketBuffers, OverlongTextIsRefused) {
  std::vector<char> text(40000, 'x');
  text.back() = 0;
  std::vector<uint8_t> buffer(50000);
  PacketWriter w;
  w.Attach(buffer.data(), static_cast<int>(buffer.size()), false);
  EXPECT_FALSE(w.WriteString(text.data()));
  EXPECT_EQ(w.GetOffset(), 0);
}

}  // namespace
