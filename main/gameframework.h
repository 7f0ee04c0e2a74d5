#pragma once
// The game framework: the start-up and shutdown bracket of the string
// tables, a framework timer, the two peer-to-peer transport objects and the
// action dispatcher.
class GameP2PPeer;
class Timer;

// "Init GameFramework..."; false when a transport object fails to start.
bool GameFrameworkInit();
// "Destroy GameFramework..."; only after a start.
void GameFrameworkShutdown();
bool IsGameFrameworkStarted();

// The transport objects (host and client side); null outside the framework.
GameP2PPeer* GetHostPeer();
GameP2PPeer* GetClientPeer();
// The framework timer (1000 ticks per second); kept for the rest of the run.
Timer* GetFrameworkTimer();
