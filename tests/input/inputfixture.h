#pragma once
// The fixture of the input tests: the registrations, a main window (without a real one), the
// input manager with the keyboard and the mouse, and helpers that inject window-system
// records, pump them to the window and poll the devices, as one frame of the program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations/registerall.h"
#include "app/registrations/serviceregistrations.h"
#include "app/screenbackend.h"
#include "baselib/core/blscreen.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/input/visinput.h"
#include "engine/input/viskeytable.h"
#include "input/devicekeyboard.h"
#include "input/devicemouse.h"
#include "input/input.h"
#include "input/inputcontrol.h"
#include "input/inputmanager.h"

namespace inputtest {

// What the handlers heard, as "name:value" lines.
inline std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}
inline void Hear(const char* name, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s:%g", name, static_cast<double>(value));
  Heard().push_back(text);
}
inline void ActionA(float v) { Hear("A", v); }
inline void ActionB(float v) { Hear("B", v); }
inline void ActionC(float v) { Hear("C", v); }
inline void Hard(float v) { Hear("hard", v); }

}  // namespace inputtest

// DirectInput scan codes of the keys the tests press.
enum {
  kKeyEscape = 1,
  kKey3 = 4,
  kKeyBackspace = 14,
  kKeyQ = 16,
  kKeyW = 17,
  kKeyA = 30,
  kKeyLShift = 42,
  kKeyRShift = 54,
  kKeyF11 = 87,
  kKeyPgUp = 201
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    cvar::s_mousespeed().SetInt(60);
    VisInput_cl::Reset();
    DeviceMouse::ResetPollClock();
    inputtest::Heard().clear();
    screen = new BLScreen();
    ASSERT_TRUE(Input::Initialize(false));
    manager = InputManager::GetExisting();
    ASSERT_NE(manager, nullptr);
    manager->AcquireDevices();
  }

  void TearDown() override {
    DestroyInput();
    delete screen;
    BLFileSystem::Destroy();
    VisInput_cl::Reset();
  }

  // One frame: the window's messages, then the input poll.
  void Frame() {
    std::vector<VisInputRecord_t> records;
    VisInput_cl::Pump(records);
    for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(*screen, r);
    manager->PollDevices();
  }
  // Keys by DirectInput scan code.
  void Key(int diCode, bool down, bool repeat = false) {
    VisInput_cl::InjectKey(VisKeyTable_FindDICode(diCode)->scancode, down, repeat);
  }
  void Tap(int diCode) {
    Key(diCode, true);
    Key(diCode, false);
  }
  InputControl* Control(const char* name) { return manager->FindControl(name); }
  DeviceKeyboard* Keyboard() { return manager->GetSystemKeyboard(); }
  DeviceMouse* Mouse() { return manager->GetSystemMouse(); }
  std::vector<std::string>& Heard() { return inputtest::Heard(); }

  BLScreen* screen = nullptr;
  InputManager* manager = nullptr;
};
