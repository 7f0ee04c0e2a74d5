#pragma once
// The base of every action: one step of an object's work over time, held in
// the object's action list.
#include "baselib/core/namedobject.h"

class Archive;

class EAction : public NamedObject {
 public:
  // Results of Update.
  static constexpr int kRunning = 0;
  static constexpr int kFinished = 1;
  // The owner is to be taken out of play.
  static constexpr int kRemoveOwner = 3;

  EAction();
  ~EAction() override;
  EAction(const EAction&) = delete;
  EAction& operator=(const EAction&) = delete;

  // The class's id in EActionClassTable.
  virtual unsigned char GetClassId() const = 0;
  // The class name, such as "EActionWait".
  virtual const char* GetClassName() const = 0;
  // One step of the action; finished here.
  virtual int Update() { return kFinished; }
  // The action's save block; none here.
  virtual bool SerializeTo(Archive&) { return true; }
  virtual bool SerializeFrom(Archive&) { return true; }

  // Unique within the run: the first action made has id 1.
  int GetId() const { return mId; }

 private:
  int mId;
};
