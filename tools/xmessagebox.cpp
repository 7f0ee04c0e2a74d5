#include "tools/xmessagebox.h"

#include "baselib/console/console.h"

int XMessageBox(XControl*, const char* text, const char* caption, unsigned) {
  LogPrintf("?%s: %s", caption != nullptr ? caption : "", text != nullptr ? text : "");
  return kXMessageBoxFirstButton;
}
