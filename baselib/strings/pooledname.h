#pragma once
// PooledName: a reference to a text kept by its user, used as a map key that
// compares without regard to case.
#include "baselib/strings/textutil.h"

class PooledName {
 public:
  explicit PooledName(const char* text = "") : mText(text != nullptr ? text : "") {}

  const char* GetText() const { return mText; }

  bool operator==(const char* text) const { return BLStrICmp(mText, text) == 0; }
  bool operator<(const char* text) const { return BLStrICmp(mText, text) < 0; }
  bool operator>(const char* text) const { return BLStrICmp(mText, text) > 0; }
  bool operator==(const PooledName& other) const { return *this == other.mText; }
  bool operator<(const PooledName& other) const { return *this < other.mText; }
  bool operator>(const PooledName& other) const { return *this > other.mText; }

 private:
  const char* mText;
};
