// The tool windows on the window backend under Xvfb, driven by xdotool as a user would: the tool
// cursor is homed with a large relative move and then moved relatively; a check box toggles on
// the press, "a.b" typed into an edit box without free input gives "ab", Tab moves the focus,
// Alt+G opens the "&Game" menu and Down with Return chooses an item, the wheel scrolls the list
// by 15, the drop list opens and closes on a click outside, a column boundary drags. The picture
// at the end is compared with a stored reference (tests/support/screenshotreference.h).
// Skipped without xdotool (run_screenshot.sh skips without xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/visapp.h"
#include "engine/io/vispngwriter.h"
#include "tests/support/screenshotreference.h"
#include "tests/tools/gallerystage.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xscrollarea.h"

namespace {

constexpr char kTitle[] = "kv4-tools-window";

class ToolWindowTest : public ToolkitTest {
 protected:
  ToolWindowTest() {
    mScreenWidth = 1024;
    mScreenHeight = 768;
  }
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    setenv("KV4_VIDEO", "window", 1);
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    painter = new RecordingPainter(true);  // drawn for real, and recorded
    XGUI::SetPainter(painter);
    ASSERT_TRUE(Vision::LoadWorld("base:Maps/empty.v3d"));
    mApp = new IVisApp_cl();
    mApp->AddRef();
    Vision::SetApplication(mApp);
    mScene = new VisionScene_cl();
    mApp->SetScene(mScene);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
    VisInput_cl::SetWindowTitle(kTitle);
    toolgallery::Open(stage);
    Show(0.2);
    ASSERT_EQ(Xdo(std::string("search --sync --onlyvisible --name ") + kTitle + " windowfocus --sync"), 0);
    Show(0.2);
  }
  void TearDown() override {
    if (HasFailure() || std::getenv("KV4_SHOW_LOG")) std::printf("%s", console.All().c_str());
    toolgallery::Close(stage);
    if (mApp != nullptr) {
      mApp->SetScene(nullptr);
      Vision::SetApplication(nullptr);
      mApp->Release();
    }
    ToolkitTest::TearDown();
    unsetenv("KV4_VIDEO");
  }

  static int Xdo(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()); }
  // One frame drawn and shown (on the simulated clock, which the fades and the caret follow).
  void Present() {
    Frame();
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
    mScene->OnUpdateScene();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    painter->Clear();
    XGUIMenu::GetExisting()->FrameEnd();
    Vision::Video.UpdateScreen();
  }
  // Frames for the seconds of real time, so that the X events arrive.
  void Show(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      Present();
      platform::SleepMilliseconds(20);
    }
  }
  // Moves the tool cursor to the point by relative moves of the pointer.
  void MoveTo(int x, int y) {
    for (int attempt = 0; attempt < 3 && (mouse->GetX() != x || mouse->GetY() != y); ++attempt) {
      Xdo("mousemove_relative -- " + std::to_string(x - mouse->GetX()) + " " + std::to_string(y - mouse->GetY()));
      Show(0.1);
    }
    EXPECT_EQ(mouse->GetX(), x);
    EXPECT_EQ(mouse->GetY(), y);
  }
  // A press and a release a few frames apart (the toolkit reads the button's state once a frame),
  // then more than the double-click time on the simulated clock.
  void Click(int x, int y) {
    MoveTo(x, y);
    Xdo("mousedown 1");
    Show(0.1);
    Xdo("mouseup 1");
    Show(0.1);
    Pause();
  }
  void Pause() { clock.AdvanceSeconds(0.6); }
  std::vector<uint8_t> Screenshot() {
    Frame();
    mScene->OnUpdateScene();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    painter->Clear();
    XGUIMenu::GetExisting()->FrameEnd();
    std::vector<uint8_t> bottomUp(size_t(mScreenWidth) * mScreenHeight * 3), rows(bottomUp.size());
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, mScreenWidth, mScreenHeight, bottomUp.data()));
    for (int row = 0; row < mScreenHeight; ++row)
      std::copy(&bottomUp[size_t(mScreenHeight - 1 - row) * mScreenWidth * 3],
                &bottomUp[size_t(mScreenHeight - row) * mScreenWidth * 3], &rows[size_t(row) * mScreenWidth * 3]);
    Vision::Video.UpdateScreen();
    return rows;
  }
  bool Heard(const std::string& line) const {
    for (const std::string& l : stage.log.lines)
      if (l.rfind(line, 0) == 0) return true;
    return false;
  }

  toolgallery::Stage stage;
  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
};

TEST_F(ToolWindowTest, AUserWorksThroughTheGallery) {
  using toolgallery::CentreX;
  using toolgallery::CentreY;
  Xdo("mousemove_relative -- -3000 -3000");  // home the tool cursor
  Show(0.3);
  // At the top left (the pointer keeps 2 pixels inside the window, so the cursor may stop there).
  EXPECT_LE(mouse->GetX(), 2);
  EXPECT_LE(mouse->GetY(), 2);

  auto* check = dynamic_cast<XCheckBox*>(stage.Control("check"));
  ASSERT_NE(check, nullptr);
  MoveTo(static_cast<int>(check->GetRect().x + 5), CentreY(check));
  Xdo("mousedown 1");
  Show(0.1);
  EXPECT_TRUE(check->IsChecked());  // on the press
  Xdo("mouseup 1");
  Show(0.1);
  Pause();
  EXPECT_TRUE(check->IsChecked());

  XControl* name = stage.Control("name");
  Click(static_cast<int>(name->GetClientRect().x), CentreY(name));
  EXPECT_EQ(desktop->GetFocus(), name);
  Xdo("key a period b");
  Show(0.3);
  EXPECT_EQ(std::string(name->GetCaption().Text()), "ab");
  Xdo("key Tab");
  Show(0.3);
  EXPECT_EQ(desktop->GetFocus(), stage.Control("path"));

  // Alt held while G goes down and up, as a hand presses it (the toolkit reads the modifiers once
  // a frame).
  Xdo("keydown alt");
  Show(0.1);
  Xdo("key g");
  Show(0.1);
  Xdo("keyup alt");
  Show(0.2);
  EXPECT_EQ(desktop->GetPopup(), stage.game);
  Xdo("key Down");
  Show(0.2);
  Xdo("key Return");
  Show(0.4);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
  EXPECT_TRUE(Heard("event 5 &New")) << ::testing::PrintToString(stage.log.lines);

  auto* list = dynamic_cast<XListBox*>(stage.Control("list"));
  MoveTo(CentreX(list), CentreY(list));
  Xdo("click 5");  // one notch down
  Show(0.3);
  EXPECT_EQ(list->GetScrollArea()->GetVerticalValue(), 15);

  auto* drop = dynamic_cast<XDropList*>(stage.Control("drop"));
  Click(CentreX(drop), CentreY(drop));
  EXPECT_TRUE(drop->IsPopupOpen());
  Click(980, 720);
  EXPECT_FALSE(drop->IsPopupOpen());
  EXPECT_EQ(drop->GetSelected(), -1);

  auto* table = dynamic_cast<XColumnList*>(stage.Control("table"));
  const XRect c = table->GetClientRect();
  const float before = table->GetDataLayout().positions[1];
  const int boundary = static_cast<int>(c.x + before - 1.0f);
  MoveTo(boundary, static_cast<int>(c.y + 4));
  Xdo("mousedown 1");
  Show(0.1);
  EXPECT_EQ(table->GetResizing(), 1);
  Xdo("mousemove_relative -- 30 0");
  Show(0.2);
  Xdo("mouseup 1");
  Show(0.1);
  // The boundary follows the cursor, which started on its pixel left of the edge.
  EXPECT_NEAR(table->GetDataLayout().positions[1], before + 30.0f, 2.0f);
  EXPECT_EQ(table->GetResizing(), 0);

  MoveTo(812, 600);
  Show(0.1);
  const std::vector<uint8_t> picture = Screenshot();
  if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
    VisPNGWriter::WriteFile((std::string(folder) + "/tools_gallery.png").c_str(), picture.data(), mScreenWidth,
                            mScreenHeight, 3);
  ExpectMatchesReference(picture, mScreenWidth, mScreenHeight, SourcePath("tests/tools/data/screenshot_gallery.png"));
}

}  // namespace
