/*
 * Checks how the interface's windows are shown, hidden, remembered and made anew as a set, and
 * also the chat lines, text colours and fonts. Several tests put small fixture dialogs into the
 * table from GetIngameWindows(), so that calls such as HideIngameGui act on windows the test can
 * inspect. That table and gGame are shared by the whole program: TearDown empties the table, and
 * each test that makes a game sets gGame back to null before the game is destroyed. Animations
 * move on through Frame and Frames, at 50 frames to the second.
 */
#include "Gui/frontcontroller.h"

#include <gtest/gtest.h>

#include <memory>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3notice.h"
#include "Gui/ingameservices.h"
#include "Gui/uiscriptdialog.h"
#include "app/actioncontext.h"
#include "app/actiondispatcher.h"
#include "app/inputservices.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/font.h"
#include "gfx/textmanager.h"
#include "input/inputmanager.h"
#include "multiplayer/mpchatevents.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uicontext.h"
#include "ui/uimanager.h"

namespace {

// One layout serves all the fixture's windows and script dialogs; only the file name differs.
constexpr const char* kWindow = "<dialog id=\"w\" version=\"1\" x=\"100\" y=\"50\" width=\"200\" height=\"100\"/>";

class FrontControllerTest : public GuiTest {
 protected:
  // Makes a dialog that is not yet open. The fixture owns it, and the returned pointer stays valid
  // while the vector grows, because only the unique_ptr moves, not the dialog.
  TestTransitionDialog* Window(const char* name) {
    windows.push_back(std::make_unique<TestTransitionDialog>(Layout(name, kWindow)));
    return windows.back().get();
  }
  // The table is emptied first, so it never points at a destroyed window. The dialogs are then
  // closed and deleted while the interface that GuiTest set up still exists.
  void TearDown() override {
    GetIngameWindows() = IngameWindows();
    for (auto& w : windows)
      if (w->IsOpen()) w->Close();
    windows.clear();
    GuiTest::TearDown();
  }
  std::vector<std::unique_ptr<TestTransitionDialog>> windows;
};

TEST_F(FrontControllerTest, TransitionsSlideFadeAndReverseMidWay) {
  TestTransitionDialog* slide = Window("slide.xml");
  slide->OpenAndShow();
  // The shown position, the hidden position and the duration: the window slides between y 50 and y
  // 800 in one second.
  slide->SetSlide(100, 50, 100, 800, 1.0f);
  EXPECT_TRUE(slide->IsVisible());
  EXPECT_FLOAT_EQ(slide->GetY(), 50.0f);
  slide->HideAnimated();
  // IsVisible tells where the window is heading, not what is still on the screen: it is false from
  // the first moment of the hide, while the slide still runs.
  EXPECT_FALSE(slide->IsVisible());  // at once
  EXPECT_TRUE(slide->IsAnimating());
  Frames(25);  // half a second
  // 25 frames of 20 ms take the progress from 1 down to 0.5; the tolerance leaves room for one
  // frame more or less.
  EXPECT_NEAR(slide->GetProgress(), 0.5f, 0.03f);
  const float midY = slide->GetY();
  EXPECT_GT(midY, 50.0f);
  EXPECT_LT(midY, 800.0f);
  // A show in the middle of the hide continues from where it stands.
  slide->ShowAnimated();
  EXPECT_TRUE(slide->IsVisible());
  Frame();
  EXPECT_LT(slide->GetY(), midY);
  // With the frame before, this is 41 frames or 0.82 s. That is enough for the half that remains
  // but too short for a full second, so a show that started again from the hidden position would
  // fail here.
  Frames(40);
  EXPECT_FALSE(slide->IsAnimating());
  EXPECT_FLOAT_EQ(slide->GetY(), 50.0f);
  EXPECT_FLOAT_EQ(slide->GetProgress(), 1.0f);
  slide->HideAnimated();
  Frames(60);
  EXPECT_FLOAT_EQ(slide->GetY(), 800.0f);
  EXPECT_FLOAT_EQ(slide->GetProgress(), 0.0f);
  EXPECT_FALSE(slide->IsAnimating());

  TestTransitionDialog* fade = Window("fade.xml");
  fade->OpenAndShow();
  fade->SetFade(0.5f);
  EXPECT_EQ(fade->GetTransform().GetColor().GetAlpha(), 255);
  // The Finish calls reach the end state without any frame passing.
  fade->FinishHide();
  EXPECT_EQ(fade->GetTransform().GetColor().GetAlpha(), 0);
  EXPECT_FALSE(fade->IsVisible());
  fade->ShowAnimated();
  // Five frames are 0.1 s of a fade of half a second, so the alpha has to lie strictly between its
  // ends.
  Frames(5);
  const int alpha = fade->GetTransform().GetColor().GetAlpha();
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 255);
}

TEST_F(FrontControllerTest, WithoutATransitionShowAndHideAreInstant) {
  TestTransitionDialog* plain = Window("plain.xml");
  // Being awake is not enough to be visible; the dialog must also be open.
  EXPECT_FALSE(plain->IsVisible());  // never opened, though not hidden
  EXPECT_FALSE(plain->IsSleeping());
  plain->OpenAndShow();
  EXPECT_TRUE(plain->IsVisible());
  plain->HideAnimated();
  EXPECT_TRUE(plain->IsSleeping());
  EXPECT_FALSE(plain->IsVisible());
  EXPECT_FALSE(plain->IsAnimating());
  plain->ShowAnimated();
  EXPECT_TRUE(plain->IsVisible());
  EXPECT_FALSE(plain->IsAnimating());
  // Closing and opening again reloads the layout.
  plain->CloseWindow();
  EXPECT_FALSE(plain->IsVisible());
  plain->OpenAndShow();
  EXPECT_TRUE(plain->IsVisible());
}

TEST_F(FrontControllerTest, VisibilityGoesThroughASaveWithoutAnAnimation) {
  TestTransitionDialog* slide = Window("saved.xml");
  slide->OpenAndShow();
  slide->SetSlide(0, 0, 0, 700, 2.0f);
  for (bool visible : {false, true}) {
    if (visible) slide->FinishShow();
    else slide->FinishHide();
    MemoryArchive archive;
    slide->WriteVisibility(archive);
    // Puts the dialog into the opposite state, so the read has something to change and cannot pass
    // by doing nothing.
    visible ? slide->FinishHide() : slide->FinishShow();
    MemoryArchive reader(*archive.GetStream());
    slide->ReadVisibility(reader);
    EXPECT_EQ(slide->IsVisible(), visible);
    EXPECT_FALSE(slide->IsAnimating());
    // The read places the window at the end of its slide at once: y 0 when shown, 700 when hidden.
    EXPECT_FLOAT_EQ(slide->GetY(), visible ? 0.0f : 700.0f);
  }
}

TEST_F(FrontControllerTest, HidingTwiceForgetsTheFirstRememberedSet) {
  IngameWindows& ingame = GetIngameWindows();
  TestTransitionDialog* page = Window("page.xml");
  TestTransitionDialog* navigator = Window("navigator.xml");
  TestTransitionDialog* radar = Window("radar.xml");
  TestTransitionDialog* browser = Window("browser.xml");
  for (TestTransitionDialog* w : {page, navigator, radar, browser}) w->OpenAndShow();
  radar->Hide();  // hidden before: stays hidden
  ingame.page = page;
  ingame.navigator = navigator;
  ingame.radar = radar;
  ingame.vehicleBrowsers[0] = browser;

  HideIngameGui();
  EXPECT_TRUE(IsRememberedVisible(0));
  EXPECT_TRUE(IsRememberedVisible(1));
  EXPECT_FALSE(IsRememberedVisible(6));
  EXPECT_TRUE(page->IsSleeping() && navigator->IsSleeping() && browser->IsSleeping());
  // The cursor is hidden and shown again together with the windows.
  EXPECT_FALSE(ui->GetCursor()->IsShown());
  ResumeIngameGui();
  EXPECT_FALSE(page->IsSleeping());
  EXPECT_FALSE(navigator->IsSleeping());
  EXPECT_TRUE(radar->IsSleeping());
  EXPECT_FALSE(browser->IsSleeping());
  EXPECT_TRUE(ui->GetCursor()->IsShown());

  HideIngameGui();
  HideIngameGui();
  // The second hide finds the windows already asleep and records that, overwriting what the first
  // one remembered. The browser has no part in these eight flags, which is why it still wakes
  // below while the page and the navigator stay asleep.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(IsRememberedVisible(i)) << i;
  ResumeIngameGui();
  // Only the browsers and the cursor come back.
  EXPECT_TRUE(page->IsSleeping());
  EXPECT_TRUE(navigator->IsSleeping());
  EXPECT_FALSE(browser->IsSleeping());
  EXPECT_TRUE(ui->GetCursor()->IsShown());
}

TEST_F(FrontControllerTest, HidingTheInterfaceSleepsTheScriptDialogsThatWereAwake) {
  UIScriptDialog* awake = UIScriptDialog::Create(Layout("awake.xml", kWindow).c_str());
  UIScriptDialog* asleep = UIScriptDialog::Create(Layout("asleep.xml", kWindow).c_str());
  ASSERT_NE(awake, nullptr);
  ASSERT_NE(asleep, nullptr);
  // Only this dialog is shown; the other has been asleep since its creation, and resuming must not
  // wake it.
  awake->Show();
  HideIngameGui();
  EXPECT_TRUE(awake->IsSleeping());
  ResumeIngameGui();
  EXPECT_FALSE(awake->IsSleeping());
  EXPECT_TRUE(asleep->IsSleeping());
  // Script dialogs come from Create and are not in the fixture's list, so the test has to destroy
  // them itself.
  UIScriptDialog::Destroy(awake);
  UIScriptDialog::Destroy(asleep);
}

// The game session's calls reach the front controller: the reset and the set-ups show the
// interface's windows and hide the popup menu; the pause puts the awake script dialogs to sleep.
TEST_F(FrontControllerTest, TheSessionsInterfaceCallsReachTheFrontController) {
  ScreenServices services;
  FillIngameScreenServices(services);
  // The services are called directly below, so an entry that was not filled in has to stop the
  // test here.
  ASSERT_NE(services.resetIngameInterface, nullptr);
  ASSERT_NE(services.resetIngameWindows, nullptr);
  ASSERT_NE(services.setIngameLayout, nullptr);
  ASSERT_NE(services.setIngamePaused, nullptr);
  ASSERT_NE(services.refreshMoneyDisplay, nullptr);
  IngameWindows& ingame = GetIngameWindows();
  TestTransitionDialog* navigator = Window("navigator.xml");
  TestTransitionDialog* radar = Window("radar.xml");
  TestTransitionDialog* popup = Window("popup.xml");
  for (TestTransitionDialog* w : {navigator, radar, popup}) w->OpenAndShow();
  ingame.navigator = navigator;
  ingame.radar = radar;
  ingame.popupMenu = popup;
  // Each row makes one call through the services. The lambdas capture nothing, so they convert to
  // plain function pointers and get the services as an argument.
  const struct {
    const char* call;
    void (*run)(const ScreenServices&);
  } calls[] = {
      {"reset", [](const ScreenServices& s) { s.resetIngameInterface(); }},
      {"mission", [](const ScreenServices& s) { s.resetIngameWindows(); }},
      {"free play", [](const ScreenServices& s) { s.setIngameLayout(false); }},
      {"campaign free play", [](const ScreenServices& s) { s.setIngameLayout(true); }},
  };
  for (const auto& c : calls) {
    // Every window starts each round in the state opposite to the expected one, so a call that
    // does nothing fails.
    navigator->Hide();
    radar->Hide();
    popup->Show();
    c.run(services);
    EXPECT_FALSE(navigator->IsSleeping()) << c.call;
    EXPECT_FALSE(radar->IsSleeping()) << c.call;
    EXPECT_TRUE(popup->IsSleeping()) << c.call;
  }
  services.refreshMoneyDisplay();  // without the vehicle information window: nothing

  UIScriptDialog* awake = UIScriptDialog::Create(Layout("awake.xml", kWindow).c_str());
  UIScriptDialog* asleep = UIScriptDialog::Create(Layout("asleep.xml", kWindow).c_str());
  ASSERT_NE(awake, nullptr);
  ASSERT_NE(asleep, nullptr);
  awake->Show();
  // The same entry pauses and resumes; on resuming, only the dialog that the pause put to sleep
  // wakes up.
  services.setIngamePaused(true);
  EXPECT_TRUE(awake->IsSleeping());
  services.setIngamePaused(false);
  EXPECT_FALSE(awake->IsSleeping());
  EXPECT_TRUE(asleep->IsSleeping());
  UIScriptDialog::Destroy(awake);
  UIScriptDialog::Destroy(asleep);
}

TEST_F(FrontControllerTest, TheMainMenuSetIsMadeAnewAndDestroyed) {
  ASSERT_TRUE(CreateMainMenu());
  ASSERT_NE(gMainMenu, nullptr);
  ASSERT_NE(gLoadingScreen, nullptr);
  ASSERT_NE(gMainMenuVideo, nullptr);
  EXPECT_FALSE(gMainMenuVideo->IsOpen());  // until a menu screen uses it
  EXPECT_FALSE(gMainMenu->IsOpen());
  EXPECT_FALSE(gLoadingScreen->IsOpen());
  // The start-up makes the set a second time, in place of the first.
  ASSERT_TRUE(CreateMainMenu());
  gMainMenu->OpenAndShow();
  EXPECT_TRUE(gMainMenu->IsShown());
  // Opening the menu registers it as a user of the background video, and that first use opens the
  // video.
  EXPECT_EQ(gMainMenuVideo->GetUseCount(), 1);
  EXPECT_TRUE(gMainMenuVideo->IsOpen());
  ASSERT_TRUE(DestroyMainMenu());
  // The globals are set to null as well, so code that tests them does not reach a deleted screen.
  EXPECT_EQ(gMainMenu, nullptr);
  EXPECT_EQ(gLoadingScreen, nullptr);
  EXPECT_EQ(gMainMenuVideo, nullptr);
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
  // The in-game interface can be made and destroyed without the main menu's set.
  EXPECT_TRUE(CreateIngameGui());
  EXPECT_TRUE(DestroyIngameGui());
}

// Before a game starts the in-game windows sleep behind the menus; preparing a game wakes them,
// and an interface made while a mission runs shows them at once.
TEST_F(FrontControllerTest, TheInGameWindowsWaitAsleepUntilAGameStarts) {
  auto game = std::make_unique<VI3::Game>();
  // gGame only points at the game; the unique_ptr owns it, so gGame is cleared before the end of
  // the test.
  gGame = game.get();
  // Reads the table anew on each call, because CreateIngameGui makes new windows and pointers kept
  // from before would be stale.
  auto windows = [] {
    IngameWindows& w = GetIngameWindows();
    return std::vector<std::pair<const char*, UIElement*>>{{"info bar", w.infoBar},
                                                           {"command panel", w.commandPanel},
                                                           {"navigator", w.navigator},
                                                           {"radar", w.radar},
                                                           {"base window", w.baseWindow}};
  };
  ASSERT_TRUE(CreateIngameGui());
  for (auto [name, window] : windows()) {
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(window->IsSleeping()) << name << " behind the menus";
  }
  // Preparing wakes the windows even though the game has no mission yet.
  PrepareIngameGuiForMission();
  for (auto [name, window] : windows()) EXPECT_FALSE(window->IsSleeping()) << name << " in the mission";
  EMission mission;
  game->SetMission(&mission);
  // Now the game has a mission, so the new windows are awake without a call that prepares them.
  ASSERT_TRUE(CreateIngameGui());
  for (auto [name, window] : windows()) EXPECT_FALSE(window->IsSleeping()) << name << " made in the mission";
  DestroyIngameGui();
  // The mission is declared after the game and is therefore destroyed before it; the game has to
  // let go of it first.
  game->SetMission(nullptr);
  gGame = nullptr;
}

TEST_F(FrontControllerTest, StartingTheInterfaceSetsTheTextColoursAndTheGameClasses) {
  TextManager* text = TextManager::GetInstance();
  ASSERT_NE(text, nullptr);
  // The index is the number that a colour mark in a text refers to. The components are compared
  // one by one, the alpha included, since index 12 differs from plain black only by its alpha of
  // 0.
  struct Case {
    int index;
    VColorRef colour;
  } const cases[] = {{0, VColorRef(255, 255, 255)}, {1, VColorRef(0, 0xa0, 255)}, {2, VColorRef(0x7b, 0xf7, 0x31)},
                     {5, VColorRef(255, 0xc0, 0)},  {6, VColorRef(0xff, 0x80, 0x80)}, {9, VColorRef(0xd0, 0xd0, 0xd0)},
                     {11, VColorRef(255, 0, 0)},    {12, VColorRef(0, 0, 0, 0)}};
  for (const Case& c : cases) {
    const VColorRef got = text->GetPaletteColour(c.index);
    EXPECT_EQ(got.r, c.colour.r) << c.index;
    EXPECT_EQ(got.g, c.colour.g) << c.index;
    EXPECT_EQ(got.b, c.colour.b) << c.index;
    EXPECT_EQ(got.a, c.colour.a) << c.index;
  }
  // Creating the button by its class name works only once the start of the interface has
  // registered the game's own classes. The caller owns the new element and deletes it.
  UIBase* button = UIManager::CreateElement("UIVi3Button");
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->GetTypeName(), "UIVi3Button");
  delete button;
  EXPECT_TRUE(IsUserInterfaceStarted());
  // The dispatcher and the interface have to share one context.
  EXPECT_EQ(ActionDispatcher::GetInstance()->GetContext(), ui->GetContext());
}

TEST_F(FrontControllerTest, ShuttingDownKeepsTheSystemKeyboard) {
  InputManager* input = InputManager::GetExisting();
  ASSERT_NE(input->GetSystemKeyboard(), nullptr);
  ShutdownUserInterface();
  EXPECT_FALSE(IsUserInterfaceStarted());
  // The system keyboard belongs to the input manager, so ending the interface must leave it in
  // place; a second start then has to succeed.
  EXPECT_NE(input->GetSystemKeyboard(), nullptr);
  ASSERT_TRUE(InitUserInterface());
  EXPECT_TRUE(IsUserInterfaceStarted());
}

TEST_F(FrontControllerTest, ChatLinesCarryTheirColourAndSender) {
  // No game: a system line still formats, a player line uses the first colour.
  EXPECT_EQ(FormatChatLine(u"\x0001", u"hello"), BLWString(u"\u00a7(5)\x001bhello"));
  auto game = std::make_unique<VI3::Game>();
  gGame = game.get();
  // A player's colour is 6 plus the slot: Anna in slot 0 gets 6 and Ben in slot 2 gets 8. A sender
  // who matches no present player falls back to 6, so Cleo, whose slot 3 is named but not
  // occupied, does not get 9.
  game->GetPlayer(0).SetOccupied(true);
  game->GetPlayer(0).SetName(BLWString(u"Anna"));
  game->GetPlayer(2).SetOccupied(true);
  game->GetPlayer(2).SetName(BLWString(u"Ben"));
  game->GetPlayer(3).SetName(BLWString(u"Cleo"));  // not present
  // The literals are split after \x001b because a hex escape takes in every hex digit that
  // follows; joined, the A of Anna, the B of Ben and the C of Cleo would become part of the
  // character.
  struct Case {
    const char16_t* sender;
    const char16_t* line;
  } const cases[] = {
      {u"\x0001", u"\u00a7(5)\x001bhi"},
      {u"Anna", u"<\x001b" u"Anna\x001c> \u00a7(6)\x001bhi\x001c"},
      {u"Ben", u"<\x001b" u"Ben\x001c> \u00a7(8)\x001bhi\x001c"},
      {u"ben", u"<\x001b" u"ben\x001c> \u00a7(6)\x001bhi\x001c"},  // names compare exactly
      {u"Cleo", u"<\x001b" u"Cleo\x001c> \u00a7(6)\x001bhi\x001c"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatChatLine(c.sender, u"hi"), BLWString(c.line)) << BLString(c.sender).Text();
  gGame = nullptr;
}

TEST_F(FrontControllerTest, ChatLinesGoToTheHostFromAClientAndToTheClientsFromTheHost) {
  // Without a game the call has to return quietly.
  SendChatMessage(u"Anna", u"no game");  // nothing to queue on
  auto game = std::make_unique<VI3::Game>();
  gGame = game.get();
  SendChatMessage(u"Anna", u"alone");  // single player: nothing goes anywhere
  EXPECT_EQ(game->GetServerEventCount(), 0);
  EXPECT_EQ(game->GetClientEvents().GetCount(), 0);
  game->SetGameMode(VI3::Game::kClientMatch);
  SendChatMessage(u"Anna", u"to the host");
  ASSERT_EQ(game->GetServerEventCount(), 1);
  // The queue holds base class pointers; the cast gives null if an event of another kind was
  // queued.
  auto* report = dynamic_cast<MPReportChatEvent*>(game->GetServerEvents().GetHead()->value);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->mText, BLWString(u"to the host"));
  EXPECT_EQ(game->GetClientEvents().GetCount(), 0);
  // The queues are not emptied between the parts, so the counts add up over the whole test.
  game->SetGameMode(VI3::Game::kHostMatch);
  SendChatMessage(u"Anna", u"to everyone");
  ASSERT_EQ(game->GetClientEvents().GetCount(), 1);
  auto* line = dynamic_cast<MPChatEvent*>(game->GetClientEvents().GetHead()->value);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->mSender, BLWString(u"Anna"));
  EXPECT_EQ(line->mText, BLWString(u"to everyone"));
  // Still the one report from the client part: a host sends to its clients and adds nothing to its
  // own server queue.
  EXPECT_EQ(game->GetServerEventCount(), 1);
  gGame = nullptr;
}

TEST_F(FrontControllerTest, VehicleBrowserSwitchAndHighlight) {
  EXPECT_FALSE(IsVehicleBrowserDisabled());
  SetVehicleBrowserDisabled(true);
  EXPECT_TRUE(IsVehicleBrowserDisabled());
  // The switch does not belong to the fixture, so the test leaves it as it found it.
  SetVehicleBrowserDisabled(false);
  EXPECT_FALSE(IsVehicleBrowserDisabled());
}

}  // namespace

namespace {

TEST_F(FrontControllerTest, TheScreensNamedFontsAreBundled) {
  TextManager* text = TextManager::GetInstance();
  ASSERT_NE(text, nullptr);
  for (const char16_t* name : {u"base:/Fonts/mainfont", u"base:/Fonts/mainfont_noshadow"}) {
    Font* font = text->SetFont(BLWString(name));
    ASSERT_NE(font, nullptr);
    // A font object alone proves little; the glyph count shows that its contents were loaded, and
    // all of them have to fit on one page.
    EXPECT_GT(font->GetGlyphCount(), 90) << Narrow(BLWString(name));
    EXPECT_EQ(font->GetPageCount(), 1) << Narrow(BLWString(name));
  }
}

}  // namespace
