#pragma once
// Start and end of the input devices.
class Input {
 public:
  // "Init Input...": creates the input manager and enumerates the devices.
  static bool Initialize(int flags);
};

// "Destroy Input...": deletes the input manager.
void DestroyInput();
