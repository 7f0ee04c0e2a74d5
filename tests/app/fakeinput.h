#pragma once
// A fake of the input services for the engine layer's tests: keys held by the
// test and the current input context's name. It installs itself while it lives.
#include <string>

#include "app/inputservices.h"
#include "baselib/strings/blstring.h"

class FakeInput {
 public:
  FakeInput() {
    sCurrent = this;
    InputServices services;
    services.isKeyDown = [](int key) { return key >= 0 && key < 256 && sCurrent->keys[key]; };
    services.setCurrentContext = [](const BLString& name) { sCurrent->context = name.c_str(); };
    SetInputServices(services);
  }
  ~FakeInput() {
    SetInputServices(InputServices());
    sCurrent = nullptr;
  }
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  bool keys[256] = {};
  std::string context;

 private:
  static inline FakeInput* sCurrent = nullptr;
};
