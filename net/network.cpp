/*
 * Brings a timer and the device manager up and down, with one flag and one timer pointer as the
 * shared state. Initialize returns the result of the device scan but leaves the flag set either
 * way, so IsInitialized tells that a start was tried, not that it succeeded.
 */
#include "net/network.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "net/devicemanager.h"
#include "platform/process.h"

namespace {

bool sInitialized = false;
Timer* sClock = nullptr;

}  // namespace

namespace Net {

bool Initialize() {
  LogPrintf("Init Network...");
  // Set first, so that a start that fails is still cleaned up.
  sInitialized = true;
  std::string host;
  if (platform::HostName(host)) cvar::net_localhostname().SetString(host.substr(0, 255).c_str());
  // A repeated start keeps the existing timer, so GetTime does not jump back.
  if (sClock == nullptr)
    if (TimerManager* timers = TimerManager::GetInstance()) sClock = timers->CreateTimer(1000);
  DeviceManager* devices = DeviceManager::GetInstance();
  return devices != nullptr && devices->Initialize();
}

void Shutdown() {
  if (!sInitialized) return;
  LogPrintf("Destroy Network...");
  if (DeviceManager* devices = DeviceManager::GetInstance()) devices->Shutdown();
  if (sClock != nullptr) {
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(sClock);
    sClock = nullptr;
  }
  sInitialized = false;
}

bool IsInitialized() { return sInitialized; }

float GetTime() {
  if (sClock == nullptr) return 0.0f;
  // With 1000 ticks per second, 2500 ticks give 2.5; both casts are needed, as an integer division
  // would drop the fraction.
  return static_cast<float>(sClock->GetTicks()) / static_cast<float>(sClock->GetResolution());
}

void Printf(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  LogPrintf("Net::%s", text);
}

}  // namespace Net
