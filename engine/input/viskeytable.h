#pragma once
// The one table of keyboard keys: each SDL scancode of a key the engine reports, with its
// DirectInput scan code (0..255, the keyboard's object instance and the number bindings name
// keys by) and its Windows key code. Left and right Shift, Ctrl, Alt and Win keep codes of
// their own; VisKeyTable_GenericKey folds them into the side-less Shift, Ctrl and Alt codes.

struct VisKeyEntry_t {
  int scancode;    // SDL_Scancode
  int diCode;      // DirectInput scan code
  int virtualKey;  // Windows key code
};

int VisKeyTable_GetCount();
const VisKeyEntry_t& VisKeyTable_GetEntry(int index);
// The entry of an SDL scancode or of a DirectInput scan code; null when the table has none.
const VisKeyEntry_t* VisKeyTable_FindScancode(int scancode);
const VisKeyEntry_t* VisKeyTable_FindDICode(int diCode);
// 0x10 for either Shift, 0x11 for either Ctrl, 0x12 for either Alt; other codes unchanged.
int VisKeyTable_GenericKey(int virtualKey);
