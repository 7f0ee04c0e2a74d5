/*
 * Checks how three numpad keys come to drive the menus. Opening the main menu, or calling
 * BindMenuNavigation directly, binds them to the focus and click actions in the "ui" input
 * context, which the fixture makes current. BoundTo reads the binding table, while Press sends
 * real key events through the input, so both the table and its effect are tested. Bindings the
 * player has made take precedence, for the key as well as for the action.
 */
#include "Gui/menunavigation.h"

#include <gtest/gtest.h>

#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "input/inputmanager.h"
#include "tests/Gui/guifixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uiselectable.h"

namespace {

constexpr int kNumpad6 = 0x66;
constexpr int kNumpad8 = 0x68;
constexpr int kNumpad9 = 0x69;

int gOtherActionCalls = 0;
// Counts only values above zero, so a press followed by its release counts once.
void OtherAction(float value) { gOtherActionCalls += value > 0.0f ? 1 : 0; }

class MenuNavigationTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    input->SetCurrentContextName(BLString("ui"));
    CVi3MainMenu::ResetCheckedFlag();
    cvar::s_language().SetWString(u"it");  // the integrity check passes unread
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    cvar::s_language().SetWString(u"de");
    GuiTest::TearDown();
  }
  const char* BoundTo(const char* control) {
    const InputBinding* binding = input->GetBinding(input->FindControl(control), "ui");
    // An unbound control gives an empty string, so the tests can compare without a null check.
    return binding != nullptr ? binding->action.Text() : "";
  }
  void Press(int virtualKey) {
    InjectVirtualKey(virtualKey, true);
    // The frame between down and up lets the input see the key held; both changes in one frame
    // could be missed.
    Frame();
    InjectVirtualKey(virtualKey, false);
    Frame();
  }
};

TEST_F(MenuNavigationTest, OpeningTheMainMenuBindsTheThreeKeysInTheGamesContext) {
  gMainMenu->OpenAndShow();
  EXPECT_STREQ(BoundTo("Keyboard0.NP6"), "next_control");
  EXPECT_STREQ(BoundTo("Keyboard0.NP9"), "click_control");
  EXPECT_STREQ(BoundTo("Keyboard0.NP8"), "prev_control");
  // The game's table clears every binding; the next opening binds them again.
  gMainMenu->Close();
  input->ClearBindings();
  EXPECT_STREQ(BoundTo("Keyboard0.NP6"), "");
  gMainMenu->OpenAndShow();
  EXPECT_STREQ(BoundTo("Keyboard0.NP6"), "next_control");
  gMainMenu->Close();
}

TEST_F(MenuNavigationTest, TheKeysMoveTheFocusThroughTheMenuAndClickIt) {
  gMainMenu->OpenAndShow();
  Frames(40);  // the opening transition
  Press(kNumpad6);
  // Which element gets the focus first is left open. The test only needs forward to leave it and
  // back to return to it.
  UISelectable* first = ui->GetFocus();
  ASSERT_NE(first, nullptr);
  Press(kNumpad6);
  ASSERT_NE(ui->GetFocus(), nullptr);
  EXPECT_NE(ui->GetFocus(), first);
  Press(kNumpad8);
  EXPECT_EQ(ui->GetFocus(), first);
  // Forward to the options button, then a click opens the options menu.
  const UIBase* options = gMainMenu->FindElementById("options");
  ASSERT_NE(options, nullptr);
  // The limit of 20 makes an unreachable button fail the assertion below instead of looping
  // forever.
  for (int i = 0; i < 20 && ui->GetFocus() != options; ++i) Press(kNumpad6);
  ASSERT_EQ(ui->GetFocus(), options);
  Press(kNumpad9);
  UITransitionDialog* menu = MainMenuScreen(MainMenuScreenId::kOptions);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsOpen());
  menu->Close();
  gMainMenu->Close();
}

TEST_F(MenuNavigationTest, AKeyThePlayerBoundKeepsItsActionAndAnActionOnAKeyIsNotBoundTwice) {
  input->RegisterAction("OtherAction", OtherAction);
  ASSERT_TRUE(input->Bind("Keyboard0.NP6", "ui.OtherAction"));
  UIManager::RegisterNavigationActions();
  ASSERT_TRUE(input->Bind("Keyboard0.F12", "ui.prev_control"));
  BindMenuNavigation();
  EXPECT_STREQ(BoundTo("Keyboard0.NP6"), "OtherAction");
  // Its key was taken, and next_control is not moved to another one.
  EXPECT_EQ(input->FindControlForAction("ui.next_control"), nullptr);
  EXPECT_STREQ(BoundTo("Keyboard0.NP9"), "click_control");
  // prev_control stays on the player's key.
  EXPECT_STREQ(BoundTo("Keyboard0.NP8"), "");
  EXPECT_EQ(input->FindControlForAction("ui.prev_control"), input->FindControl("Keyboard0.F12"));
  gOtherActionCalls = 0;
  Press(kNumpad6);
  EXPECT_EQ(gOtherActionCalls, 1);
}

}  // namespace
