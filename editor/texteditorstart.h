#pragma once
// Opens a prototype's file in the user's text editor: a packed file is first written back
// unpacked (the whole content read, through a replace-on-close write, never into an archive);
// the editor is $VISUAL, else $EDITOR, when it is a plain program name, else the desktop's
// opener, started with the file's path as one argument (no shell reads it).
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

namespace TextEditorStart {

// The program to start: a plain name from VISUAL or EDITOR, else "xdg-open".
BLString Program();
// False when the file does not exist; true otherwise, also when a message box was shown.
bool Open(const BLWString& url);

}  // namespace TextEditorStart
