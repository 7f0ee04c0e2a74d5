/*
 * Plays short tones through the object that Helper() returns and checks which channel, file and
 * volume come of it. A handle is the number a caller keeps; it leads to a channel, the channel to
 * a slot and the slot to the sample, and the checks follow that path. Chains move on and ended
 * channels are freed as time passes, so the tests alternate rendering with Audio::Update before
 * they look again.
 */
#include <gtest/gtest.h>

#include "app/registrations/serviceregistrations.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

class PlayerTest : public AudioTest {
 protected:
  // The four short files last a tenth of a second, about five turns of Run, and differ in pitch
  // and name. long.wav lasts two seconds and serves where a sound must still be there when the
  // checks come.
  void SetUp() override {
    AudioTest::SetUp();
    Put("a.wav", Wav(Sine(kRate / 10, 440.0)));
    Put("b.wav", Wav(Sine(kRate / 10, 550.0)));
    Put("c.wav", Wav(Sine(kRate / 10, 660.0)));
    Put("d.wav", Wav(Sine(kRate / 10, 770.0)));
    Put("long.wav", Wav(Sine(kRate * 2, 440.0)));
  }

  // The file name of the sample a handle's channel holds, or "".
  std::string FileOf(int handle) {
    // A missing slot and a slot without a sample both give the empty text, so the tests can
    // compare file names without a null check of their own.
    ASampleSlot* slot = Helper().GetSlot(Helper().GetChannel(handle));
    ASample* sample = slot != nullptr ? slot->GetSample() : nullptr;
    return sample != nullptr ? BLString(sample->GetFileName()).Text() : "";
  }

  // Frames of 20 ms: render, then the player's update.
  void Run(int frames) {
    // Rendering goes first, so that a sound that ends within the 20 ms can be noticed by the
    // update of the same turn.
    for (int i = 0; i < frames; ++i) {
      Render(0.02);
      Audio::Update();
    }
  }
};

}  // namespace

TEST(PlayerVolume, VolumesBecomeHundredthsOfADecibel) {
  // The expected values follow 600 * log2(volume), cut toward zero: each halving costs 600, 0.3
  // gives -1042.2 and so -1042, and 0.00001 gives -9965.8 and so -9965. The range is held at both
  // ends: 0.000009 would come to about -10057 but stays at -10000, like 0 itself, and 1.5 stays at
  // 0.
  const struct {
    float volume;
    int db;
  } cases[] = {{0.5f, -600},        {0.25f, -1200}, {0.3f, -1042}, {0.00001f, -9965},
               {0.000009f, -10000}, {0.0f, -10000}, {1.0f, 0},     {1.5f, 0}};
  for (const auto& c : cases) EXPECT_EQ(AHelper::VolumeToDB(c.volume), c.db) << c.volume;
}

TEST_F(PlayerTest, AutomaticHandlesCountFromOneAndFromMinus999AfterTheReset) {
  EXPECT_EQ(Helper().PlaySample(u"mod:a.wav", false), 1);
  EXPECT_EQ(Helper().PlaySample(u"mod:a.wav", false), 2);
  EXPECT_EQ(Helper().PlaySample(u"mod:a.wav", false, 40), 40);
  Helper().ResetHandleCounter();
  EXPECT_EQ(Helper().PlaySample(u"mod:a.wav", false), -999);
  // A sound that could not be started answers 0, which is why the tests compare a new handle with
  // 0 before they use it.
  EXPECT_EQ(Helper().PlaySample(u"mod:none.wav", false), 0);
}

TEST_F(PlayerTest, FarSoundsAreSilencedAndFarPointsDoNotHearThem) {
  // The two sounds stand on either side of a limit at 3300 units: x 3300.0 keeps the full 3-D
  // volume, x 3300.5 is set to -10000. Silenced does not mean stopped, as the far handle still
  // counts as playing further down.
  const int near = Helper().PlaySample3D(u"mod:long.wav", 3300.0f, 0.0f, 0.0f, true);
  const int far = Helper().PlaySample3D(u"mod:long.wav", 3300.5f, 0.0f, 0.0f, true);
  ASSERT_NE(near, 0);
  ASSERT_NE(far, 0);
  Audio::Update();
  int db = 0;
  Helper().GetSlot(Helper().GetChannel(far))->GetSample()->GetVolume(db);
  EXPECT_EQ(db, -10000);
  Helper().GetSlot(Helper().GetChannel(near))->GetSample()->GetVolume(db);
  EXPECT_EQ(db, AHelper::VolumeToDB(Helper().Get3DVolume()));
  // Asked about a point: only closer than soundMaxDistance; the zero point ignores distance.
  EXPECT_FALSE(Helper().IsSamplePlaying(near, 6600.0f, 0.0f, 0.0f));
  // The distance runs from the point to the sample at x 3300. The point at 6600 is exactly 3300
  // away, which is no longer closer than the limit, while this one is 1 unit away.
  EXPECT_TRUE(Helper().IsSamplePlaying(near, 3301.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Helper().IsSamplePlaying(far));
  EXPECT_FALSE(Helper().IsSamplePlaying(0));
  EXPECT_FALSE(Helper().IsSamplePlaying(12345));
}

TEST_F(PlayerTest, AChainPlaysItsSamplesInTurnUnderOneHandle) {
  const int handle = Helper().PlaySampleChain(u"mod:a.wav", u"mod:b.wav", u"mod:c.wav", u"mod:d.wav");
  ASSERT_NE(handle, 0);
  std::vector<std::string> heard;
  // Four files of a tenth of a second need a little over 20 turns; the bound of 60 ends the loop
  // if a chain hangs. A name is added when it differs from the last one, so heard lists the
  // changes and not the turns.
  for (int i = 0; i < 60 && Helper().GetChannel(handle) >= 0; ++i) {
    const std::string file = FileOf(handle);
    if (heard.empty() || heard.back() != file) heard.push_back(file);
    Run(1);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"mod:a.wav", "mod:b.wav", "mod:c.wav", "mod:d.wav"}));
  EXPECT_EQ(Helper().GetBusyChannelCount(), 0);

  // Stopped during b, the chain ends there.
  const int again = Helper().PlaySampleChain(u"mod:a.wav", u"mod:b.wav", u"mod:c.wav", u"mod:d.wav");
  while (FileOf(again) == "mod:a.wav") Run(1);
  EXPECT_EQ(FileOf(again), "mod:b.wav");
  Helper().StopSample(again);
  Run(2);
  EXPECT_EQ(Helper().GetChannel(again), -1);
  EXPECT_EQ(Helper().GetBusyChannelCount(), 0);
}

TEST_F(PlayerTest, A3DFollowUpLoopsAfterItsLeadIn) {
  const int handle = Helper().PlaySample3DAndReplace(u"mod:a.wav", u"mod:b.wav", 10.0f, 0.0f, 0.0f);
  ASSERT_NE(handle, 0);
  // 20 turns are 0.4 s. Both files together last 0.2 s, so b.wav can only be playing here because
  // it loops.
  Run(20);
  EXPECT_EQ(FileOf(handle), "mod:b.wav");
  EXPECT_TRUE(Helper().IsSamplePlaying(handle));
  EXPECT_TRUE(Helper().GetSlot(Helper().GetChannel(handle))->GetSample()->IsLooping());
}

TEST_F(PlayerTest, ResumingPlaysOnlyWhatThePauseStopped) {
  const int before = Helper().PlaySample(u"mod:long.wav", true);
  Helper().PauseAll(true);
  EXPECT_FALSE(Helper().IsSamplePlaying(before));
  const int after = Helper().PlaySample(u"mod:long.wav", true);
  Helper().StopSample(after);
  Run(2);  // the paused channel stays; the stopped one is freed
  EXPECT_GE(Helper().GetChannel(before), 0);
  EXPECT_EQ(Helper().GetChannel(after), -1);
  // This sound starts while the pause is on. Lifting the pause has to bring back the first sound
  // and leave this one playing.
  const int third = Helper().PlaySample(u"mod:long.wav", false);
  Helper().PauseAll(false);
  EXPECT_TRUE(Helper().IsSamplePlaying(before));
  EXPECT_TRUE(Helper().IsSamplePlaying(third));
}

TEST_F(PlayerTest, AHandleInUseLeavesTheSecondChannelFreedWhenItEnds) {
  const int first = Helper().PlaySample(u"mod:long.wav", true, 7);
  // A handle already in use is neither refused nor taken from its first sound: the new sound gets
  // a second channel, while 7 goes on meaning channel 0. After 0.4 s a.wav is over and its channel
  // is free again, and long.wav loops on under 7.
  EXPECT_EQ(Helper().PlaySample(u"mod:a.wav", false, 7), 7);
  EXPECT_EQ(Helper().GetBusyChannelCount(), 2);
  EXPECT_EQ(Helper().GetChannel(first), 0);  // the handle keeps its first channel
  Run(20);
  EXPECT_EQ(Helper().GetBusyChannelCount(), 1);
  EXPECT_TRUE(Helper().IsSamplePlaying(7));
}

TEST_F(PlayerTest, SixtyFourChannelsAtMost) {
  for (int i = 0; i < AHelper::kChannels; ++i) ASSERT_NE(Helper().PlaySample(u"mod:long.wav", true), 0) << i;
  RecordingConsole console;
  // The looping sounds hold all the channels, so one more request answers 0, and it does so
  // without a console line.
  EXPECT_EQ(Helper().PlaySample(u"mod:long.wav", true), 0);
  EXPECT_TRUE(console.printed.empty());
  Helper().ReleaseAll();
  EXPECT_EQ(Helper().GetBusyChannelCount(), 0);
  EXPECT_EQ(Helper().GetHandleCount(), 0);
}

TEST_F(PlayerTest, VolumeVariablesReachThePlayingSounds) {
  const int flat = Helper().PlaySample(u"mod:long.wav", true);
  const int spatial = Helper().PlaySample3D(u"mod:long.wav", 0.0f, 0.0f, 0.0f, true);
  // Setting a variable reaches sounds that already play, with no update in between: 0.25 is two
  // halvings, -1200 for the flat sound, and 0.5 is one, -600 for the spatial one.
  cvar::a_2dvolume().SetFloat(0.25f);
  cvar::a_3dvolume().SetFloat(0.5f);
  cvar::a_musicvolume().SetFloat(0.7f);
  int db = 0;
  Helper().GetSlot(Helper().GetChannel(flat))->GetSample()->GetVolume(db);
  EXPECT_EQ(db, -1200);
  Helper().GetSlot(Helper().GetChannel(spatial))->GetSample()->GetVolume(db);
  EXPECT_EQ(db, -600);
  EXPECT_FLOAT_EQ(Helper().GetMusicVolume(), 0.7f);
  // The channel's own factor applies to 3-D channels from the next update.
  Helper().SetSampleVolume(spatial, 0.5f);
  // The variable's 0.5 times the channel's 0.5 makes 0.25, hence -1200 below.
  Audio::Update();
  Helper().GetSlot(Helper().GetChannel(spatial))->GetSample()->GetVolume(db);
  EXPECT_EQ(db, -1200);
  // The variables belong to the whole program and not to this test, so they are set once more
  // before it ends.
  cvar::a_2dvolume().SetFloat(0.5f);
  cvar::a_3dvolume().SetFloat(1.0f);
  cvar::a_musicvolume().SetFloat(0.3f);
}

TEST_F(PlayerTest, TheListenerStandsAtHeightZeroFacingTheCamerasFront) {
  ASSERT_TRUE(
      Helper().SetListener(VisVector_cl(100.0f, 200.0f, 900.0f), VisVector_cl(0, 1, 0), VisVector_cl(0, 0, 1), true));
  float x = 0, y = 0, z = 0;
  ASSERT_TRUE(AEnvironment::GetExisting()->GetListenerPosition(x, y, z));
  EXPECT_FLOAT_EQ(x, 100.0f);
  EXPECT_FLOAT_EQ(y, 200.0f);
  // The camera's height of 900 is dropped, while its x and y are kept.
  EXPECT_FLOAT_EQ(z, 0.0f);
  const int handle = Helper().PlaySample3D(u"mod:long.wav", VisVector_cl(300.0f, 200.0f, 50.0f));
  ASSERT_NE(handle, 0);
  EXPECT_FALSE(Helper().GetSlot(Helper().GetChannel(handle))->GetSample()->IsLooping());
  EXPECT_TRUE(Helper().ReplaySample3D(handle, VisVector_cl(310.0f, 200.0f, 0.0f), true));
  EXPECT_FALSE(Helper().ReplaySample3D(0, VisVector_cl(), true));
}
