#pragma once
// The game session: the game mode, the four player slots, the running
// mission, the game clock, the outgoing multiplayer events and the per-frame
// and per-step bookkeeping. It advances the game in fixed steps, loads maps
// and missions, runs unit commands and ends the game. One exists from the
// game start to its end; the game start stores it in gGame.
#include <cstdint>
#include <utility>
#include <vector>

#include "Game/eorderstack.h"
#include "Game/gameclock.h"
#include "Game/gameplayer.h"
#include "Game/gamerecorder.h"
#include "Game/mpobjectstatequeue.h"
#include "Game/orderableunits.h"
#include "audio/unitvoices.h"
#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "gfx/particlemanager.h"
#include "net/mpgamelistener.h"
#include "net/serverquerylink.h"

class Archive;
class ConfigVar;
class EActor;
class EGenericObject;
class EMission;
class GameCommand;
class MemoryArchive;
class KeyValueMessage;
class MasterServerClient;
class MPClientLink;
class MPEvent;
class MPServerLink;
class ParticleEffect;
class ScreenRect;
class ServerQueryLink;
class Timer;
struct PHContactEvent;

namespace VI3 {

class Game;

// The game's side of the session links: the links call it on the main thread inside their
// poll, and it hands each call to the game.
class GameSessionListener : public MPGameListener {
 public:
  explicit GameSessionListener(Game& game) : mGame(game) {}
  int GetGameMode() const override;
  int GetNumPlayers() const override;
  int GetMaxPlayers() const override;
  void OnClientConnected(int slot) override;
  void OnClientDisconnected(int slot) override;
  void OnClientData(int player, MemoryArchive& archive) override;
  void WriteDisconnectionReason(const char* textId, MemoryArchive& archive) override;
  void OnConnectedToServer(bool success) override;
  void OnServerData(MemoryArchive& archive) override;
  void OnServerConnectionLost() override;

 private:
  Game& mGame;
};

// The game's side of the game search: a host answers the queries of others, and the answers
// reach the server browser.
class ServerListListener : public ServerQueryListener {
 public:
  explicit ServerListListener(Game& game) : mGame(game) {}
  KeyValueMessage* OnServerQuery(const char* sender, const KeyValueMessage& query) override;
  void OnServerAnswer(const char* sender, const KeyValueMessage& answer, float secondsSinceSend) override;

 private:
  Game& mGame;
};

// The game hears of the particle manager's effects: a removed effect with a
// network id is removed on the clients too.
class Game : public ParticleEffectListener {
 public:
  // Game modes. Modes 2, 5 and 9 to 12 are known only by their side (host or
  // client) and whether a match runs; their names keep the number.
  enum Mode : int {
    kSinglePlayer = 0,
    kHostStarting = 1,
    kHost2 = 2,
    kHostMatch = 3,
    kClientStarting = 4,
    kClient5 = 5,
    kClientMatch = 6,
    kHostLobby = 7,
    kClientLobby = 8,
    kHostMatch9 = 9,
    kClientMatch10 = 10,
    kClientMatch11 = 11,
    kHostMatch12 = 12,
  };
  static constexpr int kMaxPlayers = 4;
  static constexpr int kMaxPlayerNameLength = 32;
  // The fire objects of the scene's fire table a step may reach.
  static constexpr int kMaxFireSlots = 16384;
  static constexpr int kMaxObjectSlots = 16384;

  Game();
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- the particle manager's listener
  void OnEffectCreated(ParticleEffect* effect) override;
  // An effect with a network id is removed on the clients too (host modes
  // with a live session).
  void OnEffectDestroyed(ParticleEffect* effect) override;

  // ---- modes (game_modes.cpp)
  Mode GetGameMode() const { return mGameMode; }
  // 9 and 10 prepare the actors for the multiplayer game first.
  void SetGameMode(int mode);
  bool IsMultiplayerMode() const { return IsMultiplayerMode(mGameMode); }
  bool IsServerMode() const { return IsServerMode(mGameMode); }
  bool IsServerSessionMode() const { return IsServerSessionMode(mGameMode); }
  bool IsClientMode() const { return IsClientMode(mGameMode); }
  bool IsMatchMode() const { return IsMatchMode(mGameMode); }
  bool IsSimulationRunning() const { return IsSimulationMode(mGameMode); }
  bool IsVisualOnlyMode() const { return IsVisualOnlyMode(mGameMode); }
  bool ExecutesCommandsLocally() const { return ExecutesCommandsLocally(mGameMode); }
  bool SendsCommandsToHost() const { return SendsCommandsToHost(mGameMode); }
  // The predicates on a mode number; values above 12 answer false except to
  // IsVisualOnlyMode.
  static bool IsMultiplayerMode(int mode);        // 1 to 12
  static bool IsServerMode(int mode);             // 1, 2, 3, 7, 9, 12
  static bool IsClientMode(int mode);             // 4, 5, 6, 8, 10, 11
  static bool IsServerSessionMode(int mode);      // 3, 7, 9, 12
  static bool IsClientSessionMode(int mode);      // 6, 8, 10, 11
  static bool IsMatchMode(int mode);              // 3, 6, 9, 10, 11, 12
  static bool IsClientMatchMode(int mode);        // 6, 10, 11
  static bool IsLiveClientMatchMode(int mode);    // 6, 11
  static bool IsStartingMode(int mode);           // 1, 4
  static bool IsLobbyMode(int mode);              // 7, 8
  static bool IsSimulationMode(int mode);         // 0, 3, 6, 9, 10, 11, 12
  static bool ExecutesCommandsLocally(int mode);  // 0, 1, 3, 9, 11, 12
  static bool SendsCommandsToHost(int mode);      // 6, 11
  static bool IsVisualOnlyMode(int mode);         // all but 0, 3, 7, 9, 11, 12
  // The objects mirror the host: the visual-only modes.
  static bool IsReplicaMode(int mode) { return IsVisualOnlyMode(mode); }
  // "Man", "Woman", "Kid", "Animal", "noGender"; "noGender" outside 0..4.
  static const char* GetGenderName(int index);

  // ---- the frame and the fixed step (game_step.cpp)
  // The per-frame update; runs the fixed steps when runSteps is set.
  void Update(bool runSteps);
  // As many fixed steps as the accumulated real time allows.
  void UpdateSession();
  // Real seconds of one step: (1 / z4_tickspersecond) / z4_gamespeed / the
  // client's slowdown.
  double GetStepPeriod() const;
  // 1.0, except on a client ahead of the host: 1 - 0.75 x with
  // x = clamp((steps - host - 5) / 15, 0, 1).
  double ClientSlowdownFactor() const;
  // a + (b - a) k, k = d / (1 - (f - d)): values of the host smoothed between
  // network ticks.
  float ClientInterpolate(float a, float b) const;
  // Seconds of game time of one step: 1 / z4_tickspersecond.
  double GetStepLength() const;
  // The game's millisecond clock in seconds.
  double GetRealTimeSeconds() const;
  // The network poll and send of a multiplayer session.
  void NetPoll();
  void NetSend();
  // The phase p advances and the fire objects p, p + n, p + 2n ... of the
  // scene's fire table run (n = z4_firesteps).
  void UpdateFireRoundRobin();
  // The indices of the fire table a phase updates: phase, phase + shares ...
  static std::vector<int> FireShare(int phase, int count, int shares);
  int GetFirePhase() const { return mFirePhase; }
  void UpdateForces();
  void UpdateLights();
  void UpdateSpawnPoints();
  // The mission's update, and the won or lost screen when it ends.
  void UpdateMission();
  void PurgeFinishedEffects();
  // The physics layer's contact events, while this game exists.
  static void OnPhysicsContact(void* game, const PHContactEvent& event);
  // The change handler of z4_gamespeed: the engine timer's slow motion and
  // the physics clock follow the game speed.
  static bool OnGameSpeedChange(ConfigVar& var, int phase, const BLString& text);

  // ---- the object pass and the mission's counters (game_objects.cpp)
  void UpdateObjectGroups();
  // The 95 counter names, in the order they are stored.
  static const char* const* GetObjectCounterNames(int* count);

  // ---- the multiplayer session (game_session.cpp)
  // Hosts on game_server_port with the name as player 0; the host lobby (7).
  bool StartServer(const BLWString& playerName);
  // Joins the host at the address (a dotted IPv4 address or a host name) on game_server_port;
  // the client lobby (8).
  bool StartClient(const char* address);
  // The clients hear "ID_MULTIPLAYER_SERVERCLOSED" first; mode 0, the players reset.
  void StopServer();
  void StopClient();
  MPServerLink* GetServerLink() const { return mServerLink; }
  MPClientLink* GetClientLink() const { return mClientLink; }
  MPGameListener& GetSessionListener() { return mSessionListener; }
  // Play begins: the time-outs start 60 s from now.
  void BeginSession();
  // Host: a client on the link slot (0 to 2) came or went; a batch from a player (1 to 3).
  void OnClientAccepted(int slot);
  void OnClientDisconnected(int slot);
  void OnServerReceive(int player, MemoryArchive& message);
  // Client: the connect's outcome, a batch from the host, the host's end.
  void OnConnectedToServer(bool success);
  void OnClientReceive(MemoryArchive& message);
  void OnSessionTerminated();
  // A peer fell silent: a host drops that player, a client (player -1) ends its game.
  void OnConnectionBroken(int player);
  // Host: the player's client gets the text id as its refusal, then its link closes.
  void RefusePlayer(int player, const char* textId);
  void SendMessageToClient(int player, const char* textId) { RefusePlayer(player, textId); }
  // The network send of one step: the queued events (and on the host the object states)
  // as one batch.
  void HostSend();
  void ClientSend();
  void SendPing();
  // Object states within the bit budget: must-send objects always, then the best candidates
  // (near a player's view first, then the longest unsent); the others wait a step longer.
  void WriteObjectStates(MemoryArchive& archive, int64_t budgetBits);
  // The time-outs, every frame: max(z4_mptimeout, 2) s of silence, none in the first 60 s of a
  // match (the lobby has no grace).
  void HostTick();
  void ClientTick();
  // The links' receive, time-outs and ticks (NetPoll's body).
  void PollLinks();
  // Stops the host's or the client's session (at once, or after the links' poll).
  void StopSession();
  double GetTimeout() const;
  void PrintNetStatus() const;
  double GetLastServerReceive() const { return mLastServerReceive; }
  // Client, every send: the camera when it moved 1000 units and 1 s passed since the last
  // report; the command panel's target while the first selected unit aims (0.1 s apart).
  void ReportCamera();
  void ReportCommandPosition();
  // Host (modes 3, 7, 9, 12): the clients repeat the change; then it is made here. The object
  // joins the local selection in place of the previous one (the selection holds exactly it),
  // or, without a previous one, when the selection is empty.
  void RemoveFromSelection(EGenericObject* object);
  void SelectInPlaceOf(EGenericObject* object, EGenericObject* previous);
  // The local part of SelectInPlaceOf; previousId 0 or less: none.
  void ApplySelectionHint(EGenericObject* object, int previousId);
  // The change of z4_gamespeed on a host with a running match reaches the clients.
  void OnGameSpeedChanged(float speed);

  // ---- the match, the lobby and the chat (game_match.cpp)
  // Host: the clients hear that the match starts (sent at once), play begins, mode 3, player 0
  // holds the turn.
  void StartMatch();
  // Client, on the host's start: play begins, mode 6.
  void StartClientMatch();
  // Host in its lobby: the players are counted, the clients load free play of the kind, mode 1
  // and free play of the kind; the match starts once every player has loaded.
  void LoadMatchMap(int kind);
  // Client, on the host's map: the lobby closes, free play of the kind in mode 4, then the host
  // hears that the map is loaded.
  void LoadClientMatchMap(int kind, int players);
  // Client: the host hears that this network holds (sent at once), then the network stands
  // still until SendClientReady, which tells the host it runs again.
  void HoldNetwork();
  void SendClientReady();
  // Host: a player's hello was admitted; in the lobby the clients get the server name and the
  // four lobby entries.
  void OnPlayerJoined(int player);
  void AnnounceLobby();
  // Client: the lobby's ready toggle of the own entry.
  void SetLobbyReady(bool ready);
  // The chat's send: a client reports the line to its host; a host sends it on to its clients
  // and shows it.
  void SendChatMessage(const BLWString& sender, const BLWString& text);
  // Host: a client's chat line goes on as if typed there (a player without a name is dropped).
  void OnReportedChat(int player, const BLWString& text);
  // Control characters go, at most kMaxChatLength characters stay.
  static BLWString CleanChatText(const BLWString& text, int most);
  static constexpr int kMaxChatLength = 256;
  static bool StartMatchCommand(const BLString& args);

  // ---- the alarm turn and the levels (game_turn.cpp)
  // The turn's time restarts; a new active player is shown and (host with a live session)
  // sent to the clients.
  void SetActivePlayer(int player);
  bool IsLocalPlayerActive() const;
  // Until the order stack has spawned a unit, or outside multiplayer: true; then whether the
  // local player holds the turn.
  bool MayLocalPlayerOrder() const;
  void PassTurn();
  // Host: the next occupied player holds the turn.
  void AdvanceTurn();
  // Each network step in a running match while the alarm window shows: the turn's time runs
  // down (not while crew are chosen or orders wait for a target) and passes at 0.
  void UpdateTurn();
  // The seconds of a turn: the running free play's, else 60.
  float GetTurnTime() const;
  float GetTurnTimeLeft() const { return mActivePlayerSeconds; }
  // A player's vehicles and persons go to the next occupied players in turn (a person in a
  // vehicle to that vehicle's owner).
  void ReassignPlayerObjects(int player);
  // A player rose a level: every occupied slot's level to the clients and the ticker; the
  // player's own reception to the chat (and the award notice on its machine).
  void AnnounceLevels(int player);
  void AddLevelTickerLine(int player);
  void AnnounceLevelReached(int player);
  // Host: a client's command position while it aims, fresh for 1 s.
  void SetPlayerCommandPosition(int player, const VisVector_cl& position);
  bool GetPlayerCommandPosition(int player, VisVector_cl& position) const;

  // ---- the server list (game_serverlist.cpp)
  // The query link on match_making_port when missing; the next heartbeat check sends at once.
  void EnsureServerListQuery();
  // A parsed query text to the local network (earlier answers forgotten), or to one address
  // (answers kept); a text that does not parse is not sent. Searches go out from the query
  // link's own port.
  void QueryLocalServers(const char* text);
  void QueryServer(const char* text, const char* address);
  // A parsed text to master_server_addr on master_server_port; nothing while no address is set.
  // A search (the list of games) goes out from the query link's own port, the host's messages
  // from match_making_port.
  void SendToMasterServer(const char* text, bool search = false);
  // Polls the query link; "game=KV4;alive=1" every 120 s while advertised without a
  // registration link.
  void UpdateHeartbeat();
  // Host: registers the game with the server list.
  void JoinMasterServer();
  // The registration ends; the heartbeat goes on until the server stops.
  void LeaveMasterServer();
  // The registration link goes, the game information starts empty.
  void ResetServerInfo();
  // Polls the registration link and sends the pairs of the game information that changed.
  void UpdateServerInfo();
  // "a.b.c.d[:port]" or a name: master_server_addr becomes the dotted address when it is valid.
  bool SetMasterServerAddress(const char* text);
  // The host's game information; null without a server link (the caller releases it).
  KeyValueMessage* BuildServerInfo() const;
  KeyValueMessage* OnServerQuery(const char* sender, const KeyValueMessage& query);
  void OnServerAnswer(const char* sender, const KeyValueMessage& answer, float secondsSinceSend);
  ServerQueryLink* GetQueryLink() const { return mQueryLink; }
  MasterServerClient* GetMasterServerLink() const { return mMasterServerLink; }
  bool IsAdvertised() const { return mAdvertise; }
  double GetLastHeartbeat() const { return mLastHeartbeat; }
  const KeyValueMessage* GetAdvertisedInfo() const { return mAdvertisedInfo; }
  // The multiplayer game mode the lobby chose.
  void SetLobbyGameMode(int mode) { mLobbyGameMode = mode; }
  int GetLobbyGameMode() const { return mLobbyGameMode; }
  static constexpr double kHeartbeatPeriod = 120.0;
  static bool QueryGameServerCommand(const BLString& args);
  static bool QueryMasterServerCommand(const BLString& args);
  static bool JoinMasterServerCommand(const BLString& args);
  static bool LeaveMasterServerCommand(const BLString& args);

  static bool StartServerCommand(const BLString& args);
  static bool StartClientCommand(const BLString& args);
  static bool StopServerCommand(const BLString& args);
  static bool StopClientCommand(const BLString& args);
  static bool NetStatCommand(const BLString& args);
  static bool ServerNameCommand(const BLString& args);

  // ---- players (game_players.cpp)
  GamePlayer& GetPlayer(int index) { return mPlayers[index & 3]; }
  // Slot indices outside 0..3 are refused (null, logged).
  GamePlayer* FindPlayer(int index);
  int GetNumPlayers() const;
  void ResetPlayers();
  int NextOccupiedPlayer(int index) const;
  bool AllPlayersReady() const;
  bool IsPlayerNameTaken(const BLWString& name) const;
  BLWString GetPlayerList(bool highlightFirst) const;
  void SetPlayerPing(int index, float ping);
  int GetPlayerPing(int index) const;
  // Stores the view position; on a host every object of the scene's table learns whether it
  // lies in the 8000 x 8000 square around it (its near-player bit).
  void SetPlayerViewPosition(int index, const VisVector_cl& position);
  VisVector_cl GetPlayerViewPosition(int index) const;
  bool IsPlayerViewPositionRecent(int index) const;
  // The name with "?" for the characters 27 and 28.
  void SetPlayerName(int index, const BLWString& name);
  void SetPlayerReady(int index);
  bool IsNearAnyPlayer(const VisVector_cl& point) const;
  // A command statistic of a player while free play scores.
  void AddCommandStatistic(int player, int statistic);
  // The console command z4_showscores.
  static bool ShowScoresCommand(const BLString& args);

  // ---- state (game.cpp)
  int GetLocalPlayerIndex() const { return mLocalPlayer; }
  void SetLocalPlayerIndex(int index);
  // The requesting player while a client's request runs, else the local one.
  int GetCurrentPlayerIndex() const { return mRemoteRequest ? mRemotePlayer : mLocalPlayer; }
  void BeginRemoteRequest(const VisVector_cl& position, int player);
  void EndRemoteRequest() { mRemoteRequest = false; }
  bool IsExecutingRemoteRequest() const { return mRemoteRequest; }
  void SetServerName(const BLWString& name) { mServerName = name; }
  const BLWString& GetServerName() const { return mServerName; }
  void SetPassword(const BLWString& password) { mPassword = password; }
  const BLWString& GetPassword() const { return mPassword; }
  // At most 32 characters, "?" for the characters 27 and 28.
  void SetLocalPlayerName(const BLWString& name);
  const BLWString& GetLocalPlayerName() const { return mLocalPlayerName; }
  void SetContentChecksum(int checksum) { mContentChecksum = checksum; }
  int GetContentChecksum() const { return mContentChecksum; }
  void SetMaxPlayers(int count) { mMaxPlayers = count; }
  int GetMaxPlayers() const { return mMaxPlayers; }
  void RequestEndOnNextUpdate() { mEndRequest = true; }
  int GetActivePlayerIndex() const { return mActivePlayer; }
  int GetActivePlayerSecondsLeft() const;
  void SyncClockRealTime();
  void ForceShowContextMenu(bool on);
  bool IsFrameRateSmoothing() const;
  // The camera's movement of the frame (the camera control sets it).
  void SetCameraMovement(const VisVector_cl& movement) { mCameraMovement = movement; }
  void IncrementSpawnCount() { ++mSpawnedUnits; }
  int GetSpawnCount() const { return mSpawnedUnits; }
  // The events queued for the clients and for the host (owned until sent);
  // null is ignored.
  void QueueEventForClients(MPEvent* event);
  void QueueEventForServer(MPEvent* event);
  // Deletes every event still queued for the clients or the host.
  void ClearEventQueues();
  int GetClientEventCount() const { return mEventsToClients.GetCount(); }
  const list<MPEvent*>& GetClientEvents() const { return mEventsToClients; }
  int GetServerEventCount() const { return mEventsToServer.GetCount(); }
  const list<MPEvent*>& GetServerEvents() const { return mEventsToServer; }
  // The pause remembers the speed of its first call.
  void Pause(bool byUser);
  void Resume();
  bool IsPaused() const { return mPaused; }
  bool AreOrdersAllowedWhilePaused() const { return mOrdersWhilePaused; }
  void SetInputLock(bool locked) { mInputLock = locked; }
  bool IsInputLocked() const { return mInputLock; }
  void EnableUpdateMissionOnPause(bool on) { mUpdateMissionWhilePaused = on; }
  // The object group the navigator shows.
  void SetNavigatorCounter(const char* name) { mNavigatorCounter = name != nullptr ? name : ""; }
  const BLString& GetNavigatorCounter() const { return mNavigatorCounter; }
  // A campaign mission starts at the next update.
  void ScheduleMissionStart(int mission, bool flag);
  int GetPendingMission() const { return mPendingMission; }
  bool GetPendingMissionFlag() const { return mPendingMissionFlag; }
  void SetHostStep(int step);
  int GetHostStep() const { return mHostStep; }
  int GetStepCounter() const { return mStepCounter; }
  void SetStepCounter(int steps) { mStepCounter = steps; }
  int GetUpdatedFrames() const { return mUpdatedFrames; }
  float GetStepAccumulator() const { return mStepAccumulator; }
  float GetAutosaveCountdown() const { return mAutosaveCountdown; }
  GameClock& GetClock() { return mClock; }
  EOrderStack& GetOrderStack() { return mOrderStack; }
  // Free play's orderable prototypes and their counts.
  OrderableUnits& GetOrderableUnits() { return mOrderableUnits; }
  // A save game's world is read next.
  void PrepareLoad() {}
  bool IsNetworkHeld() const { return mNetworkHold; }
  void SetNetworkHold(bool held) { mNetworkHold = held; }
  // Set when the player leaves the lobby; a server's or client's start clears it. The end of
  // a session the player left shows no broken connection.
  void SetLeaving(bool leaving) { mLeaving = leaving; }
  bool IsLeaving() const { return mLeaving; }
  int GetMatchPlayerCount() const { return mMatchPlayerCount; }
  void SetMatchPlayerCount(int count) { mMatchPlayerCount = count; }

  // ---- missions and maps (game_missions.cpp)
  EMission* GetMission() const { return mMission; }
  // Stores the running mission and clears the finished mirror.
  void SetMission(EMission* mission);
  int GetMissionIndex() const;
  int GetMissionFinished() const { return mMissionFinished; }
  const BLString& GetMissionName() const { return mMissionName; }
  bool IsFreeplay() const { return mFreeplay; }
  void LeaveFreeplay() { mFreeplay = false; }
  int GetFreeplayKind() const { return mFreeplayKind; }
  void SetFreeplay(bool freeplay, int kind) {
    mFreeplay = freeplay;
    mFreeplayKind = kind;
  }
  bool LoadMap(const BLWString& fileName);
  // The radar's world bounds from the map's size.
  void UpdateMinimapBounds();
  void LoadMission(const BLString& scriptFile);
  // The radar's symbols of the waiting points (type 7, active type 6) and bridge points.
  void AddRadarSymbols();
  void PrepareMissionStart();
  // The play of a loaded mission starts: the interface hidden behind the loading screen, the
  // mission's start hook, the fade-in, the interface back, the input taken.
  void BeginPlay();
  void ReloadModData();
  // Keeps the fire cursor valid while an object leaves the world.
  void OnObjectRemoved(EGenericObject* object);
  // The fire cursor: the id of a fire object of the scene's map, -1 for none.
  int GetFireCursor() const { return mFireCursor; }
  void SetFireCursor(int id) { mFireCursor = id; }
  void ResetFireCursor() { mFireCursor = -1; }
  bool SetOrderTarget(const VisVector_cl& point);
  bool SendToRadarPoint(const VisVector_cl& point);
  void ShowMoveEffect();
  // Kept until they finish.
  void AddEffect(ParticleEffect* effect);
  int GetEffectCount() const { return mEffects.GetCount(); }
  // The console command "mission".
  static bool MissionCommand(const BLString& args);
  // A mission argument stays in its device: no "..", absolute path or device.
  static bool IsPlainMissionName(const BLString& name);
  // A file name without a folder, device or "..".
  static bool IsPlainFileName(const BLString& name);

  // ---- ending (game_end.cpp)
  void ResetSession();
  int EndGame(bool stay);
  // The update installer is not built: a reported update logs once.
  void InstallUpdate(const BLString& address);

  // ---- free play (game_freeplay.cpp)
  // False (with a line, nothing started) without free play or for a map name outside "Maps/".
  bool StartFreeplay(int kind, const BLString& mapName);
  // The map file of a free-play start: "mod:Maps/" + the name (".z4m" added
  // to a name without "."), or the kind's default map.
  static BLWString FreeplayMapFile(int kind, const BLString& mapName);
  static const char* FreeplayScript(int kind);
  static bool CampaignCommand(const BLString& args);

  // ---- unit commands (game_commands.cpp)
  bool ExecuteCommand(GameCommand* command, EActor* target, int childId, bool voiceReply);

  // ---- the console (game_console.cpp)
  static void InstallCommands();
  static bool PerfSnapshotCommand(const BLString& args);
  static bool StartInterfaceCommand(const BLString& args);
  static bool PlayMusicCommand(const BLString& args);
  static bool RandomListCommand(const BLString& args);
  // Where an object (a name or an id) is drawn, in window pixels: "screenpos <arg> <x> <y>",
  // or "screenpos <arg> off" when it lies behind the camera.
  static bool ScreenPosCommand(const BLString& args);
  // "cursorinfo": the cursor's picture, whether it is active, the hovered object and the armed
  // command, on one line.
  static bool CursorInfoCommand(const BLString& args);
  // Recording and playback: z4_recordobj <name>, z4_beginrecord <base>, z4_endrecord,
  // z4_play <base>.
  static bool RecordObjectCommand(const BLString& args);
  static bool BeginRecordCommand(const BLString& args);
  static bool EndRecordCommand(const BLString& args);
  static bool PlayCommand(const BLString& args);
  GameRecorder& GetRecorder() { return mRecorder; }
  // The numbers 0 .. n in a random order of the game generator.
  static std::vector<int> RandomList(int n);

  // ---- sounds
  UnitVoices& GetCommandVoices() { return mCommandVoices; }
  UnitVoices& GetScreamVoices() { return mScreamVoices; }
  void LoadUnitVoices();
  // The input action "EAC": the developer cheats on.
  static void EACHandler(float value);

  // ---- input actions, key bindings and the mouse cursor (game_input.cpp)
  // The quick save's one file, for saving and loading alike.
  static const char16_t* const kQuickSaveFile;
  static const char* const kKeyFile;
  // The 58 actions in their order; null outside.
  static int GetInputActionCount();
  static const char* GetInputActionName(int index);
  // Registers the actions with the input manager (when one exists), then the bindings.
  void RegisterInputActions();
  // The key file's bindings, or the defaults without one; then the fixed bindings.
  void SetupDefaultBindings();
  // True when the key file loaded and has a root element.
  bool LoadKeyBindings();
  void UpdateMouseCursor();
  int GetCursorHold() const { return mCursorHold; }
  // The master and developer key sequences: key 0 .. 4 and 0 .. 3 of each, released now.
  void MasterSequenceKey(int key);
  void DeveloperSequenceKey(int key);
  int GetMasterStep() const { return mMasterStep; }
  int GetDeveloperStep() const { return mDeveloperStep; }
  // The disaster the last completed developer sequence chose (0 .. 2), -1 before one.
  int GetLastDisaster() const { return mLastDisaster; }
  // The developer's kill of one object by the keys held.
  void DeveloperKill(EGenericObject* object, bool shift, bool leftCtrl, bool rightCtrl);
  // The milliseconds of the game's real clock, the key sequences' and clicks' clock.
  uint32_t InputClockMs() const;
  // Paused without orders allowed, or a cutscene runs.
  bool IsGameFrozen() const;
  // The campaign's cheat: every mission open.
  void UnlockCampaign();
  void RemoveByDeveloper(EGenericObject* object);
  // The unit runs its "GoHome" command as a new action list.
  void SendUnitHome(EGenericObject* unit);

  // ---- fade, help text, sound listener and camera (game_camera.cpp)
  void UpdateFade();
  void StartFadeIn();
  // A restored fade: a positive state starts a fade-out, a negative one a fade-in.
  void RestoreFade(int state);
  int GetFadeState() const { return mFadeState; }
  // The mask's transparency (1 black) and visibility as the fade last left them.
  float GetFadeTransparency() const { return mFadeTransparency; }
  bool IsFadeMaskShown() const { return mFadeShown; }
  void OnScreenResized();
  void SetHelpText(const BLWString& textId, float seconds);
  const BLWString& GetHelpText() const { return mHelpText; }
  float GetHelpSeconds() const { return mHelpSeconds; }
  // Draws the line; answers its alpha (0 when nothing was drawn).
  int DrawHelpText(float elapsed);
  void UpdateSoundListener(bool immediate);
  // What the camera reads of the mouse and the screen in one frame.
  struct CameraInput {
    float cursorX = 0.0f, cursorY = 0.0f;
    float mouseDX = 0.0f, mouseDY = 0.0f;
    float wheel = 0.0f;
    bool leftButton = false, middleButton = false, alt = false, shift = false;
    bool overInterface = false;
    float screenWidth = 1024.0f, screenHeight = 768.0f;
    float mouseSpeed = 0.0f;
  };
  CameraInput ReadCameraInput() const;
  void UpdateCamera(float dt);
  void UpdateCamera(float dt, const CameraInput& input);
  bool CameraToEntryPoint();
  uint8_t GetScrollEdgeBits() const { return mScrollEdgeBits; }
  float GetPendingZoom() const { return mPendingZoom; }
  void SetPendingZoom(float zoom) { mPendingZoom = zoom; }
  const VisVector_cl& GetScrollVelocity() const { return mCameraMovement; }
  // The zoom heights the camera's pitch allows: upper and lower limit.
  static void ZoomLimits(float maxHeight, float minHeight, float maxPitch, float minPitch, float pitch, float& upper,
                         float& lower);

  // ---- camera jumps and height centring (game_camera.cpp)
  bool JumpToNextVehicle(int id);
  bool JumpToNextIdleVehicle(int id);
  int GetJumpTarget() const { return mJumpTarget; }
  void CenterCameraHeight();

  // ---- the game's parts of the save stream (game_save.cpp)
  // Streams from this version on hold the clock at their start, older ones in the game block.
  static constexpr int kClockAtStreamStart = 272;
  // Streams from this version on hold the paused-mission-update flag.
  static constexpr int kPauseUpdateFlag = 265;
  // Streams from this version on end the game block with the fires' share phase: a load kept the
  // loading session's phase, and the saved burning fires ran on other steps.
  static constexpr int kFirePhaseVersion = 379;
  // Streams from this version on end the game block with the running mission's camera shake: a
  // load ended a running shake, and the next shake drew its offsets from the drawing generator
  // as the loading process had it.
  static constexpr int kCameraShakeVersion = 383;
  static constexpr uint32_t kMaxSavedEffects = 1 << 16;
  static constexpr uint32_t kMaxSendToTargets = 1 << 16;
  bool WriteClock(Archive& archive);
  bool ReadClock(Archive& archive);
  bool SerializeTo(Archive& archive);
  // False (logged) for a damaged block, one of a newer kind or one that names a script outside
  // the modification's mission scripts; nothing is touched before the mission name is checked.
  bool SerializeFrom(Archive& archive);
  // Empty, or an existing file under "mod:/scripts/game/mission/" without "..".
  static bool IsLoadableMissionName(const BLString& name);
  const std::vector<int32_t>& GetSendToTargets() const { return mSendToTargets; }
  void AddSendToTarget(int32_t id) { mSendToTargets.push_back(id); }
  bool IsUpdateMissionOnPause() const { return mUpdateMissionWhilePaused; }

  // ---- the per-step mouse pass (game_mousepass.cpp)
  static const char16_t* const kDefaultCursor;
  static const char16_t* const kSingleSelectionCursor;
  static const char16_t* const kGroupSelectionCursor;
  static const char16_t* const kSendToCursor;
  // Highlights what lies under the cursor and gives the cursor the picture of what a click would
  // do; runs in every fixed step while the in-game interface exists.
  void UpdateMouseWorld();
  // The object highlighted under the cursor, -1 for none.
  int32_t GetHoveredId() const { return mHoveredId; }
  // Of the offered commands the one of the highest priority, the first of equal ones; null for none.
  static GameCommand* ChooseOfferedCommand(const std::vector<GameCommand*>& offered);
  // A selectable person, or a selectable vehicle that is not destroyed, neither hidden nor blocked.
  static bool IsHoverable(const EGenericObject* object);
  // The text holds a character other than a blank (the screens send no empty line).
  static bool HasVisibleText(const BLWString& text);
  // Of the objects the cursor's pick ray meets, the one nearest to the camera that was seen in
  // the last frame (with a single hit, that one).
  EGenericObject* PickNearestAlongRay(float x, float y) const;

  // ---- world mouse input (game_mouse.cpp)
  // The cursor's place in window pixels (the screen the pick ray and the projection measure),
  // (0, 0) without a cursor.
  static void GetCursorPixels(float& x, float& y);
  void OnLeftClickAction(float value);
  void OnRightClickAction(float value);
  void BeginDragRectangle();
  void UpdateDragRectangle();
  void EndDragSelection();
  bool OnWorldClick(float x, float y);
  bool OnWorldRightClick(float x, float y);
  void CancelTargetSelection(bool reopenCrewWindow);
  void OrbitCamera(float dx, float dy);
  void MoveCamera(float dx, float dy, float dz);
  // The object under the mouse (the pick ray's first hit), null for none.
  EGenericObject* PickObjectUnderMouse() const;
  bool ExecuteCommandAtPoint(float x, float y, bool keepSelection);
  // The command a world click gives of those offered at the point: the only one; with the
  // left-click system off the one of the highest priority; with it on, for the right button the
  // first, for the left button the first that a left click activates. Null for none.
  static GameCommand* ChooseClickCommand(const std::vector<GameCommand*>& offered, bool leftClickSystem,
                                         bool leftButton);
  void ExecutePanelCommand(float x, float y);
  // Persons by their screen box; two of them, or none, fall back to the ray.
  EGenericObject* PickObjectAtScreen(float x, float y) const;
  EGenericObject* PickObjectAlongRay(float x, float y) const;
  // Shift-click: the units in view of the clicked unit's kind join the selection.
  void SelectSameKind(EGenericObject* unit);
  // Equal prototype names, or equal once their last five characters are cut.
  static bool SameUnitKind(const BLWString& a, const BLWString& b);
  // The previous click is forgotten (a new game, tests).
  static void ResetClickMemory();
  // A second click less than 400 ms after the first, not at the same millisecond.
  static bool IsDoubleClick(uint32_t previous, uint32_t now);
  // The drag's corners lie more than 2 pixels apart on the screen in x or y.
  bool DragSpansRectangle() const;
  static bool DragExceedsClick(float x1, float y1, float x2, float y2);
  // One vertex of the drag rectangle's strip: normalised screen x, y, z and the colour bytes.
  struct DragVertex {
    float x, y, z;
    uint8_t colour[4];
  };
  static void BuildDragVertices(float x1, float y1, float x2, float y2, float width, float height,
                                DragVertex out[10]);
  const DragVertex* GetDragVertices() const { return mDragVertices; }
  bool IsDragRectangleShown() const { return mDragShown; }
  // The drawn frame of the drag rectangle while it shows (null before the first drag, or without
  // an engine).
  const ScreenRect* GetDragFrame() const { return mDragFrame; }
  bool IsDragActive() const { return mDragActive; }
  // Objects are selectable by the rectangle; off also hides a rectangle being drawn.
  void EnableDragRectangle(bool on) {
    mDragEnabled = on;
    if (!on) HideDragRectangle();
  }
  bool IsDragRectangleEnabled() const { return mDragEnabled; }
  void EnableMultiSelection(bool on) { mMultiSelection = on; }
  bool IsMultiSelectionEnabled() const { return mMultiSelection; }
  // The session's show-vehicle-page-after-order switch (saved with the game).
  void SetShowVehiclePageAfterOrder(bool on) { mShowVehiclePageAfterOrder = on; }
  bool GetShowVehiclePageAfterOrder() const { return mShowVehiclePageAfterOrder; }
  bool IsOrderTargetMode() const { return mOrderTargetMode; }
  void SetOrderTargetMode(bool on) { mOrderTargetMode = on; }
  const VisVector_cl& GetDragCorner(int index) const { return mDragCorners[index & 1]; }
  void SetDragCorners(const VisVector_cl& first, const VisVector_cl& second) {
    mDragCorners[0] = first;
    mDragCorners[1] = second;
  }

 private:
  bool ExecuteAtPanelTarget(GameCommand* command);
  // The mouse pass's parts.
  bool KeepsHighlight(int32_t id) const;
  void Unhighlight(EGenericObject* object);
  void SetHovered(EGenericObject* object, bool highlight);
  void ClearSendToHighlights();
  void ShowGroupReach(GameCommand* command);
  // One pass of the fixed step.
  void RunStep(float period);
  // Real seconds of one step as the step loop counts it: never below 5 ms.
  float LoopPeriod() const;
  void StartGameNow();
  // The in-game map takes the scene's map waypoints: when a mission or free play starts and after a load, so
  // that an order travels as long in a loaded game as in the game that was saved.
  void RestoreInGameMapFromScene();

  GameClock mClock;
  Timer* mRealTimer = nullptr;  // the millisecond clock, owned by the manager
  uint32_t mLastTimerTicks = 0;
  bool mTimerStarted = false;
  int mUpdatedFrames = 0;
  float mStepAccumulator = 0.05f;
  bool mCampaignStart = false;
  bool mFreeplay = false;
  int mFreeplayKind = 0;
  int mFireCursor = -1;
  EMission* mMission = nullptr;
  EOrderStack mOrderStack;
  OrderableUnits mOrderableUnits;
  GameRecorder mRecorder;
  bool mPaused = false;
  bool mOrdersWhilePaused = false;
  float mSpeedBeforePause = 1.0f;
  UnitVoices mCommandVoices;
  UnitVoices mScreamVoices;
  bool mInputLock = false;
  int mPendingMission = 0;
  bool mPendingMissionFlag = false;
  int mStepCounter = 0;
  int mFirePhase = 0;
  BLString mMissionName;
  BLWString mMinimapTexture;
  float mAutosaveCountdown = 60.0f;
  float mAutoplayCountdown = 120.0f;
  int mMissionFinished = 0;
  list<ParticleEffect*> mEffects;
  bool mNetworkHold = false;
  bool mLeaving = false;
  GameSessionListener mSessionListener{*this};
  ServerListListener mServerListListener{*this};
  ServerQueryLink* mQueryLink = nullptr;          // owned
  MasterServerClient* mMasterServerLink = nullptr;  // owned
  KeyValueMessage* mAdvertisedInfo = nullptr;     // from the pool
  bool mAdvertise = false;
  double mLastHeartbeat = 0.0;
  bool mHeartbeatDue = true;
  int mLobbyGameMode = 0;
  MPServerLink* mServerLink = nullptr;  // owned
  MPClientLink* mClientLink = nullptr;  // owned
  double mLastServerReceive = 0.0;
  double mLastPing = -1.0;
  VisVector_cl mLastReportedCamera{0.0f, 0.0f, 0.0f};
  double mLastCameraReport = -1e12;
  double mLastCommandPosReport = -1e12;
  double mLastTurnUpdate = -1.0;
  // The candidates of the object-state send (priority, scene id), kept from send to send.
  MPObjectStateQueue mStateQueue;  // the state packing's, kept from tick to tick
  Mode mGameMode = kSinglePlayer;
  int mLocalPlayer = 0;
  int mMaxPlayers = 4;
  list<MPEvent*> mEventsToClients;  // owned
  list<MPEvent*> mEventsToServer;   // owned
  bool mRemoteRequest = false;
  VisVector_cl mRemotePosition;
  int mRemotePlayer = 0;
  GamePlayer mPlayers[kMaxPlayers];
  int mHostStep = -1;
  double mMatchStartTime = 1e12;
  int mActivePlayer = -1;
  float mActivePlayerSeconds = 0.0f;
  float mClientTickFraction = 1.0f / 3.0f;
  BLWString mServerName;
  BLWString mPassword;
  BLWString mLocalPlayerName;
  int mContentChecksum = 0;
  int mMatchPlayerCount = 0;
  bool mEndRequest = false;
  // While the links are polled an end of game only asks for the session's stop, which the poll
  // makes once the links are out of their calls.
  bool mPollingLinks = false;
  bool mStopSessionPending = false;
  bool mUpdateMissionWhilePaused = false;
  BLString mNavigatorCounter;
  int mSpawnedUnits = 0;
  bool mUpdateReported = false;
  VisVector_cl mCameraMovement{0.0f, 0.0f, 0.0f};
  double mPreviousUpdate = -1.0;

  // Input, cursor and camera.
  int mCursorHold = 0;
  uint8_t mScrollEdgeBits = 0;
  int mMasterStep = 0;
  uint32_t mMasterTime = 0;
  int mDeveloperStep = 0;
  uint32_t mDeveloperTime = 0;
  int mLastDisaster = -1;
  int mFadeState = 0;
  uint32_t mFadeStart = 0;
  float mFadeTransparency = 0.0f;
  bool mFadeShown = false;
  BLWString mHelpText;
  float mHelpSeconds = 0.0f;
  float mPendingZoom = 0.0f;
  int mJumpTarget = -1;
  VisVector_cl mDragCorners[2];
  bool mDragActive = false;
  bool mDragEnabled = true;
  bool mMultiSelection = true;
  bool mOrderTargetMode = false;
  DragVertex mDragVertices[10] = {};
  int32_t mCameraHeightOffset = 0;
  bool mShowVehiclePageAfterOrder = false;
  BLWString mLoadingText;
  float mLoadingValue = 0.0f;
  std::vector<int32_t> mSendToTargets;
  // The send-to highlights go at the next mouse pass unless it finds them again.
  bool mSendToFlag = false;
  int32_t mHoveredId = -1;
  int32_t mCampaignMissionRead = -1;
  bool mDragShown = false;
  ScreenRect* mDragFrame = nullptr;  // owned
  void HideDragRectangle();
};

}  // namespace VI3

// The game; null while no game exists.
extern VI3::Game* gGame;
