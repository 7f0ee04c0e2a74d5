/*
 * Runs a list of commands as one, ignoring the results of the single parts.
 */
#include "editor/undogroup.h"

#include <utility>

UndoGroup::~UndoGroup() {
  // Taken out first: a part's destruction may reach back into the history.
  std::vector<std::unique_ptr<UndoCommand>> parts = std::move(mParts);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the parts
  // are deleted.
  mParts.clear();
  parts.clear();
}

bool UndoGroup::Undo() {
  for (auto it = mParts.rbegin(); it != mParts.rend(); ++it) (*it)->Undo();
  return true;
}

bool UndoGroup::Redo() {
  for (auto& part : mParts) part->Redo();
  return true;
}

int UndoGroup::GetSize() const {
  int size = 0;
  for (const auto& part : mParts) size += part->GetSize();
  return size;
}

void UndoGroup::AddPart(UndoCommand* command) {
  if (command != nullptr) mParts.emplace_back(command);
}

// The kept parts hold their order, on which Undo and Redo depend. The dropped ones are deleted
// only after mParts is complete again, as their destruction may reach back here.
void UndoGroup::PurgeParts(const void* target) {
  std::vector<std::unique_ptr<UndoCommand>> gone;
  std::vector<std::unique_ptr<UndoCommand>> kept;
  for (auto& part : mParts) {
    if (part->GetTarget() == target)
      gone.push_back(std::move(part));
    else
      kept.push_back(std::move(part));
  }
  mParts.swap(kept);
  gone.clear();
}

UndoCommand* UndoGroup::GetPart(int index) const {
  return index >= 0 && index < int(mParts.size()) ? mParts[size_t(index)].get() : nullptr;
}
