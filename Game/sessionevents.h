#pragma once
// The multiplayer events the game session sends, one entry each; the
// multiplayer game layer fills them (building the event and queuing it for
// the clients or the host). An empty entry sends nothing.
#include "baselib/strings/blwstring.h"

class VisVector_cl;

struct SessionEvents {
  // Host: the clients show the supervisor video too.
  void (*playSupervisorVideo)(const BLWString& videoFile) = nullptr;
  // Host: the clients' cameras shake too.
  void (*startCamShake)(float duration, float strength) = nullptr;
  // Client: the host runs the command for this player's selection.
  void (*command)(const char* commandName, int targetId, const VisVector_cl& offset, int childId) = nullptr;
  // Client: the map is loaded.
  void (*clientLoaded)() = nullptr;
  // A player rose a level.
  void (*playerLeveledUp)(int player, int level) = nullptr;
};

void SetSessionEvents(const SessionEvents& events);
const SessionEvents& GetSessionEvents();
