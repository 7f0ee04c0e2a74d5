/*
 * Holds the desktop's own state: its resources, its drawing, the order of its windows, and the
 * focus, popup and modal bookkeeping. The child list doubles as the stacking order, so the last
 * non-empty slot is the front window and raising one means moving it within the list. The input
 * pass asks HitTest for a target and falls back on HandleEvent here, whose held-button flags also
 * decide when moves become drags. Focus, hover, capture and the rest are plain pointers to
 * controls, so a control that is hidden or destroyed must go through ForgetControl or
 * OnControlDestroyed before they are used again.
 */
#include "tools/xdesktop.h"

#include <algorithm>
#include <new>

#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/ximage.h"
#include "tools/xmenupopup.h"
#include "tools/xmousestate.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

XDesktop::XDesktop()
    : XContainer(
          XRect(0.0f, 0.0f, static_cast<float>(XGUI::GetScreenWidth()), static_cast<float>(XGUI::GetScreenHeight()))) {
  if (XMouseState* mouse = XGUI::GetMouseState()) mouse->ResetClipRect();
  // A failed allocation leaves a null pointer instead of throwing, which is why each load below is
  // guarded.
  mNormalFont = new (std::nothrow) XFont();
  mBoldFont = new (std::nothrow) XFont();
  mFixedFont = new (std::nothrow) XFont();
  mCursor = new (std::nothrow) XImage();
  mColour = GetStyleEntry(kStyleDesktop);
  mTextColour = 0xff000000u;
  if (mCursor != nullptr) mCursor->Load(kCursorFile);
  if (mNormalFont != nullptr) mNormalFont->Load(kNormalFontFile);
  if (mBoldFont != nullptr) mBoldFont->Load(kBoldFontFile);
  if (mFixedFont != nullptr) mFixedFont->Load(kFixedFontFile);
  // The desktop starts as its own focus, so keys have a receiver before any window exists.
  mFocus = this;
}

XDesktop::~XDesktop() {
  delete mAlternativeCursor;
  mAlternativeCursor = nullptr;
  // The windows go first, while the fonts they measure with still exist.
  for (XControl*& child : mChildren) {
    // The pointer is copied because the inner loop empties this very slot. All slots naming the
    // child are emptied before the delete, so a child listed twice is deleted once and a walk over
    // the list during its destructor does not meet it.
    XControl* c = child;
    if (c == nullptr) continue;
    for (XControl*& other : mChildren)
      if (other == c) other = nullptr;
    c->SetParent(nullptr);
    if (c->GetListener() == static_cast<XListener*>(this)) c->SetListener(nullptr);
    delete c;
  }
  mModals.clear();
  mPopup = nullptr;
  delete mNormalFont;
  delete mBoldFont;
  delete mFixedFont;
  delete mCursor;
  mNormalFont = mBoldFont = mFixedFont = nullptr;
  mCursor = nullptr;
}

void XDesktop::Show(bool shown) {
  if (shown == mVisible) return;
  if (shown) {
    const uint32_t now = XGUI::GetTickCount();
    // Zero means that no fade runs, so a tick count of 0 is stored as 1.
    mShowTime = now != 0 ? now : 1;
  } else {
    mShowTime = 0;
    mHoldsMouse = false;
  }
  XContainer::Show(shown);
}

void XDesktop::Draw() {
  if (!IsShown()) return;
  XSkin* skin = XGUI::GetSkin();
  // The skin's alpha is shared state: it is saved here and put back at the end, so the fade
  // affects only this drawing.
  const int alpha = skin != nullptr ? skin->GetAlpha() : 255;
  if (mShowTime != 0 && skin != nullptr) {
    // Unsigned subtraction stays right when the tick counter wraps: shown at 0xFFFFFFF0 and drawn
    // at 0x10 gives 32 elapsed milliseconds.
    const uint32_t t = XGUI::GetTickCount() - mShowTime;
    if (t > kFadeInMilliseconds) {
      skin->SetAlpha(255);
      mShowTime = 0;
    } else {
      // The elapsed milliseconds serve directly as alpha: 100 ms gives 100 and 255 ms gives 255.
      // This works because the fade length equals the highest alpha; changing the length needs a
      // scale here.
      skin->SetAlpha(static_cast<int>(t));
    }
  }
  if (skin != nullptr) skin->FillGradient(mRect, 0, mColour, 1);
  DrawChildren();
  // Popups come after the windows to lie above them, and each parent before its child popup.
  for (XMenuPopup* p = FirstPopup(); p != nullptr; p = p->GetChildPopup()) {
    p->Draw();
    if (p->IsHighlighted() && skin != nullptr) skin->DrawFocusFrame(p->GetBounds(), 6);
  }
  if (mCursor != nullptr) {
    XMouseState* mouse = XGUI::GetMouseState();
    const float x = mouse != nullptr ? static_cast<float>(mouse->GetX()) : 0.0f;
    const float y = mouse != nullptr ? static_cast<float>(mouse->GetY()) : 0.0f;
    // The faded tint is set for this one draw and then taken back; left in place, the next frame
    // would apply the alpha to an already faded colour.
    const uint32_t tint = mCursor->GetColor();
    if (skin != nullptr) mCursor->SetColor(skin->ApplyAlpha(tint));
    mCursor->Draw(x, y, 1.0f, 1.0f);
    mCursor->SetColor(tint);
  }
  if (skin != nullptr) skin->SetAlpha(alpha);
}

bool XDesktop::HandleEvent(const XEvent& event) {
  // Without a listener the held flags stay as they are, so no drag can start.
  if (mListener == nullptr) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XIN_LEFT_DOWN:
      mLeftHeld = true;
      NotifyFloats(XEV_CLICK, x, y);
      return true;
    case XIN_RIGHT_DOWN:
      mRightHeld = true;
      NotifyFloats(XEV_RIGHT_CLICK, x, y);
      return true;
    case XIN_MIDDLE_DOWN:
      mMiddleHeld = true;
      NotifyFloats(XEV_MIDDLE_CLICK, x, y);
      return true;
    case XIN_LEFT_UP:
      mLeftHeld = false;
      NotifyFloats(XEV_LEFT_UP, x, y);
      return false;
    case XIN_RIGHT_UP:
      mRightHeld = false;
      NotifyFloats(XEV_RIGHT_UP, x, y);
      return false;
    case XIN_MIDDLE_UP:
      mMiddleHeld = false;
      NotifyFloats(XEV_MIDDLE_UP, x, y);
      return false;
    case XIN_MOUSE_LEAVE:
      mLeftHeld = false;
      mRightHeld = false;
      return false;
    case XIN_MOUSE_MOVE:
      // One drag is reported per move, left before right before middle; a move with no button held
      // is left unhandled.
      if (mLeftHeld) {
        NotifyFloats(XEV_DRAG_LEFT, x, y);
      } else if (mRightHeld) {
        NotifyFloats(XEV_DRAG_RIGHT, x, y);
      } else if (mMiddleHeld) {
        NotifyFloats(XEV_DRAG_MIDDLE, x, y);
      } else {
        return false;
      }
      return true;
    case XIN_WHEEL: NotifyInts(XEV_WHEEL, event.GetInt(), event.GetInt2()); return true;
    case XIN_KEY_DOWN: return NotifyInts(XEV_KEY_DOWN, event.GetInt(), 0);
    case XIN_KEY_UP: return NotifyInts(XEV_KEY_UP, event.GetInt(), 0);
    default: return false;
  }
}

// Null also when the open popup is not a menu popup; the chain walks then skip it although mPopup
// is still set.
XMenuPopup* XDesktop::FirstPopup() const { return dynamic_cast<XMenuPopup*>(mPopup); }

XControl* XDesktop::HitTest(float x, float y) {
  if (!mRect.Contains(x, y)) return nullptr;
  for (XMenuPopup* p = FirstPopup(); p != nullptr; p = p->GetChildPopup())
    if (p->GetRect().Contains(x, y)) return p->HitTest(x, y);
  if (!mModals.empty()) {
    XControl* top = mModals.back();
    XControl* hit = top->HitTest(x, y);
    // A point beside the top modal window still yields that window, which keeps the mouse from
    // everything beneath it. Popups were tested earlier, so a menu opened from a modal window
    // stays reachable.
    return hit != nullptr ? hit : top;
  }
  return XContainer::HitTest(x, y);
}

XControl* XDesktop::AddChild(XControl* control) {
  if (XContainer::AddChild(control) == nullptr) return nullptr;
  if (control->IsVisible()) BringToFront(control);
  return control;
}

void XDesktop::RemoveChild(XControl* control) {
  XContainer::RemoveChild(control);
  RemoveModal(control);
}

void XDesktop::OnScreenResize() {
  SetSize(static_cast<float>(XGUI::GetScreenWidth()), static_cast<float>(XGUI::GetScreenHeight()));
  if (XMouseState* mouse = XGUI::GetMouseState()) mouse->ResetClipRect();
  XContainer::OnScreenResize();
}

void XDesktop::SendFrameEvent() { NotifyInts(XEV_FRAME, 0, 0); }

void XDesktop::OpenPopup(XControl* popup) {
  // Reopening the same popup skips the hiding, so it does not flicker through a hidden state.
  if (mPopup != nullptr && mPopup != popup) mPopup->Show(false);
  mPopup = popup;
  if (popup != nullptr) popup->Show(true);
}

void XDesktop::ClosePopup(XControl* popup) {
  if (popup == nullptr) return;
  popup->Show(false);
  if (mPopup == popup) mPopup = nullptr;
}

void XDesktop::ClosePopupChain() {
  if (mPopup != nullptr) ClosePopup(mPopup);
}

XControl* XDesktop::GetTopChild() const {
  for (size_t i = mChildren.size(); i-- > 0;)
    if (mChildren[i] != nullptr) return mChildren[i];
  return nullptr;
}

bool XDesktop::SetCursorImage(const char* file) {
  // The former image goes before the new one is tried, so a failed load leaves no alternative
  // cursor at all.
  delete mAlternativeCursor;
  mAlternativeCursor = new (std::nothrow) XImage();
  if (mAlternativeCursor != nullptr && mAlternativeCursor->Load(file)) return true;
  delete mAlternativeCursor;
  mAlternativeCursor = nullptr;
  return false;
}

void XDesktop::SetFocus(XControl* control) {
  if (mFocus != nullptr) mFocus->SetFocused(false);
  mPreviousFocus = mFocus;
  mFocus = control;
  if (control != nullptr) control->SetFocused(true);
}

XControl* XDesktop::TopLevelOf(XControl* control) const {
  if (control == nullptr || control == this) return nullptr;
  // Climbs the parents until one hangs directly on the desktop; a control outside the tree runs
  // out of parents and gives null.
  XControl* c = control;
  while (c != nullptr && c->GetParent() != this) c = c->GetParent();
  return c;
}

void XDesktop::BringToFront(XControl* control) {
  if (control == nullptr) return;
  if (control != mFocus) {
    if (mFocus != nullptr) mFocus->SetFocused(false);
    mPreviousFocus = mFocus;
    control->SetFocused(true);
    mFocus = control;
    if (XListener* listener = control->GetListener()) listener->OnEvent(XEvent::Ints(XEV_ACTIVATED, control, 0, 0));
    // The listener may have hidden or destroyed the control, so it is compared by address and not
    // touched again.
    if (mFocus != control) return;  // forgotten by the listener
  }
  XControl* window = TopLevelOf(control);
  const int index = IndexOf(window);
  if (index < 0) return;
  XControl* front = GetTopChild();
  // Trailing empty slots are passed over. With A, B, C and an empty slot, raising A finds last =
  // 2, shifts B and C down and gives B, C, A, empty; the others keep their order.
  int last = static_cast<int>(mChildren.size()) - 1;
  while (last > index && mChildren[static_cast<size_t>(last)] == nullptr) --last;
  for (int i = index; i < last; ++i) mChildren[static_cast<size_t>(i)] = mChildren[static_cast<size_t>(i) + 1];
  mChildren[static_cast<size_t>(last)] = window;
  // Only the focused flags of the windows change here; mFocus stays on the control inside. When
  // the window was already in front, the flag is cleared and then set again.
  if (front != nullptr) front->SetFocused(false);
  window->SetFocused(true);
  if (XListener* listener = window->GetListener()) listener->OnEvent(XEvent::Ints(XEV_ACTIVATED, window, 0, 0));
}

void XDesktop::ForgetControl(XControl* control) {
  if (control == nullptr) return;
  if (mHover == control) mHover = nullptr;
  if (mPreviousFocus == control) mPreviousFocus = nullptr;
  if (mCapture == control) mCapture = nullptr;
  if (mPopup == control) mPopup = nullptr;
  if (mSavedFocus == control) mSavedFocus = nullptr;
  if (mLastClickControl == control) mLastClickControl = nullptr;
  RemoveModal(control);
  // A hidden window takes the focus of its controls with it: keys would go nowhere otherwise.
  bool holdsFocus = false;
  // Climbing from the focus to the root also catches a focus that lies deep inside the control.
  for (const XControl* c = mFocus; c != nullptr && !holdsFocus; c = c->GetParent()) holdsFocus = c == control;
  if (!holdsFocus) return;
  if (mFocus != control) mFocus->SetFocused(false);

  // The focus goes to the front window still shown, else to the desktop.
  XControl* fallback = this;
  for (size_t i = mChildren.size(); i-- > 0;)
    if (mChildren[i] != nullptr && mChildren[i] != control && mChildren[i]->IsShown()) {
      fallback = mChildren[i];
      break;
    }
  XControl* window = TopLevelOf(control);
  // A control within a visible, unfocused window hands the focus to that window; a top-level
  // window is its own TopLevelOf and so takes the fallback.
  if (window != nullptr && window != control && window->IsVisible() && !window->IsFocused())
    SetFocus(window);
  else
    SetFocus(fallback);
  // SetFocus has just recorded the old focus as the previous one, which would bring the forgotten
  // control back.
  if (mPreviousFocus == control) mPreviousFocus = nullptr;
}

void XDesktop::OnControlDestroyed(XControl* control) {
  ForgetControl(control);
  // A handler may destroy controls while the pass is still running; the pass tests these pointers
  // again after its calls.
  if (mPassTarget == control) mPassTarget = nullptr;
  if (mPassFocus == control) mPassFocus = nullptr;
  if (mPassParent == control) mPassParent = nullptr;
}

void XDesktop::AddModal(XControl* window) {
  if (window == nullptr) return;
  AddChild(window);
  // Removing first keeps a single entry per window, so adding one again moves it to the top of the
  // stack.
  RemoveModal(window);
  mModals.push_back(window);
  BringToFront(window);
}

void XDesktop::RemoveModal(XControl* window) {
  mModals.erase(std::remove(mModals.begin(), mModals.end(), window), mModals.end());
}

void XDesktop::SimulateClick(int x, int y) {
  mSimulatedStep = 1;
  mSimulatedX = x;
  mSimulatedY = y;
}
