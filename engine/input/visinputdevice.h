#pragma once
// What the engine knows of an input device: its kind, name and objects (axes, buttons, keys,
// hats), as a device enumeration reports them.
#include <string>
#include <vector>

enum VisInputDeviceKind_e {
  VIS_INPUTDEVICE_KEYBOARD = 1,
  VIS_INPUTDEVICE_MOUSE = 2,
  VIS_INPUTDEVICE_CONTROLLER = 3,
};

enum VisInputObjectType_e {
  VIS_INPUTOBJ_XAXIS,
  VIS_INPUTOBJ_YAXIS,
  VIS_INPUTOBJ_ZAXIS,
  VIS_INPUTOBJ_RXAXIS,
  VIS_INPUTOBJ_RYAXIS,
  VIS_INPUTOBJ_RZAXIS,
  VIS_INPUTOBJ_BUTTON,
  VIS_INPUTOBJ_KEY,
  VIS_INPUTOBJ_POV,
  VIS_INPUTOBJ_SLIDER,
  VIS_INPUTOBJ_UNKNOWN,
};

struct VisInputObject_t {
  int type = VIS_INPUTOBJ_UNKNOWN;
  int instance = 0;  // a key's DirectInput scan code; otherwise the object's number of its type
  std::string name;
  int rangeMin = 0, rangeMax = 0;  // absolute axes, hats and sliders; 0, 0 for relative axes
};

struct VisInputDeviceInfo_t {
  int id = -1;
  int kind = 0;
  std::string name;
  bool forceFeedback = false;
  std::vector<VisInputObject_t> objects;
};
