#pragma once
// The script bindings by kind (system, editor, command, mission), in the order
// they were filed. Calls the OnThink hooks once per frame and cleans up when a
// script is unloaded; it is the owner of every script instance with a binding.

#include <vector>

#include "Scripting/scriptowner.h"
#include "baselib/core/singleton.h"

class ScriptBinding;
class ScriptInstance;

class ScriptBindingRegistry : public Singleton<ScriptBindingRegistry>, public ScriptOwner {
 public:
  // Files a binding of kind 1 to 4 in the list of its kind; others are not filed.
  void Add(ScriptBinding* binding);
  // Removes the first entry holding the binding from the list of its kind
  // (and forgets the binding).
  void Remove(ScriptBinding* binding);

  // The per-frame hooks: system scripts; editor scripts while an editor
  // exists; command and mission scripts while a game exists. A hook may
  // remove bindings (its own or others): a removed binding is not called.
  void RunThinkHooks();

  // Deletes the script's dialogs and takes the first binding of the script
  // out of its list (editor, system, command, mission lists in this order).
  int OnScriptUnloaded(ScriptInstance* instance) override;
  void OnScriptReaped(ScriptInstance* instance) override;

  // Every binding of an instance that is being deleted stops calling it.
  static void DetachInstance(ScriptInstance* instance);

  // The bindings of a kind (1 to 4), in filing order; empty for other kinds.
  const std::vector<ScriptBinding*>& GetList(int kind) const;

 private:
  std::vector<ScriptBinding*> mLists[4];
  std::vector<ScriptBinding*> mAll;  // every binding of kind 1 to 4 alive
};
