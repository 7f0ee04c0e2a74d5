// The tool windows on the window backend under Xvfb, worked through by xdotool as a user would,
// on the simulated clock (so that fades and carets are the same in every run): F11 brings the
// switched-off layer back with its fade-in; F10 opens the console window, where a typed command
// answers; the video setup changes the screen mode; the particle editor steps the birth rate
// and saves and loads an effect through the file requester; the message box tells of a missing
// file; the curve dialog opens from a curve view; the dialog editor places a group with a button
// inside and a button beside it and saves and loads them. Each tool window's picture is compared
// with its reference in tests/tools/data (tests/support/screenshotreference.h). Skipped without
// xdotool (run_screenshot.sh skips without xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "baselib/commands/commandmanager.h"
#include "engine/core/visapp.h"
#include "engine/io/vispngwriter.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/stateblob.h"
#include "tests/support/screenshotreference.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/dlgedit.h"
#include "tools/particleeditor.h"
#include "tools/videosetupdialog.h"
#include "tools/xconsoleview.h"
#include "tools/xconsolewindow.h"
#include "tools/xcurvedialog.h"
#include "tools/ximagebox.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xradiobutton.h"
#include "tools/xselectionframe.h"

namespace {

constexpr char kWindowsTitle[] = "kv4-tool-windows";

std::vector<uint8_t> WindowLayerBytes(const EmitterLayerDesc& d) {
  std::vector<uint8_t> buffer(1 << 16);
  StateBlobWriter out(buffer.data(), static_cast<int>(buffer.size()));
  d.WriteState(out);
  buffer.resize(static_cast<size_t>(out.GetSize()));
  return buffer;
}

class ToolWindowsWindowTest : public ToolWindowsTest {
 protected:
  ToolWindowsWindowTest() {
    mScreenWidth = 1024;
    mScreenHeight = 768;
  }
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    setenv("KV4_VIDEO", "window", 1);
    ToolWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    painter = new RecordingPainter(true);
    XGUI::SetPainter(painter);
    LoadWorld(VisVector_cl(0.0f, 0.0f, 500.0f));
    mApp = new IVisApp_cl();
    mApp->AddRef();
    Vision::SetApplication(mApp);
    mScene = new VisionScene_cl();
    mApp->SetScene(mScene);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
    VisInput_cl::SetWindowTitle(kWindowsTitle);
    Show(0.2);
    ASSERT_EQ(Xdo(std::string("search --sync --onlyvisible --name ") + kWindowsTitle + " windowfocus --sync"), 0);
    Show(0.2);
    Xdo("mousemove_relative -- -3000 -3000");
    Show(0.2);
  }
  void TearDown() override {
    if (HasFailure() || std::getenv("KV4_SHOW_LOG")) std::printf("%s", console.All().c_str());
    if (mApp != nullptr) {
      mApp->SetScene(nullptr);
      Vision::SetApplication(nullptr);
      mApp->Release();
    }
    ToolWindowsTest::TearDown();
    unsetenv("KV4_VIDEO");
  }

  static int Xdo(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()); }
  void Present() {
    ++mFrames;
    Frame();
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
    mScene->OnUpdateScene();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    painter->Clear();
    XGUIMenu::GetExisting()->FrameEnd();
    Vision::Video.UpdateScreen();
  }
  void Show(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      Present();
      platform::SleepMilliseconds(20);
    }
  }
  // Frames until the condition holds (at most three seconds).
  bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 150 && !condition(); ++i) {
      Present();
      platform::SleepMilliseconds(20);
    }
    return condition();
  }
  void MoveTo(int x, int y) {
    for (int attempt = 0; attempt < 3 && (mouse->GetX() != x || mouse->GetY() != y); ++attempt) {
      Xdo("mousemove_relative -- " + std::to_string(x - mouse->GetX()) + " " + std::to_string(y - mouse->GetY()));
      Show(0.1);
    }
    EXPECT_EQ(mouse->GetX(), x);
    EXPECT_EQ(mouse->GetY(), y);
  }
  void ClickOn(const XControl* c) {
    ASSERT_NE(c, nullptr);
    const XRect r = c->GetRect();
    ClickAt(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
  }
  // The button is held over a few frames: the toolkit sees the mouse as it is at each frame.
  void ClickAt(int x, int y) {
    MoveTo(x, y);
    Xdo("mousedown 1");
    Show(0.1);
    Xdo("mouseup 1");
    Show(0.1);
    clock.AdvanceSeconds(0.6);  // beyond the double-click time
  }
  // Chooses the item of a menu of the tool menu's bar.
  void Choose(XMenuPopup* popup, XMenuItem* item) { Choose(menu->GetMenuBar(), popup, item); }
  // Chooses an item of a menu of the menu bar through its title.
  void Choose(XMenuBar* bar, XMenuPopup* popup, XMenuItem* item) {
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < bar->GetChildCount(); ++i) {
      XControl* title = bar->GetChild(i);
      if (title != nullptr && title->GetCaption() == popup->GetCaption()) {
        ClickOn(title);
        break;
      }
    }
    ASSERT_TRUE(WaitFor([popup] { return popup->IsShown(); }));
    ClickOn(item);
  }
  // xdotool on a thread of its own while the frames go on, at most four keys a command: the next
  // command goes only once three frames have begun since the last one left (one has read its
  // keys, one more has taken them from the queue), so however slowly the frames run, no frame
  // finds more keys waiting than the keyboard queue holds (15 entries, at most three a key);
  // then a few frames more.
  void XdoLive(const std::vector<std::string>& commands) {
    std::atomic<bool> done{false};
    std::thread typing([&] {
      for (const std::string& command : commands) {
        Xdo(command);
        const long sent = mFrames.load();
        while (mFrames.load() < sent + 3) platform::SleepMilliseconds(5);
      }
      done = true;
    });
    while (!done) {
      Present();
      platform::SleepMilliseconds(20);
    }
    typing.join();
    Show(0.2);
  }
  static constexpr int kKeysACommand = 4;
  // Key names apart by spaces, as xdotool's key command takes them.
  void Keys(const std::string& keys) {
    std::vector<std::string> commands;
    int inCommand = kKeysACommand;
    size_t at = 0;
    while (at < keys.size()) {
      const size_t end = std::min(keys.find(' ', at), keys.size());
      if (end > at) {
        if (inCommand == kKeysACommand) {
          commands.push_back("key");
          inCommand = 0;
        }
        commands.back() += " " + keys.substr(at, end - at);
        ++inCommand;
      }
      at = end + 1;
    }
    XdoLive(commands);
  }
  // Text without single quotes.
  void TypeText(const std::string& text) {
    std::vector<std::string> commands;
    for (size_t at = 0; at < text.size(); at += kKeysACommand)
      commands.push_back("type '" + text.substr(at, kKeysACommand) + "'");
    XdoLive(commands);
  }
  // The name line of the file requester emptied and the name typed, then Return.
  void RequesterName(const std::string& name) {
    ASSERT_TRUE(WaitFor([this] { return requester->IsOpen(); }));
    XEditBox* line = requester->GetNameLine();
    ClickOn(line);
    std::string erase = "End";
    for (int i = line->GetCaption().Length(); i > 0; --i) erase += " BackSpace";
    Keys(erase);
    EXPECT_STREQ(line->GetCaption().Text(), "");
    TypeText(name);
    EXPECT_STREQ(line->GetCaption().Text(), name.c_str());
  }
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
  void Compare(const char* name) {
    const std::vector<uint8_t> picture = Screenshot();
    if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
      VisPNGWriter::WriteFile((std::string(folder) + "/" + name + ".png").c_str(), picture.data(), mScreenWidth,
                              mScreenHeight, 3);
    ExpectMatchesReference(picture, mScreenWidth, mScreenHeight,
                           SourcePath(std::string("tests/tools/data/screenshot_") + name + ".png"));
  }

  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
  std::atomic<long> mFrames{0};  // frames begun, for the typing thread
};

TEST_F(ToolWindowsWindowTest, AUserWorksThroughTheToolWindows) {
  // The game start switched the layer off; F11 fades it in.
  menu->SetActive(false);
  Show(0.2);
  Xdo("key F11");
  ASSERT_TRUE(WaitFor([this] { return menu->IsActive(); }));
  const std::vector<uint8_t> fading = Screenshot();
  Show(0.4);
  const std::vector<uint8_t> shown = Screenshot();
  EXPECT_NE(fading, shown) << "the fade-in is under way in the first picture";
  Compare("layer");

  // F10 and a command typed into the console window.
  XConsoleWindow* consoleWindow = menu->GetConsoleWindow();
  Keys("F10");
  ASSERT_TRUE(WaitFor([consoleWindow] { return consoleWindow->IsOpen(); }));
  TypeText("echo $s_guikey");
  Keys("Return");
  XConsoleView* view = consoleWindow->GetView();
  ASSERT_GE(view->GetLineCount(), 1);
  EXPECT_STREQ(view->GetLine(view->GetLineCount() - 1).Text(), "Keyboard0.F11");
  Compare("console");
  Keys("F10");
  EXPECT_FALSE(consoleWindow->GetWindow()->IsVisible());

  // The video setup: 800 x 600, then 1024 x 768 again.
  VideoSetupDialog* video = menu->GetVideoSetup();
  for (int mode : {1, 2}) {
    Choose(menu->GetGameMenu(), video->GetMenuItem());
    ASSERT_TRUE(WaitFor([video] { return video->IsShown(); }));
    ClickOn(video->GetResolutionButton(mode));
    EXPECT_TRUE(video->GetResolutionButton(mode)->IsChecked());
    if (mode == 1) Compare("video");
    ClickOn(video->GetOkButton());
    EXPECT_FALSE(video->IsShown());
    Show(0.3);
    EXPECT_EQ(cvar::r_xres().GetInt(), VideoSetupDialog::kModes[mode].width);
    EXPECT_EQ(XGUI::GetScreenWidth(), VideoSetupDialog::kModes[mode].width);
    EXPECT_EQ(desktop->GetRect().w, static_cast<float>(VideoSetupDialog::kModes[mode].width));
  }
  console.printed.clear();
  CommandManager::GetInstance()->Execute(BLString("echo $r_xres"));
  EXPECT_TRUE(console.Printed("1024")) << console.All();

  // The particle editor: "BR+" once, then a save and a load through the file requester.
  ParticleEditor* editor = menu->GetParticleEditor();
  Choose(menu->GetToolsMenu(), editor->GetMenuItem());
  ASSERT_TRUE(WaitFor([editor] { return editor->IsShown() && editor->GetCurrentLayer() != nullptr; }));
  ClickOn(editor->Control("BR+"));
  EXPECT_FLOAT_EQ(editor->GetCurrentLayer()->birthRate, 104.0f);
  Compare("particle");
  const std::vector<uint8_t> saved = WindowLayerBytes(*editor->GetCurrentLayer());
  ClickOn(editor->Control("Save"));
  RequesterName("mod:Emitters/t.xml");
  Compare("filereq");
  Keys("Return");
  ASSERT_FALSE(requester->IsOpen());
  EXPECT_TRUE(std::filesystem::exists(ModFile("Emitters/t.xml")));
  ClickOn(editor->Control("BR+"));
  ClickOn(editor->Control("Load"));
  RequesterName("mod:Emitters/none.xml");
  Keys("Return");
  ASSERT_TRUE(WaitFor([this] { return box->IsOpen(); }));
  EXPECT_EQ(BoxText(), "File does not exist.");
  Compare("message");
  Keys("Return");
  EXPECT_FALSE(box->IsOpen());
  RequesterName("mod:Emitters/t.xml");
  Keys("Return");
  ASSERT_FALSE(requester->IsOpen());
  ASSERT_NE(editor->GetCurrentLayer(), nullptr);
  EXPECT_EQ(WindowLayerBytes(*editor->GetCurrentLayer()), saved) << "the loaded effect equals the saved one";
  // The curve dialog from the alpha view.
  ClickOn(editor->GetCurveView(ParticleEditor::kAlphaView));
  ASSERT_TRUE(WaitFor([editor] { return editor->GetCurveDialog()->IsOpen(); }));
  Compare("curve");
  ClickOn(editor->GetCurveDialog()->GetCancelButton());
  EXPECT_FALSE(editor->GetCurveDialog()->IsOpen());
  Choose(menu->GetToolsMenu(), editor->GetMenuItem());  // asks to save first
  ASSERT_TRUE(WaitFor([this] { return requester->IsOpen(); }));
  ClickOn(requester->GetCancelButton());
  EXPECT_FALSE(editor->IsShown());

  // The dialog editor: a group with a button inside, a button beside it, saved and loaded.
  DlgEdit* edit = menu->GetDialogEditor();
  Choose(menu->GetToolsMenu(), edit->GetMenuItem());
  ASSERT_TRUE(WaitFor([edit] { return edit->GetMainWindow()->IsVisible(); }));
  // The property panel covers the last palette rows until the window is pulled taller by its
  // grip; the panel follows the window's bottom edge.
  const XRect before = edit->GetMainWindow()->GetRect();
  MoveTo(static_cast<int>(before.x + before.w - 4), static_cast<int>(before.y + before.h - 4));
  Xdo("mousedown 1");
  Show(0.1);
  MoveTo(static_cast<int>(before.x + before.w - 4), static_cast<int>(before.y + before.h + 116));
  Xdo("mouseup 1");
  Show(0.1);
  clock.AdvanceSeconds(0.6);
  EXPECT_EQ(edit->GetMainWindow()->GetRect().h, before.h + 120.0f);
  const XRect palette14 = edit->GetPaletteButton(14)->GetRect();
  EXPECT_GE(edit->GetProperties()->GetRect().y, palette14.y + palette14.h) << "the Group button is uncovered";
  ClickOn(edit->GetPaletteButton(14));
  ClickOn(edit->GetPaletteButton(0));
  const XRect canvas = edit->GetCanvas()->GetClientRect();
  ClickAt(static_cast<int>(canvas.x + canvas.w - 20), static_cast<int>(canvas.y + canvas.h - 20));
  EXPECT_EQ(edit->GetContainer(), edit->GetCanvas());
  ClickOn(edit->GetPaletteButton(0));
  ASSERT_EQ(edit->GetItemCount(), 3);
  // The new button lands on the group's corner; it is dragged aside by its frame.
  const XRect beside = edit->GetSelection()->frame->GetRect();
  MoveTo(static_cast<int>(beside.x + beside.w / 2), static_cast<int>(beside.y + beside.h / 2));
  Xdo("mousedown 1");
  Show(0.1);
  MoveTo(static_cast<int>(beside.x + beside.w / 2) + 150, static_cast<int>(beside.y + beside.h / 2) + 40);
  Xdo("mouseup 1");
  Show(0.1);
  clock.AdvanceSeconds(0.6);
  EXPECT_EQ(edit->GetSelection()->frame->GetRect().x, beside.x + 150.0f);
  EXPECT_EQ(edit->GetSelection()->frame->GetParent(), edit->GetCanvas());
  Compare("dlgedit");
  XMenuBar* editBar = edit->GetMenuBar();
  XMenuPopup* editMenu = edit->GetEditMenu();
  Choose(editBar, editMenu, edit->GetSaveItem());
  RequesterName("save:made.xml");
  Keys("Return");
  ASSERT_FALSE(requester->IsOpen());
  Choose(editBar, editMenu, edit->GetClearItem());
  EXPECT_EQ(edit->GetItemCount(), 0);
  Choose(editBar, editMenu, edit->GetLoadItem());
  RequesterName("save:made.xml");
  Keys("Return");
  ASSERT_EQ(edit->GetItemCount(), 3);
  DlgEditItem* group = edit->FindItem("Group1");
  DlgEditItem* inside = edit->FindItem("Button2");
  ASSERT_TRUE(group != nullptr && inside != nullptr);
  EXPECT_EQ(inside->frame->GetParent(), group->control);
  const std::string file = ReadFile(dir.File("save/made.xml"));
  std::string text;
  for (size_t i = 2; i + 1 < file.size(); i += 2) text += file[i];
  const size_t groupAt = text.find("<group name=\"Group1\""), insideAt = text.find("name=\"Button2\"");
  const size_t besideAt = text.find("name=\"Button3\""), groupEnd = text.find("</group>");
  EXPECT_LT(groupAt, besideAt) << text;
  EXPECT_LT(groupAt, insideAt);
  EXPECT_LT(insideAt, groupEnd) << "nested";
  EXPECT_LT(groupEnd, besideAt);
}

}  // namespace
