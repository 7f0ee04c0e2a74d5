#pragma once
// XHotkeyNames: the key names of captions and hotkey texts ("esc", "f1".."f12", digits, letters,
// ",", ".", "-", "+", "enter") to Windows virtual-key codes, compared without case.
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"

class XHotkeyNames {
 public:
  // The one table of the toolkit.
  static XHotkeyNames& Get();

  // Adds the names in their order; a name already present keeps its code.
  void Fill();
  void Clear() { mCodes.Clear(); }
  // The code of a name; 0 when it is not in the table.
  int Find(const char* name) const;
  int GetCount() const { return mCodes.GetCount(); }

 private:
  void Add(const char* name, int code);

  maptree<BLString, int> mCodes;
};
