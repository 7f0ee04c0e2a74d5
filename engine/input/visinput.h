#pragma once
// The window's event side: one pump over the window system's event queue that hands the
// window's records to the caller and fills the buffers of the input devices (the system
// keyboard, the system mouse and, on request, the game controllers), as DirectInput's buffered
// data. Without a window (and in tests) only injected records arrive. The key state behind
// IsKeyDown, the mouse pointer's mode, show state and clip rectangle are here too.
#include <vector>

#include "engine/input/visinputdevice.h"
#include "engine/input/visinputrecord.h"

// Results of GetDeviceData.
enum VisInputResult_e {
  VIS_INPUT_OK = 0,
  VIS_INPUT_BUFFEROVERFLOW = 1,  // data was lost; the records read are valid
  VIS_INPUT_NOTACQUIRED = -1,
  VIS_INPUT_NODEVICE = -2,
};

class VisInput_cl {
 public:
  // Device ids of the two devices that always exist.
  static constexpr int kKeyboard = 0;
  static constexpr int kMouse = 1;

  // Queues a record as if the window system had reported it; the next Pump hands it out.
  // Key records are completed from the key table by their scancode.
  static void Inject(const VisInputRecord_t& record);
  static void InjectKey(int scancode, bool down, bool repeat = false);
  // Each UTF-16 unit of the UTF-8 text as a character record.
  static void InjectText(const char* utf8);
  static void InjectMouseButton(int button, bool down);
  static void InjectMouseMotion(int dx, int dy);
  static void InjectWheel(int delta);
  static void InjectFocus(bool focused);
  // Drops the queued records, the device buffers and the key state (tests).
  static void Reset();

  // Takes every waiting event: device records go to the acquired devices' buffers, window
  // records are appended to windowRecords. Backspace, Tab, Enter and Escape also give their
  // character record; key repeats reach the window records only.
  static void Pump(std::vector<VisInputRecord_t>& windowRecords);
  // How many events Pump has taken so far (every window-system event, also those that give no
  // record, and every injected record).
  static unsigned long GetEventCount();
  // Waits until the window system has an event for Pump or the milliseconds have passed; without
  // a window it sleeps them (not at all while an injected record waits).
  static void WaitForEvent(int milliseconds);

  // The state of a Windows key code as the last pump left it, or as SetKeyDown set it: 0x10 to
  // 0x12 answer for either side, 1, 2, 4, 5 and 6 for the mouse buttons.
  static bool IsKeyDown(int virtualKey);
  static void SetKeyDown(int virtualKey, bool down);
  static bool IsWindowFocused();

  // The keyboard and the mouse, and with controllers every attached game controller (which
  // starts the controller and haptic subsystems). Ids are stable for the run.
  static void EnumDevices(std::vector<VisInputDeviceInfo_t>& devices, bool controllers);
  // Closes the controllers and their haptics.
  static void CloseControllers();
  // How many records the device buffers (0: none are kept). False for an unknown device.
  static bool SetBufferSize(int device, int records);
  // A foreground device loses its acquisition when the window loses the focus and cannot be
  // acquired while the window is not focused.
  static void SetForeground(int device, bool foreground);
  static bool Acquire(int device);
  // Drops the device's buffered data.
  static void Unacquire(int device);
  static bool IsAcquired(int device);
  // Moves up to count records into out (count receives the number moved).
  static int GetDeviceData(int device, VisInputData_t* out, int& count);

  // Relative mode: the pointer is hidden and motion has no bounds.
  static void SetRelativeMouseMode(bool relative);
  static bool IsRelativeMouseMode();
  // The pointer's position in the window's client area (pixels); without a window the one that
  // SetPointerPosition gave (tests).
  static void GetPointerPosition(int& x, int& y);
  static void SetPointerPosition(int x, int y);
  static void ShowPointer(bool show);
  static bool IsPointerShown();
  // Keeps the pointer within the window's client area less inset pixels at the left and the
  // top; false without a window.
  static bool ClipPointerToWindow(int inset);
  static void UnclipPointer();
  // The caption of the engine's window; nothing without one.
  static void SetWindowTitle(const char* title);
  // Raises the window and gives it the keyboard focus; nothing without a window.
  static void RaiseWindow();
};
