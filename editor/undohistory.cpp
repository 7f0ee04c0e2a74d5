/*
 * Moves commands between an undo and a redo list and keeps a running byte total. Push records a
 * command, UndoTo and RedoLast carry its entry to the other list together with its counted bytes,
 * so the total changes only on recording, closing a group or deleting. Every removal goes through
 * Unlink, which tells the view. Entries to be deleted are first gathered in a local vector, so the
 * lists are consistent if a destructor calls back.
 */
#include "editor/undohistory.h"

#include <utility>

#include "app/registrations/worldregistrations.h"
#include "baselib/console/console.h"
#include "editor/undogroup.h"
#include "world/escene.h"
#include "world/undocommand.h"

UndoHistory::UndoHistory() = default;

// The view is dropped first so that it hears nothing more, and the group because Clear would
// refuse while one is open.
UndoHistory::~UndoHistory() {
  mView = nullptr;
  mGroup = nullptr;
  Clear();
}

bool UndoHistory::RefusedByGroup(const char* what) const {
  if (mGroup == nullptr) return false;
  LogPrintf("!Undo history: %s is refused while the group \"%s\" is open", what, mGroup->GetName().Text());
  return true;
}

int UndoHistory::Find(const List& list, const UndoCommand* command) {
  if (command == nullptr) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].command.get() == command) return int(i);
  return -1;
}

// The index must be valid. The view is told while the command still exists, and the caller then
// owns the entry.
UndoHistory::Entry UndoHistory::Unlink(List& list, int index, bool redo) {
  Entry entry = std::move(list[size_t(index)]);
  list.erase(list.begin() + index);
  if (mView != nullptr) mView->OnUnlisted(entry.command.get(), redo);
  return entry;
}

void UndoHistory::DiscardRedo() {
  if (mRedo.empty()) return;
  // Taken out first and deleted at the end: a command's destruction may reach back here.
  std::vector<Entry> gone;
  while (!mRedo.empty()) {
    Entry entry = Unlink(mRedo, 0, true);
    // Subtracts what was added at recording, not GetSize, which may differ by now, for example
    // after PurgeParts.
    mTotal -= entry.counted;
    gone.push_back(std::move(entry));
  }
  gone.clear();
}

void UndoHistory::DropOverLimit() {
  // Kilobytes to bytes: 2 gives 2048. Widening before the shift keeps a large setting from
  // overflowing int.
  const long long limit = static_cast<long long>(cvar::z4_undomemory().GetInt()) << 10;
  if (static_cast<long long>(mTotal) <= limit || mUndo.empty()) return;
  std::vector<Entry> gone;
  // The total already includes the new command. With a limit of 2048, entries of 1000 and 900 and
  // a new 500 make 2400; dropping the oldest leaves 1400.
  while (static_cast<long long>(mTotal) > limit && !mUndo.empty()) {
    Entry entry = Unlink(mUndo, 0, false);
    mTotal -= entry.counted;
    gone.push_back(std::move(entry));
  }
  gone.clear();
}

// The command joins the list only after DropOverLimit, so it cannot be dropped itself. Without
// clearRedo it is recorded with 0 bytes and the redo list stays.
int UndoHistory::Push(UndoCommand* command, bool clearRedo) {
  int counted = 0;
  if (clearRedo && command != nullptr && mGroup == nullptr) {
    DiscardRedo();
    counted = command->GetSize();
    mTotal += counted;
    DropOverLimit();
  }
  if (command == nullptr) return -1;
  if (mGroup != nullptr) {
    // Counted when the group closes.
    mGroup->AddPart(command);
    return -1;
  }
  mUndo.push_back(Entry{std::unique_ptr<UndoCommand>(command), counted});
  if (mView != nullptr) mView->OnListed(command, false);
  return int(mUndo.size()) - 1;
}

UndoGroup* UndoHistory::BeginGroup(const BLString& name) {
  if (RefusedByGroup("a second group")) return nullptr;
  auto* group = new UndoGroup(name);
  // Pushed before mGroup is set, otherwise the group would become a part of itself.
  Push(group, true);
  mGroup = group;
  return group;
}

void UndoHistory::EndGroup() {
  if (mGroup == nullptr) return;
  UndoGroup* group = mGroup;
  mGroup = nullptr;
  const int index = Find(mUndo, group);
  if (index < 0) return;
  const int size = group->GetSize();
  // The group was counted as 0 when it was pushed empty. The limit is not checked here but at the
  // next counted Push.
  mUndo[size_t(index)].counted += size;
  mTotal += size;
}

void UndoHistory::ClearSelection() {
  if (gScene != nullptr) gScene->ClearSelection(false);
}

bool UndoHistory::UndoTo(const UndoCommand* command) {
  if (RefusedByGroup("an undo")) return false;
  const int found = Find(mUndo, command);
  if (found < 0) return false;
  ClearSelection();
  // Goes from the back, so each step takes the last entry. Undoing [A, B, C] to B leaves [A] and a
  // redo list of [C, B]. While Undo runs, the command is in neither list.
  for (int i = int(mUndo.size()) - 1; i >= found; --i) {
    Entry entry = Unlink(mUndo, i, false);
    UndoCommand* undone = entry.command.get();
    undone->Undo();
    mRedo.push_back(std::move(entry));
    if (mView != nullptr) mView->OnListed(undone, true);
  }
  return true;
}

bool UndoHistory::Undo() {
  if (mUndo.empty()) return false;
  return UndoTo(mUndo.back().command.get());
}

bool UndoHistory::RedoLast() {
  if (RefusedByGroup("a redo")) return false;
  if (mRedo.empty()) return false;
  ClearSelection();
  Entry entry = Unlink(mRedo, int(mRedo.size()) - 1, true);
  UndoCommand* redone = entry.command.get();
  redone->Redo();
  mUndo.push_back(std::move(entry));
  if (mView != nullptr) mView->OnListed(redone, false);
  return true;
}

bool UndoHistory::RedoTo(const UndoCommand* command) {
  if (RefusedByGroup("a redo")) return false;
  const int found = Find(mRedo, command);
  if (found < 0) return false;
  // Counted beforehand, because each RedoLast shortens the list.
  const int steps = int(mRedo.size()) - found;
  for (int i = 0; i < steps; ++i) RedoLast();
  return true;
}

bool UndoHistory::Clear() {
  if (RefusedByGroup("clearing")) return false;
  std::vector<Entry> gone;
  while (!mUndo.empty()) gone.push_back(Unlink(mUndo, 0, false));
  while (!mRedo.empty()) gone.push_back(Unlink(mRedo, 0, true));
  mTotal = 0;
  gone.clear();
  return true;
}

// The group is closed first, since Clear refuses while one is open.
void UndoHistory::ClearHistory() {
  EndGroup();
  Clear();
}

// Searches both lists and also the parts of groups. A group that loses parts stays listed, even
// when empty, and keeps its counted bytes until its entry goes.
void UndoHistory::Purge(const void* target) {
  if (target == nullptr) return;
  std::vector<Entry> gone;
  for (bool redo : {false, true}) {
    List& list = redo ? mRedo : mUndo;
    for (int i = 0; i < int(list.size());) {
      UndoCommand* command = list[size_t(i)].command.get();
      if (command->GetTarget() == target) {
        // The open group must not be left pointing at a command that is about to be deleted.
        if (command == mGroup) mGroup = nullptr;
        Entry entry = Unlink(list, i, redo);
        mTotal -= entry.counted;
        gone.push_back(std::move(entry));
        // The next entry has moved to this index, so i is not advanced.
        continue;
      }
      if (auto* group = dynamic_cast<UndoGroup*>(command)) group->PurgeParts(target);
      ++i;
    }
  }
  gone.clear();
}

UndoCommand* UndoHistory::GetUndoCommand(int index) const {
  return index >= 0 && index < int(mUndo.size()) ? mUndo[size_t(index)].command.get() : nullptr;
}

UndoCommand* UndoHistory::GetRedoCommand(int index) const {
  return index >= 0 && index < int(mRedo.size()) ? mRedo[size_t(index)].command.get() : nullptr;
}

std::vector<BLString> UndoHistory::GetNames() const {
  std::vector<BLString> names;
  for (const Entry& entry : mUndo) names.push_back(entry.command->GetName());
  return names;
}

std::vector<BLString> UndoHistory::GetRedoNames() const {
  std::vector<BLString> names;
  for (const Entry& entry : mRedo) names.push_back(entry.command->GetName());
  return names;
}
