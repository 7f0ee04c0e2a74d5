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
  ~ScriptDialogRegistry() override;  // deletes every dialog still registered
  // The registry that exists now, null after its destruction (one made again too).
  static ScriptDialogRegistry* GetExisting() { return sExisting; }

  void Add(SDialog* dialog);
  // Removes the first occurrence, keeping the order of the rest.
  void Remove(SDialog* dialog);
  // Deletes every dialog that the instance created.
  void DeleteDialogsOf(ScriptInstance* instance);
  int GetCount() const { return static_cast<int>(mDialogs.size()); }

 private:
  std::vector<SDialog*> mDialogs;
  static inline ScriptDialogRegistry* sExisting = nullptr;
};
