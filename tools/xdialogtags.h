#pragma once
// The control tags of dialog files by number: 1 "button" to 15 "group", compared without regard
// to case. The dialog loader and the dialog editor share them.
enum XDialogTag {
  XTAG_NONE = 0,
  XTAG_BUTTON = 1,
  XTAG_TOGGLEBUTTON,
  XTAG_CHECKBOX,
  XTAG_STATEBOX,
  XTAG_EDITBOX,
  XTAG_LABEL,
  XTAG_LISTBOX,
  XTAG_RADIOBUTTON,
  XTAG_RADIOGROUP,
  XTAG_SCROLLBAR,
  XTAG_MENUBAR,
  XTAG_COLUMNLIST,
  XTAG_DROPLIST,
  XTAG_TREEVIEW,
  XTAG_GROUP,
};

// "unknown" outside 1..15.
const char* XDialogTagName(int tag);
// The tag of an element name; XTAG_NONE for any other name.
int XDialogTagOf(const char* name);
int XDialogTagOf(const char16_t* name);
