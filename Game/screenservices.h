#pragma once
// The game screens' services that the game session calls (the screens stand
// above it): menus, the loading screen, the in-game interface and its
// windows (radar, navigator, objectives, supervisor, message ticker, command
// panel, crew window). Installed by the program's start-up; each may be empty
// while its screen is not built. The session calls them through the
// functions of Game/screens.h, which stand in for an empty entry as a
// headless screen: they keep what the callers read back and log the call.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "Game/serverlistentry.h"

class EGenericObject;
class GameCommand;
class UIDialog;
class VisVector_cl;
class VVideoTexture;

struct ScreenServices {
  // A chat line from the sender (U+0001 alone: a system notice).
  void (*showChatMessage)(const char16_t* sender, const char16_t* text) = nullptr;
  // The 64 x 48 thumbnail of the main menu's screen picture (3 bytes per
  // pixel, blue-green-red, top row first); -1 when there is none.
  int (*saveScreenshotToBuffer)(unsigned char* buffer, int& width, int& height, int& bytesPerPixel) = nullptr;
  // The notice of the localised text, until closed.
  void (*showNotice)(const char* textId) = nullptr;
  void (*closeNotice)() = nullptr;
  // A message to the player in the notice box with OK, over the screens,
  // until he closes it.
  void (*showMessage)(const BLWString& text) = nullptr;
  // The loading screen with the background of the mission index and the
  // free-play kind, without texts.
  void (*showLoadingScreen)(int missionIndex, int freeplayKind) = nullptr;
  void (*setLoadingScreenTitle)(const BLWString& title, const BLWString& date) = nullptr;
  // Closes the loading screen when it is shown.
  void (*closeLoadingScreen)() = nullptr;
  // Lets the menus' video go (force: every use at once).
  void (*releaseMenuVideo)(bool force) = nullptr;

  // ---- the loading screen and the menus
  // The loading screen shown with the text of the id (empty: no text).
  void (*showLoadingText)(const char* textId) = nullptr;
  // The progress bar, 0 .. 1.
  void (*setLoadingProgress)(float fraction) = nullptr;
  bool (*isLoadingScreenShown)() = nullptr;
  void (*showMainMenu)() = nullptr;
  void (*hideMainMenu)() = nullptr;
  // The mouse cursor to the middle of the screen.
  void (*centreMouseCursor)() = nullptr;
  bool (*isMainMenuShown)() = nullptr;
  // Draws one frame of the interface and the screen masks (the loading
  // screen shows during a load).
  void (*drawLoadingFrame)() = nullptr;
  // The multiplayer lobby and its finish screen are left.
  void (*leaveLobby)() = nullptr;
  // The loading screen offers to continue while a briefing plays (or stops offering), and
  // whether the player chose to continue.
  void (*offerLoadingContinue)(bool offer) = nullptr;
  bool (*isLoadingContinued)() = nullptr;
  // The campaign map shows the signs of a special transport mission's index.
  void (*showCampaignMapSigns)(int missionIndex) = nullptr;
  // Plays a video full screen; returns when it ends or the player skips it.
  void (*playFullscreenVideo)(const BLWString& file) = nullptr;

  // ---- the in-game interface
  // Creates the in-game interface; false when it cannot.
  bool (*createIngameInterface)() = nullptr;
  // Every visible in-game window hidden (remembered), shown again.
  void (*hideIngameGui)() = nullptr;
  void (*resumeIngameGui)() = nullptr;
  // The paused state: the pause element and the pause-aware windows.
  void (*setIngamePaused)(bool paused) = nullptr;
  // The interface starts anew for play; the in-game windows of a new
  // mission (radar, objectives, base window, navigator, crew window).
  void (*resetIngameInterface)() = nullptr;
  void (*resetIngameWindows)() = nullptr;
  // The windows a reset of the session closes (matchmaking, radar symbols,
  // tutorial mode, context menu, ticker, command panel, crew, chat).
  void (*resetSessionWindows)() = nullptr;
  // Advances the mission time display by seconds of game time; resets it.
  void (*advanceMissionTime)(float seconds) = nullptr;
  void (*resetMissionTime)() = nullptr;
  // Modes 1 and 4: the interface asks to leave; it closes.
  bool (*ingameWantsToLeave)() = nullptr;
  void (*closeIngameInterface)() = nullptr;
  // Free play's set-up of the interface: the kind's loading text, the layout
  // (campaign or free play), the waiting state of a multiplayer start.
  void (*showIngameLoadingText)(const char* textId) = nullptr;
  void (*setIngameLayout)(bool campaign) = nullptr;
  void (*showWaitingForPlayers)(const char* textId) = nullptr;
  void (*closeMessageWindow)() = nullptr;
  // The four department base windows and the navigator enabled, or closed.
  void (*enableBaseWindows)(bool enabled) = nullptr;
  void (*closeBaseWindows)() = nullptr;
  // The pause page is put to sleep.
  void (*sleepPausePage)() = nullptr;
  // The context menu forced to show (off also closes it).
  void (*forceShowContextMenu)(bool on) = nullptr;

  // ---- the windows
  // The info window shows the object (null: nothing).
  void (*showObjectInfo)(EGenericObject* object) = nullptr;
  void (*setRadarTexture)(const BLWString& file) = nullptr;
  void (*addRadarWaitingPointSymbol)(const VisVector_cl& position, bool blinking) = nullptr;
  void (*addRadarBridgePointSymbol)(const VisVector_cl& position, bool blinking) = nullptr;
  // A multiplayer ping at a world point: a flashing blip and its sound.
  void (*showRadarPing)(float x, float y) = nullptr;
  // The radar's and the minimap's world extents and the map's name.
  void (*setMinimapBounds)(float minX, float minY, float maxX, float maxY) = nullptr;
  void (*setMinimapName)(const BLWString& name) = nullptr;
  void (*showMissionSucceeded)() = nullptr;
  void (*showMissionFailed)() = nullptr;
  // The user-interface mouse cursor shown or hidden; its picture.
  void (*showUiCursor)(bool shown) = nullptr;
  void (*setUiCursor)(const char* texture, int hotX, int hotY) = nullptr;
  void (*setObjectivesMission)(const char* text) = nullptr;
  void (*setTipsText)(const BLWString& text) = nullptr;
  void (*setNavigatorTargetMode)(bool on) = nullptr;
  void (*enableDepartmentSwitches)(bool enabled) = nullptr;
  void (*resetNavigator)() = nullptr;
  void (*setScoreText)(const char* text) = nullptr;
  void (*setScoreColor)(float red, float green, float blue) = nullptr;
  void (*refreshGameSpeedWindow)() = nullptr;
  void (*refreshCrewWindow)() = nullptr;
  // The crew window closes and cancels its order.
  void (*cancelCrewOrder)() = nullptr;
  void (*refreshMoneyDisplay)() = nullptr;
  // The supervisor window: takes a video (shown: plays it; hidden: opens
  // with it); busy while it holds a video or is shown; stops its video;
  // closes.
  void (*showSupervisorVideo)(VVideoTexture* video) = nullptr;
  bool (*isSupervisorBusy)() = nullptr;
  void (*stopSupervisorVideo)() = nullptr;
  void (*closeSupervisor)() = nullptr;
  // A localised line of the message ticker in a colour (receiver -1: every
  // player); the ticker waits while held.
  void (*addTickerMessage)(const char* textId, float red, float green, float blue, int receiver) = nullptr;
  void (*holdTicker)(bool held) = nullptr;
  bool (*isTickerOpen)() = nullptr;

  // ---- the command panel
  // The panel's buttons follow a changed selection.
  void (*refreshCommandPanel)() = nullptr;
  GameCommand* (*currentCommand)() = nullptr;
  void (*setCurrentCommand)(GameCommand* command) = nullptr;
  // The panel's target position of the current command.
  bool (*commandTargetPosition)(VisVector_cl& position) = nullptr;
  void (*setCommandTargetPosition)(const VisVector_cl& position) = nullptr;
  // The click position a client's command event is measured from.
  bool (*commandClickPosition)(VisVector_cl& position) = nullptr;
  // The panel's switch that makes a unit act on itself.
  bool (*actOnSelf)() = nullptr;
  // The target sign at a position (an automatic equipment target).
  void (*showTargetSign)(const VisVector_cl& position) = nullptr;

  // ---- the script dialogs of mission scripts
  // A dialog of the layout file, opened as a window of the interface and put
  // to sleep, in the screens' list of script dialogs; null when the layout
  // does not load.
  UIDialog* (*createScriptDialog)(const char* file) = nullptr;
  // Takes it out of the list, closes and deletes it.
  void (*destroyScriptDialog)(UIDialog* dialog) = nullptr;

  // ---- the multiplayer windows
  // The navigator's turn display: the alarm window for the player who may order and holds the
  // turn (two players at least), else hidden; the base windows closed for a player who may
  // not order.
  void (*refreshTurn)() = nullptr;
  // The multiplayer alarm window with the turn's seconds; hidden; whether it is shown.
  void (*showMPAlarm)(float turnSeconds) = nullptr;
  void (*hideMPAlarm)() = nullptr;
  bool (*isMPAlarmShown)() = nullptr;
  bool (*isCrewWindowShown)() = nullptr;
  // A finished line of the message ticker in a colour.
  void (*addTickerText)(const BLWString& text, float red, float green, float blue) = nullptr;
  // The multiplayer award notice opens (when it is not open).
  void (*showAwardNoticeMP)() = nullptr;
  // The lobby: a player's hello was admitted (host); an entry (0 to 3) as announced (client);
  // an entry's ready flag, read and set; the welcome text with the server's name (client,
  // which also switches the host-only controls off).
  void (*lobbyPlayerJoined)(int player) = nullptr;
  void (*setLobbyEntry)(int entry, bool occupied, const BLWString& name, bool ready) = nullptr;
  bool (*isLobbyEntryReady)(int entry) = nullptr;
  void (*setLobbyEntryReady)(int entry, bool ready) = nullptr;
  void (*showLobbyWelcome)(const BLWString& serverName) = nullptr;
  // The server browser adds the game or updates its entry.
  void (*addServer)(const ServerListEntry& entry) = nullptr;
  // The incident list of a free-play match: an incident shown with its name id, position and
  // number; one ended with its outcome and points. The score display flashes (the challenge's
  // display when challenge is set).
  void (*addIncident)(const BLWString& nameId, const VisVector_cl& position, int number) = nullptr;
  void (*finishIncident)(int number, bool succeeded, int points) = nullptr;
  void (*flashScore)(bool challenge) = nullptr;
  // A vehicle browser's list entry of the department runs an operation (VehicleListOperation);
  // false when no browser of that department exists.
  bool (*vehicleListEntry)(const BLWString& department, int entry, int operation) = nullptr;
  // The end screen opens (when it is not open) with its end text id and a second text, or shows
  // a text id on its page; the online ranking opens with the ranking text.
  void (*showEndScreen)(const BLWString& textId, const BLWString& second) = nullptr;
  void (*showEndScreenText)(const char* textId) = nullptr;
  void (*openRankingPage)(const BLString& ranking) = nullptr;
  // The vehicle browsers mark newly orderable units (the option may turn it off).
  void (*setNewVehicleHighlight)(bool on) = nullptr;
  // A campaign mission's vehicle in the four vehicle lists: state 0 locked, 1 unlocked.
  void (*setVehicleListState)(const BLWString& vehicleId, int state) = nullptr;
  // The quest indicator shows a state (0 none, 1 solved, 5 a special message) for the seconds.
  void (*setQuestIndicator)(int state, float seconds) = nullptr;

  // ---- the mission scripts' control of the in-game interface (ScriptInterface)
  // One operation named "<Element>.<Operation>" ("Radar.Sleep", "Navigator.Open",
  // "CrewButton.Blink") on an element, with an optional name (a vehicle, a crew member,
  // a command) and a value; a query of the same form ("Navigator.IsVisible").
  void (*interfaceControl)(const char* operation, const char* name, int value) = nullptr;
  int (*interfaceQuery)(const char* query, const char* name) = nullptr;
};

void SetScreenServices(const ScreenServices& services);
const ScreenServices& GetScreenServices();
