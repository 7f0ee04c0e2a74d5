#include "input/input.h"

#include <new>

#include "baselib/filesystem/blfsdevicebase.h"
#include "baselib/console/console.h"
#include "input/inputmanager.h"

namespace {
BLFSDeviceBase* sSaveDevice = nullptr;
}  // namespace

bool Input::Initialize(int) {
  LogPrintf("Init Input...\n");
  if (sSaveDevice == nullptr) sSaveDevice = new (std::nothrow) BLFSDeviceBase;
  InputManager::Create();
  return InputManager::GetInstance() != nullptr;
}

BLFSDeviceBase* Input::GetSaveDevice() { return sSaveDevice; }

void DestroyInput() {
  LogPrintf("Destroy Input...\n");
  delete sSaveDevice;
  sSaveDevice = nullptr;
  InputManager::Destroy();
}
