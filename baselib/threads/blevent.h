#pragma once
// An auto-reset event: each Set lets exactly one waiter through.

#include "platform/event.h"

class BLEvent {
 public:
  BLEvent();  // not signalled
  ~BLEvent();
  BLEvent(const BLEvent&) = delete;
  BLEvent& operator=(const BLEvent&) = delete;

  void Set();
  void Reset();
  void Wait();  // without a time limit

 private:
  platform::Event mEvent;
};
