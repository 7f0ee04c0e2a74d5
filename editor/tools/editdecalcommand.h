#pragma once
// EditDecalCommand ("Edit Decal"): the position, turn and size of some decals before an edit. Undo
// and Redo are one exchange of the stored and the current values. The decals are held by their
// ids and looked up in the scene at each exchange: a decal deleted in the meantime is skipped with
// a "!" line instead of being reached.
#include <cstdint>
#include <vector>

#include "engine/math/visvector.h"
#include "world/undocommand.h"

class Decal;

class EditDecalCommand : public UndoCommand {
 public:
  EditDecalCommand();

  // Appends the decal's current values, or overwrites them when the decal is held already.
  void Add(Decal* decal);
  bool Undo() override { return Exchange(); }
  bool Redo() override { return Exchange(); }
  // 32 bytes a decal.
  int GetSize() const override { return int(mEntries.size()) * 32; }
  int GetCount() const { return int(mEntries.size()); }

 private:
  struct Entry {
    int32_t id;
    VisVector_cl position;
    float yaw;
    float width;
    float height;
  };
  bool Exchange();

  std::vector<Entry> mEntries;
};
