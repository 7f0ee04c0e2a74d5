/*
 * Connects the multiplayer code to its screens through plain functions that
 * FillMultiplayerScreenServices stores in the service table. Each function looks up its lobby,
 * lobby finish, matchmaking or alarm window when it is called, so the table holds no window
 * pointers. Calls for a missing alarm window or a closed matchmaking screen have no effect.
 */
#include "Gui/mpscreenservices.h"

#include "Game/screenservices.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3lobbyfinish.h"
#include "ui/uistatictext.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3mpalarm.h"
#include "Gui/cvi3newhighscore.h"
#include "Gui/ingamewindows.h"
#include "Gui/frontcontroller.h"

namespace {

// The player number is not needed, as the lobby sends its state as a whole.
void MpLobbyPlayerJoined(int) { GetLobby().SendLobbyState(); }

void MpSetLobbyEntry(int entry, bool occupied, const BLWString& name, bool ready) {
  GetLobby().SetSlot(entry, CVi3Lobby::Slot{occupied, name, ready});
}

bool MpIsLobbyEntryReady(int entry) { return GetLobby().IsSlotReady(entry); }
void MpSetLobbyEntryReady(int entry, bool ready) { GetLobby().SetSlotReady(entry, ready); }
void MpShowLobbyWelcome(const BLWString& serverName) { GetLobby().SetServerName(serverName); }

void MpLeaveLobby() {
  // Both screens are tested, so this can be called whichever of them is open, or neither.
  if (GetLobby().IsOpen()) GetLobby().CloseForMatch();
  if (GetLobbyFinish().IsOpen()) GetLobbyFinish().Close();
}

// The host's publishing answer as the clients hear it: the lobby finish shows it.
void MpShowEndScreenText(const char* textId) {
  CVi3LobbyFinish& finish = GetLobbyFinish();
  // The screen is opened first because the text goes into its message element, which is still
  // checked for null below. A null text id is shown as empty text.
  if (!finish.IsOpen()) finish.OpenAndShow();
  if (finish.GetMessage() != nullptr) finish.GetMessage()->SetTextID(BLString(textId != nullptr ? textId : "").ToWide());
}

void MpShowAlarm(float) {
  if (CVi3MPAlarm* alarm = ingame::MPAlarm()) alarm->ShowAlarm();
}

void MpHideAlarm() {
  // Hiding the alarm switches the same window back to its player view; isMPAlarmShown then answers
  // false only if the window has left its alarm view.
  if (CVi3MPAlarm* alarm = ingame::MPAlarm()) alarm->ShowPlayers();
}

bool MpIsAlarmShown() {
  CVi3MPAlarm* alarm = ingame::MPAlarm();
  return alarm != nullptr && alarm->IsAlarmView();
}

// The ranking page opens only while publishing is set up and for a code of the plain form.
void MpOpenRankingPage(const BLString& ranking) { CVi3NewHighscore::OpenRankingPage(ranking); }

void MpAddServerToMatchmaking(const ServerListEntry& entry) {
  CVi3Matchmaking& screen = GetMatchmakingScreen();
  // A server answer that arrives after the screen has closed is dropped.
  if (screen.IsOpen()) screen.AddServer(entry);
}

}  // namespace

void FillMultiplayerScreenServices(ScreenServices& services) {
  services.lobbyPlayerJoined = MpLobbyPlayerJoined;
  services.setLobbyEntry = MpSetLobbyEntry;
  services.isLobbyEntryReady = MpIsLobbyEntryReady;
  services.setLobbyEntryReady = MpSetLobbyEntryReady;
  services.showLobbyWelcome = MpShowLobbyWelcome;
  services.leaveLobby = MpLeaveLobby;
  services.addServer = MpAddServerToMatchmaking;
  services.openRankingPage = MpOpenRankingPage;
  services.showEndScreenText = MpShowEndScreenText;
  services.showMPAlarm = MpShowAlarm;
  services.hideMPAlarm = MpHideAlarm;
  services.isMPAlarmShown = MpIsAlarmShown;
}
