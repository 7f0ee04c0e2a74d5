#pragma once
// PolygonEditCommand: the undo record of an edit of a polygon's points. It
// holds a snapshot of the points and the box as they were before the edit;
// undo and redo swap the snapshot with the polygon's current points, so
// each call toggles between the two states.
#include "world/undocommand.h"

class Polygon;

class PolygonEditCommand : public UndoCommand {
 public:
  // "Edit Polygon: <operation>" ("Edit Polygon" without an operation).
  PolygonEditCommand(Polygon* target, const char* operation);
  ~PolygonEditCommand() override;

  bool Undo() override;
  bool Redo() override { return Undo(); }
  // 20 bytes per snapshot point and 96 for the command.
  int GetSize() const override;

  const Polygon* GetSnapshot() const { return mSnapshot; }

 private:
  Polygon* mPolygon;   // the target, not owned
  Polygon* mSnapshot;  // owned
};
