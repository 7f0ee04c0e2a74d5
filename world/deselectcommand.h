#pragma once
// DeselectCommand: the editor's undoable "Deselect:". It holds a selection of
// the local player's slot; executing swaps it with the current selection, so
// undo and redo alternate between the two.
#include "baselib/containers/list.h"
#include "world/undocommand.h"

class EGenericObject;

class DeselectCommand : public UndoCommand {
 public:
  // Copies the local slot's selection.
  DeselectCommand();
  ~DeselectCommand() override;

  virtual void Execute();
  bool Undo() override {
    Execute();
    return true;
  }
  bool Redo() override { return Undo(); }
  int GetSize() const override { return 32 + 12 * mObjects.GetCount(); }
  const list<EGenericObject*>& GetObjects() const { return mObjects; }

 private:
  list<EGenericObject*> mObjects;
  // Their ids, taken while they lived: an object is looked up by id and compared by address,
  // never read through a pointer that may have gone.
  list<int32_t> mIds;
};
