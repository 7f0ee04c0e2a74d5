#pragma once
// The input-action context of the user interface: while it is active, "ui"
// is the input manager's current context and the actions the dispatcher
// executes go to the user-interface manager.
#include "app/actioncontext.h"

class UIContext : public ActionContext {
 public:
  UIContext();  // "UIContext", input context "ui"
  ~UIContext() override;

  void OnAction(int actionId, float value) override;
  bool Init() { return true; }
  void Shutdown() {}
};
