#include "editor/undohistory.h"

#include <utility>

#include "app/registrations/worldregistrations.h"
#include "world/undocommand.h"

// The commands of one drag, undone last first and redone first first.
class UndoHistory::Group : public UndoCommand {
 public:
  explicit Group(const BLString& name) : UndoCommand(name) {}
  bool Undo() override {
    for (auto it = mCommands.rbegin(); it != mCommands.rend(); ++it) (*it)->Undo();
    return true;
  }
  bool Redo() override {
    for (auto& command : mCommands) command->Redo();
    return true;
  }
  int GetSize() const override {
    int size = 32;
    for (const auto& command : mCommands) size += command->GetSize();
    return size;
  }
  void Purge(const void* target) {
    std::vector<std::unique_ptr<UndoCommand>> kept;
    for (auto& command : mCommands)
      if (command->GetTarget() != target) kept.push_back(std::move(command));
    mCommands.swap(kept);
  }
  bool IsEmpty() const { return mCommands.empty(); }
  std::vector<std::unique_ptr<UndoCommand>> mCommands;
};

UndoHistory::UndoHistory() = default;

UndoHistory::~UndoHistory() { Clear(); }

int UndoHistory::AddCommand(UndoCommand* command, bool newCommand) {
  if (command == nullptr) return -1;
  if (mGroup != nullptr) {
    mGroup->mCommands.emplace_back(command);
    return -1;
  }
  if (newCommand) mRedo.clear();
  command->mRow = mNextRow++;
  mTotal += command->GetSize();
  mUndo.emplace_back(command);
  if (newCommand) Trim();
  return mUndo.empty() ? -1 : mUndo.back()->mRow;
}

void UndoHistory::Trim() {
  const long budget = long(cvar::z4_undomemory().GetInt()) * 1024;
  while (!mUndo.empty() && long(mTotal) > budget) {
    mTotal -= mUndo.front()->GetSize();
    mUndo.erase(mUndo.begin());
  }
}

void UndoHistory::BeginGroup(const BLString& name) {
  if (mGroup == nullptr) mGroup = std::make_unique<Group>(name);
}

void UndoHistory::EndGroup() {
  if (mGroup == nullptr) return;
  std::unique_ptr<Group> group = std::move(mGroup);
  if (!group->IsEmpty()) AddCommand(group.release(), true);
}

bool UndoHistory::Undo() {
  if (mUndo.empty()) return false;
  std::unique_ptr<UndoCommand> command = std::move(mUndo.back());
  mUndo.pop_back();
  mTotal -= command->GetSize();
  command->Undo();
  mRedo.push_back(std::move(command));
  return true;
}

bool UndoHistory::Redo() {
  if (mRedo.empty()) return false;
  std::unique_ptr<UndoCommand> command = std::move(mRedo.back());
  mRedo.pop_back();
  command->Redo();
  mTotal += command->GetSize();
  mUndo.push_back(std::move(command));
  return true;
}

void UndoHistory::Purge(const void* target) {
  if (target == nullptr) return;
  // Taken out first and destroyed at the end: a command's destruction may
  // call back into the history.
  std::vector<std::unique_ptr<UndoCommand>> gone;
  for (auto* list : {&mUndo, &mRedo}) {
    std::vector<std::unique_ptr<UndoCommand>> kept;
    for (auto& command : *list) {
      auto* group = dynamic_cast<Group*>(command.get());
      if (group != nullptr) {
        group->Purge(target);
        if (group->IsEmpty()) {
          gone.push_back(std::move(command));
          continue;
        }
      } else if (command->GetTarget() == target) {
        gone.push_back(std::move(command));
        continue;
      }
      kept.push_back(std::move(command));
    }
    list->swap(kept);
  }
  if (mGroup != nullptr) mGroup->Purge(target);
  mTotal = 0;
  for (const auto& command : mUndo) mTotal += command->GetSize();
}

void UndoHistory::Clear() {
  std::vector<std::unique_ptr<UndoCommand>> gone;
  for (auto& command : mUndo) gone.push_back(std::move(command));
  for (auto& command : mRedo) gone.push_back(std::move(command));
  mUndo.clear();
  mRedo.clear();
  mGroup.reset();
  mTotal = 0;
}

std::vector<BLString> UndoHistory::GetNames() const {
  std::vector<BLString> names;
  for (const auto& command : mUndo) names.push_back(command->GetName());
  return names;
}
