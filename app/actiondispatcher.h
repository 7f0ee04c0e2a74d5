#pragma once
// ActionDispatcher: the registry of named input contexts (names compare
// without regard to case) and the one active context, and the actions that
// reach the active context by their id.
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

  // The handler of an action, called with +1 on press and -1 on release.
  using ActionHandler = void (*)(float value);
  // Registers an action under its id and name; the name reaches the input
  // manager, so that controls can be bound to it. A second action of the
  // same id is refused with a warning.
  bool Add(int id, const char* name, ActionHandler handler);
  // The action id with the value to the active context; nothing without one.
  void Execute(int id, float value);
  // The name of an action id, or null.
  const char* GetActionName(int id) const;
  int GetActionCount() const { return mActions.GetCount(); }

 private:
  struct Action {
    BLString name;
    ActionHandler handler;
  };
  maptree<BLString, ActionContext*> mContexts;
  maptree<int, Action> mActions;
  ActionContext* mActive = nullptr;
};
