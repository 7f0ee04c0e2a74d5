// Without any sound device the sound system stays silent and nothing else fails: one line says
// so, the libraries' own messages stay off the console, references succeed without a sample and
// the commands that need the device answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/ambientsoundmanager.h"
#include "audio/asc.h"
#include "audio/audio.h"
#include "baselib/commands/commandmanager.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

namespace {
// OpenAL reads its drivers at its first call: none of them.
const bool kNoDrivers = (setenv("ALSOFT_DRIVERS", "none", 1), true);
}  // namespace

class NoDeviceTest : public AudioFilesTest {};

TEST_F(NoDeviceTest, WithoutADeviceTheGameGoesOnSilent) {
  ASSERT_TRUE(kNoDrivers);
  RecordingConsole console;
  EXPECT_FALSE(Audio::Initialize());
  EXPECT_TRUE(Audio::IsSoundOff());
  EXPECT_EQ(console.printed, (std::vector<std::string>{"Init Audio...", "no sound device: sound is off"}));
  // The objects made so far stay; samples and streams are not made, quietly.
  ASSERT_NE(AHelper::GetExisting(), nullptr);
  const size_t lines = console.printed.size();
  Put("s.wav", audiotest::Wav(audiotest::Sine(1000, 440.0)));
  EXPECT_EQ(AHelper::GetExisting()->PlaySample(Local("s.wav"), false), 0);
  AmbientSoundManager ambient;
  ambient.LoadFireSounds();
  EXPECT_EQ(ambient.RegisterSound("birds.wav"), 1);  // a reference that holds nothing
  EXPECT_EQ(console.printed.size(), lines) << console.All();
  for (const char* command : {"playsample", "reloadsamples", "restartaudio"}) {
    console.printed.clear();
    CommandManager::GetInstance()->Execute(BLString::Printf("%s %s", command, "base:s.wav").Text());
    EXPECT_EQ(console.Last(), "no sound device: sound is off") << command << "\n" << console.All();
  }
  DestroyAudio();
  EXPECT_FALSE(Audio::IsSoundOff());
  EXPECT_EQ(console.Last(), "Destroy Audio...");
}
