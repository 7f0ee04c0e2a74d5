/*
 * Looks up a command script's five hooks by name and turns each into a guarded, typed call on the
 * script instance. BindHooks records for each hook whether the lookup succeeded; the call methods
 * test that flag and the instance first, wrap the raw engine pointers in handles on the stack and
 * forward to CallHook. Where the script gives an answer of its own, it travels through the result
 * reference, while the returned bool is false for an absent hook or instance and otherwise
 * whatever CallHook returns.
 */
#include "Scripting/commandscriptbinding.h"

#include "world/egenericobject.h"

CommandScriptBinding::CommandScriptBinding(const char* className, const char* objectName)
    : ScriptBinding(SBK_COMMAND, className, objectName) {
  // Virtual dispatch from the base constructor cannot reach this override, so the hooks are bound
  // here, once the members exist.
  CommandScriptBinding::BindHooks();
}

void CommandScriptBinding::BindHooks() {
  ScriptBinding::BindHooks();
  mHasCheckTarget = BindHook(mCheckTarget, "CheckTarget");
  mHasPushActions = BindHook(mPushActions, "PushActions");
  mHasPushActionsWithPosition = BindHook(mPushActionsWithPosition, "PushActionsWithPosition");
  mHasCheckGroupVisibility = BindHook(mCheckGroupVisibility, "CheckGroupVisibility");
  mHasCheckPossible = BindHook(mCheckPossible, "CheckPossible");
}

bool CommandScriptBinding::CheckTarget(EGenericObject* caller, EActor* target, int child, bool& result) {
  if (!mHasCheckTarget || mInstance == nullptr) return false;
  // Both handles live only until this method returns, so a script must not keep the pointers it is
  // given.
  ScriptApi::GameObject callerHandle(caller);
  ScriptApi::Actor targetHandle(target);
  return mInstance->CallHook(mCheckTarget, &result, &callerHandle, &targetHandle, child);
}

bool CommandScriptBinding::PushActions(EGenericObject* caller, EActor* target, int child) {
  if (!mHasPushActions || mInstance == nullptr) return false;
  ScriptApi::GameObject callerHandle(caller);
  ScriptApi::Actor targetHandle(target);
  // A void hook has no answer to store, hence the null result pointer.
  return mInstance->CallHook(mPushActions, static_cast<void*>(nullptr), &callerHandle, &targetHandle, child);
}

bool CommandScriptBinding::PushActionsWithPosition(EGenericObject* caller, float x, float y, float z) {
  if (!mHasPushActionsWithPosition || mInstance == nullptr) return false;
  ScriptApi::GameObject callerHandle(caller);
  return mInstance->CallHook(mPushActionsWithPosition, static_cast<void*>(nullptr), &callerHandle, x, y, z);
}

bool CommandScriptBinding::CheckGroupVisibility(EGenericObject* caller, bool& result) {
  if (!mHasCheckGroupVisibility || mInstance == nullptr) return false;
  ScriptApi::GameObject callerHandle(caller);
  return mInstance->CallHook(mCheckGroupVisibility, &result, &callerHandle);
}

bool CommandScriptBinding::CheckPossible(EGenericObject* caller, bool& result) {
  if (!mHasCheckPossible || mInstance == nullptr) return false;
  ScriptApi::GameObject callerHandle(caller);
  return mInstance->CallHook(mCheckPossible, &result, &callerHandle);
}
