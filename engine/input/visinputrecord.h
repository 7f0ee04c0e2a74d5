#pragma once
// The plain records of the window's event side: what the window system reported (keys with
// their repeats, text, mouse buttons and wheel, focus, size, close) and the buffered data a
// device hands out per poll (an object offset and its value, as DirectInput's buffered data).

enum VisInputRecordKind_e {
  VIS_INPUTREC_KEY = 1,          // scancode, diCode, virtualKey, down, repeat
  VIS_INPUTREC_CHAR = 2,         // character (one UTF-16 unit)
  VIS_INPUTREC_MOUSEBUTTON = 3,  // index 0 left, 1 right, 2 middle, 3 and 4 the side buttons; down
  VIS_INPUTREC_MOUSEMOTION = 4,  // x, y: relative movement
  VIS_INPUTREC_WHEEL = 5,        // x: wheel delta, 120 per notch, positive away from the user
  VIS_INPUTREC_FOCUS = 6,        // down: the window gained the keyboard focus
  VIS_INPUTREC_SIZE = 7,         // x, y: the new client size
  VIS_INPUTREC_CLOSE = 8,        // the window's close button
  VIS_INPUTREC_QUIT = 9,         // the application is asked to end
  VIS_INPUTREC_JOYAXIS = 10,     // device, index, x: the value 0..65535
  VIS_INPUTREC_JOYBUTTON = 11,   // device, index, down
  VIS_INPUTREC_JOYHAT = 12,      // device, index, x: hundredths of degrees clockwise from up, -1 centred
};

struct VisInputRecord_t {
  int kind = 0;
  int scancode = 0;    // SDL scancode
  int diCode = 0;      // DirectInput scan code
  int virtualKey = 0;  // Windows key code (left and right kept apart)
  bool down = false;
  bool repeat = false;
  unsigned character = 0;
  int device = -1;  // engine device id (controller records)
  int index = 0;
  int x = 0, y = 0;
};

// Offsets of buffered device data. Keyboard: the DirectInput scan code, data 0x80 down, 0 up.
enum VisInputOffset_e {
  VIS_MOFS_X = 0,
  VIS_MOFS_Y = 4,
  VIS_MOFS_Z = 8,
  VIS_MOFS_BUTTON0 = 12,  // up to 8 buttons: 12 .. 19
  VIS_JOFS_X = 0,
  VIS_JOFS_Y = 4,
  VIS_JOFS_Z = 8,
  VIS_JOFS_RX = 12,
  VIS_JOFS_RY = 16,
  VIS_JOFS_RZ = 20,
  VIS_JOFS_SLIDER0 = 24,  // two sliders: 24, 28
  VIS_JOFS_POV0 = 32,     // four hats: 32 .. 44
  VIS_JOFS_BUTTON0 = 48,  // up to 128 buttons
};

struct VisInputData_t {
  int offset = 0;
  int data = 0;  // relative movement, absolute axis value, or 0x80 / 0 for buttons and keys
};
