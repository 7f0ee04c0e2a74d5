// The match of a multiplayer session: its start on host and client, the map the lobby
// chooses, the client's network hold, the lobby's announcements and the chat.
#include <string>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"

namespace VI3 {

// Shared by StartMatch and StartClientMatch. It leaves the game mode alone, so each caller sets
// its own mode once this returns. The loading screen is closed only if it is up, because a session
// can begin without one.
void Game::BeginSession() {
  StartGameNow();
  StartFadeIn();
  screens::DrawLoadingFrame();
  screens::ResumeIngameGui();
  if (screens::IsLoadingScreenShown()) screens::CloseLoadingScreen();
  screens::RefreshGameSpeedWindow();
}

void Game::StartMatch() {
  // The start event is queued and NetSend called before BeginSession, so the clients' notice does
  // not wait behind the host's own start work.
  if (GetSessionEvents().startMatch != nullptr) QueueEventForClients(GetSessionEvents().startMatch());
  NetSend();
  BeginSession();
  SetGameMode(kHostMatch);
  SetActivePlayer(0);
}

void Game::StartClientMatch() {
  BeginSession();
  SetGameMode(kClientMatch);
}

void Game::LoadMatchMap(int kind) {
  // Slot 0 is counted without a check and the loop starts at 1. With slots 1 and 3 connected the
  // count is 3.
  int players = 1;
  for (int i = 1; i < kMaxPlayers; ++i)
    if (mPlayers[i].IsConnected()) ++players;
  mMatchPlayerCount = players;
  if (GetSessionEvents().loadMap != nullptr) QueueEventForClients(GetSessionEvents().loadMap(kind, players));
  SetGameMode(kHostStarting);
  StartFreeplay(kind, BLString(""));
}

void Game::LoadClientMatchMap(int kind, int players) {
  screens::LeaveLobby();
  mMatchPlayerCount = players;
  SetGameMode(kClientStarting);
  StartFreeplay(kind, BLString(""));
  // Set before StartFreeplay so the load runs in this mode, and again after it so the mode holds
  // whatever that call left behind.
  SetGameMode(kClientStarting);
  if (GetSessionEvents().mapLoaded != nullptr) QueueEventForServer(GetSessionEvents().mapLoaded());
}

void Game::HoldNetwork() {
  if (GetSessionEvents().networkPaused != nullptr) QueueEventForServer(GetSessionEvents().networkPaused());
  ClientSend();
  mNetworkHold = true;
}

void Game::SendClientReady() {
  mNetworkHold = false;
  if (GetSessionEvents().networkResumed != nullptr) QueueEventForServer(GetSessionEvents().networkResumed());
}

void Game::OnPlayerJoined(int player) {
  screens::LobbyPlayerJoined(player);
  // A join outside the host's lobby changes only the lobby screen. Inside it the whole roster is
  // announced again, so the newcomer also learns of the slots filled earlier.
  if (mGameMode == kHostLobby) AnnounceLobby();
}

void Game::AnnounceLobby() {
  const SessionEvents& events = GetSessionEvents();
  if (events.lobbyServerName != nullptr) QueueEventForClients(events.lobbyServerName(mServerName));
  if (events.lobbyAnnouncement == nullptr) return;
  // Empty slots are sent too, with occupied false, so a slot that has been vacated is announced as
  // well.
  for (int i = 0; i < kMaxPlayers; ++i) {
    const GamePlayer& player = mPlayers[i];
    const bool occupied = player.IsOccupied() && player.IsConnected();
    QueueEventForClients(events.lobbyAnnouncement(i, occupied, player.GetName(), screens::IsLobbyEntryReady(i)));
  }
}

void Game::SetLobbyReady(bool ready) {
  if (mPlayers[mLocalPlayer & 3].IsOccupied()) screens::SetLobbyEntryReady(mLocalPlayer, ready);
  if (GetSessionEvents().lobbyReadyState != nullptr) QueueEventForServer(GetSessionEvents().lobbyReadyState(ready));
}

// The limit counts kept characters, not read ones: "a", tab, "b", "c" with a limit of 2 gives
// "ab". A limit of 0 or less gives an empty text.
BLWString Game::CleanChatText(const BLWString& text, int most) {
  std::u16string clean;
  for (const char16_t* p = text.Text(); *p != 0 && static_cast<int>(clean.size()) < most; ++p)
    if (*p >= 32 && *p != 127) clean += *p;
  return BLWString(clean.c_str());
}

// A client reports the line without its sender name, and the host takes the name from the player's
// slot in OnReportedChat. Outside both modes nothing is sent or shown.
void Game::SendChatMessage(const BLWString& sender, const BLWString& text) {
  const BLWString line = CleanChatText(text, kMaxChatLength);
  if (IsClientMode()) {
    if (GetSessionEvents().reportChat != nullptr) QueueEventForServer(GetSessionEvents().reportChat(line));
  } else if (IsServerMode()) {
    const BLWString name = CleanChatText(sender, kMaxPlayerNameLength);
    if (GetSessionEvents().chat != nullptr) QueueEventForClients(GetSessionEvents().chat(name, line));
    screens::ShowChatMessage(name, line);
  }
}

void Game::OnReportedChat(int player, const BLWString& text) {
  GamePlayer* slot = FindPlayer(player);
  if (slot == nullptr || !slot->IsConnected()) {
    LogPrintf("!a chat line of player %d without a name is dropped", player);
    return;
  }
  // Cleaned again on the host, which does not rely on the client having applied the limit.
  const BLWString line = CleanChatText(text, kMaxChatLength);
  if (GetSessionEvents().chat != nullptr) QueueEventForClients(GetSessionEvents().chat(slot->GetName(), line));
  screens::ShowChatMessage(slot->GetName(), line);
}

bool Game::StartMatchCommand(const BLString&) {
  if (gGame == nullptr) {
    LogPrintf("!game not started");
    return false;
  }
  switch (gGame->GetGameMode()) {
    case kHostLobby:
      gGame->StartMatch();
      return true;
    // These host modes are past the lobby, hence a different message from the default, which takes
    // the modes not listed here.
    case kHostStarting:
    case kHost2:
    case kHostMatch:
    case kHostMatch9:
    case kHostMatch12:
      LogPrintf("!lobby not running");
      return false;
    default:
      LogPrintf("!server not running");
      return false;
  }
}

}  // namespace VI3
