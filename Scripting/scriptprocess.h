#pragma once
// One running script file: the record the scheduler keeps per process.

#include "baselib/strings/blstring.h"

class ScriptInstance;

// Process states; ps shows them as R, H, S, Z and E.
enum ScriptProcessState {
  SPS_RUNNING = 1,     // thinks at its priority's interval
  SPS_HALTED = 2,      // does not think
  SPS_SLEEPING = 3,    // does not think; counts its sleep ticks down
  SPS_TERMINATED = 4,  // OnUnload has run; waits to be reaped
  SPS_ERROR = 5,       // the interpreter reported an error while it was current
};

// Priorities (Process::ScriptPriority of the script API) and their think intervals.
enum ScriptProcessPriority {
  SPP_LOWEST = 0,
  SPP_LOW = 1,
  SPP_NORMAL = 2,
  SPP_HIGH = 3,
  SPP_REALTIME = 4,
};

// The priorities' names by value, as ps shows them and boost reads them.
inline constexpr const char* kScriptPriorityNames[] = {"LOWEST", "LOW", "NORMAL", "HIGH", "REALTIME"};

class ScriptProcess {
 public:
  ScriptProcess() = default;
  ~ScriptProcess();  // deletes the instance
  ScriptProcess(const ScriptProcess&) = delete;
  ScriptProcess& operator=(const ScriptProcess&) = delete;

  // Think interval in ticks of a priority; priorities outside 0 to 4 think
  // like NORMAL.
  static int ThinkInterval(int priority);

  ScriptInstance* mInstance = nullptr;  // owned
  int mPid = 0;
  int mPriority = SPP_NORMAL;
  int mState = SPS_RUNNING;
  int mLastThink = 0;
  BLString mNamespaceName = "";
  BLString mSourceName = "";
  BLString mPath = "";
  int mRunTime = 0;  // milliseconds; shown by ps, never advanced
  int mSleepTicks = 0;
  bool mUnloading = false;  // OnUnload of a kill is running
};
