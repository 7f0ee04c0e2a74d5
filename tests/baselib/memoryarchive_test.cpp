/*
 * Writes values into a MemoryArchive, checks the exact bits and bytes, and reads them back. Values
 * lie one after another at bit positions with no type marks, so each test reads in the order it
 * wrote. Writing appends at the end while a separate read position moves forward, which lets one
 * archive serve both directions. The return values differ by kind: many calls report bits, texts
 * and blocks leave out their 32-bit count, and index reads report 1 or 0. Reads that do not fit
 * must leave the position where it was.
 */
#include "baselib/streams/memoryarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "baselib/streams/bitstream.h"
#include "baselib/streams/blockpool.h"
#include "baselib/core/colour.h"
#include "baselib/core/randomgenerator.h"
#include "engine/math/vismatrix4x4.h"
#include "tests/support/recordingconsole.h"

namespace {

// The size is in bits and is rounded up to whole bytes: 41 bits give (41 + 7) / 8 = 6. Taking the
// bytes does not move the read position, so tests can still read the values afterwards.
std::vector<uint8_t> Data(MemoryArchive& a) {
  std::vector<uint8_t> out((a.GetSize() + 7) / 8);
  a.GetData(out.data());
  return out;
}

TEST(MemoryArchive, BoolCharIntMakeFortyOneBits) {
  MemoryArchive a;
  EXPECT_EQ(a.Write(true), 1);
  EXPECT_EQ(a.Write('A'), 8);
  EXPECT_EQ(a.Write(0x12345678), 32);
  EXPECT_EQ(a.GetSize(), 41);
  // The leading 1 bit shifts everything by one: 1 followed by 0x41 (01000001) gives 10100000, or
  // 0xA0, with one bit left over. The int follows with its lowest byte first, so 0x78 lands in
  // 0xBC. The last byte holds one data bit and seven zero filler bits.
  EXPECT_EQ(Data(a), (std::vector<uint8_t>{0xA0, 0xBC, 0x2B, 0x1A, 0x09, 0x00}));

  bool b = false;
  char c = 0;
  int i = 0;
  EXPECT_EQ(a.Read(b), 1);
  EXPECT_EQ(a.Read(c), 8);
  EXPECT_EQ(a.Read(i), 32);
  EXPECT_TRUE(b);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(i, 0x12345678);
}

// Each value alone in a fresh archive: the bits it returns and the bytes.
TEST(MemoryArchive, EncodingOfEachValue) {
  // One row of the table. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    int (*write)(MemoryArchive&);
    // What the call returns, which for texts and data blocks is the content without its count:
    // "abc" returns 24 although 56 bits are written.
    int bits;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"short", [](MemoryArchive& a) { return a.Write(short{-2}); }, 16, {0xFE, 0xFF}},
      {"unsigned short", [](MemoryArchive& a) { return a.Write(static_cast<unsigned short>(0xBEEF)); }, 16, {0xEF, 0xBE}},
      {"unsigned char", [](MemoryArchive& a) { return a.Write(static_cast<unsigned char>(200)); }, 8, {200}},
      {"char", [](MemoryArchive& a) { return a.Write(static_cast<char>(-1)); }, 8, {0xFF}},
      {"float", [](MemoryArchive& a) { return a.Write(1.0f); }, 32, {0x00, 0x00, 0x80, 0x3F}},
      {"long", [](MemoryArchive& a) { return a.Write(-2L); }, 32, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"unsigned int", [](MemoryArchive& a) { return a.Write(0x01020304u); }, 32, {0x04, 0x03, 0x02, 0x01}},
      {"colour", [](MemoryArchive& a) { return a.Write(Colour(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4})); }, 32,
       {1, 2, 3, 4}},
      {"vector", [](MemoryArchive& a) { return a.Write(VisVector_cl(1.0f, -2.0f, 0.5f)); }, 96,
       {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F}},
      {"C string", [](MemoryArchive& a) { return a.Write("abc"); }, 24, {3, 0, 0, 0, 'a', 'b', 'c'}},
      {"empty C string", [](MemoryArchive& a) { return a.Write(""); }, 0, {0, 0, 0, 0}},
      {"null C string", [](MemoryArchive& a) { return a.Write(static_cast<const char*>(nullptr)); }, 0, {0, 0, 0, 0}},
      {"wide string", [](MemoryArchive& a) { return a.Write(u"h\u00e9"); }, 32, {2, 0, 0, 0, 'h', 0, 0xE9, 0}},
      {"BLString", [](MemoryArchive& a) { return a.Write(BLString("xy")); }, 16, {2, 0, 0, 0, 'x', 'y'}},
      {"data", [](MemoryArchive& a) { return a.Write(static_cast<const void*>("\x01\x02"), 2); }, 16, {2, 0, 0, 0, 1, 2}},
      {"null data", [](MemoryArchive& a) { return a.Write(static_cast<const void*>(nullptr), 5); }, 0, {0, 0, 0, 0}},
      {"index -1", [](MemoryArchive& a) { return a.WriteIndex(-1, 5); }, 5, {0x00}},
      {"index 6", [](MemoryArchive& a) { return a.WriteIndex(6, 5); }, 5, {0x38}},  // 7 in 5 bits: 00111
  };
  for (const Case& c : cases) {
    // A new archive for each row, so that every value starts at bit 0 and the expected bytes do
    // not depend on the row before.
    MemoryArchive a;
    EXPECT_EQ(c.write(a), c.bits) << c.name;
    EXPECT_EQ(Data(a), c.bytes) << c.name;
  }
}

TEST(MemoryArchive, MatricesAndFourFloatsKeepTheirBits) {
  MemoryArchive a;
  VisMatrix3x3_cl m3(1, 2, 3, 4, 5, 6, 7, 8, -9.5f);
  VisMatrix4x4_cl m4;
  for (int i = 0; i < 16; ++i) m4.m[i] = static_cast<float>(i) * 0.25f;
  const float four[4] = {0.1f, -0.0f, 3e38f, 1e-30f};
  EXPECT_EQ(a.Write(m3), 288);
  EXPECT_EQ(a.Write(m4), 512);
  EXPECT_EQ(a.Write(four), 128);
  // 9, 16 and 4 floats of 32 bits: 288 + 512 + 128.
  EXPECT_EQ(a.GetSize(), 928);

  VisMatrix3x3_cl r3;
  VisMatrix4x4_cl r4;
  float back[4] = {};
  EXPECT_EQ(a.Read(r3), 288);
  EXPECT_EQ(a.Read(r4), 512);
  EXPECT_EQ(a.Read(back), 128);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r3.m[i], m3.m[i]);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r4.m[i], m4.m[i]);
  // Compared as bytes, because == would accept 0.0 in place of -0.0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(&back[i], &four[i], 4), 0);
}

TEST(MemoryArchive, ReadsThatDoNotFitLeaveTargetAndPositionAlone) {
  MemoryArchive a;
  // One bit fewer than an int needs. The int, the vector and the colour must all fail without
  // using up bits, so that the short at the end still finds its 16.
  a.GetStream()->WriteBits(0x7FFFFFFF, 31);
  int i = 77;
  EXPECT_EQ(a.Read(i), 0);
  EXPECT_EQ(i, 77);
  VisVector_cl v(1, 2, 3);
  EXPECT_EQ(a.Read(v), 0);
  EXPECT_EQ(v, VisVector_cl(1, 2, 3));
  Colour c(uint8_t{9}, uint8_t{9}, uint8_t{9}, uint8_t{9});
  EXPECT_EQ(a.Read(c), 0);
  EXPECT_EQ(c.GetRed(), 9);
  EXPECT_EQ(a.GetStream()->GetReadPosition(), 0);
  short s = 0;
  EXPECT_EQ(a.Read(s), 16);
}

TEST(MemoryArchive, StringsRoundTrip) {
  MemoryArchive a;
  a.Write("Feuerwehr");
  a.Write(BLWString(u"Stra\u00dfe"));
  a.Write("");
  a.Write(static_cast<const char*>(nullptr));
  BLString s("old");
  BLWString w;
  EXPECT_GT(a.Read(s), 0);
  EXPECT_EQ(s, "Feuerwehr");
  EXPECT_GT(a.Read(w), 0);
  EXPECT_EQ(std::u16string(w.c_str()), u"Stra\u00dfe");
  EXPECT_GT(a.Read(s), 0);  // an empty text is a success
  EXPECT_STREQ(s.c_str(), "");
  char* text = nullptr;
  // For a text, 0 means an empty string, which is still allocated and must be freed with delete[].
  // Failure is -1, as the next test shows.
  EXPECT_EQ(a.ReadAlloc(&text), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  delete[] text;
  // Nothing is left, so the null pointer was written as a complete empty text.
  EXPECT_EQ(a.GetStream()->GetRemaining(), 0);
}

TEST(MemoryArchive, CountsBeyondTheMessageAreRefusedBeforeAllocating) {
  MemoryArchive a;
  a.Write(0xFFFFFFFFu);  // announces four billion characters
  a.Write('x');
  RecordingConsole log;
  BLString s("kept");
  EXPECT_EQ(a.Read(s), 0);
  EXPECT_EQ(s, "kept");
  // The address 1 is only a marker and is not dereferenced. It shows whether a failed call touches
  // the pointer: the text version leaves it alone, the data version sets it to null.
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(a.ReadAlloc(&text), -1);
  EXPECT_EQ(text, reinterpret_cast<char*>(1));
  char16_t* wide = nullptr;
  EXPECT_EQ(a.ReadAlloc(&wide), -1);
  uint8_t* data = reinterpret_cast<uint8_t*>(1);
  EXPECT_EQ(a.ReadAlloc(&data), 0);
  EXPECT_EQ(data, nullptr);
  MemoryArchive target;
  EXPECT_EQ(a.ReadStream(&target), 0);
  EXPECT_EQ(target.GetSize(), 0);
  EXPECT_EQ(a.GetStream()->GetReadPosition(), 0);  // nothing consumed
  ASSERT_FALSE(log.printed.empty());
  // The archive holds 40 bits. The count takes 32 of them, which leaves the 8 of the message.
  EXPECT_EQ(log.printed[0], "?MemoryArchive: string of 4294967295 units announced, only 8 bits left in the message");
  unsigned int count = 0;
  EXPECT_EQ(a.Read(count), 32);
}

TEST(MemoryArchive, DataBlocks) {
  MemoryArchive a;
  a.Write(static_cast<const void*>("\xAA\xBB\xCC"), 3);
  a.Write(static_cast<const void*>(nullptr), 0);
  uint8_t* data = nullptr;
  ASSERT_EQ(a.ReadAlloc(&data), 24);
  EXPECT_EQ(data[0], 0xAA);
  EXPECT_EQ(data[2], 0xCC);
  delete[] data;
  data = reinterpret_cast<uint8_t*>(1);
  EXPECT_EQ(a.ReadAlloc(&data), 0);  // a count of 0 is a failure here
  EXPECT_EQ(data, nullptr);
  uint8_t buffer[4];
  EXPECT_EQ(a.Read(static_cast<void*>(buffer), 4), 0);  // not offered by memory archives
}

TEST(MemoryArchive, IndexMinusOneTravelsAsZero) {
  MemoryArchive a;
  a.WriteIndex(-1, 5);
  // Indices are stored plus one, so 30 becomes 31, the largest value 5 bits can hold.
  a.WriteIndex(30, 5);
  int v = 5;
  EXPECT_EQ(a.ReadIndex(v, 5), 1);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(a.ReadIndex(v, 5), 1);
  EXPECT_EQ(v, 30);
  // All ten bits have been read, so this fails and the target keeps its 30.
  EXPECT_EQ(a.ReadIndex(v, 5), 0);
  EXPECT_EQ(v, 30);
}

TEST(MemoryArchive, StreamsInsideStreams) {
  MemoryArchive inner;
  inner.GetStream()->WriteBits(0x2AB, 10);
  MemoryArchive outer;
  outer.Write(true);
  EXPECT_EQ(outer.WriteStream(&inner), 10);
  // WriteStream puts a 32-bit count before the ten bits. AppendStream adds the bare bits, which
  // gives 43 + 10 = 53.
  EXPECT_EQ(outer.GetSize(), 1 + 32 + 10);
  EXPECT_EQ(outer.AppendStream(&inner), 10);
  EXPECT_EQ(outer.GetSize(), 53);
  EXPECT_EQ(outer.WriteStream(nullptr), 0);

  bool flag;
  outer.Read(flag);
  MemoryArchive target;
  EXPECT_EQ(outer.ReadStream(&target), 10);
  EXPECT_EQ(target.GetSize(), 10);
  uint32_t bits = 0;
  ASSERT_TRUE(target.GetStream()->ReadBits(bits, 10));
  EXPECT_EQ(bits, 0x2ABu);
  // ReadStream took exactly its ten bits, so the reader now stands on the appended copy.
  ASSERT_TRUE(outer.GetStream()->ReadBits(bits, 10));
  EXPECT_EQ(bits, 0x2ABu);

  MemoryArchive empty;
  MemoryArchive holder;
  holder.WriteStream(&empty);
  EXPECT_EQ(holder.ReadStream(&target), 0);  // a count of 0
}

TEST(MemoryArchive, NestedPayloadThroughBytes) {
  // A payload goes out as whole bytes and comes back as 8 x the byte count bits.
  MemoryArchive payload;
  payload.Write(short{1234});
  payload.Write(true);
  std::vector<uint8_t> bytes = Data(payload);
  // 16 + 1 = 17 bits fill three bytes, the last with seven filler bits.
  ASSERT_EQ(bytes.size(), 3u);

  MemoryArchive outer;
  outer.Write(static_cast<const void*>(bytes.data()), static_cast<int>(bytes.size()));
  uint8_t* back = nullptr;
  const int bits = outer.ReadAlloc(&back);
  ASSERT_EQ(bits, 24);
  MemoryArchive received;
  received.SetData(back, bits);
  // The bytes are freed before the first read, so SetData must have copied them.
  delete[] back;
  short s = 0;
  bool b = false;
  EXPECT_EQ(received.Read(s), 16);
  EXPECT_EQ(received.Read(b), 1);
  EXPECT_EQ(s, 1234);
  EXPECT_TRUE(b);
  short filler;
  // 24 - 17 leaves seven bits, too few for a short.
  EXPECT_EQ(received.Read(filler), 0);  // the reader stops in the filler bits
}

TEST(MemoryArchive, SetDataAppendsAcrossBlocks) {
  std::vector<uint8_t> bytes(70);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 3 + 1);
  MemoryArchive a;
  // This single bit puts all the following bytes off the byte boundary.
  a.Write(true);
  // 560 - 3 = 557 bits. The last byte arrives with five bits only, so the loop below compares 69
  // bytes.
  a.SetData(bytes.data(), 8 * 70 - 3);
  EXPECT_EQ(a.GetSize(), 1 + 557);
  bool flag;
  a.Read(flag);
  for (int i = 0; i < 69; ++i) {
    unsigned char c;
    ASSERT_EQ(a.Read(c), 8);
    EXPECT_EQ(c, bytes[i]) << i;
  }
  // Null data or a bit count of 0 appends nothing.
  a.SetData(nullptr, 8);
  a.SetData(bytes.data(), 0);
  EXPECT_EQ(a.GetSize(), 558);
}

TEST(MemoryArchive, CopyOfAStreamReadsFromTheStart) {
  BitStream s;
  s.WriteBits(0xCAFE, 16);
  uint32_t skip;
  // Moves the reader of the source by a byte. The archive made from it must still deliver all 16
  // bits.
  s.ReadBits(skip, 8);
  MemoryArchive a(s);
  unsigned short v = 0;
  EXPECT_EQ(a.Read(v), 16);
  EXPECT_EQ(v, 0xCAFE);
}

TEST(MemoryArchive, CompactPositionRandomStateAndPair) {
  MemoryArchive a;
  EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(10.7f, -3.2f, 0.5f)), 48);
  // Three 16-bit integers, z first and x last, with the fraction cut towards zero: 0.5 becomes 0,
  // -3.2 becomes -3 (FD FF) and 10.7 becomes 10.
  EXPECT_EQ(Data(a), (std::vector<uint8_t>{0x00, 0x00, 0xFD, 0xFF, 0x0A, 0x00}));
  // This position takes 16 bits, so 12 and 40 are not sent. Reading it gives a fixed vector
  // instead of the one written.
  EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(-65500.0f, 12.0f, 40.0f)), 16);
  EXPECT_EQ(a.GetSize(), 64);
  VisVector_cl v;
  EXPECT_EQ(a.ReadCompactPosition(v), 48);
  EXPECT_EQ(v, VisVector_cl(10, -3, 0));
  EXPECT_EQ(a.ReadCompactPosition(v), 16);
  EXPECT_EQ(v, VisVector_cl(-65500.0f, 65500.0f, -65500.0f));

  RandomGenerator g;
  g.Seed(99);
  // One step beyond the seed, so the state read back is one reached by running the generator.
  g.Next();
  a.WriteRandomState(g);
  a.WritePair(0x0123456789ABCDEFull);
  RandomGenerator h;
  EXPECT_EQ(a.ReadRandomState(h), 128);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.GetState(i), g.GetState(i));
  uint64_t pair = 0;
  EXPECT_EQ(a.ReadPair(pair), 64);
  EXPECT_EQ(pair, 0x0123456789ABCDEFull);
}

TEST(MemoryArchive, FileOperationsDoNothing) {
  MemoryArchive a;
  // Opening reports success although no file is involved, so a true here says nothing about
  // whether one exists.
  EXPECT_TRUE(a.OpenRead(u"x", nullptr, nullptr, 0, false));
  EXPECT_TRUE(a.OpenWrite("x", nullptr, 0, 1));
  EXPECT_FALSE(a.Pack());
  EXPECT_EQ(a.Write(static_cast<ParticleEffect*>(nullptr)), 0);
  EXPECT_EQ(a.GetSize(), 0);
}

// A coder that inverts every bit. Doing it twice restores the input, so one function serves both
// directions.
class NegatingCoder : public BitStreamCoder {
 public:
  BitStream* Compress(const BitStream& source) override { return Flip(source); }
  BitStream* Decompress(const BitStream& source) override { return Flip(source); }
  static BitStream* Flip(const BitStream& source) {
    // Reading moves a stream's position and the source is const, so a copy is read.
    BitStream copy(source);
    auto* out = new BitStream();
    uint32_t bit;
    while (copy.ReadBits(bit, 1)) out->WriteBits(bit ^ 1u, 1);
    return out;
  }
};

TEST(MemoryArchive, CompressReplacesTheStreamOnlyWhenTheCoderSucceeds) {
  MemoryArchive a;
  a.Write(static_cast<unsigned char>(0x0F));
  {
    RecordingConsole log;
    // No coder is set yet, so this fails, and the content and the coded state must stay as they
    // were.
    EXPECT_FALSE(a.Compress());
  }
  EXPECT_FALSE(a.IsCoded());
  EXPECT_EQ(Data(a), std::vector<uint8_t>{0x0F});

  NegatingCoder coder;
  BitStream::SetCoder(&coder);
  EXPECT_TRUE(a.Compress());
  EXPECT_TRUE(a.IsCoded());
  EXPECT_EQ(Data(a), std::vector<uint8_t>{0xF0});
  EXPECT_TRUE(a.Decompress());
  unsigned char c = 0;
  EXPECT_EQ(a.Read(c), 8);
  EXPECT_EQ(c, 0x0F);
  // The coder is shared by all streams and this one is a local object, so it must be unset before
  // the test returns.
  BitStream::SetCoder(nullptr);
}

TEST(MemoryArchive, ReleasesItsBlocks) {
  BlockPool* pool = BlockPool::GetInstance();
  // The pool is shared by the whole process, so the test compares with the count at its start and
  // not with zero.
  const int inUse = pool->GetInUseCount();
  {
    MemoryArchive a;
    for (int i = 0; i < 100; ++i) a.Write(i);
    EXPECT_GT(pool->GetInUseCount(), inUse);
  }
  EXPECT_EQ(pool->GetInUseCount(), inUse);
}

}  // namespace
