#pragma once
// The program's side of one running script process: the namespace its source
// was loaded into, the hook functions the script defines, and every call from
// the program into the script, made with the process current in the scheduler.
//
// Calls are typed: ScriptHook wrappers prepared once (CallHook), or a fixed
// call text evaluated through the interpreter's cached wrappers (Call). A call
// that faults reports the fault with the script's file and line and kills the
// process; the program goes on.

#include <cstdint>
#include <string>

#include "Scripting/scripthook.h"
#include "Scripting/scriptprocess.h"
#include "baselib/strings/blstring.h"

class ScriptOwner;
class ScriptInterpreter;

class ScriptInstance {
 public:
  ScriptInstance();
  virtual ~ScriptInstance();
  ScriptInstance(const ScriptInstance&) = delete;
  ScriptInstance& operator=(const ScriptInstance&) = delete;

  // Detects the hooks OnLoad, OnUnload and OnThink and runs OnLoad when there
  // is one; its result is OnLoad's, or whether the script has OnThink.
  virtual uint32_t Start();

  void SetName(const BLString& name) { mName = name; }
  const BLString& GetName() const { return mName; }
  void SetProcess(ScriptProcess* process) { mProcess = process; }
  ScriptProcess* GetProcess() const { return mProcess; }
  // Stores the owner when none is stored yet; false (and no change) otherwise.
  bool SetOwner(ScriptOwner* owner);
  ScriptOwner* GetOwner() const { return mOwner; }

  // Whether the namespace defines a function of that name.
  bool HasFunction(const char* name);
  // Whether the class named by the namespace, "::" and the class name has
  // a method of that name.
  bool HasMethod(const char* className, const char* method);

  // Evaluates the call text inside the namespace with this instance's process
  // current. The result is one 32-bit word: the bits of a float result (also
  // a double narrowed to float), else the low 32 bits of the value. 0 without
  // a call for a terminated process.
  uint32_t Call(const char* callText);

  // Prepares a typed call of object.method of a class of this script (className
  // without the namespace); compiled at the first call.
  template <class Sig>
  void BindHook(ScriptHook<Sig>& hook, const char* className, const char* object, const char* method);
  // The typed call with this instance's process current. False when the hook
  // has nothing to call, the process is terminated, or the call faulted.
  template <class R, class... A>
  bool CallHook(ScriptHook<R(A...)>& hook, R* result, A... args);

  // True when the script has no OnLoad, else OnLoad's result.
  bool OnLoad();
  // Calls OnUnload when there is one, then tells the owner; the owner's answer
  // when there is one, else OnUnload's.
  int OnUnload();
  void OnThink();

  bool HasOnLoad() const { return mHasOnLoad; }
  bool HasOnUnload() const { return mHasOnUnload; }
  bool HasOnThink() const { return mHasOnThink; }

 private:
  static ScriptInterpreter& Interpreter();
  bool Refused();  // a call on a terminated process
  // The scheduler's place of the current process.
  static ScriptProcess*& CurrentProcessSlot();
  ScriptProcess* MakeCurrent();
  static void RestoreCurrent(ScriptProcess* previous);
  // Reports a fault of a call and kills the process.
  void Fault(const ScriptFaultInfo& fault, const char* what);
  // "script fault in <what>: <fault>", naming the script where the fault has no place in its code.
  std::string FaultLine(const ScriptFaultInfo& fault, const char* what) const;

  BLString mName = "";
  ScriptProcess* mProcess = nullptr;
  ScriptOwner* mOwner = nullptr;
  bool mHasOnLoad = false;
  bool mHasOnUnload = false;
  bool mHasOnThink = false;
};

template <class Sig>
void ScriptInstance::BindHook(ScriptHook<Sig>& hook, const char* className, const char* object,
                              const char* method) {
  hook.Bind(&Interpreter(), mName.c_str(), className, object, method);
}

template <class R, class... A>
bool ScriptInstance::CallHook(ScriptHook<R(A...)>& hook, R* result, A... args) {
  // The checks and the current process inline: a hook runs every step.
  if (mProcess != nullptr && mProcess->mState == SPS_TERMINATED && Refused()) return false;
  ScriptProcess*& current = CurrentProcessSlot();
  ScriptProcess* previous = current;
  current = mProcess;
  ScriptFaultInfo fault;
  bool ok = hook.Call(result, &fault, args...);
  current = previous;
  if (!ok && fault.fault != ScriptFault::None) Fault(fault, hook.Describe().c_str());
  return ok;
}
