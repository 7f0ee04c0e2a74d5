/*
 * Ties a script object to the script that is running while it is constructed. The order in the
 * constructor matters: the instance comes first, because BindHook finds nothing without it, then
 * the hook, then the filing in the registry.
 */
#include "Scripting/scriptbinding.h"

#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptinstance.h"
#include "Scripting/scriptscheduler.h"

ScriptBinding::ScriptBinding() = default;

ScriptBinding::ScriptBinding(int kind, const char* className, const char* objectName)
    : mKind(kind), mClassName(className ? className : ""), mObjectName(objectName ? objectName : "") {
  if (Scriptscheduler* s = Scriptscheduler::GetInstance()) {
    if (ScriptProcess* p = s->GetCurrentProcess()) mInstance = p->mInstance;
  }
  // A virtual call would not reach a derived class from here; the qualified name says so.
  ScriptBinding::BindHooks();
  if (ScriptBindingRegistry* registry = ScriptBindingRegistry::GetInstance()) {
    registry->Add(this);
    if (mInstance) mInstance->SetOwner(registry);
  }
}

ScriptBinding::~ScriptBinding() {
  // The registry can be gone before the last binding, so IsDestroyed is asked before GetInstance.
  if (mKind >= SBK_SYSTEM && mKind <= SBK_MISSION && !ScriptBindingRegistry::IsDestroyed()) {
    if (ScriptBindingRegistry* registry = ScriptBindingRegistry::GetInstance()) registry->Remove(this);
  }
}

void ScriptBinding::BindHooks() {
  mHasOnThink = BindHook(mOnThink, "OnThink");
  mOnThinkCall = mHasOnThink ? BLString::Printf("%s.OnThink();", mObjectName.c_str()) : BLString("");
}

void ScriptBinding::CallOnThink() {
  if (!mInstance || !mHasOnThink) return;
  mInstance->CallHook(mOnThink, static_cast<void*>(nullptr));
}
