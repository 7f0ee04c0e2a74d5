#pragma once
// The base library's application interface; the program's application
// object derives from it and supplies Run.

class BLApplication {
 public:
  virtual ~BLApplication() = default;
  // Called once by the base library's start-up; does nothing here.
  virtual void OnInit() {}
  virtual void Run() = 0;
};
