#pragma once
// An object's queue of actions in running order; the head runs. The list
// owns its actions.
#include "baselib/containers/list.h"

class Archive;
class EAction;
class EGenericObject;

// Where a new action goes into the queue, as the scripts see it.
enum ActionInsertMode : int {
  ACTION_APPEND = 0,
  ACTION_INSERT = 1,
  ACTION_INSERTAFTERFIRST = 2,
  ACTION_INSERTBEFORELAST = 3,
  ACTION_NEWLIST = 4,
  ACTION_REPLACEFIRST = 5,
};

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

  // The object whose queue this is; every action that enters gets it.
  void SetOwner(EGenericObject* owner) { mOwner = owner; }
  EGenericObject* GetOwner() const { return mOwner; }
  // Appends the action; the list owns it from then on. Null is ignored.
  void Append(EAction* action);
  // Inserts the action by the mode: NEWLIST ends and drops the queue first,
  // REPLACEFIRST the head; an unknown mode appends.
  void Insert(int mode, EAction* action);
  // Unlinks and deletes the action; false when it is not queued.
  bool Remove(EAction* action);
  // The last action leaves the list, ended first when it has started.
  void RemoveLast();
  // Ends every started action (aborted tells the owner's mission first).
  void EndAll(bool aborted);
  // The second action; null with fewer than two.
  EAction* GetNext() const;
  EAction* GetHead() const;
  // The actions, head first.
  const list<EAction*>& GetActions() const { return mActions; }
  int GetCount() const { return mActions.GetCount(); }
  // The class id of the head action, 0 for an empty list.
  unsigned char GetCurrentClassId() const;
  // Runs the head action once: a finished head is deleted; kRemoveOwner is
  // passed on. 0 for an empty list.
  int Update();
  // Deletes every action; while the head runs, after its step.
  void Clear();
  bool IsUpdating() const { return mUpdating; }
  // Told of every action that ends aborted (the mission's hook).
  using AbortHook = void (*)(EAction* action);
  static void SetAbortHook(AbortHook hook) { sAbortHook = hook; }
  // The count, then each action's class name and its own block.
  bool SerializeTo(Archive& archive);
  // Replaces the actions by those of the stream; false (the list emptied)
  // for a count beyond the bound, an unknown class or a cut block.
  bool SerializeFrom(Archive& archive);

 private:
  void DeleteAll();
  void Drop(EAction* action, bool aborted);
  list<EAction*> mActions;
  EGenericObject* mOwner = nullptr;
  bool mUpdating = false;
  bool mClearPending = false;
  // Actions removed while the head runs, deleted after its step.
  list<EAction*> mRemoved;
  static inline AbortHook sAbortHook = nullptr;
};
