#pragma once
// VirtualObjectCommand: one change of a virtual object, undone and redone as one toggle. Kind 0:
// the object is in the scene (undo takes it out); kind 2: it is out of the scene and the command
// owns it (undo brings it back); kind 1: its height, effect flags and dust effect are exchanged.
// The object of a kind-1 command is looked up by its id at each exchange: one no longer in the
// scene is skipped with a "!" line.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "world/undocommand.h"

class EVirtualObject;

class VirtualObjectCommand : public UndoCommand {
 public:
  enum Kind { kInScene = 0, kAlter = 1, kOutOfScene = 2 };

  VirtualObjectCommand(const char* name, EVirtualObject* object, int kind);
  ~VirtualObjectCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 356; }
  int GetKind() const { return mKind; }
  bool OwnsObject() const { return mOwned; }

 private:
  bool Toggle();
  void Exchange(EVirtualObject* object);

  int mKind;
  EVirtualObject* mObject;
  int32_t mId;
  bool mOwned = false;
  float mHeight;
  bool mFootprints, mSnowEffects, mDustEffects;
  BLString mDustEffectFile;
};
