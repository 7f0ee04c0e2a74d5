#pragma once
// A device of no kind the system reads: its controls exist and can be bound, but never fire.
#include "input/inputdevice.h"

class DeviceGeneric : public InputDevice {
 public:
  explicit DeviceGeneric(InputManager& manager) : InputDevice(manager, IDT_GENERIC) {}

  bool Init(const VisInputDeviceInfo_t& info) override;
  void ReleaseAll() override {}
  bool Poll() override { return false; }
};
