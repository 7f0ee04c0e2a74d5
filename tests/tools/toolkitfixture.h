#pragma once
// The fixture of the toolkit tests: every registration, a temporary program folder whose base/
// is the bundled data, the graphics on the null backend at 800 x 600, the input devices
// acquired, a simulated clock, and the toolkit started with a recording painter. Helpers run
// frames with injected mouse motion, buttons, the wheel, keys and characters through the
// window's records, the input poll and the toolkit's input pass, and draw the desktop.
#include <gtest/gtest.h>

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
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "engine/input/viskeytable.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "input/devicemouse.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "platform/clock.h"
#include "tests/app/appdevices.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"
#include "tests/tools/recordingpainter.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xlistener.h"
#include "tools/xmousestate.h"

namespace tooltest {

// A notification as a listener heard it.
struct Heard {
  uint32_t type;
  const XControl* sender;
  uint32_t value, value2;
  int Int() const { return static_cast<int>(value); }
  int Int2() const { return static_cast<int>(value2); }
  float Float() const { return XEvent::ToFloat(value); }
  float Float2() const { return XEvent::ToFloat(value2); }
};

// Records every notification; answers with 'answer' (or what 'answerFor' says for a type).
class Listener : public XListener {
 public:
  bool OnEvent(const XEvent& event) override {
    heard.push_back(Heard{event.type, event.sender, event.value, event.value2});
    if (event.type < 32 && answerFor[event.type] >= 0) return answerFor[event.type] != 0;
    return answer;
  }
  std::vector<uint32_t> Types() const {
    std::vector<uint32_t> types;
    for (const Heard& h : heard) types.push_back(h.type);
    return types;
  }
  std::vector<uint32_t> TypesFrom(const XControl* sender) const {
    std::vector<uint32_t> types;
    for (const Heard& h : heard)
      if (h.sender == sender) types.push_back(h.type);
    return types;
  }
  int Count(uint32_t type) const {
    int n = 0;
    for (const Heard& h : heard) n += h.type == type ? 1 : 0;
    return n;
  }
  const Heard* Last(uint32_t type) const {
    for (size_t i = heard.size(); i-- > 0;)
      if (heard[i].type == type) return &heard[i];
    return nullptr;
  }
  void Answer(uint32_t type, bool yes) { answerFor[type] = yes ? 1 : 0; }

  std::vector<Heard> heard;
  bool answer = false;
  int answerFor[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The input events a control received.
template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  bool HandleEvent(const XEvent& event) override {
    received.push_back(event.type);
    if (event.type < 32 && refuse[event.type]) return false;
    return Base::HandleEvent(event);
  }
  std::vector<uint32_t> received;
  bool refuse[32] = {};
};

}  // namespace tooltest

class ToolkitTest : public TempFolderTest {
 protected:
  static constexpr int kScreenWidth = 800, kScreenHeight = 600;
  // The left-hand modifier keys (the key table tells left and right apart; the generic codes
  // 0x10 to 0x12 are down while either is).
  static constexpr int kVirtualKeyShift = 0xA0, kVirtualKeyControl = 0xA2, kVirtualKeyAlt = 0xA4;

  void SetUp() override {
    RegisterAll();
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    MakeGameFolders();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    cvar::r_xres().SetInt(mScreenWidth);
    cvar::r_yres().SetInt(mScreenHeight);
    cvar::r_fullscreen().SetBool(false);
    cvar::s_mousespeed().SetInt(60);
    mPreviousTime = platform::SetTimeSource(&clock);
    devices = std::make_unique<AppDevices>(false);  // the input start makes "save"
    ResetGfxServices();
    InitGFX(nullptr);
    mGfx = true;
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    ASSERT_TRUE(Vision::Video.IsModeSet());
    VisInput_cl::Reset();
    DeviceMouse::ResetPollClock();
    screen = new BLScreen();
    ASSERT_TRUE(Input::Initialize(false));
    input = InputManager::GetExisting();
    ASSERT_NE(input, nullptr);
    input->AcquireDevices();
    if (mStartToolkit) StartToolkit();
  }

  void TearDown() override {
    if (mToolkit) XGUI::Destroy();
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

  void StartToolkit() {
    XGUI::Init();
    mToolkit = true;
    painter = new RecordingPainter();
    XGUI::SetPainter(painter);
    desktop = XGUI::GetDesktop();
    ASSERT_NE(desktop, nullptr);
    desktop->SetListener(&view);
    mouse = XGUI::GetMouseState();
  }

  // One frame: time, the window's records, the input poll and the toolkit's input pass.
  void Frame(int milliseconds = 20) {
    clock.AdvanceSeconds(milliseconds / 1000.0);
    std::vector<VisInputRecord_t> records;
    VisInput_cl::Pump(records);
    for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(*screen, r);
    input->PollDevices();
    XGUI::Update();
  }
  void Frames(int count, int milliseconds = 20) {
    for (int i = 0; i < count; ++i) Frame(milliseconds);
  }
  // The desktop drawn into the recording painter (the previous calls dropped).
  void Draw() {
    painter->Clear();
    desktop->Draw();
  }
  // Moves the tool cursor to the point by a relative motion, and runs a frame.
  void PointAt(int x, int y) {
    VisInput_cl::InjectMouseMotion(x - mouse->GetX(), y - mouse->GetY());
    Frame();
  }
  void Button(int button, bool down) {
    VisInput_cl::InjectMouseButton(button, down);
    Frame();
  }
  void Click(int x, int y, int button = 0) {
    PointAt(x, y);
    Button(button, true);
    Button(button, false);
  }
  void Wheel(int delta) {
    VisInput_cl::InjectWheel(delta);
    Frame();
  }
  static void InjectVirtualKey(int virtualKey, bool down) {
    for (int i = 0; i < VisKeyTable_GetCount(); ++i)
      if (VisKeyTable_GetEntry(i).virtualKey == virtualKey) {
        VisInput_cl::InjectKey(VisKeyTable_GetEntry(i).scancode, down);
        return;
      }
    ADD_FAILURE() << "no key for " << virtualKey;
  }
  void Key(int virtualKey, bool down) {
    InjectVirtualKey(virtualKey, down);
    Frame();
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
  XDesktop* desktop = nullptr;
  XMouseState* mouse = nullptr;
  RecordingPainter* painter = nullptr;  // owned by the toolkit
  tooltest::Listener view;              // the desktop's listener: the 3-D view
  bool mStartToolkit = true;
  int mScreenWidth = kScreenWidth, mScreenHeight = kScreenHeight;

 private:
  platform::TimeSource* mPreviousTime = nullptr;
  bool mGfx = false;
  bool mToolkit = false;
};
