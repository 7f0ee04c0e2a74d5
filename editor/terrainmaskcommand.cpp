/*
 * Passes a mask back and forth between the terrain dialog and this command, with mRemoved telling
 * which side has it.
 */
#include "editor/terrainmaskcommand.h"

#include "editor/terraindialog.h"
#include "editor/terrainmask.h"

TerrainMaskCommand::TerrainMaskCommand(TerrainDialog& dialog, TerrainMask* mask, bool removed)
    : UndoCommand(BLString::Printf("%s mask", removed ? "Delete" : "Create")), mDialog(dialog), mMask(mask),
      mRemoved(removed) {}

TerrainMaskCommand::~TerrainMaskCommand() {
  // A listed mask must survive its command, because mMasks still points to it.
  if (mRemoved) delete mMask;
}

bool TerrainMaskCommand::Undo() {
  if (mMask == nullptr) return false;
  if (mRemoved) {
    mDialog.RelistMask(mMask);
    mRemoved = false;
  } else {
    mDialog.RemoveMask(mMask);
    mRemoved = true;
  }
  return true;
}
