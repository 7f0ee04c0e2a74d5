#pragma once
// The game-screen front controller: brings the game's interface up and down, creates and
// destroys the main-menu screens and the in-game windows, hides and restores the in-game
// interface, and routes chat lines and the session's notifications to the windows concerned.
// A window that is not built is a null pointer here, which every function tolerates.
#include "baselib/strings/blwstring.h"

class CVi3FreeplayMenu;
class CVi3LoadingScreen;
class CVi3LoadSaveMenu;
class CVi3MainMenu;
class CVi3MainMenuVideo;
class CVi3ModsMenu;
class CVi3Notice;
class CVi3OptionsMenu;
class CVi3VoiceMenu;
class CVi3Credits;
class EGenericObject;
class UIBase;
class UIElement;
class UITransitionDialog;

// The main-menu set, made by CreateMainMenu.
extern CVi3MainMenuVideo* gMainMenuVideo;
extern CVi3LoadingScreen* gLoadingScreen;
extern CVi3MainMenu* gMainMenu;

// The screens that live for the whole run (closed, never deleted, by DestroyMainMenu).
CVi3Notice& GetMainMenuNotice();
CVi3ModsMenu& GetModsMenu();
CVi3LoadSaveMenu& GetLoadSaveMenu();
CVi3OptionsMenu& GetOptionsMenu();
CVi3FreeplayMenu& GetFreeplayMenu();
CVi3Credits& GetCreditsScreen();
class CVi3CampaignMenu;
CVi3CampaignMenu& GetCampaignMenu();
class CVi3CreateServerDialog;
CVi3CreateServerDialog& GetCreateServerDialog();
class CVi3Matchmaking;
CVi3Matchmaking& GetMatchmakingScreen();
class CVi3Lobby;
CVi3Lobby& GetLobby();
class CVi3LobbyFinish;
CVi3LobbyFinish& GetLobbyFinish();
class CVi3FreeplayMPScore;
CVi3FreeplayMPScore& GetFreeplayMPScore();
// A non-modal dialog, not one of the transition menus.
CVi3VoiceMenu& GetVoiceMenu();

// The menus the main menu opens; null for one that is not built.
enum class MainMenuScreenId {
  kOptions, kMods, kFreeplay, kVoice, kMatchmaking, kCredits, kCampaign, kLoadSave, kCreateServer,
  kLast = kCreateServer
};
UITransitionDialog* MainMenuScreen(MainMenuScreenId id);
// Whether the element is one of those menus.
bool IsMainMenuScreen(const UIBase* element);

// The in-game windows by their place; each stays null until its window is built.
struct IngameWindows {
  UIElement* page = nullptr;
  UIElement* popupMenu = nullptr;
  UIElement* chatWindow = nullptr;
  UIElement* navigator = nullptr;
  UIElement* infoBar = nullptr;
  UIElement* commandPanel = nullptr;
  UIElement* supervisor = nullptr;
  UIElement* multiplayerAlarm = nullptr;
  UITransitionDialog* vehicleInfo = nullptr;
  UIElement* baseWindow = nullptr;
  UIElement* helpText = nullptr;
  UITransitionDialog* vehicleBrowsers[4] = {nullptr, nullptr, nullptr, nullptr};
  UIElement* radar = nullptr;
  UIElement* gameSpeed = nullptr;
  UIElement* transevac = nullptr;
  UIElement* pausePage = nullptr;
};
IngameWindows& GetIngameWindows();

// Start-up and shutdown.
bool InitUserInterface();
bool ShutdownUserInterface();
bool IsUserInterfaceStarted();
bool CreateMainMenu();
bool DestroyMainMenu();
bool CreateIngameGui();
bool DestroyIngameGui();

// The in-game windows for a kind of game.
void ResetIngameGui();
void PrepareIngameGuiForFreeplay();
void PrepareIngameGuiForCampaignFreeplay();
void PrepareIngameGuiForMission();
void PrepareIngameGuiForTutorial();

// Hiding and restoring the in-game interface; hiding twice forgets the first set.
void HideIngameGui();
void ResumeIngameGui();
void HideScriptDialogs();
void ShowScriptDialogs();

// Routing.
void ShowChatMessage(const char16_t* sender, const char16_t* text);
void SendChatMessage(const char16_t* sender, const char16_t* text);
// The chat line with its colour codes; the sender U+0001 alone marks a system line.
BLWString FormatChatLine(const char16_t* sender, const char16_t* text);
// The chat key: the chat window's input opens (multiplayer only); a game's start or end clears it.
void OpenChatInput();
void ClearChatWindow();
void OnObjectRemoved(EGenericObject* object);
void RefreshMoneyDisplays();
void SetNewVehicleHighlight(bool on);
// The four vehicle browsers: refilled (the navigator's buttons follow), stock from free play,
// closed; the entry of a prototype across them (null when none lists it).
void RefillVehicleBrowsers(bool highlightNew);
void RefreshVehicleBrowserStock();
void CloseAllVehicleBrowsers();
struct VehicleListEntry;
VehicleListEntry* FindVehicleListEntry(const BLWString& prototype);
// The model previews take the engine's "PreviewModel" effect again (after a shader reload).
void ReassignPreviewEffects();
void SetVehicleBrowserDisabled(bool disabled);
bool IsVehicleBrowserDisabled();
void ShowMap();
void HideMap();
// The remembered flag of HideIngameGui for one of the eight windows, in the order page,
// navigator, base window, game speed, info bar, command panel, radar, popup menu.
bool IsRememberedVisible(int index);
