#include "input/devicegeneric.h"

#include "baselib/console/console.h"
#include "engine/input/visinput.h"

bool DeviceGeneric::Init(const VisInputDeviceInfo_t& info) {
  if (!InputDevice::Init(info)) return false;
  EnumerateControls(info);
  if (!VisInput_cl::SetBufferSize(mEngineDevice, 16)) {
    DebugLogPrintf("?DeviceGeneric::Init(): SetProperty() failed");
    return false;
  }
  return true;
}
