#pragma once
// The live script dialogs in creation order, so that a script's dialogs go
// when the script goes.

#include <vector>

#include "baselib/core/singleton.h"

class SDialog;
class ScriptInstance;

class ScriptDialogRegistry : public Singleton<ScriptDialogRegistry> {
 public:
  ~ScriptDialogRegistry() override;  // deletes every dialog still registered

  void Add(SDialog* dialog);
  // Removes the first occurrence, keeping the order of the rest.
  void Remove(SDialog* dialog);
  // Deletes every dialog that the instance created.
  void DeleteDialogsOf(ScriptInstance* instance);
  int GetCount() const { return static_cast<int>(mDialogs.size()); }

 private:
  std::vector<SDialog*> mDialogs;
};
