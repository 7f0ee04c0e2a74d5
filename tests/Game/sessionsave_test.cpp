// Saving and loading the running game: a failed save keeping the old file,
// the default comment, the thumbnail, the play time, and what the screens
// show while a save is written or read.
#include "Game/sessionsave.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/game.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/streams/archive.h"
#include "tests/Game/fakescreens.h"
#include "tests/app/appfixture.h"
#include "world/etrigger.h"
#include "world/escene.h"

namespace {

// An actor whose save state cannot be written: the world's stream fails.
class UnwritableActor : public ETrigger {
 public:
  bool SerializeTo(Archive&) override { return false; }
};

// The context pointer is ignored, so callers pass nullptr. Success needs a positive result for the
// string and exactly 4, the bytes of the int, for the number; if the string fails, the number is
// not tried.
bool FakeWorldWrite(Archive& archive, void*) { return archive.Write(BLString("world")) > 0 && archive.Write(42) == 4; }

// Tests may create gScene and gGame and leave them behind: the fixture deletes whatever the two
// globals still point to.
class SaveGameTest : public AppFixture {
 protected:
  // The base comes first because dir is its member. The folder has to exist before a test saves:
  // "save:keep.z4s" lands in "save/keep.z4s" below dir, and a save into a missing folder fails.
  void SetUp() override {
    AppFixture::SetUp();
    std::filesystem::create_directories(dir.File("save"));
  }
  // Both pointers may be null here, which delete accepts. They are reset so that the next test
  // starts without a world or a game, and the base is torn down last.
  void TearDown() override {
    delete gScene;
    gScene = nullptr;
    delete gGame;
    gGame = nullptr;
    AppFixture::TearDown();
  }

  static SaveGameHeader SampleHeader() {
    SaveGameHeader header;
    header.version = 2;
    header.SetCreationTime(0x01D2'3456'789A'BCDEull);
    // 1 hour, 2 minutes and 3 seconds: 3600 + 120 + 3.
    header.playSeconds = 3723;
    header.SetComment(u"Harbour fire");
    header.thumbnailWidth = 64;
    header.thumbnailHeight = 48;
    header.thumbnailBytesPerPixel = 3;
    // The cast keeps the low eight bits, so the pattern wraps: i = 36 stores 252, i = 37 makes 259
    // and stores 3.
    for (int i = 0; i < SaveGameHeader::kThumbnailBytes; ++i) header.thumbnail[i] = static_cast<uint8_t>(i * 7);
    return header;
  }
};

TEST_F(SaveGameTest, FailedSaveKeepsTheOldFile) {
  // The old file is written directly, with the fake world, because no scene exists yet. Without it
  // the comparisons below would have nothing to protect, hence the ASSERT.
  ASSERT_TRUE(WriteSaveGameFile("save:keep.z4s", SampleHeader(), 1, -1, FakeWorldWrite, nullptr));
  const std::string before = Get("save/keep.z4s");
  gScene = new EScene();
  gScene->InsertActor(new UnwritableActor(), false);  // the world write fails
  EXPECT_FALSE(SaveGame("save:keep.z4s", u"new"));
  EXPECT_TRUE(console.Printed("Serialization to 'save:keep.z4s' failed"));
  EXPECT_EQ(Get("save/keep.z4s"), before);
  // The second way to fail: no scene at all, instead of a scene that cannot be written. The old
  // bytes must survive this one too.
  delete gScene;
  gScene = nullptr;
  EXPECT_FALSE(SaveGame("save:keep.z4s", u"new"));
  EXPECT_EQ(Get("save/keep.z4s"), before);
  // Neither failure may leave its temporary file beside the save.
  EXPECT_FALSE(Has("save/keep.z4s.tmp"));
}

TEST_F(SaveGameTest, DefaultCommentNamesTheFreePlayKind) {
  BLWString comment;
  GetDefaultSaveGameComment(comment);
  EXPECT_EQ(Narrow(comment), "unknown mission");
  gGame = new VI3::Game();
  GetDefaultSaveGameComment(comment);
  EXPECT_EQ(Narrow(comment), "unknown mission");
  // Indexed by the free-play kind, so the order of the entries is the mapping under test: kind 0
  // gives ID_FREEPLAY_NEVERENDING, kind 4 gives ID_FREEPLAY_CHALLENGE_MP.
  const char* ids[] = {"ID_FREEPLAY_NEVERENDING", "ID_FREEPLAY_CHALLENGE", "ID_STATIC_CAMPAIGN",
                       "ID_FREEPLAY_NEVERENDING_MP", "ID_FREEPLAY_CHALLENGE_MP", ""};
  for (int kind = 0; kind < 6; ++kind) {
    gGame->SetFreeplay(true, kind);
    GetDefaultSaveGameComment(comment);
    EXPECT_EQ(Narrow(comment), ids[kind]) << kind;
  }
}

TEST_F(SaveGameTest, WithoutScreenshotsTheDummyPictureIsTheThumbnail) {
  // A 64 x 48 uncompressed 24-bit picture, rows from the top, one colour.
  std::string tga(18, '\0');
  // The TGA header's image type 2 is uncompressed true colour. Width and height are two bytes
  // each, low byte first; 64 and 48 fit in the low byte, so bytes 13 and 15 stay 0.
  tga[2] = 2;
  tga[12] = 64;
  tga[14] = 48;
  tga[16] = 24;
  // This bit of the descriptor puts the first row at the top; without it, TGA rows run from the
  // bottom.
  tga[17] = 0x20;
  for (int i = 0; i < 64 * 48; ++i) tga += std::string{'\x10', '\x20', '\x30'};  // blue, green, red
  Put("Textures/save_dummy.tga", tga);
  cvar::z4_make_screenshot().SetBool(false);

  SaveGameHeader header;
  // A null comment asks for the default one, which is "unknown mission" here because no game is
  // running.
  FillSaveGameHeader(header, nullptr);
  cvar::z4_make_screenshot().SetBool(true);
  EXPECT_EQ(header.version, 2);
  EXPECT_EQ(BLString(header.comment), "unknown mission");
  EXPECT_EQ(header.thumbnailWidth, 64);
  EXPECT_EQ(header.thumbnailHeight, 48);
  EXPECT_EQ(header.thumbnailBytesPerPixel, 3);
  EXPECT_EQ(header.thumbnail[0], 0x10);
  EXPECT_EQ(header.thumbnail[1], 0x20);
  EXPECT_EQ(header.thumbnail[2], 0x30);
  // The last byte is the red of the last pixel, which shows that the picture fills the thumbnail
  // to its end.
  EXPECT_EQ(header.thumbnail[SaveGameHeader::kThumbnailBytes - 1], 0x30);
}

TEST_F(SaveGameTest, PlayTimeIsTheStepsInWholeSecondsRounded) {
  gGame = new VI3::Game();
  gGame->SetStepCounter(29);  // 1.45 s at 20 steps per second
  SaveGameHeader header;
  FillSaveGameHeader(header, u"c");
  EXPECT_EQ(header.playSeconds, 1);
  // 30 steps are exactly 1.5 s and round up to 2. Cutting off the fraction would give 1 for both
  // counts.
  gGame->SetStepCounter(30);
  FillSaveGameHeader(header, u"c");
  EXPECT_EQ(header.playSeconds, 2);
}

TEST_F(SaveGameTest, TheNoticeStaysOnScreenWhileTheFileIsWritten) {
  FakeScreens screens;
  cvar::z4_make_screenshot().SetBool(false);
  gScene = new EScene();
  EXPECT_TRUE(SaveGame("save:noticed.z4s", u"c"));
  cvar::z4_make_screenshot().SetBool(true);
  // The whole list is compared, so a successful save must also show no message.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"notice ID_GAME_IS_SAVED", "close notice"}));
}

TEST_F(SaveGameTest, AFailedSaveTellsThePlayerWhyAfterTheNoticeAndKeepsTheOldFile) {
  FakeScreens screens;
  cvar::z4_make_screenshot().SetBool(false);
  // No world to write.
  EXPECT_FALSE(SaveGame("save:noticed.z4s", u"c"));
  // The message comes only after the notice is closed. With no world there is no system error to
  // name, and the text is the one that error number 0 gives.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"notice ID_GAME_IS_SAVED", "close notice",
                                                     "message ID_LOADSAVE_NOTSAVED ID_LOADSAVE_NOTWRITTEN"}));
  EXPECT_FALSE(Has("save/noticed.z4s"));
  // A folder that is not there.
  gScene = new EScene();
  // The scene now exists, so the next failure comes from the path alone; clearing the calls keeps
  // the first save's entries out of the checks.
  screens.calls.clear();
  EXPECT_FALSE(SaveGame("save:missing/noticed.z4s", u"c"));
  // back() on an empty vector is undefined, so the test must stop here if nothing was recorded.
  ASSERT_FALSE(screens.calls.empty());
  EXPECT_EQ(screens.calls.back(), "message ID_LOADSAVE_NOTSAVED ID_LOADSAVE_NOFOLDER");
  EXPECT_TRUE(console.Mentions("The game was not saved to 'save:missing/noticed.z4s'")) << console.All();
  // A save that cannot replace the old file (a folder in its place) keeps it.
  std::filesystem::create_directories(dir.File("save/taken.z4s"));
  screens.calls.clear();
  EXPECT_FALSE(SaveGame("save:taken.z4s", u"c"));
  ASSERT_FALSE(screens.calls.empty());
  // Finding the text at position 0 means "starts with". The reason after it depends on the error
  // the system reports, so only the title is fixed.
  EXPECT_EQ(screens.calls.back().rfind("message ID_LOADSAVE_NOTSAVED ", 0), 0u) << screens.calls.back();
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("save/taken.z4s")));
  cvar::z4_make_screenshot().SetBool(true);
}

TEST(SaveFailureTexts, TheReasonByTheSystemsErrorNumber) {
  struct Case {
    int error;
    const char* text;
  } const cases[] = {
      {0, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_NOTWRITTEN"},
      {EACCES, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_FOLDERLOCKED"},
      {EPERM, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_FOLDERLOCKED"},
      {EROFS, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_FOLDERLOCKED"},
      {ENOSPC, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_DISKFULL"},
      {EDQUOT, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_DISKFULL"},
      {ENOENT, "ID_LOADSAVE_NOTSAVED ID_LOADSAVE_NOFOLDER"},
      {EIO, "ID_LOADSAVE_NOTSAVED Input/output error."},
  };
  // The text is the title followed by the reason. EIO has no ID of its own and shows the system's
  // own message, closed with a full stop.
  for (const Case& c : cases) EXPECT_EQ(std::string(SaveFailureText(c.error).ToNarrow().Text()), c.text) << c.error;
}

TEST_F(SaveGameTest, TheMainMenuPictureIsTheThumbnail) {
  FakeScreens screens;
  screens.hasPicture = true;
  screens.pictureByte = 0x42;
  SaveGameHeader header;
  FillSaveGameHeader(header, u"c");
  // One picture is requested and nothing else is shown: filling the header opens no notice.
  EXPECT_EQ(screens.calls, std::vector<std::string>{"screenshot"});
  EXPECT_EQ(header.thumbnailWidth, 64);
  EXPECT_EQ(header.thumbnailHeight, 48);
  EXPECT_EQ(header.thumbnailBytesPerPixel, 3);
  // The first and last bytes both carry pictureByte, so the picture reaches both ends of the
  // thumbnail.
  EXPECT_EQ(header.thumbnail[0], 0x42);
  EXPECT_EQ(header.thumbnail[SaveGameHeader::kThumbnailBytes - 1], 0x42);
}

TEST_F(SaveGameTest, ALoadShowsTheLoadingScreenWithTheSavesTitleAndDate) {
  // The 7 and 3 come back as "loading 7 3" below, so they must be read from the header before the
  // screen opens.
  ASSERT_TRUE(WriteSaveGameFile("save:shown.z4s", SampleHeader(), 7, 3, FakeWorldWrite, nullptr));
  FakeScreens screens;
  // The load fails only at the world, after the header was read, so the screen and its title have
  // already been shown.
  EXPECT_FALSE(LoadGame("save:shown.z4s"));  // no world to read into
  int day, month, year, hour, minute;
  // The expected date goes through the header's own conversion, so the test checks the title's
  // layout and not the conversion itself.
  SampleHeader().GetCreationDate(day, month, year, hour, minute);
  const BLString date(BLWString::Printf(u"%d.%d.%d - %02d:%02d h", day, month, year, hour, minute).c_str());
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"loading 7 3", "title Harbour fire / " + std::string(date.c_str()),
                                                      "close loading"}));
  // A file that is not a save shows nothing and still closes the screen.
  screens.calls.clear();
  EXPECT_FALSE(LoadGame("save:none.z4s"));
  EXPECT_EQ(screens.calls, std::vector<std::string>{"close loading"});
}

}  // namespace
