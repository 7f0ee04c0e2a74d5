// The multiplayer session: host and client start and stop, the links' calls, the network send
// of a step (events and object states), the time-outs and the console commands.
#include <algorithm>
#include <string>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "Game/sessionevents.h"
#include "app/registrations/gameregistrations.h"
#include "actions/eactionclasstable.h"
#include "app/stringsmetalist.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "net/mpclientlink.h"
#include "net/mpevent.h"
#include "net/mpserverlink.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// Runs a multiplayer session from both ends: it starts and stops host and client, exchanges
// batches of events and watches for silence. Starting a session creates a link that reports
// through GameSessionListener, which forwards its calls to Game. Outgoing events gather in
// mEventsToClients or mEventsToServer until HostSend or ClientSend writes them into a batch; a
// received batch goes to the executeBatch hook. Player 0 is the host, so a client in link slot 0
// is player 1. The hooks in GetSessionEvents may be null and are tested before use. HostTick and
// ClientTick compare the clock with receive times that the accept and start calls must stamp
// first.
constexpr double kStartGrace = 60.0;
constexpr double kPingPeriod = 1.0;
// The budget is 524288 when there is no server link; HostSend then still gathers the states but
// sends nothing.
constexpr int64_t kBudgetWithoutLink = 0x80000;
constexpr float kCameraReportDistance = 1000.0f;

// Per event its type id, then its fields; the events are deleted and the list emptied.
void WriteEvents(list<MPEvent*>& events, MemoryArchive& archive) {
  // The list owns its events. The type id goes ahead of the fields so that the reader knows which
  // event's fields follow.
  for (auto* n = events.GetHead(); n != nullptr; n = n->next) {
    archive.Write(n->value->GetType());
    n->value->Write(archive);
    delete n->value;
  }
  // The nodes still point at deleted events here, so the list has to be emptied before anything
  // else walks it.
  events.Clear();
}

// Events that an ended session still held; they must not open the next one.
void DropEvents(list<MPEvent*>& events) {
  for (auto* n = events.GetHead(); n != nullptr; n = n->next) delete n->value;
  events.Clear();
}

// Both start calls use this, so that strings collected in an earlier session do not carry over
// into the new one. The singleton is asked for only while it has not been destroyed.
void ClearDictionary() {
  if (!StreamStringDictionary::IsDestroyed())
    if (StreamStringDictionary* dictionary = StreamStringDictionary::GetInstance()) dictionary->Clear();
}

// The notice box when the screens have one; the console line always.
void ShowBrokenConnection() {
  const ScreenServices& screens = GetScreenServices();
  if (screens.showNotice != nullptr) screens.showNotice("ID_MULTIPLAYER_CONNECTION_BROKEN");
}

// Falls back to the id itself when the string table is gone or gives an empty text, so the console
// line is not blank.
BLWString Text(const char* id) {
  StringsMetaList* strings = StringsMetaList::IsDestroyed() ? nullptr : StringsMetaList::GetInstance();
  BLWString text = strings != nullptr ? strings->GetString(id) : BLWString();
  return text.IsEmpty() ? BLString(id).ToWide() : text;
}

}  // namespace

// ---------------------------------------------------------------- the links' listener

int GameSessionListener::GetGameMode() const { return mGame.GetGameMode(); }
int GameSessionListener::GetNumPlayers() const { return mGame.GetNumPlayers(); }
int GameSessionListener::GetMaxPlayers() const { return mGame.GetMaxPlayers(); }
void GameSessionListener::OnClientConnected(int slot) { mGame.OnClientAccepted(slot); }
void GameSessionListener::OnClientDisconnected(int slot) { mGame.OnClientDisconnected(slot); }
// The number here is already a player number, unlike the slot of the two calls above:
// OnServerReceive takes it without adding one and refuses 0.
void GameSessionListener::OnClientData(int player, MemoryArchive& archive) { mGame.OnServerReceive(player, archive); }
// The link asks for the reason through this call; RefusePlayer writes its own with the same hook.
void GameSessionListener::WriteDisconnectionReason(const char* textId, MemoryArchive& archive) {
  if (GetSessionEvents().writeDisconnectionReason != nullptr) GetSessionEvents().writeDisconnectionReason(archive, textId);
}
void GameSessionListener::OnConnectedToServer(bool success) { mGame.OnConnectedToServer(success); }
void GameSessionListener::OnServerData(MemoryArchive& archive) { mGame.OnClientReceive(archive); }
void GameSessionListener::OnServerConnectionLost() { mGame.OnSessionTerminated(); }

// ---------------------------------------------------------------- start and stop

bool Game::StartServer(const BLWString& playerName) {
  // This also marks the heartbeat as due, so the UpdateHeartbeat that follows sends one at once if
  // the game is already being advertised without a server list connection.
  EnsureServerListQuery();
  UpdateHeartbeat();
  // Flags left set by an earlier session would make OnSessionTerminated ignore the end of this
  // one.
  mEndRequest = false;
  mLeaving = false;
  SetLocalPlayerIndex(0);
  mPlayers[0].SetOccupied(true);
  mPlayers[0].SetName(playerName.Left(kMaxPlayerNameLength));
  ClearDictionary();
  delete mServerLink;
  mServerLink = new MPServerLink(cvar::game_server_port().GetInt(), &mSessionListener);
  SetGameMode(kHostLobby);
  return true;
}

// True does not mean connected: the outcome arrives later through OnConnectedToServer. StopClient
// goes first because it drops old events and sets the mode back to single player, which would undo
// the client lobby set at the end.
bool Game::StartClient(const char* address) {
  StopClient();
  mEndRequest = false;
  mLeaving = false;
  SetLocalPlayerIndex(0);
  ClearDictionary();
  // Without a name the hello would never count as admitted: a console client takes its setting.
  if (mLocalPlayerName.IsEmpty() && cvar::z4_playername().GetString() != nullptr)
    SetLocalPlayerName(BLString(cvar::z4_playername().GetString()).ToWide());
  // Stamped before the link exists, so that the silence ClientTick measures starts now and not at
  // the last data of an earlier session.
  mLastServerReceive = GetRealTimeSeconds();
  mClientLink = new MPClientLink(address, cvar::game_server_port().GetInt(), &mSessionListener);
  SetGameMode(kClientLobby);
  return true;
}

// The order matters: clients are told while the link exists, then the link goes, then the state it
// used is reset.
void Game::StopServer() {
  if (mServerLink == nullptr) {
    // Events can be queued without a link too, and they are dropped here for the same reason as
    // after a real stop.
    DropEvents(mEventsToClients);
    return;
  }
  for (int player = 1; player < kMaxPlayers; ++player)
    if (mPlayers[player].IsOccupied()) SendMessageToClient(player, "ID_MULTIPLAYER_SERVERCLOSED");
  // The link reports its clients' ends while it goes: nothing is sent to them any more.
  MPServerLink* link = mServerLink;
  // Cleared before the delete because the link calls back into OnClientDisconnected while it is
  // destroyed. With a null link that method does not pick a new active player, and RefusePlayer
  // returns at once.
  mServerLink = nullptr;
  delete link;
  // Must follow the delete: OnClientDisconnected may have queued playerDisconnected events for
  // each admitted client during it.
  DropEvents(mEventsToClients);
  SetGameMode(kSinglePlayer);
  ResetPlayers();
  ResetServerInfo();
  // LeaveMasterServer leaves mAdvertise set, so the closing message goes out even if the server
  // list connection was given up earlier. Clearing the flag stops UpdateHeartbeat from announcing
  // the game again.
  if (mAdvertise) {
    SendToMasterServer("game=KV4;alive=0");
    mAdvertise = false;
  }
  ResetPlayers();
  SetLocalPlayerIndex(0);
}

void Game::StopClient() {
  // Done before the link test, so that events queued without a link are dropped as well.
  DropEvents(mEventsToServer);
  if (mClientLink == nullptr) return;
  MPClientLink* link = mClientLink;
  // Cleared first, as in StopServer, so that a call made during the delete finds no client link.
  mClientLink = nullptr;
  delete link;
  SetGameMode(kSinglePlayer);
  ResetPlayers();
}

// ---------------------------------------------------------------- host

void Game::OnClientAccepted(int slot) {
  if (slot < 0 || slot >= MPServerLink::kSlots || mServerLink == nullptr) return;
  std::string address;
  int port = 0;
  mServerLink->GetClientAddress(slot, address, port);
  ConPrintf("client[%i] from %s:%i connected", slot, address.c_str(), port);
  // Slot 0 is player 1, since player 0 is the host. The player is occupied from here on but counts
  // as connected only once its hello is admitted.
  GamePlayer& player = mPlayers[slot + 1];
  player.SetOccupied(true);
  // Both times must be fresh: HostTick measures silence from the first and the wait for an
  // admitted hello from the second. A time left by the slot's previous user could close the new
  // client at once.
  player.SetLastReceiveTime(GetRealTimeSeconds());
  player.SetAcceptTime(GetRealTimeSeconds());
  if (GetSessionEvents().writeClientId == nullptr) return;
  // Sent directly instead of queued, because HostSend delivers only to connected players and this
  // client has not been admitted yet.
  MemoryArchive batch;
  GetSessionEvents().writeClientId(batch, slot + 1);
  mServerLink->SendToClient(slot, batch);
}

void Game::OnClientDisconnected(int slot) {
  if (slot < 0 || slot >= MPServerLink::kSlots) return;
  const int p = slot + 1;
  GamePlayer& player = mPlayers[p];
  // A client that never got past its hello leaves without a chat line or an event, as the others
  // were not told of a full player.
  if (player.IsConnected()) {
    // The match text is used while a match runs, which includes a match without a mission; after
    // the mission has finished, or in the lobby, the lobby text is used.
    const bool running = IsMatchMode() && (mMission == nullptr || mMissionFinished == 0);
    const char* key = running ? "ID_MULTIPLAY_LEAVE" : "ID_MULTIPLAYER_LEAVELOBBY";
    screens::ShowChatMessage(u"\u0001", localtext::FormatId(key, {player.GetName()}));
    if (GetSessionEvents().playerDisconnected != nullptr)
      QueueEventForClients(GetSessionEvents().playerDisconnected(key, p));
  }
  ConPrintf("client[%i] disconnected", slot);
  if (gScene != nullptr) gScene->ClearPlayerSelection(p, false);
  // Only now is the slot freed: the chat line above still needs the player's name, which Reset may
  // clear.
  player.SetOccupied(false);
  player.Reset();
  if (!IsMatchMode()) return;
  ReassignPlayerObjects(p);
  if (GetNumPlayers() < 2) screens::HideMPAlarm();
  // The turn of a player who left has to pass on. The link test skips this while StopServer is
  // taking the session down.
  if (mActivePlayer == p && mServerLink != nullptr) SetActivePlayer(NextOccupiedPlayer(p));
}

void Game::OnServerReceive(int player, MemoryArchive& message) {
  if (player < 1 || player >= kMaxPlayers) return;
  // An empty message is still handed on but does not count as a sign of life.
  if (message.GetSize() > 0) mPlayers[player].SetLastReceiveTime(GetRealTimeSeconds());
  if (GetSessionEvents().executeBatch != nullptr) GetSessionEvents().executeBatch(message, player);
}

void Game::RefusePlayer(int player, const char* textId) {
  if (mServerLink == nullptr || player < 1 || player >= kMaxPlayers) return;
  if (GetSessionEvents().writeDisconnectionReason != nullptr) {
    // The reason has its own batch, sent before the close. The event queue would not do, since it
    // reaches only connected players and is written later.
    MemoryArchive batch;
    GetSessionEvents().writeDisconnectionReason(batch, textId);
    mServerLink->SendToClient(player - 1, batch);
  }
  mServerLink->CloseClient(player - 1);
}

void Game::SendPing() {
  const double now = GetRealTimeSeconds();
  // A negative mLastPing means that none was sent yet, so the first ping goes out at once; after
  // that they are at least one second apart.
  if (mLastPing >= 0.0 && now - mLastPing < kPingPeriod) return;
  mLastPing = now;
  if (GetSessionEvents().ping != nullptr) QueueEventForClients(GetSessionEvents().ping(now));
}

// Builds one batch for all clients: queued events first, then the object states as one more event,
// so a client reads the events of the step before the states that result from it.
void Game::HostSend() {
  const SessionEvents& events = GetSessionEvents();
  // No sync before the first step or at a speed below 0.1; the other events still go out then.
  if (mStepCounter >= 1 && cvar::z4_gamespeed().GetFloat() >= 0.1f && events.sync != nullptr)
    QueueEventForClients(events.sync(mStepCounter));
  SendPing();
  MemoryArchive batch;
  // This empties the queue, so the second call below writes only the objectData event. The events
  // are deleted even when there is no link to send them, which keeps the queue from growing.
  WriteEvents(mEventsToClients, batch);
  MemoryArchive states;
  WriteObjectStates(states, mServerLink != nullptr ? mServerLink->GetSendBudget() : kBudgetWithoutLink);
  if (states.GetSize() > 0 && events.objectData != nullptr) {
    QueueEventForClients(events.objectData(states));
    WriteEvents(mEventsToClients, batch);
  }
  if (mServerLink == nullptr || batch.GetSize() == 0) return;
  for (int slot = 0; slot < MPServerLink::kSlots; ++slot)
    if (mPlayers[slot + 1].IsConnected()) mServerLink->SendToClient(slot, batch);
}

// Each actor is asked what it needs: 2 means it must be sent whatever the budget, 1 means it may
// wait. Those that may wait are written by priority until the budget is used up, and the rest grow
// staler and so move forward next time.
void Game::WriteObjectStates(MemoryArchive& archive, int64_t budgetBits) {
  mStateQueue.Clear();
  if (gScene == nullptr) return;
  std::vector<EActor*> mustSend;
  auto ask = [&](EActor* actor) {
    const int state = actor->WriteNetUpdate(nullptr, 0);
    if (state == 2) {
      mustSend.push_back(actor);
    } else if (state == 1) {
      // The smallest priority first: near a player's view, then the longest unsent.
      const int priority = -actor->mNetStaleness - (actor->mPlayerProximity != 0 ? 1000 : 0);
      mStateQueue.Push(priority, actor);
    }
  };
  int walked = 0;
  // The walk ends at the first node without an object, or after kMaxObjectSlots nodes.
  for (auto* n = gScene->mObjects.First(); n != nullptr && walked < kMaxObjectSlots;
       n = gScene->mObjects.Next(n), ++walked) {
    if (n->value == nullptr) break;
    ask(n->value);
  }
  // The active actors without a model (the fire objects) after the objects.
  for (int i = 0; i < gScene->mActiveActors.GetCount(); ++i)
    if (EActor* actor = gScene->mActiveActors[i]; actor != nullptr && !IsModelActorType(actor->mType)) ask(actor);
  // Writes the actor's id and then its state. The state goes to a scratch archive first, so that
  // an actor with nothing to write leaves no bare id behind and costs no budget.
  auto write = [&](EActor* object) {
    MemoryArchive scratch;
    object->WriteNetUpdate(&scratch, 1);
    if (scratch.GetSize() == 0) return;
    budgetBits -= scratch.GetSize();
    archive.Write(static_cast<int>(object->mID));
    archive.AppendStream(&scratch);
    object->OnNetUpdateSent();
  };
  // These are not checked against the budget but do reduce it. They may use it up, and then the
  // loop below sends nothing from the queue. That loop tests the budget before each write, so its
  // last actor may exceed what was left.
  for (EActor* object : mustSend) write(object);
  int32_t priority = 0;
  EActor* object = nullptr;
  while (budgetBits > 0 && mStateQueue.Pop(priority, object)) write(object);
  while (mStateQueue.Pop(priority, object)) ++object->mNetStaleness;
}

// A setting below two seconds counts as two: 0.5 gives 2.0.
double Game::GetTimeout() const { return std::max(static_cast<double>(cvar::z4_mptimeout().GetFloat()), 2.0); }

void Game::HostTick() {
  const double now = GetRealTimeSeconds();
  // The grace covers the clients' loading and a match's first seconds, never the lobby (no
  // match start yet): a silent client there loses its slot.
  const bool grace = IsStartingMode(mGameMode) || (now >= mMatchStartTime && now - mMatchStartTime < kStartGrace);
  for (int i = 0; i < kMaxPlayers; ++i) {
    // The host's own player has no link slot and never receives from itself, so it must not time
    // out.
    if (i == mLocalPlayer || !mPlayers[i].IsOccupied()) continue;
    // A slot without an admitted hello is closed once the time-out has passed, grace or not.
    if (!mPlayers[i].IsConnected() && mServerLink != nullptr && now - mPlayers[i].GetAcceptTime() >= GetTimeout()) {
      // With a time-out of 10, a client accepted at 100 that was not admitted is closed at 110.
      // The player number is turned back into a slot for the link.
      ConPrintf("client[%i] sent no admitted hello within %g s", i - 1, GetTimeout());
      mServerLink->CloseClient(i - 1);
      mPlayers[i].SetAcceptTime(now);  // said once; the link frees the slot
      continue;
    }
    if (grace || mPlayers[i].GetNoTimeout()) {
      // Moving the time along makes the count start when the grace ends: with a time-out of 10, a
      // client silent since loading is reported ten seconds after the grace, not at once.
      mPlayers[i].SetLastReceiveTime(now);
    } else if (now - mPlayers[i].GetLastReceiveTime() >= GetTimeout()) {
      OnConnectionBroken(i);
    }
  }
}

// ---------------------------------------------------------------- client

void Game::OnConnectedToServer(bool success) {
  // Nothing is taken down here; the mode stays as it is and the silence test in ClientTick ends
  // the attempt.
  if (!success) {
    ConPrintf("failed connecting to server");
    return;
  }
  std::string address;
  int port = 0;
  if (mClientLink != nullptr) mClientLink->GetServerAddress(address, port);
  ConPrintf("connected to server at %s:%i", address.c_str(), port);
  mLastServerReceive = GetRealTimeSeconds();
  // The hello is only queued here and leaves with the next ClientSend. Until the host admits it,
  // HostSend passes this client over.
  if (GetSessionEvents().hello != nullptr) QueueEventForServer(GetSessionEvents().hello());
}

void Game::OnClientReceive(MemoryArchive& message) {
  if (message.GetSize() > 0) mLastServerReceive = GetRealTimeSeconds();
  if (GetSessionEvents().executeBatch != nullptr) GetSessionEvents().executeBatch(message, MPEvent::kHost);
}

void Game::OnSessionTerminated() {
  ConPrintf("multiplayer session terminated");
  // An end that was asked for on this side is already being handled, so neither a second EndGame
  // nor the notice is wanted.
  if (mEndRequest || mLeaving) return;
  EndGame(false);
  ConPrintf("%S", Text("ID_MULTIPLAYER_CONNECTION_BROKEN").Text());
  ShowBrokenConnection();
}

// The host only tells the silent player and carries on, while a client ends its game. ClientTick
// passes -1, which the client branch does not use.
void Game::OnConnectionBroken(int player) {
  if (IsServerMode()) {
    SendMessageToClient(player, "ID_MULTIPLAYER_CONNECTION_BROKEN");
    return;
  }
  if (!IsClientMode()) return;
  EndGame(false);
  ConPrintf("%S", Text("ID_MULTIPLAYER_CONNECTION_BROKEN").Text());
  ShowBrokenConnection();
}

void Game::ReportCamera() {
  if (!IsMatchMode()) return;
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr || GetSessionEvents().cameraMoved == nullptr) return;
  VisVector_cl position;
  camera->GetPosition(position);
  const double now = GetRealTimeSeconds();
  // Both limits must be passed: a move of 1500 after 0.4 s waits until a full second has gone by.
  // The distance is taken from the last reported place, so small moves add up.
  if ((position - mLastReportedCamera).GetLength() < kCameraReportDistance || now - mLastCameraReport < 1.0) return;
  QueueEventForServer(GetSessionEvents().cameraMoved(position));
  mLastReportedCamera = position;
  mLastCameraReport = now;
}

void Game::ReportCommandPosition() {
  if (!IsMatchMode() || gScene == nullptr || GetSessionEvents().reportCommandPos == nullptr) return;
  const list<EGenericObject*>& selection = gScene->GetSelection();
  if (selection.GetHead() == nullptr || selection.GetHead()->value == nullptr) return;
  EActionClassTable* actions = EActionClassTable::GetInstance();
  // An action id of 0 stands for not found. The position is reported only while the first selected
  // object has the aim action.
  const unsigned char aim = actions != nullptr ? actions->Find("EActionPrepareAim") : 0;
  if (aim == 0 || !selection.GetHead()->value->IsReplicatedAction(aim)) return;
  const double now = GetRealTimeSeconds();
  // At most about ten reports a second. The time is stored only after a report, so a try without a
  // target position does not delay the next one.
  if (now - mLastCommandPosReport < 0.1) return;
  VisVector_cl position;
  if (!screens::CommandTargetPosition(position)) return;
  QueueEventForServer(GetSessionEvents().reportCommandPos(position));
  mLastCommandPosReport = now;
}

// Clients get the object's id, and the host then changes its own selection directly, since its
// queued events go only to clients.
void Game::RemoveFromSelection(EGenericObject* object) {
  if (object == nullptr) return;
  if (IsServerSessionMode() && GetSessionEvents().removeFromSelection != nullptr)
    QueueEventForClients(GetSessionEvents().removeFromSelection(object->mID));
  if (gScene != nullptr) gScene->Deselect(object);
}

// The host queues the hint and applies the same rule to itself, so each machine decides from its
// own selection. Without a previous object the id sent is -1.
void Game::SelectInPlaceOf(EGenericObject* object, EGenericObject* previous) {
  if (object == nullptr) return;
  const int previousId = previous != nullptr ? previous->mID : -1;
  if (IsServerSessionMode() && GetSessionEvents().addToSelectionHint != nullptr)
    QueueEventForClients(GetSessionEvents().addToSelectionHint(object->mID, previousId));
  ApplySelectionHint(object, previousId);
}

void Game::ApplySelectionHint(EGenericObject* object, int previousId) {
  if (object == nullptr || gScene == nullptr) return;
  const list<EGenericObject*>& selection = gScene->GetSelection();
  // With previousId 42 a selection of just 42 fits, but 42 together with 43 does not. With -1 only
  // an empty selection fits, so a player who has chosen something else keeps it.
  const bool fits = previousId > 0 ? selection.GetCount() == 1 && selection.GetHead()->value != nullptr &&
                                         selection.GetHead()->value->mID == previousId
                                   : selection.GetCount() == 0;
  if (!fits) return;
  gScene->Select(object);
  screens::RefreshCommandPanel();
}

void Game::OnGameSpeedChanged(float speed) {
  if (!IsServerSessionMode() || mGameMode == kHostLobby) return;
  if (GetSessionEvents().changeSpeed != nullptr) QueueEventForClients(GetSessionEvents().changeSpeed(speed));
}

void Game::ClientSend() {
  // Both reports come before the write, so what they queue leaves in this same batch.
  ReportCamera();
  ReportCommandPosition();
  MemoryArchive batch;
  WriteEvents(mEventsToServer, batch);
  if (mClientLink != nullptr && batch.GetSize() > 0) mClientLink->SendToServer(batch);
}

void Game::ClientTick() {
  const double now = GetRealTimeSeconds();
  // Unlike in HostTick, a match start still ahead of the clock gives a negative difference and
  // counts as grace. A network hold also moves the receive time along, so the full time-out starts
  // when it ends.
  if (now - mMatchStartTime < kStartGrace || mNetworkHold) {
    mLastServerReceive = now;
  } else if (now - mLastServerReceive >= GetTimeout()) {
    OnConnectionBroken(-1);
  }
}

// ---------------------------------------------------------------- status and commands

void Game::PrintNetStatus() const {
  if (mServerLink != nullptr) {
    ConPrintf("server started");
    ConPrintf("%i players connected:", GetNumPlayers());
    for (int slot = 0; slot < MPServerLink::kSlots; ++slot) {
      std::string address;
      int port = 0;
      // Slots for which the link gives no address are left out.
      if (mServerLink->GetClientAddress(slot, address, port)) ConPrintf("client[%i] from %s:%i", slot, address.c_str(), port);
    }
  } else if (mClientLink != nullptr) {
    ConPrintf("client started");
    std::string address;
    int port = 0;
    if (mClientLink->IsConnected() && mClientLink->GetServerAddress(address, port))
      ConPrintf("connected to server at %s:%i", address.c_str(), port);
    else
      ConPrintf("client not connected");
  } else {
    ConPrintf("networking not active");
  }
}

// As in the commands below, false is returned only for a wrong number of arguments; without a game
// the command does nothing and still returns true.
bool Game::StartServerCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() != 1) {
    LogPrintf("?usage: startserver [name]");
    return false;
  }
  if (gGame == nullptr) return true;
  gGame->StartServer(parsed.GetArg(0).ToWide());
  ConPrintf("server started");
  return true;
}

bool Game::StartClientCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() != 1) {
    LogPrintf("?usage: startclient [server_addr]");
    return false;
  }
  if (gGame == nullptr) return true;
  gGame->StartClient(parsed.GetArg(0).Text());
  // Says only that the attempt has begun; OnConnectedToServer prints whether it succeeded.
  ConPrintf("client started");
  return true;
}

bool Game::StopServerCommand(const BLString& args) {
  if (CommandArgs(args.Text()).GetCount() != 0) {
    LogPrintf("?usage: stopserver");
    return false;
  }
  if (gGame == nullptr) return true;
  gGame->StopServer();
  ConPrintf("server stopped");
  return true;
}

bool Game::StopClientCommand(const BLString& args) {
  if (CommandArgs(args.Text()).GetCount() != 0) {
    LogPrintf("?usage: stopclient");
    return false;
  }
  if (gGame == nullptr) return true;
  gGame->StopClient();
  ConPrintf("client stopped");
  return true;
}

bool Game::NetStatCommand(const BLString& args) {
  if (CommandArgs(args.Text()).GetCount() != 0) {
    LogPrintf("?usage: netstat");
    return false;
  }
  if (gGame != nullptr) gGame->PrintNetStatus();
  return true;
}

bool Game::ServerNameCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() > 1) {
    LogPrintf("?usage: server_name [servername]");
    return false;
  }
  if (gGame == nullptr) return true;
  // Without an argument the name is printed, with one it is set; a name with spaces must reach the
  // parser as a single argument.
  if (parsed.GetCount() == 0)
    ConPrintf("server_name=%S", gGame->GetServerName().Text());
  else
    gGame->SetServerName(parsed.GetArg(0).ToWide());
  return true;
}

}  // namespace VI3
