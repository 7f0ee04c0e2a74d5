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
  // The match: its start, the turn's holder and the client's pass, the game speed.
  MPEvent* (*startMatch)() = nullptr;
  MPEvent* (*setActivePlayer)(int player) = nullptr;
  MPEvent* (*nextActivePlayer)() = nullptr;
  MPEvent* (*changeSpeed)(float speed) = nullptr;
  // A client's network holds and runs again.
  MPEvent* (*networkPaused)() = nullptr;
  MPEvent* (*networkResumed)() = nullptr;
  // A client's reports: its camera, its command position while it aims.
  MPEvent* (*cameraMoved)(const VisVector_cl& position) = nullptr;
  MPEvent* (*reportCommandPos)(const VisVector_cl& position) = nullptr;
  // The levels: a player's level, a player's reception of one.
  MPEvent* (*reportAwards)(int player, int level) = nullptr;
  MPEvent* (*reportAwardReception)(int player) = nullptr;
  // The lobby: the server's name, an entry, a client's ready flag, the map to load and a
  // client's word that it is loaded.
  MPEvent* (*lobbyServerName)(const BLWString& name) = nullptr;
  MPEvent* (*lobbyAnnouncement)(int entry, bool occupied, const BLWString& name, bool ready) = nullptr;
  MPEvent* (*lobbyReadyState)(bool ready) = nullptr;
  MPEvent* (*loadMap)(int kind, int players) = nullptr;
  MPEvent* (*mapLoaded)() = nullptr;
  // The chat: a line to the clients with its sender, a client's line to its host.
  MPEvent* (*chat)(const BLWString& sender, const BLWString& text) = nullptr;
  MPEvent* (*reportChat)(const BLWString& text) = nullptr;
  // The host's selection changes the clients repeat: an object leaves the selection, an object
  // joins it in place of a previous one (-1: none).
  MPEvent* (*removeFromSelection)(int objectId) = nullptr;
  MPEvent* (*addToSelectionHint)(int objectId, int previousId) = nullptr;
  // Free play's results on the clients: an event shown under its run id, an event failed, an
  // event booked, the score with its gain, the money, the music level, and the end of free play.
  MPEvent* (*freeplayEventShown)(int runId, const VisVector_cl& position, const BLWString& textId) = nullptr;
  MPEvent* (*freeplayEventFailed)(const BLWString& textId) = nullptr;
  MPEvent* (*freeplayEventFinished)(int runId, bool success, int points) = nullptr;
  MPEvent* (*freeplayScore)(int total, int gained, const BLWString& textId) = nullptr;
  MPEvent* (*freeplayMoneyLeft)(int money) = nullptr;
  MPEvent* (*freeplayMusicLevel)(float level) = nullptr;
  MPEvent* (*freeplayFinished)(int score, const BLWString& resultId, const BLWString& reasonId) = nullptr;
};

void SetSessionEvents(const SessionEvents& events);
const SessionEvents& GetSessionEvents();
