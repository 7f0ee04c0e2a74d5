// The desktop's input pass: the mouse state and the keyboard queue into input events.
#include <cstdlib>

#include "input/devicekeyboard.h"
#include "input/inputmanager.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xmenupopup.h"
#include "tools/xmousestate.h"

namespace {

constexpr int kVirtualKeyTab = 9;
constexpr int kVirtualKeyShift = 0x10;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyAlt = 0x12;
// More entries than the queue holds: a pass that consumes nothing cannot loop.
constexpr int kMaxRunsPerPass = 64;

// Without an input manager each key counts as up.
bool DesktopKeyDown(int virtualKey) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(virtualKey);
}

DeviceKeyboard* DesktopKeyboard() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr ? input->GetSystemKeyboard() : nullptr;
}

}  // namespace

void XDesktop::Update() {
  for (int run = 0; run < kMaxRunsPerPass; ++run) {
    // The mouse's motion of the frame counts once, however many queue entries the frame holds.
    RunInputPass(run == 0);
    DeviceKeyboard* keyboard = DesktopKeyboard();
    // Stopping while a simulated click is under way puts its press and its release into different
    // frames. Queued keys wait meanwhile, since a simulated run does not read the queue.
    if (mSimulatedStep != 0 || keyboard == nullptr || keyboard->QueueCount() == 0) break;
  }
  mPassTarget = mPassFocus = mPassParent = nullptr;
}

bool XDesktop::SendTo(XControl* control, const XEvent& event) {
  if (control == nullptr || !control->IsShown() || !control->IsActive()) return false;
  return control->HandleEvent(event);
}

void XDesktop::RunInputPass(bool readMouse) {
  XMouseState* mouse = XGUI::GetMouseState();
  if (readMouse && mouse != nullptr) mouse->Update();

  // Taken before the step advances, so the whole run agrees on whether it is simulated.
  const bool simulated = mSimulatedStep != 0;
  // Starting from the last wheel position means that a missing mouse produces no wheel event.
  int x = 0, y = 0, wheel = mLastWheel;
  bool left = false, right = false, middle = false;
  if (!simulated) {
    if (mouse != nullptr) {
      x = mouse->GetX();
      y = mouse->GetY();
      wheel = mouse->GetWheel();
      left = mouse->GetButton(0) != 0;
      right = mouse->GetButton(1) != 0;
      middle = mouse->GetButton(2) != 0;
    }
  } else {
    x = mSimulatedX;
    y = mSimulatedY;
    // Step 1 is the press and step 2 the release; the step then reaches 3 and is reset at the end
    // of the run.
    left = mSimulatedStep == 1;
    ++mSimulatedStep;
  }

  bool press = false, release = false, tab = false, typed = false;
  int key = 0;
  unsigned character = 0;
  if (!simulated) {
    DeviceKeyboard* keyboard = DesktopKeyboard();
    if (keyboard != nullptr && keyboard->QueueCount() > 0) {
      if (keyboard->QueueFrontIsChar()) {
        character = keyboard->PopChar();
        typed = true;
      } else {
        const uint32_t entry = keyboard->PopEntry();
        key = static_cast<int>(entry & 0xFFFFu);
        if ((entry & DeviceKeyboard::kKeyDownFlag) != 0) {
          press = true;
          // A hotkey is prepared on the press and fired on the release. For Ctrl+S, the press of S
          // replaces the code left by Ctrl, the release of S fires it, and the release of Ctrl
          // then finds 0.
          mPendingHotkey = key;
          if (DesktopKeyDown(kVirtualKeyShift)) mPendingHotkey |= XHK_SHIFT;
          if (DesktopKeyDown(kVirtualKeyControl)) mPendingHotkey |= XHK_CTRL;
          if (DesktopKeyDown(kVirtualKeyAlt)) mPendingHotkey |= XHK_ALT;
          tab = key == kVirtualKeyTab;
        } else if (entry != 0) {
          release = true;
          const int pending = mPendingHotkey;
          mPendingHotkey = 0;
          // Nothing fires while a button pressed on the desktop itself is held.
          if (pending != 0 && !mLeftHeld && !mRightHeld && !mMiddleHeld) FireHotkey(pending);
        }
      }
    }
  }

  // Looked up after the hotkey has run, so windows it opened or closed are already taken into
  // account.
  mPassTarget = mCapture != nullptr ? mCapture : HitTest(static_cast<float>(x), static_cast<float>(y));
  // Between presses the mouse belongs to what lies under the cursor; a press keeps its owner.
  if (!simulated && !mLeft && !mRight && !mMiddle) mHoldsMouse = mPassTarget != nullptr && mPassTarget != this;

  if (tab && mFocus != nullptr) {
    XContainer* parent = mFocus->GetParent();
    if (parent == nullptr) return;
    XControl* next = parent->NextFocusable(mFocus);
    if (next != nullptr) {
      // Raising the parent also focuses it, so the focus must move to the next control afterwards.
      BringToFront(parent);
      SetFocus(next);
    }
    // The mouse is not delivered in this run. The stored button states stay unchanged too, so a
    // press made meanwhile is noticed by the next run.
    return;
  }

  if (press || release || typed) DeliverKeys(press, release, key, typed, character);
  DeliverMouse(mPassTarget, left, right, middle, x, y, wheel, simulated);

  if (mSimulatedStep >= 3) {
    mSimulatedStep = 0;
    mSimulatedX = mSimulatedY = 0;
  }
}

void XDesktop::DeliverKeys(bool press, bool release, int key, bool typed, unsigned character) {
  if (mFocus == nullptr || !mFocus->IsShown()) return;
  // Kept in members, not locals, so that OnControlDestroyed can clear them while a handler runs;
  // hence the null tests between the calls.
  mPassFocus = mFocus;
  mPassParent = mFocus->GetParent();
  XControl* desktop = this;
  if (press) {
    const XEvent event = XEvent::Ints(XIN_KEY_DOWN, this, key, 0);
    bool used = mPassFocus->HandleEvent(event);
    // Remembers whether the desktop was already asked as focus or parent, so its listener does not
    // get the same key twice.
    bool desktopAsked = mPassFocus == desktop;
    if (!used && mPassParent != nullptr) {
      used = mPassParent->HandleEvent(event);
      desktopAsked = desktopAsked || mPassParent == desktop;
    }
    if (!used)
      if (XMenuPopup* popup = FirstPopup()) used = popup->HandleEvent(event);
    if (!used && !desktopAsked) HandleEvent(event);
  } else if (release) {
    const XEvent event = XEvent::Ints(XIN_KEY_UP, this, key, 0);
    if (!mPassFocus->HandleEvent(event) && mPassParent != nullptr) mPassParent->HandleEvent(event);
  } else if (typed && character >= 32 && character <= 127) {
    const XEvent event = XEvent::Ints(XIN_CHAR, this, static_cast<int>(character), 0);
    bool used = false;
    // Characters go to the parent first and then to the focus, the reverse of key presses.
    if (mPassParent != nullptr) {
      used = mPassParent->HandleEvent(event);
      if (!used && mPassFocus != nullptr) used = mPassFocus->HandleEvent(event);
    } else {
      used = mPassFocus->HandleEvent(event);
    }
    // A character that was used cancels the pending hotkey, so typing into a control does not fire
    // one on the release.
    if (used) mPendingHotkey = 0;
  }
  mPassFocus = mPassParent = nullptr;
}

void XDesktop::DeliverMouse(XControl* target, bool left, bool right, bool middle, int x, int y, int wheel,
                            bool simulated) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (!simulated) {
    // The previous states count as well, so the run that releases a button still goes to the
    // control where the drag began.
    const bool anyDown = left || right || middle || mLeft || mRight || mMiddle;
    if (mPassTarget != mHover) {
      if (anyDown) {
        // A drag keeps sending to the control where it began.
        if (mHover != nullptr) mPassTarget = mHover;
      } else {
        if (mHover != nullptr) mHover->HandleEvent(XEvent::Floats(XIN_MOUSE_LEAVE, this, fx, fy));
        // The leave handler may have changed the windows, so the point is tested again; if the old
        // hover control is found there, it stays the target.
        XControl* again = HitTest(fx, fy);
        if (again != nullptr && again == mHover) {
          mPassTarget = mHover;
        } else {
          SendTo(mPassTarget, XEvent::Floats(XIN_MOUSE_ENTER, this, fx, fy));
          mHover = mPassTarget;
        }
      }
    }
    if (mPassTarget != nullptr && mPassTarget == mHover && (x != mLastMouseX || y != mLastMouseY))
      SendTo(mPassTarget, XEvent::Floats(XIN_MOUSE_MOVE, this, fx, fy));
    // Carries the new position and the change: from 120 to 240 sends 240 and 120.
    if (wheel != mLastWheel) SendTo(mPassTarget, XEvent::Ints(XIN_WHEEL, this, wheel, wheel - mLastWheel));
    mLastMouseX = x;
    mLastMouseY = y;
    mLastWheel = wheel;
  }
  (void)target;

  if (left && !mLeft) {
    // With no popup open, the window is raised and focused before it receives the press.
    if (mPopup == nullptr) BringToFront(mPassTarget);
    XMenuPopup* popup = FirstPopup();
    if (popup != nullptr && mPassTarget != mPopup && popup->Classify(mPassTarget) == 0) {
      ClosePopupChain();
      BringToFront(mPassTarget);
    }
    LeftPress(x, y);
  } else if (!left && mLeft) {
    // Whether the target takes the release is decided before the menus close (which hides it).
    const bool deliverable = mPassTarget != nullptr && mPassTarget->IsShown() && mPassTarget->IsActive();
    XMenuPopup* popup = FirstPopup();
    if (popup != nullptr && popup->Classify(mPassTarget) == 2) {
      ClosePopupChain();
      if (mSavedFocus != nullptr) {
        XControl* saved = mSavedFocus;
        // Cleared before the focus moves, so one saved focus is restored only once.
        mSavedFocus = nullptr;
        SetFocus(saved);
      } else if (mPreviousFocus != nullptr) {
        XControl* previous = mPreviousFocus;
        SetFocus(previous);
        // Cleared after SetFocus, which has just stored the focus being left as the previous one.
        mPreviousFocus = nullptr;
      }
    }
    // Sent directly, because SendTo would refuse a menu control that closing the chain has just
    // hidden. The pointer is tested again in case it was destroyed.
    if (deliverable && mPassTarget != nullptr) mPassTarget->HandleEvent(XEvent::Floats(XIN_LEFT_UP, this, fx, fy));
  }
  if (right != mRight) SendTo(mPassTarget, XEvent::Floats(right ? XIN_RIGHT_DOWN : XIN_RIGHT_UP, this, fx, fy));
  if (middle != mMiddle) SendTo(mPassTarget, XEvent::Floats(middle ? XIN_MIDDLE_DOWN : XIN_MIDDLE_UP, this, fx, fy));
  // Stored last, since the comparisons above find presses and releases by the difference from the
  // previous run.
  mLeft = left;
  mRight = right;
  mMiddle = middle;
}

void XDesktop::LeftPress(int x, int y) {
  const uint32_t now = XGUI::GetTickCount();
  const uint32_t interval = XGUI::GetDoubleClickTime();
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  XControl* target = mPassTarget;
  // A double click needs the same control, the interval and less than 5 pixels on both axes: after
  // 100,100 a press at 104,97 counts, one at 105,100 does not.
  if (target != nullptr && now - mLastClickTime < interval && target == mLastClickControl &&
      std::abs(x - mLastClickX) < 5 && std::abs(y - mLastClickY) < 5) {
    if (SendTo(target, XEvent::Floats(XIN_DOUBLE_CLICK, this, fx, fy))) {
      mLastClickTime = now - interval;  // a third press starts afresh
    } else {
      // A double click that nobody takes becomes an ordinary press. It uses mPassTarget, which is
      // null if the handler destroyed the control.
      SendTo(mPassTarget, XEvent::Floats(XIN_LEFT_DOWN, this, fx, fy));
    }
  } else {
    mLastClickControl = target;
    mLastClickTime = now;
    SendTo(target, XEvent::Floats(XIN_LEFT_DOWN, this, fx, fy));
  }
  mLastClickX = x;
  mLastClickY = y;
}

void XDesktop::FireHotkey(int code) {
  const XEvent event = XEvent::Ints(XIN_HOTKEY, this, code, 0);
  bool used = false;
  // The focused window comes first; with the focus on the desktop there is none, and the search
  // starts at the menu bar.
  if (XControl* window = TopLevelOf(mFocus)) used = window->HandleEvent(event);
  // An open modal window keeps hotkeys from the menu bar.
  if (!used && mModals.empty() && mMenuBar != nullptr) used = mMenuBar->HandleEvent(event);
  if (!used && (code & (XHK_CTRL | XHK_ALT)) != 0) {
    // Every visible window hears it; a window that goes away on the way is skipped.
    std::vector<XControl*> windows;
    for (XControl* child : mChildren)
      if (child != nullptr && child->IsVisible()) windows.push_back(child);
    // The copy is walked because handlers may change the child list; IndexOf only looks the
    // pointer up, so a window that has left the list is not called.
    for (XControl* window : windows)
      if (IndexOf(window) >= 0) window->HandleEvent(event);
  }
}
