/*
 * Starts and stops the game's screens and checks what they leave in the program-wide state: the
 * screen pointers, the active action context and the input manager's context name. The first two
 * tests set up the interface and shut it down again themselves, so that nothing carries over to
 * the next one. The last test needs no such start and works on a loading screen of its own.
 */
#include "Gui/gamescreens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "app/actioncontext.h"
#include "app/actiondispatcher.h"
#include "app/inputservices.h"
#include "input/inputmanager.h"
#include "ui/uicontext.h"
#include "ui/uimanager.h"

namespace {

TEST(GameScreens, MainMenuIsBuiltAnewAndShutdownDeletesTheScreens) {
  GameScreens::Initialize();
  EXPECT_NE(UIManager::GetInstance(), nullptr);
  ASSERT_TRUE(CreateMainMenu());
  CVi3LoadingScreen* loading = gLoadingScreen;
  ASSERT_NE(gMainMenu, nullptr);
  ASSERT_NE(loading, nullptr);
  // The start-up creates the main menu a second time, in place of the first.
  ASSERT_TRUE(CreateMainMenu());
  // Only the menu is rebuilt; the loading screen must be the same object as before.
  EXPECT_EQ(gLoadingScreen, loading);
  gMainMenu->Show();
  EXPECT_TRUE(gMainMenu->IsShown());

  unsigned char buffer[CVi3MainMenu::kThumbnailBytes];
  int width = 0, height = 0, bytes = 0;
  EXPECT_EQ(gMainMenu->SaveScreenshotToBuffer(buffer, width, height, bytes), -1);

  GameScreens::Shutdown();
  EXPECT_EQ(gMainMenu, nullptr);
  EXPECT_EQ(gLoadingScreen, nullptr);
  EXPECT_FALSE(GameScreens::IsInitialized());
}

class GameContext : public ActionContext {
 public:
  GameContext() : ActionContext("GameContextForTest", "game") {}
  void OnAction(int, float) override {}
};

TEST(GameScreens, TheInterfaceContextIsActiveWhileTheScreensRun) {
  InputManager::Create();
  // The contexts reach the input manager as the program's start-up wires them.
  InputServices input;
  input.setCurrentContext = [](const BLString& name) { InputManager::GetInstance()->SetCurrentContextName(name); };
  SetInputServices(input);
  // Made active before the start, so that the shutdown has an earlier context to return to. Its
  // second name, "game", is the one the input manager must report at the end.
  GameContext game;
  ActionDispatcher::GetInstance()->SetContext(&game);

  GameScreens::Initialize();
  ActionContext* active = ActionDispatcher::GetInstance()->GetContext();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active, UIManager::GetInstance()->GetContext());
  EXPECT_EQ(active->GetName(), "UIContext");
  EXPECT_EQ(InputManager::GetInstance()->GetCurrentContextName(), "ui");

  GameScreens::Shutdown();
  EXPECT_EQ(ActionDispatcher::GetInstance()->GetContext(), &game);
  EXPECT_EQ(UIManager::GetInstance()->GetContext(), nullptr);
  EXPECT_EQ(ActionDispatcher::GetInstance()->FindContext("UIContext"), nullptr);
  EXPECT_EQ(InputManager::GetInstance()->GetCurrentContextName(), "game");
  SetInputServices(InputServices());
}

TEST(CVi3LoadingScreen, ProgressStaysWithinZeroAndOne) {
  CVi3LoadingScreen screen;
  screen.Show("ID_MULTIPLAYER_PREPARINGLOBBY");
  EXPECT_TRUE(screen.IsShown());
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
  // One screen takes the values in turn, so a value that was ignored would show: NaN comes after
  // 2.0, and keeping the old progress would give 1 instead of 0.
  for (const Case& c : cases) {
    screen.SetProgress(c.in);
    EXPECT_EQ(screen.GetProgress(), c.out) << c.in;
  }
  screen.Close();
  EXPECT_FALSE(screen.IsShown());
}

}  // namespace
