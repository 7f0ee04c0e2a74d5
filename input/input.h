#pragma once
// Start and end of the input devices.
class BLFSDeviceBase;

class Input {
 public:
  // "Init Input...": creates the save device (registered in the file system as
  // "save"), then the input manager, and enumerates the devices.
  static bool Initialize(int flags);
  // The save device; null outside Initialize and DestroyInput.
  static BLFSDeviceBase* GetSaveDevice();
};

// "Destroy Input...": deletes the save device first (it leaves the file
// system's device table), then the input manager.
void DestroyInput();
