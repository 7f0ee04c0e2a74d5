#pragma once
// Start and end of the input devices, and the questions asked of all of them at once.
class BLFSDeviceBase;
class InputControl;

class Input {
 public:
  // "Init Input...": the input manager, the save device ("save"), then the devices: the
  // keyboard and the mouse always, the game controllers only when enabled. Fills the input
  // console commands.
  static bool Initialize(bool enableControllers);
  // The save device; null outside Initialize and DestroyInput.
  static BLFSDeviceBase* GetSaveDevice();
  // The first control of any device (in device order) that is held or deflected, or null.
  static InputControl* GetAnyPressedControl();
  static bool NoControlPressed() { return GetAnyPressedControl() == nullptr; }
  // Key and button presses delivered since the start: a caller that remembers the count can
  // tell later whether any key or button was pressed in between.
  static unsigned GetPressCount();
  // Whether a key or button was pressed since the count was taken.
  static bool PressedSince(unsigned count) { return GetPressCount() != count; }
};

// "Destroy Input...": the save device, the input manager with its devices, the controllers.
void DestroyInput();
