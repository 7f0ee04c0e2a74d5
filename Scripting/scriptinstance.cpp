#include "Scripting/scriptinstance.h"

#include <string>

#include "Game/emission.h"
#include "Game/game.h"
#include "Scripting/missionscriptbinding.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptdialogregistry.h"
#include "Scripting/scriptowner.h"
#include "Scripting/scriptscheduler.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"

namespace {

// A faulting mission script ends its mission as lost, with the fault as the reason the result
// screen shows; the game keeps the mission when the script's process goes.
void FailMissionOfFaultedScript(const ScriptInstance* instance, const std::string& fault) {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  MissionHooks* hooks = mission != nullptr ? mission->GetHooks() : nullptr;
  if (hooks == nullptr || hooks->GetScriptInstance() != instance) return;
  auto* binding = dynamic_cast<MissionScriptBinding*>(hooks);
  if (binding == nullptr || !binding->GetFault().empty()) return;
  binding->SetFault(fault);
  LogPrintf("?%s; the mission is lost", binding->GetFault().c_str());
  MissionScriptBinding::LeaveToGame(mission);
  mission->SetOwnedByGame(true);
  mission->SetFailed();
}

}  // namespace

ScriptInstance::ScriptInstance() = default;

ScriptInstance::~ScriptInstance() {
  // Bindings that outlive this instance must not call it any more.
  ScriptBindingRegistry::DetachInstance(this);
  // Nor may its dialogs stay open: their storage goes with the script's code.
  if (ScriptDialogRegistry* dialogs = ScriptDialogRegistry::GetExisting()) dialogs->DeleteDialogsOf(this);
}

ScriptInterpreter& ScriptInstance::Interpreter() { return Scriptscheduler::GetInstance()->GetInterpreter(); }

bool ScriptInstance::SetOwner(ScriptOwner* owner) {
  if (mOwner) return false;
  mOwner = owner;
  return true;
}

bool ScriptInstance::HasFunction(const char* name) { return Interpreter().FindFunction(mName.c_str(), name); }

bool ScriptInstance::HasMethod(const char* className, const char* method) {
  BLString qualified = BLString::Printf("%s::%s", mName.c_str(), className ? className : "");
  return Interpreter().FindMethod(qualified.c_str(), method);
}

bool ScriptInstance::Refused() {
  if (mProcess && mProcess->mState == SPS_TERMINATED) {
    BLError("Function call on terminated script", 3, "script", 31);
    return true;
  }
  return false;
}

ScriptProcess*& ScriptInstance::CurrentProcessSlot() { return Scriptscheduler::GetInstance()->CurrentProcessSlot(); }

ScriptProcess* ScriptInstance::MakeCurrent() {
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  ScriptProcess* previous = s->GetCurrentProcess();
  s->SetCurrentProcess(mProcess);
  return previous;
}

void ScriptInstance::RestoreCurrent(ScriptProcess* previous) {
  Scriptscheduler::GetInstance()->SetCurrentProcess(previous);
}

std::string ScriptInstance::FaultLine(const ScriptFaultInfo& fault, const char* what) const {
  std::string text =
      std::string("script fault in ") + (what ? what : "a call") + ": " + Interpreter().DescribeFault(fault);
  // Out of memory has no place in the code: the line names the script whose memory fills the heap.
  if (fault.fault == ScriptFault::OutOfMemory && mProcess != nullptr)
    text += "; the script " + std::string(mProcess->mPath.c_str()) + " holds the memory it took";
  return text;
}

void ScriptInstance::Fault(const ScriptFaultInfo& fault, const char* what) {
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  const std::string text = FaultLine(fault, what);
  ScriptProcess* previous = MakeCurrent();
  s->ReportScriptError(text.c_str());
  RestoreCurrent(previous);
  FailMissionOfFaultedScript(this, Interpreter().DescribeFault(fault));
  // The faulty process goes (its state may be corrupt); the program goes on.
  if (mProcess) s->Kill(mProcess->mPid);
}

uint32_t ScriptInstance::Call(const char* callText) {
  if (Refused()) return 0;
  ScriptProcess* previous = MakeCurrent();
  ScriptValue value;
  ScriptFaultInfo fault;
  bool ok = Interpreter().Evaluate(mName.c_str(), callText, &value, &fault);
  if (!ok && fault.fault == ScriptFault::OutOfMemory)
    Scriptscheduler::GetInstance()->ReportScriptError(FaultLine(fault, callText).c_str());
  RestoreCurrent(previous);
  if (!ok) {
    // A fault has been reported by the interpreter already; the process goes.
    if (fault.fault != ScriptFault::None) FailMissionOfFaultedScript(this, Interpreter().DescribeFault(fault));
    if (fault.fault != ScriptFault::None && mProcess) Scriptscheduler::GetInstance()->Kill(mProcess->mPid);
    return 0;
  }
  return value.AsWord();
}

uint32_t ScriptInstance::Start() {
  mHasOnLoad = HasFunction("OnLoad");
  mHasOnUnload = HasFunction("OnUnload");
  mHasOnThink = HasFunction("OnThink");
  if (mHasOnLoad) return Call("OnLoad()");
  return mHasOnThink ? 1u : 0u;
}

bool ScriptInstance::OnLoad() {
  if (!mHasOnLoad) return true;
  return Call("OnLoad()") != 0;
}

int ScriptInstance::OnUnload() {
  int r = 0;
  if (mHasOnUnload) r = static_cast<int>(Call("OnUnload()"));
  if (mOwner) return mOwner->OnScriptUnloaded(this);
  return r;
}

void ScriptInstance::OnThink() {
  if (mHasOnThink) Call("OnThink()");
}
