/*
 * Checks the binary archive down to single bytes. A file holds the tagged byte, a 32-bit header
 * length, the header and then the values, with a length in front of texts and blocks; numbers are
 * little-endian. Tests write through an Archive in an inner block, whose end closes it, then
 * compare the bytes or read them through a second one. Tagged and damaged files are put together
 * by hand as byte vectors, and messages are caught with a RecordingConsole.
 */
#include "baselib/streams/archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/core/colour.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/serializable.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/math/vismatrix4x4.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

using Bytes = std::vector<uint8_t>;

// Stands at global scope because the archive's overloads name this type there; one declared in the
// unnamed namespace would be a different type. The state vector is all that the particle tests
// save and restore.
class ParticleEffect {
 public:
  std::vector<uint8_t> state;
};

namespace {

Bytes FileBytes(const std::string& path) {
  const std::string s = ReadFile(path);
  return Bytes(s.begin(), s.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Little-endian helpers for hand-written files.
void Put32(Bytes& b, uint32_t v) {
  // The low byte goes first: 0x01020304 becomes 4, 3, 2, 1.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BLFileSystem::GetInstance();
    mDevice = new FSDeviceLocal();
  }
  void TearDown() override {
    // The device goes before the file system, the reverse of the order in SetUp, where the file
    // system exists before the device is made.
    delete mDevice;
    BLFileSystem::Destroy();
  }

  std::string Path(const char* name) const { return mDir.File(name); }

  // A file of the given bytes, opened for reading; the header is checked to
  // be empty.
  bool OpenBytes(Archive& a, const Bytes& bytes, const char* name = "input.bin") {
    WriteBytes(Path(name), bytes);
    // Both start with values that an open has to overwrite, so the null and the 0 checked below
    // show that they were really set.
    uint8_t* header = reinterpret_cast<uint8_t*>(1);
    int size = -1;
    const bool ok = a.OpenRead(Path(name).c_str(), &header, &size, BLFM_READ, false);
    if (ok) {
      EXPECT_EQ(header, nullptr);
      EXPECT_EQ(size, 0);
    }
    return ok;
  }

  TempDir mDir;
  FSDeviceLocal* mDevice = nullptr;
};

TEST_F(ArchiveTest, WrittenFileStartsWithTheTaggedByteAndTheHeader) {
  {
    Archive a;
    const uint8_t header[3] = {0xAA, 0xBB, 0xCC};
    ASSERT_TRUE(a.OpenWrite(Path("a.sav").c_str(), header, 3, BLFM_WRITE));
    EXPECT_FALSE(a.IsTagged());
    EXPECT_EQ(a.Write(7), 4);
  }
  // One tagged byte, four bytes of header length, three of header and four of the int 7 make the
  // 12 bytes that both size calls report below.
  EXPECT_EQ(FileBytes(Path("a.sav")), (Bytes{0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC, 7, 0, 0, 0}));

  Archive r;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(r.OpenRead(Path("a.sav").c_str(), &header, &size, BLFM_READ, false));
  ASSERT_EQ(size, 3);
  EXPECT_EQ(header[2], 0xCC);
  // The header arrives as an array that belongs to the caller.
  delete[] header;
  int v = 0;
  EXPECT_EQ(r.Read(v), 4);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(r.GetFileSize(), 12);
  EXPECT_EQ(r.GetSize(), 12);
}

// Every value type after an empty header: what it returns and its bytes.
TEST_F(ArchiveTest, EncodingOfEachValue) {
  // The write is a function pointer, so that each case can choose its own overload of Write by the
  // type of the argument. result is the count that Write has to return, and bytes what must then
  // stand in the file.
  struct Case {
    const char* name;
    int (*write)(Archive&);
    int result;
    Bytes bytes;
  };
  // The count returned includes the length in front: "abc" gives 4 + 3 = 7. The length of a wide
  // text counts characters and not bytes, so two characters give 4 + 2 * 2 = 8. A long takes four
  // bytes in the file whatever its size in memory, and null text or data is written as a length of
  // 0.
  const Case cases[] = {
      {"char", [](Archive& a) { return a.Write('A'); }, 1, {0x41}},
      {"unsigned char", [](Archive& a) { return a.Write(static_cast<unsigned char>(200)); }, 1, {200}},
      {"bool", [](Archive& a) { return a.Write(true); }, 1, {1}},
      {"short", [](Archive& a) { return a.Write(short{-2}); }, 2, {0xFE, 0xFF}},
      {"unsigned short", [](Archive& a) { return a.Write(static_cast<unsigned short>(0x1234)); }, 2, {0x34, 0x12}},
      {"int", [](Archive& a) { return a.Write(-2); }, 4, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"unsigned int", [](Archive& a) { return a.Write(0x01020304u); }, 4, {4, 3, 2, 1}},
      {"long", [](Archive& a) { return a.Write(5L); }, 4, {5, 0, 0, 0}},
      {"float", [](Archive& a) { return a.Write(1.0f); }, 4, {0, 0, 0x80, 0x3F}},
      {"colour", [](Archive& a) { return a.Write(Colour(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4})); }, 4,
       {1, 2, 3, 4}},
      {"vector", [](Archive& a) { return a.Write(VisVector_cl(1.0f, -2.0f, 0.5f)); }, 12,
       {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F}},
      {"C string", [](Archive& a) { return a.Write("abc"); }, 7, {3, 0, 0, 0, 'a', 'b', 'c'}},
      {"null C string", [](Archive& a) { return a.Write(static_cast<const char*>(nullptr)); }, 4, {0, 0, 0, 0}},
      {"BLString", [](Archive& a) { return a.Write(BLString("xy")); }, 6, {2, 0, 0, 0, 'x', 'y'}},
      {"wide string", [](Archive& a) { return a.Write(u"h\u00e9"); }, 8, {2, 0, 0, 0, 'h', 0, 0xE9, 0}},
      {"BLWString", [](Archive& a) { return a.Write(BLWString(u"\u20ac")); }, 6, {1, 0, 0, 0, 0xAC, 0x20}},
      {"data", [](Archive& a) { return a.Write(static_cast<const void*>("\x09\x08"), 2); }, 6, {2, 0, 0, 0, 9, 8}},
      {"null data", [](Archive& a) { return a.Write(static_cast<const void*>(nullptr), 3); }, 4, {0, 0, 0, 0}},
      {"random state",
       [](Archive& a) {
         RandomGenerator g;
         for (int i = 0; i < 4; ++i) g.SetState(i, static_cast<uint32_t>(i + 1));
         return a.WriteRandomState(g);
       },
       16, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
      {"pair", [](Archive& a) { return a.WritePair(0x0000000200000001ull); }, 8, {1, 0, 0, 0, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    {
      Archive a;
      ASSERT_TRUE(a.OpenWrite(Path("e.sav").c_str(), nullptr, 0, BLFM_WRITE));
      EXPECT_EQ(c.write(a), c.result) << c.name;
    }
    // An untagged file with an empty header always begins with these five zero bytes.
    Bytes expected = {0, 0, 0, 0, 0};
    expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(FileBytes(Path("e.sav")), expected) << c.name;
  }
}

TEST_F(ArchiveTest, MatricesAndFourFloatsInMemoryOrder) {
  VisMatrix3x3_cl m3(1, 2, 3, 4, 5, 6, 7, 8, 9);
  VisMatrix4x4_cl m4;
  for (int i = 0; i < 16; ++i) m4.m[i] = static_cast<float>(i);
  const float four[4] = {0.5f, -1.0f, 2.0f, 3.5f};
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("m.sav").c_str(), nullptr, 0, BLFM_WRITE));
    EXPECT_EQ(a.Write(m3), 36);
    EXPECT_EQ(a.Write(m4), 64);
    EXPECT_EQ(a.Write(four), 16);
  }
  const Bytes bytes = FileBytes(Path("m.sav"));
  ASSERT_EQ(bytes.size(), 5u + 36 + 64 + 16);
  float f;
  std::memcpy(&f, &bytes[5 + 8 * 4], 4);
  EXPECT_EQ(f, 9.0f);  // the ninth float is m[8]
  // The second matrix begins after the 5 bytes of the start and the 36 of the first one, which
  // puts its last float at 5 + 36 + 60 = 101.
  std::memcpy(&f, &bytes[5 + 36 + 15 * 4], 4);
  EXPECT_EQ(f, 15.0f);

  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("m.sav").c_str(), nullptr, nullptr, BLFM_READ, true));
  VisMatrix3x3_cl b3;
  VisMatrix4x4_cl b4;
  float back[4];
  EXPECT_EQ(r.Read(b3), 36);
  EXPECT_EQ(r.Read(b4), 64);
  EXPECT_EQ(r.Read(back), 16);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b3.m[i], m3.m[i]);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b4.m[i], m4.m[i]);
  EXPECT_EQ(back[3], 3.5f);
}

// The same values, untagged and with a type tag before each.
Bytes Values(bool tagged) {
  Bytes b = {static_cast<uint8_t>(tagged ? 1 : 0)};
  // The tag is left out when tagged is false, so both files come from one list and cannot drift
  // apart. In the tagged form even the header has a tag, in front of its length.
  auto tag = [&](uint32_t t) {
    if (tagged) Put32(b, t);
  };
  tag(14);
  Put32(b, 2);  // header
  b.push_back('H');
  b.push_back('I');
  tag(2);
  Put32(b, 0xFFFFFF85);  // int -123
  tag(6);
  b.push_back(1);  // bool
  tag(11);
  Put16(b, 0x8000);  // short -32768
  tag(4);
  Put32(b, 5);
  for (char c : std::string("Hello")) b.push_back(static_cast<uint8_t>(c));
  tag(13);
  Put32(b, 1);
  Put16(b, 0x00E9);
  tag(1);
  Put32(b, 0x40490FDB);  // float pi
  tag(16);
  for (uint8_t c : {10, 20, 30, 40}) b.push_back(c);
  tag(14);
  Put32(b, 3);
  for (uint8_t c : {7, 8, 9}) b.push_back(c);
  return b;
}

TEST_F(ArchiveTest, TaggedFileReadsLikeItsUntaggedTwin) {
  // The same calls read both files. The archive learns from the first byte whether tags are there
  // and has to step over them itself, so the counts returned are equal too.
  for (bool tagged : {false, true}) {
    Archive a;
    WriteBytes(Path("t.sav"), Values(tagged));
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(a.OpenRead(Path("t.sav").c_str(), &header, &size, BLFM_READ, false));
    EXPECT_EQ(a.IsTagged(), tagged);
    ASSERT_EQ(size, 2);
    EXPECT_EQ(header[1], 'I');
    delete[] header;
    int i = 0;
    bool b = false;
    short s = 0;
    BLString text;
    BLWString wide;
    float f = 0;
    Colour c;
    uint8_t* data = nullptr;
    EXPECT_EQ(a.Read(i), 4);
    EXPECT_EQ(a.Read(b), 1);
    EXPECT_EQ(a.Read(s), 2);
    // A read returns the size of the content alone, 5 for the text and 2 for one wide character,
    // whereas Write also counts the four bytes of the length.
    EXPECT_EQ(a.Read(text), 5);
    EXPECT_EQ(a.Read(wide), 2);
    EXPECT_EQ(a.Read(f), 4);
    EXPECT_EQ(a.Read(c), 4);
    EXPECT_EQ(a.ReadAlloc(&data), 3);
    EXPECT_EQ(i, -123);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, -32768);
    EXPECT_EQ(text, "Hello");
    EXPECT_EQ(std::u16string(wide.c_str()), u"\u00e9");
    EXPECT_FLOAT_EQ(f, 3.14159265f);
    EXPECT_EQ(c.GetAlpha(), 40);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[2], 9);
    delete[] data;
    int end = 99;
    EXPECT_EQ(a.Read(end), 0);  // nothing left
    EXPECT_EQ(end, 99);
  }
}

TEST_F(ArchiveTest, EmptyTextsLeaveTheTargetsAsTheyWere) {
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("s.sav").c_str(), nullptr, 0, BLFM_WRITE));
    a.Write(static_cast<const char*>(nullptr));
    a.Write("");
    a.Write(static_cast<const char16_t*>(nullptr));
    a.Write(static_cast<const void*>(nullptr), 0);
  }
  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("s.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  // The address 1 is a marker that is compared and never followed. An empty text must neither
  // allocate memory nor set the pointer to null.
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(r.ReadAlloc(&text), 0);
  EXPECT_EQ(text, reinterpret_cast<char*>(1));
  BLString s("keep");
  EXPECT_EQ(r.Read(s), 0);
  EXPECT_EQ(s, "keep");
  BLWString w(u"keep");
  EXPECT_EQ(r.Read(w), 0);
  EXPECT_EQ(std::u16string(w.c_str()), u"keep");
  uint8_t* data = reinterpret_cast<uint8_t*>(1);
  EXPECT_EQ(r.ReadAlloc(&data), 0);
  EXPECT_EQ(data, reinterpret_cast<uint8_t*>(1));
}

TEST_F(ArchiveTest, CompactPositions) {
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("p.sav").c_str(), nullptr, 0, BLFM_WRITE));
    // The three numbers are cut toward zero and stored as shorts in the order z, y, x: 0.5, -3.2
    // and 10.7 become 0, -3 and 10. With z in front, the value -32768 there can mark an invalid
    // position by itself, which ends the record after two bytes instead of six.
    EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(10.7f, -3.2f, 0.5f)), 6);
    EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(-65500.0f, 12.0f, 40.0f)), 2);
    EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(1.0f, 65499.95f, 2.0f)), 2);  // within 0.1 in y
    // Beyond a short: held at +-32767, so that -32768 keeps its meaning.
    EXPECT_EQ(a.WriteCompactPosition(VisVector_cl(40000.0f, 0.0f, -32768.5f)), 6);
  }
  const Bytes expected = {0, 0, 0, 0, 0,           // tagged byte and empty header
                          0, 0, 0xFD, 0xFF, 10, 0,  // z 0, y -3, x 10
                          0x00, 0x80,               // invalid
                          0x00, 0x80,               // invalid
                          0x01, 0x80, 0, 0, 0xFF, 0x7F};
  EXPECT_EQ(FileBytes(Path("p.sav")), expected);

  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("p.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  VisVector_cl v;
  EXPECT_EQ(r.ReadCompactPosition(v), 6);
  EXPECT_EQ(v, VisVector_cl(10, -3, 0));
  EXPECT_EQ(r.ReadCompactPosition(v), 2);
  // The mark carries no coordinates, so the reader fills in one fixed vector; the 12 and 40 that
  // were written are gone.
  EXPECT_EQ(v, VisVector_cl(-65500, 65500, -65500));
  EXPECT_EQ(r.ReadCompactPosition(v), 2);
  EXPECT_EQ(r.ReadCompactPosition(v), 6);
  // The z of -32768.5 was held at -32767. Had it become -32768, the reader would have taken the
  // position for an invalid one and read its y and x as the next values.
  EXPECT_EQ(v, VisVector_cl(32767, 0, -32767));
}

TEST_F(ArchiveTest, StreamOperationsAreNotOffered) {
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("x.sav").c_str(), nullptr, 0, BLFM_WRITE));
    MemoryArchive m;
    m.Write(5);
    EXPECT_EQ(a.WriteStream(&m), 0);
    EXPECT_EQ(a.AppendStream(&m), 0);
    EXPECT_EQ(a.ReadStream(&m), 0);
  }
  // Only the tagged byte and the empty header's length are there: the three refused calls added
  // nothing, not even a length.
  EXPECT_EQ(FileBytes(Path("x.sav")).size(), 5u);
}

TEST_F(ArchiveTest, ClosedArchiveDoesNothing) {
  Archive a;
  EXPECT_EQ(a.Write(1), 0);
  EXPECT_EQ(a.Write("text"), 0);
  int v = 3;
  EXPECT_EQ(a.Read(v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(a.GetFileSize(), 0);
  EXPECT_FALSE(a.Pack());
  EXPECT_FALSE(a.OpenRead(Path("missing.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  EXPECT_FALSE(a.IsOpen());
  // A failed open still leaves the archive with the name it was asked for.
  EXPECT_EQ(BLString(a.GetName().c_str()), BLString(Path("missing.sav").c_str()));
}

TEST_F(ArchiveTest, PackStoresTheWrittenFileInThePackedForm) {
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("big.sav").c_str(), nullptr, 0, BLFM_WRITE));
    // 4000 bytes with a short repeating pattern pack well, so a stored size below 1000 shows that
    // the file really was packed.
    for (int i = 0; i < 1000; ++i) a.Write(i % 7);
    RecordingConsole log;
    EXPECT_TRUE(a.Pack());
    EXPECT_TRUE(log.printed.empty());
    // Pack also closes the archive, so the write after it returns 0 and a second Pack has no file
    // to work on.
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(a.Write(1), 0);
    EXPECT_FALSE(a.Pack());  // nothing written any more
  }
  const Bytes stored = FileBytes(Path("big.sav"));
  ASSERT_GT(stored.size(), 20u);
  EXPECT_LT(stored.size(), 1000u);
  EXPECT_EQ(stored[0], 0xD3);  // the packed form's first kind word, 0x1337C0D3

  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("big.sav").c_str(), nullptr, nullptr, BLFM_READ, true));
  // The size reported is that of the unpacked content and not of the file on disk.
  EXPECT_EQ(r.GetFileSize(), 5 + 4000);
  for (int i = 0; i < 1000; ++i) {
    int v = -1;
    ASSERT_EQ(r.Read(v), 4);
    ASSERT_EQ(v, i % 7);
  }
  EXPECT_FALSE(r.Pack());  // opened for reading
}

TEST_F(ArchiveTest, DamagedFilesAreReportedAndLeaveTargetsAlone) {
  RecordingConsole log;
  // One archive serves all the blocks. Each open starts it afresh, which also permits a new
  // message, as a damaged archive prints just one until it is opened again.
  Archive a;
  {
    Bytes b = {0, 0, 0, 0, 0, 1, 2};  // an int cut after two bytes
    ASSERT_TRUE(OpenBytes(a, b));
    int v = 5;
    EXPECT_EQ(a.Read(v), 0);
    EXPECT_EQ(v, 5);
    ASSERT_EQ(log.printed.size(), 1u);
    EXPECT_EQ(log.printed[0], "?Archive \"" + Path("input.bin") + "\": int cut off by the end of the file");
    EXPECT_EQ(a.Read(v), 0);
    EXPECT_EQ(log.printed.size(), 1u);  // one line per archive
  }
  log.printed.clear();
  {
    Bytes b = {0, 0, 0, 0, 0};
    Put32(b, 1000000);  // a string longer than the file
    // A single byte follows a length of a million, so the length has to be compared with the rest
    // of the file before the text is taken.
    b.push_back('x');
    ASSERT_TRUE(OpenBytes(a, b));
    BLString s("kept");
    EXPECT_EQ(a.Read(s), 0);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(log.Last(), "?Archive \"" + Path("input.bin") + "\": string length 1000000 beyond the end of the file");
  }
  log.printed.clear();
  {
    Bytes b = {0, 0, 0, 0, 0};
    Put32(b, 0xFFFFFFF0);  // negative
    ASSERT_TRUE(OpenBytes(a, b));
    char* text = nullptr;
    EXPECT_EQ(a.ReadAlloc(&text), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(log.Last(), "?Archive \"" + Path("input.bin") + "\": string length -16 out of range");
  }
  log.printed.clear();
  {
    // Tag 14 with the length 0 is the empty header. Tag 2 then announces an int, and no byte of it
    // follows.
    Bytes b = {1, 14, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};  // tagged, then a tag without its int
    ASSERT_TRUE(OpenBytes(a, b));
    int v = 5;
    EXPECT_EQ(a.Read(v), 0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(log.Last(), "?Archive \"" + Path("input.bin") + "\": int missing after its type tag");
  }
}

// After a damaged value nothing more is read, so that no value is taken from
// a misaligned place; opening the archive again starts afresh. A block that is
// only refused and skipped does not damage it.
TEST_F(ArchiveTest, DamageStaysUntilTheArchiveIsOpenedAgain) {
  RecordingConsole log;
  Bytes b = {0, 0, 0, 0, 0};
  Put32(b, 0x7fffffff);  // a string length out of range
  Put32(b, 7);           // then values that would read well on their own
  Put32(b, 8);
  Archive a;
  ASSERT_TRUE(OpenBytes(a, b));
  EXPECT_FALSE(a.IsDamaged());
  BLString s("kept");
  EXPECT_EQ(a.Read(s), 0);
  EXPECT_TRUE(a.IsDamaged());
  int v = 5;
  // The next four bytes hold a 7 that would read well, yet the damage blocks them and v keeps its
  // 5.
  EXPECT_EQ(a.Read(v), 0);
  EXPECT_EQ(v, 5);
  ASSERT_TRUE(OpenBytes(a, b));
  EXPECT_FALSE(a.IsDamaged());
  // The same four bytes read as a plain number are valid, since they are out of range only when
  // taken for a length. The archive stays undamaged and the 7 behind them is read from its proper
  // place.
  unsigned int length = 0;
  EXPECT_EQ(a.Read(length), 4);
  EXPECT_EQ(a.Read(v), 4);
  EXPECT_EQ(v, 7);
  // From here the archive behaves as if it had found the damage itself: the 8 that comes next is
  // not read and v keeps the 7.
  a.MarkDamaged();  // a reader that found a value wrong
  EXPECT_EQ(a.Read(v), 0);
  EXPECT_EQ(v, 7);

  Bytes skipped = {0, 0, 0, 0, 0};
  Put32(skipped, 6);
  for (uint8_t c : {1, 2, 3, 4, 5, 6}) skipped.push_back(c);
  Put32(skipped, 42);
  ASSERT_TRUE(OpenBytes(a, skipped));
  uint8_t buffer[4] = {};
  // Six bytes do not fit into four, but the length itself is good. The archive can therefore step
  // over the block exactly and go on with the 42.
  EXPECT_EQ(a.Read(static_cast<void*>(buffer), 4), 0);
  EXPECT_FALSE(a.IsDamaged());
  EXPECT_EQ(a.Read(v), 4);
  EXPECT_EQ(v, 42);
}

TEST_F(ArchiveTest, CleanEndOfFileIsNotAnError) {
  RecordingConsole log;
  Archive a;
  ASSERT_TRUE(OpenBytes(a, Bytes{0, 0, 0, 0, 0}));
  int v = 1;
  // Nothing at all is left here, which is the normal end of a file. An int that breaks off in the
  // middle, as in the test of damaged files, is what prints a line.
  EXPECT_EQ(a.Read(v), 0);
  EXPECT_TRUE(log.printed.empty());
}

TEST_F(ArchiveTest, BrokenHeadersFailTheOpen) {
  RecordingConsole log;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Each case breaks off at a later point of the open: before the tagged byte, before the length,
  // after two of its four bytes, and inside a header that promises ten bytes and has two.
  const Case cases[] = {
      {"empty", {}},
      {"only the tagged byte", {0}},
      {"cut length", {0, 3, 0}},
      {"header beyond the file", {0, 10, 0, 0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    Archive a;
    // The failed open must replace both values by null and 0, so that a caller never holds a stray
    // pointer or a size without data.
    uint8_t* header = reinterpret_cast<uint8_t*>(1);
    int size = 5;
    WriteBytes(Path("h.bin"), c.bytes);
    EXPECT_FALSE(a.OpenRead(Path("h.bin").c_str(), &header, &size, BLFM_READ, false)) << c.name;
    EXPECT_FALSE(a.IsOpen()) << c.name;
    EXPECT_EQ(header, nullptr) << c.name;
    EXPECT_EQ(size, 0) << c.name;
  }
  // Each of the four failed opens prints one line.
  EXPECT_EQ(log.printed.size(), 4u);
}

TEST_F(ArchiveTest, BlockLongerThanTheCallersBufferIsRefusedAndSkipped) {
  Bytes b = {0, 0, 0, 0, 0};
  Put32(b, 6);
  for (uint8_t c : {1, 2, 3, 4, 5, 6}) b.push_back(c);
  Put32(b, 2);
  b.push_back(7);
  b.push_back(8);
  RecordingConsole log;
  Archive a;
  ASSERT_TRUE(OpenBytes(a, b));
  uint8_t buffer[4] = {0, 0, 0, 0};
  EXPECT_EQ(a.Read(static_cast<void*>(buffer), 4), 0);
  // A refused block is not copied in part; even the first four bytes, which would fit, stay out of
  // the buffer.
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(log.Last(),
            "?Archive \"" + Path("input.bin") + "\": data block of 6 bytes does not fit the buffer of 4 bytes");
  // The next read begins directly behind the six skipped bytes. It returns the 2 bytes of the
  // block and not the 4 of the buffer.
  EXPECT_EQ(a.Read(static_cast<void*>(buffer), 4), 2);
  EXPECT_EQ(buffer[1], 8);
}

TEST_F(ArchiveTest, ParticleEffectsGoThroughTheParticleSystem) {
  ParticleEffect effect;
  effect.state = {5, 6, 7};
  RecordingConsole log;
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("fx.sav").c_str(), nullptr, 0, BLFM_WRITE));
    // A null effect writes nothing at all, while a real effect without a particle system still
    // writes a length of 0, so that a reader finds a block in its place.
    EXPECT_EQ(a.Write(static_cast<ParticleEffect*>(nullptr)), 0);
    EXPECT_EQ(a.Write(&effect), 4);  // no particle system: an empty block
    EXPECT_FALSE(log.printed.empty());
    // The first function fills a buffer of kScratchSize bytes and returns how many it used; the
    // second gets the stored bytes and their length back.
    Archive::SetParticleStateFunctions({[](ParticleEffect* e, uint8_t* buffer, int capacity) {
                                          EXPECT_EQ(capacity, Archive::kScratchSize);
                                          std::memcpy(buffer, e->state.data(), e->state.size());
                                          return static_cast<int>(e->state.size());
                                        },
                                        [](ParticleEffect* e, const uint8_t* buffer, int length) {
                                          e->state.assign(buffer, buffer + length);
                                          return length;
                                        }});
    EXPECT_EQ(a.Write(&effect), 7);
  }
  // The five bytes of the start are followed by four for the empty block, then by the length 3 and
  // the three bytes of state. The null effect has left no trace.
  EXPECT_EQ(FileBytes(Path("fx.sav")), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 5, 6, 7}));
  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("fx.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  ParticleEffect back;
  back.state = {1};
  EXPECT_EQ(r.Read(&back), 0);  // the empty block
  // The load function would have replaced the state by an empty one, so the 1 still being there
  // shows that it is not called for an empty block.
  EXPECT_EQ(back.state, std::vector<uint8_t>{1});
  EXPECT_EQ(r.Read(&back), 3);
  EXPECT_EQ(back.state, (std::vector<uint8_t>{5, 6, 7}));
  // The functions are static and would stay in force for the tests that follow, so they are taken
  // out again.
  Archive::SetParticleStateFunctions({nullptr, nullptr});
}

TEST_F(ArchiveTest, OversizedParticleStateIsRefused) {
  Bytes b = {0, 0, 0, 0, 0};
  Put32(b, Archive::kScratchSize + 1);
  // The block is complete in the file and just one byte larger than the scratch buffer, so its
  // size is the only reason to refuse it. The 42 behind it shows whether the skip ended at the
  // right place.
  b.resize(b.size() + Archive::kScratchSize + 1, 0);
  Put32(b, 42);
  RecordingConsole log;
  Archive::SetParticleStateFunctions({nullptr, [](ParticleEffect*, const uint8_t*, int length) { return length; }});
  Archive a;
  ASSERT_TRUE(OpenBytes(a, b));
  ParticleEffect effect;
  EXPECT_EQ(a.Read(&effect), 0);
  EXPECT_EQ(log.Last(), "?Archive \"" + Path("input.bin") + "\": particle effect state of 250001 bytes is too large");
  int after = 0;
  EXPECT_EQ(a.Read(after), 4);  // the block was skipped
  EXPECT_EQ(after, 42);
  Archive::SetParticleStateFunctions({nullptr, nullptr});
}

TEST_F(ArchiveTest, DictionaryThroughAFileArchive) {
  StreamStringDictionary writer;
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("d.sav").c_str(), nullptr, 0, BLFM_WRITE));
    writer.Write(a, "Hose");
    // Names match without regard to case, so this one is stored as the index of the first and not
    // as a new literal.
    writer.Write(a, "hose");
  }
  // 1 + 4 + 1 bytes for the literal, then 1 + 4 for the index.
  EXPECT_EQ(FileBytes(Path("d.sav")), (Bytes{0, 0, 0, 0, 0, 1, 'H', 'o', 's', 'e', 0, 0, 0, 0, 0, 0}));
  StreamStringDictionary reader;
  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("d.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  BLString s;
  ASSERT_TRUE(reader.Read(r, s));
  ASSERT_TRUE(reader.Read(r, s));
  // The second read gives the spelling that was written first; the lower-case form is lost on the
  // way.
  EXPECT_EQ(std::string(s.c_str()), "Hose");
}

TEST_F(ArchiveTest, LargeBlocksAndSmallValuesKeepTheirOrder) {
  // The large block stands between many small values and a last one. If blocks took another way to
  // the file than ints do, a mistake in the order would show here.
  std::vector<uint8_t> block(100000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("l.sav").c_str(), nullptr, 0, BLFM_WRITE));
    for (int i = 0; i < 20000; ++i) a.Write(i);
    // The archive is still open for writing, and its size already counts all 20000 ints.
    EXPECT_EQ(a.GetFileSize(), 5 + 80000);  // what is written so far
    EXPECT_EQ(a.Write(static_cast<const void*>(block.data()), static_cast<int>(block.size())), 100004);
    a.Write(-1);
  }
  Archive r;
  ASSERT_TRUE(r.OpenRead(Path("l.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
  EXPECT_EQ(r.GetFileSize(), 5 + 80000 + 100004 + 4);
  for (int i = 0; i < 20000; ++i) {
    int v = 0;
    ASSERT_EQ(r.Read(v), 4);
    ASSERT_EQ(v, i);
  }
  uint8_t* back = nullptr;
  ASSERT_EQ(r.ReadAlloc(&back), 100000);
  EXPECT_EQ(std::memcmp(back, block.data(), block.size()), 0);
  delete[] back;
  int last = 0;
  EXPECT_EQ(r.Read(last), 4);
  EXPECT_EQ(last, -1);
}

// A saved class as the world's classes write themselves: its version first.
class Marker : public Serializable {
 public:
  static constexpr int kVersion = 3;

  bool SerializeTo(Archive& archive) override {
    // The first write that returns 0 ends the chain, so nothing is written behind a failed value.
    return archive.Write(kVersion) != 0 && archive.Write(mName) != 0 && archive.Write(mCount) != 0;
  }
  bool SerializeFrom(Archive& archive) override {
    int version = 0;
    // The version is checked before anything else is read, because what follows it is laid out by
    // that version.
    if (archive.Read(version) == 0 || version != kVersion) return false;
    // Name and count go into locals first, and the members are set after both have been read. A
    // stream that ends early therefore cannot leave a half-loaded object.
    BLString name;
    int count = 0;
    if (archive.Read(name) == 0 || archive.Read(count) == 0) return false;
    mName = name;
    mCount = count;
    return true;
  }

  BLString mName;
  int mCount = 0;
};

TEST_F(ArchiveTest, SerializableObjectsTravelThroughAFileAndFailOnAnotherVersion) {
  Marker out;
  out.mName = "Hydrant 7";
  out.mCount = 42;
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("marker.sav").c_str(), nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(out.SerializeTo(a));
  }
  uint8_t* header = nullptr;
  int size = 0;
  {
    Archive a;
    ASSERT_TRUE(a.OpenRead(Path("marker.sav").c_str(), &header, &size, BLFM_READ, false));
    Marker in;
    ASSERT_TRUE(in.SerializeFrom(a));
    EXPECT_EQ(in.mName, "Hydrant 7");
    EXPECT_EQ(in.mCount, 42);
    // The root interface keeps no pointer.
    EXPECT_FALSE(in.Bind(&in));
  }
  // Another version, or a stream that ends early, leaves the object as it was.
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("old.sav").c_str(), nullptr, 0, BLFM_WRITE));
    // A complete and well-formed object follows this number, so the load can fail on nothing but
    // the version 2 in place of 3.
    a.Write(2);
    a.Write(BLString("x"));
    a.Write(1);
  }
  {
    Archive a;
    ASSERT_TRUE(a.OpenWrite(Path("cut.sav").c_str(), nullptr, 0, BLFM_WRITE));
    // Here the version is right and the name is there, but the count is missing, so the load gets
    // as far as its last read.
    a.Write(Marker::kVersion);
    a.Write(BLString("name"));
  }
  for (const char* name : {"old.sav", "cut.sav"}) {
    Archive a;
    ASSERT_TRUE(a.OpenRead(Path(name).c_str(), &header, &size, BLFM_READ, false)) << name;
    Marker m;
    // 5 is neither the default 0 nor the 1 stored in old.sav, so a change by the failed load would
    // be seen.
    m.mCount = 5;
    EXPECT_FALSE(m.SerializeFrom(a)) << name;
    EXPECT_EQ(m.mCount, 5) << name;
  }
}

TEST_F(ArchiveTest, VersionIsTheOwnersAndNeverWritten) {
  Archive a;
  EXPECT_EQ(a.GetVersion(), 0);
  // The version is set before the open and has to survive it, since opening does not reset this
  // number.
  a.SetVersion(280);
  ASSERT_TRUE(a.OpenWrite(Path("v.sav").c_str(), nullptr, 0, BLFM_WRITE));
  EXPECT_EQ(a.GetVersion(), 280);
}

}  // namespace
