#pragma once
// The events of the game's wheel actions (1000 up, 1001 down): the element under the pointer
// and the action's amount.
#include "ui/uievent.h"

class UIVi3WheelEvent : public UIEvent {
 public:
  static constexpr int kUp = 1000;
  static constexpr int kDown = 1001;

  UIVi3WheelEvent(int type, UIBase* sender, float amount) : UIEvent(type, sender), mAmount(amount) {}
  float GetAmount() const { return mAmount; }

 private:
  float mAmount;
};
