#pragma once
// XListener: what receives the notifications of tool-window controls. Controls never own their
// listeners.
#include "tools/xevent.h"

class XListener {
 public:
  virtual ~XListener() = default;
  // True when the listener handled the event; the interface's own answer is false.
  virtual bool OnEvent(const XEvent& event) {
    (void)event;
    return false;
  }
};
