#pragma once
// Opens an existing regular file of the operating system with the desktop's opener, the path
// handed over as one argument (no shell reads it). False for a path that is no regular file and
// when the opener cannot be started.
#include "baselib/strings/blstring.h"

bool OpenFileWithDesktop(const BLString& path);
// The opener program ("xdg-open"); tests set another.
void SetFileOpener(const char* program);
// The same start with a program of its own (found through PATH) in place of the opener.
bool OpenFileWithProgram(const char* program, const BLString& path);
