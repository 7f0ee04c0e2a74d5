/*
 * Keeps one copy of a polygon for undo and trades it for the current points at each call.
 */
#include "world/polygoneditcommand.h"

#include <cstdio>

#include "world/polygon.h"

namespace polygoneditcommand {

BLString EditName(const char* operation) {
  char name[128];
  const bool named = operation != nullptr && operation[0] != '\0';
  std::snprintf(name, sizeof name, "Edit Polygon%s%s", named ? ": " : "", named ? operation : "");
  return BLString(name);
}

}  // namespace polygoneditcommand

PolygonEditCommand::PolygonEditCommand(Polygon* target, const char* operation)
    : UndoCommand(polygoneditcommand::EditName(operation), target), mPolygon(target), mSnapshot(new Polygon) {
  // Set before Copy, so that filling the copy records no edit of its own.
  mSnapshot->mSnapshot = true;
  mSnapshot->Copy(*target);
}

PolygonEditCommand::~PolygonEditCommand() { delete mSnapshot; }

bool PolygonEditCommand::Undo() {
  Polygon* current = new Polygon;
  current->mSnapshot = true;
  // The current state has to be saved before the next line overwrites it; redo needs it.
  current->Copy(*mPolygon);
  mPolygon->Copy(*mSnapshot);
  delete mSnapshot;
  mSnapshot = current;
  return true;
}

int PolygonEditCommand::GetSize() const { return 20 * mSnapshot->GetVertexCount() + 96; }
