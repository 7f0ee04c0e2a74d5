/*
 * Owns a vertical and a horizontal scroll bar, either of which may be missing, and stands between
 * them and the control that scrolls. A bar is created only for a side marked as wanted, and Layout
 * then cuts its thickness from the content rectangle and places it. Values and maxima are kept in
 * the bars themselves, so the getters give 0 and the setters do nothing while a bar is missing.
 * Layout has to run again after a bar is added or removed, since neither step moves the other bar.
 */
#include "tools/xscrollarea.h"

#include <new>

#include "tools/xscrollbar.h"

XScrollArea::XScrollArea(bool horizontalWanted, bool verticalWanted)
    : mHorizontalWanted(horizontalWanted), mVerticalWanted(verticalWanted) {}

XScrollArea::~XScrollArea() {
  delete mVertical;
  delete mHorizontal;
}

void XScrollArea::SetHorizontalAlways(bool always) {
  mHorizontalAlways = always;
  if (always) {
    mHorizontalWanted = true;
    CreateHorizontal(-1);
  }
}

void XScrollArea::SetVerticalAlways(bool always) {
  mVerticalAlways = always;
  if (always) {
    mVerticalWanted = true;
    CreateVertical(-1);
  }
}

void XScrollArea::SetVerticalOnRight(bool right) {
  // The offset counts to the right on either side, so a change of side mirrors it: 2 pixels
  // outward on the right become -2, outward on the left.
  if (right != mVerticalOnRight) mVerticalMargins[0] = -mVerticalMargins[0];
  mVerticalOnRight = right;
}

void XScrollArea::SetHorizontalAtBottom(bool bottom) {
  if (bottom != mHorizontalAtBottom) mHorizontalMargins[1] = -mHorizontalMargins[1];
  mHorizontalAtBottom = bottom;
}

int XScrollArea::GetHorizontalValue() const { return mHorizontal != nullptr ? mHorizontal->GetValue() : 0; }

int XScrollArea::GetVerticalValue() const { return mVertical != nullptr ? mVertical->GetValue() : 0; }

void XScrollArea::SetWanted(bool horizontal, bool vertical) {
  mHorizontalWanted = horizontal;
  mVerticalWanted = vertical;
  if (!horizontal) {
    // "Always" is cleared first, or RemoveHorizontal would only empty the bar and keep it.
    mHorizontalAlways = false;
    RemoveHorizontal();
  }
  if (!vertical) {
    mVerticalAlways = false;
    RemoveVertical();
  }
}

void XScrollArea::SetHorizontalValue(int value) {
  if (mHorizontal != nullptr) mHorizontal->SetValue(value);
}

void XScrollArea::SetVerticalValue(int value) {
  if (mVertical != nullptr) mVertical->SetValue(value);
}

void XScrollArea::SetHorizontalMaximum(int maximum) {
  if (mHorizontal == nullptr) return;
  mHorizontal->SetMaximum(maximum);
  // The bar's own SetMaximum leaves its value as it is, so a value above the new maximum is
  // lowered here, which also reports XEV_SELECT.
  if (mHorizontal->GetValue() > maximum) mHorizontal->SetValue(maximum);
}

void XScrollArea::SetVerticalMaximum(int maximum) {
  if (mVertical == nullptr) return;
  mVertical->SetMaximum(maximum);
  if (mVertical->GetValue() > maximum) mVertical->SetValue(maximum);
}

int XScrollArea::GetHorizontalMaximum() const { return mHorizontal != nullptr ? mHorizontal->GetMaximum() : 0; }

int XScrollArea::GetVerticalMaximum() const { return mVertical != nullptr ? mVertical->GetMaximum() : 0; }

void XScrollArea::SetVerticalMargins(float offset, float top, float extra) {
  mVerticalMargins[0] = offset;
  mVerticalMargins[1] = top;
  mVerticalMargins[2] = extra;
}

void XScrollArea::SetHorizontalMargins(float left, float offset, float extra) {
  mHorizontalMargins[0] = left;
  mHorizontalMargins[1] = offset;
  mHorizontalMargins[2] = extra;
}

void XScrollArea::Draw() {
  if (mVertical != nullptr) mVertical->Draw();
  if (mHorizontal != nullptr) mHorizontal->Draw();
}

bool XScrollArea::CursorEvent(uint32_t type) {
  // The range test relies on the order of the XIN_ constants; the double click is tested apart
  // from it.
  return (type >= XIN_MOUSE_ENTER && type <= XIN_MIDDLE_UP) || type == XIN_DOUBLE_CLICK;
}

bool XScrollArea::IsOverBars(const XEvent& event) const {
  // The wheel belongs to the vertical bar wherever the cursor is.
  if (event.type == XIN_WHEEL) return mVertical != nullptr;
  if (!CursorEvent(event.type)) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  return (mVertical != nullptr && mVertical->GetRect().Contains(x, y)) ||
         (mHorizontal != nullptr && mHorizontal->GetRect().Contains(x, y));
}

bool XScrollArea::HandleEvent(const XEvent& event) {
  if (event.type == XIN_WHEEL) return mVertical != nullptr && mVertical->HandleEvent(event);
  if (!CursorEvent(event.type)) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (mVertical != nullptr && mVertical->GetRect().Contains(x, y)) return mVertical->HandleEvent(event);
  if (mHorizontal != nullptr && mHorizontal->GetRect().Contains(x, y)) return mHorizontal->HandleEvent(event);
  return false;
}

void XScrollArea::CreateHorizontal(int maximum) {
  if (!mHorizontalWanted) return;
  // The rectangle is only provisional until Layout sets the real one. The nothrow new gives null
  // when memory runs out, hence the second test.
  if (mHorizontal == nullptr) mHorizontal = new (std::nothrow) XScrollBar(XRect(0.0f, 0.0f, 100.0f, 14.0f), 0);
  if (mHorizontal != nullptr && maximum >= 0) mHorizontal->SetMaximum(maximum);
}

void XScrollArea::CreateVertical(int maximum) {
  if (!mVerticalWanted) return;
  if (mVertical == nullptr) mVertical = new (std::nothrow) XScrollBar(XRect(0.0f, 0.0f, 14.0f, 100.0f), 1);
  if (mVertical != nullptr && maximum >= 0) mVertical->SetMaximum(maximum);
}

void XScrollArea::RemoveHorizontal() {
  if (mHorizontal == nullptr) return;
  if (mHorizontalAlways) {
    // The range is closed before the value is set, so the bar ends at 0 and tells its listener if
    // it stood elsewhere.
    mHorizontal->SetMinimum(0);
    mHorizontal->SetMaximum(0);
    mHorizontal->SetValue(0);
    return;
  }
  delete mHorizontal;
  mHorizontal = nullptr;
}

void XScrollArea::RemoveVertical() {
  if (mVertical == nullptr) return;
  if (mVerticalAlways) {
    mVertical->SetMinimum(0);
    mVertical->SetMaximum(0);
    mVertical->SetValue(0);
    return;
  }
  delete mVertical;
  mVertical = nullptr;
}

// With bars on the right and at the bottom, no margins and a content of 200 x 100 at 0, 0, the
// vertical bar gets x 186 and height 86, the horizontal one y 86 and width 186, and the content
// ends as 186 x 86. The vertical bar goes first because the horizontal one takes its width from
// the narrowed content.
bool XScrollArea::Layout(XRect& content) {
  if (mVertical != nullptr) {
    content.w -= XScrollBar::kThickness - mVerticalMargins[0];
    XRect bar(content.x + content.w, content.y + mVerticalMargins[1], XScrollBar::kThickness,
              content.h + mVerticalMargins[2]);
    if (!mVerticalOnRight) {
      bar.x = content.x + mVerticalMargins[0];
      content.x += XScrollBar::kThickness;
    }
    if (mHorizontal != nullptr) {
      // The extra length cancels out and the top margin is taken off, so the bar ends where a
      // horizontal bar at the bottom begins.
      bar.h -= mVerticalMargins[1] + mVerticalMargins[2] + XScrollBar::kThickness - mHorizontalMargins[1];
      if (!mHorizontalAtBottom) bar.y += mHorizontalMargins[1] + XScrollBar::kThickness;
    }
    mVertical->SetRect(bar);
    mVertical->SetMinimum(0);
  }
  if (mHorizontal != nullptr) {
    content.h -= XScrollBar::kThickness - mHorizontalMargins[1];
    XRect bar(content.x + mHorizontalMargins[0], content.y + content.h, content.w + mHorizontalMargins[2],
              XScrollBar::kThickness);
    if (!mHorizontalAtBottom) {
      bar.y = content.y + mHorizontalMargins[1];
      content.y += XScrollBar::kThickness;
    }
    if (mVertical != nullptr) bar.w = content.w - mHorizontalMargins[0];
    mHorizontal->SetRect(bar);
    mHorizontal->SetMinimum(0);
  }
  return mVertical != nullptr || mHorizontal != nullptr;
}
