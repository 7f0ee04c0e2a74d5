// The game tells the vehicle browsers to mark new units before the in-game windows are reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/screenservices.h"
#include "tests/Game/gamefixture.h"

namespace {

// Both replaced services write to this one list, so the order of their calls can be compared.
std::vector<std::string> gHighlightCalls;

class NewVehicleHighlightTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gHighlightCalls.clear();
    ScreenServices screens;
    screens.setNewVehicleHighlight = [](bool on) { gHighlightCalls.push_back(on ? "highlight on" : "highlight off"); };
    screens.resetIngameWindows = [] { gHighlightCalls.push_back("reset windows"); };
    SetScreenServices(screens);
  }
  void TearDown() override {
    // Puts default services back, so later tests do not write to the list.
    SetScreenServices(ScreenServices());
    GameFixture::TearDown();
  }
};

TEST_F(NewVehicleHighlightTest, AMissionStartSwitchesItOnBeforeTheWindowsAreReset) {
  gGame->PrepareMissionStart();
  // Checked first because the next lines index the list. More calls may follow; just the first two
  // are fixed.
  ASSERT_GE(gHighlightCalls.size(), 2u);
  EXPECT_EQ(gHighlightCalls[0], "highlight on");
  EXPECT_EQ(gHighlightCalls[1], "reset windows");
}

}  // namespace
