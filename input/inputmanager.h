#pragma once
// The input manager: named actions with their handlers, the devices and the
// bindings of their controls ("Keyboard0.W", "Mouse0.X0-") to actions.
#include "baselib/strings/blstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

// Called with +1.0 on press and -1.0 on release (the control's value).
using ActionHandler = void (*)(float value);

class InputManager : public Singleton<InputManager> {
 public:
  InputManager();
  ~InputManager() override;

  // Acquires every device again / unacquires them and clears their state.
  void AcquireDevices();
  void UnacquireDevices();
  bool AreDevicesAcquired() const { return mAcquired; }

  // Adds the action, or replaces the handler of an existing name.
  void RegisterAction(const char* name, ActionHandler handler);
  // The handler registered under the name (ignoring case), or null.
  ActionHandler GetActionId(const char* name) const;

  // Binds a control to an action; false (logged) for a control that no
  // device has.
  bool Bind(const char* action, const char* control);
  // Calls the handler on every change of the control, in every context.
  bool HardBind(const char* control, ActionHandler handler);

  int GetDeviceCount() const { return 0; }

  // Whether a key (a Windows key code, 'A'..'Z' for letters) is held; fed by
  // the keyboard device and by tests.
  void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) mKeys[virtualKey] = down;
  }
  bool IsKeyDown(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && mKeys[virtualKey]; }

  // The name of the current input context (set by the active action context).
  void SetCurrentContextName(const BLString& name) { mCurrentContext = name; }
  const BLString& GetCurrentContextName() const { return mCurrentContext; }

 private:
  BLString mCurrentContext;
  bool mKeys[256] = {};
  maptree<BLString, ActionHandler> mActions;
  bool mAcquired = false;
};
