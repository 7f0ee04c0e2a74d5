// Without any sound device the sound system stays silent and nothing else fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/asc.h"
#include "audio/audio.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

namespace {
// OpenAL reads its drivers at its first call: none of them.
const bool kNoDrivers = (setenv("ALSOFT_DRIVERS", "none", 1), true);
}  // namespace

TEST_F(AudioFilesTest, WithoutADeviceTheGameGoesOnSilent) {
  ASSERT_TRUE(kNoDrivers);
  RecordingConsole console;
  EXPECT_FALSE(Audio::Initialize());
  EXPECT_TRUE(console.Mentions("?AMixer::Initialize(): alcOpenDevice failed")) << console.All();
  // The objects made so far stay; samples and streams are not made, quietly.
  ASSERT_NE(AHelper::GetExisting(), nullptr);
  const size_t lines = console.printed.size();
  Put("s.wav", audiotest::Wav(audiotest::Sine(1000, 440.0)));
  EXPECT_EQ(AHelper::GetExisting()->PlaySample(Local("s.wav"), false), 0);
  EXPECT_EQ(console.printed.size(), lines) << console.All();
  DestroyAudio();
  EXPECT_EQ(console.Last(), "Destroy Audio...");
}
