#pragma once
// The receiver of user-interface events: every element, and the screens.
class UIEvent;

class UIEventListener {
 public:
  virtual ~UIEventListener() = default;
  // True when the event was consumed.
  virtual bool OnEvent(const UIEvent& event) = 0;
};
