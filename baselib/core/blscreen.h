#pragma once
// BLScreen: the main window of the program and the handlers its events reach
// (keys, characters, mouse buttons, the wheel, activation). The window itself
// comes from a window backend that the engine installs; without one (and
// always without a display) there is no window and the message pump is empty.
#include "baselib/core/singleton.h"

class BLScreen;
class ConfigVar;
class BLString;

// The window system behind the main window.
class BLScreenBackend {
 public:
  virtual ~BLScreenBackend() = default;
  // The size of a full-screen client area of the primary display.
  virtual void GetDisplaySize(int& width, int& height) = 0;
  // Creates the window, topmost, with the caption and client size. False when
  // it cannot be made.
  virtual bool CreateWindow(BLScreen& screen, const char* title, int width, int height) = 0;
  virtual void DestroyWindow() = 0;
  virtual void SetTitle(const char* title) = 0;
  // True: the topmost band; false: the bottom of the z-order.
  virtual void SetTopmost(bool topmost) = 0;
  // Delivers the waiting events to the screen's On... operations. False when
  // a quit message was among them.
  virtual bool PumpMessages(BLScreen& screen) = 0;
};

class BLScreen : public Singleton<BLScreen> {
 public:
  using CharHandler = void (*)(unsigned character);
  using KeyHandler = void (*)(int virtualKey, int pressed);
  using ActivateHandler = void (*)(int active);
  using MouseButtonHandler = void (*)(int button, int pressed);  // 0 left, 1 right, 2 middle
  using WheelHandler = void (*)(int delta);

  static constexpr int kKeyF4 = 0x73;
  static constexpr int kKeyF10 = 0x79;

  BLScreen();
  // Destroys the window.
  ~BLScreen() override;

  static BLScreen* GetExisting() { return sExisting; }
  // The backend of later windows; null: none. The caller keeps it alive.
  static void SetBackend(BLScreenBackend* backend);
  static BLScreenBackend* GetBackend();

  // Creates the window with the caption s_appname. False (with a debug
  // message) when there is no backend or the window cannot be made.
  bool Create();
  bool HasWindow() const { return mHasWindow; }
  void SetTitle(const char* title);
  void SetTopmost(bool topmost);
  bool IsTopmost() const { return mTopmost; }
  bool IsActive() const { return mActive; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }

  void SetCharHandler(CharHandler handler) { mCharHandler = handler; }
  void SetKeyHandler(KeyHandler handler) { mKeyHandler = handler; }
  void SetActivateHandler(ActivateHandler handler) { mActivateHandler = handler; }
  void SetMouseButtonHandler(MouseButtonHandler handler) { mMouseButtonHandler = handler; }
  void SetWheelHandler(WheelHandler handler) { mWheelHandler = handler; }

  // Delivers the waiting window events; false when a quit message came.
  bool PumpMessages();

  // The window's events, as the backend reports them.
  void OnSize(int width, int height);
  void OnActivate(bool active);
  // The window is not destroyed: the main loop ends after the frame.
  void OnClose();
  void OnMouseButton(int button, bool pressed);
  void OnKey(int virtualKey, bool pressed);
  // A system key went down; true when the backend's default processing is due
  // (keys without Alt other than F10, and Alt+F4, which closes the window).
  bool OnSystemKeyDown(int virtualKey, bool altHeld);
  void OnChar(unsigned character);
  void OnWheel(int delta);

  // Change handler of s_appname: sets the window's title.
  static bool OnAppNameChange(ConfigVar& var, int phase, const BLString& text);

 private:
  CharHandler mCharHandler = nullptr;
  KeyHandler mKeyHandler = nullptr;
  ActivateHandler mActivateHandler = nullptr;
  MouseButtonHandler mMouseButtonHandler = nullptr;
  WheelHandler mWheelHandler = nullptr;
  bool mHasWindow = false;
  int mWidth = 0;
  int mHeight = 0;
  bool mTopmost = false;
  bool mActive = true;
  static inline BLScreen* sExisting = nullptr;
};
