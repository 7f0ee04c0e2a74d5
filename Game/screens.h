#pragma once
// The game session's calls of the game screens. Each forwards to its entry
// of the ScreenServices; for an empty entry it acts as a headless screen:
// it keeps what a caller reads back (the state below) and logs one line
// naming the call ("screens: MissionSucceeded.Show").
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EGenericObject;
class GameCommand;
class UIDialog;
class VVideoTexture;

// What the headless screens remember.
struct HeadlessScreens {
  BLString scoreText;
  float scoreColor[3] = {1.0f, 1.0f, 1.0f};
  BLWString radarTexture;
  float minimapBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  GameCommand* currentCommand = nullptr;
  bool hasTargetPosition = false;
  VisVector_cl targetPosition;
  bool loadingShown = false;
  float loadingProgress = 0.0f;
  bool mainMenuShown = false;
  bool ingameHidden = false;
  bool paused = false;
  bool tickerHeld = false;
  bool departmentSwitches = true;
  bool baseWindows = true;
  bool navigatorTargetMode = false;
  bool uiCursorShown = true;
  float missionTime = 0.0f;
  VVideoTexture* supervisorVideo = nullptr;
  int radarSymbols = 0;
  BLString objectivesMission;
  BLWString tips;
  bool loadingContinueOffered = false;
  int campaignMapSigns = -1;
  BLWString fullscreenVideo;
  // The vehicle list states set, in their order ("id=state").
  std::vector<BLWString> vehicleListStates;
  int questIndicatorState = 0;
  float questIndicatorSeconds = 0.0f;
};

namespace screens {

// The headless state; Reset empties it.
HeadlessScreens& Headless();
void ResetHeadless();

void ShowLoadingText(const char* textId);
void SetLoadingProgress(float fraction);
bool IsLoadingScreenShown();
void CloseLoadingScreen();
// The menus' video goes, every use at once (a campaign mission starts).
void ReleaseMenuVideo();
void ShowMainMenu();
void HideMainMenu();
bool IsMainMenuShown();
void DrawLoadingFrame();
void ShowLoadingScreen(int missionIndex, int freeplayKind);
void OfferLoadingContinue(bool offer);
// Headless: the player never continues (the briefing's end or the Return key ends the wait).
bool IsLoadingContinued();
void ShowCampaignMapSigns(int missionIndex);
void PlayFullscreenVideo(const BLWString& file);
void LeaveLobby();

bool CreateIngameInterface();
void HideIngameGui();
void ResumeIngameGui();
void SetIngamePaused(bool paused);
void ResetIngameInterface();
void ResetIngameWindows();
void SetNewVehicleHighlight(bool on);
void SetVehicleListState(const BLWString& vehicleId, int state);
void SetQuestIndicator(int state, float seconds);
void ResetSessionWindows();
void AdvanceMissionTime(float seconds);
void ResetMissionTime();
bool IngameWantsToLeave();
void CloseIngameInterface();
void ShowIngameLoadingText(const char* textId);
void SetIngameLayout(bool campaign);
void ShowWaitingForPlayers(const char* textId);
void CloseMessageWindow();
void EnableBaseWindows(bool enabled);
void CloseBaseWindows();
void SleepPausePage();
void ForceShowContextMenu(bool on);

void ShowObjectInfo(EGenericObject* object);
void SetRadarTexture(const BLWString& file);
void AddRadarWaitingPointSymbol(const VisVector_cl& position, bool blinking);
void AddRadarBridgePointSymbol(const VisVector_cl& position, bool blinking);
void ShowRadarPing(float x, float y);
void SetMinimapBounds(float minX, float minY, float maxX, float maxY);
void SetMinimapName(const BLWString& name);
void ShowMissionSucceeded();
void ShowMissionFailed();
void ShowUiCursor(bool shown);
void CentreMouseCursor();
void SetUiCursor(const char* texture, int hotX, int hotY);
void SetObjectivesMission(const char* text);
void SetTipsText(const BLWString& text);
void SetNavigatorTargetMode(bool on);
void EnableDepartmentSwitches(bool enabled);
void ResetNavigator();
void SetScoreText(const char* text);
void SetScoreColor(float red, float green, float blue);
void RefreshGameSpeedWindow();
void RefreshCrewWindow();
void CancelCrewOrder();
void RefreshMoneyDisplay();
void ShowSupervisorVideo(VVideoTexture* video);
bool IsSupervisorBusy();
void StopSupervisorVideo();
void CloseSupervisor();
void AddTickerMessage(const char* textId, float red, float green, float blue, int receiver);
void HoldTicker(bool held);
bool IsTickerOpen();

void RefreshCommandPanel();
GameCommand* CurrentCommand();
void SetCurrentCommand(GameCommand* command);
bool CommandTargetPosition(VisVector_cl& position);
void SetCommandTargetPosition(const VisVector_cl& position);
bool CommandClickPosition(VisVector_cl& position);
bool ActOnSelf();
void ShowTargetSign(const VisVector_cl& position);

// A script dialog of the layout file, asleep, or null (headless: none).
UIDialog* CreateScriptDialog(const char* file);
void DestroyScriptDialog(UIDialog* dialog);

}  // namespace screens
