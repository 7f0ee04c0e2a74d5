// The in-game interface and the cut scene's black bars: a mission whose start shows the bars keeps
// the interface hidden behind them however the campaign starts it, and the interface comes back
// whole when the bars have gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/ecampaign.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/missionhooks.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "app/scriptservices.h"
#include "baselib/commands/commandmanager.h"
#include "tests/Game/gamefixture.h"

namespace {

// One in-game window (the command panel) behind the interface's hide, resume and reset, as the
// interface treats it: a hide forgets what an earlier one remembered, a resume shows only what
// the last hide remembered, a reset shows it.
struct Panel {
  bool visible = true;
  bool remembered = false;
};
Panel gPanel;

void InstallPanel() {
  ScreenServices services;
  services.hideIngameGui = [] {
    gPanel.remembered = gPanel.visible;
    gPanel.visible = false;
  };
  services.resumeIngameGui = [] {
    if (gPanel.remembered) gPanel.visible = true;
    gPanel.remembered = false;
  };
  services.resetIngameInterface = [] { gPanel.visible = true; };
  SetScreenServices(services);
}

// A mission whose start begins its cut scene and shows the bars, as the house fire's does.
class BarsAtStartHooks : public MissionHooks {
 public:
  bool Start() override {
    ECutScene* cutscene = gGame->GetMission()->GetCutScene();
    cutscene->Start(false);
    cutscene->ShowBlackBars(1.0f);
    return true;
  }
};

class CutSceneInterfaceTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base"));
    Put("base/Specs/campaign.xml",
        "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n<mission index=\"1\" order=\"0\" />\n</campaign>\n");
    ECampaign::Create();
    ASSERT_TRUE(ECampaign::GetInstance()->LoadCampaign());
    ScriptServices scripts;
    scripts.runScript = [](const char16_t*, int, bool) {
      (new EMission(std::make_unique<BarsAtStartHooks>()))->SetOwnedByGame(true);
      return 0;
    };
    SetScriptServices(scripts);
    VI3::Game::InstallCommands();
    gPanel = Panel();
    InstallPanel();
  }
  void TearDown() override {
    SetScreenServices(ScreenServices());
    SetScriptServices(ScriptServices());
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  // Real time runs on; the bars follow it.
  static void Seconds(ECutScene& cutscene, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20.0 + 0.5); ++i) {
      Advance(50);
      cutscene.Update();
    }
  }
};

TEST_F(CutSceneInterfaceTest, TheInterfaceHidesBehindTheOpeningsBarsAndComesBackAfterThem) {
  const struct {
    const char* how;
    std::function<void()> start;
  } starts[] = {
      {"the pending start of the menus", [] { gGame->ScheduleMissionStart(1, false), gGame->Update(true); }},
      {"the mission command", [] { ASSERT_TRUE(CommandManager::GetInstance()->Execute("mission 1")); }},
      {"the campaign's call", [] { ASSERT_TRUE(ECampaign::GetInstance()->StartMission(1, 0)); }},
  };
  for (const auto& start : starts) {
    gPanel = Panel();
    start.start();
    ASSERT_NE(gGame->GetMission(), nullptr) << start.how;
    ECutScene& cutscene = *gGame->GetMission()->GetCutScene();
    EXPECT_TRUE(cutscene.HoldsInterface()) << start.how;
    EXPECT_FALSE(gPanel.visible) << start.how << ": the panel shows over the bottom bar";
    Seconds(cutscene, 1.5);
    EXPECT_TRUE(cutscene.AreBarsShown()) << start.how;
    EXPECT_FALSE(gPanel.visible) << start.how << ": the panel came back while the bars stand";
    cutscene.CloseBlackBars(1.0f, false, 3.0f);
    Seconds(cutscene, 0.5);
    EXPECT_FALSE(gPanel.visible) << start.how << ": the panel came back while the bars go";
    Seconds(cutscene, 1.0);
    EXPECT_FALSE(cutscene.AreBarsShown()) << start.how;
    EXPECT_FALSE(cutscene.HoldsInterface()) << start.how;
    EXPECT_TRUE(gPanel.visible) << start.how << ": the panel did not come back after the bars";
  }
}

// Bars shown in the middle of a mission hide the interface once and bring it back after; bars
// over an interface a script has hidden keep what that hide remembered.
TEST_F(CutSceneInterfaceTest, BarsInPlayHideTheInterfaceOnceAndBringItBack) {
  gGame->ScheduleMissionStart(1, false);
  gGame->Update(true);
  ECutScene& cutscene = *gGame->GetMission()->GetCutScene();
  cutscene.CloseBlackBars(1.0f, false, 3.0f);
  Seconds(cutscene, 1.5);
  ASSERT_TRUE(gPanel.visible);
  for (const bool scriptHidFirst : {false, true}) {
    if (scriptHidFirst) screens::HideIngameGui();
    cutscene.ShowBlackBars(1.0f);
    Seconds(cutscene, 1.5);
    EXPECT_FALSE(gPanel.visible) << scriptHidFirst;
    cutscene.CloseBlackBars(1.0f, true, 0.5f);
    Seconds(cutscene, 1.0);
    EXPECT_FALSE(gPanel.visible) << scriptHidFirst << ": back before the black hold";
    Seconds(cutscene, 2.5);
    EXPECT_TRUE(gPanel.visible) << scriptHidFirst << ": not back after the fade from black";
  }
}

// The mission's end takes the bars away and with them their hold on the interface.
TEST_F(CutSceneInterfaceTest, StoppedBarsNoLongerHoldTheInterface) {
  gGame->ScheduleMissionStart(1, false);
  gGame->Update(true);
  ECutScene& cutscene = *gGame->GetMission()->GetCutScene();
  ASSERT_TRUE(cutscene.HoldsInterface());
  cutscene.Stop();
  EXPECT_FALSE(cutscene.HoldsInterface());
  EXPECT_FALSE(cutscene.AreBarsShown());
}

}  // namespace
