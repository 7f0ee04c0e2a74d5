#pragma once
// FireObjectEditCommand: the undo record of an edit of a fire object by the
// editor's fire-object tool. It holds the fire's position, radii and
// material name as they were before the edit; undo and redo exchange them
// with the fire's current ones, so each call toggles between the two.
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "world/undocommand.h"

class EFireObject;

class FireObjectEditCommand : public UndoCommand {
 public:
  // "Edit Fire-Object: <label>" ("Edit Fire-Object" without a label).
  FireObjectEditCommand(EFireObject* fire, const char* label);

  bool Undo() override;
  bool Redo() override { return Undo(); }
  int GetSize() const override { return static_cast<int>(sizeof(FireObjectEditCommand)); }

  const VisVector_cl& GetPosition() const { return mPosition; }
  float GetInnerRadius() const { return mInnerRadius; }
  float GetOuterRadius() const { return mOuterRadius; }
  const BLString& GetMaterialName() const { return mMaterialName; }

 private:
  EFireObject* mFire;  // the target, not owned
  VisVector_cl mPosition;
  float mInnerRadius;
  float mOuterRadius;
  BLString mMaterialName;
};
