#include "tools/xdialogtags.h"

#include "baselib/strings/blstring.h"

namespace {

const char* const kXDialogTagNames[] = {"unknown",  "button",     "togglebutton", "checkbox", "statebox",
                                        "editbox",  "label",      "listbox",      "radiobutton", "radiogroup",
                                        "scrollbar", "menubar",   "columnlist",   "droplist", "treeview",
                                        "group"};

}  // namespace

const char* XDialogTagName(int tag) {
  return tag >= XTAG_BUTTON && tag <= XTAG_GROUP ? kXDialogTagNames[tag] : kXDialogTagNames[0];
}

int XDialogTagOf(const char* name) {
  const BLString tag(name != nullptr ? name : "");
  for (int i = XTAG_BUTTON; i <= XTAG_GROUP; ++i)
    if (tag == kXDialogTagNames[i]) return i;
  return XTAG_NONE;
}

int XDialogTagOf(const char16_t* name) { return XDialogTagOf(BLString(name != nullptr ? name : u"").Text()); }
