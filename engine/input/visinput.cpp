/*
 * Turns SDL events and injected records into one stream, and from it keeps key and button state,
 * per-device data buffers and the records the window is to see. Pump drives it: Translate makes
 * records of SDL events, injected ones follow, and Process applies each in order. All state sits
 * in one InputState, where a device's number is its index: keyboard and mouse first, then
 * controllers as EnumDevices opens them. A device must have a buffer size and be acquired before
 * GetDeviceData has anything to deliver. None of it takes a lock.
 */
#include "engine/input/visinput.h"

#include <SDL2/SDL.h>

#include <deque>

#include "engine/input/vishaptic.h"
#include "engine/input/viskeytable.h"
#include "engine/internal/visinputcontrollers.h"
#include "engine/internal/vissdllog.h"

namespace {

// One input device as its reader sees it: a bounded queue that fills only while acquired.
struct DeviceState {
  int kind = 0;
  // Limit of data in records; at 0 nothing is buffered.
  int bufferSize = 0;
  bool acquired = false;
  // Set for a device that may be held only while the window has the focus.
  bool foreground = false;
  // Stays set from the first dropped record until GetDeviceData reports it or the buffer is given
  // up.
  bool overflow = false;
  std::deque<VisInputData_t> data;
  SDL_Joystick* joystick = nullptr;
  // SDL's id for the opened joystick, which its events carry; it differs from SDL's enumeration
  // index and from the device number.
  SDL_JoystickID instance = -1;
};

struct InputState {
  std::vector<DeviceState> devices;
  // Waits here until the next Pump.
  std::deque<VisInputRecord_t> injected;
  bool keys[256] = {};  // by DirectInput scan code
  int keysDown = 0;     // how many of keys are down: none spares the key table's walk
  bool mouseButtons[5] = {};
  // Kept apart from the real keys: losing the focus leaves it alone, Reset clears it.
  bool setKeys[256] = {};  // by Windows key code, from SetKeyDown
  bool focused = true;
  bool pointerShown = true;
  bool relativeMouse = false;
  // The position to report while no SDL window has the mouse.
  int pointerX = 0, pointerY = 0;
  bool controllersStarted = false;
  // Separate from controllersStarted, since controllers also work when haptics fail to start.
  bool hapticStarted = false;
  unsigned long events = 0;  // window-system events and injected records taken by Pump

  InputState() {
    // Keyboard and mouse always exist; CloseControllers shrinks the list back to these two.
    devices.resize(2);
    devices[VisInput_cl::kKeyboard].kind = VIS_INPUTDEVICE_KEYBOARD;
    devices[VisInput_cl::kMouse].kind = VIS_INPUTDEVICE_MOUSE;
  }
};

// Created on first use, so it can be called before main.
InputState& TheInputState() {
  static InputState state;
  return state;
}

// Null for a number out of range. The pointer holds only until EnumDevices adds a device, which
// may move the whole list.
DeviceState* Device(int device) {
  InputState& s = TheInputState();
  if (device < 0 || device >= static_cast<int>(s.devices.size())) return nullptr;
  return &s.devices[device];
}

// Drops data for a device that is unknown, not acquired or without buffer.
void Buffer(int device, int offset, int data) {
  DeviceState* d = Device(device);
  if (d == nullptr || !d->acquired || d->bufferSize <= 0) return;
  // When full, the oldest records stay and the new one is lost: with size 2, a third record only
  // sets overflow.
  if (static_cast<int>(d->data.size()) >= d->bufferSize) {
    d->overflow = true;
    return;
  }
  d->data.push_back(VisInputData_t{offset, data});
}

// The null test skips keyboard and mouse. Gives -1 for a joystick that was not opened.
int DeviceOfJoystick(SDL_JoystickID instance) {
  const InputState& s = TheInputState();
  for (size_t i = 0; i < s.devices.size(); ++i)
    if (s.devices[i].joystick != nullptr && s.devices[i].instance == instance) return static_cast<int>(i);
  return -1;
}

// SDL's buttons 1, 3, 2, 4, 5 (left, right, middle, side) as 0 to 4.
int MouseButtonIndex(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Windows key codes in the order of MouseButtonIndex. The row jumps from 0x02 to 0x04 because 0x03
// is the cancel key, not a button.
constexpr int kMouseKeyCodes[5] = {0x01, 0x02, 0x04, 0x05, 0x06};

// Hundredths of degrees clockwise from up, so right is 9000; the centred hat gives -1.
int HatAngle(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
  }
}

// Code points above 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits give 0xD83D and lower ten bits 0xDE00.
void AppendUtf16(unsigned codePoint, std::vector<unsigned>& units) {
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    units.push_back(0xD800 + (codePoint >> 10));
    units.push_back(0xDC00 + (codePoint & 0x3FF));
  } else {
    units.push_back(codePoint);
  }
}

// The UTF-16 units of a UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<unsigned> Utf16Units(const char* utf8) {
  std::vector<unsigned> units;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
  while (*p != 0) {
    // The lead byte tells how many bytes follow and keeps only its payload bits. For C3 A9, c
    // becomes 3 with one more byte, and then 3 * 64 + 0x29 = 0xE9.
    unsigned c = *p++;
    int more = 0;
    if (c >= 0xF0 && c < 0xF8) {
      c &= 0x07;
      more = 3;
    } else if (c >= 0xE0) {
      c &= 0x0F;
      more = 2;
    } else if (c >= 0xC0) {
      c &= 0x1F;
      more = 1;
    } else if (c >= 0x80) {
      AppendUtf16(0xFFFD, units);
      continue;
    }
    bool ok = c < 0xF8;
    for (int i = 0; i < more && ok; ++i) {
      // The byte that breaks a sequence is not consumed and starts the next character. The
      // terminator fails this test too, so a cut-off text is not read past its end.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
    }
    AppendUtf16(ok && c <= 0x10FFFF ? c : 0xFFFD, units);
  }
  return units;
}

// Gaining the focus only sets the flag: a foreground device has to be acquired again by its user.
// Losing it takes foreground devices away along with their unread data, while background devices
// go on.
void OnFocus(bool focused) {
  InputState& s = TheInputState();
  s.focused = focused;
  if (focused) return;
  for (DeviceState& d : s.devices) {
    if (!d.foreground) continue;
    d.acquired = false;
    d.data.clear();
    d.overflow = false;
  }
  // Releases that happen while another window has the focus may never arrive, so keys would
  // otherwise stay down. No release records are made for them.
  for (bool& key : s.keys) key = false;
  // Has to follow keys, or IsKeyDown would skip or repeat its table walk wrongly.
  s.keysDown = 0;
  for (bool& button : s.mouseButtons) button = false;
}

// Turns a controller record into an offset and value of the joystick data layout, with 4 bytes for
// each axis, slider or hat. Axis 1 lands at VIS_JOFS_X + 4 and axis 7 at VIS_JOFS_SLIDER0 + 4;
// axes from 8 and hats from 4 on are dropped.
void JoystickData(const VisInputRecord_t& r) {
  if (r.kind == VIS_INPUTREC_JOYBUTTON) {
    Buffer(r.device, VIS_JOFS_BUTTON0 + r.index, r.down ? 0x80 : 0);
  } else if (r.kind == VIS_INPUTREC_JOYHAT) {
    if (r.index < 4) Buffer(r.device, VIS_JOFS_POV0 + 4 * r.index, r.x);
  } else if (r.index < 6) {
    Buffer(r.device, VIS_JOFS_X + 4 * r.index, r.x);
  } else if (r.index < 8) {
    Buffer(r.device, VIS_JOFS_SLIDER0 + 4 * (r.index - 6), r.x);
  }
}

// One record: its device data, the key state, and what the window hears of it.
void Process(const VisInputRecord_t& r, std::vector<VisInputRecord_t>& window) {
  InputState& s = TheInputState();
  switch (r.kind) {
    case VIS_INPUTREC_KEY:
      // Auto-repeat reaches the window but neither the key state nor the device data. The range
      // test guards the keys array.
      if (!r.repeat && r.diCode > 0 && r.diCode < 256) {
        // Compared before the state is written, so a second press without release does not count
        // twice.
        if (s.keys[r.diCode] != r.down) s.keysDown += r.down ? 1 : -1;
        s.keys[r.diCode] = r.down;
        Buffer(VisInput_cl::kKeyboard, r.diCode, r.down ? 0x80 : 0);
      }
      window.push_back(r);
      // Backspace, Tab, Enter and Escape do not come as SDL text, so their characters are made
      // here; the key codes equal the ASCII control codes. Repeats make one too.
      if (r.down && (r.virtualKey == 0x08 || r.virtualKey == 0x09 || r.virtualKey == 0x0D || r.virtualKey == 0x1B)) {
        VisInputRecord_t c;
        c.kind = VIS_INPUTREC_CHAR;
        c.character = static_cast<unsigned>(r.virtualKey);
        window.push_back(c);
      }
      break;
    case VIS_INPUTREC_CHAR:
      // A letter typed with Alt (but not with Ctrl, which makes AltGr) is a menu key of the window
      // system, not text.
      if (VisInput_cl::IsKeyDown(0x12) && !VisInput_cl::IsKeyDown(0x11)) break;
      window.push_back(r);
      break;
    case VIS_INPUTREC_MOUSEBUTTON:
      // Injected records can carry any index, so it is checked here as well as in Translate.
      if (r.index < 0 || r.index >= 5) break;
      s.mouseButtons[r.index] = r.down;
      Buffer(VisInput_cl::kMouse, VIS_MOFS_BUTTON0 + r.index, r.down ? 0x80 : 0);
      window.push_back(r);
      break;
    // Motion goes to the device data only, one record for each axis that moved; the window does
    // not hear of it.
    case VIS_INPUTREC_MOUSEMOTION:
      if (r.x != 0) Buffer(VisInput_cl::kMouse, VIS_MOFS_X, r.x);
      if (r.y != 0) Buffer(VisInput_cl::kMouse, VIS_MOFS_Y, r.y);
      break;
    case VIS_INPUTREC_WHEEL:
      if (r.x != 0) Buffer(VisInput_cl::kMouse, VIS_MOFS_Z, r.x);
      window.push_back(r);
      break;
    case VIS_INPUTREC_FOCUS:
      // State is updated at this point of the stream, so key records queued before the focus
      // change are still applied first.
      OnFocus(r.down);
      window.push_back(r);
      break;
    case VIS_INPUTREC_JOYAXIS:
    case VIS_INPUTREC_JOYBUTTON:
    case VIS_INPUTREC_JOYHAT: JoystickData(r); break;
    // Size, close and quit have no input state and go straight to the window.
    default: window.push_back(r); break;
  }
}

// The records of one window-system event.
void Translate(const SDL_Event& e, std::vector<VisInputRecord_t>& out) {
  VisInputRecord_t r;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const VisKeyEntry_t* key = VisKeyTable_FindScancode(e.key.keysym.scancode);
      // Keys missing from the table are ignored, as they have no codes to report.
      if (key == nullptr) return;
      r.kind = VIS_INPUTREC_KEY;
      r.scancode = key->scancode;
      r.diCode = key->diCode;
      r.virtualKey = key->virtualKey;
      r.down = e.type == SDL_KEYDOWN;
      r.repeat = e.key.repeat != 0;
      out.push_back(r);
      return;
    }
    case SDL_TEXTINPUT:
      // A character outside the basic plane arrives as two records, one for each surrogate.
      for (unsigned unit : Utf16Units(e.text.text)) {
        r.kind = VIS_INPUTREC_CHAR;
        r.character = unit;
        out.push_back(r);
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      r.kind = VIS_INPUTREC_MOUSEBUTTON;
      r.index = MouseButtonIndex(e.button.button);
      r.down = e.type == SDL_MOUSEBUTTONDOWN;
      if (r.index >= 0) out.push_back(r);
      return;
    case SDL_MOUSEMOTION:
      r.kind = VIS_INPUTREC_MOUSEMOTION;
      r.x = e.motion.xrel;
      r.y = e.motion.yrel;
      out.push_back(r);
      return;
    case SDL_MOUSEWHEEL:
      r.kind = VIS_INPUTREC_WHEEL;
      // 120 units make one wheel notch, as in Windows: y = -2 gives -240. A flipped wheel reports
      // the opposite sign, which is undone here.
      r.x = e.wheel.y * 120 * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
      out.push_back(r);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          r.kind = VIS_INPUTREC_FOCUS;
          r.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          r.kind = VIS_INPUTREC_SIZE;
          r.x = e.window.data1;
          r.y = e.window.data2;
          break;
        case SDL_WINDOWEVENT_CLOSE: r.kind = VIS_INPUTREC_CLOSE; break;
        default: return;
      }
      out.push_back(r);
      return;
    case SDL_QUIT:
      r.kind = VIS_INPUTREC_QUIT;
      out.push_back(r);
      return;
    case SDL_JOYAXISMOTION:
      r.kind = VIS_INPUTREC_JOYAXIS;
      r.device = DeviceOfJoystick(e.jaxis.which);
      r.index = e.jaxis.axis;
      // Shifts SDL's -32768 .. 32767 to 0 .. 65535, the range ControllerInfo states; the centre
      // becomes 32768.
      r.x = static_cast<int>(e.jaxis.value) + 32768;
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      r.kind = VIS_INPUTREC_JOYBUTTON;
      r.device = DeviceOfJoystick(e.jbutton.which);
      r.index = e.jbutton.button;
      r.down = e.type == SDL_JOYBUTTONDOWN;
      break;
    case SDL_JOYHATMOTION:
      r.kind = VIS_INPUTREC_JOYHAT;
      r.device = DeviceOfJoystick(e.jhat.which);
      r.index = e.jhat.hat;
      r.x = HatAngle(e.jhat.value);
      break;
    default: return;
  }
  // Only controller events get here; those of a joystick that was not opened have device -1 and
  // are dropped.
  if (r.device >= 0) out.push_back(r);
}

void AddObject(VisInputDeviceInfo_t& info, int type, int instance, const std::string& name, int lo, int hi) {
  VisInputObject_t object;
  object.type = type;
  object.instance = instance;
  object.name = name;
  object.rangeMin = lo;
  object.rangeMax = hi;
  info.objects.push_back(object);
}

VisInputDeviceInfo_t KeyboardInfo() {
  VisInputDeviceInfo_t info;
  info.id = VisInput_cl::kKeyboard;
  info.kind = VIS_INPUTDEVICE_KEYBOARD;
  info.name = "Keyboard";
  for (int i = 0; i < VisKeyTable_GetCount(); ++i) {
    const VisKeyEntry_t& key = VisKeyTable_GetEntry(i);
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key.scancode));
    // The instance is the scan code, the same number that Buffer records as the key's offset.
    AddObject(info, VIS_INPUTOBJ_KEY, key.diCode, name != nullptr && *name != '\0' ? name : "Key", 0, 0);
  }
  return info;
}

VisInputDeviceInfo_t MouseInfo() {
  VisInputDeviceInfo_t info;
  info.id = VisInput_cl::kMouse;
  info.kind = VIS_INPUTDEVICE_MOUSE;
  info.name = "Mouse";
  AddObject(info, VIS_INPUTOBJ_XAXIS, 0, "X-axis", 0, 0);
  AddObject(info, VIS_INPUTOBJ_YAXIS, 0, "Y-axis", 0, 0);
  AddObject(info, VIS_INPUTOBJ_ZAXIS, 0, "Wheel", 0, 0);
  for (int i = 0; i < 5; ++i) AddObject(info, VIS_INPUTOBJ_BUTTON, i, "Button " + std::to_string(i), 0, 0);
  return info;
}

// Lists the objects in the way JoystickData numbers them: six axes, then two sliders, so axis 6 is
// slider 0. Parts beyond 8 axes, 4 hats and 128 buttons are not listed.
VisInputDeviceInfo_t ControllerInfo(int id, SDL_Joystick* joystick) {
  static const int kAxes[6] = {VIS_INPUTOBJ_XAXIS,  VIS_INPUTOBJ_YAXIS,  VIS_INPUTOBJ_ZAXIS,
                               VIS_INPUTOBJ_RXAXIS, VIS_INPUTOBJ_RYAXIS, VIS_INPUTOBJ_RZAXIS};
  static const char* kAxisNames[6] = {"X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation"};
  VisInputDeviceInfo_t info;
  info.id = id;
  info.kind = VIS_INPUTDEVICE_CONTROLLER;
  const char* name = SDL_JoystickName(joystick);
  info.name = name != nullptr ? name : "Controller";
  info.forceFeedback = SDL_JoystickIsHaptic(joystick) == SDL_TRUE;
  const int axes = SDL_JoystickNumAxes(joystick);
  for (int i = 0; i < axes && i < 8; ++i) {
    if (i < 6)
      AddObject(info, kAxes[i], 0, kAxisNames[i], 0, 65535);
    else
      AddObject(info, VIS_INPUTOBJ_SLIDER, i - 6, "Slider", 0, 65535);
  }
  const int hats = SDL_JoystickNumHats(joystick);
  for (int i = 0; i < hats && i < 4; ++i) AddObject(info, VIS_INPUTOBJ_POV, i, "Hat", 0, 35999);
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int i = 0; i < buttons && i < 128; ++i)
    AddObject(info, VIS_INPUTOBJ_BUTTON, i, "Button " + std::to_string(i), 0, 0);
  return info;
}

// Can be called again at no cost once started. A failed start is retried at the next call.
bool StartControllers() {
  InputState& s = TheInputState();
  if (s.controllersStarted) return true;
  // Lets controllers report while the window is without focus; whether a device keeps its data
  // then is decided by OnFocus. Set before the subsystem starts.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  VisRouteSdlLog();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  s.controllersStarted = true;
  // Failure here is not fatal: the controllers work, only without force feedback.
  s.hapticStarted = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  return true;
}

}  // namespace

// Null for the keyboard, the mouse and an unknown number.
SDL_Joystick* VisInputGetJoystick(int device) {
  DeviceState* d = Device(device);
  return d != nullptr ? d->joystick : nullptr;
}

// Queues a record for the next Pump; nothing changes before that. For a key in the table the
// scancode decides, and both other codes are overwritten; otherwise the caller's codes stay.
void VisInput_cl::Inject(const VisInputRecord_t& record) {
  VisInputRecord_t r = record;
  if (r.kind == VIS_INPUTREC_KEY) {
    if (const VisKeyEntry_t* key = VisKeyTable_FindScancode(r.scancode)) {
      r.diCode = key->diCode;
      r.virtualKey = key->virtualKey;
    }
  }
  TheInputState().injected.push_back(r);
}

void VisInput_cl::InjectKey(int scancode, bool down, bool repeat) {
  VisInputRecord_t r;
  r.kind = VIS_INPUTREC_KEY;
  r.scancode = scancode;
  r.down = down;
  r.repeat = repeat;
  Inject(r);
}

// Uses the same conversion as typed text, so both give the same records.
void VisInput_cl::InjectText(const char* utf8) {
  for (unsigned unit : Utf16Units(utf8)) {
    VisInputRecord_t r;
    r.kind = VIS_INPUTREC_CHAR;
    r.character = unit;
    Inject(r);
  }
}

// Buttons count from 0 to 4: left, right, middle and the two side buttons. Process drops others.
void VisInput_cl::InjectMouseButton(int button, bool down) {
  VisInputRecord_t r;
  r.kind = VIS_INPUTREC_MOUSEBUTTON;
  r.index = button;
  r.down = down;
  Inject(r);
}

void VisInput_cl::InjectMouseMotion(int dx, int dy) {
  VisInputRecord_t r;
  r.kind = VIS_INPUTREC_MOUSEMOTION;
  r.x = dx;
  r.y = dy;
  Inject(r);
}

// The delta is passed on unscaled, so one notch is 120.
void VisInput_cl::InjectWheel(int delta) {
  VisInputRecord_t r;
  r.kind = VIS_INPUTREC_WHEEL;
  r.x = delta;
  Inject(r);
}

void VisInput_cl::InjectFocus(bool focused) {
  VisInputRecord_t r;
  r.kind = VIS_INPUTREC_FOCUS;
  r.down = focused;
  Inject(r);
}

// Returns to a focused window with nothing pressed or queued. Opened controllers, buffer sizes,
// foreground flags and the pointer modes stay, but devices must be acquired again.
void VisInput_cl::Reset() {
  InputState& s = TheInputState();
  s.injected.clear();
  for (DeviceState& d : s.devices) {
    d.data.clear();
    d.overflow = false;
    d.acquired = false;
  }
  for (bool& key : s.keys) key = false;
  s.keysDown = 0;
  for (bool& key : s.setKeys) key = false;
  for (bool& button : s.mouseButtons) button = false;
  s.focused = true;
  s.pointerX = s.pointerY = 0;
}

// Appends to windowRecords without clearing it.
void VisInput_cl::Pump(std::vector<VisInputRecord_t>& windowRecords) {
  std::vector<VisInputRecord_t> records;
  // Without SDL events, injected records still work.
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Counts the event even when Translate makes nothing of it.
      ++TheInputState().events;
      Translate(e, records);
    }
  }
  InputState& s = TheInputState();
  while (!s.injected.empty()) {
    ++s.events;
    records.push_back(s.injected.front());
    s.injected.pop_front();
  }
  // Processing comes after all gathering, with injected records behind SDL's.
  for (const VisInputRecord_t& r : records) Process(r, windowRecords);
}

unsigned long VisInput_cl::GetEventCount() { return TheInputState().events; }

// Returns at once when injected records wait, because SDL knows nothing of them and would sleep
// on.
void VisInput_cl::WaitForEvent(int milliseconds) {
  if (milliseconds <= 0) return;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0 && TheInputState().injected.empty()) {
    // With a null event SDL leaves what arrived in its queue, so the following Pump still gets it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    return;
  }
  if (TheInputState().injected.empty()) SDL_Delay(static_cast<Uint32>(milliseconds));
}

// Checks keys set by SetKeyDown, then mouse buttons, then the keyboard. The answer reflects the
// records processed so far, not the hardware at this moment.
bool VisInput_cl::IsKeyDown(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256) return false;
  const InputState& s = TheInputState();
  if (s.setKeys[virtualKey]) return true;
  for (int i = 0; i < 5; ++i)
    if (kMouseKeyCodes[i] == virtualKey && s.mouseButtons[i]) return true;
  if (s.keysDown == 0) return false;
  for (int i = 0; i < VisKeyTable_GetCount(); ++i) {
    const VisKeyEntry_t& key = VisKeyTable_GetEntry(i);
    if (!s.keys[key.diCode]) continue;
    // A key answers to its own code and to its generic one, so a question for a general modifier
    // need not name the side.
    if (key.virtualKey == virtualKey || VisKeyTable_GenericKey(key.virtualKey) == virtualKey) return true;
  }
  return false;
}

void VisInput_cl::SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) TheInputState().setKeys[virtualKey] = down;
}

bool VisInput_cl::IsWindowFocused() { return TheInputState().focused; }

// Builds the list anew but opens each controller only once. One already open is found by its
// instance and keeps its number, buffer and acquisition.
void VisInput_cl::EnumDevices(std::vector<VisInputDeviceInfo_t>& devices, bool controllers) {
  devices.clear();
  devices.push_back(KeyboardInfo());
  devices.push_back(MouseInfo());
  if (!controllers || !StartControllers()) return;
  InputState& s = TheInputState();
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
    int id = DeviceOfJoystick(instance);
    if (id < 0) {
      SDL_Joystick* joystick = SDL_JoystickOpen(i);
      // A controller that cannot be opened is left out and tried again at the next call.
      if (joystick == nullptr) continue;
      DeviceState d;
      d.kind = VIS_INPUTDEVICE_CONTROLLER;
      d.joystick = joystick;
      d.instance = SDL_JoystickInstanceID(joystick);
      // New devices go to the end, so existing numbers do not shift. An unplugged one keeps its
      // place until CloseControllers.
      s.devices.push_back(d);
      id = static_cast<int>(s.devices.size()) - 1;
    }
    devices.push_back(ControllerInfo(id, s.devices[id].joystick));
  }
}

// Ends every controller number; later ones start again at 2. Keyboard and mouse keep their state.
void VisInput_cl::CloseControllers() {
  // First, since the haptics depend on the joysticks closed below.
  VisHaptic_cl::CloseAll();
  InputState& s = TheInputState();
  for (DeviceState& d : s.devices) {
    if (d.joystick != nullptr) SDL_JoystickClose(d.joystick);
    d.joystick = nullptr;
  }
  s.devices.resize(2);
  // SDL counts starts of a subsystem, so only those made by StartControllers are taken back.
  if (s.hapticStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (s.controllersStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  s.hapticStarted = false;
  s.controllersStarted = false;
}

bool VisInput_cl::SetBufferSize(int device, int records) {
  DeviceState* d = Device(device);
  if (d == nullptr) return false;
  // Shrinking drops the newest records, as a full buffer does: five records cut to three keep the
  // oldest three. Overflow is not set for it.
  d->bufferSize = records > 0 ? records : 0;
  while (static_cast<int>(d->data.size()) > d->bufferSize) d->data.pop_back();
  return true;
}

void VisInput_cl::SetForeground(int device, bool foreground) {
  if (DeviceState* d = Device(device)) d->foreground = foreground;
}

// Fails for a foreground device while the window lacks the focus. Acquiring twice is harmless and
// keeps the buffered data.
bool VisInput_cl::Acquire(int device) {
  DeviceState* d = Device(device);
  if (d == nullptr) return false;
  if (d->foreground && !TheInputState().focused) return false;
  d->acquired = true;
  return true;
}

// Unread data is thrown away, so the next acquisition starts empty.
void VisInput_cl::Unacquire(int device) {
  DeviceState* d = Device(device);
  if (d == nullptr) return;
  d->acquired = false;
  d->data.clear();
  d->overflow = false;
}

bool VisInput_cl::IsAcquired(int device) {
  const DeviceState* d = Device(device);
  return d != nullptr && d->acquired;
}

// On entry count is the room in out, on return the number of records written, 0 on failure.
// Records are removed as they are delivered, oldest first.
int VisInput_cl::GetDeviceData(int device, VisInputData_t* out, int& count) {
  DeviceState* d = Device(device);
  const int wanted = count;
  count = 0;
  if (d == nullptr) return VIS_INPUT_NODEVICE;
  if (!d->acquired) return VIS_INPUT_NOTACQUIRED;
  while (count < wanted && !d->data.empty()) {
    out[count++] = d->data.front();
    d->data.pop_front();
  }
  // Overflow is reported once, together with records that are still valid; the caller should use
  // them and know that later ones are lost.
  const bool lost = d->overflow;
  d->overflow = false;
  return lost ? VIS_INPUT_BUFFEROVERFLOW : VIS_INPUT_OK;
}

// The wish is remembered without video too, but SDL is told only when video runs.
void VisInput_cl::SetRelativeMouseMode(bool relative) {
  TheInputState().relativeMouse = relative;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

bool VisInput_cl::IsRelativeMouseMode() { return TheInputState().relativeMouse; }

// SDL's position counts while one of its windows has the mouse; otherwise the stored one is given.
void VisInput_cl::GetPointerPosition(int& x, int& y) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetMouseFocus() != nullptr) {
    SDL_GetMouseState(&x, &y);
    return;
  }
  x = TheInputState().pointerX;
  y = TheInputState().pointerY;
}

// Only stores the position; the pointer on screen does not move.
void VisInput_cl::SetPointerPosition(int x, int y) {
  TheInputState().pointerX = x;
  TheInputState().pointerY = y;
}

void VisInput_cl::ShowPointer(bool show) {
  TheInputState().pointerShown = show;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool VisInput_cl::IsPointerShown() { return TheInputState().pointerShown; }

// Works on the window of the calling thread's current GL context, so it fails on a thread without
// one.
bool VisInput_cl::ClipPointerToWindow(int inset) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) return false;
  // Only a shown window with the focus: the window system refuses (and ends the program over) a
  // confinement to a window it has not placed yet; the focus's arrival acquires the mouse again.
  const Uint32 flags = SDL_GetWindowFlags(window);
  if ((flags & SDL_WINDOW_SHOWN) == 0 || (flags & SDL_WINDOW_MINIMIZED) != 0 || (flags & SDL_WINDOW_INPUT_FOCUS) == 0)
    return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width <= inset || height <= inset) return false;
  const SDL_Rect rect{inset, inset, width - inset, height - inset};
  return SDL_SetWindowMouseRect(window, &rect) == 0;
}

// A null rectangle lifts the confinement.
void VisInput_cl::UnclipPointer() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowMouseRect(window, nullptr);
}

// Does nothing without video or a current GL window; a null title clears the text.
void VisInput_cl::SetWindowTitle(const char* title) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowTitle(window, title != nullptr ? title : "");
}

void VisInput_cl::RaiseWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_RaiseWindow(window);
}
