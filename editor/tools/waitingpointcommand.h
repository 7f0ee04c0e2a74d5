#pragma once
// WaitingPointCommand: a waiting point created or deleted in the editor, undone and redone as one
// toggle. While the point is out of the scene the command owns it and deletes it with itself.
#include "world/undocommand.h"

class WaitingPoint;

class WaitingPointCommand : public UndoCommand {
 public:
  // removed: the point is out of the scene already ("Delete waiting point").
  WaitingPointCommand(WaitingPoint* point, bool removed);
  ~WaitingPointCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 260; }
  bool IsRemoved() const { return mRemoved; }
  bool OwnsPoint() const { return mOwned; }
  WaitingPoint* GetPoint() const { return mPoint; }

 private:
  bool Toggle();

  WaitingPoint* mPoint;
  bool mRemoved;
  bool mOwned;
};
