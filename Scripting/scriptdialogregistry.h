#pragma once
// The live script dialogs in creation order, so that a script's dialogs go
// when the script goes.

#include <vector>

#include "baselib/core/singleton.h"

namespace ScriptApi {
class SDialog;
}
using ScriptApi::SDialog;
class ScriptInstance;

class ScriptDialogRegistry : public Singleton<ScriptDialogRegistry> {
 public:
  ScriptDialogRegistry() { sExisting = this; }
  // Deletes the adopted dialogs still registered and closes the others.
  ~ScriptDialogRegistry() override;
  // The registry that exists now, null after its destruction (one made again too).
  static ScriptDialogRegistry* GetExisting() { return sExisting; }

  void Add(SDialog* dialog);
  // Removes the first occurrence, keeping the order of the rest.
  void Remove(SDialog* dialog);
  // The registry may delete the dialog: it was made on the heap by the runtime
  // (a script's own `new` or a global or local dialog is the script's storage).
  void Adopt(SDialog* dialog);
  // Every dialog that the instance created goes: an adopted one is deleted,
  // another one is closed and left to its storage's owner.
  void DeleteDialogsOf(ScriptInstance* instance);
  int GetCount() const { return static_cast<int>(mDialogs.size()); }

 private:
  std::vector<SDialog*> mDialogs;
  std::vector<SDialog*> mAdopted;
  static inline ScriptDialogRegistry* sExisting = nullptr;
};
