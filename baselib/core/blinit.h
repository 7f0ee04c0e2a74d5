#pragma once
// The life cycle of the base library: BLInit brings its services up in a
// fixed order, BLFrameStep runs once per frame (the window messages, then the
// update chain), BLRequestQuit asks the program to stop, and BLExit takes the
// services down in reverse order. Each service's start and stop are logged as
// a pair ("Init Filesystem..." / "Destroy Filesystem...").
class BLApplication;
class Console;

// Services of later subsystems that the start-up brings up; each may be empty.
struct BLServiceHooks {
  // The script scheduler ("Init Scriptscheduler..."): created last, deleted first.
  void (*createScriptScheduler)() = nullptr;
  void (*destroyScriptScheduler)() = nullptr;
  // The console window chosen by s_startupconsole; null: none can be shown.
  Console* (*createWindowConsole)() = nullptr;
};

void BLSetServiceHooks(const BLServiceHooks& hooks);

// False when the library is already running.
bool BLInit(BLApplication* application);
// False when the main loop must end.
bool BLFrameStep();
void BLRequestQuit();
// Whether BLRequestQuit ran since the start (or since the request was cleared).
bool BLIsQuitRequested();
void BLClearQuitRequest();
bool BLIsRunning();
// Always true.
bool BLExit();

// The two halves of BLInit and BLExit.
void InitGlobals(BLApplication* application);
void DestroyGlobals();
