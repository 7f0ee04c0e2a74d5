#pragma once
// PathCommand: one change of a path, undone and redone as one toggle. Kind 0: the path was made
// and is in the scene (undo takes it out); kind 2: it is out of the scene and the command owns it
// (undo brings it back with its id); kind 1: the widths of its points but the last are exchanged.
// A kind-1 command looks its path up by id at each exchange: one no longer in the scene is
// skipped with a "!" line.
#include <cstdint>
#include <vector>

#include "world/undocommand.h"

class EPath;

class PathCommand : public UndoCommand {
 public:
  enum Kind { kCreated = 0, kAltered = 1, kDeleted = 2 };

  PathCommand(EPath* path, int kind);
  ~PathCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 400; }
  int GetKind() const { return mKind; }
  bool OwnsPath() const { return mOwned; }

 private:
  bool Toggle();

  int mKind;
  EPath* mPath;
  int32_t mId;
  bool mOwned = false;
  std::vector<float> mWidths;
};
