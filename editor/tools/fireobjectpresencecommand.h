#pragma once
// FireObjectPresenceCommand: a fire object's creation, deletion or cloning, undone and redone as
// one toggle. State 0: the fire is in the scene (the toggle takes it out and the command owns
// it); state 1: it is out of the scene and owned (the toggle puts it back with its id). An owned
// fire is deleted with the command.
#include "world/undocommand.h"

class EFireObject;

class FireObjectPresenceCommand : public UndoCommand {
 public:
  enum State { kInScene = 0, kOutOfScene = 1 };

  FireObjectPresenceCommand(const char* name, EFireObject* fire, int state);
  ~FireObjectPresenceCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 452; }
  int GetState() const { return mState; }
  bool OwnsFire() const { return mOwned; }
  EFireObject* GetFire() const { return mFire; }

 private:
  bool Toggle();

  int mState;
  EFireObject* mFire;
  bool mOwned;
};
