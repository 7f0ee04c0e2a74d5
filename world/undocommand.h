#pragma once
// UndoCommand: the base of the editor's undoable commands. A command keeps
// what it needs to step the world back and forth; the editor's undo history
// owns the commands it is given and lists them by name. The target is the
// object whose state the command changes: when that object goes, the
// history drops the command (PurgeUndoCommands).
#include "baselib/strings/blstring.h"

class UndoCommand {
 public:
  explicit UndoCommand(const BLString& name, const void* target = nullptr) : mName(name), mTarget(target) {}
  // The history takes the command's row out of its list first.
  virtual ~UndoCommand() = default;
  UndoCommand(const UndoCommand&) = delete;
  UndoCommand& operator=(const UndoCommand&) = delete;

  // Both do nothing here; a command whose redo is the same exchange as its
  // undo answers Redo with Undo.
  virtual bool Undo() { return true; }
  virtual bool Redo() { return true; }
  // Bytes counted against the history's memory budget.
  virtual int GetSize() const = 0;

  const BLString& GetName() const { return mName; }
  const void* GetTarget() const { return mTarget; }
  // The command's row in the history's list, -1 until listed.
  int mRow = -1;

 protected:
  BLString mName;
  const void* mTarget;
};

// Hands the command to the editor's undo history, which owns it from then
// on; without a history the command is deleted. Null is ignored.
void PushUndoCommand(UndoCommand* command);
// The history drops (and deletes) every command whose target is the object.
void PurgeUndoCommands(const void* target);
// Whether edits are recorded: the editor runs and has a history.
bool IsUndoRecording();
