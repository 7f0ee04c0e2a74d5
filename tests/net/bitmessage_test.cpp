/*
 * Checks the bit-level packing of BitStream and BitMessage in two ways: against bytes worked out
 * by hand, which pin the layout itself, and by writing fields and reading them back, which shows
 * that both directions agree. Most cases build a local stream, so they share no data. Two things
 * outlive a stream: the block pool its storage comes from and the installed coder. Tests that
 * touch these compare against a starting count or put the coder back to null.
 */
#include "net/bitmessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "net/blockpool.h"
#include "tests/support/recordingconsole.h"

namespace {

// Rounds the bit length up, so 41 bits give 6 bytes. The unused low bits of the last byte are
// included, which means the comparisons also require those bits to be zero.
std::vector<uint8_t> Bytes(const BitStream& s) {
  std::vector<uint8_t> out;
  for (int i = 0; i < (s.GetLength() + 7) / 8; ++i) out.push_back(s.GetByte(i));
  return out;
}

// Trace: the single 1 pushes everything along by one bit. 1 and 01000001 give 1010 0000 (A0) with
// a 1 left over; that 1 and the first seven bits of 78 give 1011 1100 (BC). The last bit of 12
// ends up alone in the sixth byte, 00.
TEST(BitStream, PacksValuesLowByteFirstHighestBitFirst) {
  BitStream s;
  ASSERT_TRUE(s.WriteBit(true));
  ASSERT_TRUE(s.WriteBits(0x41, 8));
  ASSERT_TRUE(s.WriteBits(0x12345678, 32));
  EXPECT_EQ(s.GetLength(), 41);
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xA0, 0xBC, 0x2B, 0x1A, 0x09, 0x00}));

  bool bit = false;
  uint32_t c = 0, i = 0;
  ASSERT_TRUE(s.ReadBit(bit));
  ASSERT_TRUE(s.ReadBits(c, 8));
  ASSERT_TRUE(s.ReadBits(i, 32));
  EXPECT_TRUE(bit);
  EXPECT_EQ(c, 0x41u);
  EXPECT_EQ(i, 0x12345678u);
  EXPECT_EQ(s.GetRemaining(), 0);
}

TEST(BitStream, FieldsThatAreNotWholeBytes) {
  struct Case {
    uint32_t value;
    int bits;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {0x5, 3, {0xA0}},           // 101
      {0x1AB, 9, {0xAB, 0x80}},   // byte AB, then the low bit of 01
      {0x7FF, 11, {0xFF, 0xE0}},  // byte FF, then the low three bits 111
      {0xFFFFFFFF, 32, {0xFF, 0xFF, 0xFF, 0xFF}},
      {0x0102, 16, {0x02, 0x01}},
  };
  for (const Case& c : cases) {
    BitStream s;
    ASSERT_TRUE(s.WriteBits(c.value, c.bits));
    EXPECT_EQ(s.GetLength(), c.bits);
    EXPECT_EQ(Bytes(s), c.bytes) << c.bits << " bits of " << c.value;
    uint32_t back = 0;
    ASSERT_TRUE(s.ReadBits(back, c.bits));
    EXPECT_EQ(back, c.value);
  }
}

TEST(BitStream, UnalignedFieldsAfterAnOddBit) {
  // One bit 0, then 0xABCD in 16 bits: 0, byte CD, byte AB.
  BitStream s;
  s.WriteBit(false);
  s.WriteBits(0xABCD, 16);
  // In bits: 0 1100110 is 66, then 1 1010101 is D5, and the last 1 of AB fills the top of 80.
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x66, 0xD5, 0x80}));
}

TEST(BitStream, SignedFieldsExtendTheirTopBit) {
  BitStream s;
  ASSERT_TRUE(s.WriteSigned(int32_t{-3}, 5));  // 11101
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xE8}));
  // A signed width is held between 1 and the bits of the value's type, so 40 becomes 16 and the 0
  // below becomes 1. The reads further down must use these held widths, or the fields no longer
  // line up.
  ASSERT_TRUE(s.WriteSigned(int16_t{-2}, 40));  // held at 16 bits
  ASSERT_TRUE(s.WriteSigned(int8_t{5}, 0));     // held at 1 bit: the low bit 1
  EXPECT_EQ(s.GetLength(), 5 + 16 + 1);

  int32_t a = 0;
  int16_t b = 0;
  int8_t c = 0;
  ASSERT_TRUE(s.ReadSigned(a, 5));
  ASSERT_TRUE(s.ReadSigned(b, 16));
  ASSERT_TRUE(s.ReadSigned(c, 1));
  EXPECT_EQ(a, -3);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, -1);  // a one-bit field holding 1 is -1

  // The same five bits read without a sign are 11101, or 29: the sign is extended by the reader
  // and is not stored apart.
  s.SetReadPosition(0);
  uint32_t raw = 0;
  ASSERT_TRUE(s.ReadBits(raw, 5));
  EXPECT_EQ(raw, 29u);
}

// With 31 bits stored, a 32-bit read asks for one too many. It must fail as a whole, leaving both
// the output and the read position alone; the 31-bit read afterwards succeeds only because nothing
// was consumed.
TEST(BitStream, ReadPastTheEndFailsAndChangesNothing) {
  BitStream s;
  s.WriteBits(0x7FFFFFFF, 31);
  uint32_t value = 1234;
  EXPECT_FALSE(s.ReadBits(value, 32));
  EXPECT_EQ(value, 1234u);
  EXPECT_EQ(s.GetReadPosition(), 0);
  int32_t signedValue = 5;
  EXPECT_FALSE(s.ReadSigned(signedValue, 32));
  EXPECT_EQ(signedValue, 5);
  uint8_t bytes[4] = {9, 9, 9, 9};
  EXPECT_FALSE(s.ReadBytes(bytes, 4));
  EXPECT_EQ(bytes[0], 9);
  ASSERT_TRUE(s.ReadBits(value, 31));
  bool bit = true;
  EXPECT_FALSE(s.ReadBit(bit));
  EXPECT_TRUE(bit);
}

TEST(BitStream, ZeroWidthWritesNothingAndWideFieldsHoldAt32) {
  BitStream s;
  EXPECT_TRUE(s.WriteBits(0xFF, 0));
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_TRUE(s.WriteBits(0xFFFFFFFF, 40));
  EXPECT_EQ(s.GetLength(), 32);
}

// Seven does not divide 256, so fields straddle the block edges: field 36 covers bits 252 to 258
// and field 73 covers bits 511 to 517.
TEST(BitStream, GrowsOverBlocksAndReadsBackAcrossTheirEdges) {
  BitStream s;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(s.WriteBits(static_cast<uint32_t>(i * 37), 7));
  EXPECT_EQ(s.GetLength(), 700);
  EXPECT_EQ(s.GetBlocks().size(), 3u);  // 256 bits a block
  for (int i = 0; i < 100; ++i) {
    uint32_t v = 0;
    ASSERT_TRUE(s.ReadBits(v, 7));
    // Values above 127 lose their high bits when written: i = 4 gives 148, which comes back as 20.
    EXPECT_EQ(v, static_cast<uint32_t>(i * 37) & 0x7F) << i;
  }
}

TEST(BitStream, RandomFieldsRoundTrip) {
  // The fixed seed gives the same fields on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::pair<uint32_t, int>> fields;
  BitStream s;
  for (int i = 0; i < 2000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 32);
    // Width 32 is handled apart because shifting a 32-bit 1 by 32 is undefined in C++. Other
    // values are masked to their width, since bits above it would not come back.
    const uint32_t value = bits == 32 ? random() : (random() & ((1u << bits) - 1));
    fields.emplace_back(value, bits);
    ASSERT_TRUE(s.WriteBits(value, bits));
  }
  for (const auto& [value, bits] : fields) {
    uint32_t back = 0;
    ASSERT_TRUE(s.ReadBits(back, bits));
    ASSERT_EQ(back, value) << bits;
  }
}

TEST(BitStream, CopyHasItsOwnBlocksAndStartsReadingAtZero) {
  BitStream s;
  s.WriteBits(0xDEADBEEF, 32);
  s.WriteBits(3, 2);
  uint32_t skip;
  s.ReadBits(skip, 8);
  BitStream copy(s);
  EXPECT_EQ(copy.GetLength(), 34);
  EXPECT_EQ(copy.GetReadPosition(), 0);
  // Different block addresses show a deep copy; shared blocks would let a write to one stream
  // alter the other.
  EXPECT_NE(copy.GetBlocks()[0], s.GetBlocks()[0]);
  EXPECT_EQ(Bytes(copy), Bytes(s));
  copy.WriteBit(true);
  EXPECT_EQ(s.GetLength(), 34);
}

TEST(BitStream, StreamOverBlocksKeepsLaterWritesClean) {
  // Bits past the given count are rubbish in the source block; writes after
  // them must not pick it up.
  uint8_t block[32];
  std::memset(block, 0xFF, sizeof block);
  // A5 is 1010 0101 and only the first four bits count. Writing zeros after them has to clear the
  // leftover 0101, giving A0 and not A5, and the next byte has to lose its FF.
  block[0] = 0xA5;
  const uint8_t* blocks[] = {block};
  BitStream s(blocks, 1, 4);  // 1010
  EXPECT_EQ(s.GetLength(), 4);
  s.WriteBits(0, 4);
  s.WriteBits(0, 8);
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xA0, 0x00}));

  BitStream clipped(blocks, 1, 1000);  // at most the blocks given
  EXPECT_EQ(clipped.GetLength(), 256);
}

TEST(BitStream, AppendCopiesFromTheStartAndMovesTheOthersReadPosition) {
  BitStream other;
  other.WriteBits(0x3FF, 10);
  uint32_t v;
  // Leaves the read position at the end, so the append below can deliver ten bits only by starting
  // from bit 0.
  other.ReadBits(v, 10);
  BitStream s;
  s.WriteBit(true);
  EXPECT_EQ(s.Append(other, 1000), 10);
  EXPECT_EQ(other.GetReadPosition(), 10);
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xFF, 0xE0}));

  EXPECT_EQ(s.Append(other, 4), 4);
  EXPECT_EQ(other.GetReadPosition(), 4);
  EXPECT_EQ(s.GetLength(), 15);

  // The source grows while it is being read here, so the count has to be fixed at the 15 bits
  // present at the start.
  EXPECT_EQ(s.Append(s, 1000), 15);  // to itself: the bits as they were
  EXPECT_EQ(s.GetLength(), 30);
  uint32_t first, second;
  s.SetReadPosition(0);
  s.ReadBits(first, 15);
  s.ReadBits(second, 15);
  EXPECT_EQ(first, second);
}

// Unlike Append, this copy starts at the read position and moves it on. ABC is stored as 1011 1100
// 1010; after four bits are skipped, the two copies move 1100 and then 1010. The second asks for
// 100 bits and gets the four that remain.
TEST(BitStream, CopyUnreadMovesAtMostTheCount) {
  BitStream s;
  s.WriteBits(0xABC, 12);
  uint32_t v;
  s.ReadBits(v, 4);
  BitStream other;
  other.WriteBit(false);
  ASSERT_TRUE(s.CopyUnreadTo(other, 4));
  EXPECT_EQ(s.GetReadPosition(), 8);
  EXPECT_EQ(other.GetLength(), 5);
  ASSERT_TRUE(s.CopyUnreadTo(other, 100));
  EXPECT_EQ(other.GetLength(), 9);
  EXPECT_FALSE(s.CopyUnreadTo(other, 100));  // nothing left
  EXPECT_EQ(other.GetLength(), 9);
  other.SetReadPosition(1);
  ASSERT_TRUE(other.ReadBits(v, 8));
  BitStream check;
  check.WriteBits(0xABC, 12);
  check.SetReadPosition(4);
  uint32_t expected;
  check.ReadBits(expected, 8);
  EXPECT_EQ(v, expected);
}

TEST(BitStream, ReadPositionIsClamped) {
  BitStream s;
  s.WriteBits(1, 5);
  s.SetReadPosition(99);
  EXPECT_EQ(s.GetReadPosition(), 5);
  s.SetReadPosition(-4);
  EXPECT_EQ(s.GetReadPosition(), 0);
}

TEST(BitStream, BlocksGoBackToTheSharedPool) {
  BlockPool* pool = BlockPool::GetInstance();
  ASSERT_NE(pool, nullptr);
  // The pool is shared, so the test counts from whatever is already in use and not from zero. The
  // inner scope ends before the last check so that both streams have been destroyed by then.
  const int inUse = pool->GetInUseCount();
  {
    BitStream s;
    for (int i = 0; i < 20; ++i) s.WriteBits(0, 32);  // 640 bits: 3 blocks
    EXPECT_EQ(pool->GetInUseCount(), inUse + 3);
    BitStream copy(s);
    EXPECT_EQ(pool->GetInUseCount(), inUse + 6);
  }
  EXPECT_EQ(pool->GetInUseCount(), inUse);
}

// Stands in for a real coder: it counts the calls and hands back a new copy that the caller must
// delete. Its null from Decompress lets the test see that a coder's result is passed straight
// through.
class IdentityCoder : public BitStreamCoder {
 public:
  BitStream* Compress(const BitStream& source) override {
    ++compressed;
    return new BitStream(source);
  }
  BitStream* Decompress(const BitStream&) override { return nullptr; }
  int compressed = 0;
};

TEST(BitStream, CodingGoesThroughTheInstalledCoder) {
  BitStream s;
  s.WriteBits(0x55, 8);
  {
    RecordingConsole log;
    EXPECT_EQ(s.Compress(), nullptr);
    ASSERT_EQ(log.printed.size(), 1u);
    EXPECT_EQ(log.printed[0], "?BitStream::Compress(): no coder installed");
  }
  IdentityCoder coder;
  BitStream::SetCoder(&coder);
  BitStream* coded = s.Compress();
  ASSERT_NE(coded, nullptr);
  EXPECT_EQ(Bytes(*coded), Bytes(s));
  EXPECT_EQ(coder.compressed, 1);
  EXPECT_EQ(s.Decompress(), nullptr);
  delete coded;
  // The coder is set for the class, not for one stream, and this one is a local, so it must be
  // taken out before it goes out of scope.
  BitStream::SetCoder(nullptr);
}

}  // namespace

namespace {

// The values a message holds after a series of writes, as bytes and length.
TEST(BitMessage, WritesGiveTheirBytes) {
  struct Case {
    const char* name;
    std::function<void(BitMessage&)> write;
    std::vector<uint8_t> bytes;
    int bits;
  };
  // The -9 row differs from plain truncation. The low four bits of -9 are 0111, which would read
  // as 7; the top bit of the field takes the sign instead, giving 1111, which reads as -1. -1348
  // fits in 12 bits, where it has the same pattern as ABC (4096 - 1348 = 2748).
  const Case cases[] = {
      {"101 then 0xFF in 8", [](BitMessage& m) { m.WriteBits(0x5, 3), m.WriteBits(0xFF, 8); }, {0xBF, 0xE0}, 11},
      {"0x1234 in 16", [](BitMessage& m) { m.WriteBits(0x1234, 16); }, {0x34, 0x12}, 16},
      {"0xABC in 12", [](BitMessage& m) { m.WriteBits(0xABC, 12); }, {0xBC, 0xA0}, 12},
      {"-9 in 4 keeps its sign", [](BitMessage& m) { m.WriteSigned(int32_t{-9}, 4); }, {0xF0}, 4},
      {"-1348 in 12", [](BitMessage& m) { m.WriteSigned(int32_t{-1348}, 12); }, {0xBC, 0xA0}, 12},
      {"signed 8 of 5 in 0 bits is one bit", [](BitMessage& m) { m.WriteSigned(int8_t{5}, 0); }, {0x80}, 1},
      {"unsigned 8 of 5 in 0 bits is nothing", [](BitMessage& m) { m.WriteBits(5, 0); }, {}, 0},
      {"64 bits",
       [](BitMessage& m) { m.WriteBits64(0x0102030405060708ull, 64); },
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
       64},
      {"40 of 64 bits",
       [](BitMessage& m) { m.WriteBits64(0xFFFFFF0102030405ull, 40); },
       {0x05, 0x04, 0x03, 0x02, 0x01},
       40},
      {"signed 64 of -2 in 70 bits",
       [](BitMessage& m) { m.WriteSigned(int64_t{-2}, 70); },
       {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       64},
  };
  for (const Case& c : cases) {
    BitMessage m;
    c.write(m);
    EXPECT_EQ(m.GetLength(), c.bits) << c.name;
    EXPECT_EQ(Bytes(m), c.bytes) << c.name;
  }
}

TEST(BitMessage, ReadsOfTheGoldenValues) {
  BitMessage m;
  m.WriteBits(0xABC, 12);
  uint32_t unsignedValue = 0;
  ASSERT_TRUE(m.ReadBits(unsignedValue, 12));
  EXPECT_EQ(unsignedValue, 0xABCu);
  m.SetReadPosition(0);
  int32_t signedValue = 0;
  ASSERT_TRUE(m.ReadSigned(signedValue, 12));
  EXPECT_EQ(signedValue, -1348);

  BitMessage negative;
  negative.WriteSigned(int32_t{-9}, 4);
  int8_t small = 0;
  ASSERT_TRUE(negative.ReadSigned(small, 4));
  EXPECT_EQ(small, -1);

  BitMessage wide;
  wide.WriteBit(true);
  wide.WriteSigned(int64_t{-123456789012345}, 51);
  // After one bit and a 51-bit field this value starts at bit 52, so it is not on a byte boundary.
  // The three fields use up 116 bits, and the one-bit read at the end must fail.
  wide.WriteBits64(0xFEDCBA9876543210ull, 64);
  bool bit = false;
  int64_t a = 0;
  uint64_t b = 0;
  ASSERT_TRUE(wide.ReadBit(bit));
  ASSERT_TRUE(wide.ReadSigned(a, 51));
  ASSERT_TRUE(wide.ReadBits64(b, 64));
  EXPECT_EQ(a, -123456789012345);
  EXPECT_EQ(b, 0xFEDCBA9876543210ull);
  EXPECT_FALSE(wide.ReadBits64(b, 1));
}

TEST(BitMessage, ResetModes) {
  BitMessage m;
  m.WriteBits(0xFFFFFFFF, 32);
  uint32_t v = 0;
  ASSERT_TRUE(m.ReadBits(v, 16));
  EXPECT_EQ(m.Reset(1), 1);  // read position only
  EXPECT_EQ(m.GetLength(), 32);
  EXPECT_EQ(m.GetReadPosition(), 0);
  const size_t blocks = m.GetBlocks().size();
  // Both modes empty the message but keep its storage. The first pass brings it to 64 bits and the
  // second to 32, within one 256-bit block, so the block count can be compared directly.
  for (int mode : {0, 2}) {
    m.WriteBits(0xFFFFFFFF, 32);
    EXPECT_EQ(m.Reset(mode), mode);
    EXPECT_EQ(m.GetLength(), 0);
    EXPECT_EQ(m.GetReadPosition(), 0);
    EXPECT_EQ(m.GetBlocks().size(), blocks);  // the blocks are kept
    // Writes after the reset see clean bytes.
    m.WriteBits(0, 8);
    EXPECT_EQ(Bytes(m), std::vector<uint8_t>{0x00});
    // Drops the eight bits just written, so the next mode starts from an empty message.
    m.Reset(0);
  }
}

TEST(BitMessage, AlignedByteRunsCrossBlocks) {
  std::vector<uint8_t> data(100);
  // Since 3 is odd, the 100 byte values are all different even after wrapping at 256, so a lost or
  // swapped byte shows up.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 3 + 1);
  BitMessage m;
  m.WriteBytes(data.data(), 40);
  m.WriteBytes(data.data() + 40, 60);
  EXPECT_EQ(Bytes(m), data);
  std::vector<uint8_t> back(100);
  // Blocks hold 32 bytes. The writes split at 40 and the reads at 33, so each call crosses a block
  // edge and the second of each pair starts partway into a block.
  ASSERT_TRUE(m.ReadBytes(back.data(), 33));
  ASSERT_TRUE(m.ReadBytes(back.data() + 33, 67));
  EXPECT_EQ(back, data);
}

}  // namespace
