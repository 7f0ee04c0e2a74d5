/*
 * Allows a prototype write in developer mode or with a mod name set, and otherwise refuses it with
 * a message box, or a log line if there is no box.
 */
#include "editor/prototypeguard.h"

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"

namespace PrototypeGuard {

bool MayWrite() {
  if (cvar::z4_devmode().GetBool() || cvar::z4_mod().GetString()[0] != '\0') return true;
  if (XMessageBox* box = XGUI::GetMessageBox())
    box->Show(nullptr, "Please select a modification package first.", "Not editing a mod package", 0, nullptr);
  else
    LogPrintf("!Please select a modification package first.");
  return false;
}

}  // namespace PrototypeGuard
