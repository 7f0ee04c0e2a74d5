/*
 * Builds one shared table on first use, filled through Add and searched by Find. Until Fill has
 * run, each lookup gives 0; a repeated Fill changes nothing.
 */
#include "tools/xhotkeynames.h"

XHotkeyNames& XHotkeyNames::Get() {
  static XHotkeyNames names;
  return names;
}

void XHotkeyNames::Add(const char* name, int code) {
  const BLString key(name);
  if (mCodes.Find(key) == nullptr) mCodes.Insert(key, code);
}

void XHotkeyNames::Fill() {
  Add("esc", 27);
  char name[4];
  for (int i = 1; i <= 12; ++i) {
    name[0] = 'f';
    if (i < 10) {
      name[1] = static_cast<char>('0' + i);
      name[2] = 0;
    } else {
      name[1] = '1';
      name[2] = static_cast<char>('0' + i - 10);
      name[3] = 0;
    }
    // The count starts at 1, so "f1" gets 112 and "f12" gets 123.
    Add(name, 111 + i);
  }
  // The names in both loops below are one character long and share this terminator.
  name[1] = 0;
  for (int i = 0; i < 10; ++i) {
    name[0] = static_cast<char>('0' + i);
    Add(name, 48 + i);
  }
  for (int i = 0; i < 26; ++i) {
    name[0] = static_cast<char>('a' + i);
    Add(name, 65 + i);
  }
  Add(",", 188);
  Add(".", 190);
  Add("-", 189);
  Add("+", 187);
  Add("enter", 13);
}

int XHotkeyNames::Find(const char* name) const {
  if (name == nullptr) return 0;
  auto* node = mCodes.Find(BLString(name));
  return node != nullptr ? node->value : 0;
}
