// The video setup dialog: the choices it shows for the settings, Cancel and the menu entry, and
// what Ok writes.
#include "tools/videosetupdialog.h"

#include <gtest/gtest.h>

#include "app/registrations/engineregistrations.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xmenuitem.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"

namespace {

// Drives the video setup dialog without mouse or frames: Send hands notifications straight to the
// dialog's listener, and choices are made on its radio groups and check box. The r_ variables hold
// the stored state and the buttons hold the pending choice. Opening or hiding the dialog copies
// the variables to the buttons, and Ok copies the buttons to the variables. The tests check each
// direction by changing one side and reading the other.
class VideoSetupTest : public ToolWindowsTest {
 protected:
  // A failed ASSERT in the base SetUp only leaves that function, so the early return keeps menu
  // from being used while null. The groups and the box are checked here because the tests
  // dereference them without a check.
  void SetUp() override {
    ToolWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    video = menu->GetVideoSetup();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->GetResolutionGroup(), nullptr);
    ASSERT_NE(video->GetDepthGroup(), nullptr);
    ASSERT_NE(video->GetFullscreenBox(), nullptr);
  }
  // The variables outlive the fixture. The base SetUp sets the size and full screen again but not
  // r_colorbits, so a 16 left by one test would make the next one start with "16bpp".
  void TearDown() override {
    cvar::r_xres().SetInt(kScreenWidth);
    cvar::r_yres().SetInt(kScreenHeight);
    cvar::r_colorbits().SetInt(32);
    cvar::r_fullscreen().SetBool(false);
    ToolWindowsTest::TearDown();
  }
  std::string Resolution() const {
    XRadioButton* b = video->GetResolutionGroup()->GetSelected();
    return b != nullptr ? b->GetCaption().Text() : "<none>";
  }
  std::string Depth() const {
    XRadioButton* b = video->GetDepthGroup()->GetSelected();
    return b != nullptr ? b->GetCaption().Text() : "<none>";
  }
  // Writes the variables only; the callers then use SyncFromSettings or the menu entry to bring
  // the dialog in line.
  void Settings(int x, int y, int bits, bool fullscreen) {
    cvar::r_xres().SetInt(x);
    cvar::r_yres().SetInt(y);
    cvar::r_colorbits().SetInt(bits);
    cvar::r_fullscreen().SetBool(fullscreen);
  }
  VideoSetupDialog* video = nullptr;
};

TEST_F(VideoSetupTest, TheDialogIsBuiltHiddenWithItsChoicesAndItsMenuEntry) {
  EXPECT_FALSE(video->IsShown());
  EXPECT_STREQ(video->GetDialog()->GetWindow()->GetCaption().Text(), "Video settings");
  EXPECT_EQ(video->GetDialog()->GetWindow()->GetFlags(), 3);
  EXPECT_STREQ(video->GetMenuItem()->GetCaption().Text(), "Video setup");
  int buttons = 0;
  // The group's list can hold null entries, so only real buttons are counted.
  for (const XRadioButton* b : video->GetResolutionGroup()->GetButtons()) buttons += b != nullptr ? 1 : 0;
  EXPECT_EQ(buttons, 6);
  for (int i = 0; i < VideoSetupDialog::kModeCount; ++i)
    EXPECT_STREQ(video->GetResolutionButton(i)->GetCaption().Text(), VideoSetupDialog::kModes[i].caption);
  EXPECT_STREQ(video->GetDepthButton(0)->GetCaption().Text(), "16bpp");
  EXPECT_STREQ(video->GetDepthButton(1)->GetCaption().Text(), "32bpp");
  EXPECT_EQ(Resolution(), "800x600") << "the fixture's 800 x 600";
  EXPECT_EQ(Depth(), "32bpp");
}

TEST_F(VideoSetupTest, TheSettingsChooseTheButtons) {
  struct Case {
    int x, y, bits;
    bool fullscreen;
    const char* resolution;  // null: as before
    const char* depth;
  };
  // The order of the rows matters, as a null resolution expects the button left by the row before:
  // 1280 x 720 matches no mode, so "1280x960" stays although the width fits. For the depth only 16
  // gives "16bpp"; 24 and 8 both show "32bpp".
  const Case cases[] = {{640, 480, 16, false, "640x480", "16bpp"},     {1280, 1024, 32, true, "1280x1024", "32bpp"},
                        {1280, 960, 24, false, "1280x960", "32bpp"},   {1280, 720, 32, false, nullptr, "32bpp"},
                        {1600, 1200, 8, true, "1600x1200", "32bpp"},   {1024, 600, 16, false, nullptr, "16bpp"},
                        {1024, 768, 32, false, "1024x768", "32bpp"},   {1366, 768, 32, false, nullptr, "32bpp"}};
  std::string before = Resolution();
  for (const Case& c : cases) {
    Settings(c.x, c.y, c.bits, c.fullscreen);
    video->SyncFromSettings();
    const std::string expected = c.resolution != nullptr ? c.resolution : before;
    EXPECT_EQ(Resolution(), expected) << c.x << "x" << c.y;
    EXPECT_EQ(Depth(), c.depth) << c.bits;
    EXPECT_EQ(video->GetFullscreenBox()->IsChecked(), c.fullscreen);
    before = Resolution();
  }
}

TEST_F(VideoSetupTest, CancelAndTheMenuEntryHideItWithTheStoredSettingsShownAgain) {
  EXPECT_FALSE(Send(video, XEV_CLICK, video->GetMenuItem())) << "never reported as handled";
  EXPECT_TRUE(video->IsShown());
  // All three choices differ from the stored 800 x 600, 32 bits and windowed, so any that survived
  // Cancel would show when the dialog opens again.
  video->GetResolutionGroup()->Select(video->GetResolutionButton(0));
  video->GetDepthGroup()->Select(video->GetDepthButton(0));
  video->GetFullscreenBox()->SetChecked(true);
  EXPECT_FALSE(Send(video, XEV_CLICK, video->GetCancelButton()));
  EXPECT_FALSE(video->IsShown());
  EXPECT_EQ(cvar::r_xres().GetInt(), 800);
  EXPECT_EQ(cvar::r_colorbits().GetInt(), 32);
  Send(video, XEV_CLICK, video->GetMenuItem());
  EXPECT_EQ(Resolution(), "800x600");
  EXPECT_EQ(Depth(), "32bpp");
  EXPECT_FALSE(video->GetFullscreenBox()->IsChecked());
  video->GetResolutionGroup()->Select(video->GetResolutionButton(2));
  Send(video, XEV_CLICK, video->GetMenuItem());  // the entry hides it as Cancel does
  EXPECT_FALSE(video->IsShown());
  EXPECT_EQ(Resolution(), "800x600");
  // The sender is the Ok button but the type is not a click, so the sender alone must not trigger
  // anything.
  EXPECT_FALSE(Send(video, XEV_SELECT, video->GetOkButton()));
  EXPECT_FALSE(video->IsShown()) << "only clicks count";
}

TEST_F(VideoSetupTest, OkWritesTheChoiceAndTheDesktopTakesTheNewSize) {
  Send(video, XEV_CLICK, video->GetMenuItem());
  video->GetResolutionGroup()->Select(video->GetResolutionButton(2));
  video->GetDepthGroup()->Select(video->GetDepthButton(0));
  // Cleared after the dialog is opened, so that the hints gathered below come from Ok alone.
  console.printed.clear();
  EXPECT_FALSE(Send(video, XEV_CLICK, video->GetOkButton()));
  EXPECT_FALSE(video->IsShown());
  EXPECT_EQ(cvar::r_xres().GetInt(), 1024);
  EXPECT_EQ(cvar::r_yres().GetInt(), 768);
  EXPECT_EQ(cvar::r_colorbits().GetInt(), 16);
  EXPECT_FALSE(cvar::r_fullscreen().GetBool());
  // The hints in the order of the assignments; full screen switches the mode at once.
  std::vector<std::string> hints;
  // Each hint is cut at its first colon, leaving the variable's name; comparing the whole list
  // checks the order and that no further variable gave a hint.
  for (const std::string& line : console.printed)
    if (line.find("Use 'restartvideo'") != std::string::npos) hints.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(hints, (std::vector<std::string>{"r_xres", "r_yres", "r_colorbits"})) << console.All();
  // No frame has run since Ok, so the toolkit and the desktop must have taken the new size within
  // the click's handling.
  EXPECT_EQ(XGUI::GetScreenWidth(), 1024);
  EXPECT_EQ(desktop->GetRect().w, 1024.0f);
  EXPECT_EQ(desktop->GetRect().h, 768.0f);
}

TEST_F(VideoSetupTest, OkWithoutAResolutionKeepsTheCurrentOne) {
  // No mode is 1280 x 720, so opening the dialog checks no button and the emptied group stays
  // empty until Ok. Had the button for 800 x 600 stayed selected, Ok would have written that size.
  Settings(1280, 720, 32, false);
  video->GetResolutionGroup()->Select(video->GetResolutionButton(1));
  video->GetResolutionButton(1)->SetChecked(false);  // no button checked
  Send(video, XEV_CLICK, video->GetMenuItem());
  Send(video, XEV_CLICK, video->GetOkButton());
  EXPECT_EQ(cvar::r_xres().GetInt(), 1280);
  EXPECT_EQ(cvar::r_yres().GetInt(), 720);
}

}  // namespace
