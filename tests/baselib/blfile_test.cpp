// File objects over the local device: the packed, transformed and combined
// forms with their header, seeks, line and string reads, damaged input.
#include "baselib/filesystem/blfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "baselib/filesystem/blfilevector.h"
#include "fsfixture.h"

namespace {

// Bytes that do not pack well, from a fixed seed.
std::string Noise(size_t n, uint32_t seed) {
  // One step of a linear congruential generator per byte; the unsigned product wraps modulo 2^32,
  // so the same length and seed give the same text everywhere.
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly: with an odd
    // factor and an odd addend the lowest bit just alternates, which would pack well.
    s[i] = static_cast<char>(seed >> 24);
  }
  return s;
}

// Builds the word from its highest byte down, so the stored order is little-endian: bytes 02 00 00
// 00 give 2. The cast to uint8_t keeps a char above 0x7f from being sign-extended over the other
// bytes. The caller makes sure that four bytes follow the offset.
uint32_t WordAt(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
  return v;
}

// The result is cut to the count that Read reports, so a short read shows as a shorter string and
// a refused one as an empty string. The error flag has to be checked separately.
std::string ReadN(BLFile* file, int32_t n) {
  std::string s(static_cast<size_t>(n), '\0');
  const int32_t got = file->Read(s.data(), n);
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}

class BLFileTest : public FSFixture {};

// Three writes of very different size and content go into one packed stream, then the 20 header
// bytes are checked word by word.
TEST_F(BLFileTest, PackedFileOfThreeWritesReadsBackAndStoresItsSize) {
  const std::string a = "first piece of text, first piece of text. ";
  const std::string b = Noise(200000, 7);  // more than one 64 KiB block out of one write
  const std::string c(100000, 'z');
  BLFile* file = fs()->Open(u"packed.bin", BLFM_WRITE, true, BLFF_PACKED);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->IsPacked());
  EXPECT_EQ(file->Write(a.data(), static_cast<int32_t>(a.size())), static_cast<int32_t>(a.size()));
  EXPECT_EQ(file->Write(b.data(), static_cast<int32_t>(b.size())), static_cast<int32_t>(b.size()));
  EXPECT_EQ(file->Write(c.data(), static_cast<int32_t>(c.size())), static_cast<int32_t>(c.size()));
  EXPECT_FALSE(file->HasError());
  fs()->Close(file);
  // Close takes the caller's pointer by reference and clears it, so the variable can be reused for
  // the next Open.
  EXPECT_EQ(file, nullptr);

  const std::string stored = Get("packed.bin");
  // An ASSERT, because WordAt below indexes up to byte 19 without a check of its own.
  ASSERT_GE(stored.size(), 20u);
  EXPECT_EQ(WordAt(stored, 0), BLFile::kKindWord1);
  EXPECT_EQ(WordAt(stored, 4), 1u);
  // The third word is the unpacked length: 42 + 200000 + 100000 = 300042.
  EXPECT_EQ(WordAt(stored, 8), a.size() + b.size() + c.size());
  EXPECT_EQ(WordAt(stored, 12), 0u);
  EXPECT_EQ(WordAt(stored, 16), BLFile::kKindWord2);
  // The noise hardly shrinks, but the 100000 equal letters pack to almost nothing, which more than
  // pays for the header.
  EXPECT_LT(stored.size(), a.size() + b.size() + c.size());
  EXPECT_EQ(ReadAllOf(u"packed.bin"), a + b + c);
}

// Round trips of every form, with seeks forwards and backwards, absolute and
// relative, compared with the plain content.
TEST_F(BLFileTest, EveryFormRoundTripsWithSeeks) {
  // 220004 bytes: the noise alone covers more than two 64 KiB blocks, the run of 'q' gives a
  // pattern to search for in the stored bytes, and the tail marks the very end.
  const std::string content = Noise(150000, 3) + std::string(70000, 'q') + "tail";
  const int32_t size = static_cast<int32_t>(content.size());
  for (uint32_t kind : std::vector<uint32_t>{0u, BLFF_PACKED, BLFF_TRANSFORMED, BLFF_PACKED | BLFF_TRANSFORMED}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(WriteThrough(u"form.dat", content, BLFM_WRITE, kind));
    const std::string stored = Get("form.dat");
    if (kind == 0) {
      // The plain form has no header at all, so the stored bytes are the content itself.
      EXPECT_EQ(stored, content);
    } else {
      EXPECT_EQ(WordAt(stored, 4), kind);
      EXPECT_EQ(stored.find("qqqqqqqq"), std::string::npos);  // neither plain nor plainly packed
    }
    // No form is passed here; the reader has to find it in the header, which the two flag checks
    // below confirm.
    BLFile* file = fs()->Open(u"form.dat", BLFM_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->IsPacked(), (kind & BLFF_PACKED) != 0);
    EXPECT_EQ(file->IsTransformed(), (kind & BLFF_TRANSFORMED) != 0);
    // The size is that of the content, without the header and before packing.
    EXPECT_EQ(file->GetSize(), size);
    EXPECT_EQ(ReadN(file, 1000), content.substr(0, 1000));
    EXPECT_EQ(file->Seek(120000, 0), 120000);  // forwards
    EXPECT_EQ(ReadN(file, 5000), content.substr(120000, 5000));
    EXPECT_EQ(file->Seek(77, 0), 77);  // backwards
    EXPECT_EQ(ReadN(file, 100), content.substr(77, 100));
    // The origins are 0 for the start, 1 for the end and 2 for the current position, so 1 and 2
    // are swapped against SEEK_CUR and SEEK_END of the C library. The last read ended at 77 + 100
    // = 177.
    EXPECT_EQ(file->Seek(0, 2), 177);  // the current position reads nothing
    EXPECT_EQ(file->Seek(-50, 2), 127);
    EXPECT_EQ(ReadN(file, 10), content.substr(127, 10));
    // Zero from the end returns the content size; a seek up to the end is no error.
    EXPECT_EQ(file->Seek(0, 1), size);
    EXPECT_EQ(file->Seek(size - 4, 0), size - 4);
    EXPECT_EQ(ReadN(file, 4), "tail");
    EXPECT_FALSE(file->HasError());
    fs()->Close(file);
  }
}

// The transformation must depend on the position in the content alone, so that reading can begin
// at any offset and give the same bytes as reading from the start.
TEST_F(BLFileTest, TransformedSeekMatchesSequentialReading) {
  const std::string content = Noise(3000, 11);
  ASSERT_TRUE(WriteThrough(u"t.dat", content, BLFM_WRITE, BLFF_TRANSFORMED));
  // The transformed form keeps the length of the content; just the header of five 4-byte words is
  // added, 3020 bytes here.
  EXPECT_EQ(Get("t.dat").size(), content.size() + 20);
  // The first bytes, both sides of offset 256 and the last byte. Each offset gets a newly opened
  // file, so no earlier read can have prepared the state.
  for (int32_t k : {0, 1, 255, 256, 257, 2999}) {
    BLFile* file = fs()->Open(u"t.dat", BLFM_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Seek(k, 0), k);
    // Asks for 3000 bytes at every offset, so the read also has to stop at the end: from 2999 it
    // returns a single byte.
    EXPECT_EQ(ReadN(file, 3000), content.substr(static_cast<size_t>(k)));
    fs()->Close(file);
  }
  // A seek can never reach into the header.
  BLFile* file = fs()->Open(u"t.dat", BLFM_READ);
  ASSERT_NE(file, nullptr);
  file->Seek(10, 0);
  // 10 - 15 would be content position -5, which is byte 15 of the stored file and inside the 20
  // header bytes. The seek leaves the position at 10 and returns it.
  EXPECT_EQ(file->Seek(-15, 2), 10);
  EXPECT_EQ(ReadN(file, 5), content.substr(10, 5));
  fs()->Close(file);
}

// A packed stream can be written in one direction only: a seek ahead is made up by writing zeros,
// a seek back sets the error flag.
TEST_F(BLFileTest, PackedWriteSeeksForwardWithZerosAndNeverBack) {
  BLFile* file = fs()->Open(u"p.bin", BLFM_WRITE, true, BLFF_PACKED);
  ASSERT_NE(file, nullptr);
  file->Write("ab", 2);
  EXPECT_EQ(file->Seek(100000, 0), 100000);
  file->Write("cd", 2);
  EXPECT_FALSE(file->HasError());
  // The position was 100002, so 50 lies behind it. The call returns 0, which is not the position,
  // and the file fails as a whole.
  EXPECT_EQ(file->Seek(50, 0), 0);
  EXPECT_TRUE(console.Printed("!Can't rewind compressed file in write mode."));
  EXPECT_TRUE(file->HasError());
  fs()->Close(file);
  // The failed file never replaced anything; a good one reads back padded.
  EXPECT_FALSE(Has("p.bin"));
  file = fs()->Open(u"p.bin", BLFM_WRITE, true, BLFF_PACKED);
  file->Write("ab", 2);
  file->Seek(100000, 0);
  file->Write("cd", 2);
  fs()->Close(file);
  // Two bytes were written before the seek to 100000, so 100000 - 2 = 99998 zeros fill the gap.
  EXPECT_EQ(ReadAllOf(u"p.bin"), "ab" + std::string(99998, '\0') + "cd");
}

TEST_F(BLFileTest, PackedAppendIsRefused) {
  Put("plain.txt", "x");
  BLFile* file = fs()->Open(u"plain.txt", BLFM_APPEND, true, BLFF_PACKED);
  ASSERT_NE(file, nullptr);  // returned, but unusable
  EXPECT_TRUE(console.Printed("!Mode APPEND not allowed on compressed files."));
  EXPECT_TRUE(console.Printed("!Failed to open compressed file."));
  EXPECT_TRUE(file->HasError());
  // The error flag set during Open makes later writes return 0.
  EXPECT_EQ(file->Write("y", 1), 0);
  // Open returned an object despite the failure, so it still has to be closed; that must leave the
  // plain file as it was.
  fs()->Close(file);
  EXPECT_EQ(Get("plain.txt"), "x");
}

TEST_F(BLFileTest, WrongModesAreRefused) {
  Put("r.txt", "hello");
  BLFile* file = fs()->Open(u"r.txt", BLFM_READ);
  ASSERT_NE(file, nullptr);
  // A call that does not fit the open mode returns 0 and raises the error flag, and the stored
  // file stays unchanged.
  EXPECT_EQ(file->Write("x", 1), 0);
  EXPECT_TRUE(file->HasError());
  EXPECT_EQ(file->Read(nullptr, 0), 0);
  fs()->Close(file);
  file = fs()->Open(u"w.txt", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  char c;
  EXPECT_EQ(file->Read(&c, 1), 0);
  EXPECT_TRUE(file->HasError());
  fs()->Close(file);
  EXPECT_EQ(Get("r.txt"), "hello");
}

// What is written reaches the target name only when the file is closed without an error. Until
// then, and after a failure, the old content stays readable under that name.
TEST_F(BLFileTest, AFailedWriteKeepsTheOldFile) {
  Put("save.dat", "old content");
  BLFile* file = fs()->Open(u"save.dat", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  file->Write("new", 3);
  EXPECT_EQ(Get("save.dat"), "old content");  // nothing replaced while writing
  file->SetError(true);                        // as after a failed write
  fs()->Close(file);
  EXPECT_EQ(Get("save.dat"), "old content");
  EXPECT_TRUE(WriteThrough(u"save.dat", "new"));
  EXPECT_EQ(Get("save.dat"), "new");
  // No temporary file is left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) entries += e.is_regular_file() ? 1 : 0;
  // Just save.dat may remain. A leftover from the failed attempt or from the good one would raise
  // the count.
  EXPECT_EQ(entries, 1);
}

TEST_F(BLFileTest, AppendAddsAtTheEnd) {
  // The file does not exist yet, so the first append also has to create it.
  ASSERT_TRUE(WriteThrough(u"log.txt", "one\n", BLFM_APPEND));
  ASSERT_TRUE(WriteThrough(u"log.txt", "two\n", BLFM_APPEND));
  EXPECT_EQ(Get("log.txt"), "one\ntwo\n");
}

// The header is recognised by its length and by both of its marks. A file that misses one of these
// is plain, and then its first 20 bytes belong to the content.
TEST_F(BLFileTest, HeadersAndSizesOfStoredFiles) {
  const std::string header = [] {
    std::string h(20, '\0');
    // Form 2 is transformed without packing; the order of the words is the one that the packed
    // test reads back at offsets 0 to 16.
    const uint32_t words[5] = {BLFile::kKindWord1, 2, 0, 0, BLFile::kKindWord2};
    std::memcpy(h.data(), words, 20);
    return h;
  }();
  struct Case {
    const char* name;
    std::string bytes;
    int32_t size;
    bool transformed;
  } cases[] = {
      {"exact.bin", header, 0, true},                        // a header and no content
      {"short.bin", header.substr(0, 19), 19, false},        // too short for a header: plain
      {"magic.bin", "X" + header.substr(1) + "abc", 23, false},  // wrong first word: plain
      {"second.bin", header.substr(0, 16) + "ABCD", 20, false},  // wrong second word: plain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, c.bytes);
    BLFile* file = fs()->Open(BLWString(c.name), BLFM_READ);
    ASSERT_NE(file, nullptr);
    // For the plain cases the size counts every stored byte: 1 + 19 + 3 = 23 for the wrong first
    // word, 16 + 4 = 20 for the wrong second one. With a valid header the 20 bytes are not
    // counted, which leaves 0.
    EXPECT_EQ(file->GetSize(), c.size);
    EXPECT_EQ(file->IsTransformed(), c.transformed);
    EXPECT_FALSE(file->IsPacked());
    if (!c.transformed) {
      // Asks for more than any of the cases holds, so the complete bytes come back, the
      // header-like part included.
      EXPECT_EQ(ReadN(file, 100), c.bytes);
    }
    fs()->Close(file);
  }
}

// Damage shows up at different moments: a cut or garbled stream opens normally and fails while
// reading, an impossible size in the header is already refused by Open.
TEST_F(BLFileTest, DamagedPackedFilesFailWithAMessage) {
  const std::string content = Noise(100000, 5);
  ASSERT_TRUE(WriteThrough(u"good.bin", content, BLFM_WRITE, BLFF_PACKED));
  const std::string stored = Get("good.bin");

  // Cut short: the read ends with what came, the message and the error flag.
  Put("cut.bin", stored.substr(0, stored.size() / 2));
  BLFile* file = fs()->Open(u"cut.bin", BLFM_READ);
  ASSERT_NE(file, nullptr);
  std::string buffer(content.size(), '\0');
  const int32_t got = file->Read(buffer.data(), static_cast<int32_t>(buffer.size()));
  EXPECT_LT(got, static_cast<int32_t>(content.size()));
  // Whatever was unpacked before the cut must be a correct beginning of the content; a short count
  // does not excuse wrong bytes.
  EXPECT_EQ(buffer.substr(0, static_cast<size_t>(got)), content.substr(0, static_cast<size_t>(got)));
  EXPECT_TRUE(file->HasError());
  EXPECT_TRUE(console.Printed("!Failed to read data of compressed file cut.bin."));
  EXPECT_EQ(file->Read(buffer.data(), 10), 0);  // refused after the error
  fs()->Close(file);

  // Garbage instead of a stream.
  Put("junk.bin", stored.substr(0, 20) + Noise(5000, 9));
  file = fs()->Open(u"junk.bin", BLFM_READ);
  // The header was kept from the good file, so opening succeeds and the garbage is first noticed
  // when it is unpacked.
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->ReadAll());
  EXPECT_TRUE(file->HasError());
  fs()->Close(file);

  // A stored size no stream of that length can hold: refused at open.
  std::string huge = stored.substr(0, 64);
  // Bytes 8 to 11 hold the content size, lowest byte first. ff ff ff 7f is 2147483647, the largest
  // int32_t, while just 64 - 20 = 44 bytes of stream follow the header.
  huge[8] = huge[9] = huge[10] = '\xff';
  huge[11] = '\x7f';
  Put("huge.bin", huge);
  // Cleared so that the first entry below comes from this Open.
  console.printed.clear();
  EXPECT_EQ(fs()->Open(u"huge.bin", BLFM_READ), nullptr);
  ASSERT_FALSE(console.printed.empty());
  EXPECT_NE(console.printed.front().find("is damaged or too large"), std::string::npos);
}

// Readers stop at the stored size: asking past it is no damage.
TEST_F(BLFileTest, PackedFilesReadLinesAndOverLongReadsToTheirEnd) {
  for (uint32_t kind : std::vector<uint32_t>{BLFF_PACKED, BLFF_PACKED | BLFF_TRANSFORMED}) {
    const std::string text = "one\r\ntwo\nthree";
    ASSERT_TRUE(WriteThrough(u"lines.bin", text, BLFM_WRITE, kind));
    console.printed.clear();
    BLFile* file = fs()->Open(u"lines.bin", BLFM_READ);
    ASSERT_NE(file, nullptr);
    char line[64];
    // The return value counts the bytes consumed with the line end, the buffer holds the text
    // without it: "one\r\n" gives 5 and "one". The last line has no end, so 5 is its bare length,
    // and 0 then means that nothing is left.
    EXPECT_EQ(file->ReadLine(line, 64), 5) << kind;
    EXPECT_STREQ(line, "one");
    EXPECT_EQ(file->ReadLine(line, 64), 4) << kind;
    EXPECT_STREQ(line, "two");
    EXPECT_EQ(file->ReadLine(line, 64), 5) << kind;
    EXPECT_STREQ(line, "three");
    EXPECT_EQ(file->ReadLine(line, 64), 0) << kind;
    EXPECT_FALSE(file->HasError()) << kind;
    // Back to the start, then far more than there is.
    EXPECT_EQ(file->Seek(0, 0), 0);
    // The content has 5 + 4 + 5 = 14 bytes; a request for 100000 returns these and leaves the
    // error flag alone.
    EXPECT_EQ(ReadN(file, 100000), text) << kind;
    EXPECT_EQ(ReadN(file, 10), "") << kind;
    EXPECT_FALSE(file->HasError()) << kind;
    // Offset 4 is the "\n" of the first line, after "one" and "\r". The seek also has to work once
    // the end has been reached.
    EXPECT_EQ(file->Seek(4, 0), 4);
    EXPECT_EQ(ReadN(file, 3), "\ntw") << kind;
    fs()->Close(file);

    // Zero-terminated wide texts, one after the other.
    const std::u16string wide(u"zero\0next\0", 10);
    // The explicit length of 10 keeps both zeros in the text; a constructor without it would stop
    // at the first. Written as raw bytes it takes 20.
    ASSERT_TRUE(WriteThrough(u"wide.bin", std::string(reinterpret_cast<const char*>(wide.data()), 2 * wide.size()),
                             BLFM_WRITE, kind));
    file = fs()->Open(u"wide.bin", BLFM_READ);
    ASSERT_NE(file, nullptr);
    char16_t buffer[32];
    // Returns the bytes of the text without its terminator, 4 * 2 = 8. The terminator is consumed
    // all the same, or the next call would find an empty text.
    EXPECT_EQ(file->ReadWStringZ(buffer, 32), 8) << kind;
    EXPECT_EQ(std::u16string(buffer), u"zero");
    EXPECT_EQ(file->ReadWStringZ(buffer, 32), 8) << kind;
    EXPECT_EQ(std::u16string(buffer), u"next");
    EXPECT_FALSE(file->HasError()) << kind;
    fs()->Close(file);
    // The console was cleared at the top of this round, so this covers the line reads and the wide
    // texts together.
    EXPECT_FALSE(console.Mentions("Failed to read data of compressed file")) << console.All();
  }
}

TEST_F(BLFileTest, ReadAllServesLaterReadsFromMemory) {
  const std::string content = Noise(70000, 1);
  for (uint32_t kind : std::vector<uint32_t>{0u, BLFF_PACKED | BLFF_TRANSFORMED}) {
    ASSERT_TRUE(WriteThrough(u"all.bin", content, BLFM_WRITE, kind));
    BLFile* file = fs()->Open(u"all.bin", BLFM_READ);
    ASSERT_NE(file, nullptr);
    // Moves the position to 10 first, so that the check after ReadAll can see it go back to 0.
    ReadN(file, 10);
    ASSERT_TRUE(file->ReadAll());
    EXPECT_EQ(file->GetPosition(), 0);
    // One byte more than there is, so the read from memory has to stop at the end too.
    EXPECT_EQ(ReadN(file, 70001), content);
    EXPECT_EQ(file->Seek(5, 0), 5);
    EXPECT_EQ(ReadN(file, 3), content.substr(5, 3));
    // The three bytes read from 5 ended at 8, and 8 - 2 = 6.
    EXPECT_EQ(file->Seek(-2, 2), 6);
    EXPECT_EQ(ReadN(file, 3), content.substr(6, 3));
    fs()->Close(file);
  }
  // Lines read from memory step back to the line's end.
  Put("lines.txt", "one\ntwo\n");
  BLFile* file = fs()->Open(u"lines.txt", BLFM_READ);
  ASSERT_TRUE(file != nullptr && file->ReadAll());
  char line[32];
  EXPECT_EQ(file->ReadLine(line, 32), 4);
  EXPECT_STREQ(line, "one");
  EXPECT_EQ(file->ReadLine(line, 32), 4);
  EXPECT_STREQ(line, "two");
  fs()->Close(file);
}

TEST_F(BLFileTest, ReadLineStopsAfterTheLineEnd) {
  Put("lines.txt", "ab\r\ncd");
  BLFile* file = fs()->Open(u"lines.txt", BLFM_READ);
  ASSERT_NE(file, nullptr);
  char buffer[16];
  // The filling makes the terminator visible: a zero at index 2 can come only from ReadLine.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(file->ReadLine(buffer, 16), 4);
  EXPECT_EQ(std::string(buffer, 3), std::string("ab\0", 3));
  // "ab\r\n" is four bytes. The position must stand right behind them, however much was fetched to
  // find the line end, or the next line would lose its beginning.
  EXPECT_EQ(file->GetPosition(), 4);
  EXPECT_EQ(file->ReadLine(buffer, 16), 2);
  EXPECT_STREQ(buffer, "cd");
  EXPECT_EQ(file->ReadLine(buffer, 16), 0);
  fs()->Close(file);
}

// The methods for wide text count differently: ReadLineW returns characters without the line end,
// ReadWStringZ returns bytes.
TEST_F(BLFileTest, WideLinesAndZeroTerminatedTexts) {
  BLFile* file = fs()->Open(u"wide.txt", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  // WriteWText adds no terminator, so "zero" follows directly after the line end of "ef".
  file->WriteWText(u"abcd\r\nef\n");
  file->WriteWStringZ(u"zero");
  file->WriteWString(BLWString(u"next"));
  fs()->Close(file);

  file = fs()->Open(u"wide.txt", BLFM_READ);
  ASSERT_NE(file, nullptr);
  char16_t line[8];
  EXPECT_EQ(file->ReadLineW(line, 4), 4);  // as long as the capacity: no terminator
  // The length is given because a line that fills the buffer has no terminator to stop at.
  EXPECT_EQ(std::u16string(line, 4), u"abcd");
  EXPECT_EQ(file->ReadLineW(line, 8), 0);  // the rest of that line: "\r" dropped, "\n" ends it
  EXPECT_EQ(file->ReadLineW(line, 8), 2);
  EXPECT_EQ(std::u16string(line), u"ef");
  char16_t text[16];
  EXPECT_EQ(file->ReadWStringZ(text, 16), 8);
  EXPECT_EQ(std::u16string(text), u"zero");
  BLWString next(16);
  file->ReadWString(next);
  EXPECT_TRUE(next == u"next");
  EXPECT_EQ(file->ReadLineW(line, 8), 0);  // the end: an empty, terminated line
  EXPECT_EQ(line[0], 0);
  fs()->Close(file);
}

TEST_F(BLFileTest, LengthPrefixedStrings) {
  BLFile* file = fs()->Open(u"s.bin", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteString(file, BLString("narrow")));
  EXPECT_TRUE(WriteWString(file, BLWString(u"wide \u00e4")));
  EXPECT_TRUE(WriteString(file, BLString("")));
  fs()->Close(file);
  // Each string is a 4-byte length and then the text with its terminator: 7 bytes for "narrow", 7
  // * 2 = 14 for the wide one, 1 for the empty one, 34 in all.
  EXPECT_EQ(Get("s.bin").size(), (4 + 7) + (4 + 14) + (4 + 1u));

  file = fs()->Open(u"s.bin", BLFM_READ);
  ASSERT_NE(file, nullptr);
  BLString narrow;
  BLWString wide;
  EXPECT_TRUE(ReadString(file, narrow));
  EXPECT_STREQ(narrow.c_str(), "narrow");
  EXPECT_TRUE(ReadWString(file, wide));
  EXPECT_TRUE(wide == u"wide \u00e4");
  EXPECT_TRUE(ReadString(file, narrow));
  EXPECT_TRUE(narrow.IsEmpty());
  EXPECT_FALSE(ReadString(file, narrow));  // nothing left
  fs()->Close(file);
  EXPECT_FALSE(WriteString(nullptr, BLString("x")));
  EXPECT_FALSE(ReadString(nullptr, narrow));

  // A file that ends inside the text, and stored lengths out of range.
  const std::string lengths[] = {std::string("\x0a\0\0\0abc", 7), std::string("\xff\xff\xff\xff", 4),
                                 std::string("\xff\xff\xff\x7f", 4) + "abc"};
  // The stored lengths are 10 with three bytes following, ff ff ff ff, which is -1 as a signed
  // value, and 2147483647 with three bytes following. Each must be refused with the message
  // instead of being used as a size.
  for (const std::string& bytes : lengths) {
    Put("bad.bin", bytes);
    file = fs()->Open(u"bad.bin", BLFM_READ);
    ASSERT_NE(file, nullptr);
    console.printed.clear();
    EXPECT_FALSE(ReadString(file, narrow));
    EXPECT_TRUE(console.Last().find("does not fit the file") != std::string::npos);
    fs()->Close(file);
  }
}

TEST_F(BLFileTest, VectorsAndMatrices) {
  BLFile* file = fs()->Open(u"v.bin", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteVector(file, 1.5f, -2.0f, 3.25f));
  const float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_TRUE(WriteMatrix(file, m));
  file->Write("12345678", 8);
  fs()->Close(file);
  // Raw 4-byte floats without a header: 3 * 4 + 9 * 4 + 8 = 56.
  EXPECT_EQ(Get("v.bin").size(), 12 + 36 + 8u);

  file = fs()->Open(u"v.bin", BLFM_READ);
  float x = 0, y = 0, z = 0;
  EXPECT_TRUE(ReadVector(file, x, y, z));
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(z, 3.25f);
  float r[9] = {};
  EXPECT_TRUE(ReadMatrix(file, r));
  EXPECT_EQ(std::memcmp(r, m, sizeof m), 0);
  x = 42;
  // The 8 bytes would be enough for x and y. That x keeps its 42 shows that a failing read hands
  // out no partial vector.
  EXPECT_FALSE(ReadVector(file, x, y, z));  // 8 bytes left
  EXPECT_EQ(x, 42);
  fs()->Close(file);
  EXPECT_FALSE(WriteVector(nullptr, 1, 2, 3));
  EXPECT_FALSE(ReadMatrix(nullptr, r));
}

}  // namespace
