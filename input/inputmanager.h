#pragma once
// The input manager: the devices and every control they offer ("Keyboard0.F11", "Mouse0.X0-"),
// the registry of named actions, and the bindings of controls to actions per context. Each
// poll lets every device read its data; each change of a control reaches the handler bound to
// it in the current context (or, failing that, in the empty context), and always the control's
// hard handler.
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "input/inputcontrol.h"
#include "input/inputdevice.h"

class DeviceKeyboard;
class DeviceMouse;

class InputManager : public Singleton<InputManager> {
 public:
  // The instance while one exists; never creates it.
  static InputManager* GetExisting() { return sExisting; }

  using ContextBindings = maptree<BLString, list<BLString>>;

  // Installs the main window's hooks, the crash callback and the poll on the update chain.
  InputManager();
  // Clears the hooks and every binding, deletes the devices (and their controls).
  ~InputManager() override;

  void RegisterAction(const char* name, ActionHandler handler);
  ActionHandler GetActionId(const char* name) const;
  bool IsActionRegistered(const char* name) const;

  // The action spec is "context.action" or "action" (the empty context).
  bool Bind(const char* controlName, const char* actionSpec);
  bool UnBind(const char* actionSpec);
  void ClearBindings();
  bool HardBind(const char* controlName, ActionHandler handler);
  void HardUnbind(const char* controlName);
  void ResetHardBindings();
  void SetInverted(InputControl* control, const char* context, bool on);
  void ToggleInverted(InputControl* control, const char* context);
  bool IsInverted(InputControl* control, const char* context) const;
  void SetActionInverted(const char* context, const char* actionName, bool on);
  InputBinding* GetBinding(InputControl* control, const char* context) const;
  bool IsActionBound(const char* actionName) const;
  InputControl* FindControlForAction(const char* actionSpec) const;
  // For each action bound in exactly that context, the serial names of its controls.
  void CollectContextBindings(const char* context, ContextBindings& out) const;
  InputControl* FindControl(const char* serialName) const;
  void ListBindings() const;

  // Takes a device whose Init succeeded: numbers it, files it and its controls.
  void RegisterDevice(InputDevice* device);
  // Takes the device out of the registry without deleting it.
  void UnregisterDevice(InputDevice* device);
  InputDevice* GetDevice(int id) const;
  int GetDeviceCount() const { return mDevices.GetCount(); }
  maptree<int, InputDevice*>& GetDevices() { return mDevices; }
  void AddControl(InputControl* control);
  // Forgets a control that is being deleted.
  void RemoveControl(InputControl* control);
  const list<InputControl*>& GetControls() const { return mControls; }
  // The number of devices of the type registered so far.
  int GetDeviceCounter(InputDeviceType type) const;
  void ListDevices() const;
  void PollDevices();
  void AcquireDevices();
  void UnacquireDevices();
  bool AreDevicesAcquired() const { return mAcquired; }
  void ResetDevices();
  void SetMode(int mode);
  int GetMode() const { return mMode; }
  void DispatchControl(InputControl* control, float value);

  DeviceKeyboard* GetSystemKeyboard() const { return mSystemKeyboard; }
  DeviceMouse* GetSystemMouse() const { return mSystemMouse; }

  // Key and button presses delivered so far, in every mode.
  unsigned GetPressCount() const { return mPressCount; }
  void CountPress() { ++mPressCount; }

  // Whether a key (a Windows key code) is held, outside the bindings; SetKeyDown sets it
  // directly (tests).
  bool IsKeyDown(int virtualKey) const;
  void SetKeyDown(int virtualKey, bool down);

  // The current context's name; the active action context assigns it.
  void SetCurrentContextName(const BLString& name) { mCurrentContext = name; }
  const BLString& GetCurrentContextName() const { return mCurrentContext; }

  BLString mCurrentContext;

 private:
  using ContextMap = maptree<BLString, InputBinding*>;

  static void SplitSpec(const char* spec, BLString& context, BLString& action);
  void DeleteDevices();

  static void OnChar(unsigned character);
  static void OnKey(int virtualKey, int pressed);
  static void OnActivate(int active);
  static void OnMouseButton(int button, int pressed);
  static void OnWheel(int delta);
  static void OnCrash();
  static int OnPoll();

  int mMice = 0;
  int mKeyboards = 0;
  int mControllers = 0;
  int mUnknown = 0;
  int mGeneric = 0;
  int mNextDeviceId = 0;
  maptree<int, InputDevice*> mDevices;
  list<InputControl*> mControls;
  maptree<BLString, ActionHandler> mActions;
  maptree<InputControl*, ContextMap*> mBindings;
  int mMode = 0;
  DeviceMouse* mSystemMouse = nullptr;
  DeviceKeyboard* mSystemKeyboard = nullptr;
  bool mAcquired = false;
  unsigned mPressCount = 0;
  static inline InputManager* sExisting = nullptr;
};
