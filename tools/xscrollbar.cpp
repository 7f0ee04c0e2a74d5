/*
 * Turns presses, drags, wheel notches and held arrows into an integer value and reports the
 * changes to the listener. UpdateLayout derives the track and the arrow buttons from the control's
 * rectangle, and UpdateKnob derives the knob from the track, the range and the exact value, so a
 * change to one of these has to be followed by UpdateKnob. A drag is kept in file-wide variables,
 * so one bar at a time can be dragged. Arrow repeat has no timer: Draw runs it, and a bar that
 * isn't drawn doesn't repeat.
 */
#include "tools/xscrollbar.h"

#include <cmath>

#include "baselib/core/colour.h"
#include "tools/xgui.h"
#include "tools/xmousestate.h"
#include "tools/xskin.h"

namespace {

// The one knob being dragged and where it was grabbed (cursor minus the knob's corner).
XScrollBar* gDraggedBar = nullptr;
float gGrabX = 0.0f, gGrabY = 0.0f;

}  // namespace

XScrollBar::XScrollBar() {
  mColour = GetStyleEntry(kStyleScrollBar);
  mTextColour = GetStyleEntry(kStyleScrollKnob);
  UpdateLayout();
}

XScrollBar::XScrollBar(const XRect& rect, int vertical) : XControl(rect, ""), mMaximum(0), mOrientation(vertical) {
  mColour = GetStyleEntry(kStyleScrollBar);
  mTextColour = GetStyleEntry(kStyleScrollKnob);
  UpdateLayout();
}

XScrollBar::~XScrollBar() {
  // A stale pointer would make a later bar at the same address appear to be dragged.
  if (gDraggedBar == this) gDraggedBar = nullptr;
}

bool XScrollBar::IsDragging() const { return gDraggedBar == this; }

void XScrollBar::UpdateLayout() {
  XRect& r = mRect;
  if (mOrientation == 1) {
    r.w = kThickness;
    // The arrow buttons take 8 pixels at each end and a gap of 2 follows, so a bar 100 long has a
    // track of 80.
    mTrack = XRect(r.x + 2.0f, r.y + 10.0f, r.w - 4.0f, r.h - 20.0f);
    mStartButton = XRect(r.x, r.y, kThickness, 8.0f);
    mEndButton = XRect(r.x, r.y + r.h - 8.0f, kThickness, 8.0f);
    mKnobLength = static_cast<int>(mTrack.h);
  } else {
    r.h = kThickness;
    mTrack = XRect(r.x + 10.0f, r.y + 2.0f, r.w - 20.0f, r.h - 4.0f);
    mStartButton = XRect(r.x, r.y, 8.0f, kThickness);
    mEndButton = XRect(r.x + r.w - 8.0f, r.y, 8.0f, kThickness);
    mKnobLength = static_cast<int>(mTrack.w);
  }
  mClientRect = mRect;
  UpdateKnob();
}

namespace {

// A length in pixels as an int, held within the int's range: a damaged
// layout's sizes can lie far beyond it.
int HeldLength(float length) {
  constexpr float kLimit = 2147483520.0f;  // the greatest float below 2^31
  if (std::isnan(length)) return 0;
  if (length >= kLimit) return static_cast<int>(kLimit);
  if (length <= -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(length);
}

}  // namespace

void XScrollBar::UpdateKnob() {
  const float length = TrackLength();
  const int range = mMaximum - mMinimum;
  if (range >= 1) {
    // The knob shrinks as the range grows: a track of 80 and a range of 20 give 80 / 100 * 80 =
    // 64. The 16 pixels left over are spread over the 20 values, so mScale is 0.8 and a value 10
    // above the minimum puts the knob 8 pixels in.
    mKnobLength = HeldLength(length / (static_cast<float>(range) + length) * length);
    mScale = (length - static_cast<float>(mKnobLength)) / static_cast<float>(range);
  } else {
    mKnobLength = HeldLength(length);
    mScale = 1.0f;
  }
  const float along = TrackStart() + mScale * (mExactValue - static_cast<float>(mMinimum));
  // The knob is at least 10 pixels long on screen, while mKnobLength keeps the computed length for
  // scaling and paging.
  const float extent = mKnobLength > 10 ? static_cast<float>(mKnobLength) : 10.0f;
  if (mOrientation == 1)
    mKnob = XRect(mRect.x + 3.0f, along, mRect.w - 6.0f, extent);
  else
    mKnob = XRect(along, mRect.y + 3.0f, extent, mRect.h - 6.0f);
}

void XScrollBar::Store(int value) {
  if (value < mMinimum) value = mMinimum;
  // The maximum is applied last and wins when it lies below the minimum.
  if (value > mMaximum) value = mMaximum;
  mValue = value;
  mExactValue = static_cast<float>(value);
}

void XScrollBar::SetValue(int value) {
  const int old = mValue;
  Store(value);
  // The listener runs before the knob is moved, so it must not delete the bar and still sees the
  // old knob rectangle.
  if (mValue != old) NotifyInts(XEV_SELECT, mValue, mValue - old);
  UpdateKnob();
}

void XScrollBar::SetExactValue(float value) {
  if (!std::isfinite(value)) return;
  const float low = static_cast<float>(mMinimum), high = static_cast<float>(mMaximum);
  if (value < low) value = low;
  if (value > high) value = high;
  const int old = mValue;
  mExactValue = value;
  // 3.7 is reported as 3, but the knob is placed by 3.7, so scrolling by fractions still moves it.
  mValue = static_cast<int>(value);
  if (mValue != old) NotifyInts(XEV_SELECT, mValue, mValue - old);
  UpdateKnob();
}

void XScrollBar::StepTo(int value) {
  const int old = mValue;
  Store(value);
  UpdateKnob();
  NotifyInts(XEV_SELECT, mValue, mValue - old);
}

void XScrollBar::SetMinimum(int minimum) {
  mMinimum = minimum;
  UpdateKnob();
}

void XScrollBar::SetMaximum(int maximum) {
  mMaximum = maximum;
  UpdateKnob();
}

void XScrollBar::SetOrientation(int vertical) {
  if (vertical == mOrientation) return;
  const float thickness = mOrientation == 1 ? mRect.w : mRect.h;
  if (std::fabs(thickness - kThickness) < 0.01f) {
    const float length = mOrientation == 1 ? mRect.h : mRect.w;
    mRect.w = vertical == 1 ? kThickness : length;
    mRect.h = vertical == 1 ? length : kThickness;
  } else if (vertical == 1) {
    mRect.w = kThickness;
  } else {
    mRect.h = kThickness;
  }
  mOrientation = vertical;
  UpdateLayout();
}

void XScrollBar::RunArrowRepeat() {
  if (!mEndHeld && !mStartHeld) return;
  const uint32_t now = XGUI::GetTickCount();
  XMouseState* mouse = XGUI::GetMouseState();
  // XIN_LEFT_UP clears the held flags only after a knob drag, so the end of an arrow press is
  // noticed here by polling the button.
  if (mouse == nullptr || !mouse->IsButtonDown(0)) {
    mEndHeld = mStartHeld = false;
    mLastStepTime = now;
    return;
  }
  const uint32_t elapsed = now - mLastStepTime;
  if (elapsed <= 39) return;
  // 40 to 59 ms give a step of 2, anything longer 3, so a long pause between frames can't make the
  // value leap.
  const int step = static_cast<int>(elapsed / 20 < 3 ? elapsed / 20 : 3);
  SetValue(mEndHeld ? mValue + step : mValue - step);
  mLastStepTime = now;
}

void XScrollBar::Draw() {
  RunArrowRepeat();
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  const uint32_t b = mColour, k = mTextColour;
  const int across = mOrientation == 1 ? 0 : 1;
  skin->FillGradient(mRect, LightenColor(b, 64), DarkenColor(b, 64), across);
  skin->FillGradient(mTrack, DarkenColor(b, 64), LightenColor(b, 64), across);
  skin->DrawBevel(mRect, LightenColor(b, 96), DarkenColor(b, 96), 2);
  skin->DrawBevel(mTrack, DarkenColor(b, 96), LightenColor(b, 96), 2);
  if (mOrientation == 1) {
    skin->DrawArrowUp(mStartButton.x + 3.0f, mStartButton.y + 3.0f, 0xff000000u);
    skin->DrawArrowDown(mEndButton.x + 3.0f, mEndButton.y + mEndButton.h - 7.0f, 0xff000000u);
  } else {
    skin->DrawArrowLeft(mStartButton.x + 3.0f, mStartButton.y + 3.0f, 0xff000000u);
    skin->DrawArrowRight(mEndButton.x + mEndButton.w - 7.0f, mEndButton.y + 3.0f, 0xff000000u);
  }
  if (mActive) {
    skin->FillGradient(mKnob, LightenColor(k, 64), DarkenColor(k, 64), 2);
    skin->DrawBevel(mKnob, LightenColor(k, 96), DarkenColor(k, 96), 2);
  } else {
    skin->FillRect(mKnob, WithAlpha(DarkenColor(k, 96), 0x50));
  }
}

bool XScrollBar::HandleEvent(const XEvent& event) {
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XIN_LEFT_DOWN:
      if (mKnob.Contains(x, y)) {
        gDraggedBar = this;
        // Remembering where the knob was grabbed keeps it from jumping to the cursor on the first
        // move.
        gGrabX = x - mKnob.x;
        gGrabY = y - mKnob.y;
        if (XMouseState* mouse = XGUI::GetMouseState()) mouse->SetClipRect(mRect);
      } else if (mEndButton.Contains(x, y)) {
        mEndHeld = true;
        StepTo(mValue + 1);
      } else if (mStartButton.Contains(x, y)) {
        mStartHeld = true;
        StepTo(mValue - 1);
      } else {
        const bool before = mOrientation == 1 ? y < mKnob.y : x < mKnob.x;
        StepTo(before ? mValue - mKnobLength : mValue + mKnobLength);
      }
      mLastStepTime = XGUI::GetTickCount();
      return true;
    case XIN_MOUSE_MOVE: {
      if (gDraggedBar != this) return false;
      const float free = TrackLength() - static_cast<float>(mKnobLength);
      float offset = (mOrientation == 1 ? y - gGrabY : x - gGrabX) - TrackStart();
      if (offset > free) offset = free;
      if (offset < 0.0f) offset = 0.0f;
      const int range = mMaximum - mMinimum;
      // This inverts UpdateKnob: with a range of 20 and 16 free pixels, an offset of 8 gives 10. A
      // knob that fills the track leaves nothing free, and the value goes to the minimum.
      const int value = free > 0.0f ? static_cast<int>(static_cast<float>(range) * offset / free) : 0;
      SetValue(mMinimum + value);
      return true;
    }
    case XIN_LEFT_UP:
      if (gDraggedBar != this) return false;
      gDraggedBar = nullptr;
      if (XMouseState* mouse = XGUI::GetMouseState()) mouse->ResetClipRect();
      mEndHeld = mStartHeld = false;
      return true;
    // A wheel amount of 120 lowers the value by 15; amounts under 8 are cut to 0.
    case XIN_WHEEL: SetValue(mValue - event.GetInt2() / 8); return true;
    default: return false;
  }
}
