/*
 * Connects the session code to the multiplayer event classes through a table of functions, which
 * FillSessionEvents fills. Most functions only build an event and return it; the caller then owns
 * the new object and must queue or free it. A few write straight into a batch or queue their event
 * themselves. Incoming data takes the other way through ExecuteBatch, which reads and runs a batch
 * and drops the peer if it is malformed.
 */
#include "multiplayer/sessionlinks.h"

#include <cmath>

#include "Game/game.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpawardevents.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mplobbyevents.h"
#include "multiplayer/mpeventfactory.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpobjectdataevent.h"
#include "multiplayer/mpreportevents.h"
#include "multiplayer/mpselectionhintevents.h"
#include "multiplayer/mpturnevents.h"

namespace mpevents {

namespace {

// Puts one event into a batch without a queue: the type number goes first, then the fields. The
// event is only borrowed, so callers can keep it on the stack.
void WriteAlone(MemoryArchive& batch, MPEvent& event) {
  batch.Write(event.GetType());
  event.Write(batch);
}

// A malformed batch drops its peer: the host closes the client's slot, a client its session.
void ExecuteBatch(MemoryArchive& batch, int sender) {
  const BatchResult result = ReadMPEventBatch(batch, sender);
  if (!result.malformed || gGame == nullptr) return;
  // The sender tells which side this is: a bad batch from slot 2 reaches the host, which refuses
  // player 2, while one from kHost reaches a client, which ends its own connection.
  if (sender != MPEvent::kHost) {
    gGame->RefusePlayer(sender, "ID_MULTIPLAYER_CONNECTION_BROKEN");
  } else {
    gGame->OnConnectionBroken(MPEvent::kHost);
  }
}

void WriteClientId(MemoryArchive& batch, int player) {
  MPSetClientIdEvent event(player);
  WriteAlone(batch, event);
}

void WriteDisconnectionReason(MemoryArchive& batch, const char* textId) {
  MPDisconnectionReasonEvent event(textId);
  WriteAlone(batch, event);
}

MPEvent* Hello() {
  auto* hello = new MPHelloEvent();
  // Without a game the name, password and checksum keep the event's defaults; the modification and
  // version below do not depend on it.
  if (gGame != nullptr) {
    hello->mPlayerName = gGame->GetLocalPlayerName();
    hello->mPassword = gGame->GetPassword();
    // The conversion to unsigned wraps: a checksum of -1 travels as 4294967295.
    hello->mChecksum = static_cast<uint32_t>(gGame->GetContentChecksum());
  }
  hello->mModification = BLFSSettings::ActiveMod();
  // The version numbers travel as decimal text, so a major version of 1 is sent as "1".
  hello->mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
  hello->mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
  hello->mVersionType = BLString(cvar::z4_ver_type().GetString());
  return hello;
}

MPEvent* Sync(int step) { return new MPSyncEvent(step); }

// The time must come from the host's GetRealTimeSeconds clock, because MPAckPingEvent::Execute
// subtracts the returned stamp from that clock.
MPEvent* Ping(double time) {
  auto* ping = new MPPingEvent();
  ping->mTime = time;
  for (int i = 0; i < 4; ++i) {
    const int ms = gGame != nullptr ? gGame->GetPlayerPing(i) : 0;
    // Clamped before the cast to 16 bits: -1 becomes 0 and 70000 becomes 65535. The bare cast
    // would turn 70000 into 4464, a believable but wrong ping.
    ping->mPings[i] = static_cast<unsigned short>(ms < 0 ? 0 : (ms > 65535 ? 65535 : ms));
  }
  return ping;
}

MPEvent* PlayerDisconnected(const char* textId, int player) { return new MPOnPlayerDisconnectedEvent(textId, player); }

MPEvent* ObjectData(MemoryArchive& states) { return new MPObjectDataEvent(states); }

// Makes an event that needs no values. It returns MPEvent* rather than T*, so every instance has
// the same function type as the table's other makers without arguments.
template <class T>
MPEvent* Plain() {
  return new T();
}

// Not checked here: a client refuses a player outside -1 to 3.
MPEvent* SetActivePlayer(int player) { return new MPSetActivePlayerEvent(player); }
// The speed goes out as given; the limits are applied by MPChangeSpeedEvent::Execute on the
// client.
MPEvent* ChangeSpeed(float speed) { return new MPChangeSpeedEvent(speed); }
MPEvent* CameraMoved(const VisVector_cl& position) { return new MPCameraMovedEvent(position); }
MPEvent* ReportCommandPos(const VisVector_cl& position) { return new MPReportCommandPosEvent(position); }
MPEvent* ReportAwards(int player, int level) { return new MPReportAwardsEvent(player, level); }
MPEvent* ReportAwardReception(int player) { return new MPReportAwardReceptionEvent(player); }
MPEvent* LobbyServerName(const BLWString& name) { return new MPLobbyServerNameEvent(name); }
MPEvent* LobbyAnnouncement(int entry, bool occupied, const BLWString& name, bool ready) {
  return new MPLobbyAnnouncementEvent(entry, occupied, name, ready);
}
MPEvent* LobbyReadyState(bool ready) { return new MPLobbyReadyStateEvent(ready); }
MPEvent* LoadMap(int kind, int players) { return new MPLoadMapEvent(kind, players); }
MPEvent* Chat(const BLWString& sender, const BLWString& text) { return new MPChatEvent(sender, text); }
MPEvent* ReportChat(const BLWString& text) { return new MPReportChatEvent(text); }
MPEvent* RemoveFromSelection(int object) { return new MPRemoveFromSelectionEvent(object); }
// Both ids are plain ints, so swapping them would still compile: the joining object comes first,
// the one it replaces second.
MPEvent* AddToSelectionHint(int object, int previous) { return new MPAddToSelectionHintEvent(object, previous); }

// The run id goes into mNumber, as it does in FreeplayEventFinished, so both events carry the same
// number for one run.
MPEvent* FreeplayEventShown(int runId, const VisVector_cl& position, const BLWString& textId) {
  auto* event = new MPShowFreeplayEvent();
  event->mNumber = runId;
  event->mPosition = position;
  event->mNameId = textId;
  return event;
}
MPEvent* FreeplayEventFailed(const BLWString& textId) {
  auto* event = new MPShowFreeplayEventFailedEvent();
  event->mNameId = textId;
  return event;
}
MPEvent* FreeplayEventFinished(int runId, bool success, int points) {
  auto* event = new MPFinishFreeplayEvent();
  event->mNumber = runId;
  event->mSucceeded = success;
  event->mPoints = points;
  return event;
}
// The total and the points just gained travel side by side, so a client need not work out one from
// the other.
MPEvent* FreeplayScore(int total, int gained, const BLWString& textId) {
  auto* event = new MPFreeplayScore();
  event->mTotal = total;
  event->mGained = gained;
  event->mNameId = textId;
  return event;
}
MPEvent* FreeplayMoneyLeft(int money) {
  auto* event = new MPFreeplayMoneyLeft();
  event->mMoney = money;
  return event;
}
MPEvent* FreeplayMusicLevel(float level) {
  auto* event = new MPFreeplayMusicLevel();
  event->mLevel = level;
  return event;
}
// Two texts of the same type: the result goes to mEndTextId and the reason to mSecondText, and the
// compiler would not notice an exchange.
MPEvent* FreeplayFinished(int score, const BLWString& resultId, const BLWString& reasonId) {
  auto* event = new MPMatchFinishedEvent();
  event->mScore = score;
  event->mEndTextId = resultId;
  event->mSecondText = reasonId;
  return event;
}

// These three queue their event themselves.
void PlaySupervisorVideo(const BLWString& videoFile) {
  // Tested before the event is allocated; otherwise there would be no queue to hand it to.
  if (gGame == nullptr) return;
  // The class is made from its vocabulary row and has only a default constructor, so its field is
  // set afterwards.
  auto* event = new MPPlaySupervisorVideo();
  // The name travels narrow; the client's Execute widens it again for the comment player.
  event->mVideo = videoFile.ToNarrow();
  gGame->QueueEventForClients(event);
}

void StartCamShake(float duration, float strength) {
  if (gGame == nullptr) return;
  auto* event = new MPStartCamShakeEvent();
  // Any field not set here would go out with its row's default.
  event->mDuration = duration;
  event->mStrength = strength;
  gGame->QueueEventForClients(event);
}

void Command(const char* commandName, int targetId, const VisVector_cl& position, int childId) {
  if (gGame == nullptr) return;
  auto* event = new MPCommandEvent();
  event->mCommand = BLString(commandName);
  event->mTargetId = targetId;
  event->mPosition = position;
  event->mChild = childId;
  // Queued for the server, unlike the two functions above: a command goes from a client to its
  // host.
  gGame->QueueEventForServer(event);
}

}  // namespace

// The functions above are local to this file, so other code reaches them through this table. It
// must be filled before a session calls through it, and a new link needs both its function and its
// line here.
void FillSessionEvents(SessionEvents& events) {
  events.playSupervisorVideo = PlaySupervisorVideo;
  events.startCamShake = StartCamShake;
  events.command = Command;
  events.executeBatch = ExecuteBatch;
  events.writeClientId = WriteClientId;
  events.writeDisconnectionReason = WriteDisconnectionReason;
  events.hello = Hello;
  events.sync = Sync;
  events.ping = Ping;
  events.playerDisconnected = PlayerDisconnected;
  events.objectData = ObjectData;
  // Each of these names its class directly, as the event's type is all it has to say.
  events.startMatch = Plain<MPStartMatchEvent>;
  events.setActivePlayer = SetActivePlayer;
  events.nextActivePlayer = Plain<MPNextActivePlayerEvent>;
  events.changeSpeed = ChangeSpeed;
  // Paused and resumed carry no flag; the class alone tells the host which one it is.
  events.networkPaused = Plain<MPNetworkPausedEvent>;
  events.networkResumed = Plain<MPNetworkResumedEvent>;
  events.cameraMoved = CameraMoved;
  events.reportCommandPos = ReportCommandPos;
  events.reportAwards = ReportAwards;
  events.reportAwardReception = ReportAwardReception;
  events.lobbyServerName = LobbyServerName;
  events.lobbyAnnouncement = LobbyAnnouncement;
  events.lobbyReadyState = LobbyReadyState;
  events.loadMap = LoadMap;
  events.mapLoaded = Plain<MPMapLoadedEvent>;
  events.chat = Chat;
  events.reportChat = ReportChat;
  events.removeFromSelection = RemoveFromSelection;
  events.addToSelectionHint = AddToSelectionHint;
  events.freeplayEventShown = FreeplayEventShown;
  events.freeplayEventFailed = FreeplayEventFailed;
  events.freeplayEventFinished = FreeplayEventFinished;
  events.freeplayScore = FreeplayScore;
  events.freeplayMoneyLeft = FreeplayMoneyLeft;
  events.freeplayMusicLevel = FreeplayMusicLevel;
  events.freeplayFinished = FreeplayFinished;
}

}  // namespace mpevents
