/*
 * Drives the main menu with simulated frames and pointer clicks and checks how it follows the
 * state of the game behind it. The fixture creates the menu, StartGame optionally puts a game and
 * a mission behind it, and the tests then compare buttons, title scene, video, pause and notice
 * box with that state. The theme tests add a sound system whose mix they render themselves, and
 * the thumbnail tests work on plain pixel buffers without the fixture. gGame, the console
 * variables, the quit request and the check flag are shared by the program, so tests that change
 * them also put them back.
 */
#include "Gui/cvi3mainmenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3credits.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "audio/ahelper.h"
#include "audio/amixer.h"
#include "audio/audio.h"
#include "baselib/core/blinit.h"
#include "tests/Gui/guifixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// Owns the game and the mission that the menu sees through gGame. The game only borrows the
// mission, so the mission has to be detached before it is freed.
class MainMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    // The flag is static and survives the menu. Without the reset, only the first test of a run
    // would see the integrity check.
    CVi3MainMenu::ResetCheckedFlag();
    ASSERT_TRUE(CreateMainMenu());
    menu = gMainMenu;
  }
  void TearDown() override {
    // Many tests run without a game, and then there is nothing to detach. Otherwise the GUI is
    // torn down with gGame already null, and the mission and the game are freed last.
    if (game != nullptr) {
      game->SetMission(nullptr);
      gGame = nullptr;
    }
    GuiTest::TearDown();
    mission.reset();
    game.reset();
  }
  // Without a mission the game exists but has nothing running, a state the menu treats like no
  // game at all.
  void StartGame(int mode, bool withMission) {
    game = std::make_unique<VI3::Game>();
    game->SetGameMode(mode);
    gGame = game.get();
    if (withMission) {
      mission = std::make_unique<EMission>();
      game->SetMission(mission.get());
    }
  }
  UIGeneralButton* Button(const char* id) { return Find<UIGeneralButton>(id); }
  // Goes through the pointer, so the click reaches whatever element really lies there. The offset
  // of 30 and 12 moves from the button's corner to a point inside it.
  void ClickOn(const char* id) {
    UIGeneralButton* button = Button(id);
    ASSERT_NE(button, nullptr) << id;
    float x = 0, y = 0;
    button->GetScreenPosition(x, y);
    Click(x + 30, y + 12);
  }

  CVi3MainMenu* menu = nullptr;
  std::unique_ptr<VI3::Game> game;
  std::unique_ptr<EMission> mission;
};

TEST_F(MainMenuTest, TheVersionLineAndTheLayoutsIds) {
  menu->OpenAndShow();
  ASSERT_TRUE(menu->IsShown());
  // The bundled Specs files pass their check.
  EXPECT_TRUE(cvar::z4_xmlcheckpassed().GetBool()) << console.All();
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
  EXPECT_EQ(Find<UIStaticText>("textVersion")->GetText(), BLWString(u"v1.3f - de"));
  for (const char* id : {"startgame", "freeplay", "multiplayer", "savegames", "options", "mods", "back2game", "quit",
                         "credits"})
    EXPECT_NE(Button(id), nullptr) << id;
  EXPECT_NE(Find<UIStaticText>("helpText"), nullptr);
  // The open menu holds one use of the video. Closing it gives that use back, and at 0 the video
  // closes too.
  EXPECT_EQ(gMainMenuVideo->GetUseCount(), 1);
  menu->Close();
  EXPECT_EQ(gMainMenuVideo->GetUseCount(), 0);
  EXPECT_FALSE(gMainMenuVideo->IsOpen());
}

TEST_F(MainMenuTest, TheCreditsButtonOpensTheCreditsAndCancelReturns) {
  menu->OpenAndShow();
  Frames(40);
  ClickOn("credits");
  CVi3Credits& credits = GetCreditsScreen();
  ASSERT_TRUE(credits.IsOpen()) << console.All();
  EXPECT_FALSE(menu->IsShown());
  EXPECT_NE(credits.GetBox(), nullptr);
  Frames(40);
  UIGeneralButton* cancel = Button("btnCancel");
  ASSERT_NE(cancel, nullptr);
  float x = 0, y = 0;
  cancel->GetScreenPosition(x, y);
  Click(x + 30, y + 12);
  EXPECT_FALSE(credits.IsOpen());
  EXPECT_TRUE(menu->IsShown());
  menu->Close();
}

TEST_F(MainMenuTest, TheButtonsFollowTheKindOfGame) {
  struct Case {
    // -1 is the table's own mark for no game: StartGame is skipped and gGame stays null.
    int mode;
    bool mission, succeeded;
    bool campaign, mods, back2game;
  } const cases[] = {
      {-1, false, false, true, true, false},  // no game
      {0, true, false, true, false, true},    // a running single-player mission
      {0, true, true, true, true, false},     // a finished one
      {0, false, false, true, true, false},   // a game without a mission
      {1, true, false, false, false, true},   // multiplayer host
      {5, false, false, false, false, true},  // multiplayer client
  };
  for (const Case& c : cases) {
    if (c.mode >= 0) {
      StartGame(c.mode, c.mission);
      if (c.succeeded) mission->SetSucceeded();
    }
    menu->OpenAndShow();
    Frame();
    // The buttons "startgame" and "savegames" share one column. For a running single-player
    // mission the row gives campaign on, mods off and back on. Once the mission has succeeded,
    // mods and back swap.
    EXPECT_EQ(!Button("startgame")->IsDisabled(), c.campaign) << c.mode;
    EXPECT_EQ(!Button("savegames")->IsDisabled(), c.campaign) << c.mode;
    EXPECT_EQ(!Button("mods")->IsDisabled(), c.mods) << c.mode;
    EXPECT_EQ(!Button("back2game")->IsDisabled(), c.back2game) << c.mode;
    for (const char* id : {"options", "quit", "credits"}) EXPECT_FALSE(Button(id)->IsDisabled()) << id;
    menu->Close();
    // The mission is detached and gGame cleared before either object goes, so the next case starts
    // without a game.
    if (game != nullptr) {
      game->SetMission(nullptr);
      gGame = nullptr;
      game.reset();
      mission.reset();
    }
  }
}

// The title scene of a screen: whether its picture shows, and whether it takes the clicks beside the
// menu (the element under a pointer left of the menu's panel).
struct SceneSeen {
  bool picture, name, takesClicks;
};

// A missing element counts as not shown, and an awake picture without a bitmap does too. The
// takesClicks result depends on the pointer, so PointAt has to come first where a test reads it.
SceneSeen SeenOf(UIBase& screen, UIManager& ui) {
  auto* scene = dynamic_cast<UIStaticBitmap*>(screen.FindElementById("bmpTitleScene"));
  auto* name = dynamic_cast<UIElement*>(screen.FindElementById("bmpTitleName"));
  return {scene != nullptr && !scene->IsSleeping() && scene->GetBitmap() != nullptr,
          name != nullptr && !name->IsSleeping(), scene != nullptr && ui.GetElementUnderCursor() == scene};
}

TEST_F(MainMenuTest, TheTitleSceneAndTheVideoStandBehindTheMenuOnlyWithoutARunningGame) {
  struct Case {
    const char* name;
    int mode;
    bool mission, succeeded;
    bool scene;
  } const cases[] = {
      {"no game", -1, false, false, true},
      {"a running single-player mission", 0, true, false, false},
      {"a finished mission", 0, true, true, true},
      {"a game without a mission", 0, false, false, true},
      {"a running multiplayer match", 1, true, false, false},
  };
  for (const Case& c : cases) {
    if (c.mode >= 0) {
      StartGame(c.mode, c.mission);
      if (c.succeeded) mission->SetSucceeded();
    }
    menu->OpenAndShow();
    // This point lies left of the menu's panel, where the scene would be hit and not a button.
    PointAt(100, 300);
    const SceneSeen seen = SeenOf(*menu, *ui);
    EXPECT_EQ(seen.picture, c.scene) << c.name;
    EXPECT_EQ(seen.name, c.scene) << c.name;
    // Expected in every case, also when the picture is hidden: over a running mission the scene
    // element still catches the click, so it does not reach what lies behind the menu.
    EXPECT_TRUE(seen.takesClicks) << c.name;
    EXPECT_EQ(gMainMenuVideo->IsPlaying(), c.scene) << c.name;
    EXPECT_EQ(!gMainMenuVideo->IsSleeping(), c.scene) << c.name;
    // A screen the menu opens follows the same rule.
    ClickOn("credits");
    ASSERT_TRUE(GetCreditsScreen().IsOpen()) << c.name;
    PointAt(100, 300);
    const SceneSeen credits = SeenOf(GetCreditsScreen(), *ui);
    EXPECT_EQ(credits.picture, c.scene) << c.name;
    EXPECT_TRUE(credits.takesClicks) << c.name;
    EXPECT_EQ(gMainMenuVideo->IsPlaying(), c.scene) << c.name;
    GetCreditsScreen().Close();
    menu->Close();
    // The video serves the menu and the credits alike, so it is checked as closed after both are
    // gone.
    EXPECT_FALSE(gMainMenuVideo->IsOpen()) << c.name;
    if (game != nullptr) {
      game->SetMission(nullptr);
      gGame = nullptr;
      game.reset();
      mission.reset();
    }
  }
}

TEST_F(MainMenuTest, AGameThatEndsWhileTheMenuStandsBringsTheTitleSceneBack) {
  StartGame(0, true);
  menu->OpenAndShow();
  Frame();
  EXPECT_FALSE(SeenOf(*menu, *ui).picture);
  EXPECT_FALSE(gMainMenuVideo->IsPlaying());
  // The mission ends with the menu already open. One frame is enough for the menu to notice,
  // without being opened again.
  mission->SetFailed();
  Frame();
  EXPECT_TRUE(SeenOf(*menu, *ui).picture);
  EXPECT_TRUE(SeenOf(*menu, *ui).name);
  EXPECT_TRUE(gMainMenuVideo->IsPlaying());
  EXPECT_FALSE(gMainMenuVideo->IsSleeping());
  menu->Close();
  // Opened over the next mission, the menu stands over it again.
  mission = std::make_unique<EMission>();
  game->SetMission(mission.get());
  menu->OpenAndShow();
  Frame();
  EXPECT_FALSE(SeenOf(*menu, *ui).picture);
  EXPECT_FALSE(gMainMenuVideo->IsPlaying());
  menu->Close();
}

TEST_F(MainMenuTest, HoveringAButtonShowsItsInfoText) {
  menu->OpenAndShow();
  UIGeneralButton* options = Button("options");
  float x = 0, y = 0;
  options->GetScreenPosition(x, y);
  PointAt(x + 30, y + 12);
  EXPECT_EQ(Find<UIStaticText>("helpText")->GetTextID(), BLWString(u"ID_MAININFO_OPTIONS"));
  // A point in the corner, away from the buttons: the info text has to empty itself when the
  // pointer leaves.
  PointAt(5, 5);
  EXPECT_TRUE(Find<UIStaticText>("helpText")->GetText().IsEmpty());
  menu->Close();
}

TEST_F(MainMenuTest, TheQuitQuestionCancelledKeepsTheMenuAndOkEndsTheLoop) {
  menu->OpenAndShow();
  ClickOn("quit");
  CVi3Notice& notice = GetMainMenuNotice();
  ASSERT_TRUE(notice.IsOpen());
  EXPECT_EQ(Find<UIStaticText>("textMessage")->GetTextID(), BLWString(u"ID_REALLY_QUIT"));
  // A second ask while the box is open changes nothing.
  menu->AskQuit();
  ClickOn("btnCancel");
  EXPECT_FALSE(notice.IsOpen());
  EXPECT_TRUE(menu->IsShown());
  EXPECT_FALSE(BLIsQuitRequested());
  ClickOn("quit");
  ClickOn("btnOk");
  EXPECT_FALSE(notice.IsOpen());
  EXPECT_TRUE(BLIsQuitRequested());
  EXPECT_TRUE(menu->IsShown());
  menu->Close();
  // The request is a state of the whole program and would still be set for the next test.
  BLClearQuitRequest();
}

// The quit question after an accepted one, closed by the program without an answer: the
// program goes on (it quit, with the answer the last question had).
TEST_F(MainMenuTest, AQuitQuestionClosedWithoutAnAnswerDoesNotQuit) {
  menu->OpenAndShow();
  // An unrelated question, accepted first, leaves WasAccepted true. That leftover answer must not
  // count for the quit question asked next.
  GetMainMenuNotice().Ask("ID_LOADSAVE_REALLYOVERWRITE", false, nullptr);
  ClickOn("btnOk");
  ASSERT_TRUE(GetMainMenuNotice().WasAccepted());
  menu->AskQuit();
  ASSERT_TRUE(GetMainMenuNotice().IsOpen());
  GetMainMenuNotice().Close();
  EXPECT_FALSE(BLIsQuitRequested());
  EXPECT_TRUE(menu->IsShown());
  menu->Close();
  BLClearQuitRequest();
}

TEST_F(MainMenuTest, TheMenuKeyReturnsToARunningMissionElseAsks) {
  StartGame(0, true);
  menu->OpenAndShow();
  // Opening the menu over a running mission pauses the game, and CloseWindow goes back and lifts
  // the pause.
  EXPECT_TRUE(game->IsPaused());
  menu->CloseWindow();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(game->IsPaused());
  // A failed mission is no longer running, so there is nothing to return to: the same key now
  // keeps the menu open and asks whether to quit.
  mission->SetFailed();
  menu->OpenAndShow();
  menu->CloseWindow();
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(GetMainMenuNotice().IsOpen());
  GetMainMenuNotice().Close();
  menu->Close();
}

TEST_F(MainMenuTest, BackToTheGameEndsAPauseTakenBeforeTheMenuOpened) {
  // The free-play quit question pauses the game, then its main-menu button opens the menu.
  for (const bool byButton : {true, false}) {
    StartGame(0, true);
    // The game is already paused when the menu opens, so the menu cannot simply restore the state
    // it found. Both ways back have to leave the game running.
    game->Pause(false);
    menu->OpenAndShow();
    Frames(40);
    if (byButton) ClickOn("back2game");
    else menu->CloseWindow();
    EXPECT_FALSE(menu->IsOpen()) << byButton;
    EXPECT_FALSE(game->IsPaused()) << byButton;
    game->SetMission(nullptr);
    gGame = nullptr;
    game.reset();
    mission.reset();
  }
}

TEST_F(MainMenuTest, BackToTheGameKeepsThePauseOfThePausePage) {
  StartGame(0, true);
  ASSERT_TRUE(CreateIngameGui());
  ASSERT_NE(ingame::Navigator(), nullptr);
  // This pause belongs to the navigator's pause page, which is still showing when the menu closes,
  // so here the game stays paused, unlike after a plain pause.
  ingame::Navigator()->PauseGame();
  ASSERT_FALSE(ingame::PausePage()->IsSleeping());
  menu->OpenAndShow();
  Frame();
  menu->CloseWindow();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(game->IsPaused());
  // The in-game windows go while the game and the mission still exist. TearDown frees those later.
  DestroyIngameGui();
}

TEST_F(MainMenuTest, TheIntegrityCheckRunsOnTheFirstShowingOnly) {
  cvar::s_language().SetWString(u"it");  // passes unread
  // Set to false by hand, so that a true after the opening can come only from the check. The
  // second half uses the same trick: the value staying false shows that no check ran.
  cvar::z4_xmlcheckpassed().SetBool(false);
  menu->OpenAndShow();
  EXPECT_TRUE(CVi3MainMenu::WasChecked());
  EXPECT_TRUE(cvar::z4_xmlcheckpassed().GetBool());
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
  menu->Close();
  cvar::z4_xmlcheckpassed().SetBool(false);
  menu->OpenAndShow();
  EXPECT_FALSE(cvar::z4_xmlcheckpassed().GetBool());  // not run again
  menu->Close();
  cvar::s_language().SetWString(u"de");
}

TEST_F(MainMenuTest, AFailedCheckShowsTheNoticeOnce) {
  // The program's base folder without the key: every entry linked but "Specs/xml.key".
  namespace fs = std::filesystem;
  const fs::path base = dir.File("base");
  ASSERT_TRUE(fs::is_symlink(base / "Specs/xml.key"));  // the link goes, not the bundled key
  fs::remove(base / "Specs/xml.key");
  menu->OpenAndShow();
  CVi3Notice& notice = GetMainMenuNotice();
  ASSERT_TRUE(notice.IsOpen()) << console.All();
  EXPECT_EQ(Find<UIStaticText>("textMessage")->GetTextID(), BLWString(u"ID_GAME_CHECK_FAILED"));
  EXPECT_TRUE(notice.IsModal());
  // The notice only informs, so it offers no Cancel.
  EXPECT_TRUE(Find<UIGeneralButton>("btnCancel")->IsSleeping());
  EXPECT_FALSE(cvar::z4_xmlcheckpassed().GetBool());
  EXPECT_TRUE(console.Mentions("xml.key"));
  ClickOn("btnOk");
  EXPECT_TRUE(menu->IsShown());
  menu->Close();
  // The key file is still missing, but the check is not repeated, so the second opening shows no
  // notice.
  menu->OpenAndShow();
  EXPECT_FALSE(notice.IsOpen());
  menu->Close();
}

// The menu with the sound system on OpenAL's loopback device, which mixes what the test renders.
class MainMenuThemeTest : public MainMenuTest {
 protected:
  static constexpr int kRate = 22050;
  void SetUp() override {
    // The last argument 0 keeps a value already set in the environment. The call comes before the
    // audio is set up, because OpenAL Soft reads the variable when it starts.
    setenv("ALSOFT_DRIVERS", "null", 0);
    MainMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Audio::InitializeLoopback(kRate));
  }
  void TearDown() override {
    // The theme is stopped before the sound system it plays on is destroyed. The menu is null when
    // SetUp failed early.
    if (menu != nullptr) menu->StopMainTheme();
    DestroyAudio();
    cvar::a_musicvolume().SetFloat(1.0f);
    MainMenuTest::TearDown();
  }
  // The loudest sample of a quarter second of the mix, after the sound system's update.
  float Peak() {
    Audio::Update();
    // Two channels: 22050 / 4 gives 5512 frames, so the buffer holds 11024 floats.
    std::vector<float> out(static_cast<size_t>(kRate / 4) * 2);
    AMixer::GetExisting()->Render(out.data(), kRate / 4);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
  }
};

TEST_F(MainMenuThemeTest, TheThemeStartsAtTheMusicVolumeAndFollowsItsChanges) {
  cvar::a_musicvolume().SetFloat(0.0f);
  menu->OpenAndShow();
  ASSERT_TRUE(menu->IsMainThemePlaying());
  EXPECT_EQ(Peak(), 0.0f);  // silent from its first buffer
  cvar::a_musicvolume().SetFloat(1.0f);
  menu->Update();
  const float loud = Peak();
  EXPECT_GT(loud, 0.01f);
  cvar::a_musicvolume().SetFloat(0.25f);
  menu->Update();
  Peak();  // what was mixed before the change
  const float quiet = Peak();
  EXPECT_GT(quiet, 0.0f);
  // The two windows hold different parts of the theme, so their peaks cannot be compared exactly.
  // The bound is loose: a quarter of the volume must stay below 0.6 of the loud peak.
  EXPECT_LT(quiet, loud * 0.6f);
  cvar::a_musicvolume().SetFloat(0.0f);
  menu->Update();
  Peak();
  EXPECT_EQ(Peak(), 0.0f);
  menu->Close();
  EXPECT_FALSE(menu->IsMainThemePlaying());
}

// The thumbnail against a plain average of each cell.
void BruteForceThumbnail(const std::vector<uint8_t>& picture, int w, int h, std::vector<uint8_t>& out) {
  out.assign(CVi3MainMenu::kThumbnailBytes, 0);
  for (int r = 0; r < 48; ++r)
    for (int c = 0; c < 64; ++c) {
      long sum[3] = {0, 0, 0};
      long count = 0;
      for (int top = 0; top < h; ++top) {
        // Cell borders use integer division, and the end of one cell is the start of the next, so
        // no row is lost or counted twice. With h = 767, row 0 covers 0 to 14 and row 1 covers 15
        // to 30.
        if (top < r * h / 48 || top >= (r + 1) * h / 48) continue;
        for (int x = 0; x < w; ++x) {
          if (x < c * w / 64 || x >= (c + 1) * w / 64) continue;
          // The picture is stored from the bottom row up, so counting from the top has to be
          // turned round: with h = 768, top 0 reads stored row 767.
          const uint8_t* p = &picture[(static_cast<size_t>(h - 1 - top) * w + x) * 3];
          for (int k = 0; k < 3; ++k) sum[k] += p[k];
          ++count;
        }
      }
      uint8_t* o = &out[(static_cast<size_t>(r) * 64 + c) * 3];
      // The first and third channels swap places. The division drops the fraction, and count is at
      // least 1 because the test calls this with at least 64 by 48 pixels.
      o[0] = static_cast<uint8_t>(sum[2] / count);
      o[1] = static_cast<uint8_t>(sum[1] / count);
      o[2] = static_cast<uint8_t>(sum[0] / count);
    }
}

TEST(MainMenuThumbnail, CellsAverageThePictureTopRowFirst) {
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // 1024 x 768 gives even cells of 16 x 16 pixels and 64 x 48 one pixel a cell. 800 x 600 and 1023
  // x 767 do not divide evenly, which tests the rounding of the borders.
  for (const auto& size : {std::pair<int, int>{1024, 768}, {800, 600}, {64, 48}, {1023, 767}}) {
    const int w = size.first, h = size.second;
    std::vector<uint8_t> picture(static_cast<size_t>(w) * h * 3);
    for (uint8_t& b : picture) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> expected;
    BruteForceThumbnail(picture, w, h, expected);
    std::vector<uint8_t> got(CVi3MainMenu::kThumbnailBytes);
    // The return value is the number of bytes written: 64 x 48 x 3 = 9216.
    ASSERT_EQ(CVi3MainMenu::MakeThumbnailFrom(picture.data(), w, h, got.data()), 9216) << w;
    EXPECT_EQ(got, expected) << w << " x " << h;
  }
  // One column too few is refused, and so is one row too few below. The 9072 bytes also cover the
  // 64 x 47 picture, which needs 9024.
  std::vector<uint8_t> small(63 * 48 * 3), out(CVi3MainMenu::kThumbnailBytes);
  EXPECT_EQ(CVi3MainMenu::MakeThumbnailFrom(small.data(), 63, 48, out.data()), -1);
  EXPECT_EQ(CVi3MainMenu::MakeThumbnailFrom(small.data(), 64, 47, out.data()), -1);
}

TEST(MainMenuThumbnail, TheMenusPictureGivesTheThumbnailOrNothing) {
  CVi3MainMenu menu;
  uint8_t out[CVi3MainMenu::kThumbnailBytes];
  int w = 0, h = 0, bpp = 0;
  EXPECT_EQ(menu.MakeThumbnail(out, w, h, bpp), -1);  // no screen on the null backend
  // A picture with a red top half (rows are stored from the bottom).
  std::vector<uint8_t> picture(128 * 96 * 3, 0);
  // Rows 48 to 95 are the upper half because storage starts at the bottom. Only the first byte of
  // a pixel is set, and it comes out as the third byte of the thumbnail's pixel.
  for (int row = 48; row < 96; ++row)
    for (int x = 0; x < 128; ++x) picture[(static_cast<size_t>(row) * 128 + x) * 3] = 200;
  menu.SetPicture(picture.data(), 128, 96);
  ASSERT_EQ(menu.MakeThumbnail(out, w, h, bpp), 9216);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  EXPECT_EQ(bpp, 3);
  EXPECT_EQ(out[2], 200);             // the top row, channels reversed
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[(47 * 64) * 3 + 2], 0);  // the bottom row
}

}  // namespace
