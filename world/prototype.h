#pragma once
// The template of a placeable object.
#include <cstdint>

#include "baselib/strings/blwstring.h"

class Prototype {
 public:
  Prototype();
  virtual ~Prototype();

  const BLWString& GetFileName() const { return mFileName; }
  const BLWString& GetName() const { return mName; }
  uint32_t GetEditFlags() const { return mEditFlags; }

 private:
  BLWString mFileName;
  BLWString mName;
  uint32_t mEditFlags = 0;
};
