#pragma once
// XDesktop: the root of the tool windows, covering the screen. Every tool window, dialog window
// and the tool menu bar is its child. Once per frame its input pass reads the mouse state and
// one entry of the keyboard queue at a time and turns them into input events for the control
// under the cursor or with the focus; what no window takes becomes notifications for the
// desktop's listener (the 3-D view). It keeps the focus, the hover control, the capture, the
// stack of modal windows, the chain of open popups, the simulated click and the three fonts.
#include <cstdint>
#include <vector>

#include "tools/xcontainer.h"

class XFont;
class XImage;
class XMenuPopup;

class XDesktop : public XContainer {
 public:
  static constexpr const char* kNormalFontFile = "base:/Fonts/Tahoma 11.xff";
  static constexpr const char* kBoldFontFile = "base:/Fonts/Tahoma 11 bold.xff";
  static constexpr const char* kFixedFontFile = "base:/Fonts/Lucida Console 11.xff";
  static constexpr const char* kCursorFile = "base:/UI/mouse0.tga";
  // The fade-in after each showing, in milliseconds.
  static constexpr uint32_t kFadeInMilliseconds = 255;

  XDesktop();
  ~XDesktop() override;

  // Showing starts the fade-in; nothing happens when the state does not change.
  void Show(bool shown) override;
  void Draw() override;
  // What reaches no window: presses, releases, drags, the wheel and keys become notifications
  // for the listener; false without one.
  bool HandleEvent(const XEvent& event) override;
  // The popup chain first, then the top modal window, then the windows.
  XControl* HitTest(float x, float y) override;
  // A shown child is brought to the front.
  XControl* AddChild(XControl* control) override;
  // The child also leaves the modal list.
  void RemoveChild(XControl* control) override;
  // The screen's size, the mouse clip reset, then every child, last first.
  void OnScreenResize() override;

  // XEV_FRAME to the listener.
  void SendFrameEvent();
  void Render() { Draw(); }
  // The input pass of the frame.
  void Update();

  // The popup chain: the first popup (an open menu), each naming its child popup.
  void OpenPopup(XControl* popup);
  void ClosePopup(XControl* popup);
  XControl* GetPopup() const { return mPopup; }
  // The window on top: the last non-empty child.
  XControl* GetTopChild() const;
  // Loads an alternative cursor image, kept only when it loaded; the standard one is drawn.
  bool SetCursorImage(const char* file);
  XImage* GetAlternativeCursor() const { return mAlternativeCursor; }

  void SetCapture(XControl* control) { mCapture = control; }
  void ReleaseCapture() { mCapture = nullptr; }
  XControl* GetCapture() const { return mCapture; }
  // The focus changes without a notification.
  void SetFocus(XControl* control);
  XControl* GetFocus() const { return mFocus; }
  XControl* GetPreviousFocus() const { return mPreviousFocus; }
  XControl* GetHover() const { return mHover; }
  // Focuses the control (with XEV_ACTIVATED) and raises its top-level window.
  void BringToFront(XControl* control);
  // Drops every reference to a control that is hidden or destroyed.
  void ForgetControl(XControl* control);
  // A control's destructor: forgotten, and no event of the running pass reaches it any more.
  void OnControlDestroyed(XControl* control);
  // The window becomes a child on top and the only one that takes the mouse.
  void AddModal(XControl* window);
  void RemoveModal(XControl* window);
  const std::vector<XControl*>& GetModals() const { return mModals; }
  // A left click at the position over the next two passes.
  void SimulateClick(int x, int y);
  void SaveFocus() { mSavedFocus = mFocus; }
  void SetSavedFocus(XControl* control) { mSavedFocus = control; }
  XControl* GetSavedFocus() const { return mSavedFocus; }
  void ClearSavedFocus() { mSavedFocus = nullptr; }

  XFont* GetNormalFont() const { return mNormalFont; }
  XFont* GetBoldFont() const { return mBoldFont; }
  XFont* GetFixedFont() const { return mFixedFont; }
  XImage* GetCursorImage() const { return mCursor; }
  // The tick count of the last showing; 0 while no fade-in runs.
  uint32_t GetShowTime() const { return mShowTime; }
  // The hotkey code pending since the last key press (0: none).
  int GetPendingHotkey() const { return mPendingHotkey; }
  // Whether the mouse belongs to the tool windows: the cursor lies on one of them (a window, a
  // menu, the menu bar) or a press that began on one is still held. The game's screens leave
  // such a mouse alone.
  bool HoldsMouse() const { return IsShown() && mHoldsMouse; }

  // The top-level window (direct child of the desktop) that holds the control; null for none.
  XControl* TopLevelOf(XControl* control) const;

 private:
  // One run of the pass over one keyboard entry; false when the pass ended early.
  void RunInputPass(bool readMouse);
  void DeliverKeys(bool press, bool release, int key, bool typed, unsigned character);
  void DeliverMouse(XControl* target, bool left, bool right, bool middle, int x, int y, int wheel, bool simulated);
  // The event to the control when it is shown and active; false otherwise.
  bool SendTo(XControl* control, const XEvent& event);
  void LeftPress(int x, int y);
  void FireHotkey(int code);
  void ClosePopupChain();
  XMenuPopup* FirstPopup() const;

  int mLastMouseX = 0, mLastMouseY = 0;
  int mLastWheel = 0;
  int mLastClickX = 0, mLastClickY = 0;
  uint32_t mLastClickTime = 0;
  XControl* mLastClickControl = nullptr;
  XControl* mHover = nullptr;
  XControl* mFocus = nullptr;
  XControl* mPreviousFocus = nullptr;
  XControl* mCapture = nullptr;
  std::vector<XControl*> mModals;
  bool mLeft = false, mRight = false, mMiddle = false;
  XFont* mNormalFont = nullptr;
  XFont* mBoldFont = nullptr;
  XFont* mFixedFont = nullptr;
  XImage* mCursor = nullptr;
  XImage* mAlternativeCursor = nullptr;
  XControl* mPopup = nullptr;
  bool mLeftHeld = false, mRightHeld = false, mMiddleHeld = false;
  uint32_t mShowTime = 0;
  int mSimulatedStep = 0;
  int mSimulatedX = 0, mSimulatedY = 0;
  XControl* mSavedFocus = nullptr;
  int mPendingHotkey = 0;
  bool mHoldsMouse = false;
  // The controls of the running pass, cleared when they are forgotten on the way.
  XControl* mPassTarget = nullptr;
  XControl* mPassFocus = nullptr;
  XControl* mPassParent = nullptr;
};
