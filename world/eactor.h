#pragma once
// The base of every placeable thing of the world.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class EActor {
 public:
  EActor();
  virtual ~EActor();
  EActor(const EActor&) = delete;
  EActor& operator=(const EActor&) = delete;

  void SetName(const BLWString& name);
  // The name as 8-bit text.
  const BLString& GetName();
  const BLWString& GetWideName() const { return mName; }

 protected:
  BLWString mName;
  BLString mNarrowName;
  bool mNameChanged = false;
};
