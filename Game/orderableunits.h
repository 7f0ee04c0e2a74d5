#pragma once
// Free play's table of orderable prototypes: how many of each the player may still order
// (a negative count or no entry: not orderable).
#include <map>
#include <string>

#include "baselib/strings/blwstring.h"

class OrderableUnits {
 public:
  // The count of the prototype, -1 without an entry.
  int Get(const BLWString& prototype) const {
    const auto found = mCounts.find(Key(prototype));
    return found != mCounts.end() ? found->second : -1;
  }
  void Set(const BLWString& prototype, int count) { mCounts[Key(prototype)] = count; }
  bool Has(const BLWString& prototype) const { return mCounts.count(Key(prototype)) != 0; }
  // One fewer of the prototype; false without an entry.
  bool Consume(const BLWString& prototype) {
    const auto found = mCounts.find(Key(prototype));
    if (found == mCounts.end()) return false;
    --found->second;
    return true;
  }
  void Clear() { mCounts.clear(); }
  // Every entry, by its key (the prototype name in lower case).
  const std::map<std::string, int>& GetCounts() const { return mCounts; }
  static std::string Key(const BLWString& name) {
    std::string key(name.ToNarrow().Text());
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return key;
  }

 private:
  std::map<std::string, int> mCounts;
};
