// The toolkit's start and end, the frame hooks and the tool layer's switch.
#include "tools/xgui.h"

#include <gtest/gtest.h>

#include "gfx/glhelper2d.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xfont.h"
#include "tools/xguimenu.h"
#include "tools/xhotkeynames.h"
#include "tools/ximage.h"
#include "tools/xskin.h"
#include "tools/xwindow.h"

namespace {

// These tests call XGUI::Init and XGUI::Destroy themselves, so the fixture must not bring the
// toolkit up beforehand; otherwise the counts of logged starts and ends would be off.
class XGUITest : public ToolkitTest {
 protected:
  // Set in the constructor because gtest runs SetUp straight after it, and by then the flag must
  // hold.
  XGUITest() { mStartToolkit = false; }
};

TEST_F(XGUITest, StartAndEndAreLoggedInPairsAndASecondStartKeepsWhatExists) {
  XGUI::Init();
  XDesktop* first = XGUI::GetDesktop();
  XSkin* skin = XGUI::GetSkin();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(XGUIMenu::GetExisting(), nullptr);
  EXPECT_TRUE(first->IsShown());
  EXPECT_TRUE(XGUIMenu::GetExisting()->IsActive());
  EXPECT_EQ(input->GetMode(), 1);
  // The fonts and the cursor came from the bundled data.
  EXPECT_TRUE(console.Printed("Font loaded: base:/Fonts/Tahoma 11.xff")) << console.All();
  EXPECT_TRUE(console.Printed("Font loaded: base:/Fonts/Tahoma 11 bold.xff"));
  EXPECT_TRUE(console.Printed("Font loaded: base:/Fonts/Lucida Console 11.xff"));
  EXPECT_FALSE(console.Mentions("?")) << console.All();
  EXPECT_GT(first->GetNormalFont()->GetHeight(), 9.0f);
  EXPECT_GT(first->GetCursorImage()->GetWidth(), 0.0f);

  // The second Init hands back the same desktop and skin but still logs its line. Starts are not
  // counted up either: the single Destroy below clears the desktop and the menu although Init ran
  // twice. Hence two start lines and one end line.
  XGUI::Init();
  EXPECT_EQ(XGUI::GetDesktop(), first);
  EXPECT_EQ(XGUI::GetSkin(), skin);
  XGUI::Destroy();
  EXPECT_EQ(XGUI::GetDesktop(), nullptr);
  EXPECT_EQ(XGUIMenu::GetExisting(), nullptr);
  int starts = 0, ends = 0;
  for (const std::string& line : console.printed) {
    starts += line == "Init XGUI..." ? 1 : 0;
    ends += line == "Destroy XGUI..." ? 1 : 0;
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1);
}

TEST_F(XGUITest, KeyNamesAreLookedUpWithoutCase) {
  XHotkeyNames& names = XHotkeyNames::Get();
  // The table is shared through Get, so it is emptied first; the count at the end then covers what
  // Fill adds and nothing left from earlier.
  names.Clear();
  names.Fill();
  struct Case {
    const char* name;
    int code;
  };
  // Function keys run on from 112, so F12 is 112 + 11 = 123. Letters give the code of their
  // capital in either case, "z" being 90. A name the table does not hold gives 0, as "space" and
  // "f13" do.
  const Case cases[] = {{"F1", 112},   {"f1", 112},  {"f12", 123}, {"Esc", 27}, {"0", 48},  {"9", 57},
                        {"A", 65},     {"z", 90},    {",", 188},   {".", 190},  {"-", 189}, {"+", 187},
                        {"ENTER", 13}, {"space", 0}, {"tab", 0},   {"up", 0},   {"f13", 0}};
  for (const Case& c : cases) EXPECT_EQ(names.Find(c.name), c.code) << c.name;
  EXPECT_EQ(names.GetCount(), 1 + 12 + 10 + 26 + 5);
}

}  // namespace

class XGUILayerTest : public ToolkitTest {};

TEST_F(XGUILayerTest, SetActiveSwitchesTheDesktopAndTheInputModeOnlyOnAChange) {
  XGUIMenu* menu = XGUIMenu::GetExisting();
  ASSERT_NE(menu, nullptr);
  // The show time is the tick at which the desktop was shown and drives the fade-in. It goes to 0
  // when the desktop is hidden.
  const uint32_t shownAt = desktop->GetShowTime();
  menu->SetActive(true);  // unchanged: nothing happens
  EXPECT_EQ(desktop->GetShowTime(), shownAt);
  menu->SetActive(false);
  EXPECT_FALSE(desktop->IsShown());
  EXPECT_EQ(input->GetMode(), 0);
  EXPECT_EQ(desktop->GetShowTime(), 0u);
  menu->SetActive(false);
  EXPECT_FALSE(menu->IsActive());
  // Moves the clock on so that the new show time differs from the first one.
  clock.AdvanceSeconds(1.0);
  menu->SetActive(true);
  EXPECT_TRUE(desktop->IsShown());
  EXPECT_EQ(input->GetMode(), 1);
  EXPECT_EQ(desktop->GetShowTime(), XGUI::GetTickCount());
}

TEST_F(XGUILayerTest, TheHiddenDesktopDrawsNothingAndTakesNoInput) {
  XGUIMenu* menu = XGUIMenu::GetExisting();
  menu->SetActive(false);
  Draw();
  EXPECT_TRUE(painter->calls.empty());
  painter->Clear();
  menu->FrameEnd();
  EXPECT_TRUE(painter->calls.empty());
  // Forgets what was heard up to here, so that the checks below see the hidden frame and then the
  // shown one.
  view.heard.clear();
  menu->FrameBegin();
  Wheel(120);
  EXPECT_TRUE(view.heard.empty());
  menu->SetActive(true);
  menu->FrameBegin();
  // Exactly one event arrives, the frame notice. The wheel turned while the desktop was hidden is
  // therefore dropped and not delivered late.
  ASSERT_EQ(view.heard.size(), 1u);
  EXPECT_EQ(view.heard[0].type, XEV_FRAME);
  EXPECT_EQ(view.heard[0].sender, desktop);
}

TEST_F(XGUILayerTest, TheDesktopFadesInOncePerShowing) {
  XSkin* skin = XGUI::GetSkin();
  XGUIMenu* menu = XGUIMenu::GetExisting();
  menu->SetActive(false);
  menu->SetActive(true);
  // 0.1 s is 100 ms into a fade of 255 ms.
  clock.AdvanceSeconds(0.1);
  Draw();
  // The cursor is drawn with the fade's alpha: 100 of 255 ms.
  const auto quads = painter->Of(RecordingPainter::kQuad);
  ASSERT_FALSE(quads.empty());
  // The cursor is the last quad drawn and the top byte of its colour is alpha: 255 * 100 / 256
  // gives 99 in whole numbers.
  EXPECT_EQ(quads.back().c[0] >> 24, 0xffu * 100 / 256);
  EXPECT_EQ(skin->GetAlpha(), 255);  // restored after drawing
  desktop->Show(true);               // a second showing changes nothing
  // 300 ms have now passed since the showing, which is beyond the 255 ms. Had the second Show
  // restarted the fade, it would still be running at 200 ms.
  clock.AdvanceSeconds(0.2);
  Draw();
  EXPECT_EQ(desktop->GetShowTime(), 0u);  // over after 255 ms
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad).back().c[0] >> 24, 0xffu);
}

TEST_F(XGUILayerTest, AnAlternativeCursorIsKeptOnlyWhenItLoads) {
  // A failed load reports false, logs the texture error and leaves no alternative cursor set.
  EXPECT_FALSE(desktop->SetCursorImage("base:/UI/nothere.tga"));
  EXPECT_EQ(desktop->GetAlternativeCursor(), nullptr);
  EXPECT_TRUE(console.Printed("?Texture error"));
  EXPECT_TRUE(desktop->SetCursorImage("base:/UI/radio_on.tga"));
  EXPECT_NE(desktop->GetAlternativeCursor(), nullptr);
}

TEST_F(XGUILayerTest, FrameEndDrawsOnBlackWithoutAWorld) {
  XGUIMenu::GetExisting()->FrameEnd();
  ASSERT_FALSE(painter->calls.empty());
  EXPECT_EQ(GLHelper2D::GetExisting()->GetDepth(), 0);  // Begin2D and End2D paired
  // The desktop's own fill: a gradient over the screen from transparent to its colour.
  const auto fills = painter->Of(RecordingPainter::kGradient);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].x1, float(kScreenWidth));
  EXPECT_EQ(fills[0].y1, float(kScreenHeight));
}
