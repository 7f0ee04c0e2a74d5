#pragma once
// The base of named objects, and of every object the class registry creates.

#include "baselib/strings/blstring.h"

class NamedObject {
 public:
  NamedObject();  // empty name
  virtual ~NamedObject();

  const BLString& GetName() const { return mName; }
  void SetName(const BLString& name) { mName = name; }

 protected:
  BLString mName;
};
