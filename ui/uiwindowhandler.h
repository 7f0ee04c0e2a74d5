#pragma once
// UIWindowHandler: an object a window may carry, told of its per-frame update and of commands
// (2 asks to close), and able to block picking. Nothing in the framework attaches one.
class UIWindowHandler {
 public:
  virtual ~UIWindowHandler() = default;
  virtual void Update() {}
  virtual void OnCommand(int code, int flag) = 0;
  virtual bool BlocksPicking() { return false; }
};
