/*
 * Brings the framework's shared objects up and down, keeping them in file-level globals that the
 * getters hand out. Start-up stops at the first transport that cannot be created or started and
 * leaves what exists in place. The shutdown can then clear that up, because the started flag is
 * set before anything can fail.
 */
#include "main/gameframework.h"

#include <new>

#include "app/actiondispatcher.h"
#include "app/engineeventdispatcher.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/threads/timermanager.h"
#include "net/gamep2pclientpeer.h"
#include "net/gamep2phostpeer.h"

namespace {

bool gStarted = false;
Timer* gTimer = nullptr;
GameP2PPeer* gHostPeer = nullptr;
GameP2PPeer* gClientPeer = nullptr;

// The framework listens for the map-load and screen-mode events; nothing
// sends them.
void OnEngineEvent(int, void*) {}

// Clears the global before the delete, so code reached from the destructor finds null through the
// getter; a second call returns at once.
void DestroyPeer(GameP2PPeer*& peer) {
  if (peer == nullptr) return;
  peer->Stop();
  GameP2PPeer* doomed = peer;
  peer = nullptr;
  delete doomed;
}

}  // namespace

bool GameFrameworkInit() {
  LogPrintf("Init GameFramework...");
  gStarted = true;
  if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance()) events->Register(OnEngineEvent, 14);
  StringsMetaList::CreateInstance();
  // The shutdown leaves the timer alone, so a later start finds it set and creates no second one.
  if (gTimer == nullptr)
    if (TimerManager* timers = TimerManager::GetInstance()) gTimer = timers->CreateTimer(1000);
  gHostPeer = new (std::nothrow) GameP2PHostPeer();
  if (gHostPeer == nullptr || !gHostPeer->Start()) return false;
  gClientPeer = new (std::nothrow) GameP2PClientPeer();
  if (gClientPeer == nullptr || !gClientPeer->Start()) return false;
  ActionDispatcher::Create();
  return true;
}

void GameFrameworkShutdown() {
  if (!gStarted) return;
  LogPrintf("Destroy GameFramework...");
  DestroyPeer(gClientPeer);
  DestroyPeer(gHostPeer);
  StringsMetaList::Destroy();
  gStarted = false;
}

bool IsGameFrameworkStarted() { return gStarted; }
GameP2PPeer* GetHostPeer() { return gHostPeer; }
GameP2PPeer* GetClientPeer() { return gClientPeer; }
Timer* GetFrameworkTimer() { return gTimer; }
