/*
 * Hands the match's screen calls to the callbacks in the screen services; where an entry is null,
 * a shared headless record or a log line takes its place. The callback is looked up at each call,
 * so a changed table takes effect at once. RefreshTurn goes further without its callback: it
 * decides from the game's state whether the turn alarm shows and the base windows close.
 */
#include "Game/mpscreens.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "baselib/console/console.h"

namespace screens {

namespace {

HeadlessMPScreens gHeadlessMP;

const ScreenServices& MPScreenServices() { return GetScreenServices(); }

// The lobby has entries 0 to 3. The lobby entry functions check this before choosing a route, so
// neither the callback nor the headless array gets an index outside that range.
bool ValidEntry(int entry) { return entry >= 0 && entry < 4; }

}  // namespace

HeadlessMPScreens& HeadlessMP() { return gHeadlessMP; }
// Replaces the record as a whole, so lists, counters and flags all return to their initial values.
void ResetHeadlessMP() { gHeadlessMP = HeadlessMPScreens(); }

void ShowChatMessage(const BLWString& sender, const BLWString& text) {
  if (MPScreenServices().showChatMessage != nullptr) {
    MPScreenServices().showChatMessage(sender.Text(), text.Text());
    return;
  }
  gHeadlessMP.chat.push_back({sender, text});
  DebugLogPrintf("screens: Chat.Show %S", text.Text());
}

void AddTickerText(const BLWString& text, float red, float green, float blue) {
  if (MPScreenServices().addTickerText != nullptr) {
    MPScreenServices().addTickerText(text, red, green, blue);
    return;
  }
  // The colour reaches only the callback; the headless list keeps the text alone.
  gHeadlessMP.ticker.push_back(text);
  DebugLogPrintf("screens: MessageTicker.AddText %S", text.Text());
}

void RefreshTurn() {
  if (MPScreenServices().refreshTurn != nullptr) {
    MPScreenServices().refreshTurn();
    return;
  }
  // Counted before the checks below, so a refresh outside a match or after the mission's end is
  // counted too.
  ++gHeadlessMP.turnRefreshes;
  if (gGame == nullptr || !gGame->IsMatchMode() || gGame->GetMissionFinished() != 0) return;
  const bool mayOrder = gGame->MayLocalPlayerOrder();
  // The alarm needs an active local player who may order and at least two players; in every other
  // case it is hidden. It goes through ShowMPAlarm, so an installed alarm callback is still used
  // here.
  if (mayOrder && gGame->IsLocalPlayerActive() && gGame->GetNumPlayers() >= 2)
    ShowMPAlarm(gGame->GetTurnTime());
  else
    HideMPAlarm();
  // Depends on the right to order alone: a lone player who may order gets no alarm but keeps the
  // base windows.
  if (!mayOrder) CloseBaseWindows();
}

void ShowMPAlarm(float turnSeconds) {
  if (MPScreenServices().showMPAlarm != nullptr) {
    MPScreenServices().showMPAlarm(turnSeconds);
    return;
  }
  // Repeated calls do not restart the alarm: shown with 60 and then again with 30, it keeps 60.
  // Only after HideMPAlarm does a new time count.
  if (!gHeadlessMP.alarmShown) gHeadlessMP.alarmSeconds = turnSeconds;
  gHeadlessMP.alarmShown = true;
}

void HideMPAlarm() {
  if (MPScreenServices().hideMPAlarm != nullptr)
    MPScreenServices().hideMPAlarm();
  else
    gHeadlessMP.alarmShown = false;
}

bool IsMPAlarmShown() { return MPScreenServices().isMPAlarmShown != nullptr ? MPScreenServices().isMPAlarmShown() : gHeadlessMP.alarmShown; }

bool IsCrewWindowShown() {
  return MPScreenServices().isCrewWindowShown != nullptr ? MPScreenServices().isCrewWindowShown() : gHeadlessMP.crewWindowShown;
}

void ShowAwardNoticeMP() {
  if (MPScreenServices().showAwardNoticeMP != nullptr) {
    MPScreenServices().showAwardNoticeMP();
    return;
  }
  ++gHeadlessMP.awardNotices;
  DebugLogPrintf("screens: AwardNoticeMP.Show");
}

void LobbyPlayerJoined(int player) {
  if (MPScreenServices().lobbyPlayerJoined != nullptr)
    MPScreenServices().lobbyPlayerJoined(player);
  else
    DebugLogPrintf("screens: Lobby.Joined %d", player);
}

void SetLobbyEntry(int entry, bool occupied, const BLWString& name, bool ready) {
  if (!ValidEntry(entry)) return;
  if (MPScreenServices().setLobbyEntry != nullptr) {
    MPScreenServices().setLobbyEntry(entry, occupied, name, ready);
    return;
  }
  // All three values are replaced, so a ready flag set earlier by SetLobbyEntryReady is
  // overwritten too.
  gHeadlessMP.lobby[entry] = {occupied, name, ready};
  DebugLogPrintf("screens: Lobby.SetSlot %d %S %d", entry, name.Text(), ready ? 1 : 0);
}

bool IsLobbyEntryReady(int entry) {
  // An entry out of range counts as not ready.
  if (!ValidEntry(entry)) return false;
  return MPScreenServices().isLobbyEntryReady != nullptr ? MPScreenServices().isLobbyEntryReady(entry) : gHeadlessMP.lobby[entry].ready;
}

void SetLobbyEntryReady(int entry, bool ready) {
  if (!ValidEntry(entry)) return;
  if (MPScreenServices().setLobbyEntryReady != nullptr)
    MPScreenServices().setLobbyEntryReady(entry, ready);
  else
    gHeadlessMP.lobby[entry].ready = ready;
}

void ShowLobbyWelcome(const BLWString& serverName) {
  if (MPScreenServices().showLobbyWelcome != nullptr) {
    MPScreenServices().showLobbyWelcome(serverName);
    return;
  }
  gHeadlessMP.welcome = serverName;
  DebugLogPrintf("screens: Lobby.Welcome %S", serverName.Text());
}

void AddServer(const ServerListEntry& entry) {
  if (MPScreenServices().addServer != nullptr) {
    MPScreenServices().addServer(entry);
    return;
  }
  // The address identifies a server. A repeated answer updates the known entry in its place,
  // without a second entry or a log line.
  for (ServerListEntry& known : gHeadlessMP.servers)
    if (known.address == entry.address) {
      known = entry;
      return;
    }
  gHeadlessMP.servers.push_back(entry);
  DebugLogPrintf("screens: ServerBrowser.AddServer %s", entry.address.c_str());
}

void AddIncident(const BLWString& nameId, const VisVector_cl& position, int number) {
  if (MPScreenServices().addIncident != nullptr) {
    MPScreenServices().addIncident(nameId, position, number);
    return;
  }
  // The position is passed to the callback only; the headless record keeps the name and number by
  // which FinishIncident finds it.
  HeadlessMPScreens::Incident incident;
  incident.nameId = nameId;
  incident.number = number;
  gHeadlessMP.incidents.push_back(incident);
  DebugLogPrintf("screens: Incidents.Add %d %S", number, nameId.Text());
}

void FinishIncident(int number, bool succeeded, int points) {
  if (MPScreenServices().finishIncident != nullptr) {
    MPScreenServices().finishIncident(number, succeeded, points);
    return;
  }
  // Closes every open incident of the number and leaves finished ones alone. If number 7 ended
  // with 50 points, is added again and ends with 20, the first record keeps its 50. An unknown
  // number leaves only the log line.
  for (HeadlessMPScreens::Incident& incident : gHeadlessMP.incidents)
    if (incident.number == number && !incident.finished) {
      incident.finished = true;
      incident.succeeded = succeeded;
      incident.points = points;
    }
  DebugLogPrintf("screens: Incidents.Finish %d %d %d", number, succeeded ? 1 : 0, points);
}

void FlashScore(bool challenge) {
  if (MPScreenServices().flashScore != nullptr) {
    MPScreenServices().flashScore(challenge);
    return;
  }
  ++gHeadlessMP.scoreFlashes;
  DebugLogPrintf("screens: Score.Flash %d", challenge ? 1 : 0);
}

bool VehicleListEntry(const BLWString& department, int entry, VehicleListOperation operation) {
  if (MPScreenServices().vehicleListEntry != nullptr) return MPScreenServices().vehicleListEntry(department, entry, operation);
  // The call is kept as one line of text with the operation as a number: department Fire, entry 2
  // and operation value 1 give "Fire 2 1".
  const BLString call = BLString::Printf("%s %d %d", department.ToNarrow().c_str(), entry, int(operation));
  gHeadlessMP.vehicleListCalls.push_back(call);
  DebugLogPrintf("screens: VehicleList.Entry %s", call.c_str());
  // Without a callback each operation counts as successful.
  return true;
}

void ShowEndScreen(const BLWString& textId, const BLWString& second) {
  if (MPScreenServices().showEndScreen != nullptr) {
    MPScreenServices().showEndScreen(textId, second);
    return;
  }
  gHeadlessMP.endScreenOpen = true;
  gHeadlessMP.endScreenText = textId;
  gHeadlessMP.endScreenSecond = second;
  DebugLogPrintf("screens: EndScreen.Show %S", textId.Text());
}

void ShowEndScreenText(const char* textId) {
  if (MPScreenServices().showEndScreenText != nullptr) {
    MPScreenServices().showEndScreenText(textId);
    return;
  }
  // Only the main text is set; the second text stays as the last ShowEndScreen left it.
  gHeadlessMP.endScreenOpen = true;
  gHeadlessMP.endScreenText = BLWString(textId);
  DebugLogPrintf("screens: EndScreen.ShowText %s", textId);
}

void OpenRankingPage(const BLString& ranking) {
  if (MPScreenServices().openRankingPage != nullptr) {
    MPScreenServices().openRankingPage(ranking);
    return;
  }
  // Notes the page alone; whether the end screen counts as open does not change.
  gHeadlessMP.rankingPage = ranking;
  DebugLogPrintf("screens: EndScreen.OpenRanking %s", ranking.c_str());
}

}  // namespace screens
