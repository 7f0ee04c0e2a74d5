#pragma once
// The fixture of the interface tests: every registration, a temporary program folder whose base/
// is the bundled data and whose save/ holds the tests' pictures (tests/ui/data), the graphics on
// the null backend at 800 x 600 with the empty map, the input devices, the interface started, and
// a simulated clock. Helpers write layouts, open them as dialogs that record the events they hear,
// and run frames with injected mouse, key and character records.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/serviceregistrations.h"
#include "app/screenbackend.h"
#include "app/vulpinewrapper.h"
#include "baselib/core/blscreen.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "engine/input/viskeytable.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/devicemouse.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "platform/clock.h"
#include "tests/app/appdevices.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"
#include "ui/uidialog.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"
#include "ui/uimodaldialog.h"
#include "ui/uipage.h"
#include "ui/uisoftwarecursor.h"

namespace uitest {

// An event as a dialog heard it: its type and its sender's id ("" without one).
struct Heard {
  int type;
  std::string sender;
  bool operator==(const Heard& o) const { return type == o.type && sender == o.sender; }
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << h.type << ":" << h.sender; }

// Records every event offered to it.
template <class Base>
class Recording : public Base {
 public:
  explicit Recording(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return Base::LoadFromFile(mFile.c_str()); }
  bool OnEvent(const UIEvent& event) override {
    const UIBase* sender = event.GetSender();
    heard.push_back(Heard{event.GetType(), sender != nullptr ? sender->GetId().Text() : ""});
    if (onEvent) onEvent(event);
    return Base::OnEvent(event);
  }
  // The types heard from one sender, in order.
  std::vector<int> From(const std::string& sender) const {
    std::vector<int> types;
    for (const Heard& h : heard)
      if (h.sender == sender) types.push_back(h.type);
    return types;
  }
  std::vector<Heard> heard;
  std::function<void(const UIEvent&)> onEvent;

 private:
  std::string mFile;
};

using TestDialog = Recording<UIDialog>;
using TestModalDialog = Recording<UIModalDialog>;
using TestPage = Recording<UIPage>;

}  // namespace uitest

class UITest : public TempFolderTest {
 protected:
  static constexpr int kScreenWidth = 800, kScreenHeight = 600;

  void SetUp() override {
    RegisterAll();
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    MakeGameFolders();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/ui/data")))
      std::filesystem::copy_file(entry.path(), dir.File("save/" + entry.path().filename().string()), ignored);
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    cvar::r_xres().SetInt(kScreenWidth);
    cvar::r_yres().SetInt(kScreenHeight);
    cvar::r_fullscreen().SetBool(false);
    cvar::s_mousespeed().SetInt(60);
    cvar::ui_hardwarecursor().SetBool(false);
    cvar::ui_tooltips().SetBool(true);
    cvar::ui_tooltipfadetime().SetFloat(1.0f);
    cvar::ui_novideostream().SetBool(false);
    mPreviousTime = platform::SetTimeSource(&clock);
    devices = std::make_unique<AppDevices>(false);  // the input start makes "save"
    ResetGfxServices();
    InitGFX(nullptr);
    mGfx = true;
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    ASSERT_TRUE(Vision::Video.IsModeSet());
    ASSERT_TRUE(Vision::LoadWorld("base:Maps/empty.v3d"));
    VisInput_cl::Reset();
    DeviceMouse::ResetPollClock();
    screen = new BLScreen();
    ASSERT_TRUE(Input::Initialize(false));
    input = InputManager::GetExisting();
    ASSERT_NE(input, nullptr);
    input->AcquireDevices();
    ui = UIManager::GetInstance();
    ASSERT_TRUE(ui->StartUI());
    if (mStartManager) ui->Initialize();
    Frame();
  }

  void TearDown() override {
    mDialogs.clear();
    if (ui != nullptr) {
      ui->Shutdown();
      ui->StopUI();
      UIManager::Destroy();
      ui = nullptr;
    }
    if (input != nullptr) DestroyInput();
    input = nullptr;
    delete screen;
    screen = nullptr;
    VisInput_cl::Reset();
    if (mGfx) DestroyGFX();
    ResetGfxServices();
    devices.reset();
    platform::SetTimeSource(mPreviousTime);
    TempFolderTest::TearDown();
  }

  // A layout file in the save folder, by its "save:" name.
  std::string Layout(const std::string& name, const std::string& xml) {
    Put("save/" + name, xml);
    return "save:" + name;
  }
  // A dialog of the layout text, opened; its contents stay while the fixture lives.
  template <class Dialog = uitest::TestDialog>
  Dialog* Open(const std::string& xml, const std::string& name = "layout.xml") {
    auto dialog = std::make_unique<Dialog>(Layout(name, xml));
    Dialog* raw = dialog.get();
    raw->Open(nullptr);
    mDialogs.push_back(std::move(dialog));
    return raw;
  }
  // The element of an open window by id, as its class.
  template <class T>
  T* Find(const char* id) {
    return dynamic_cast<T*>(ui->GetRoot().FindElementById(id));
  }

  // One frame of the program: time, the window's records, the input poll, the timers, the
  // interface's frame callback and the texts to their masks.
  void Frame(double seconds = 0.02) {
    clock.AdvanceSeconds(seconds);
    std::vector<VisInputRecord_t> records;
    VisInput_cl::Pump(records);
    for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(*screen, r);
    input->PollDevices();
    TimerManager::GetInstance()->Tick();
    UIManager::FrameCallback();
    if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
  }
  void Frames(int count, double seconds = 0.02) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  UISoftwareCursor* Cursor() { return dynamic_cast<UISoftwareCursor*>(ui->GetCursor()); }
  // Puts the pointer at a point of the virtual screen and runs a frame.
  void PointAt(float x, float y) {
    if (UISoftwareCursor* cursor = Cursor())
      cursor->SetPosition(static_cast<int>(x * kScreenWidth / 1024.0f + 0.5f),
                          static_cast<int>(y * kScreenHeight / 768.0f + 0.5f));
    Frame();
  }
  void Button(int button, bool down) {
    VisInput_cl::InjectMouseButton(button, down);
    Frame();
  }
  void Click(float x, float y, int button = 0) {
    PointAt(x, y);
    Button(button, true);
    Button(button, false);
  }
  // A key by its Windows key code, as the window reports it.
  static void InjectVirtualKey(int virtualKey, bool down) {
    for (int i = 0; i < VisKeyTable_GetCount(); ++i)
      if (VisKeyTable_GetEntry(i).virtualKey == virtualKey) {
        VisInput_cl::InjectKey(VisKeyTable_GetEntry(i).scancode, down);
        return;
      }
    ADD_FAILURE() << "no key for " << virtualKey;
  }
  void Tap(int virtualKey) {
    InjectVirtualKey(virtualKey, true);
    InjectVirtualKey(virtualKey, false);
    Frame();
  }
  void Type(const char* utf8) {
    VisInput_cl::InjectText(utf8);
    Frame();
  }

  RecordingConsole console;
  platform::ManualTimeSource clock{1000000000};
  std::unique_ptr<AppDevices> devices;
  BLScreen* screen = nullptr;
  InputManager* input = nullptr;
  UIManager* ui = nullptr;
  bool mStartManager = true;

 private:
  platform::TimeSource* mPreviousTime = nullptr;
  bool mGfx = false;
  std::vector<std::unique_ptr<UIWindow>> mDialogs;
};
