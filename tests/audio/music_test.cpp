/*
 * Runs MusicManager against real streams made from generated sine files, with a clock the tests
 * move by hand. The fixture writes the pieces and an XML table, loads the table and then steps
 * frames in which clock, mixer, sound system and music advance together. Tests change the music
 * level or volume variable, run some frames and look at the manager's slots: which entry one
 * holds, its state and its stream. Expected times follow from the lengths of the generated files,
 * so changing a length moves the moments the tests check.
 */
#include <gtest/gtest.h>

#include "app/registrations/appregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "audio/astream.h"
#include "audio/musicmanager.h"
#include "platform/clock.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

// Holds several entries the loader must drop: a second transition to 0.5, a piece without a file,
// and soundtrack "T", which differs from "t" only in case. The text starts right after the bracket
// because an XML declaration may have nothing before it.
const char kSoundtracks[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<soundtracks version="1">
  <soundtrack name="t">
    <music file="mod:calm.ogg" level="0" id="calm" next="calm">
      <transition target="0.5" mode="fade_sync"/>
      <transition target="0.5" mode="cut"/>
      <transition target="1" mode="fade_start" file="mod:rise.ogg"/>
    </music>
    <music file="mod:action.ogg" level="0.5" id="action" next="action"/>
    <music file="mod:danger.ogg" level="1" id="danger" next="danger"/>
    <music level="0.2" id="nofile"/>
  </soundtrack>
  <soundtrack name="once">
    <music file="mod:short.wav" level="0" id="a" next="stop"/>
  </soundtrack>
  <soundtrack name="chain">
    <music file="mod:short.wav" level="0" id="first" next="second"/>
    <music file="mod:short2.wav" level="0.6" id="second" next="stop"/>
  </soundtrack>
  <soundtrack name="T">
    <music file="mod:other.ogg" level="0"/>
  </soundtrack>
</soundtracks>
)";

class MusicTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The manual clock is in place before the manager exists, so the manager never sees the real
    // time.
    mPrevious = platform::SetTimeSource(&clock);
    Put("calm.ogg", Ogg(Sine(10 * kRate, 220.0), 1, kRate, 0.0f));
    Put("action.ogg", Ogg(Sine(10 * kRate, 330.0), 1, kRate, 0.0f));
    Put("danger.ogg", Ogg(Sine(4 * kRate, 440.0), 1, kRate, 0.0f));
    Put("rise.ogg", Ogg(Sine(5 * kRate, 550.0), 1, kRate, 0.0f));
    Put("short.wav", Wav(Sine(kRate / 2, 440.0)));
    Put("short2.wav", Wav(Sine(kRate / 2, 660.0)));
    Put("Audio/Soundtracks/soundtracks.xml", kSoundtracks);
    // Must be above zero, since a music volume of zero pauses the pieces.
    cvar::a_musicvolume().SetFloat(0.5f);
    music = MusicManager::GetInstance();
    music->LoadSoundtracks();
  }

  void TearDown() override {
    // A test may have destroyed the manager already, so this can be the second call. It comes
    // before the base teardown because the slots hold streams of the sound system.
    MusicManager::Destroy();
    cvar::a_musicvolume().SetFloat(0.3f);
    platform::SetTimeSource(mPrevious);
    AudioTest::TearDown();
  }

  // The game's frames: the clock, the mixer, the sound system's and the music's updates.
  void Run(double seconds, double frame = 0.1) {
    // The margin absorbs rounding: eight steps of 0.1 add up to slightly less than 0.8, and
    // without it Run(0.8) would do a ninth frame.
    for (double t = 0.0; t < seconds - 1e-9; t += frame) {
      clock.AdvanceSeconds(frame);
      // Rendering moves the streams on, so it comes before the updates, which then see this
      // frame's play positions.
      Render(frame);
      Audio::Update();
      music->Update();
    }
  }

  const char* EntryOf(int slot) {
    const MusicManager::Slot& s = music->GetSlot(slot);
    // An empty slot gives an empty string, so a wrong slot fails a comparison instead of reading
    // through null.
    return s.entry != nullptr ? s.entry->id.Text() : "";
  }

  platform::ManualTimeSource clock{1000000000};
  MusicManager* music = nullptr;

 private:
  platform::TimeSource* mPrevious = nullptr;
};

// Level and id are enough for the choice by level; file and transitions stay empty.
MusicEntry Entry(float level, const char* id) {
  MusicEntry e;
  e.level = level;
  e.id = id;
  return e;
}

}  // namespace

TEST(MusicLevels, TheClosestEntryAtMostAHundredthAboveWins) {
  Soundtrack t;
  t.entries = {Entry(0.0f, "low"), Entry(0.5f, "mid"), Entry(1.0f, "high"), Entry(0.5f, "mid2")};
  // An entry may lie up to 0.01 above the level asked for: 0.98 reaches 0.99 and misses 1.0, while
  // 0.995 reaches 1.005 and takes it. Of the two entries at 0.5 the first wins.
  const struct {
    float level;
    const char* id;
  } cases[] = {{0.0f, "low"}, {0.7f, "mid"}, {0.98f, "mid"}, {0.995f, "high"}, {2.0f, "high"}, {0.5f, "mid"}};
  for (const auto& c : cases) {
    const MusicEntry* e = MusicManager::FindEntry(t, c.level);
    ASSERT_NE(e, nullptr) << c.level;
    EXPECT_EQ(e->id, c.id) << c.level;
  }
  EXPECT_EQ(MusicManager::FindEntry(t, -0.5f), nullptr);
  EXPECT_EQ(MusicManager::FadeDB(0.0f), -2500);
  EXPECT_EQ(MusicManager::FadeDB(1.0f), 0);
  EXPECT_LT(MusicManager::FadeDB(0.5f), 0);
  // Above -1250, half of -2500, so the fade is a curve and not a straight line in these units.
  EXPECT_GT(MusicManager::FadeDB(0.5f), -1250);
}

TEST_F(MusicTest, TheFileGivesEachSoundtrackOnceAndDropsMusicWithoutAFile) {
  // Four soundtracks are in the table; "T" counts as a repeat of "t", and the first one stays.
  EXPECT_EQ(music->GetSoundtrackCount(), 3);
  const Soundtrack* t = music->FindSoundtrack("t");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->entries.size(), 3u);
  EXPECT_EQ(BLString(t->entries[0].file.Text()), "mod:calm.ogg");
  ASSERT_EQ(t->entries[0].transitions.size(), 2u);
  // The first of the two transitions to 0.5 is kept. Looking up by float is exact here because 0.5
  // and 1 have exact binary forms.
  EXPECT_EQ(t->entries[0].transitions.at(0.5f).mode, MTM_FADE_SYNC);
  EXPECT_EQ(t->entries[0].transitions.at(1.0f).mode, MTM_FADE_START);
}

TEST_F(MusicTest, APieceStartsAtItsLevelAndTheLevelMustMoveAFiftieth) {
  music->PlaySoundtrack("t", 0.5f);
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 0.5f);
  EXPECT_STREQ(EntryOf(0), "action");
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPlaying);
  EXPECT_EQ(music->GetSoundtrackName(), "t");
  // A step of 0.03 away from 0.5 is ignored, while the later step of 0.05 is taken. The piece
  // stays "action" either way, as no other entry lies between 0.5 and 0.55.
  cvar::z4_musiclevel().SetFloat(0.53f);
  Run(0.3);
  EXPECT_FLOAT_EQ(music->GetCurrentLevel(), 0.5f);
  cvar::z4_musiclevel().SetFloat(0.55f);
  Run(0.3);
  EXPECT_FLOAT_EQ(music->GetCurrentLevel(), 0.55f);
  EXPECT_STREQ(EntryOf(music->GetCurrentSlot()), "action");

  RecordingConsole console;
  music->PlaySoundtrack("t", -0.5f);
  EXPECT_TRUE(console.Printed("?No music entry found for level -0.500000")) << console.All();
  music->PlaySoundtrack("nothing", 0.0f);
  // An unknown name leaves the current soundtrack as it was.
  EXPECT_EQ(music->GetSoundtrackName(), "t");
}

TEST_F(MusicTest, AFadeSyncStartsTheNewPieceWhereTheOldOneIs) {
  music->PlaySoundtrack("t", 0.0f);
  Run(4.0);
  double old = 0.0;
  ASSERT_TRUE(music->GetSlot(0).stream->GetPlayPosition(old));
  cvar::z4_musiclevel().SetFloat(0.5f);
  Run(0.1);
  const int fresh = music->GetCurrentSlot();
  // Old and new piece sound together during the fade, so they need different slots.
  ASSERT_NE(fresh, 0);
  EXPECT_STREQ(EntryOf(fresh), "action");
  EXPECT_EQ(music->GetSlot(fresh).state, MusicManager::kFadeInSlow);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kFadeOutSlow);
  double now = 0.0, before = 0.0;
  ASSERT_TRUE(music->GetSlot(fresh).stream->GetPlayPosition(now));
  ASSERT_TRUE(music->GetSlot(0).stream->GetPlayPosition(before));
  // A piece started from its beginning would be about four seconds behind the old one.
  EXPECT_NEAR(now, before, 0.15);
  EXPECT_NEAR(now, old + 0.1, 0.25);
  Run(2.6);  // a slow fade in takes 2.5 s
  EXPECT_EQ(music->GetSlot(fresh).state, MusicManager::kPlaying);
  // 2.7 s after the change the old piece is still fading out; the next run brings it to 5.3 s,
  // past the end of the fade, and its slot is freed.
  EXPECT_NE(music->GetSlot(0).stream, nullptr);
  Run(2.6);  // a slow fade out takes 5 s
  EXPECT_EQ(music->GetSlot(0).stream, nullptr);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kIdle);
}

TEST_F(MusicTest, ATransitionFilePlaysFirstAndHandsOverThreeSecondsBeforeItsEnd) {
  music->PlaySoundtrack("t", 0.0f);
  Run(1.0);
  cvar::z4_musiclevel().SetFloat(1.0f);
  Run(0.1);
  const int transition = music->GetCurrentSlot();
  // The id of the entry that stands for a transition file, which has none in the table.
  EXPECT_STREQ(EntryOf(transition), "-1");
  Run(1.0);
  EXPECT_STREQ(EntryOf(music->GetCurrentSlot()), "-1");
  // This reaches 2.4 s after the change. The handover came at about 2 s, so the target is still
  // inside its 2.5 s fade in.
  Run(1.3);  // the 5 s piece has 3 s left
  const int target = music->GetCurrentSlot();
  EXPECT_NE(target, transition);
  EXPECT_STREQ(EntryOf(target), "danger");
  EXPECT_EQ(music->GetSlot(target).state, MusicManager::kFadeInSlow);
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 1.0f);
  Run(4.0);
  EXPECT_EQ(music->GetSlot(transition).stream, nullptr);
  EXPECT_EQ(music->GetSlot(target).state, MusicManager::kPlaying);
}

TEST_F(MusicTest, MusicVolumeZeroPausesWithinATenthOfASecond) {
  music->PlaySoundtrack("t", 0.0f);
  Run(0.2);
  cvar::a_musicvolume().SetFloat(0.0f);
  Run(0.1);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPaused);
  EXPECT_TRUE(music->GetSlot(0).stream->IsPaused());
  // Choosing another piece while the volume is zero must not make it sound; it waits paused until
  // the volume returns.
  music->PlaySoundtrack("t", 0.5f);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPaused);
  cvar::a_musicvolume().SetFloat(0.5f);
  Run(0.1);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPlaying);
  EXPECT_TRUE(music->GetSlot(0).stream->IsPlaying());
}

TEST_F(MusicTest, PiecesChainByTheirNextAndStopLeavesTheSlotIdle) {
  music->PlaySoundtrack("chain", 0.0f);
  EXPECT_STREQ(EntryOf(0), "first");
  // The file lasts 0.5 s, so 0.8 s crosses its end once. The follower takes the same slot and
  // pulls the level variable to its own 0.6.
  Run(0.8);
  EXPECT_STREQ(EntryOf(0), "second");
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 0.6f);
  Run(0.8);
  EXPECT_EQ(music->GetSlot(0).stream, nullptr);
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kIdle);
}

// What the save game writes: the soundtrack that plays or is paused, nothing
// once it stopped, and nothing (without making one) while no manager exists.
TEST_F(MusicTest, TheCurrentSoundtrackIsTheOneThatPlays) {
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "");
  music->PlaySoundtrack("t", 0.0f);
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "t");
  music->Pause();
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "t");
  music->Resume();
  music->StopSoundtrack();
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "");
  MusicManager::Destroy();
  // Destroy leaves this pointer dangling. The name is asked for through the class, which works
  // without a manager.
  music = nullptr;
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "");
}

TEST_F(MusicTest, PauseAndResumeHoldEverySlot) {
  music->PlaySoundtrack("t", 0.0f);
  music->Pause();
  EXPECT_TRUE(music->IsPaused());
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPaused);
  music->Resume();
  EXPECT_EQ(music->GetSlot(0).state, MusicManager::kPlaying);
  // No frame has run, so nearly all of the 10 s piece is still to come.
  EXPECT_GT(music->GetRemainingTime(), 9.0);
}

TEST_F(MusicTest, AReloadStopsTheSoundtrackFirst) {
  music->PlaySoundtrack("t", 0.0f);
  Run(0.2);
  music->Reload();
  for (int i = 0; i < MusicManager::kSlots; ++i) EXPECT_EQ(music->GetSlot(i).stream, nullptr);
  // The name outlives the reload although no slot has a stream any more.
  EXPECT_EQ(music->GetSoundtrackName(), "t");
  Run(0.5);
  // Still 3 and not 6: a reload replaces the table instead of adding to it.
  EXPECT_EQ(music->GetSoundtrackCount(), 3);
}

TEST_F(MusicTest, ADamagedSoundtrackFileGivesOneLineAndNoSoundtracks) {
  // Overwrites the table loaded in SetUp with one that breaks off inside a tag. The reload must
  // also forget the old soundtracks, so "t" can no longer start.
  Put("Audio/Soundtracks/soundtracks.xml", "<soundtracks><soundtrack name=\"x\"><music file=");
  RecordingConsole console;
  music->Reload();
  EXPECT_EQ(music->GetSoundtrackCount(), 0);
  EXPECT_TRUE(console.Printed("?Could not open mod:Audio/Soundtracks/soundtracks.xml")) << console.All();
  music->PlaySoundtrack("t", 0.0f);
  EXPECT_EQ(music->GetSlot(0).stream, nullptr);
}
