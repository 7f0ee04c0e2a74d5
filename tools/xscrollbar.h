#pragma once
// XScrollBar: a horizontal or vertical bar 14 pixels thick with an arrow button at each end, a
// track and a knob; it holds an integer value between a minimum and a maximum, measured from
// the minimum, and reports each change as XEV_SELECT (value, change). Arrows repeat while held
// (about every 40 ms), a click in the track pages by the knob length, the wheel moves by a
// notch / 8.
#include <cstdint>

#include "tools/xcontrol.h"

class XScrollBar : public XControl {
 public:
  static constexpr float kThickness = 14.0f;

  // Horizontal, minimum 0, maximum 100, knob length 1, value 0.
  XScrollBar();
  // The orientation flag: 1 vertical, 0 horizontal; minimum and maximum 0.
  XScrollBar(const XRect& rect, int vertical);
  // Ends a drag of its knob.
  ~XScrollBar() override;

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  // Limited to the range; XEV_SELECT when the integer value changed.
  void SetExactValue(float value);
  void SetValue(int value);
  int GetValue() const { return mValue; }
  float GetExactValue() const { return mExactValue; }
  void SetKnobLength(int length) { mKnobLength = length; }
  int GetKnobLength() const { return mKnobLength; }
  void SetMinimum(int minimum);
  void SetMaximum(int maximum);
  int GetMinimum() const { return mMinimum; }
  int GetMaximum() const { return mMaximum; }
  // Keeps the length and becomes 14 thick the other way.
  void SetOrientation(int vertical);
  int GetOrientation() const { return mOrientation; }
  float GetScale() const { return mScale; }
  const XRect& GetTrack() const { return mTrack; }
  const XRect& GetKnob() const { return mKnob; }
  const XRect& GetStartButton() const { return mStartButton; }
  const XRect& GetEndButton() const { return mEndButton; }
  bool IsDragging() const;

 private:
  void UpdateKnob();
  // Stores a value (limited) and always tells the listener, with a change of 0 too.
  void StepTo(int value);
  void RunArrowRepeat();
  void Store(int value);
  float TrackLength() const { return mOrientation == 1 ? mTrack.h : mTrack.w; }
  float TrackStart() const { return mOrientation == 1 ? mTrack.y : mTrack.x; }

  XRect mTrack, mKnob, mEndButton, mStartButton;
  int mMinimum = 0, mMaximum = 100;
  int mKnobLength = 1;
  int mValue = 0;
  float mExactValue = 0.0f;
  float mScale = 1.0f;
  uint32_t mLastStepTime = 0;
  bool mEndHeld = false, mStartHeld = false;
  int mOrientation = 0;
};
