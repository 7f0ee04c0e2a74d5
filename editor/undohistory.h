#pragma once
// UndoHistory: the editor's undo list. It owns the commands it is given: a
// new command clears the redo list, counts its size against the memory
// budget (z4_undomemory kilobytes) and pushes the oldest commands out while
// the total is above it. While a group is open (a mouse tool's drag) the
// commands join the group and undo and redo as one.
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"

class UndoCommand;

class UndoHistory {
 public:
  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The command's row in the list; -1 for a null command and inside a group.
  int AddCommand(UndoCommand* command, bool newCommand);
  void BeginGroup(const BLString& name);
  void EndGroup();
  // Steps back or forth; false when there is nothing to step.
  bool Undo();
  bool Redo();
  // Drops every command whose target is the object (its owner goes).
  void Purge(const void* target);
  void Clear();

  int GetUndoCount() const { return int(mUndo.size()); }
  int GetRedoCount() const { return int(mRedo.size()); }
  // Bytes of the commands on the undo list.
  int GetTotalSize() const { return mTotal; }
  // The names of the undo list, oldest first.
  std::vector<BLString> GetNames() const;

 private:
  class Group;
  void Trim();

  std::vector<std::unique_ptr<UndoCommand>> mUndo;
  std::vector<std::unique_ptr<UndoCommand>> mRedo;
  std::unique_ptr<Group> mGroup;
  int mTotal = 0;
  int mNextRow = 0;
};
