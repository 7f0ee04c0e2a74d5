#pragma once
// The wheel's scroll events, posted to the element under the mouse by the input actions
// "ScrollUp" (type 1000) and "ScrollDown" (type 1001) with the action's value.
#include "ui/uievent.h"

class UIElement;

class UIScrollEvent : public UIEvent {
 public:
  static constexpr int kScrollUp = 1000;
  static constexpr int kScrollDown = 1001;
  UIScrollEvent(int type, float value, UIElement* target) : UIEvent(type, nullptr), mValue(value), mTarget(target) {}
  float GetValue() const { return mValue; }
  // The element under the mouse when the event was made; null for none.
  UIElement* GetTarget() const { return mTarget; }

 private:
  float mValue;
  UIElement* mTarget;
};

class UIScrollUpEvent : public UIScrollEvent {
 public:
  UIScrollUpEvent(float value, UIElement* target) : UIScrollEvent(kScrollUp, value, target) {}
};

class UIScrollDownEvent : public UIScrollEvent {
 public:
  UIScrollDownEvent(float value, UIElement* target) : UIScrollEvent(kScrollDown, value, target) {}
};
