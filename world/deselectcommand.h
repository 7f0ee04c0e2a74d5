#pragma once
// DeselectCommand: the editor's undoable "Deselect:". It holds a selection of
// the local player's slot; executing swaps it with the current selection, so
// undo and redo alternate between the two.
#include "baselib/containers/list.h"

class EGenericObject;

class DeselectCommand {
 public:
  // Copies the local slot's selection.
  DeselectCommand();
  virtual ~DeselectCommand();
  DeselectCommand(const DeselectCommand&) = delete;
  DeselectCommand& operator=(const DeselectCommand&) = delete;

  const char* GetName() const { return "Deselect:"; }
  virtual void Execute();
  virtual void Undo() { Execute(); }
  const list<EGenericObject*>& GetObjects() const { return mObjects; }

 private:
  list<EGenericObject*> mObjects;
};
