/*
 * Builds the input system at start, answers questions that span all devices, and takes it down
 * again. Initialize asks the engine for its devices, makes a matching object for each and hands
 * those that initialize to the input manager. The queries walk or ask that manager and give null
 * or 0 when there is none.
 */
#include "input/input.h"

#include <memory>
#include <new>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfsdevicebase.h"
#include "engine/input/visinput.h"
#include "input/devicegamecontroller.h"
#include "input/devicekeyboard.h"
#include "input/devicemouse.h"
#include "input/inputcommands.h"
#include "input/inputmanager.h"

namespace {

BLFSDeviceBase* gSaveDevice = nullptr;
bool gControllers = false;

// Null means an unsupported kind, a controller while controllers are disabled, or no memory; the
// caller skips the device in each case.
InputDevice* MakeDevice(InputManager& manager, const VisInputDeviceInfo_t& info) {
  switch (info.kind) {
    case VIS_INPUTDEVICE_KEYBOARD:
      DebugLogPrintf("Found controller \"%s\": keyboard", info.name.c_str());
      return new (std::nothrow) DeviceKeyboard(manager);
    case VIS_INPUTDEVICE_MOUSE:
      DebugLogPrintf("Found controller \"%s\": mouse", info.name.c_str());
      return new (std::nothrow) DeviceMouse(manager);
    case VIS_INPUTDEVICE_CONTROLLER:
      DebugLogPrintf("Found controller \"%s\": gamepad", info.name.c_str());
      return gControllers ? new (std::nothrow) DeviceGameController(manager) : nullptr;
    default: DebugLogPrintf("Unsupported controller \"%s\"", info.name.c_str()); return nullptr;
  }
}

}  // namespace

bool Input::Initialize(bool enableControllers) {
  LogPrintf("Init Input...\n");
  // Must be set before the device loop, since MakeDevice reads it.
  gControllers = enableControllers;
  InputManager* manager = InputManager::GetInstance();
  if (gSaveDevice == nullptr) gSaveDevice = new (std::nothrow) BLFSDeviceBase;
  if (manager == nullptr) return false;
  std::vector<VisInputDeviceInfo_t> devices;
  VisInput_cl::EnumDevices(devices, enableControllers);
  for (const VisInputDeviceInfo_t& info : devices) {
    InputDevice* device = MakeDevice(*manager, info);
    if (device == nullptr) continue;
    // A registered device belongs to the manager from here on; one that fails Init is deleted
    // here.
    if (device->Init(info))
      manager->RegisterDevice(device);
    else
      delete device;
  }
  inputcommands::Install();
  return true;
}

BLFSDeviceBase* Input::GetSaveDevice() { return gSaveDevice; }

InputControl* Input::GetAnyPressedControl() {
  InputManager* manager = InputManager::GetExisting();
  if (manager == nullptr) return nullptr;
  for (auto* n = manager->GetDevices().First(); n != nullptr; n = manager->GetDevices().Next(n))
    if (InputControl* control = n->value->GetPressedControl()) return control;
  return nullptr;
}

unsigned Input::GetPressCount() {
  InputManager* manager = InputManager::GetExisting();
  return manager != nullptr ? manager->GetPressCount() : 0;
}

// The commands go first because their handlers use the manager. The controllers are closed last,
// as the devices' destructors still unacquire them in the engine.
void DestroyInput() {
  LogPrintf("Destroy Input...\n");
  inputcommands::Uninstall();
  delete gSaveDevice;
  gSaveDevice = nullptr;
  InputManager::Destroy();
  VisInput_cl::CloseControllers();
}
