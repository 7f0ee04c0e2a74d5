// The mission result screens: waiting for the base window, the ticker in their own box, the
// rows of the succeeded screen, awards new and already held, the medal after Continue, and the
// ways on (repeat, next mission, main menu, the TransEvac menu of a transport mission).
#include <filesystem>
#include <string>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3missionresult.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/ingameservices.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/xml/xmldocument.h"
#include "gfx/vbitmap.h"
#include "tests/Gui/ingamefixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// A mission whose rating and hooks answer what the test sets.
class ResultTestMission : public EMission {
 public:
  float GetRating() override { return rating; }
  BLWString GetFailReason() override { return BLWString(u"ID_FAIL_REASON_TEST"); }
  BLWString GetFailComment() override { return failComment; }
  float rating = 1.0f;
  BLWString failComment{u"UNKNOWN"};
};

std::string ResultBitmapName(const UIStaticBitmap* bitmap) {
  return bitmap != nullptr && bitmap->GetBitmap() != nullptr ? bitmap->GetBitmap()->GetName().ToNarrow().Text() : "";
}

bool ResultEndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class MissionResultTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    savedServices = GetScreenServices();
    ScreenServices services = savedServices;
    FillIngameScreenServices(services);
    SetScreenServices(services);
    // The progress the screens save goes into a modification of the test's own folder.
    cvar::z4_mod().SetString("testmod");
    std::filesystem::create_directories(dir.File("mods/testmod/Save"));
    Campaign(u"<mission index=\"1\" order=\"0\" budget=\"5000\"/><mission index=\"2\" order=\"1\" transevac=\"1\"/>"
             u"<mission index=\"3\" order=\"2\"/><mission index=\"4\" order=\"3\" final=\"1\"/>");
    Awards(u"<award id=\"fire\" text=\"t\" image=\"i\"><condition missionindex=\"1\" minefficiency=\"80\"/></award>"
           u"<award id=\"special\" text=\"t\" image=\"i\"/>");
    // The burnt objects alone weigh in: with none burnt, the efficiency is the mission's rating.
    for (int i = 0; i < 21; ++i) gScene->mScoring[i] = 0;
    gScene->mScoring[13] = 100;
    gScene->mScoring[14] = 100;
    gGame->SetMission(nullptr);
    mission.reset();
    resultMission = std::make_unique<ResultTestMission>();
    gGame->SetMission(resultMission.get());
    RunMission(1);
  }
  void TearDown() override {
    missionresult::CloseAll();
    if (CVi3TransevacMenu* menu = ingame::TransevacMenu()) menu->Deactivate();
    if (!ECommentPlayer::IsDestroyed()) ECommentPlayer::GetInstance()->Clear();
    Campaign(u"");
    Awards(u"");
    ECampaign::GetInstance()->ResetProgress();
    ECampaign::GetInstance()->ResetCurrent();
    if (gGame != nullptr) gGame->SetMission(nullptr);
    resultMission.reset();
    cvar::z4_mod().SetString("");
    cvar::z4_difficulty().SetInt(1);
    SetScreenServices(savedServices);
    IngameTest::TearDown();
  }
  static void Campaign(const std::u16string& missions) {
    XmlDocument document;
    document.Parse((u"<campaign version=\"1\">" + missions + u"</campaign>").c_str());
    ECampaign::GetInstance()->ReadCampaign(document);
    ECampaign::GetInstance()->ResetProgress();
  }
  static void Awards(const std::u16string& awards) {
    XmlDocument document;
    document.Parse((u"<awards>" + awards + u"</awards>").c_str());
    EAwardList::GetInstance()->ReadAwards(document);
  }
  void RunMission(int index) {
    resultMission->SetIndex(index);
    ECampaign::GetInstance()->SetCurrentMission(index);
    gGame->ScheduleMissionStart(0, false);
  }
  // The game's report of a won mission, then frames until the screen has slid in.
  CVi3MissionSucceeded& Succeed(float efficiency) {
    resultMission->rating = efficiency;
    GetScreenServices().showMissionSucceeded();
    Frames(40);
    return missionresult::SucceededScreen();
  }
  static bool Shown(const UIElement* element) { return element != nullptr && !element->IsSleeping(); }
  void Release(UIElement* button, UITransitionDialog& screen) {
    ASSERT_NE(button, nullptr);
    screen.OnEvent(UIEvent(UIE_RELEASED, button));
    Frame();
  }

  std::unique_ptr<ResultTestMission> resultMission;
  ScreenServices savedServices;
};

TEST_F(MissionResultTest, TheFailedScreenWaitsForTheBaseWindowThenShowsTheReasonWithTheTickerInItsBox) {
  CVi3MissionFailed& failed = missionresult::FailedScreen();
  ASSERT_TRUE(failed.IsOpen());
  EXPECT_TRUE(failed.IsSleeping());
  CVi3BaseWindow* base = ingame::BaseWindow();
  ASSERT_NE(base, nullptr);
  base->SetState(CVi3BaseWindow::kOpen);
  Frames(30);
  resultMission->failComment = BLWString(u"fail_video");
  gGame->SetOrderTargetMode(true);
  GetScreenServices().showMissionFailed();
  EXPECT_TRUE(failed.IsShowPending());
  // The base window collapses first; the screen stays hidden while it moves.
  Frame();
  ASSERT_TRUE(base->IsMoving());
  EXPECT_TRUE(failed.IsSleeping());
  Frames(40);
  EXPECT_FALSE(failed.IsShowPending());
  EXPECT_FALSE(failed.IsSleeping());
  EXPECT_TRUE(failed.IsVisible());
  EXPECT_TRUE(base->IsSleeping());
  EXPECT_FALSE(gGame->IsOrderTargetMode());
  ASSERT_NE(failed.GetReason(), nullptr);
  EXPECT_EQ(failed.GetReason()->GetTextID(), BLWString(u"ID_FAIL_REASON_TEST"));
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->GetText(), dynamic_cast<UIStaticText*>(failed.FindElementById("messagetext")));
  EXPECT_EQ(ECommentPlayer::GetInstance()->GetQueueCount() + (ECommentPlayer::GetInstance()->IsPlaying() ? 1 : 0), 1);
  // Main menu: hidden, the ticker back in the base window, the comments gone.
  Release(dynamic_cast<UIElement*>(failed.FindElementById("btnMainMenu")), failed);
  EXPECT_TRUE(failed.IsSleeping());
  EXPECT_EQ(ticker->GetText(), dynamic_cast<UIStaticText*>(base->FindElementById("messagetext")));
  EXPECT_EQ(ECommentPlayer::GetInstance()->GetQueueCount(), 0);
}

TEST_F(MissionResultTest, RepeatStartsTheSameMissionOrOpensTheSquadMenuOfATransportMission) {
  const struct {
    int mission;
    int pending;
    bool transevac;
  } cases[] = {{1, 1, false}, {2, 0, true}, {3, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    RunMission(c.mission);
    CVi3MissionFailed& failed = missionresult::FailedScreen();
    GetScreenServices().showMissionFailed();
    Frames(40);
    ASSERT_TRUE(failed.IsVisible());
    Release(dynamic_cast<UIElement*>(failed.FindElementById("btnRepeat")), failed);
    EXPECT_TRUE(failed.IsSleeping());
    EXPECT_EQ(gGame->GetPendingMission(), c.pending);
    CVi3TransevacMenu* menu = ingame::TransevacMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->IsOpen(), c.transevac);
    menu->Deactivate();
    Frames(5);
  }
}

TEST_F(MissionResultTest, TheRowsShowTimeMoneySpentAndEfficiency) {
  gGame->SetStepCounter(3725 * 20);
  resultMission->SetMoney(1766);
  cvar::z4_difficulty().SetInt(0);
  // Half the objects burnt: property 5/6, efficiency 0.5.
  resultMission->SetCounter(BLString("Burnt Objects"), 50);
  CVi3MissionSucceeded& screen = Succeed(1.0f);
  ASSERT_TRUE(screen.IsVisible());
  EXPECT_EQ(screen.GetValueText(CVi3MissionSucceeded::kTimeRow)->GetText(), BLWString(u"01:02:05"));
  // Twice the budget of 5000 on the easiest level, less what is left.
  EXPECT_EQ(screen.GetValueText(CVi3MissionSucceeded::kBudgetRow)->GetText(), BLWString(u"8.234,-"));
  EXPECT_EQ(screen.GetValueText(CVi3MissionSucceeded::kEfficiencyRow)->GetText(), BLWString(u"50"));
  EXPECT_EQ(ECampaign::GetInstance()->GetScore(1), 50);
  // The property bar at the efficiency, the others full.
  const float full = screen.GetScaleWidth();
  ASSERT_GT(full, 0.0f);
  EXPECT_FLOAT_EQ(screen.GetScale(CVi3MissionSucceeded::kTimeRow)->GetWidth(), full);
  EXPECT_NEAR(screen.GetScale(CVi3MissionSucceeded::kPropertyRow)->GetWidth(), full * 5.0f / 6.0f, 0.01f);
  EXPECT_TRUE(ResultEndsWith(ResultBitmapName(screen.GetEval(CVi3MissionSucceeded::kTimeRow)), "good.dds"));
  EXPECT_TRUE(Shown(screen.GetTitle()));
  EXPECT_FALSE(Shown(screen.GetMedalText()));
  EXPECT_FALSE(Shown(screen.GetButton("btnBack")));
}

// A mission started outside the campaign (index -1, the campaign still on its last mission) has
// no budget: the money spent counts from what it started with.
TEST_F(MissionResultTest, AMissionOutsideTheCampaignCountsFromItsStartMoney) {
  resultMission->SetIndex(-1);
  resultMission->SetMoney(2000);
  resultMission->KeepStartMoney();
  resultMission->SetMoney(1300);
  cvar::z4_difficulty().SetInt(0);
  CVi3MissionSucceeded& screen = Succeed(1.0f);
  ASSERT_TRUE(screen.IsVisible());
  EXPECT_EQ(screen.GetValueText(CVi3MissionSucceeded::kBudgetRow)->GetText(), BLWString(u"700,-"));
}

// The ways on after the rows: the award's Continue first, else repeat and main menu with the next
// mission, or Continue to the campaign's end when no mission follows.
TEST_F(MissionResultTest, AwardsAndTheCampaignsEndDecideTheButtons) {
  const struct {
    const char* name;
    int mission;
    float efficiency;
    bool held;
    int medal;  // the category granted, 0 none
    bool mainMenuEnabled;
    bool next;
  } cases[] = {
      {"no award", 1, 0.5f, false, 0, true, true},
      {"award earned", 1, 0.875f, false, 3, true, true},
      {"award already held", 1, 0.875f, true, 0, true, true},
      {"final mission", 4, 0.2f, false, 6, false, false},
      {"final award held", 4, 0.2f, true, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ECampaign::GetInstance()->ResetProgress();
    if (c.held) ECampaign::GetInstance()->SetMedal(c.mission == 4 ? 6 : 3);
    RunMission(c.mission);
    CVi3MissionSucceeded& screen = Succeed(c.efficiency);
    ASSERT_TRUE(screen.IsVisible());
    const bool award = c.medal != 0;
    EXPECT_EQ(screen.GetAward() != nullptr, award);
    if (award) {
      EXPECT_TRUE(ECampaign::GetInstance()->HasMedal(c.medal));
      EXPECT_TRUE(ResultEndsWith(ResultBitmapName(screen.GetBackground()), "background_awards.dds"));
      EXPECT_TRUE(Shown(screen.GetButton("btnContinue")));
      for (const char* hidden : {"btnNextMission", "btnMainMenu", "btnRepeat"}) EXPECT_FALSE(Shown(screen.GetButton(hidden))) << hidden;
      // Continue shows the medal, then the normal buttons.
      Release(screen.GetButton("btnContinue"), screen);
      EXPECT_EQ(screen.GetAward(), nullptr);
      EXPECT_TRUE(Shown(screen.GetMedalText()));
      EXPECT_FALSE(Shown(screen.GetTitle()));
      EXPECT_FALSE(Shown(screen.GetValueText(CVi3MissionSucceeded::kTimeRow)));
      EXPECT_TRUE(ResultEndsWith(ResultBitmapName(screen.GetBackground()),
                                 c.medal == 6 ? "medal_final.dds" : "medal_firedep.dds"));
      EXPECT_EQ(screen.GetMedalText()->GetTextID(),
                BLWString(c.medal == 6 ? u"ID_STATIC_AWARD_SPECIAL" : u"ID_STATIC_AWARD_FIRE"));
    } else {
      EXPECT_TRUE(ResultEndsWith(ResultBitmapName(screen.GetBackground()), "/background.dds"));
    }
    EXPECT_TRUE(Shown(screen.GetButton("btnRepeat")));
    EXPECT_TRUE(Shown(screen.GetButton("btnMainMenu")));
    EXPECT_EQ(!screen.GetButton("btnMainMenu")->IsDisabled(), c.mainMenuEnabled);
    EXPECT_EQ(Shown(screen.GetButton("btnNextMission")), c.next);
    EXPECT_EQ(Shown(screen.GetButton("btnContinue")), !c.next);
    screen.ResetHidden();
    Frames(5);
  }
}

// Next mission: the campaign's next one to play; a transport mission opens its squad menu and
// starts nothing.
TEST_F(MissionResultTest, NextMissionStartsTheNextOneOrOpensTheSquadMenuOfATransportMission) {
  const struct {
    int played;  // finished with a score before
    int pending;
    bool transevac;
  } cases[] = {{1, 0, true}, {2, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    ECampaign::GetInstance()->ResetProgress();
    RunMission(c.played);
    CVi3MissionSucceeded& screen = Succeed(0.5f);
    ASSERT_TRUE(Shown(screen.GetButton("btnNextMission")));
    Release(screen.GetButton("btnNextMission"), screen);
    EXPECT_TRUE(screen.IsSleeping());
    EXPECT_EQ(gGame->GetPendingMission(), c.pending);
    CVi3TransevacMenu* menu = ingame::TransevacMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->IsOpen(), c.transevac);
    menu->Deactivate();
    Frames(5);
  }
}

TEST_F(MissionResultTest, TheInterfacesResetAndHideLeaveBothScreensHidden) {
  CVi3MissionSucceeded& screen = Succeed(0.5f);
  ASSERT_TRUE(screen.IsVisible());
  HideIngameGui();
  EXPECT_TRUE(screen.IsSleeping());
  ResumeIngameGui();
  EXPECT_TRUE(screen.IsSleeping());
  GetScreenServices().showMissionFailed();
  ResetIngameGui();
  Frames(40);
  EXPECT_TRUE(missionresult::FailedScreen().IsSleeping());
  EXPECT_FALSE(missionresult::FailedScreen().IsShowPending());
  DestroyIngameGui();
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_FALSE(missionresult::FailedScreen().IsOpen());
}
