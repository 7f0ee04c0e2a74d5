// The tool menu: its bar and menus, the layer key on press only, the console window shown again
// with the layer, Quit, and the change handler of s_guikey.
#include "tools/xguimenu.h"

#include <gtest/gtest.h>

#include "app/registrations/renderregistrations.h"
#include "baselib/core/blinit.h"
#include "input/inputcontrol.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/xconsolewindow.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"

namespace {

// Virtual key codes: F1 is 112, so F9 is 120 (0x78) and F11 is 122 (0x7A).
constexpr int kKeyF9 = 0x78, kKeyF11 = 0x7A;

class ToolMenuTest : public ToolWindowsTest {
 protected:
  // s_guikey outlives a single test, so a test that changed it has to put the default back, or the
  // next one would start with another layer key.
  void TearDown() override {
    ToolWindowsTest::TearDown();
    cvar::s_guikey().SetString(XGUIMenu::kDefaultGuiKey);
  }
  // The captions of a menu's items, in order.
  static std::vector<std::string> Items(const XMenuPopup* popup) {
    // Null slots are skipped, a separator becomes "-", and a hotkey's text follows the caption in
    // brackets, as in "&Quit[Ctrl+Q]". One comparison of lists thus checks captions, order and
    // hotkeys together.
    std::vector<std::string> captions;
    for (int i = 0; i < popup->GetItemCount(); ++i) {
      const XMenuItem* item = popup->GetItem(i);
      if (item == nullptr) continue;  // an empty slot
      std::string caption = item->IsSeparator() ? "-" : item->GetCaption().Text();
      if (!item->GetHotkeyText().IsEmpty()) caption += std::string("[") + item->GetHotkeyText().Text() + "]";
      captions.push_back(caption);
    }
    return captions;
  }
  // Compares the control's hard handler with the static toggle function. A name without a control
  // counts as not bound.
  bool BoundToToggle(const char* control) const {
    InputControl* c = input->FindControl(control);
    return c != nullptr && c->GetHardHandler() == &XGUIMenu::OnToggleKey;
  }
};

TEST_F(ToolMenuTest, TheBarHoldsGameAndToolsWithTheEntriesOfTheToolWindows) {
  XMenuBar* bar = menu->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(desktop->GetMenuBar(), bar);
  ASSERT_EQ(bar->GetMenuCount(), 2);
  EXPECT_EQ(bar->GetMenu(0), menu->GetGameMenu());
  EXPECT_EQ(bar->GetMenu(1), menu->GetToolsMenu());
  EXPECT_STREQ(menu->GetGameMenu()->GetCaption().Text(), "&Game");
  EXPECT_STREQ(menu->GetToolsMenu()->GetCaption().Text(), "&Tools");
  EXPECT_EQ(Items(menu->GetGameMenu()), (std::vector<std::string>{"&Quit[Ctrl+Q]", "-", "Video setup"}));
  EXPECT_EQ(Items(menu->GetToolsMenu()),
            (std::vector<std::string>{"Show &Console[F10]", "Show &Dialog Editor", "Show Particle Editor"}));
  EXPECT_EQ(menu->GetQuitItem()->GetHotkey(), 'Q' | XHK_CTRL);
  EXPECT_NE(menu->GetConsoleWindow(), nullptr);
  EXPECT_NE(menu->GetDialogEditor(), nullptr);
  EXPECT_NE(menu->GetVideoSetup(), nullptr);
  EXPECT_NE(menu->GetParticleEditor(), nullptr);
  // Creating the tool windows also makes the console window the current console.
  EXPECT_EQ(Console::GetCurrent(), menu->GetConsoleWindow());
  EXPECT_FALSE(console.Mentions("?")) << console.All();
}

TEST_F(ToolMenuTest, TheLayerKeyActsOnItsPressOnly) {
  ASSERT_TRUE(menu->IsActive());
  ASSERT_TRUE(BoundToToggle(XGUIMenu::kDefaultGuiKey));
  // The handler is called directly with the control's value; 0 stands for the release and must
  // leave the layer as it is.
  XGUIMenu::OnToggleKey(0.0f);  // a release
  EXPECT_TRUE(menu->IsActive());
  Key(kKeyF11, true);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_FALSE(desktop->IsShown());
  EXPECT_EQ(input->GetMode(), 0);
  Key(kKeyF11, false);
  EXPECT_FALSE(menu->IsActive());
  // The key works while the layer is off because it is bound on the input control and does not
  // pass through the hidden desktop.
  Key(kKeyF11, true);
  EXPECT_TRUE(menu->IsActive());
  EXPECT_TRUE(desktop->IsShown());
  EXPECT_EQ(input->GetMode(), 1);
  EXPECT_EQ(desktop->GetShowTime(), XGUI::GetTickCount()) << "shown again with the fade-in";
}

TEST_F(ToolMenuTest, AnOpenConsoleWindowIsShownAgainWithTheLayer) {
  XConsoleWindow* window = menu->GetConsoleWindow();
  window->Open();
  ASSERT_TRUE(window->IsOpen());
  // Toggling the layer off hides the console window as well, and toggling it on brings the window
  // back because it was open before.
  menu->Toggle();
  EXPECT_FALSE(window->GetWindow()->IsShown());
  menu->Toggle();
  EXPECT_TRUE(window->GetWindow()->IsShown());
  EXPECT_STREQ(window->GetMenuItem()->GetCaption().Text(), "Hide &Console");
  // A console window that was hidden stays hidden.
  window->SetVisible(false);
  menu->Toggle();
  menu->Toggle();
  EXPECT_FALSE(window->GetWindow()->IsShown());
}

TEST_F(ToolMenuTest, QuitEndsTheProgramAndNothingElseIsHandled) {
  // Sender and event type both have to match: a click from the Game menu and a selection from the
  // Quit item are refused, and the click from the Quit item ends the program.
  EXPECT_FALSE(Send(menu, XEV_CLICK, menu->GetGameMenu()));
  EXPECT_FALSE(Send(menu, XEV_SELECT, menu->GetQuitItem()));
  EXPECT_TRUE(Send(menu, XEV_CLICK, menu->GetQuitItem()));
  EXPECT_FALSE(BLIsRunning());
}

TEST_F(ToolMenuTest, TheLayerKeyChangesOnlyToAControlThatBinds) {
  struct Case {
    const char* value;
    bool accepted;
    const char* held;  // what s_guikey holds afterwards
  };
  // The rows build on each other: the first moves the key to F9, and the other two are refused and
  // must leave both the held text and the binding on F9 untouched.
  const Case cases[] = {
      {"Keyboard0.F9", true, "Keyboard0.F9"},
      {"keyboard0.f9", false, "Keyboard0.F9"},  // the same control in other letters
      {"Keyboard0.NoSuchKey", false, "Keyboard0.F9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cvar::s_guikey().SetString(c.value), c.accepted) << c.value;
    EXPECT_STREQ(cvar::s_guikey().GetString(), c.held) << c.value;
    EXPECT_TRUE(BoundToToggle("Keyboard0.F9")) << c.value;
    EXPECT_FALSE(BoundToToggle("Keyboard0.F11")) << c.value;
  }
  EXPECT_TRUE(console.Mentions("unknown control \"Keyboard0.NoSuchKey\""));
  // This press switches the layer off. If F11 were still bound, its press below would switch the
  // layer on again.
  Key(kKeyF9, true);
  EXPECT_FALSE(menu->IsActive());
  Key(kKeyF9, false);
  Key(kKeyF11, true);
  EXPECT_FALSE(menu->IsActive()) << "the old key is free again";
}

// Runs the start with a bad key already in s_guikey. The inherited TearDown restores the default
// afterwards.
class ToolMenuStartTest : public ToolMenuTest {
 protected:
  ToolMenuStartTest() { mStartToolkit = false; }
  void SetUp() override {
    // Calls the base of the base on purpose: the toolkit must not be started until the variable
    // holds the bad name.
    ToolkitTest::SetUp();
    // A failed ASSERT in the base's SetUp leaves that function alone, so the failure has to be
    // checked here before going on.
    if (HasFatalFailure()) return;
    cvar::s_guikey().SetString("Keyboard0.Nothing");
    StartToolkit();
    PrepareToolWindows();
  }
};

TEST_F(ToolMenuStartTest, AKeyThatNamesNoControlBecomesF11) {
  // The start replaces the unusable name in the variable itself and also binds the default key.
  EXPECT_STREQ(cvar::s_guikey().GetString(), XGUIMenu::kDefaultGuiKey);
  EXPECT_TRUE(BoundToToggle(XGUIMenu::kDefaultGuiKey));
}

}  // namespace
