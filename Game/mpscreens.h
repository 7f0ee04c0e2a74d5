#pragma once
// The game session's calls of the multiplayer windows (chat, ticker lines, the alarm window of
// the turn, the award notice, the lobby). Each forwards to its entry of the ScreenServices; for
// an empty entry it acts as a headless window that keeps what the callers read back and logs
// one line naming the call.
#include <vector>

#include "Game/serverlistentry.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

struct HeadlessMPScreens {
  struct ChatLine {
    BLWString sender;
    BLWString text;
  };
  struct LobbyEntry {
    bool occupied = false;
    BLWString name;
    bool ready = false;
  };
  std::vector<ChatLine> chat;
  std::vector<BLWString> ticker;
  bool alarmShown = false;
  float alarmSeconds = 0.0f;
  bool crewWindowShown = false;
  int awardNotices = 0;
  LobbyEntry lobby[4];
  BLWString welcome;
  int turnRefreshes = 0;
  std::vector<ServerListEntry> servers;
  struct Incident {
    BLWString nameId;
    int number = 0;
    bool finished = false;
    bool succeeded = false;
    int points = 0;
  };
  std::vector<Incident> incidents;
  int scoreFlashes = 0;
  std::vector<BLString> vehicleListCalls;
  BLWString endScreenText;
  BLWString endScreenSecond;
  bool endScreenOpen = false;
  BLString rankingPage;
};

namespace screens {

// What a vehicle browser's list entry is asked to do.
enum VehicleListOperation {
  kVehicleBuy = 0,
  kVehicleSell = 1,
  kVehicleOrdered = 2,
  kVehicleReturned = 3,
  kVehicleBought = 4,
  kVehicleSold = 5,
};

HeadlessMPScreens& HeadlessMP();
void ResetHeadlessMP();

// A chat line; the sender U+0001 alone marks a system line.
void ShowChatMessage(const BLWString& sender, const BLWString& text);
void AddTickerText(const BLWString& text, float red, float green, float blue);
// Headless: the navigator's rule on the game's state (a running match, the local player's
// right to order and turn, two players at least).
void RefreshTurn();
void ShowMPAlarm(float turnSeconds);
void HideMPAlarm();
bool IsMPAlarmShown();
bool IsCrewWindowShown();
void ShowAwardNoticeMP();
void LobbyPlayerJoined(int player);
void SetLobbyEntry(int entry, bool occupied, const BLWString& name, bool ready);
bool IsLobbyEntryReady(int entry);
void SetLobbyEntryReady(int entry, bool ready);
void ShowLobbyWelcome(const BLWString& serverName);
// Headless: the entry of the address is replaced, or added.
void AddServer(const ServerListEntry& entry);
// Headless: kept in the incident list.
void AddIncident(const BLWString& nameId, const VisVector_cl& position, int number);
void FinishIncident(int number, bool succeeded, int points);
void FlashScore(bool challenge);
// Headless: every department's browser exists; the call is kept as "department entry operation".
bool VehicleListEntry(const BLWString& department, int entry, VehicleListOperation operation);
// Headless: the end screen keeps its texts.
void ShowEndScreen(const BLWString& textId, const BLWString& second);
void ShowEndScreenText(const char* textId);
void OpenRankingPage(const BLString& ranking);

}  // namespace screens
