/*
 * Runs an object's action queue and keeps it consistent while hooks and actions change it in
 * mid-step. A head not yet approved goes through UpdateAsking, and a step that does more than keep
 * running finishes in FinishStep. Since a hook or an End may delete actions, ids are noted
 * beforehand and looked up again afterwards. Discard unlinks at once but parks an action in
 * mDeferred while its Update or End is on the stack, and Clear waits in the same way for the
 * running head.
 */
#include "actions/eactionlist.h"

#include <algorithm>

#include "actions/actioncallback.h"
#include "actions/eaction.h"
#include "actions/eactioncreator.h"
#include "app/profilingrows.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/scenelink.h"

namespace {

// The smallest saved action: its class name (length and one byte), the tag's
// length, the owner id and two flags.
constexpr int32_t kMinSavedActionBytes = 4 + 1 + 4 + 4 + 1 + 1;

}  // namespace

EActionList::EActionList() {
  // Static, so the row is registered once for the process, not for each list.
  static const int row = RegisterProfilingRow("Actions");
  (void)row;
}

EActionList::~EActionList() {
  mUpdating = false;
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next) delete node->value;
  mActions.Clear();
  // These were unlinked by Discard, so the walk above has not deleted them already.
  DeleteDeferred();
}

// Compares addresses without reading the action, so a stale pointer simply finds nothing.
list<EAction*>::Node* EActionList::FindNode(const EAction* action) const {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next)
    if (node->value == action) return node;
  return nullptr;
}

list<EAction*>::Node* EActionList::FindNodeById(int id) const {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next)
    if (node->value->GetId() == id) return node;
  return nullptr;
}

unsigned char EActionList::GetCurrentClassId() const {
  auto* head = mActions.GetHead();
  return head != nullptr ? head->value->GetClassId() : 0;
}

EAction* EActionList::GetHead() const {
  auto* head = mActions.GetHead();
  return head != nullptr ? head->value : nullptr;
}

EAction* EActionList::GetNext() const {
  auto* head = mActions.GetHead();
  return head != nullptr && head->next != nullptr ? head->next->value : nullptr;
}

bool EActionList::IsHeadApproved() const {
  const EAction* head = GetHead();
  return head != nullptr && head->GetId() == mApprovedId;
}

void EActionList::Discard(list<EAction*>::Node* node) {
  EAction* action = node->value;
  mActions.RemoveAt(node);
  const bool ending = std::find(mEnding.begin(), mEnding.end(), action) != mEnding.end();
  if (action == mRunning || ending) {
    // The caller further up the stack still uses the object. For the running head, mRunningGone
    // also tells FinishStep to leave it alone.
    if (action == mRunning) mRunningGone = true;
    mDeferred.push_back(action);
    return;
  }
  delete action;
}

void EActionList::DeleteDeferred() {
  std::vector<EAction*> deferred;
  // Swapped out first, so that anything a destructor adds to mDeferred cannot disturb the walk.
  deferred.swap(mDeferred);
  for (EAction* action : deferred) delete action;
}

int EActionList::AskPreAction(EAction* action) {
  SceneLink& link = GetSceneLink();
  // Without a hook the head counts as approved and is not asked again.
  if (link.onPreAction == nullptr) return ACTION_CONTINUE;
  ActionCallback callback;
  action->GetInfo(&callback);
  return link.onPreAction(action->GetClassName(), &callback);
}

int EActionList::AskPostAction(EAction* action) {
  SceneLink& link = GetSceneLink();
  if (link.onPostAction == nullptr) return 0;
  ActionCallback callback;
  action->GetInfo(&callback);
  return link.onPostAction(action->GetClassName(), &callback);
}

void EActionList::EndAction(EAction* action, bool aborted) {
  if (action->IsEnded()) return;
  // Marked before the hook and End run, so a nested call for the same action returns at once
  // instead of ending it twice.
  action->SetEnded();
  mEnding.push_back(action);
  SceneLink& link = GetSceneLink();
  if (aborted && link.onAbortAction != nullptr) {
    ActionCallback callback;
    action->GetInfo(&callback);
    link.onAbortAction(action->GetClassName(), &callback);
  }
  action->End(aborted);
  // Nested ends push and pop in pairs, so the last entry is this action again.
  mEnding.pop_back();
  // Taken out of the list by the hook or by its own end: gone now, unless it is still running or
  // an outer end is still at it.
  if (action == mRunning || std::find(mEnding.begin(), mEnding.end(), action) != mEnding.end()) return;
  const auto deferred = std::find(mDeferred.begin(), mDeferred.end(), action);
  if (deferred == mDeferred.end()) return;
  // Taken out before the delete, or DeleteDeferred would delete it a second time.
  mDeferred.erase(deferred);
  delete action;
}

bool EActionList::Insert(int mode, EAction* action) {
  if (action == nullptr || mode < ACTION_APPEND || mode > ACTION_REPLACEFIRST) return false;
  // The qualified call runs EAction's own SetOwner even if a derived class overrides it.
  if (mOwner != nullptr) action->EAction::SetOwner(mOwner);
  switch (mode) {
    case ACTION_APPEND: return mActions.Append(action) != nullptr;
    case ACTION_INSERT: return mActions.Prepend(action) != nullptr;
    case ACTION_INSERTAFTERFIRST: return mActions.InsertAfter(mActions.GetHead(), action) != nullptr;
    case ACTION_INSERTBEFORELAST: {
      auto* tail = mActions.GetTail();
      if (tail == nullptr) return mActions.Append(action) != nullptr;
      // With A, B, C queued, the new action goes in after B and C stays last.
      return mActions.InsertAfter(tail->prev, action) != nullptr;
    }
    case ACTION_NEWLIST:
      // Ending comes first because Clear deletes without ending. If A is running with B behind it,
      // Clear only sets mClearPending and the list becomes A, B, N; after the step everything
      // before N goes. A second new list M in the same step moves mKeptId on, so N goes too.
      EndAll(true);
      Clear();
      if (mActions.Append(action) == nullptr) return false;
      // While the head runs the clear waits: it is to stop at the new action.
      if (mClearPending) mKeptId = action->GetId();
      return true;
    case ACTION_REPLACEFIRST:
      if (auto* head = mActions.GetHead()) {
        EAction* replaced = head->value;
        const int replacedId = replaced->GetId();
        AskPostAction(replaced);
        // The hook may have changed the list.
        if (auto* node = FindNodeById(replacedId)) Discard(node);
      }
      return mActions.Prepend(action) != nullptr;
    default: return false;
  }
}

bool EActionList::Remove(EAction* action) {
  auto* node = action != nullptr ? FindNode(action) : nullptr;
  if (node == nullptr) return false;
  Discard(node);
  return true;
}

void EActionList::RemoveLast() {
  auto* tail = mActions.GetTail();
  if (tail == nullptr) return;
  EAction* action = tail->value;
  // Read now, since EndAction may delete the action.
  const int id = action->GetId();
  if (action->IsStarted()) EndAction(action, false);
  // End may have changed the list.
  if (auto* node = FindNodeById(id)) Discard(node);
}

void EActionList::EndAll(bool aborted) {
  // Ending may change the list: walk a copy and end what is still in it.
  std::vector<int> ids;
  // Ids, not pointers: ending one action may delete another, whose id then finds no node.
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next)
    if (node->value->IsStarted() && !node->value->IsEnded()) ids.push_back(node->value->GetId());
  for (int id : ids)
    if (auto* node = FindNodeById(id)) EndAction(node->value, aborted);
}

void EActionList::Clear() {
  if (mUpdating) {
    mClearPending = true;
    return;
  }
  if (mClearPending) LogPrintf("Deferred actionlist clear");
  while (auto* head = mActions.GetHead()) {
    if (head->value->GetId() == mKeptId) break;
    Discard(head);
  }
  // An action kept by the clear therefore has to pass OnPreAction before it runs.
  mApprovedId = -1;
  mClearPending = false;
  sCleared = true;
  mKeptId = -1;
}

int EActionList::UpdateAsking(EAction* head) {
  if (head == nullptr) {
    sCleared = false;
    return UPDATE_DONE;
  }
  // After the hook only this id is compared, as the head itself may be deleted.
  const int headId = head->GetId();
  bool run = true;
  int result = UPDATE_DONE;
  // Only a clear made while the hook runs stops this step.
  sCleared = false;
  switch (AskPreAction(head)) {
    case ACTION_CONTINUE: mApprovedId = headId; break;
    // The result stays UPDATE_DONE, so FinishStep ends and removes the head without running it or
    // asking OnPostAction.
    case ACTION_SKIP:
      mApprovedId = headId;
      run = false;
      break;
    case ACTION_CLEAR:
      mApprovedId = -1;
      run = false;
      result = UPDATE_ABORT;
      break;
    // Any other answer runs the head for this step but leaves it unapproved, so the hook is asked
    // again next time.
    default: break;
  }
  // The hook cleared a list, or put another action at the head: nothing
  // runs this step.
  if (sCleared || GetHead() == nullptr || GetHead()->GetId() != headId) {
    sCleared = false;
    return result;
  }
  if (run) result = RunHead(head);
  return FinishStep(head, headId, run, result);
}

int EActionList::FinishStep(EAction* head, int headId, bool run, int result) {
  // A head that left the list during its own step is not touched again.
  const bool headGone = run && mRunningGone;
  if (run && !mRunningGone) head->SetStarted(true);
  switch (result) {
    case UPDATE_DONE:
      if (headGone) break;
      // An answer of 1 keeps the finished head in the list, unended. Without its approval it
      // passes OnPreAction again and can run once more.
      if (run && AskPostAction(head) == 1) {
        mApprovedId = -1;
        break;
      }
      if (FindNodeById(headId) == nullptr) break;  // the hook dropped it
      EndAction(head, false);
      if (auto* node = FindNodeById(headId)) Discard(node);
      mApprovedId = -1;
      break;
    // The whole queue goes, not just the head. mUpdating is false by now, so Clear acts at once,
    // yet it still stops at an action that a new list put in during the step.
    case UPDATE_ABORT:
      EndAll(true);
      Clear();
      mApprovedId = -1;
      break;
    case UPDATE_DONE_FINAL:
      if (!headGone) {
        // The hook is told, but unlike for UPDATE_DONE its answer cannot keep the head.
        AskPostAction(head);
        if (FindNodeById(headId) != nullptr) EndAction(head, false);
        if (auto* node = FindNodeById(headId)) Discard(node);
      }
      mApprovedId = -1;
      break;
    default: break;
  }
  // Carries out a clear that was asked for while the head ran; the abort branch has already done
  // so and reset the flag.
  if (mClearPending) Clear();
  sCleared = false;
  if (!mDeferred.empty()) DeleteDeferred();
  return result;
}

bool EActionList::SerializeTo(Archive& archive) {
  bool ok = archive.Write(static_cast<unsigned int>(mActions.GetCount())) != 0;
  for (auto* node = mActions.GetHead(); node != nullptr && ok; node = node->next) {
    ok = archive.Write(node->value->GetClassName()) != 0;
    ok = ok && node->value->SerializeTo(archive);
  }
  // The approval is saved as a flag, and loading ties it to the id the head has then.
  return ok && archive.Write(IsHeadApproved()) != 0;
}

bool EActionList::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionList");
  uint32_t count = 0;
  // The smallest action takes 15 bytes, so a count of 3 with only 30 bytes left is refused before
  // anything is created.
  if (!in.Count(count, kMaxSavedActions, kMinSavedActionBytes, "the action count")) return false;
  std::vector<EAction*> read;
  auto fail = [&read]() {
    for (EAction* action : read) delete action;
    return false;
  };
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    if (!in.Narrow(name, "a class name")) return fail();
    EAction* action = CreateActionByName(name.Text());
    if (action == nullptr) {
      in.Fail("action %u of %u has the unknown class \"%s\"", i + 1, count, name.Text());
      return fail();
    }
    // Recorded before its block is read, so that fail also deletes an action that was only partly
    // loaded.
    read.push_back(action);
    if (!action->SerializeFrom(archive)) {
      in.Fail("the block of action %u of %u (%s) is damaged", i + 1, count, name.Text());
      return fail();
    }
    if (mOwner != nullptr) action->EAction::SetOwner(mOwner);
  }
  bool approved = false;
  if (!in.Bool(approved, "the approved flag")) return fail();
  // Ownership passes to the list only after the whole block has been read, which is why a failure
  // leaves the list unchanged.
  for (EAction* action : read) mActions.Append(action);
  // The flag goes to the list's head, which is the first loaded action if the list was empty
  // before.
  if (approved && GetHead() != nullptr) mApprovedId = GetHead()->GetId();
  return true;
}
