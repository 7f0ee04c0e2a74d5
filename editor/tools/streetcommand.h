#pragma once
// StreetCommand: one change of a street, undone and redone as one toggle. Kind 0: the street was
// made and is in the scene (undo takes it out); kind 2: it is out of the scene and the command
// owns it (undo brings it back with its id); kind 1: the widths of its points but the last are
// exchanged, each passed on to the route finder. A command whose street is no longer where it
// expects it is skipped with a "!" line.
#include <cstdint>
#include <vector>

#include "world/undocommand.h"

class EStreet;

class StreetCommand : public UndoCommand {
 public:
  enum Kind { kCreated = 0, kAltered = 1, kDeleted = 2 };

  StreetCommand(EStreet* street, int kind);
  ~StreetCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 392; }
  int GetKind() const { return mKind; }
  bool OwnsStreet() const { return mOwned; }

 private:
  bool Toggle();
  EStreet* InScene() const;

  int mKind;
  EStreet* mStreet;
  int32_t mId;
  bool mOwned = false;
  std::vector<float> mWidths;
};
