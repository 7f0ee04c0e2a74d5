#include "Scripting/scriptdialogregistry.h"

#include <algorithm>

#include "Scripting/sdialog.h"
#include "baselib/console/console.h"

ScriptDialogRegistry::~ScriptDialogRegistry() {
  if (sExisting == this) sExisting = nullptr;
  while (!mDialogs.empty()) {
    SDialog* d = mDialogs.back();
    mDialogs.pop_back();
    d->ForgetRegistry();
    delete d;
  }
}

void ScriptDialogRegistry::Add(SDialog* dialog) {
  if (dialog) mDialogs.push_back(dialog);
}

void ScriptDialogRegistry::Remove(SDialog* dialog) {
  auto it = std::find(mDialogs.begin(), mDialogs.end(), dialog);
  if (it != mDialogs.end()) mDialogs.erase(it);
}

void ScriptDialogRegistry::DeleteDialogsOf(ScriptInstance* instance) {
  for (;;) {
    auto it = std::find_if(mDialogs.begin(), mDialogs.end(),
                           [instance](SDialog* d) { return d->GetCreator() == instance; });
    if (it == mDialogs.end()) return;
    LogPrintf("unloaded script, force dialog delete");
    delete *it;  // its destructor removes it
  }
}
