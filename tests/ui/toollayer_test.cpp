// The tool windows over the interface: a press that a tool window takes (on its empty part, its
// title, the menu bar) reaches no screen beneath it, and the interface sees no pointer on it; a
// press that began on the interface goes on to its release wherever the cursor is then.
#include <gtest/gtest.h>

#include "tests/ui/uifixture.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xmousestate.h"
#include "tools/xwindow.h"
#include "ui/uievent.h"

namespace {

// A full-screen dialog with one large button (virtual units), as a menu behind the tools.
constexpr const char* kMenuLayout =
    "<dialog id=\"menu\" version=\"1\" x=\"0\" y=\"0\" width=\"1024\" height=\"768\">"
    "<Button id=\"credits\" x=\"100\" y=\"100\" width=\"600\" height=\"400\">"
    "<normal image=\"base:UI/Samples/button_normal.dds\"/></Button></dialog>";

class ToolLayerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    XGUI::Init();
    XGUIMenu::GetExisting()->SetActive(true);
    desktop = XGUI::GetDesktop();
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(desktop->IsShown());
    menu = Open(kMenuLayout);
    // The tool window lies over the middle of the button (screen pixels: 800 x 600).
    window = new XWindow(XRect(200.0f, 150.0f, 300.0f, 200.0f), "Particle editor", XWindow::kTitle);
    desktop->AddChild(window);
    window->Show(true);
  }
  void TearDown() override {
    XGUI::Destroy();
    UITest::TearDown();
  }
  // One frame of the program: the tool layer's input pass, then the interface's.
  void Step() {
    clock.AdvanceSeconds(0.02);
    std::vector<VisInputRecord_t> records;
    VisInput_cl::Pump(records);
    for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(*screen, r);
    input->PollDevices();
    TimerManager::GetInstance()->Tick();
    XGUI::Update();
    UIManager::FrameCallback();
  }
  // Both cursors at a screen pixel.
  void PointAtPixel(int x, int y) {
    Cursor()->SetPosition(x, y);
    XGUI::GetMouseState()->SetPosition(x, y);
    Step();
  }
  void Press(bool down, int button = 0) {
    VisInput_cl::InjectMouseButton(button, down);
    Step();
  }
  void ClickPixel(int x, int y, int button = 0) {
    PointAtPixel(x, y);
    Press(true, button);
    Press(false, button);
  }
  bool MenuHeard(int type) const {
    for (const uitest::Heard& h : menu->heard)
      if (h.type == type && h.sender == "credits") return true;
    return false;
  }

  XDesktop* desktop = nullptr;
  XWindow* window = nullptr;  // the desktop's
  uitest::TestDialog* menu = nullptr;
};

TEST_F(ToolLayerTest, APressOnAToolWindowReachesNoScreenBeneathIt) {
  const struct {
    const char* where;
    int x, y;
    bool toolsHold;
  } cases[] = {
      {"the window's empty part", 350, 260, true},
      {"the window's title", 250, 155, true},
      {"the tool menu bar", 10, 5, true},
      {"the button beside the window", 120, 300, false},
  };
  for (const auto& c : cases) {
    menu->heard.clear();
    ClickPixel(c.x, c.y);
    EXPECT_EQ(desktop->HoldsMouse(), c.toolsHold) << c.where;
    EXPECT_EQ(MenuHeard(UIE_PRESSED), !c.toolsHold) << c.where;
    EXPECT_EQ(MenuHeard(UIE_RELEASED), !c.toolsHold) << c.where;
    for (int button : {1, 2}) {
      menu->heard.clear();
      ClickPixel(c.x, c.y, button);
      EXPECT_EQ(menu->heard.empty(), c.toolsHold) << c.where << " button " << button;
    }
  }
}

TEST_F(ToolLayerTest, UnderAToolWindowTheInterfaceSeesNoPointer) {
  PointAtPixel(120, 300);
  EXPECT_NE(ui->GetFocus(), nullptr) << "the button beside the window has the pointer";
  PointAtPixel(350, 260);
  EXPECT_EQ(ui->GetFocus(), nullptr);
  EXPECT_EQ(ui->GetElementUnderCursor(), nullptr);
  // Hidden, the tool layer holds nothing: the button under its place answers again.
  XGUIMenu::GetExisting()->SetActive(false);
  EXPECT_FALSE(desktop->HoldsMouse());
  menu->heard.clear();
  ClickPixel(350, 260);
  EXPECT_TRUE(MenuHeard(UIE_PRESSED));
}

TEST_F(ToolLayerTest, APressKeepsItsOwnerUntilItsRelease) {
  // Begun on the interface, released over the tool window: the interface has its release.
  PointAtPixel(120, 300);
  Press(true);
  EXPECT_TRUE(MenuHeard(UIE_PRESSED));
  PointAtPixel(350, 260);
  EXPECT_FALSE(desktop->HoldsMouse());
  Press(false);
  EXPECT_TRUE(MenuHeard(UIE_RELEASED));
  // Begun on the tool window, released over the interface: the interface hears nothing.
  menu->heard.clear();
  PointAtPixel(350, 260);
  Press(true);
  PointAtPixel(120, 300);
  EXPECT_TRUE(desktop->HoldsMouse());
  Press(false);
  EXPECT_FALSE(MenuHeard(UIE_PRESSED));
  EXPECT_FALSE(MenuHeard(UIE_RELEASED));
  PointAtPixel(121, 300);
  EXPECT_FALSE(desktop->HoldsMouse());
}

}  // namespace
