#pragma once
// ActionDispatcher: the registry of named input contexts (names compare
// without regard to case) and the one active context.
#include "baselib/strings/blstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class ActionContext;

class ActionDispatcher : public Singleton<ActionDispatcher> {
 public:
  ActionDispatcher();
  ~ActionDispatcher() override;

  // A second context of the same name is refused with a warning.
  void RegisterContext(ActionContext* context);
  // Deactivates the context when it is active, then forgets it.
  void UnregisterContext(ActionContext* context);
  // Deactivates the active context and activates this one; null changes nothing.
  void SetContext(ActionContext* context);
  ActionContext* GetContext() const { return mActive; }

  ActionContext* FindContext(const char* name) const;
  int GetContextCount() const { return mContexts.GetCount(); }

 private:
  maptree<BLString, ActionContext*> mContexts;
  ActionContext* mActive = nullptr;
};
