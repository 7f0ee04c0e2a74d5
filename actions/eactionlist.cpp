#include "actions/eactionlist.h"

#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "baselib/console/console.h"
#include "baselib/core/classcreator.h"
#include "baselib/streams/archive.h"

EActionList::EActionList() = default;

EActionList::~EActionList() {
  mUpdating = false;
  DeleteAll();
  for (auto* node = mRemoved.GetHead(); node != nullptr; node = node->next) delete node->value;
  mRemoved.Clear();
}

void EActionList::Append(EAction* action) {
  if (action == nullptr) return;
  if (mOwner != nullptr) action->SetOwner(mOwner);
  mActions.Append(action);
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

void EActionList::Drop(EAction* action, bool aborted) {
  if (action->IsStarted()) {
    if (aborted && sAbortHook != nullptr) sAbortHook(action);
    action->End(aborted);
    action->SetStarted(false);
  }
  if (mUpdating)
    mRemoved.Append(action);
  else
    delete action;
}

void EActionList::Insert(int mode, EAction* action) {
  if (action == nullptr) return;
  if (mOwner != nullptr) action->SetOwner(mOwner);
  switch (mode) {
    case ACTION_NEWLIST:
      while (mActions.GetHead() != nullptr) {
        EAction* old = mActions.GetHead()->value;
        mActions.Remove(old);
        Drop(old, true);
      }
      mActions.Append(action);
      break;
    case ACTION_REPLACEFIRST:
      if (auto* head = mActions.GetHead()) {
        EAction* old = head->value;
        mActions.Remove(old);
        Drop(old, true);
      }
      mActions.Prepend(action);
      break;
    case ACTION_INSERT: mActions.Prepend(action); break;
    case ACTION_INSERTAFTERFIRST:
      if (auto* head = mActions.GetHead())
        mActions.InsertAfter(head, action);
      else
        mActions.Append(action);
      break;
    case ACTION_INSERTBEFORELAST:
      if (auto* tail = mActions.GetTail())
        mActions.InsertAfter(tail->prev, action);
      else
        mActions.Append(action);
      break;
    default: mActions.Append(action); break;
  }
}

bool EActionList::Remove(EAction* action) {
  if (action == nullptr || !mActions.Remove(action)) return false;
  Drop(action, false);
  return true;
}

void EActionList::RemoveLast() {
  auto* tail = mActions.GetTail();
  if (tail == nullptr) return;
  EAction* action = tail->value;
  mActions.Remove(action);
  Drop(action, false);
}

void EActionList::EndAll(bool aborted) {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next) {
    EAction* action = node->value;
    if (!action->IsStarted()) continue;
    if (aborted && sAbortHook != nullptr) sAbortHook(action);
    action->End(aborted);
    action->SetStarted(false);
  }
}

int EActionList::Update() {
  auto* head = mActions.GetHead();
  if (head == nullptr) return 0;
  EAction* action = head->value;
  action->SetStarted(true);
  mUpdating = true;
  const int result = action->Update();
  mUpdating = false;
  if (result == EAction::kFinished && mActions.Remove(action)) {
    action->End(false);
    delete action;
  }
  for (auto* node = mRemoved.GetHead(); node != nullptr; node = node->next) delete node->value;
  mRemoved.Clear();
  if (mClearPending) {
    mClearPending = false;
    DeleteAll();
  }
  return result;
}

void EActionList::DeleteAll() {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next) delete node->value;
  mActions.Clear();
}

void EActionList::Clear() {
  if (mUpdating) {
    mClearPending = true;
    return;
  }
  DeleteAll();
}

bool EActionList::SerializeTo(Archive& archive) {
  bool ok = archive.Write(static_cast<unsigned int>(mActions.GetCount())) != 0;
  for (auto* node = mActions.GetHead(); node != nullptr && ok; node = node->next) {
    ok = archive.Write(node->value->GetClassName()) != 0;
    ok = ok && node->value->SerializeTo(archive);
  }
  return ok;
}

bool EActionList::SerializeFrom(Archive& archive) {
  Clear();
  unsigned int count = 0;
  if (archive.Read(count) == 0) {
    LogPrintf("?EActionList::SerializeFrom: the block ends before its count");
    return false;
  }
  if (count > kMaxSavedActions) {
    LogPrintf("?EActionList::SerializeFrom: %u actions exceed the bound of %u", count, kMaxSavedActions);
    return false;
  }
  EActionClassTable* table = EActionClassTable::GetInstance();
  for (unsigned int i = 0; i < count; ++i) {
    BLString name;
    if (archive.Read(name) == 0) {
      LogPrintf("?EActionList::SerializeFrom: the block ends in action %u of %u", i + 1, count);
      Clear();
      return false;
    }
    ClassCreator* creator = table != nullptr ? table->GetCreator(table->Find(name.Text())) : nullptr;
    EAction* action = creator != nullptr ? dynamic_cast<EAction*>(creator->Create()) : nullptr;
    if (action == nullptr) {
      LogPrintf("?EActionList::SerializeFrom: unknown action class \"%s\"", name.Text());
      Clear();
      return false;
    }
    if (mOwner != nullptr) action->SetOwner(mOwner);
    mActions.Append(action);
    if (!action->SerializeFrom(archive)) {
      LogPrintf("?EActionList::SerializeFrom: the block of %s is damaged", name.Text());
      Clear();
      return false;
    }
  }
  return true;
}
