#pragma once
// The program's side of an object declared in a script (a system script, an
// editor tool, a unit command, the running mission). The script object's
// constructor passes its class and object names to the script API's base
// class, whose native constructor builds the binding: it remembers the script
// that is running, looks up the hooks its class defines and files itself in
// the ScriptBindingRegistry.

#include "Scripting/scripthook.h"
#include "baselib/strings/blstring.h"

class ScriptInstance;

enum ScriptBindingKind {
  SBK_UNBOUND = 0,
  SBK_SYSTEM = 1,
  SBK_EDITOR = 2,
  SBK_COMMAND = 3,
  SBK_MISSION = 4,
};

class ScriptBinding {
 public:
  // Unbound: no instance, empty names, no hook; not filed.
  ScriptBinding();
  // Binds to the instance of the scheduler's current process (none when no
  // process is current), detects the hooks and files the binding.
  ScriptBinding(int kind, const char* className, const char* objectName);
  virtual ~ScriptBinding();
  ScriptBinding(const ScriptBinding&) = delete;
  ScriptBinding& operator=(const ScriptBinding&) = delete;

  // The OnThink hook; derived bindings detect theirs in their constructors.
  virtual void BindHooks();
  // Calls OnThink when the binding has an instance and the class has the hook.
  void CallOnThink();

  int GetKind() const { return mKind; }
  ScriptInstance* GetInstance() const { return mInstance; }
  // The instance's process has gone: the binding calls nothing any more.
  void DetachInstance() { mInstance = nullptr; }
  const BLString& GetClassName() const { return mClassName; }
  const BLString& GetObjectName() const { return mObjectName; }
  bool HasOnThink() const { return mHasOnThink; }
  // "Object.OnThink();": what the hook calls, for messages.
  const BLString& GetOnThinkCall() const { return mOnThinkCall; }

 protected:
  // Detects one hook and prepares its typed call; false when the class has no such method.
  template <class Sig>
  bool BindHook(ScriptHook<Sig>& hook, const char* method);

  int mKind = SBK_UNBOUND;
  ScriptInstance* mInstance = nullptr;
  BLString mClassName = "";
  BLString mObjectName = "";
  bool mHasOnThink = false;
  BLString mOnThinkCall = "";
  ScriptHook<void()> mOnThink;
};

#include "Scripting/scriptinstance.h"

template <class Sig>
bool ScriptBinding::BindHook(ScriptHook<Sig>& hook, const char* method) {
  hook.Reset();
  if (!mInstance || !mInstance->HasMethod(mClassName.c_str(), method)) return false;
  mInstance->BindHook(hook, mClassName.c_str(), mObjectName.c_str(), method);
  return true;
}
