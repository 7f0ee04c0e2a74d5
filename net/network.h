#pragma once
// Start and end of the network layer, its clock and its log line. There is no
// socket library to start: Initialize logs "Init Network...", publishes the
// host name in net_localhostname, creates the network clock and scans the
// adapters; Shutdown logs "Destroy Network..." and undoes it.
namespace Net {

// False when no usable adapter is found (the start is still cleaned up by
// Shutdown).
bool Initialize();
void Shutdown();
bool IsInitialized();

// Seconds of the network clock (a timer of the timer manager counting 1000 per
// second, advanced with every frame); 0 while the network is not started.
float GetTime();

// Logs "Net::" and the formatted text (at most 1023 characters).
void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Net
