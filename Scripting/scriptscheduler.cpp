/*
 * Keeps the running scripts as a list of processes and drives them from the update chain: at each
 * tick the due ones think, sleepers count down, and terminated ones at the end of the list are
 * unloaded and deleted. Ending a script takes two steps: a kill runs its unload hook and marks the
 * record, and a tick removes it later, so a script can end itself from its own hook. mCurrent
 * names the process being served, and the interpreter's callbacks charge errors to it. When the
 * last process is gone, the interpreter is replaced by a fresh one.
 */
#include "Scripting/scriptscheduler.h"

#include <string>

#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scriptcommands.h"
#include "Scripting/scriptinstance.h"
#include "Scripting/scriptowner.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "baselib/filesystem/blfsdevicebase.h"
#include "baselib/threads/updatechain.h"
#include "platform/directory.h"

// The script API declarations (generated from the member tables) and the
// check that keeps every native member in the program.
extern const char kScriptApiPrelude[];
const void* ScriptApiKeepAlive();

namespace {

bool gErrorBoxes = true;
Scriptscheduler::ErrorBoxFunction gErrorBox = nullptr;

const char* PriorityName(const ScriptProcess* p) {
  if (p->mState == SPS_TERMINATED) return "TERMINATED";
  // SetPriority stores any number, so a value outside the name table can get here and must not
  // index it.
  if (p->mPriority < SPP_LOWEST || p->mPriority > SPP_REALTIME) return "UNKNOWN";
  return kScriptPriorityNames[p->mPriority];
}

const char* StateLetter(int state) {
  switch (state) {
    case SPS_RUNNING: return "R";
    case SPS_HALTED: return "H";
    case SPS_SLEEPING: return "S";
    case SPS_TERMINATED: return "Z";
    case SPS_ERROR: return "E";
    default: return "?";
  }
}

}  // namespace

ScriptProcess::~ScriptProcess() { delete mInstance; }

int ScriptProcess::ThinkInterval(int priority) {
  // Indexed by priority. With NORMAL (5) a process that thought at tick 10 thinks again at tick
  // 15; REALTIME (0) is due at every tick.
  static const int kIntervals[] = {25, 10, 5, 2, 0};
  if (priority < 0 || priority > 4) return kIntervals[SPP_NORMAL];
  return kIntervals[priority];
}

Scriptscheduler::Scriptscheduler() {
  (void)ScriptApiKeepAlive();
  ScriptGuard::Install();
  InstallScriptCommands();
  if (UpdateChain* chain = UpdateChain::GetInstance()) chain->Add(SchedulerUpdate);
  FullReset();
}

// Leaves the update chain first, so that no tick meets a half-cleared list; the instances are
// deleted while the interpreter still exists.
Scriptscheduler::~Scriptscheduler() {
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(SchedulerUpdate);
  ClearProcesses();
  // The scripts' global objects go with the interpreter; no script hook runs.
  mInterpreter.reset();
}

namespace {

// The save device's folder that keeps the scripts' compiled code between
// runs (the device itself comes later, with the input service); empty, with a
// line, when it cannot be made.
std::string CodeCacheFolder() {
  const std::string folder = BLFSDeviceBase::FullPath(BLWString(Scriptscheduler::kCodeCacheFolder)).ToNarrow().Text();
  if (platform::MakeDirectories(folder.c_str())) return folder;
  LogPrintf("?Compiled script code cannot be kept in %s; scripts are compiled at each start", folder.c_str());
  return std::string();
}

}  // namespace

void Scriptscheduler::StartInterpreter() {
  // The new interpreter is constructed before the assignment destroys the old one, so the old one
  // is shut down by hand to keep the two from running side by side.
  if (mInterpreter) mInterpreter->Shutdown();
  mInterpreter = std::make_unique<ScriptInterpreter>();
  // Listener and cache folder are set before Start, so that what Start reports already arrives
  // here. A failed start is only logged, and mInterpreter stays non-null.
  mInterpreter->SetListener(this);
  mInterpreter->SetCodeCache(CodeCacheFolder().c_str());
  std::string error;
  if (!mInterpreter->Start(kScriptApiPrelude, &error))
    LogPrintf("?Could not start the script interpreter: %s", error.c_str());
}

int Scriptscheduler::SchedulerUpdate() {
  if (Scriptscheduler* s = GetInstance()) s->Tick();
  return 0;
}

int Scriptscheduler::GetNextPid() { return sNextPid; }

int Scriptscheduler::GetTickCounter() { return sTickCounter; }

void Scriptscheduler::Tick() {
  // Scripts run under the guard; put its handlers back on top if someone
  // installed others since.
  ScriptGuard::Install();
  int t = ++sTickCounter;
  ScriptProcess* reapFrom = nullptr;
  for (auto* node = mProcesses.GetHead(); node != nullptr;) {
    auto* next = node->next;
    ScriptProcess* p = node->value;
    mCurrent = p;
    if (p->mState == SPS_RUNNING) {
      // The interval is looked up at each tick, so a changed priority counts from the next check.
      if (t - p->mLastThink >= ScriptProcess::ThinkInterval(p->mPriority)) {
        if (p->mInstance) p->mInstance->OnThink();
        p->mLastThink = t;
      }
    } else {
      // Keeps the last think just ahead of the clock while the process is not running. A NORMAL
      // sleeper that wakes at tick 20 has 21 here and first thinks at tick 26, not at once.
      p->mLastThink = t + 1;
      if (p->mState == SPS_SLEEPING && --p->mSleepTicks <= 0) {
        p->mState = SPS_RUNNING;
        p->mSleepTicks = 0;
      }
    }
    // Finds the first of the unbroken run of terminated processes at the end of the list. With
    // states R Z R Z Z it is the fourth: the second waits until everything after it has terminated
    // too. A process that killed itself in the OnThink above is already seen here.
    if (p->mState == SPS_TERMINATED) {
      if (!reapFrom) reapFrom = p;
    } else {
      reapFrom = nullptr;
    }
    // A process started by a hook was appended: take the fresh next node.
    node = next ? next : node->next;
  }
  mCurrent = nullptr;

  if (reapFrom) {
    // Current again during the unload, so that an error reported meanwhile carries this script's
    // name.
    mCurrent = reapFrom;
    mInterpreter->UnloadFile(reapFrom->mSourceName.c_str());
    if (reapFrom->mInstance && reapFrom->mInstance->GetOwner())
      reapFrom->mInstance->GetOwner()->OnScriptReaped(reapFrom->mInstance);
    mCurrent = nullptr;
    auto* node = mProcesses.GetHead();
    while (node && node->value != reapFrom) node = node->next;
    while (node) {
      auto* next = node->next;
      ScriptProcess* p = node->value;
      // The name is read from the record, so this comes before the delete; the next node was
      // fetched before RemoveAt for the same reason.
      mInterpreter->RemoveSource(p->mSourceName.c_str());
      mProcesses.RemoveAt(node);
      delete p;
      --mLiveCount;
      node = next;
    }
    if (mLiveCount <= 0) {
      mLiveCount = 0;
      if (Console::IsDebugEnabled()) ConPrintf("Script scheduler is idle, forcing full reset.");
      FullReset();
    }
  }
  mCurrent = nullptr;
}

ScriptProcess* Scriptscheduler::FindProcess(int pid) {
  // A record that has no pid yet holds 0, which must not be found.
  if (pid <= 0) return nullptr;
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next)
    if (node->value->mPid == pid) return node->value;
  return nullptr;
}

ScriptInstance* Scriptscheduler::FindInstance(int pid) {
  ScriptProcess* p = FindProcess(pid);
  return p ? p->mInstance : nullptr;
}

ScriptProcess* Scriptscheduler::FindProcessByInstance(const ScriptInstance* instance) {
  // A record without an instance holds null and would otherwise match a null argument.
  if (!instance) return nullptr;
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next)
    if (node->value->mInstance == instance) return node->value;
  return nullptr;
}

bool Scriptscheduler::Halt(int pid) {
  ScriptProcess* p = FindProcess(pid);
  if (!p || (p->mState != SPS_RUNNING && p->mState != SPS_SLEEPING)) return false;
  // A halted sleeper loses the rest of its sleep: Resume sets it running, not sleeping.
  p->mState = SPS_HALTED;
  return true;
}

bool Scriptscheduler::Resume(int pid) {
  ScriptProcess* p = FindProcess(pid);
  if (!p || p->mState != SPS_HALTED) return false;
  p->mState = SPS_RUNNING;
  // Dates the last think one full interval back, so the process is due the next time Tick reaches
  // it.
  p->mLastThink = sTickCounter - ScriptProcess::ThinkInterval(p->mPriority);
  return true;
}

bool Scriptscheduler::Kill(int pid) {
  ScriptProcess* p = FindProcess(pid);
  // A script that kills itself from its OnUnload is already on its way.
  if (!p || p->mState == SPS_TERMINATED || p->mUnloading) return false;
  p->mUnloading = true;
  if (p->mInstance) p->mInstance->OnUnload();
  p->mUnloading = false;
  // Set after the hook, so it overrides whatever state the hook left, such as SPS_ERROR or
  // SPS_HALTED. The record stays in the list until Tick reaps it.
  p->mState = SPS_TERMINATED;
  if (Console::IsDebugEnabled()) LogPrintf("Process %s (%i) terminated", p->mPath.c_str(), p->mPid);
  return true;
}

bool Scriptscheduler::KillCurrent() {
  if (!mCurrent) return false;
  return Kill(mCurrent->mPid);
}

bool Scriptscheduler::SetPriority(int pid, int priority) {
  ScriptProcess* p = FindProcess(pid);
  if (!p || p->mState == SPS_TERMINATED) return false;
  p->mPriority = priority;
  return true;
}

bool Scriptscheduler::Sleep(int pid, int ticks) {
  ScriptProcess* p = FindProcess(pid);
  if (!p || p->mState != SPS_RUNNING) return false;
  p->mState = SPS_SLEEPING;
  // Counted down from the next tick: 3 set during OnThink at tick 10 reaches 0 at tick 13. Zero or
  // less wakes at the first count.
  p->mSleepTicks = ticks;
  return true;
}

void Scriptscheduler::ListProcesses() {
  int total = 0;
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next) total += node->value->mRunTime;
  // Keeps the division below from being by zero: with no run time at all, scale is 0.01 and each
  // share shows as 0.00%.
  if (total < 1) total = 1;
  float scale = static_cast<float>(total) * 0.01f;
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next) {
    const ScriptProcess* p = node->value;
    const char* prefix = p->mState == SPS_ERROR ? "?"
                         : (p->mState == SPS_HALTED || p->mState == SPS_SLEEPING || p->mState == SPS_TERMINATED)
                             ? "!"
                             : "";
    int s = p->mRunTime / 1000;
    ConPrintf("%s%4i (%s)\t %10s %s [%02i:%02i:%02i] (%3.2f%%) \"%s\"", prefix, p->mPid, p->mNamespaceName.c_str(),
              PriorityName(p), StateLetter(p->mState), s / 3600, (s / 60) % 60, s % 60,
              static_cast<double>(static_cast<float>(p->mRunTime) / scale), p->mPath.c_str());
  }
  ConPrintf("%i process(es).", mLiveCount);
}

void Scriptscheduler::ClearProcesses() {
  // Deletes the records with their instances without calling OnUnload or telling the owners.
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next) delete node->value;
  mProcesses.Clear();
  mLiveCount = 0;
  mCurrent = nullptr;
}

void Scriptscheduler::FullReset() {
  ClearProcesses();
  StartInterpreter();
  mCurrent = nullptr;
}

// Deletes the record even when it is not in the list; mLiveCount is left as it is.
void Scriptscheduler::RemoveRecord(ScriptProcess* process) {
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next) {
    if (node->value == process) {
      mProcesses.RemoveAt(node);
      break;
    }
  }
  delete process;
}

void Scriptscheduler::ReportScriptError(const char* message) {
  const char* name = "unknown";
  if (mCurrent) {
    name = mCurrent->mInstance ? mCurrent->mInstance->GetName().c_str() : mCurrent->mNamespaceName.c_str();
    // Stops the process: Tick lets only running ones think, and Resume accepts only halted ones.
    // Until it is killed it stays in the list and holds back the reaping of terminated processes
    // before it.
    mCurrent->mState = SPS_ERROR;
  }
  LogPrintf("?(%s): %s", name, message);
  if (!gErrorBoxes || !gErrorBox) return;
  BLString text = BLString::Printf("(%s): %s", name, message);
  // Choice 0 quits the program and 2 goes on without further boxes; after any other answer the
  // next error asks again. Errors are logged in each case.
  int choice = gErrorBox("Script Error", text.c_str());
  if (choice == 0) {
    gErrorBoxes = false;
    BLRequestQuit();
  } else if (choice == 2) {
    gErrorBoxes = false;
  }
}

void Scriptscheduler::SetErrorBoxFunction(ErrorBoxFunction function) { gErrorBox = function; }

bool Scriptscheduler::ErrorBoxesEnabled() { return gErrorBoxes; }

void Scriptscheduler::SetErrorBoxesEnabled(bool enabled) { gErrorBoxes = enabled; }

void Scriptscheduler::OnDiagnostic(const ScriptDiagnostic& d) {
  if (d.severity == ScriptDiagnostic::Error) {
    ReportScriptError(d.Format().c_str());
  } else {
    // Warnings and notes go to the console and the log while s_debug is set.
    DebugLogPrintf("%s%s", d.severity == ScriptDiagnostic::Warning ? "!" : "", d.Format().c_str());
  }
}

void Scriptscheduler::OnCodeCacheProblem(const std::string& line) { LogPrintf("?%s", line.c_str()); }

void Scriptscheduler::OnReloadFile(const char* name, bool before) {
  // A rebuild of the interpreter loads the remaining files again: their global
  // objects bind to their own process.
  mCurrent = nullptr;
  if (!before) return;
  // There is no break, so when several processes share a source name the last in the list becomes
  // current.
  for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next)
    if (node->value->mSourceName == name) mCurrent = node->value;
}

void Scriptscheduler::OnRebuilt(const std::vector<std::string>& files) {
  // A fresh load reset the files' globals, and their OnLoad did not run
  // again: the processes cannot go on. None of their hooks is called on a
  // state that is not theirs; their owners hear that they are gone.
  ScriptProcess* previous = mCurrent;
  for (const std::string& name : files) {
    for (auto* node = mProcesses.GetHead(); node != nullptr; node = node->next) {
      ScriptProcess* p = node->value;
      if (p->mState == SPS_TERMINATED || !(p->mSourceName == name.c_str())) continue;
      mCurrent = p;
      ReportScriptError("the script interpreter was restarted: the script lost its state and is stopped");
      // Must follow the report, which sets SPS_ERROR on the current process; the other way round
      // the process would stay in the error state and not be reaped.
      p->mState = SPS_TERMINATED;
      if (p->mInstance && p->mInstance->GetOwner()) p->mInstance->GetOwner()->OnScriptUnloaded(p->mInstance);
    }
  }
  mCurrent = previous;
}
