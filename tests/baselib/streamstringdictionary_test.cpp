#include "baselib/streams/streamstringdictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"

namespace {

std::vector<uint8_t> DictionaryData(MemoryArchive& a) {
  std::vector<uint8_t> out((a.GetSize() + 7) / 8);
  a.GetData(out.data());
  return out;
}

// A sending and a receiving end, each with its own dictionary.
struct Link {
  StreamStringDictionary writer;
  StreamStringDictionary reader;
  MemoryArchive wire;
};

TEST(StreamStringDictionary, LiteralOnceThenItsIndex) {
  Link link;
  EXPECT_TRUE(link.writer.Write(link.wire, "Firestorm"));
  EXPECT_EQ(link.wire.GetSize(), 81);  // flag, nine characters and the zero
  EXPECT_TRUE(link.writer.Write(link.wire, BLString("Firestorm")));
  EXPECT_EQ(link.wire.GetSize(), 81 + 33);  // flag and a 32-bit index
  EXPECT_EQ(link.writer.GetCount(), 1);

  BLString a, b;
  EXPECT_TRUE(link.reader.Read(link.wire, a));
  EXPECT_TRUE(link.reader.Read(link.wire, b));
  EXPECT_EQ(a, "Firestorm");
  EXPECT_EQ(b, "Firestorm");
  EXPECT_EQ(link.reader.GetCount(), 1);
}

TEST(StreamStringDictionary, WireBits) {
  Link link;
  link.writer.Write(link.wire, "ab");
  // 1, 'a', 'b', 0
  EXPECT_EQ(link.wire.GetSize(), 25);
  EXPECT_EQ(DictionaryData(link.wire), (std::vector<uint8_t>{0xB0, 0xB1, 0x00, 0x00}));
  link.writer.Write(link.wire, "ab");
  // then 0 and the index 0 in 32 bits
  EXPECT_EQ(link.wire.GetSize(), 58);
  EXPECT_EQ(DictionaryData(link.wire), (std::vector<uint8_t>{0xB0, 0xB1, 0x00, 0x00, 0, 0, 0, 0}));
}

TEST(StreamStringDictionary, OtherCaseGoesOutAsTheStoredForm) {
  Link link;
  link.writer.Write(link.wire, "Engine01");
  link.writer.Write(link.wire, "ENGINE01");
  link.writer.Write(link.wire, "engine02");
  EXPECT_EQ(link.writer.GetCount(), 2);
  BLString s;
  link.reader.Read(link.wire, s);
  link.reader.Read(link.wire, s);
  EXPECT_STREQ(s.c_str(), "Engine01");
  link.reader.Read(link.wire, s);
  EXPECT_STREQ(s.c_str(), "engine02");
}

TEST(StreamStringDictionary, ReaderEntersEveryLiteralItReceives) {
  // Indices are positions in the list, so a reader enters a literal even
  // when it knows the text: both ends stay in step.
  StreamStringDictionary reader;
  EXPECT_EQ(reader.Add("one"), 0);
  EXPECT_EQ(reader.Add("ONE"), 1);
  EXPECT_EQ(reader.GetCount(), 2);
  MemoryArchive wire;
  wire.Write(false);
  wire.Write(1);
  BLString s;
  EXPECT_TRUE(reader.Read(wire, s));
  EXPECT_EQ(std::string(s.c_str()), "ONE");
}

TEST(StreamStringDictionary, UnknownIndexLeavesTheTargetAlone) {
  StreamStringDictionary reader;
  reader.Add("a");
  reader.Add("b");
  MemoryArchive wire;
  for (int index : {2, -1, 1 << 30}) {
    wire.Write(false);
    wire.Write(index);
  }
  RecordingConsole log;
  BLString s("kept");
  EXPECT_FALSE(reader.Read(wire, s));
  EXPECT_FALSE(reader.Read(wire, s));
  EXPECT_FALSE(reader.Read(wire, s));
  EXPECT_EQ(s, "kept");
  ASSERT_EQ(log.printed.size(), 3u);
  EXPECT_EQ(log.printed[0], "?StreamStringDictionary: unknown string index 2 (2 strings known)");
}

TEST(StreamStringDictionary, ClearStartsTheIndicesAgain) {
  StreamStringDictionary d;
  d.Add("x");
  d.Add("y");
  d.Clear();
  EXPECT_EQ(d.GetCount(), 0);
  EXPECT_EQ(d.GetString(0), nullptr);
  EXPECT_EQ(d.Add("z"), 0);
  MemoryArchive wire;
  d.Write(wire, "x");  // forgotten: a literal again
  EXPECT_EQ(wire.GetSize(), 1 + 16);
}

TEST(StreamStringDictionary, BrokenLiteralsAreRefused) {
  StreamStringDictionary reader;
  BLString s("kept");
  RecordingConsole log;
  {
    MemoryArchive wire;  // ends before the zero
    wire.Write(true);
    wire.Write('a');
    wire.Write('b');
    EXPECT_FALSE(reader.Read(wire, s));
  }
  {
    MemoryArchive wire;  // no zero within the reader's buffer
    wire.Write(true);
    for (int i = 0; i < 1100; ++i) wire.Write('q');
    wire.Write('\0');
    EXPECT_FALSE(reader.Read(wire, s));
    ASSERT_EQ(log.printed.size(), 1u);
    EXPECT_EQ(log.printed[0], "?StreamStringDictionary: string without end after 1023 characters");
  }
  {
    MemoryArchive wire;  // nothing at all
    EXPECT_FALSE(reader.Read(wire, s));
  }
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(reader.GetCount(), 0);
}

TEST(StreamStringDictionary, LongestLiteralFitsAndLongerOnesAreCut) {
  Link link;
  const std::string longest(1023, 'L');
  const std::string tooLong(1500, 'T');
  RecordingConsole log;
  link.writer.Write(link.wire, longest.c_str());
  link.writer.Write(link.wire, tooLong.c_str());
  link.writer.Write(link.wire, tooLong.c_str());  // the cut form is known now
  ASSERT_EQ(log.printed.size(), 2u);
  EXPECT_EQ(log.printed[0], "!StreamStringDictionary: a string of 1500 characters was cut to 1023");
  BLString a, b, c;
  EXPECT_TRUE(link.reader.Read(link.wire, a));
  EXPECT_TRUE(link.reader.Read(link.wire, b));
  EXPECT_TRUE(link.reader.Read(link.wire, c));
  EXPECT_EQ(std::string(a.c_str()), longest);
  EXPECT_EQ(std::string(b.c_str()), std::string(1023, 'T'));
  EXPECT_EQ(std::string(c.c_str()), std::string(1023, 'T'));
  EXPECT_EQ(link.reader.GetCount(), link.writer.GetCount());
}

TEST(StreamStringDictionary, CutKeepsWholeUtf8Characters) {
  Link link;
  std::string text(1022, 'a');
  text += "\xC3\xA9xyz";  // an e acute straddles the limit
  link.writer.Write(link.wire, text.c_str());
  BLString s;
  ASSERT_TRUE(link.reader.Read(link.wire, s));
  EXPECT_EQ(std::string(s.c_str()), std::string(1022, 'a'));
}

TEST(StreamStringDictionary, FullDictionaryStopsEnteringOnBothEnds) {
  Link link;
  for (int i = 0; i < StreamStringDictionary::kMaxStrings; ++i) {
    const std::string name = "n" + std::to_string(i);
    ASSERT_EQ(link.writer.Add(name.c_str()), i);
    ASSERT_EQ(link.reader.Add(name.c_str()), i);
  }
  RecordingConsole log;
  EXPECT_EQ(link.writer.Add("extra"), -1);
  link.writer.Write(link.wire, "late");
  link.writer.Write(link.wire, "late");  // still not known: a literal again
  link.writer.Write(link.wire, "n17");
  EXPECT_EQ(link.writer.GetCount(), StreamStringDictionary::kMaxStrings);
  BLString s;
  for (const char* expected : {"late", "late", "n17"}) {
    ASSERT_TRUE(link.reader.Read(link.wire, s));
    EXPECT_STREQ(s.c_str(), expected);
  }
  EXPECT_EQ(link.reader.GetCount(), StreamStringDictionary::kMaxStrings);
  ASSERT_FALSE(log.printed.empty());
  EXPECT_EQ(log.printed[0], "!StreamStringDictionary: full with 65536 strings, further strings go out in full");
}

TEST(StreamStringDictionary, TextVolumeIsBoundedToo) {
  StreamStringDictionary d;
  const std::string big(1023, 'b');
  int added = 0;
  RecordingConsole log;
  for (int i = 0; i < 5000 && d.Add(big.c_str()) >= 0; ++i) ++added;
  EXPECT_EQ(added, StreamStringDictionary::kMaxTextBytes / 1024);
}

TEST(StreamStringDictionary, WideTextTravelsAsUtf8) {
  Link link;
  link.writer.WriteWide(link.wire, BLWString(u"Stra\u00dfe"));
  EXPECT_EQ(link.wire.GetSize(), 1 + 8 * 8);  // seven UTF-8 bytes and the zero
  BLWString w;
  EXPECT_TRUE(link.reader.ReadWide(link.wire, w));
  EXPECT_EQ(std::u16string(w.c_str()), u"Stra\u00dfe");
}

TEST(StreamStringDictionary, TheProcessHasOneInstance) {
  StreamStringDictionary* d = StreamStringDictionary::GetInstance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, StreamStringDictionary::GetInstance());
}

}  // namespace
