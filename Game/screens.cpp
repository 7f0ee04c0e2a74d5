/*
 * Passes the game's requests to its screens on to the entries of ScreenServices and lets the game
 * run on when an entry is empty. Requests that carry state mostly write it to gHeadless first,
 * whether or not an entry exists, and the queries fall back to that record or to a fixed answer.
 * An empty entry otherwise costs at most a debug line. Each entry is tested on its own, so a
 * partly filled table works, with some answers coming from the screens and others from the record.
 */
#include "Game/screens.h"

#include "Game/interfacecontrol.h"
#include "Game/screenservices.h"
#include "baselib/console/console.h"
#include "ui/uidialog.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"

namespace screens {

namespace {

// Shared by all functions below. It holds plain pointers to the current command and the supervisor
// video; nothing here deletes what they point to.
HeadlessScreens gHeadless;

// Asked for again at each use instead of being stored, so a change of the services takes effect
// with the next call.
const ScreenServices& S() { return GetScreenServices(); }

// One line per call of a screen that is not there, while s_debug is set.
void Log(const char* call) { DebugLogPrintf("screens: %s", call); }

}  // namespace

HeadlessScreens& Headless() { return gHeadless; }
void ResetHeadless() {
  gHeadless = HeadlessScreens();
  // The interface control's headless store lives apart from gHeadless and would otherwise carry
  // its contents over into the next run.
  HeadlessInterface().clear();
}

// Calls without arguments or result: the entry, else the line.
#define KV4_SCREEN_CALL(function, entry, call) \
  void function() {                            \
    if (S().entry != nullptr)                  \
      S().entry();                             \
    else                                       \
      Log(call);                               \
  }

// The names ending in Entry are only the forwarding half. The function of the same name without
// the suffix, further down, is the one to call, as it mostly updates gHeadless before forwarding.
// Calling the Entry half directly would leave the record behind: after HideMainMenuEntry alone,
// mainMenuShown could still be true.
KV4_SCREEN_CALL(ShowMainMenuEntry, showMainMenu, "MainMenu.Show")
KV4_SCREEN_CALL(HideMainMenuEntry, hideMainMenu, "MainMenu.Hide")
KV4_SCREEN_CALL(LeaveLobby, leaveLobby, "Lobby.Leave")
KV4_SCREEN_CALL(ResumeIngameGuiEntry, resumeIngameGui, "Ingame.Resume")
KV4_SCREEN_CALL(HideIngameGuiEntry, hideIngameGui, "Ingame.Hide")
KV4_SCREEN_CALL(ResetIngameInterface, resetIngameInterface, "Ingame.Reset")
KV4_SCREEN_CALL(ResetIngameWindows, resetIngameWindows, "Ingame.ResetWindows")
KV4_SCREEN_CALL(ResetSessionWindowsEntry, resetSessionWindows, "Ingame.ResetSessionWindows")
KV4_SCREEN_CALL(CloseIngameInterface, closeIngameInterface, "Ingame.Close")
KV4_SCREEN_CALL(CloseMessageWindow, closeMessageWindow, "MessageWindow.Close")
KV4_SCREEN_CALL(CloseBaseWindowsEntry, closeBaseWindows, "BaseWindows.Close")
KV4_SCREEN_CALL(SleepPausePage, sleepPausePage, "PausePage.Sleep")
KV4_SCREEN_CALL(ShowMissionSucceeded, showMissionSucceeded, "MissionSucceeded.Show")
KV4_SCREEN_CALL(ShowMissionFailed, showMissionFailed, "MissionFailed.Show")
KV4_SCREEN_CALL(ResetNavigator, resetNavigator, "Navigator.Reset")
KV4_SCREEN_CALL(RefreshGameSpeedWindow, refreshGameSpeedWindow, "GameSpeedWindow.Refresh")
KV4_SCREEN_CALL(RefreshCrewWindow, refreshCrewWindow, "CrewWindow.Refresh")
KV4_SCREEN_CALL(CancelCrewOrder, cancelCrewOrder, "CrewWindow.Cancel")
KV4_SCREEN_CALL(RefreshMoneyDisplay, refreshMoneyDisplay, "Money.Refresh")
KV4_SCREEN_CALL(ResetMissionTimeEntry, resetMissionTime, "MissionTime.Reset")
KV4_SCREEN_CALL(CloseSupervisorEntry, closeSupervisor, "Supervisor.Close")
KV4_SCREEN_CALL(CentreMouseCursor, centreMouseCursor, "Cursor.Centre")
KV4_SCREEN_CALL(RefreshCommandPanel, refreshCommandPanel, "CommandPanel.Refresh")

#undef KV4_SCREEN_CALL

void ShowMainMenu() {
  // Recorded even when the entry exists, so IsMainMenuShown has a right answer if only its own
  // entry is empty.
  gHeadless.mainMenuShown = true;
  ShowMainMenuEntry();
}

void HideMainMenu() {
  gHeadless.mainMenuShown = false;
  HideMainMenuEntry();
}

bool IsMainMenuShown() { return S().isMainMenuShown != nullptr ? S().isMainMenuShown() : gHeadless.mainMenuShown; }

// A null text id is passed on and logged as an empty string.
void ShowLoadingText(const char* textId) {
  gHeadless.loadingShown = true;
  if (S().showLoadingText != nullptr)
    S().showLoadingText(textId != nullptr ? textId : "");
  else
    DebugLogPrintf("screens: LoadingScreen.Show %s", textId != nullptr ? textId : "");
}

// Leaves no log line without an entry, only the last fraction, which is stored as given without
// limiting its range.
void SetLoadingProgress(float fraction) {
  gHeadless.loadingProgress = fraction;
  if (S().setLoadingProgress != nullptr) S().setLoadingProgress(fraction);
}

bool IsLoadingScreenShown() {
  // The fallback is true after ShowLoadingText or ShowLoadingScreen and stays so until
  // CloseLoadingScreen or ResetHeadless.
  return S().isLoadingScreenShown != nullptr ? S().isLoadingScreenShown() : gHeadless.loadingShown;
}

void CloseLoadingScreen() {
  gHeadless.loadingShown = false;
  if (S().closeLoadingScreen != nullptr)
    S().closeLoadingScreen();
  else
    Log("LoadingScreen.Close");
}

void ReleaseMenuVideo() {
  if (S().releaseMenuVideo != nullptr) S().releaseMenuVideo(true);
}

void DrawLoadingFrame() {
  if (S().drawLoadingFrame != nullptr) S().drawLoadingFrame();
}

// Shares the shown flag with ShowLoadingText, so one CloseLoadingScreen ends either. The mission
// index and kind are not recorded.
void ShowLoadingScreen(int missionIndex, int freeplayKind) {
  gHeadless.loadingShown = true;
  if (S().showLoadingScreen != nullptr)
    S().showLoadingScreen(missionIndex, freeplayKind);
  else
    Log("LoadingScreen.ShowForMission");
}

void OfferLoadingContinue(bool offer) {
  gHeadless.loadingContinueOffered = offer;
  if (S().offerLoadingContinue != nullptr) S().offerLoadingContinue(offer);
}

// Without the entry the answer stays false, even after OfferLoadingContinue(true), so a headless
// caller must not wait for it to turn true.
bool IsLoadingContinued() { return S().isLoadingContinued != nullptr && S().isLoadingContinued(); }

void ShowCampaignMapSigns(int missionIndex) {
  gHeadless.campaignMapSigns = missionIndex;
  if (S().showCampaignMapSigns != nullptr)
    S().showCampaignMapSigns(missionIndex);
  else
    Log("TransevacMenu.SetMission");
}

void PlayFullscreenVideo(const BLWString& file) {
  gHeadless.fullscreenVideo = file;
  if (S().playFullscreenVideo != nullptr)
    S().playFullscreenVideo(file);
  else
    Log("Video.PlayFullscreen");
}

// Reports success without an entry, so that a caller checking the result carries on in a headless
// run.
bool CreateIngameInterface() {
  if (S().createIngameInterface != nullptr) return S().createIngameInterface();
  Log("Ingame.Create");
  return true;
}

void HideIngameGui() {
  gHeadless.ingameHidden = true;
  HideIngameGuiEntry();
}

void ResumeIngameGui() {
  gHeadless.ingameHidden = false;
  ResumeIngameGuiEntry();
}

void SetIngamePaused(bool paused) {
  gHeadless.paused = paused;
  if (S().setIngamePaused != nullptr)
    S().setIngamePaused(paused);
  else
    Log(paused ? "Ingame.Pause" : "Ingame.Unpause");
}

// Drops the command pointer, the target position and the symbol count of the ended session before
// the windows are reset. Without this, CurrentCommand and CommandTargetPosition could still answer
// from the old session. The radar texture and the minimap bounds are kept.
void ResetSessionWindows() {
  gHeadless.radarSymbols = 0;
  gHeadless.currentCommand = nullptr;
  gHeadless.hasTargetPosition = false;
  ResetSessionWindowsEntry();
}

void AdvanceMissionTime(float seconds) {
  // Sums the steps beside the entry's own count: 0.5 and then 0.25 leave 0.75 until
  // ResetMissionTime or ResetHeadless sets it to zero.
  gHeadless.missionTime += seconds;
  if (S().advanceMissionTime != nullptr) S().advanceMissionTime(seconds);
}

void ResetMissionTime() {
  gHeadless.missionTime = 0.0f;
  ResetMissionTimeEntry();
}

// Without an entry nobody can ask to leave, so the answer is false.
bool IngameWantsToLeave() { return S().ingameWantsToLeave != nullptr && S().ingameWantsToLeave(); }

// The text id must not be null: unlike in ShowLoadingText, it goes to the entry and to the log's
// %s as it is. The same holds for ShowWaitingForPlayers.
void ShowIngameLoadingText(const char* textId) {
  if (S().showIngameLoadingText != nullptr)
    S().showIngameLoadingText(textId);
  else
    DebugLogPrintf("screens: Ingame.LoadingText %s", textId);
}

void SetIngameLayout(bool campaign) {
  if (S().setIngameLayout != nullptr)
    S().setIngameLayout(campaign);
  else
    Log(campaign ? "Ingame.Layout campaign" : "Ingame.Layout freeplay");
}

void ShowWaitingForPlayers(const char* textId) {
  if (S().showWaitingForPlayers != nullptr)
    S().showWaitingForPlayers(textId);
  else
    DebugLogPrintf("screens: Ingame.Waiting %s", textId);
}

void EnableBaseWindows(bool enabled) {
  gHeadless.baseWindows = enabled;
  if (S().enableBaseWindows != nullptr)
    S().enableBaseWindows(enabled);
  else
    Log(enabled ? "BaseWindows.Enable" : "BaseWindows.Disable");
}

void CloseBaseWindows() { CloseBaseWindowsEntry(); }

void ForceShowContextMenu(bool on) {
  if (S().forceShowContextMenu != nullptr)
    S().forceShowContextMenu(on);
  else
    Log(on ? "ContextMenu.ForceShow" : "ContextMenu.Close");
}

// Neither recorded nor logged; without an entry the call has no effect.
void ShowObjectInfo(EGenericObject* object) {
  if (S().showObjectInfo != nullptr) S().showObjectInfo(object);
}

void SetRadarTexture(const BLWString& file) {
  gHeadless.radarTexture = file;
  if (S().setRadarTexture != nullptr)
    S().setRadarTexture(file);
  else
    DebugLogPrintf("screens: Radar.SetTexture %S", file.Text());
}

void AddRadarWaitingPointSymbol(const VisVector_cl& position, bool blinking) {
  // Waiting points and bridge points share one counter: two of the first and one of the second
  // leave 3. It counts calls, so the same position added twice counts twice, and
  // ResetSessionWindows sets it to zero.
  ++gHeadless.radarSymbols;
  if (S().addRadarWaitingPointSymbol != nullptr) S().addRadarWaitingPointSymbol(position, blinking);
}

void AddRadarBridgePointSymbol(const VisVector_cl& position, bool blinking) {
  ++gHeadless.radarSymbols;
  if (S().addRadarBridgePointSymbol != nullptr) S().addRadarBridgePointSymbol(position, blinking);
}

void ShowRadarPing(float x, float y) {
  if (S().showRadarPing != nullptr) S().showRadarPing(x, y);
  else Log("Radar.ShowPing");
}

void SetMinimapBounds(float minX, float minY, float maxX, float maxY) {
  // Kept in the order of the parameters: both minimums first, then both maximums.
  gHeadless.minimapBounds[0] = minX;
  gHeadless.minimapBounds[1] = minY;
  gHeadless.minimapBounds[2] = maxX;
  gHeadless.minimapBounds[3] = maxY;
  if (S().setMinimapBounds != nullptr) S().setMinimapBounds(minX, minY, maxX, maxY);
}

void SetMinimapName(const BLWString& name) {
  if (S().setMinimapName != nullptr) S().setMinimapName(name);
}

void ShowUiCursor(bool shown) {
  gHeadless.uiCursorShown = shown;
  if (S().showUiCursor != nullptr) S().showUiCursor(shown);
}

void SetUiCursor(const char* texture, int hotX, int hotY) {
  if (S().setUiCursor != nullptr) return S().setUiCursor(texture, hotX, hotY);
  // Without a screen of its own the interface's cursor takes the picture.
  UIManager* ui = UIManager::GetExisting();
  // The interface or its cursor may be missing, and then the call does nothing. A null texture
  // becomes an empty name on this path, while an installed entry receives the null itself.
  if (UIMouseCursor* cursor = ui != nullptr ? ui->GetCursor() : nullptr)
    cursor->SetImage(BLString(texture != nullptr ? texture : "").ToWide().Text(), hotX, hotY);
}

void SetObjectivesMission(const char* text) {
  // The text is copied first and the entry gets the copy, so null arrives as an empty string. The
  // pointer handed over belongs to gHeadless and is good only until the text is next changed; an
  // entry that needs it longer must copy it.
  gHeadless.objectivesMission = text != nullptr ? text : "";
  if (S().setObjectivesMission != nullptr)
    S().setObjectivesMission(gHeadless.objectivesMission.Text());
  else
    DebugLogPrintf("screens: Objectives.SetMission %s", gHeadless.objectivesMission.Text());
}

void SetTipsText(const BLWString& text) {
  gHeadless.tips = text;
  if (S().setTipsText != nullptr) S().setTipsText(text);
}

void SetNavigatorTargetMode(bool on) {
  gHeadless.navigatorTargetMode = on;
  if (S().setNavigatorTargetMode != nullptr)
    S().setNavigatorTargetMode(on);
  else
    Log(on ? "Navigator.TargetMode on" : "Navigator.TargetMode off");
}

void EnableDepartmentSwitches(bool enabled) {
  gHeadless.departmentSwitches = enabled;
  if (S().enableDepartmentSwitches != nullptr)
    S().enableDepartmentSwitches(enabled);
  else
    Log(enabled ? "Navigator.DepartmentSwitches on" : "Navigator.DepartmentSwitches off");
}

void SetScoreText(const char* text) {
  // Compared before the old text is overwritten; afterwards the two would always match. Only the
  // log depends on it: with "10" already set, passing "10" and then "20" logs one line, while an
  // installed entry is called both times.
  const bool changed = !(gHeadless.scoreText == text);
  gHeadless.scoreText = text != nullptr ? text : "";
  if (S().setScoreText != nullptr)
    S().setScoreText(gHeadless.scoreText.Text());
  else if (changed)
    DebugLogPrintf("screens: Navigator.SetScoreText %s", gHeadless.scoreText.Text());
}

void SetScoreColor(float red, float green, float blue) {
  gHeadless.scoreColor[0] = red;
  gHeadless.scoreColor[1] = green;
  gHeadless.scoreColor[2] = blue;
  if (S().setScoreColor != nullptr)
    S().setScoreColor(red, green, blue);
  else
    DebugLogPrintf("screens: Navigator.SetScoreColor %.2f %.2f %.2f", red, green, blue);
}

void ShowSupervisorVideo(VVideoTexture* video) {
  // The window only borrows the video. Whoever deletes it should call StopSupervisorVideo or
  // CloseSupervisor first, so that no stale pointer stays here.
  gHeadless.supervisorVideo = video;
  if (S().showSupervisorVideo != nullptr)
    S().showSupervisorVideo(video);
  else
    Log("Supervisor.ShowVideo");
}

// Headless, the window is busy while it holds the video.
bool IsSupervisorBusy() {
  if (S().isSupervisorBusy != nullptr) return S().isSupervisorBusy();
  // Only the pointer is tested, not whether the video still plays. A headless window therefore
  // stays busy until the video is stopped, the supervisor is closed, a null video is shown or the
  // record is reset.
  return gHeadless.supervisorVideo != nullptr;
}

void StopSupervisorVideo() {
  gHeadless.supervisorVideo = nullptr;
  if (S().stopSupervisorVideo != nullptr)
    S().stopSupervisorVideo();
  else
    Log("Supervisor.StopVideo");
}

void CloseSupervisor() {
  // Closing also lets go of the video, so IsSupervisorBusy does not go on reporting true for a
  // closed headless window.
  gHeadless.supervisorVideo = nullptr;
  CloseSupervisorEntry();
}

// A null text id is replaced for the log line only; an installed entry gets it unchanged. Colour
// and receiver do not show in the log.
void AddTickerMessage(const char* textId, float red, float green, float blue, int receiver) {
  if (S().addTickerMessage != nullptr)
    S().addTickerMessage(textId, red, green, blue, receiver);
  else
    DebugLogPrintf("screens: MessageTicker.Add %s", textId != nullptr ? textId : "");
}

void HoldTicker(bool held) {
  gHeadless.tickerHeld = held;
  if (S().holdTicker != nullptr) S().holdTicker(held);
}

// Headless, the ticker counts as closed, whatever HoldTicker last recorded.
bool IsTickerOpen() { return S().isTickerOpen != nullptr && S().isTickerOpen(); }

GameCommand* CurrentCommand() {
  return S().currentCommand != nullptr ? S().currentCommand() : gHeadless.currentCommand;
}

void SetCurrentCommand(GameCommand* command) {
  // Stored beside the entry's call, so the record follows the game's own changes. A command chosen
  // inside the screens does not reach it, and CurrentCommand asks the entry first for that reason.
  gHeadless.currentCommand = command;
  if (S().setCurrentCommand != nullptr) S().setCurrentCommand(command);
}

bool CommandTargetPosition(VisVector_cl& position) {
  if (S().commandTargetPosition != nullptr) return S().commandTargetPosition(position);
  // On false the caller's position is left as it was, so the result must be checked before the
  // position is used.
  if (!gHeadless.hasTargetPosition) return false;
  position = gHeadless.targetPosition;
  return true;
}

void SetNewVehicleHighlight(bool on) {
  if (S().setNewVehicleHighlight != nullptr) S().setNewVehicleHighlight(on);
  else Log("Ingame.SetNewVehicleHighlight");
}

void SetVehicleListState(const BLWString& vehicleId, int state) {
  // Each call appends, repeated ones too, so the list shows the order of the calls: the id "abc"
  // with state 2 adds "abc=2". It grows until ResetHeadless.
  gHeadless.vehicleListStates.push_back(vehicleId + BLWString::Printf(u"=%d", state));
  if (S().setVehicleListState != nullptr) S().setVehicleListState(vehicleId, state);
  else Log("VehicleLists.SetState");
}

void SetQuestIndicator(int state, float seconds) {
  // Only the latest state and time are kept; the seconds do not run down here.
  gHeadless.questIndicatorState = state;
  gHeadless.questIndicatorSeconds = seconds;
  if (S().setQuestIndicator != nullptr) S().setQuestIndicator(state, seconds);
  else Log("QuestIndicator.Set");
}

void SetCommandTargetPosition(const VisVector_cl& position) {
  // The flag makes the stored position count, so even a target at the origin is told apart from no
  // target.
  gHeadless.hasTargetPosition = true;
  gHeadless.targetPosition = position;
  if (S().setCommandTargetPosition != nullptr) S().setCommandTargetPosition(position);
}

bool CommandClickPosition(VisVector_cl& position) {
  if (S().commandClickPosition != nullptr) return S().commandClickPosition(position);
  // Falls back in steps: the target position's entry if there is one, else the position last set
  // by SetCommandTargetPosition, else false. A headless click thus lands on the target.
  return CommandTargetPosition(position);
}

bool ActOnSelf() { return S().actOnSelf != nullptr && S().actOnSelf(); }

void ShowTargetSign(const VisVector_cl& position) {
  if (S().showTargetSign != nullptr)
    S().showTargetSign(position);
  else
    DebugLogPrintf("screens: TargetSign.Show %.0f %.0f %.0f", position.x, position.y, position.z);
}

// Returns null without an entry, so callers must check the result. DestroyScriptDialog accepts
// that null, which lets clean-up code pass it on unchecked.
UIDialog* CreateScriptDialog(const char* file) {
  if (S().createScriptDialog != nullptr) return S().createScriptDialog(file != nullptr ? file : "");
  DebugLogPrintf("screens: ScriptDialog.Create %s", file != nullptr ? file : "");
  return nullptr;
}

void DestroyScriptDialog(UIDialog* dialog) {
  if (dialog == nullptr) return;
  if (S().destroyScriptDialog != nullptr) {
    // The entry takes over the whole removal. Going on from here would close and delete the same
    // dialog a second time.
    S().destroyScriptDialog(dialog);
    return;
  }
  // Made while the screens were there: closed and deleted all the same.
  if (dialog->IsOpen()) dialog->Close();
  // The manager removes the dialog when it exists; deleting directly is only for a dialog that has
  // outlived it. In either case the caller's pointer must not be used afterwards.
  if (UIManager* ui = UIManager::GetExisting())
    ui->DestroyElement(dialog);
  else
    delete dialog;
}

}  // namespace screens
