#include "input/inputmanager.h"

#include "baselib/console/console.h"

InputManager::InputManager() = default;

InputManager::~InputManager() = default;

void InputManager::AcquireDevices() { mAcquired = true; }

void InputManager::UnacquireDevices() { mAcquired = false; }

void InputManager::RegisterAction(const char* name, ActionHandler handler) {
  if (name == nullptr) return;
  if (auto* node = mActions.Insert(BLString(name), handler)) node->value = handler;
}

ActionHandler InputManager::GetActionId(const char* name) const {
  if (name == nullptr) return nullptr;
  auto* node = mActions.Find(BLString(name));
  return node != nullptr ? node->value : nullptr;
}

// No device is enumerated yet, so no control exists.
bool InputManager::Bind(const char* action, const char* control) {
  DebugLogPrintf("!InputManager::Bind(): no control \"%s\" for \"%s\"\n", control ? control : "",
                 action ? action : "");
  return false;
}

bool InputManager::HardBind(const char* control, ActionHandler) {
  DebugLogPrintf("!InputManager::HardBind(): no control \"%s\"\n", control ? control : "");
  return false;
}
