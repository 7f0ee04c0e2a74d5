#include "actions/eactionlist.h"

#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "baselib/console/console.h"
#include "baselib/core/classcreator.h"
#include "baselib/streams/archive.h"

EActionList::EActionList() = default;

EActionList::~EActionList() { Clear(); }

void EActionList::Append(EAction* action) {
  if (action != nullptr) mActions.Append(action);
}

unsigned char EActionList::GetCurrentClassId() const {
  auto* head = mActions.GetHead();
  return head != nullptr ? head->value->GetClassId() : 0;
}

int EActionList::Update() {
  auto* head = mActions.GetHead();
  if (head == nullptr) return 0;
  EAction* action = head->value;
  const int result = action->Update();
  if (result == EAction::kFinished && mActions.Remove(action)) delete action;
  return result;
}

void EActionList::Clear() {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next) delete node->value;
  mActions.Clear();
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
    mActions.Append(action);
    if (!action->SerializeFrom(archive)) {
      LogPrintf("?EActionList::SerializeFrom: the block of %s is damaged", name.Text());
      Clear();
      return false;
    }
  }
  return true;
}
