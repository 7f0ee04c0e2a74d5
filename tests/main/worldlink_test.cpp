// What the world asks of the game through the scene's link: the step length
// is game time, 1 / z4_tickspersecond, whatever the game speed and a
// client's slowdown do to the real period of a step.
#include "main/worldlink.h"

#include <gtest/gtest.h>

#include "tests/Game/gamefixture.h"
#include "world/scenelink.h"

namespace {

class WorldLinkTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallWorldLink();
  }
  void TearDown() override {
    GetSceneLink() = SceneLink();
    GameFixture::TearDown();
  }
};

TEST_F(WorldLinkTest, TheStepLengthIsGameTime) {
  const SceneLink& link = GetSceneLink();
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f);
  cvar::z4_gamespeed().SetFloat(2.0f);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f) << "waits and burning go by steps, not by real seconds";
  EXPECT_DOUBLE_EQ(gGame->GetStepPeriod(), 0.025);
  cvar::z4_gamespeed().SetFloat(1.0f);
  // A client far ahead of its host slows down; its steps stay as long.
  gGame->SetGameMode(static_cast<VI3::Game::Mode>(6));
  gGame->SetStepCounter(30);
  gGame->SetHostStep(10);
  EXPECT_DOUBLE_EQ(gGame->ClientSlowdownFactor(), 0.25);
  EXPECT_DOUBLE_EQ(gGame->GetStepPeriod(), 0.2);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f);
  // With 40 steps a second a step is 1/40 s of game time.
  cvar::z4_tickspersecond().SetInt(40);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.025f);
  cvar::z4_tickspersecond().SetInt(20);
}

}  // namespace
