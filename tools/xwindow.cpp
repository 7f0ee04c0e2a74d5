/*
 * Frames a container with an optional title bar, close and help buttons and a resize grip.
 * UpdateLayout cuts the rectangle into title, frame, client area and grip, and Draw and
 * HandleEvent work from those parts. The window creates, draws and deletes the two buttons itself
 * and offers them cursor events first; their clicks come back through OnEvent. A press on the
 * title or grip starts a drag that later mouse events carry on and a release ends.
 */
#include "tools/xwindow.h"

#include <new>

#include "baselib/core/colour.h"
#include "tools/xbutton.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"
#include "tools/xmousestate.h"
#include "tools/xskin.h"

XWindow::XWindow() {
  mColour = GetStyleEntry(kStyleWindow);
  mTextColour = GetStyleEntry(kStyleWindowText);
  UpdateLayout();
}

XWindow::XWindow(const XRect& rect, const char* caption, int flags) : XContainer(rect, caption), mFlags(flags) {
  mColour = GetStyleEntry(kStyleWindow);
  mTextColour = GetStyleEntry(kStyleWindowText);
  // The buttons must exist before the layout, which gives them their place.
  CreateButtons();
  UpdateLayout();
}

XWindow::~XWindow() {
  delete mCloseButton;
  delete mHelpButton;
  mCloseButton = mHelpButton = nullptr;
}

void XWindow::CreateButtons() {
  if ((mFlags & kCloseButton) != 0) {
    mCloseButton = new (std::nothrow) XButton(XRect(0.0f, 0.0f, 11.0f, 11.0f), "");
    if (mCloseButton != nullptr) mCloseButton->SetListener(this);
  }
  if ((mFlags & kHelpButton) != 0) {
    mHelpButton = new (std::nothrow) XButton(XRect(0.0f, 0.0f, 11.0f, 11.0f), "?");
    if (mHelpButton != nullptr) mHelpButton->SetListener(this);
  }
}

void XWindow::UpdateLayout() {
  XFont* bold = GetBoldFont();
  if ((mFlags & kTitle) != 0 && bold != nullptr) {
    const float line = bold->GetHeight();
    // With a font height of 14, a 200 x 100 window at the origin gets a title 16 high and a frame
    // from y 17 that is 83 high, with one free unit between them.
    mFrame = XRect(mRect.x, mRect.y + line + 3.0f, mRect.w, mRect.h - line - 3.0f);
    mTitle = XRect(mRect.x, mRect.y, mRect.w, line + 2.0f);
  } else {
    mFrame = mRect;
  }
  mClientRect = XRect(mFrame.x + 2.0f, mFrame.y + 2.0f, mFrame.w - 4.0f, mFrame.h - 4.0f);
  mGrip = XRect(mRect.x + mRect.w - 16.0f, mRect.y + mRect.h - 16.0f, 16.0f, 16.0f);
  // In a title 200 wide at x 0 this is 187, so the close button ends at 198, 2 units before the
  // edge; the help button stands at 170, or at 187 when there is no close button.
  const float right = mTitle.x + mTitle.w - 13.0f;
  if (mCloseButton != nullptr) mCloseButton->SetRect(XRect(right, mTitle.y + 2.0f, 11.0f, 11.0f));
  if (mHelpButton != nullptr)
    mHelpButton->SetRect(XRect(mCloseButton != nullptr ? right - 17.0f : right, mTitle.y + 2.0f, 11.0f, 11.0f));
}

void XWindow::SetParent(XContainer* parent) {
  XContainer::SetParent(parent);
  mShowTime = 0;
}

void XWindow::Show(bool shown) {
  // Showing a window that is already visible ends here, so it neither restarts the fade nor comes
  // to the front.
  if (shown == mVisible) return;
  mShowTime = shown ? XGUI::GetTickCount() : 0;
  // 0 means that no fade is running, so a tick count of 0 is stored as 1.
  if (shown && mShowTime == 0) mShowTime = 1;
  XContainer::Show(shown);
  if (shown)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->BringToFront(this);
}

void XWindow::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  // The alpha belongs to the shared skin, so it is kept here and put back at the end.
  const int alpha = skin->GetAlpha();
  if (mShowTime != 0) {
    const uint32_t elapsed = XGUI::GetTickCount() - mShowTime;
    // An elapsed count of 0 or 1 becomes the alpha itself; from 2 on the window is drawn at 255
    // and the fade is over.
    if (elapsed > 1) {
      skin->SetAlpha(255);
      mShowTime = 0;
    } else {
      skin->SetAlpha(static_cast<int>(elapsed));
    }
  }
  if ((mFlags & kTitle) != 0) {
    const uint32_t c = GetStyleEntry(mFocused ? kStyleTitleFocused : kStyleTitleUnfocused);
    skin->FillGradient(mTitle, DarkenColor(c, 64), LightenColor(c, 128), 1);
    skin->DrawBevel(mTitle, LightenColor(c, 96), DarkenColor(c, 96), 2);
    XFont* font = mFocused ? GetBoldFont() : GetFont();
    if (font != nullptr) {
      const float x = mTitle.x + mTitle.w / 2.0f - font->TextWidth(GetShownCaption().Text()) / 2.0f;
      const float y = mTitle.y + mTitle.h / 2.0f - font->GetHeight() / 2.0f;
      if (mFocused) {
        // The light copy goes first, one unit up and left of the real text, which is drawn over
        // it.
        font->SetColor(0xffc0d0f0u);
        font->Draw(x - 1.0f, y - 2.0f, GetShownCaption().Text());
        font->SetColor(mTextColour);
        font->Draw(x, y - 1.0f, GetShownCaption().Text());
      } else {
        font->SetColor(WithAlpha(mTextColour, 0x80));
        font->Draw(x, y - 1.0f, GetShownCaption().Text());
      }
    }
  }
  skin->FillGradient(mFrame, DarkenColor(mColour, 32), LightenColor(mColour, 32), 2);
  skin->DrawBevel(mFrame, LightenColor(mColour, 96), DarkenColor(mColour, 96), 2);
  DrawChildren();
  if ((mFlags & kResizable) != 0) {
    const uint32_t grip = DarkenColor(mColour, 64);
    skin->DrawLine(mGrip.x, mGrip.y + 16.0f, mGrip.x + 16.0f, mGrip.y, grip, grip);
    skin->DrawTriangle(mGrip.x, mGrip.y + 16.0f, mGrip.x + 16.0f, mGrip.y, mGrip.x + 16.0f, mGrip.y + 16.0f, grip, grip,
                       grip);
  }
  if (mCloseButton != nullptr) mCloseButton->Draw();
  if (mHelpButton != nullptr) mHelpButton->Draw();
  skin->SetAlpha(alpha);
}

void XWindow::EndResize() {
  mResizing = false;
  // Both ways a resize can end come through here; otherwise the clip rectangle set at the press
  // would stay in force.
  if (XMouseState* mouse = XGUI::GetMouseState()) mouse->ResetClipRect();
}

bool XWindow::HandleEvent(const XEvent& event) {
  const bool cursorEvent =
      (event.type >= XIN_MOUSE_ENTER && event.type <= XIN_MIDDLE_UP) || event.type == XIN_DOUBLE_CLICK;
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (cursorEvent) {
    if (mCloseButton != nullptr && mCloseButton->GetRect().Contains(x, y) && mCloseButton->HandleEvent(event))
      return true;
    if (mHelpButton != nullptr && mHelpButton->GetRect().Contains(x, y) && mHelpButton->HandleEvent(event)) return true;
  }
  XMouseState* mouse = XGUI::GetMouseState();
  const bool leftDown = mouse != nullptr && mouse->IsButtonDown(0);
  switch (event.type) {
    case XIN_MOUSE_ENTER:
    case XIN_MOUSE_LEAVE:
    case XIN_MOUSE_MOVE:
      if (mDragging) {
        // The button state is checked on each move, so a release that did not reach the window
        // still ends the drag. Without a mouse state the button counts as up.
        if (!leftDown)
          mDragging = false;
        else
          MoveBy(x - mLastX, y - mLastY);
      }
      if (mResizing) {
        if (!leftDown)
          EndResize();
        else
          ResizeBy(x - mLastX, y - mLastY);
      }
      // Updated on each move, so that the next delta holds only the new distance: from 100 to 107
      // moves by 7.
      mLastX = x;
      mLastY = y;
      return true;
    case XIN_LEFT_DOWN:
      if ((mFlags & kMovable) != 0 && mTitle.Contains(x, y)) {
        mDragging = true;
        mLastX = x;
        mLastY = y;
      } else if ((mFlags & kResizable) != 0 && mGrip.Contains(x, y)) {
        mResizing = true;
        mLastX = x;
        mLastY = y;
        if (mouse != nullptr) {
          XFont* bold = GetBoldFont();
          // The clip rectangle starts at the caption's width plus 10 and below the title, and
          // reaches the screen's right and bottom edges: with the window at x 50 and a caption 80
          // wide, its left side is 140.
          const float left = mRect.x + (bold != nullptr ? bold->TextWidth(GetShownCaption().Text()) : 0.0f) + 10.0f;
          const float top = mRect.y + mTitle.h;
          mouse->SetClipRect(XRect(left, top, static_cast<float>(XGUI::GetScreenWidth()) - left,
                                   static_cast<float>(XGUI::GetScreenHeight()) - top));
        }
      }
      return mRect.Contains(x, y);
    case XIN_LEFT_UP:
      mDragging = false;
      if (mResizing) EndResize();
      return true;
    case XIN_KEY_DOWN: return mListener != nullptr && NotifyInts(XEV_KEY_DOWN, event.GetInt(), 0);
    case XIN_KEY_UP: return mListener != nullptr && NotifyInts(XEV_KEY_UP, event.GetInt(), 0);
    case XIN_HOTKEY:
      // The size is read again on each pass, so the index stays in range if a handler changes the
      // list.
      for (size_t i = 0; i < mChildren.size(); ++i) {
        XControl* child = mChildren[i];
        if (child != nullptr && child->HandleEvent(event)) return true;
      }
      return false;
    default: return false;
  }
}

XControl* XWindow::HitTest(float x, float y) {
  // The grip comes before the children, so a child that reaches into the corner does not take its
  // presses.
  if ((mFlags & kResizable) != 0 && mGrip.Contains(x, y)) return this;
  return XContainer::HitTest(x, y);
}

bool XWindow::OnEvent(const XEvent& event) {
  if (event.type != XEV_CLICK) return false;
  // The null test matters because a missing button would equal a null sender. The window does not
  // close itself here; it only sends the notification.
  if (event.sender == mCloseButton && mCloseButton != nullptr && (mFlags & kCloseButton) != 0)
    return NotifyInts(XEV_CLOSE, 0, 0);
  if (event.sender == mHelpButton && mHelpButton != nullptr && (mFlags & kHelpButton) != 0) {
    XMessageBox::Tell(mHelpText.Text(), "Help");
    return true;
  }
  return false;
}
