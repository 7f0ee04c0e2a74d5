#include "audio/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ahelper.h"
#include "baselib/console.h"

namespace {

std::vector<std::string> gLines;
void RememberLine(const BLString& line) { gLines.emplace_back(line.c_str() ? line.c_str() : ""); }

TEST(Audio, RunsSilentBetweenItsLoggedStartAndEnd) {
  Console::GetCurrent()->SetLineCallback(RememberLine);
  gLines.clear();
  EXPECT_TRUE(Audio::Initialize());
  EXPECT_TRUE(Audio::IsRunning());
  // The game quit silences the player without storing the levels.
  AHelper::GetInstance()->Set2DVolume(0.0f, false);
  AHelper::GetInstance()->Set3DVolume(0.0f, false);
  AHelper::GetInstance()->SetThirdVolume(0.0f, false);
  AHelper::GetInstance()->ReleaseAll();
  EXPECT_EQ(AHelper::GetInstance()->Get3DVolume(), 0.0f);
  DestroyAudio();
  Console::GetCurrent()->SetLineCallback(nullptr);
  EXPECT_FALSE(Audio::IsRunning());
  EXPECT_TRUE(AHelper::IsDestroyed());
  ASSERT_EQ(gLines.size(), 2u);
  EXPECT_EQ(gLines[0], "Init Audio...");
  EXPECT_EQ(gLines[1], "Destroy Audio...");
}

}  // namespace
