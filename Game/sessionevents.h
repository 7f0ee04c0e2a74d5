#pragma once
// The multiplayer events the game session sends, one entry each; the
// multiplayer game layer fills them (building the event and queuing it for
// the clients or the host). An empty entry sends nothing.
#include "baselib/strings/blwstring.h"

class MemoryArchive;
class MPEvent;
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

  // The session's own traffic. Reads and carries out a received batch: the host a client's
  // with its player index (1 to 3), a client its host's with MPEvent::kHost. Empty: the batch
  // is dropped.
  void (*executeBatch)(MemoryArchive& batch, int sender) = nullptr;
  // The one-event batches the host sends at once: a new client's player index, a refusal.
  void (*writeClientId)(MemoryArchive& batch, int player) = nullptr;
  void (*writeDisconnectionReason)(MemoryArchive& batch, const char* textId) = nullptr;
  // The events the session queues; null (or an empty entry): nothing is sent.
  MPEvent* (*hello)() = nullptr;
  MPEvent* (*sync)(int step) = nullptr;
  MPEvent* (*ping)(double time) = nullptr;
  MPEvent* (*playerDisconnected)(const char* textId, int player) = nullptr;
  MPEvent* (*objectData)(MemoryArchive& states) = nullptr;
};

void SetSessionEvents(const SessionEvents& events);
const SessionEvents& GetSessionEvents();
