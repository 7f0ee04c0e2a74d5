#pragma once
// The events of the game's wheel actions (1000 up, 1001 down): the element under the pointer
// and the action's amount.
#include "ui/uicontainer.h"
#include "ui/uievent.h"

class UIVi3WheelEvent : public UIEvent {
 public:
  static constexpr int kUp = 1000;
  static constexpr int kDown = 1001;

  UIVi3WheelEvent(int type, UIBase* sender, float amount) : UIEvent(type, sender), mAmount(amount) {}
  float GetAmount() const { return mAmount; }

  // The scroll step of a wheel event sent by the container or an element inside it: -1 up, 1
  // down; 0 for any other event.
  static int ScrollStepWithin(const UIEvent& event, const UIContainer& container) {
    const int type = event.GetType();
    if (type != kUp && type != kDown) return 0;
    const UIBase* sender = event.GetSender();
    if (sender == nullptr || (sender != &container && !container.IsDescendant(sender))) return 0;
    return type == kUp ? -1 : 1;
  }

 private:
  float mAmount;
};
