#pragma once
// ActionContext: a named input context. Constructing one registers it with
// the action dispatcher, destroying it unregisters it; activating it makes
// its input context the input manager's current one.
#include "baselib/strings/blstring.h"

class ActionContext {
 public:
  ActionContext(const char* name, const char* inputContextName);
  virtual ~ActionContext();
  ActionContext(const ActionContext&) = delete;
  ActionContext& operator=(const ActionContext&) = delete;

  virtual void OnAction(int actionId, float value) = 0;
  virtual void Activate();
  virtual void Deactivate() {}

  const BLString& GetName() const { return mName; }
  const BLString& GetInputContextName() const { return mInputContextName; }
  bool IsActive() const { return mActive; }
  void SetActiveFlag(bool active) { mActive = active; }

 private:
  BLString mName;
  BLString mInputContextName;
  bool mActive = false;
};
