// The vocabulary of the 101 events against its table: every class by id, name and direction,
// every event's wire form written from the table and read and written back bit for bit, the
// dictionary texts' bits, and each kind of damaged field refused by every event that has it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "multiplayer/mpeventfactory.h"
#include "multiplayer/mpeventinfo.h"
#include "multiplayer/mpmadeevents.h"
#include "net/mpevent.h"
#include "tests/Game/gamefixture.h"

namespace {

using mpevents::GetEventInfo;
using mpevents::MPEventInfo;
using mpfield::Kind;

// How a sample field is spoilt.
enum class Spoil { kNone, kBadValue, kEmpty };

void Nan(MemoryArchive& out) { out.Write(std::numeric_limits<float>::quiet_NaN()); }

// Writes field i of the kind as the wire has it, independently of the events' own code; with
// kEmpty every text, list and block is empty.
void WriteSample(MemoryArchive& out, Kind kind, int i, Spoil spoil) {
  const bool bad = spoil == Spoil::kBadValue;
  const bool empty = spoil == Spoil::kEmpty;
  if (empty && (kind == mpfield::kText || kind == mpfield::kWide || kind == mpfield::kBytes || kind == mpfield::kIdList)) {
    out.Write(0u);
    return;
  }
  if (empty && (kind == mpfield::kDict || kind == mpfield::kDictWide)) {
    StreamStringDictionary::GetInstance()->Write(out, "");
    return;
  }
  switch (kind) {
    case mpfield::kInt32: out.Write(1 + i); break;
    case mpfield::kUInt32: out.Write(static_cast<unsigned int>(0xA0000000u + i)); break;
    case mpfield::kFloat:
      if (bad) Nan(out);
      else out.Write(1.5f + i);
      break;
    case mpfield::kBool: out.Write(i % 2 == 0); break;
    case mpfield::kInt8: out.Write(static_cast<char>(5 + i)); break;
    case mpfield::kUInt8: out.Write(static_cast<unsigned char>(1)); break;
    case mpfield::kUInt16: out.Write(static_cast<unsigned short>(300 + i)); break;
    case mpfield::kDouble:
      if (bad) {
        out.Write(0u);
        out.Write(0x7ff80000u);  // a NaN's high half
      } else {
        out.Write(0u);
        out.Write(0x40c81cd0u);  // 12345.625
      }
      break;
    case mpfield::kVector:
      if (bad) Nan(out);
      else out.Write(1.0f + i);
      out.Write(2.0f + i);
      out.Write(3.0f + i);
      break;
    case mpfield::kRotation:
      out.Write(0.0f);
      out.Write(0.0f);
      if (bad) Nan(out);
      else out.Write(0.6f);
      out.Write(0.8f);
      break;
    case mpfield::kMatrix:
      for (int k = 0; k < 9; ++k) {
        if (bad && k == 4) Nan(out);
        else out.Write(k % 4 == 0 ? 1.0f : 0.0f);
      }
      break;
    case mpfield::kColour:
      for (unsigned char c : {10, 20, 30, 40}) out.Write(c);
      break;
    case mpfield::kText:
      out.Write(bad ? 100000u : 3u);
      if (!bad)
        for (char c : {'I', 'D', '_'}) out.Write(c);
      break;
    case mpfield::kWide:
      out.Write(bad ? 100000u : 2u);
      if (!bad)
        for (unsigned short c : {0x42, 0x20ac}) out.Write(c);
      break;
    case mpfield::kBytes:
      out.Write(bad ? 100000u : 3u);
      if (!bad)
        for (unsigned char c : {1, 2, 3}) out.Write(c);
      break;
    case mpfield::kDict:
    case mpfield::kDictWide:
      if (bad) {
        out.Write(false);
        out.Write(99);  // no such index
      } else {
        StreamStringDictionary::GetInstance()->Write(out, BLString::Printf("name%d", i));
      }
      break;
    case mpfield::kPlayer: out.Write(bad ? 4 : 2); break;
    case mpfield::kReceiver: out.Write(static_cast<char>(bad ? 4 : 1)); break;
    case mpfield::kIdList:
      out.Write(bad ? 16385 : 3);
      if (!bad)
        for (int id : {7, 8, 9}) out.Write(id);
      break;
    case mpfield::kCustom: break;
  }
}

// The kinds a damaged value can be written for.
bool Spoilable(Kind kind) {
  switch (kind) {
    case mpfield::kFloat: case mpfield::kDouble: case mpfield::kVector: case mpfield::kRotation:
    case mpfield::kMatrix: case mpfield::kText: case mpfield::kWide: case mpfield::kBytes: case mpfield::kDict:
    case mpfield::kDictWide: case mpfield::kPlayer: case mpfield::kReceiver: case mpfield::kIdList:
      return true;
    default:
      return false;
  }
}

bool HasCustomField(const MPEventInfo& info) {
  for (int f = 0; f < info.fieldCount; ++f)
    if (info.fields[f].kind == mpfield::kCustom) return true;
  return false;
}

// The event's fields as the table has them, field `spoilt` (-1: none) damaged.
void Sample(MemoryArchive& out, const MPEventInfo& info, int spoilt, bool empty = false) {
  StreamStringDictionary::GetInstance()->Clear();
  for (int f = 0; f < info.fieldCount; ++f)
    WriteSample(out, info.fields[f].kind, f, f == spoilt ? Spoil::kBadValue : (empty ? Spoil::kEmpty : Spoil::kNone));
}

std::string Bits(MemoryArchive& archive) {
  std::string bits;
  BitStream* stream = archive.GetStream();
  for (int i = 0; i < archive.GetSize(); ++i) bits += (stream->GetByte(i / 8) >> (7 - i % 8)) & 1 ? '1' : '0';
  return bits;
}

class EventTableTest : public GameFixture {
 protected:
  void TearDown() override {
    StreamStringDictionary::GetInstance()->Clear();
    GameFixture::TearDown();
  }
};

TEST_F(EventTableTest, EveryIdMakesTheClassOfItsRowWithItsDirection) {
  std::set<int> toHost;
  std::set<std::string> names;
  for (int id = 0; id <= mpevents::kMaxType; ++id) {
    const MPEventInfo* info = GetEventInfo(id);
    ASSERT_NE(info, nullptr) << id;
    std::unique_ptr<MPEvent> event(mpevents::CreateMPEvent(id));
    ASSERT_NE(event, nullptr) << id;
    EXPECT_EQ(event->GetType(), id);
    EXPECT_STREQ(event->GetName(), info->className) << id;
    EXPECT_EQ(event->WantsSender(), info->toHost) << info->className;
    EXPECT_EQ(mpevents::IsClientToHost(id), info->toHost) << info->className;
    if (info->toHost) toHost.insert(id);
    names.insert(info->className);
  }
  EXPECT_EQ(names.size(), 101u);
  EXPECT_EQ(toHost, (std::set<int>{8, 9, 10, 12, 14, 54, 60, 61, 62, 67, 71, 73, 76, 89, 90, 91, 92}));
  for (int id : {-1, 101, 1000, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(mpevents::CreateMPEvent(id), nullptr) << id;
    EXPECT_EQ(GetEventInfo(id), nullptr) << id;
  }
}

TEST_F(EventTableTest, EveryEventReadsTheTablesBitsAndWritesThemBackBitForBit) {
  int checked = 0;
  for (int round = 0; round < 2; ++round)
  for (int id = 0; id <= mpevents::kMaxType; ++id) {
    const MPEventInfo& info = *GetEventInfo(id);
    if (HasCustomField(info)) continue;  // the order record and the lobby entry: their own tests
    const bool empty = round == 1;  // every text, list and block empty
    SCOPED_TRACE(empty ? "empty texts" : "filled texts");
    MemoryArchive sample;
    Sample(sample, info, -1, empty);
    const std::string expected = Bits(sample);
    StreamStringDictionary::GetInstance()->Clear();  // the reader's own dictionary
    MemoryArchive in(*sample.GetStream());
    std::unique_ptr<MPEvent> event(mpevents::CreateMPEvent(id));
    EXPECT_TRUE(event->Read(in)) << info.className;
    EXPECT_EQ(in.GetStream()->GetReadPosition(), in.GetSize()) << info.className << " left bits unread";
    StreamStringDictionary::GetInstance()->Clear();
    MemoryArchive again;
    event->Write(again);
    EXPECT_EQ(Bits(again), expected) << info.className;
    ++checked;
  }
  EXPECT_EQ(checked, 2 * 99);
}

TEST_F(EventTableTest, EventsWithoutFieldsTakeExactly32BitsInABatch) {
  int empty = 0;
  for (int id = 0; id <= mpevents::kMaxType; ++id) {
    const MPEventInfo& info = *GetEventInfo(id);
    if (info.fieldCount != 0) continue;
    std::unique_ptr<MPEvent> event(mpevents::CreateMPEvent(id));
    MemoryArchive batch;
    batch.Write(id);
    event->Write(batch);
    EXPECT_EQ(batch.GetSize(), 32) << info.className;
    ++empty;
  }
  EXPECT_EQ(empty, 6);  // 54, 73, 74, 88, 89 and 90
}

TEST_F(EventTableTest, ADictionaryTextCostsItsCharactersOnceThen33Bits) {
  StreamStringDictionary::GetInstance()->Clear();
  MPPlaySupervisorVideo video;
  video.mVideo = "base:Video/s1.ogv";
  const int n = video.mVideo.Length();
  MemoryArchive first;
  video.Write(first);
  EXPECT_EQ(first.GetSize(), 1 + 8 * (n + 1));
  MemoryArchive second;
  video.Write(second);
  EXPECT_EQ(second.GetSize(), 33);
  // The reader's dictionary grows the same way: the second copy names the first by index.
  StreamStringDictionary::GetInstance()->Clear();
  MemoryArchive both;
  both.AppendStream(&first);
  both.AppendStream(&second);
  MemoryArchive in(*both.GetStream());
  MPPlaySupervisorVideo a, b;
  ASSERT_TRUE(a.Read(in));
  ASSERT_TRUE(b.Read(in));
  EXPECT_EQ(a.mVideo, video.mVideo);
  EXPECT_EQ(b.mVideo, video.mVideo);
}

TEST_F(EventTableTest, EveryEventRefusesEachDamagedFieldAndACutEnd) {
  int spoilt = 0;
  for (int id = 0; id <= mpevents::kMaxType; ++id) {
    const MPEventInfo& info = *GetEventInfo(id);
    if (HasCustomField(info)) continue;
    for (int f = 0; f < info.fieldCount; ++f) {
      if (!Spoilable(info.fields[f].kind)) continue;
      MemoryArchive sample;
      Sample(sample, info, f);
      StreamStringDictionary::GetInstance()->Clear();
      MemoryArchive in(*sample.GetStream());
      std::unique_ptr<MPEvent> event(mpevents::CreateMPEvent(id));
      EXPECT_FALSE(event->Read(in)) << info.className << " took a bad " << mpfield::KindName(info.fields[f].kind)
                                    << " in " << info.fields[f].name;
      ++spoilt;
    }
    if (info.fieldCount == 0) continue;
    // The last bit missing.
    MemoryArchive sample;
    Sample(sample, info, -1);
    MemoryArchive cut;
    for (int i = 0; i + 1 < sample.GetSize(); ++i) cut.Write(((sample.GetStream()->GetByte(i / 8) >> (7 - i % 8)) & 1) != 0);
    StreamStringDictionary::GetInstance()->Clear();
    MemoryArchive in(*cut.GetStream());
    std::unique_ptr<MPEvent> event(mpevents::CreateMPEvent(id));
    EXPECT_FALSE(event->Read(in)) << info.className << " read a cut end";
  }
  EXPECT_GT(spoilt, 60);
}

}  // namespace
