/*
 * Connects the console to the script scheduler. InstallScriptCommands hands the handlers to the
 * command manager; a handler then reads its argument text, calls the scheduler singleton and
 * returns whether the command succeeded. The commands that take a single process id share one
 * helper, which differs per command only in its texts and in the scheduler method it calls.
 */
#include "Scripting/scriptcommands.h"

#include <cstdlib>

#include "Scripting/scriptscheduler.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/strings/blfilepath.h"

namespace {

using SchedulerOperation = bool (Scriptscheduler::*)(int);

// The failure text is used as a format with the pid as its argument, so it must hold exactly one
// integer placeholder. Calling without arguments prints the usage and counts as success.
bool PidCommand(const BLString& args, const char* usage, const char* failure, SchedulerOperation operation) {
  if (args.IsEmpty()) {
    ConPrintf("%s", usage);
    return true;
  }
  // Text that does not start with a number reads as 0 and goes to the scheduler as pid 0.
  int pid = std::atoi(args.c_str());
  bool ok = (Scriptscheduler::GetInstance()->*operation)(pid);
  if (!ok) ConPrintf(failure, pid);
  return ok;
}

void BoostUsage() {
  ConPrintf("Usage: BOOST <pid> <priority>");
  ConPrintf("<priority> LOWEST, LOW, NORMAL, HIGH or REALTIME");
}

}  // namespace

void InstallScriptCommands() {
  CommandManager* commands = CommandManager::GetInstance();
  if (!commands) return;
  commands->SetHandler("run", ConsoleCmd_Run);
  commands->SetHandler("ps", ConsoleCmd_Ps);
  commands->SetHandler("halt", ConsoleCmd_Halt);
  commands->SetHandler("resume", ConsoleCmd_Resume);
  commands->SetHandler("kill", ConsoleCmd_Kill);
  commands->SetHandler("boost", ConsoleCmd_Boost);
  commands->SetHandler("eval", ConsoleCmd_Eval);
}

bool ConsoleCmd_Run(const BLString& args) {
  if (args.IsEmpty()) {
    ConPrintf("Usage: RUN <script file>");
    return true;
  }
  // Each missing part is filled in on its own. A bare name such as intro becomes
  // base:/scripts/intro.script, while a given device, directory or extension is kept.
  BLFilePath parts(args);
  BLString file = BLString::Printf("%s%s%s%s", parts.mDevice.IsEmpty() ? "base:" : parts.mDevice.c_str(),
                                   parts.mDirectory.IsEmpty() ? "/scripts/" : parts.mDirectory.c_str(),
                                   parts.mName.c_str(), parts.mExtension.IsEmpty() ? ".script" : parts.mExtension.c_str());
  // RunScript gives 0 on failure. The message shows the text as typed, not the completed path.
  if (Scriptscheduler::GetInstance()->RunScript(file.c_str(), 1, SPP_NORMAL) == 0) {
    ConPrintf("?RUN failed for script %s", args.c_str());
    return false;
  }
  return true;
}

bool ConsoleCmd_Ps(const BLString&) {
  Scriptscheduler::GetInstance()->ListProcesses();
  return true;
}

bool ConsoleCmd_Halt(const BLString& args) {
  return PidCommand(args, "Usage: HALT <pid>", "?HALT for script %i failed.", &Scriptscheduler::Halt);
}

bool ConsoleCmd_Resume(const BLString& args) {
  return PidCommand(args, "Usage: RESUME <pid>", "?RESUME for script %i failed.", &Scriptscheduler::Resume);
}

bool ConsoleCmd_Kill(const BLString& args) {
  return PidCommand(args, "Usage: KILL <pid>", "?KILL for script %i failed.", &Scriptscheduler::Kill);
}

bool ConsoleCmd_Boost(const BLString& args) {
  CommandArgs parts(args.c_str());
  if (parts.GetCount() != 2) {
    BoostUsage();
    return true;
  }
  int pid = std::atoi(parts.GetArg(0).c_str());
  // The index of the matching name is the priority itself, so the name table must follow the order
  // of the SPP values. An unknown name leaves -1, which prints the usage and fails.
  int priority = -1;
  for (int i = SPP_LOWEST; i <= SPP_REALTIME; ++i)
    if (parts.GetArg(1) == kScriptPriorityNames[i]) priority = i;  // ignoring case
  if (priority < 0) {
    BoostUsage();
    return false;
  }
  if (!Scriptscheduler::GetInstance()->SetPriority(pid, priority)) {
    ConPrintf("?BOOST on pid %i failed", pid);
    return false;
  }
  return true;
}

bool ConsoleCmd_Eval(const BLString& args) {
  if (args.IsEmpty()) {
    ConPrintf("Usage: EVAL <expr>");
    return false;
  }
  ScriptValue value;
  ScriptFaultInfo fault;
  // At the global scope; the current process stays as it is. A text that does
  // not evaluate has been reported and gives no value line.
  if (!Scriptscheduler::GetInstance()->GetInterpreter().Evaluate("", args.c_str(), &value, &fault)) return false;
  // The value is shown as a double with six decimals, so a result of 3 appears as 3.000000.
  ConPrintf("eval: %s==%f", args.c_str(), value.AsDouble());
  return true;
}
