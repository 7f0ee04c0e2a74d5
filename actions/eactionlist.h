#pragma once
// An object's queue of actions in running order; the head runs. The list
// owns its actions.
#include "baselib/containers/list.h"

class EAction;

class EActionList {
 public:
  EActionList();
  virtual ~EActionList();  // deletes the actions
  EActionList(const EActionList&) = delete;
  EActionList& operator=(const EActionList&) = delete;

  // Appends the action; the list owns it from then on. Null is ignored.
  void Append(EAction* action);
  // The actions, head first.
  const list<EAction*>& GetActions() const { return mActions; }
  int GetCount() const { return mActions.GetCount(); }
  // The class id of the head action, 0 for an empty list.
  unsigned char GetCurrentClassId() const;

 private:
  list<EAction*> mActions;
};
