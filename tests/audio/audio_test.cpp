/*
 * Starts, stops and restarts the whole sound system and checks the console commands that act on
 * it. The first test uses the file fixture alone and calls Audio::Initialize itself; the others
 * find the system already running on the loopback device, drive it by commands, and look at the
 * mixer or measure what it renders.
 */
#include "audio/audio.h"

#include <gtest/gtest.h>

#include "app/registrations/serviceregistrations.h"
#include "audio/aenvironment.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/amixer.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/threads/updatechain.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

TEST_F(AudioFilesTest, StartAndEndAreLoggedAndBracketTheServices) {
  // Has to exist before the sound system starts, which adds one entry to it; DestroyAudio takes
  // that entry out again.
  UpdateChain chain;
  RecordingConsole console;
  ASSERT_TRUE(Audio::Initialize());  // the null device of ALSOFT_DRIVERS=null
  EXPECT_TRUE(Audio::IsRunning());
  EXPECT_EQ(chain.GetCount(), 1);
  ASSERT_NE(AMixer::GetExisting(), nullptr);
  EXPECT_TRUE(AMixer::GetExisting()->IsInitialized());
  EXPECT_TRUE(AHelper::GetExisting()->HasChannels());
  EXPECT_TRUE(AManager::GetExisting()->IsInitialized());
  EXPECT_TRUE(AEnvironment::GetExisting()->IsInitialized());
  EXPECT_EQ(chain.Run(), 0);
  DestroyAudio();
  EXPECT_FALSE(Audio::IsRunning());
  EXPECT_EQ(chain.GetCount(), 0);
  EXPECT_EQ(AMixer::GetExisting(), nullptr);
  EXPECT_EQ(AHelper::GetExisting(), nullptr);
  EXPECT_EQ(AManager::GetExisting(), nullptr);
  EXPECT_EQ(AEnvironment::GetExisting(), nullptr);
  ASSERT_GE(console.printed.size(), 2u);
  EXPECT_EQ(console.printed.front(), "Init Audio...");
  EXPECT_EQ(console.printed.back(), "Destroy Audio...");
  DestroyAudio();  // only once
  EXPECT_EQ(console.printed.back(), "Destroy Audio...");
}

TEST_F(AudioTest, MixerSettingsNeedARestartAndTheLoopbackTakesThem) {
  RecordingConsole console;
  cvar::a_mixfrequency().SetInt(44100);
  EXPECT_TRUE(console.Mentions("a_mixfrequency: Use 'restartaudio' to make the change take effect.")) << console.All();
  EXPECT_EQ(AMixer::GetExisting()->GetFrequency(), kRate);
  // Until here the mixer still runs at 22050. The mixer is fetched anew after the restart, because
  // a pointer from before might no longer be valid.
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("restartaudio")) << console.All();
  EXPECT_EQ(AMixer::GetExisting()->GetFrequency(), 44100);
  EXPECT_EQ(BLString(cvar::a_mixspeakercfg().GetString()), "stereo");
  // The variable outlives this test, so it goes back to the fixture's rate.
  cvar::a_mixfrequency().SetInt(22050);
}

TEST_F(AudioTest, PlaysampleHeadsASampleOnTheLoopback) {
  Put("s.wav", Wav(Sine(kRate, 440.0)));
  CommandManager::GetInstance()->Execute(("playsample " + dir.File("base/s.wav")).c_str());
  EXPECT_EQ(Helper().GetBusyChannelCount(), 1);
  // A sine of amplitude 0.5 has an RMS of about 0.35, so 0.05 leaves room for volume settings.
  EXPECT_GT(Rms(Render(0.2), 0), 0.05);
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("z4_pausesounds"));
  EXPECT_TRUE(Helper().IsPaused());
  // Only 0.2 of the sample's one second has played, so the silence comes from the pause and not
  // from its end.
  EXPECT_LT(Rms(Render(0.2), 0), 0.001);
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("z4_resumesounds"));
  EXPECT_FALSE(Helper().IsPaused());
}
