#pragma once
// The script API's Process namespace: operations on the scheduler's script
// processes by process id.

namespace ScriptApi {
namespace Process {

enum ScriptPriority : int {
  PRIORITY_LOWEST = 0,
  PRIORITY_LOW = 1,
  PRIORITY_NORMAL = 2,
  PRIORITY_HIGH = 3,
  PRIORITY_REALTIME = 4,
};

void Kill(int PID_);
// The calling script ends itself: its OnUnload runs at once.
void Kill();
// Sleeps for a number of scheduler ticks (one per drawn frame).
void Sleep(int PID_, int Time_);
void Boost(int PID_, Process::ScriptPriority Priority_);
// Starts a script file at priority NORMAL; its pid, or 0.
int Spawn(const char* Filename_);

}  // namespace Process
}  // namespace ScriptApi
