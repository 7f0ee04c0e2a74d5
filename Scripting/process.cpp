/*
 * Passes the script API's process calls on to the one scheduler and keeps no state of its own; a
 * null file name is started as an empty one.
 */
#include "Scripting/process.h"

#include "Scripting/scriptscheduler.h"

namespace ScriptApi {
namespace Process {

void Kill(int PID_) { Scriptscheduler::GetInstance()->Kill(PID_); }

void Kill() { Scriptscheduler::GetInstance()->KillCurrent(); }

void Sleep(int PID_, int Time_) { Scriptscheduler::GetInstance()->Sleep(PID_, Time_); }

// The scheduler takes the priority as a number: PRIORITY_HIGH arrives as 3.
void Boost(int PID_, Process::ScriptPriority Priority_) {
  Scriptscheduler::GetInstance()->SetPriority(PID_, static_cast<int>(Priority_));
}

int Spawn(const char* Filename_) {
  return Scriptscheduler::GetInstance()->RunScript(Filename_ ? Filename_ : "", 1, PRIORITY_NORMAL);
}

}  // namespace Process
}  // namespace ScriptApi
