// Save-game files: the header's layout and round trip, the file layout,
// refusals of damaged or unknown headers before anything reads the world, a
// file that cannot replace the old one, and the system's reason of a failed
// write.
#include "app/savegame.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "appfixture.h"
#include "baselib/streams/archive.h"

namespace {

// Reads four bytes, lowest first: DE BC 9A 78 gives 0x789ABCDE. Each char passes through uint8_t
// because a signed one, such as 0xBC, would spread its sign over the upper bits. The last byte is
// widened to uint32_t before the shift by 24, where an int could overflow. The caller makes sure
// that at + 3 is inside the string.
uint32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8) |
         (static_cast<uint8_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

// Overwrites four bytes in place, lowest first, and leaves the length alone, so later offsets stay
// valid: 9755 is stored as 1B 26 00 00.
void PutLe32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Stands in for the world stream with a string followed by an int. FakeWorldRead has to take them
// in the same order; a failed string write skips the int.
bool FakeWorldWrite(Archive& archive, void*) { return archive.Write(BLString("world")) > 0 && archive.Write(42) == 4; }

// Handed as the user pointer to both FakePrepare and FakeWorldRead, so one object shows how far a
// load came.
struct ReadResult {
  bool prepared = false;
  BLString text;
  int value = 0;
};

bool FakeWorldRead(Archive& archive, void* user) {
  auto* result = static_cast<ReadResult*>(user);
  return archive.Read(result->text) > 0 && archive.Read(result->value) == 4;
}

// Only leaves a mark. A refused file must not get this far, and the refusal test relies on the
// mark staying false.
void FakePrepare(SaveGameLoad&, void* user) { static_cast<ReadResult*>(user)->prepared = true; }

class SaveGameTest : public AppFixture {
 protected:
  // The save folder has to exist first, since WriteSaveGameFile does not create folders: a missing
  // one ends in ENOENT, as the last test shows.
  void SetUp() override {
    AppFixture::SetUp();
    std::filesystem::create_directories(dir.File("save"));
  }

  // The number fields differ from one another, so a swapped pair would show in the bytes. The
  // picture size fits the buffer exactly: 64 * 48 * 3 = 9216 bytes.
  static SaveGameHeader SampleHeader() {
    SaveGameHeader header;
    header.version = 2;
    header.SetCreationTime(0x01D2'3456'789A'BCDEull);
    header.playSeconds = 3723;
    header.SetComment(u"Harbour fire");
    header.thumbnailWidth = 64;
    header.thumbnailHeight = 48;
    header.thumbnailBytesPerPixel = 3;
    for (int i = 0; i < SaveGameHeader::kThumbnailBytes; ++i) header.thumbnail[i] = static_cast<uint8_t>(i * 7);
    return header;
  }
};

// The offsets follow from the field sizes: the comment starts at 16 and takes 256 two-byte
// characters, so the width is at 16 + 512 = 528. The pixels start at 540 and end at 540 + 9216 =
// 9756, the size of the whole header.
TEST_F(SaveGameTest, HeaderBytesHaveTheFixedLayoutAndReadBack) {
  const SaveGameHeader header = SampleHeader();
  std::string bytes(SaveGameHeader::kSize, '\0');
  header.ToBytes(reinterpret_cast<uint8_t*>(bytes.data()));
  EXPECT_EQ(Le32(bytes, 0), 2u);
  EXPECT_EQ(Le32(bytes, 4), 0x789ABCDEu);
  EXPECT_EQ(Le32(bytes, 8), 0x01D23456u);
  EXPECT_EQ(Le32(bytes, 12), 3723u);
  EXPECT_EQ(bytes[16], 'H');
  EXPECT_EQ(bytes[17], '\0');
  EXPECT_EQ(Le32(bytes, 528), 64u);
  EXPECT_EQ(Le32(bytes, 532), 48u);
  EXPECT_EQ(Le32(bytes, 536), 3u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[540 + 1]), 7);
  // The last pixel byte has index 9215; 9215 * 7 = 64505, which leaves 249 in one byte.
  EXPECT_EQ(static_cast<uint8_t>(bytes[SaveGameHeader::kSize - 1]), static_cast<uint8_t>((9216 - 1) * 7));

  SaveGameHeader back;
  back.FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()));
  std::string again(SaveGameHeader::kSize, '\0');
  back.ToBytes(reinterpret_cast<uint8_t*>(again.data()));
  // Comparing the bytes of a second write covers all stored fields at once, the thumbnail
  // included.
  EXPECT_EQ(again, bytes);
}

TEST_F(SaveGameTest, CommentIsCutTo255CharactersAndAlwaysEnds) {
  SaveGameHeader header;
  const std::u16string longText(300, u'x');
  header.SetComment(longText.c_str());
  EXPECT_EQ(std::char_traits<char16_t>::length(header.comment), 255u);
  EXPECT_EQ(header.comment[255], 0);

  // A stored comment without its terminator is cut when read back.
  std::string bytes(SaveGameHeader::kSize, '\0');
  SampleHeader().ToBytes(reinterpret_cast<uint8_t*>(bytes.data()));
  // Setting the low byte of each two-byte character is enough to make all 256 non-zero, which
  // leaves no terminator in the block.
  for (int i = 0; i < 256; ++i) bytes[16 + 2 * i] = 'y';
  SaveGameHeader back;
  back.FromBytes(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_EQ(std::char_traits<char16_t>::length(back.comment), 255u);
}

TEST_F(SaveGameTest, FileRoundTripWithIndicesAndWorldStream) {
  ASSERT_TRUE(WriteSaveGameFile("save:slot1.z4s", SampleHeader(), 7, 3, FakeWorldWrite, nullptr));
  const std::string file = Get("save/slot1.z4s");
  // Has to stop the test on failure, because the reads below index up to byte 9768 without a check
  // of their own.
  ASSERT_GT(file.size(), 9769u);
  EXPECT_EQ(file[0], '\0');
  // One zero byte comes first, then the header's length at 1 and the header itself at 5. The
  // mission index follows at 5 + 9756 = 9761, the freeplay kind at 9765 and the world stream at
  // 9769.
  EXPECT_EQ(Le32(file, 1), 9756u);
  EXPECT_EQ(Le32(file, 5), 2u);
  EXPECT_EQ(Le32(file, 9761), 7u);
  EXPECT_EQ(Le32(file, 9765), 3u);

  SaveGameHeader header;
  ASSERT_TRUE(ReadSaveGameHeader("save:slot1.z4s", header));
  EXPECT_EQ(header.playSeconds, 3723);
  EXPECT_EQ(BLString(header.comment), "Harbour fire");
  int day, month, year, hour, minute;
  header.GetCreationDate(day, month, year, hour, minute);
  EXPECT_GE(year, 2016);

  SaveGameLoad load;
  ReadResult result;
  ASSERT_TRUE(ReadSaveGameFile("save:slot1.z4s", load, FakePrepare, FakeWorldRead, &result));
  EXPECT_TRUE(result.prepared);
  EXPECT_EQ(load.missionIndex, 7);
  EXPECT_EQ(load.freeplayKind, 3);
  EXPECT_EQ(result.text, "world");
  EXPECT_EQ(result.value, 42);
}

TEST_F(SaveGameTest, DamagedOrUnknownHeadersAreRefusedBeforeTheGameIsTouched) {
  ASSERT_TRUE(WriteSaveGameFile("save:good.z4s", SampleHeader(), 1, -1, FakeWorldWrite, nullptr));
  const std::string good = Get("save/good.z4s");

  // A header block one byte short.
  std::string shortBlock = good.substr(0, 5) + good.substr(6);
  // The stored length is lowered along with the block, so the two agree and only the size is
  // wrong. The missing byte also shifts the version field, yet the expected message is the one for
  // an invalid file, so the length has to be judged before the version.
  PutLe32(shortBlock, 1, 9755);
  Put("save/short.z4s", shortBlock);
  // Version 3 and version 1.
  std::string v3 = good;
  PutLe32(v3, 5, 3);
  Put("save/v3.z4s", v3);
  // Takes out the eight bytes of the two indices, so the world stream follows the header directly,
  // as a version 1 load expects.
  std::string v1 = good.substr(0, 9761) + good.substr(9769);
  PutLe32(v1, 5, 1);
  Put("save/v1.z4s", v1);
  // Cut inside the header.
  Put("save/cut.z4s", good.substr(0, 400));

  struct Case {
    const char* file;
    const char* message;
  } refused[] = {
      {"save:short.z4s", "Invalid save game 'save:short.z4s'"},
      {"save:v3.z4s", "Save game 'save:v3.z4s': version 3 not supported"},
      {"save:cut.z4s", "Can't open file 'save:cut.z4s'"},
      {"save:none.z4s", "Can't open file 'save:none.z4s'"},
  };
  for (const Case& c : refused) {
    console.printed.clear();
    SaveGameHeader header;
    EXPECT_FALSE(ReadSaveGameHeader(c.file, header)) << c.file;
    EXPECT_TRUE(console.Printed(c.message)) << c.file;
    SaveGameLoad load;
    ReadResult result;
    EXPECT_FALSE(ReadSaveGameFile(c.file, load, FakePrepare, FakeWorldRead, &result)) << c.file;
    // The point of the test: the refusal has to come before the prepare step runs.
    EXPECT_FALSE(result.prepared) << c.file;
    EXPECT_TRUE(console.Printed(c.message)) << c.file;
  }

  // The header check knows version 2 only; a load of version 1 reads no indices.
  SaveGameHeader header;
  EXPECT_FALSE(ReadSaveGameHeader("save:v1.z4s", header));
  EXPECT_TRUE(console.Printed("Save game 'save:v1.z4s': version 1 not supported"));
  SaveGameLoad load;
  ReadResult result;
  EXPECT_TRUE(ReadSaveGameFile("save:v1.z4s", load, FakePrepare, FakeWorldRead, &result));
  EXPECT_EQ(load.missionIndex, -1);
  EXPECT_EQ(load.freeplayKind, -1);
  // Shows that the world stream was read from its true start; skipping eight bytes for indices
  // would have missed it.
  EXPECT_EQ(result.value, 42);
}

TEST_F(SaveGameTest, SaveThatCannotReplaceTheOldFileIsAFailure) {
  // A folder where the file should go: nothing can be put in its place.
  std::filesystem::create_directories(dir.File("save/taken.z4s"));
  EXPECT_FALSE(WriteSaveGameFile("save:taken.z4s", SampleHeader(), 1, -1, FakeWorldWrite, nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("save/taken.z4s")));
}

TEST_F(SaveGameTest, AFailedWriteSaysTheSystemsReasonAndAFailedWorldNone) {
  bool (*const failingWorld)(Archive&, void*) = [](Archive&, void*) { return false; };
  std::filesystem::create_directories(dir.File("save/taken.z4s"));
  // The expected error separates the causes: a missing folder and a folder in the file's place
  // give the system's code, while a world writer that returns false gives 0, as no system call
  // failed.
  struct Case {
    const char* name;
    SaveGameWorldWriter world;
    int error;
  } const cases[] = {
      {"save:missing/a.z4s", FakeWorldWrite, ENOENT},
      {"save:taken.z4s", FakeWorldWrite, EISDIR},
      {"save:good.z4s", failingWorld, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so the 0 of the failed world must have been written by
    // the call.
    int error = -1;
    EXPECT_FALSE(WriteSaveGameFile(c.name, SampleHeader(), 1, -1, c.world, nullptr, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  // A failed world writer leaves no file under the final name.
  EXPECT_FALSE(Has("save/good.z4s"));
  int error = -1;
  EXPECT_TRUE(WriteSaveGameFile("save:good.z4s", SampleHeader(), 1, -1, FakeWorldWrite, nullptr, &error));
  EXPECT_EQ(error, 0);
}

}  // namespace
