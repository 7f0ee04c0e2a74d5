#pragma once
// UndoHistory: the editor's two lists of commands, the undo list (oldest first) and the redo list
// (the most recently undone last), and the open group that takes newly recorded commands while a
// drag runs. It owns every command of both lists. The total is the sum of the commands' sizes
// as they were counted when recorded and when their group closed; recording a command drops the
// oldest ones while the total is above z4_undomemory kilobytes (a single command larger than the
// limit stays). Undo, redo and clear, and opening a second group, are refused while a group is
// open. A view (the undo dialog) hears when a command joins or leaves a list.
#include <deque>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"

class UndoCommand;
class UndoGroup;

class UndoListView {
 public:
  virtual ~UndoListView() = default;
  // The command was appended to the list (the redo list when redo is true).
  virtual void OnListed(UndoCommand* command, bool redo) = 0;
  // The command leaves the list (moved or about to be deleted).
  virtual void OnUnlisted(UndoCommand* command, bool redo) = 0;
};

class UndoHistory {
 public:
  UndoHistory();
  // Every command of both lists.
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  void SetView(UndoListView* view) { mView = view; }

  // Records the command (the history owns it from then on). With clearRedo the redo list is
  // deleted, the command counted and the oldest commands dropped over the limit. Result: the
  // command's index in the undo list; -1 for null and for a command that joined the open group.
  int Push(UndoCommand* command, bool clearRedo);
  // A new group, recorded and open; null (refused) while another is open.
  UndoGroup* BeginGroup(const BLString& name);
  // Counts the open group's size and closes it; nothing without one.
  void EndGroup();
  // Undoes from the newest command down to the command; nothing when it is not listed.
  bool UndoTo(const UndoCommand* command);
  // Redoes the most recently undone command.
  bool RedoLast();
  // Redoes from the most recently undone command back to the command.
  bool RedoTo(const UndoCommand* command);
  // Undoes the newest command; redo is RedoLast.
  bool Undo();
  bool Redo() { return RedoLast(); }
  // Deletes every command of both lists; refused while a group is open.
  bool Clear();
  // Closes an open group, then clears.
  void ClearHistory();
  // Drops every command whose target is the object (the object goes).
  void Purge(const void* target);

  int GetUndoCount() const { return int(mUndo.size()); }
  int GetRedoCount() const { return int(mRedo.size()); }
  UndoCommand* GetUndoCommand(int index) const;
  UndoCommand* GetRedoCommand(int index) const;
  int GetTotalSize() const { return mTotal; }
  bool IsGroupOpen() const { return mGroup != nullptr; }
  UndoGroup* GetOpenGroup() const { return mGroup; }
  // The names of the lists: the undo list oldest first, the redo list in its order.
  std::vector<BLString> GetNames() const;
  std::vector<BLString> GetRedoNames() const;

 private:
  struct Entry {
    std::unique_ptr<UndoCommand> command;
    int counted = 0;  // the bytes of the total that are this command's
  };
  using List = std::deque<Entry>;

  // Refuses with a log line while a group is open.
  bool RefusedByGroup(const char* what) const;
  static int Find(const List& list, const UndoCommand* command);
  void DiscardRedo();
  void DropOverLimit();
  // Takes the command out of the list (without deleting it).
  Entry Unlink(List& list, int index, bool redo);
  void ClearSelection();

  List mUndo;
  List mRedo;
  UndoGroup* mGroup = nullptr;  // the open group, in the undo list
  int mTotal = 0;
  UndoListView* mView = nullptr;
};
