#pragma once
// ObjectCommand: the undoable placing (0), moving (1), rotating (2) or deleting (3) of one
// model-carrying object. It records the object's state when it is made; the caller then makes
// the change. Undo and redo are one toggle: a move or rotation exchanges the recorded transform
// with the current one; a placement and a deletion alternate between taking the object out of
// the scene (the command then owns it and deletes it when it goes) and putting it back with its
// lights, children and animation as recorded.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/undocommand.h"

class EGenericObject;

class ObjectCommand : public UndoCommand {
 public:
  enum Mode { kPlace = 0, kMove = 1, kRotate = 2, kDelete = 3 };
  static constexpr int kSize = 1376;

  ObjectCommand(EGenericObject* object, int mode);
  // Deletes the object while it owns it.
  ~ObjectCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return kSize; }
  bool Toggle();

  int GetMode() const { return mMode; }
  bool OwnsObject() const { return mOwnsObject; }
  EGenericObject* GetObject() const { return mObject; }
  const VisVector_cl& GetRecordedPosition() const { return mPosition; }

  // The name of a mode ("unknown" for another value).
  static const char* NameOf(int mode);

 private:
  void Record();
  void TakeOut();
  void PutBack();
  void ExchangeTransform();

  int mMode;
  VisVector_cl mPosition;
  VisMatrix3x3_cl mRotation;
  float mHeight = 0.0f;
  std::vector<uint8_t> mLightStates;
  std::vector<std::pair<int32_t, uint8_t>> mChildStates;
  BLString mAnimation;
  EGenericObject* mObject;
  bool mOwnsObject;
};
