/*
 * Joins the script side and the game side of a command: ScriptBinding supplies the instance and
 * the hook lookup, and the CommandHooks interface lets the game call the hooks without handling
 * script types.
 */
#pragma once
// The binding of a command script's object (kind 3): the command's five
// hooks as typed calls of the script's methods, with temporary handles of
// the caller and the target.
#include "Game/commandhooks.h"
#include "Scripting/scriptbinding.h"
#include "Scripting/scripthandles.h"

class CommandScriptBinding : public ScriptBinding, public CommandHooks {
 public:
  CommandScriptBinding(const char* className, const char* objectName);

  void BindHooks() override;

  // Null while no script instance is attached; the same pointer decides whether the hook calls
  // run.
  const void* GetScriptInstance() const override { return mInstance; }
  bool CheckTarget(EGenericObject* caller, EActor* target, int child, bool& result) override;
  bool PushActions(EGenericObject* caller, EActor* target, int child) override;
  bool PushActionsWithPosition(EGenericObject* caller, float x, float y, float z) override;
  bool CheckGroupVisibility(EGenericObject* caller, bool& result) override;
  bool CheckPossible(EGenericObject* caller, bool& result) override;

  bool HasCheckTarget() const { return mHasCheckTarget; }
  bool HasPushActions() const { return mHasPushActions; }

 private:
  // Each signature fixes the argument and result types that CallHook passes, so it has to agree
  // with the call in the method of the same name.
  ScriptHook<bool(ScriptApi::GameObject*, ScriptApi::Actor*, int)> mCheckTarget;
  ScriptHook<void(ScriptApi::GameObject*, ScriptApi::Actor*, int)> mPushActions;
  ScriptHook<void(ScriptApi::GameObject*, float, float, float)> mPushActionsWithPosition;
  ScriptHook<bool(ScriptApi::GameObject*)> mCheckGroupVisibility;
  ScriptHook<bool(ScriptApi::GameObject*)> mCheckPossible;
  // The flags start false before the constructor body runs, so binding there is not overwritten
  // afterwards.
  bool mHasCheckTarget = false;
  bool mHasPushActions = false;
  bool mHasPushActionsWithPosition = false;
  bool mHasCheckGroupVisibility = false;
  bool mHasCheckPossible = false;
};
