#pragma once
// XEvent: the one record of the tool windows for input (delivered to XControl::HandleEvent) and
// notifications (delivered to XListener::OnEvent). Both values are 32 bits, an integer or a
// float by the type; an item of a list or tree travels as an id or handle, never as a pointer.
#include <cstdint>
#include <cstring>

class XControl;

// Input events made by the desktop's input pass.
enum XInputType : uint32_t {
  XIN_MOUSE_ENTER = 1,    // cursor x, y (float)
  XIN_MOUSE_LEAVE = 2,    // cursor x, y
  XIN_MOUSE_MOVE = 3,     // cursor x, y
  XIN_LEFT_DOWN = 4,      // cursor x, y
  XIN_LEFT_UP = 5,        // cursor x, y
  XIN_RIGHT_DOWN = 6,     // cursor x, y
  XIN_RIGHT_UP = 7,       // cursor x, y
  XIN_MIDDLE_DOWN = 8,    // cursor x, y
  XIN_MIDDLE_UP = 9,      // cursor x, y
  XIN_WHEEL = 10,         // wheel total, change since the last pass (int)
  XIN_DOUBLE_CLICK = 11,  // cursor x, y
  XIN_KEY_DOWN = 12,      // virtual-key code
  XIN_KEY_UP = 13,        // virtual-key code
  XIN_CHAR = 14,          // character code 32..127
  XIN_HOTKEY = 15,        // key code or-ed with the modifier bits below
};

// Modifier bits of a hotkey code.
enum XHotkeyModifier : int {
  XHK_SHIFT = 0x10000,
  XHK_CTRL = 0x20000,
  XHK_ALT = 0x40000,
};

// Notifications sent to listeners.
enum XNotification : uint32_t {
  XEV_LEFT_UP = 1,
  XEV_RIGHT_UP = 2,
  XEV_MIDDLE_UP = 3,
  XEV_WHEEL = 4,
  XEV_CLICK = 5,
  XEV_RIGHT_CLICK = 6,
  XEV_MIDDLE_CLICK = 7,
  XEV_DOUBLE_CLICK = 8,
  XEV_VALUE_CHANGED = 9,
  XEV_SELECT = 10,
  XEV_PAINT = 11,
  XEV_RESIZED = 12,
  XEV_KEY_DOWN = 13,
  XEV_KEY_UP = 14,
  XEV_ACTIVATED = 15,
  XEV_DRAG_LEFT = 16,
  XEV_DRAG_RIGHT = 17,
  XEV_DRAG_MIDDLE = 18,
  XEV_FRAME = 19,
  XEV_CLOSE = 20,
  XEV_FILE_OK = 21,
  XEV_FILE_CANCEL = 22,
  XEV_MSG_YES = 23,
  XEV_MSG_NO = 24,
};

struct XEvent {
  uint32_t type = 0;
  XControl* sender = nullptr;
  uint32_t value = 0;  // bits of an int or a float
  uint32_t value2 = 0;

  int GetInt() const { return static_cast<int>(value); }
  int GetInt2() const { return static_cast<int>(value2); }
  float GetFloat() const { return ToFloat(value); }
  float GetFloat2() const { return ToFloat(value2); }

  static XEvent Ints(uint32_t type, XControl* sender, int value, int value2) {
    XEvent e;
    e.type = type;
    e.sender = sender;
    e.value = static_cast<uint32_t>(value);
    e.value2 = static_cast<uint32_t>(value2);
    return e;
  }
  static XEvent Floats(uint32_t type, XControl* sender, float value, float value2) {
    XEvent e;
    e.type = type;
    e.sender = sender;
    e.value = FromFloat(value);
    e.value2 = FromFloat(value2);
    return e;
  }

  static float ToFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  static uint32_t FromFloat(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
  }
};
