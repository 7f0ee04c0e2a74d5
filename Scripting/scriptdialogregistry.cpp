/*
 * Tracks the live script dialogs and ends them when their script or the registry goes. One list
 * holds the registered dialogs, the other those among them that the registry may delete, so a
 * dialog must be added before it is adopted.
 */
#include "Scripting/scriptdialogregistry.h"

#include <algorithm>

#include "Scripting/sdialog.h"
#include "baselib/console/console.h"

namespace {
bool Holds(const std::vector<SDialog*>& list, const SDialog* dialog) {
  return std::find(list.begin(), list.end(), dialog) != list.end();
}
}  // namespace

ScriptDialogRegistry::~ScriptDialogRegistry() {
  if (sExisting == this) sExisting = nullptr;
  // The newest dialog goes first. It is taken off the list and told to forget the registry before
  // it ends, so the loop advances by itself.
  while (!mDialogs.empty()) {
    SDialog* d = mDialogs.back();
    mDialogs.pop_back();
    d->ForgetRegistry();
    if (Holds(mAdopted, d))
      delete d;
    else
      d->Close();
  }
}

void ScriptDialogRegistry::Add(SDialog* dialog) {
  if (dialog) mDialogs.push_back(dialog);
}

void ScriptDialogRegistry::Adopt(SDialog* dialog) {
  if (dialog && Holds(mDialogs, dialog) && !Holds(mAdopted, dialog)) mAdopted.push_back(dialog);
}

void ScriptDialogRegistry::Remove(SDialog* dialog) {
  auto it = std::find(mDialogs.begin(), mDialogs.end(), dialog);
  if (it != mDialogs.end()) mDialogs.erase(it);
  auto adopted = std::find(mAdopted.begin(), mAdopted.end(), dialog);
  if (adopted != mAdopted.end()) mAdopted.erase(adopted);
}

void ScriptDialogRegistry::DeleteDialogsOf(ScriptInstance* instance) {
  for (;;) {
    // The search starts anew each time because ending a dialog changes the array and invalidates
    // the iterator.
    auto it = std::find_if(mDialogs.begin(), mDialogs.end(),
                           [instance](SDialog* d) { return d->GetCreator() == instance; });
    if (it == mDialogs.end()) return;
    LogPrintf("unloaded script, force dialog delete");
    SDialog* d = *it;
    // Either way it leaves the array.
    if (Holds(mAdopted, d))
      delete d;
    else
      d->Close();
  }
}
