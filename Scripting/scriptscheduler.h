#pragma once
// The script scheduler: runs each loaded script file as a numbered process,
// ticks the processes once per drawn frame, calls their OnThink at the rate
// their priority allows, reaps terminated processes, reports interpreter
// errors and starts the interpreter afresh when no process is left. When the
// interpreter had to be rebuilt under running processes (see
// ScriptInterpreter::UnloadFile), each of them is stopped with a report: its
// global state did not survive.
//
// Starting a process reads the file, wraps it in a namespace of its own with a
// constant PROCESS_ID, rewrites the script language's object declarations into
// classes, registers the text with the interpreter and loads it.

#include <memory>
#include <string>
#include <vector>

#include "Scripting/scriptinterpreter.h"
#include "Scripting/scriptprocess.h"
#include "baselib/strings/blstring.h"
#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"

class ScriptInstance;

class Scriptscheduler : public Singleton<Scriptscheduler>, private ScriptInterpreter::Listener {
 public:
  Scriptscheduler();
  ~Scriptscheduler() override;
  Scriptscheduler(const Scriptscheduler&) = delete;
  Scriptscheduler& operator=(const Scriptscheduler&) = delete;

  // Where the scripts' compiled code is kept between runs, in the save device's folder.
  static constexpr const char16_t* kCodeCacheFolder = u"ScriptCode";

  // Starts a script file as a process; the pid, or 0 when it did not start.
  // The second argument is passed on and not used (callers pass 1).
  int RunScript(const char* path, int unused, int priority);
  int RunScriptW(const char16_t* path, int unused, int priority);
  // With the prepared-text cache file next to the script (mission scripts).
  int RunCachedScript(const char16_t* path, int unused, int priority);

  int StartProcess(const char* path, ScriptInstance* instance, int unused, int priority);
  int StartProcessW(const char16_t* path, ScriptInstance* instance, int unused, int priority);
  int StartCachedProcess(const char16_t* path, ScriptInstance* instance, int unused, int priority);

  // Rewrites the object declarations of a prepared text in place. False, with
  // a message, when the text uses "template" or ends inside an object header.
  static bool RewriteObjects(BLString& text, const BLString& namespaceName);

  // One scheduler step; the update chain calls it once per frame.
  void Tick();
  // The update-chain callback: ticks the scheduler, lets the chain go on.
  static int SchedulerUpdate();

  bool Halt(int pid);
  bool Resume(int pid);
  bool Kill(int pid);
  bool KillCurrent();
  bool SetPriority(int pid, int priority);
  bool Sleep(int pid, int ticks);
  void ListProcesses();

  ScriptInstance* FindInstance(int pid);
  ScriptProcess* FindProcess(int pid);
  ScriptProcess* FindProcessByInstance(const ScriptInstance* instance);

  // Deletes every process record and its instance without calling any hook.
  void ClearProcesses();
  // ClearProcesses, then a fresh interpreter with the script API.
  void FullReset();

  ScriptProcess* GetCurrentProcess() const { return mCurrent; }
  void SetCurrentProcess(ScriptProcess* process) { mCurrent = process; }
  // The current process's place, for calls that set it and put it back.
  ScriptProcess*& CurrentProcessSlot() { return mCurrent; }
  int GetLiveCount() const { return mLiveCount; }
  const list<ScriptProcess*>& GetProcesses() const { return mProcesses; }
  ScriptInterpreter& GetInterpreter() { return *mInterpreter; }

  // Every error message of the interpreter: marks the current process ERROR,
  // prints and logs it, and shows the error box unless boxes are off.
  void ReportScriptError(const char* message);

  // The error box: a function that shows caption and text with the choices
  // Abort, Retry and Ignore (returns 0, 1 or 2). Without one no box is shown.
  using ErrorBoxFunction = int (*)(const char* caption, const char* text);
  static void SetErrorBoxFunction(ErrorBoxFunction function);
  static bool ErrorBoxesEnabled();
  // Abort and Ignore switch the boxes off for the rest of the run; this sets the switch.
  static void SetErrorBoxesEnabled(bool enabled);

  // Run-wide counters: never reset, not even by a full reset.
  static int GetNextPid();
  static int GetTickCounter();

 private:
  struct Names;
  static Names MakeNames(const BLString& path, const BLString& name);
  // The end of every start: registration, the record, the load.
  int Launch(ScriptInstance* instance, const BLString& path, const Names& names, const BLString& text,
             int priority, bool wide);
  void StartInterpreter();
  void OnDiagnostic(const ScriptDiagnostic& diagnostic) override;
  void OnReloadFile(const char* name, bool before) override;
  void OnRebuilt(const std::vector<std::string>& files) override;
  void OnCodeCacheProblem(const std::string& line) override;
  void RemoveRecord(ScriptProcess* process);

  static inline int sNextPid = 1;
  static inline int sTickCounter = 0;

  list<ScriptProcess*> mProcesses;
  int mLiveCount = 0;
  ScriptProcess* mCurrent = nullptr;
  std::unique_ptr<ScriptInterpreter> mInterpreter;
};
