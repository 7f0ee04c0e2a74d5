#pragma once
// XButton: the push button. A release over it after a press sends XEV_CLICK; while it is held
// it sends XEV_VALUE_CHANGED after 250 ms (in a frame after the press's) and then every 250 ms,
// or every 100 ms once the listener accepted a repeat, in which case the release sends no click.
#include <cstdint>

#include "tools/xcontrol.h"

class XButton : public XControl {
 public:
  static constexpr int kFirstRepeatDelay = 250;
  static constexpr int kRepeatInterval = 100;

  XButton();
  XButton(const XRect& rect, const char* caption);

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  int GetPressed() const { return mPressed; }
  void SetPressed(int pressed) { mPressed = pressed; }
  bool IsArmed() const { return mArmed; }
  bool IsRepeatAccepted() const { return mRepeatAccepted; }
  // The delay before the first repeat and the interval of the next ones, in milliseconds.
  void SetRepeatTimes(int firstDelay, int interval) {
    mFirstDelay = firstDelay;
    mInterval = interval;
  }
  int GetFirstRepeatDelay() const { return mFirstDelay; }
  int GetRepeatInterval() const { return mInterval; }

 private:
  void RunRepeat();

  int mPressed = 0;
  bool mArmed = false;
  bool mRepeatAccepted = false;
  bool mPressDrawn = false;
  uint32_t mLastRepeat = 0;
  uint32_t mPressTime = 0;
  int mFirstDelay = kFirstRepeatDelay;
  int mInterval = kRepeatInterval;
};
