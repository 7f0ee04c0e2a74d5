/*
 * Checks which voice file a unit's reply or scream picks and how often one may be heard. A name is
 * looked up in a table loaded from XML, a file for it is sought in the numbered folders of a
 * voice, and the path found goes to the player. The fixture replaces the player by functions that
 * note the request in gPlayed, and the clock by gNow and gStep, so nothing sounds and time passes
 * only when a test says so.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/unitvoices.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

// The names twice and TWICE differ only in case and share one entry, where the later list replaces
// the earlier one. That makes three entries out of four commands.
const char kCommands[] = R"(<commands>
  <command name="MoveTo"><sample file="yes01.wav"/></command>
  <command name="Empty"/>
  <command name="twice"><sample file="a.wav"/></command>
  <command name="TWICE"><sample file="b.wav"/><sample file="c.wav"/></command>
</commands>
)";

const char kScreams[] = R"(<screams>
  <reason name="Fire"><sample file="help01.wav"/></reason>
</screams>
)";

struct Played {
  std::string file;
  bool spatial;
};
std::vector<Played> gPlayed;
double gNow = 0.0;
int gStep = 0;

// The two player functions return different numbers, 1 here and 2 for the spatial one, so a test
// can tell from the answer which was called. 0 remains for nothing played.
int PlayLocal(const BLWString& file, bool) {
  gPlayed.push_back({BLString(file.Text()).Text(), false});
  return 1;
}
int Play3D(const BLWString& file, float, float, float, bool) {
  gPlayed.push_back({BLString(file.Text()).Text(), true});
  return 2;
}
double Now() { return gNow; }
int Step() { return gStep; }

class VoicesTest : public AudioFilesTest {
 protected:
  void SetUp() override {
    AudioFilesTest::SetUp();
    Put("Specs/audiocommands.xml", kCommands);
    Put("Specs/audioscreams.xml", kScreams);
    // Folder 1 has the reply but not the scream, so the two searches end in different folders. The
    // content does not matter here, since the tests compare paths and the player functions open no
    // file.
    Put("Audio/fx/voices/m/0/yes01.wav", "x");
    Put("Audio/fx/voices/m/1/yes01.wav", "x");
    Put("Audio/fx/voices/m/0/help01.wav", "x");
    UnitVoices::Player player;
    player.playLocal = PlayLocal;
    player.play3D = Play3D;
    UnitVoices::SetPlayer(player);
    UnitVoices::Clock clock;
    clock.seconds = Now;
    clock.step = Step;
    UnitVoices::SetClock(clock);
    gPlayed.clear();
    gNow = 100.0;
    gStep = 1;
    ASSERT_TRUE(commands.LoadCommands(u"mod:/Specs/audiocommands.xml"));
    ASSERT_TRUE(screams.LoadReasons(u"mod:/Specs/audioscreams.xml"));
  }
  void TearDown() override {
    // Player and clock are static settings of UnitVoices and would outlast the test, so default
    // ones are put in their place.
    UnitVoices::SetPlayer(UnitVoices::Player());
    UnitVoices::SetClock(UnitVoices::Clock());
    AudioFilesTest::TearDown();
  }

  UnitVoices commands;
  UnitVoices screams;
};

}  // namespace

TEST_F(VoicesTest, TablesKeepTheLastListOfAName) {
  EXPECT_EQ(commands.GetEntryCount(), 3);
  const VoiceEntry* twice = commands.FindEntry(u"Twice");
  ASSERT_NE(twice, nullptr);
  ASSERT_EQ(twice->files.size(), 2u);
  EXPECT_EQ(twice->files[0], u"b.wav");
  EXPECT_EQ(UnitVoices::SamplePath(u"m", 3, u"x.wav"), u"mod:/Audio/fx/voices/m/3/x.wav");
}

TEST_F(VoicesTest, OneReplyPerCommandEveryFourSecondsFromTheHighestVariantThatHasIt) {
  commands.PlayCommandReply(u"MoveTo", u"m", 1);
  ASSERT_EQ(gPlayed.size(), 1u);
  EXPECT_EQ(gPlayed[0].file, "mod:/Audio/fx/voices/m/1/yes01.wav");
  EXPECT_FALSE(gPlayed[0].spatial);
  // 3.9 s after the first reply the same command is still refused, also when its name is written
  // in lower case. The 0.1 s added next completes the four seconds.
  gNow += 3.9;
  commands.PlayCommandReply(u"moveto", u"m", 0);
  EXPECT_EQ(gPlayed.size(), 1u);
  gNow += 0.1;
  // There is no folder 5 for this voice; the reply comes from folder 1, the highest one that holds
  // the file.
  commands.PlayCommandReply(u"MoveTo", u"m", 5);
  ASSERT_EQ(gPlayed.size(), 2u);
  EXPECT_EQ(gPlayed[1].file, "mod:/Audio/fx/voices/m/1/yes01.wav");
  // A name the table lacks plays nothing and starts no wait; a name without files plays nothing.
  commands.PlayCommandReply(u"Unknown", u"m", 0);
  commands.PlayCommandReply(u"Empty", u"m", 0);
  EXPECT_EQ(gPlayed.size(), 2u);
}

TEST_F(VoicesTest, ScreamsFallBackToFolderZeroAndComeOncePerStep) {
  const float position[3] = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(screams.PlayReasonSample(u"Fire", u"m", 3, position), 2);
  ASSERT_EQ(gPlayed.size(), 1u);
  EXPECT_EQ(gPlayed[0].file, "mod:/Audio/fx/voices/m/0/help01.wav");
  EXPECT_TRUE(gPlayed[0].spatial);
  EXPECT_EQ(screams.PlayReasonSample(u"Fire", u"m", 3, position), 0);
  // The second scream was refused because the step had not changed; the counter alone, and not the
  // time in gNow, lets the next one through.
  ++gStep;
  EXPECT_EQ(screams.PlayReasonSample(u"Fire", u"m", 0, position), 2);
  EXPECT_EQ(screams.PlayReasonSample(u"Fire", u"nobody", 0, position), 0);
  EXPECT_EQ(screams.PlayReasonSample(u"Nothing", u"m", 0, position), 0);
  EXPECT_EQ(screams.PlayReasonSample(u"Fire", u"m", -1, position), 0);
}

TEST_F(VoicesTest, ADamagedTableGivesOneLineAndAnEmptyTable) {
  Put("Specs/audiocommands.xml", "<commands><command name=\"a\"><sample");
  RecordingConsole console;
  EXPECT_FALSE(commands.LoadCommands(u"mod:/Specs/audiocommands.xml"));
  // The three entries loaded in SetUp are gone as well: a failed load leaves an empty table, not
  // the previous one.
  EXPECT_EQ(commands.GetEntryCount(), 0);
  EXPECT_EQ(console.printed.size(), 1u) << console.All();
  EXPECT_TRUE(console.Mentions("?UnitVoices::LoadCommands(): could not read")) << console.All();
}
