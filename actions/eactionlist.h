#pragma once
// An object's queue of actions in running order; only the head runs, once
// per fixed step, under the mission's OnPreAction, OnPostAction and
// OnAbortAction hooks. The list owns its actions.
//
// The list may be used again while its head runs (the action itself, a
// script it calls, other objects' actions): a clear then waits for the end
// of the step, and an action taken out of the list while it runs is deleted
// only after its step, and never touched after it.
#include <cstdint>
#include <vector>

#include "actions/eaction.h"
#include "baselib/containers/list.h"

class Archive;
class EGenericObject;
struct ActionCallback;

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
  static constexpr uint32_t kMaxSavedActions = 4096;

  EActionList();
  // Deletes the actions without ending them.
  virtual ~EActionList();
  EActionList(const EActionList&) = delete;
  EActionList& operator=(const EActionList&) = delete;

  // The object whose queue this is; every action that enters gets it.
  void SetOwner(EGenericObject* owner) { mOwner = owner; }
  EGenericObject* GetOwner() const { return mOwner; }
  // Appends the action; the list owns it from then on. Null is ignored.
  void Append(EAction* action) { Insert(ACTION_APPEND, action); }
  // Inserts the action by the mode and answers whether it is in the list
  // now (the list owns it then). NEWLIST ends every started action aborted
  // and clears the list first; REPLACEFIRST tells OnPostAction of the head
  // and deletes it unended. BEFORELAST on an empty list appends. A mode
  // outside 0 to 5 inserts nothing.
  bool Insert(int mode, EAction* action);
  // Unlinks and deletes the action without ending it; false when it is not
  // in the list.
  bool Remove(EAction* action);
  // The last action leaves the list, ended first when it has started.
  void RemoveLast();
  // Ends every started action; aborted tells OnAbortAction of each first.
  // Nothing leaves the list.
  void EndAll(bool aborted);
  // Deletes the actions, unended, up to the one kept by a NEWLIST pushed
  // while the head ran; while the head runs, after its step.
  void Clear();
  // Runs the head once under the mission's hooks: an UpdateResult, 1 for
  // an empty list; kRemoveOwner takes the owner out of play.
  int Update();

  // The second action; null with fewer than two.
  EAction* GetNext() const;
  EAction* GetHead() const;
  // The actions, head first.
  const list<EAction*>& GetActions() const { return mActions; }
  int GetCount() const { return mActions.GetCount(); }
  // The class id of the head action, 0 for an empty list.
  unsigned char GetCurrentClassId() const;
  bool IsUpdating() const { return mUpdating; }
  // Whether OnPreAction has let the head run.
  bool IsHeadApproved() const;
  // The id of the action a pending clear stops at, -1 for none.
  int GetKeptId() const { return mKeptId; }

  // The count, then each action's class name and its own block, then
  // whether the head is approved.
  virtual bool SerializeTo(Archive& archive);
  // Appends the actions of the block. A count beyond the bound or the bytes
  // left, an unknown class or a damaged block fails with a log line and
  // leaves the list as it was.
  virtual bool SerializeFrom(Archive& archive);

  // The process-wide flag a carried-out clear sets. Update resets it before
  // it asks OnPreAction and stops the step when a clear (of any list) came
  // during the hook; it is reset again at the end of every Update.
  static bool WasCleared() { return sCleared; }

 private:
  list<EAction*>::Node* FindNode(const EAction* action) const;
  list<EAction*>::Node* FindNodeById(int id) const;
  // Unlinks and deletes; the running head only after its step.
  void Discard(list<EAction*>::Node* node);
  // End once, telling OnAbortAction first when aborted.
  void EndAction(EAction* action, bool aborted);
  int AskPreAction(EAction* action);
  // Update's parts: the head's own step; the step of a head not yet
  // approved (the pre-action hook first); what follows an ended step.
  int RunHead(EAction* head) {
    mUpdating = true;
    mRunning = head;
    mRunningGone = false;
    const int result = head->Update();
    mUpdating = false;
    mRunning = nullptr;
    return result;
  }
  int UpdateAsking(EAction* head);
  int FinishStep(EAction* head, int headId, bool run, int result);
  int AskPostAction(EAction* action);
  void DeleteDeferred();

  // The fields every step reads stand together, beside the list's head.
  list<EAction*> mActions;
  // The id of the action OnPreAction let run; -1 for none. Kept by id, so
  // that an action put into the place of an approved one is asked again.
  int mApprovedId = -1;
  bool mUpdating = false;
  bool mClearPending = false;
  bool mRunningGone = false;  // the running head left the list meanwhile
  // The head whose Update runs.
  EAction* mRunning = nullptr;
  EGenericObject* mOwner = nullptr;
  int mKeptId = -1;
  std::vector<EAction*> mDeferred;
  // The actions whose end runs now (a hook may end another one inside it): taken out of the list
  // meanwhile, they are deleted only when their end is over.
  std::vector<EAction*> mEnding;

  static inline bool sCleared = false;
};

// Inline for the common step (an approved head that goes on running); the
// rest is in UpdateAsking and FinishStep.
inline int EActionList::Update() {
  auto* headNode = mActions.GetHead();
  EAction* head = headNode != nullptr ? headNode->value : nullptr;
  if (head == nullptr || head->GetId() != mApprovedId) return UpdateAsking(head);
  const int result = RunHead(head);
  if (result == UPDATE_RUNNING && !mRunningGone && !mClearPending && mDeferred.empty()) {
    head->SetStarted(true);
    sCleared = false;
    return result;
  }
  return FinishStep(head, head->GetId(), true, result);
}
