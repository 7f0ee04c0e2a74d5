#pragma once
// TerrainMaskCommand: the creation ("Create mask") or deletion ("Delete mask") of a terrain mask.
// Undo and redo are one toggle: a listed mask leaves the terrain dialog and the command holds it,
// a held one is listed again. The command deletes a mask it holds.
#include "world/undocommand.h"

class TerrainDialog;
class TerrainMask;

class TerrainMaskCommand : public UndoCommand {
 public:
  // removed: the command holds the mask (after "Delete"); else the mask is listed.
  TerrainMaskCommand(TerrainDialog& dialog, TerrainMask* mask, bool removed);
  ~TerrainMaskCommand() override;

  bool Undo() override;
  bool Redo() override { return Undo(); }
  int GetSize() const override { return 64; }

  TerrainMask* GetMask() const { return mMask; }
  bool IsRemoved() const { return mRemoved; }

 private:
  TerrainDialog& mDialog;
  TerrainMask* mMask;
  bool mRemoved;
};
