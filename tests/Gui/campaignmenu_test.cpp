// The campaign menu and its mission list: the finished missions with their numbers and
// efficiencies, the first unfinished index, the special missions' numbering, OK only with a row,
// the new campaign with and without progress, the tutorial switch, and transport missions that
// go to the TransEvac menu instead of starting; the main menu's campaign button; a mission's
// start letting the menus' video go with the cursor waiting until the main menu opens.
#include <filesystem>

#include "Game/ecampaign.h"
#include "Game/game.h"
#include "Gui/cvi3campaignmenu.h"
#include "Game/screenservices.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/uivi3missionlist.h"
#include "app/registrations/appregistrations.h"
#include "baselib/xml/xmldocument.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/Gui/listrowpicks.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uistatictext.h"

class CampaignMenuTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    Campaign(u"<mission index=\"10\" order=\"0\"/><mission index=\"11\" order=\"1\"/>"
             u"<mission index=\"12\" order=\"2\" transevac=\"1\"/><mission index=\"13\" order=\"3\" final=\"1\"/>"
             u"<mission index=\"20\" order=\"4\" specialMission=\"1\"/><mission index=\"21\" order=\"5\""
             u" specialMission=\"1\" transevac=\"1\"/><mission index=\"30\" order=\"6\" tutorial=\"1\"/>");
    Progress(u"<progress/>");
  }
  void TearDown() override {
    if (GetCampaignMenu().IsOpen()) GetCampaignMenu().Close();
    if (CVi3TransevacMenu* menu = ingame::TransevacMenu()) menu->Deactivate();
    Campaign(u"");
    ECampaign::GetInstance()->ResetProgress();
    cvar::z4_tutorialenabled().SetBool(true);
    IngameTest::TearDown();
  }
  static void Campaign(const std::u16string& missions) {
    XmlDocument document;
    document.Parse((u"<campaign version=\"1\">" + missions + u"</campaign>").c_str());
    ECampaign::GetInstance()->ReadCampaign(document);
  }
  static void Progress(const char16_t* xml) {
    XmlDocument document;
    document.Parse(xml);
    ECampaign::GetInstance()->ReadProgress(document);
  }
  CVi3CampaignMenu& Open() {
    CVi3CampaignMenu& menu = GetCampaignMenu();
    menu.OpenAndShow();
    Frame();
    return menu;
  }
};

TEST_F(CampaignMenuTest, TheListHoldsFinishedMissionsAndAnswersTheFirstUnfinished) {
  Progress(u"<progress><missions><mission index=\"10\" score=\"87\"/><mission index=\"12\" score=\"100\"/>"
           u"<mission index=\"20\" score=\"50\"/></missions></progress>");
  UIVi3MissionList list;
  EXPECT_EQ(list.Fill(false), 11);
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItem(0)->mission.index, 10);
  EXPECT_EQ(list.GetItem(1)->mission.index, 12);
  EXPECT_EQ(UIVi3MissionList::EfficiencyText(list.GetItem(0)->efficiency), BLWString(u"87%"));
  EXPECT_EQ(UIVi3MissionList::EfficiencyText(0.875f), BLWString(u"87%"));
  EXPECT_EQ(UIVi3MissionList::EfficiencyText(-0.01f), BLWString(u"-"));
  EXPECT_EQ(UIVi3MissionList::NumberText(list.GetItem(1)->mission), BLWString(u"03."));
  // The special missions, numbered from the smallest order.
  EXPECT_EQ(list.Fill(true), -1);
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(UIVi3MissionList::NumberText(list.GetItem(0)->mission), BLWString(u"PELUNE 01."));
  EXPECT_EQ(UIVi3MissionList::NumberText(list.GetItem(1)->mission), BLWString(u"PELUNE 02."));
  EXPECT_LT(list.GetItem(1)->efficiency, 0.0f);
}

TEST_F(CampaignMenuTest, OkNeedsARowAndContinueNeedsProgress) {
  Progress(u"<progress><missions><mission index=\"10\" score=\"87\"/></missions></progress>");
  CVi3CampaignMenu& menu = Open();
  ASSERT_TRUE(menu.IsOpen());
  ASSERT_NE(menu.GetMissionList(), nullptr);
  EXPECT_EQ(menu.GetSelection(), 11);
  EXPECT_TRUE(menu.GetOkButton()->IsDisabled());
  EXPECT_FALSE(menu.GetContinueButton()->IsDisabled());
  auto* row = dynamic_cast<UIVi3MissionListElement*>(menu.GetMissionList()->GetRow(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetText(2, false)->GetText(), BLWString(u"87%"));
  menu.GetMissionList()->SetSelection(0);
  Frame();
  EXPECT_FALSE(menu.GetOkButton()->IsDisabled());
  // No award won: the award buttons are hidden.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(menu.GetAwardButton(i)->IsSleeping()) << i;
  menu.Close();
  // Without progress Continue is disabled.
  ECampaign::GetInstance()->ResetProgress();
  Open();
  EXPECT_TRUE(menu.GetContinueButton()->IsDisabled());
}

TEST_F(CampaignMenuTest, EveryPointOfAMissionRowSelectsIt) {
  Progress(
      u"<progress><missions><mission index=\"10\" score=\"87\"/><mission index=\"11\" score=\"40\"/>"
      u"</missions></progress>");
  CVi3CampaignMenu& menu = Open();
  UIVi3MissionList* list = menu.GetMissionList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 2);
  for (int r = 0; r < 2; ++r) {
    auto* row = dynamic_cast<UIVi3MissionListElement*>(list->GetRow(r));
    ASSERT_NE(row, nullptr);
    const auto dead = listrows::DeadPoints(*ui, *row);
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
  // A click on the second row's name selects it and OK can start it.
  auto* second = dynamic_cast<UIVi3MissionListElement*>(list->GetRow(1));
  const listrows::Point name = listrows::Middle(*second->GetText(1, false));
  Click(name.x, name.y);
  EXPECT_EQ(list->GetSelection(), 1);
  Frame();
  EXPECT_FALSE(menu.GetOkButton()->IsDisabled());
}

TEST_F(CampaignMenuTest, ANewCampaignAsksOnlyWithProgressAndSkipsTheTutorialWhenItIsOff) {
  // No progress, tutorial off: the next mission starts at once.
  cvar::z4_tutorialenabled().SetBool(false);
  CVi3CampaignMenu& menu = Open();
  ClickOn("btnNewCampaign", 0, &menu);
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
  EXPECT_EQ(gGame->GetPendingMission(), 10);
  EXPECT_FALSE(menu.IsOpen());
  // With progress: the question first; "no" only shows the menu again.
  Progress(u"<progress><missions><mission index=\"10\" score=\"87\"/></missions></progress>");
  gGame->ScheduleMissionStart(0, false);
  Open();
  ClickOn("btnNewCampaign", 0, &menu);
  EXPECT_TRUE(GetMainMenuNotice().IsOpen());
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  ClickOn("btnCancel", 0, &GetMainMenuNotice());
  Frame();
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
  EXPECT_FALSE(menu.IsSleeping());
  EXPECT_EQ(gGame->GetPendingMission(), 0);
}

TEST_F(CampaignMenuTest, TransportMissionsGoToTheTransevacMenu) {
  CVi3CampaignMenu& menu = Open();
  const ECampaignMission* transport = ECampaign::GetInstance()->FindMission(12);
  ASSERT_NE(transport, nullptr);
  gGame->ScheduleMissionStart(0, false);
  menu.StartMission(*transport, 0);
  EXPECT_EQ(gGame->GetPendingMission(), 0);
  ASSERT_NE(ingame::TransevacMenu(), nullptr);
  EXPECT_TRUE(ingame::TransevacMenu()->IsOpen());
  EXPECT_EQ(ingame::TransevacMenu()->GetMissionKey(), 12);
  ingame::TransevacMenu()->Deactivate();
  // A special transport mission starts directly (its squad comes in the world).
  ECampaign::GetInstance()->SetFurtherCampaignStarted(true);
  Open();
  menu.StartMission(*ECampaign::GetInstance()->FindMission(21), 0);
  EXPECT_EQ(gGame->GetPendingMission(), 21);
  EXPECT_FALSE(ingame::TransevacMenu()->IsOpen());
}

// The main menu's campaign button: the campaign menu once there is progress; without it the
// tutorial (once, while it is enabled), else the first mission; it blinks only without progress.
TEST_F(CampaignMenuTest, TheMainMenusCampaignButtonStartsTheTutorialOrTheNextMissionOrOpensTheMenu) {
  // The progress is saved into a modification of the test's own folder.
  cvar::z4_mod().SetString("testmod");
  std::filesystem::create_directories(dir.File("mods/testmod/Save"));
  ASSERT_TRUE(CreateMainMenu());
  const struct {
    const char* name;
    const char16_t* progress;
    bool tutorial;
    bool campaignMenu;
    int pending;
  } cases[] = {
      {"progress", u"<progress><missions><mission index=\"10\" score=\"87\"/></missions></progress>", true, true, 0},
      {"first start", u"<progress/>", true, false, 30},
      {"tutorial off", u"<progress/>", false, false, 10},
  };
  for (const auto& c : cases) {
    ECampaign::GetInstance()->ResetProgress();
    Progress(c.progress);
    cvar::z4_tutorialenabled().SetBool(c.tutorial);
    gGame->ScheduleMissionStart(0, false);
    gMainMenu->OpenAndShow();
    Frame();
    ASSERT_TRUE(gMainMenu->IsOpen()) << c.name;
    auto* button = dynamic_cast<UIGeneralButton*>(gMainMenu->FindElementById("startgame"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsBlinking(), !c.campaignMenu) << c.name;
    ClickOn("startgame", 0, gMainMenu);
    Frame();
    EXPECT_EQ(GetCampaignMenu().IsOpen(), c.campaignMenu) << c.name;
    EXPECT_EQ(gMainMenu->IsOpen(), c.campaignMenu) << c.name;
    EXPECT_EQ(gGame->GetPendingMission(), c.pending) << c.name;
    if (c.pending == 30) {
      EXPECT_TRUE(ECampaign::GetInstance()->IsTutorialDone());
    }
    if (GetCampaignMenu().IsOpen()) GetCampaignMenu().Close();
    if (gMainMenu->IsOpen()) gMainMenu->Close();
  }
  // The tutorial was done: the next start goes to the first mission.
  cvar::z4_tutorialenabled().SetBool(true);
  Progress(u"<progress/>");
  ECampaign::GetInstance()->SetTutorialDone(false);
  gMainMenu->OpenAndShow();
  gMainMenu->StartCampaign();
  EXPECT_EQ(gGame->GetPendingMission(), 30);
  gMainMenu->OpenAndShow();
  gMainMenu->StartCampaign();
  EXPECT_EQ(GetCampaignMenu().IsOpen(), ECampaign::GetInstance()->HasProgress());
  if (GetCampaignMenu().IsOpen()) GetCampaignMenu().Close();
  if (gMainMenu->IsOpen()) gMainMenu->Close();
  DestroyMainMenu();
  EXPECT_TRUE(std::filesystem::exists(dir.File("mods/testmod/Save/campaignprogress.xml")));
  cvar::z4_mod().SetString("");
}

// A campaign mission's start lets the menus' video go at once, whatever held it, and puts the
// cursor into its wait state; the main menu clears it when it opens.
TEST_F(CampaignMenuTest, AMissionStartLetsTheMenuVideoGoAndTheCursorWaitsUntilTheMainMenuOpens) {
  const ScreenServices saved = GetScreenServices();
  ScreenServices services = saved;
  services.releaseMenuVideo = ReleaseMenuVideo;
  SetScreenServices(services);
  ASSERT_TRUE(CreateMainMenu());
  ASSERT_NE(gMainMenuVideo, nullptr);
  AcquireMenuVideo();
  AcquireMenuVideo();
  ASSERT_EQ(gMainMenuVideo->GetUseCount(), 2);
  UIMouseCursor* cursor = ui->GetCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_FALSE(cursor->IsWaiting());
  EXPECT_TRUE(ECampaign::GetInstance()->StartMission(10, 0));
  EXPECT_EQ(gMainMenuVideo->GetUseCount(), 0);
  EXPECT_FALSE(gMainMenuVideo->IsOpen());
  EXPECT_TRUE(cursor->IsWaiting());
  gMainMenu->OpenAndShow();
  EXPECT_FALSE(cursor->IsWaiting());
  gMainMenu->Close();
  DestroyMainMenu();
  SetScreenServices(saved);
  // The start bound a mission of the game's own (no script binds one here).
  EMission* started = gGame->GetMission();
  if (started != nullptr && started != mission.get() && started->IsOwnedByGame()) {
    gGame->SetMission(nullptr);
    delete started;
  }
}

