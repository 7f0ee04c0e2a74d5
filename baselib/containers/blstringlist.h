#pragma once
// BLStringList: a list of narrow strings, each a copy, found by the strings'
// own comparison (which ignores case).
#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"

class BLStringList {
 public:
  using Node = list<BLString>::Node;

  // Appends a copy; null when no node can be allocated.
  Node* Add(const BLString& text) { return mStrings.Append(text); }
  // The first node holding an equal string, or null.
  Node* Find(const BLString& text) const { return mStrings.Find(text); }
  // Removes the first equal string; false when there is none.
  bool Remove(const BLString& text) { return mStrings.Remove(text); }
  void RemoveAll() { mStrings.Clear(); }

  Node* GetHead() const { return mStrings.GetHead(); }
  int GetCount() const { return mStrings.GetCount(); }

 private:
  list<BLString> mStrings;
};
