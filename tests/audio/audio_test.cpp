#include "audio/audio.h"

#include <gtest/gtest.h>

#include "audio/ahelper.h"
#include "tests/support/recordingconsole.h"

namespace {

TEST(Audio, RunsSilentBetweenItsLoggedStartAndEnd) {
  RecordingConsole console;
  EXPECT_TRUE(Audio::Initialize());
  EXPECT_TRUE(Audio::IsRunning());
  // The game quit silences the player without storing the levels.
  AHelper::GetInstance()->Set2DVolume(0.0f, false);
  AHelper::GetInstance()->Set3DVolume(0.0f, false);
  AHelper::GetInstance()->SetThirdVolume(0.0f, false);
  AHelper::GetInstance()->ReleaseAll();
  EXPECT_EQ(AHelper::GetInstance()->Get3DVolume(), 0.0f);
  DestroyAudio();
  EXPECT_FALSE(Audio::IsRunning());
  EXPECT_TRUE(AHelper::IsDestroyed());
  ASSERT_EQ(console.printed.size(), 2u);
  EXPECT_EQ(console.printed[0], "Init Audio...");
  EXPECT_EQ(console.printed[1], "Destroy Audio...");
}

}  // namespace
