#include "actions/eactionlist.h"

#include "actions/eaction.h"

EActionList::EActionList() = default;

EActionList::~EActionList() {
  for (auto* node = mActions.GetHead(); node != nullptr; node = node->next) delete node->value;
  mActions.Clear();
}

void EActionList::Append(EAction* action) {
  if (action != nullptr) mActions.Append(action);
}

unsigned char EActionList::GetCurrentClassId() const {
  auto* head = mActions.GetHead();
  return head != nullptr ? head->value->GetClassId() : 0;
}
