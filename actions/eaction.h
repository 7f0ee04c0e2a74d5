#pragma once
// The base of every action: one step of an object's work over time, held in
// the object's action list.
#include "baselib/core/namedobject.h"

class EAction : public NamedObject {
 public:
  EAction();
  ~EAction() override;
  EAction(const EAction&) = delete;
  EAction& operator=(const EAction&) = delete;

  // The class's id in EActionClassTable.
  virtual unsigned char GetClassId() const = 0;
  // The class name, such as "EActionWait".
  virtual const char* GetClassName() const = 0;

  // Unique within the run: the first action made has id 1.
  int GetId() const { return mId; }

 private:
  int mId;
};
