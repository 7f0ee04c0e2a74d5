#pragma once
// An object's queue of actions in running order; the head runs. The list
// owns its actions.
#include "baselib/containers/list.h"

class Archive;
class EAction;

class EActionList {
 public:
  // The answer of Update that takes the owner out of play.
  static constexpr int kRemoveOwner = 3;
  // The most actions a save block may hold.
  static constexpr unsigned kMaxSavedActions = 4096;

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
  // Runs the head action once: a finished head is deleted; kRemoveOwner is
  // passed on. 0 for an empty list.
  int Update();
  // Deletes every action.
  void Clear();
  // The count, then each action's class name and its own block.
  bool SerializeTo(Archive& archive);
  // Replaces the actions by those of the stream; false (the list emptied)
  // for a count beyond the bound, an unknown class or a cut block.
  bool SerializeFrom(Archive& archive);

 private:
  list<EAction*> mActions;
};
