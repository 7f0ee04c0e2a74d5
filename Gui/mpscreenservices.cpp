#include "Gui/mpscreenservices.h"

#include "Game/screenservices.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3lobbyfinish.h"
#include "ui/uistatictext.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3mpalarm.h"
#include "Gui/ingamewindows.h"
#include "Gui/freeplayresult.h"
#include "Gui/frontcontroller.h"
#include "Gui/shellwaitcallback.h"
#include "Gui/sysutil.h"
#include "app/registrations/gameregistrations.h"

namespace {

void LobbyPlayerJoined(int) { GetLobby().SendLobbyState(); }

void SetLobbyEntry(int entry, bool occupied, const BLWString& name, bool ready) {
  GetLobby().SetSlot(entry, CVi3Lobby::Slot{occupied, name, ready});
}

bool IsLobbyEntryReady(int entry) { return GetLobby().IsSlotReady(entry); }
void SetLobbyEntryReady(int entry, bool ready) { GetLobby().SetSlotReady(entry, ready); }
void ShowLobbyWelcome(const BLWString& serverName) { GetLobby().SetServerName(serverName); }
bool IsLobbyOpen() { return GetLobby().IsOpen(); }

void LeaveLobby() {
  if (GetLobby().IsOpen()) GetLobby().Close();
  if (GetLobbyFinish().IsOpen()) GetLobbyFinish().Close();
}

// The host's publishing answer as the clients hear it: the lobby finish shows it.
void ShowEndScreenText(const char* textId) {
  CVi3LobbyFinish& finish = GetLobbyFinish();
  if (!finish.IsOpen()) finish.OpenAndShow();
  if (finish.GetMessage() != nullptr) finish.GetMessage()->SetTextID(BLString(textId != nullptr ? textId : "").ToWide());
}

void ShowMPAlarm(float) {
  if (CVi3MPAlarm* alarm = ingame::MPAlarm()) alarm->ShowAlarm();
}

void HideMPAlarm() {
  if (CVi3MPAlarm* alarm = ingame::MPAlarm()) alarm->ShowPlayers();
}

bool IsMPAlarmShown() {
  CVi3MPAlarm* alarm = ingame::MPAlarm();
  return alarm != nullptr && alarm->IsAlarmView();
}

// The ranking page opens only while publishing is set up and for a code of the plain form.
void OpenRankingPage(const BLString& ranking) {
  if (!freeplayresult::IsPublishingConfigured()) return;
  const std::string address =
      freeplayresult::RankingPageAddress(cvar::z4_rankingpage_addr().GetString(), ranking.Text());
  if (!address.empty()) OpenWithShell(BLString(address.c_str()), true, &GetShellWaitCallback());
}

void AddServerToMatchmaking(const ServerListEntry& entry) {
  CVi3Matchmaking& screen = GetMatchmakingScreen();
  if (screen.IsOpen()) screen.AddServer(entry);
}

}  // namespace

void FillMultiplayerScreenServices(ScreenServices& services) {
  services.lobbyPlayerJoined = LobbyPlayerJoined;
  services.setLobbyEntry = SetLobbyEntry;
  services.isLobbyEntryReady = IsLobbyEntryReady;
  services.setLobbyEntryReady = SetLobbyEntryReady;
  services.showLobbyWelcome = ShowLobbyWelcome;
  services.isLobbyOpen = IsLobbyOpen;
  services.leaveLobby = LeaveLobby;
  services.addServer = AddServerToMatchmaking;
  services.openRankingPage = OpenRankingPage;
  services.showEndScreenText = ShowEndScreenText;
  services.showMPAlarm = ShowMPAlarm;
  services.hideMPAlarm = HideMPAlarm;
  services.isMPAlarmShown = IsMPAlarmShown;
}
