/*
 * Connects the game's service tables to the in-game windows, so that game code can drive the
 * interface without knowing the window classes. The small functions in the unnamed namespace each
 * forward one request, and the three Fill functions at the end store them in the tables for
 * orders, screens and the scene. Windows are looked up on each call rather than kept, so a table
 * outlives the windows it reaches. Where a window is missing, a request is dropped and a query
 * gives a fixed answer, which differs from query to query.
 */
#include "Gui/ingameservices.h"

#include "Game/gamecommand.h"
#include "Game/orderscreens.h"
#include "Game/screenservices.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3ingamenotice.h"
#include "Gui/cvi3missionresult.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/scriptinterfacecontrol.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/cvi3tipsscroller.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "baselib/streams/memoryarchive.h"
#include "world/scenelink.h"

namespace {

GameCommand* CurrentCommand() {
  CVi3Actions* panel = ingame::CommandPanel();
  return panel != nullptr ? panel->GetArmedCommand() : nullptr;
}

void SetCurrentCommand(GameCommand* command) {
  if (CVi3Actions* panel = ingame::CommandPanel()) panel->SetArmedCommand(command);
}

// Null means that no command is armed or that there is no panel; the caller can't tell the two
// apart.
const char* CurrentCommandName() {
  GameCommand* command = CurrentCommand();
  return command != nullptr ? command->GetName().Text() : nullptr;
}

// A null text is turned into an empty one before the string is built, so null clears the score
// line.
void SetScoreText(const char* text) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetScoreText(BLString(text != nullptr ? text : "").ToWide());
}

// The score's colour goes through the navigator's countdown colour.
void SetScoreColor(float red, float green, float blue) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetCountdownColor(red, green, blue);
}

void EnableDepartmentSwitches(bool enabled) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->EnableDepartments(enabled);
}

void SleepPausePage() {
  if (CVi3PausePage* page = ingame::PausePage()) page->Hide();
}

void SetRadarTexture(const BLWString& file) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->SetRadarTexture(file);
}

// The flag is part of the signature the table expects and has no effect here; the bridge point
// version below ignores it too.
void AddWaitingPointSymbol(const VisVector_cl& position, bool) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->AddTfmbSpot(position);
}

void AddBridgePointSymbol(const VisVector_cl& position, bool) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->AddFgrbSpot(position);
}

// The radar takes the maximum corner first, so the pairs are swapped: bounds given as 0, 0, 100,
// 200 are passed on as 100, 200, 0, 0.
void SetMinimapBounds(float minX, float minY, float maxX, float maxY) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->SetWorldBounds(maxX, maxY, minX, minY);
}

void ShowRadarPing(float x, float y) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->ShowPing(x, y);
}

void BridgePointActive(const VisVector_cl& position, bool active) {
  if (VI3Interface::Radar* radar = ingame::Radar()) radar->SetFgrbSpotActive(position, active);
}

// Without a radar nothing is written and the answer is false.
bool WriteRadarRow(MemoryArchive& row) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar != nullptr && radar->SerializeTo(row);
}

// Without a radar the answer is true and the row stays unread, the opposite of WriteRadarRow: a
// missing radar doesn't count as a failed read.
bool ReadRadarRow(MemoryArchive& row) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar == nullptr || radar->SerializeFrom(row);
}

void ShowSupervisorVideo(VVideoTexture* video) {
  if (CVi3Supervisor* supervisor = ingame::Supervisor()) supervisor->ShowVideo(video);
}

// Busy means that a video is present, not merely that the window exists.
bool IsSupervisorBusy() {
  CVi3Supervisor* supervisor = ingame::Supervisor();
  return supervisor != nullptr && supervisor->HasVideo();
}

void StopSupervisorVideo() {
  if (CVi3Supervisor* supervisor = ingame::Supervisor()) supervisor->StopVideo();
}

// Goes further than StopSupervisorVideo: after the video is stopped, the hiding of the window is
// completed as well.
void CloseSupervisor() {
  if (CVi3Supervisor* supervisor = ingame::Supervisor()) {
    supervisor->StopVideo();
    supervisor->FinishHide();
  }
}

void SetObjectivesMission(const char* text) {
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->SetBriefingText(text);
}

// An object that goes stops being shown by the info bar.
void InfoBarForget(EGenericObject* object) {
  // Only the object on display clears the bar; the removal of another leaves it alone. The null
  // test keeps a null argument from matching an empty bar.
  if (object != nullptr && CVi3Infos::GetShownObject() == object) CVi3Infos::ShowObjectInfo(nullptr);
}

// The session's set-up of the interface for a free play: the campaign's or another.
void SetIngameLayout(bool campaign) {
  if (campaign) PrepareIngameGuiForCampaignFreeplay();
  else PrepareIngameGuiForFreeplay();
}

// A paused game puts the script dialogs to sleep; resuming wakes those it put to sleep.
void SetIngamePaused(bool paused) {
  if (paused) HideScriptDialogs();
  else ShowScriptDialogs();
  // A tutorial message's voice waits with the game.
  if (tutorialwindows::Message().IsOpen()) tutorialwindows::Message().PauseSound(paused);
}

void SetTipsText(const BLWString& textId) {
  if (CVi3TipsScroller* tips = ingame::TipsScroller()) tips->SetTips(textId.ToNarrow().Text());
}

// The receiver moves from last place to second, ahead of the colour; both are numbers, so a wrong
// order could compile unnoticed.
void AddTickerMessage(const char* textId, float red, float green, float blue, int receiver) {
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->AddLocalizedMessageTo(textId, receiver, red, green, blue);
}

void AddTickerText(const BLWString& text, float red, float green, float blue) {
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->AddText(text, red, green, blue);
}

void HoldTicker(bool held) {
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->SetFrozen(held);
}

// The base window is asked, not the ticker itself, so without a base window the ticker counts as
// closed.
bool IsTickerOpen() {
  CVi3BaseWindow* base = ingame::BaseWindow();
  return base != nullptr && base->IsTickerActive();
}

bool InGamePageExists() { return ingame::Page() != nullptr; }

// Without a map every route has length 1, not 0, so a caller still gets a positive distance.
float MapTravelDistance(int kind) {
  CVi3BriefingMap* map = ingame::BriefingMap();
  return map != nullptr ? map->GetRouteLength(kind) : 1.0f;
}

// For a new order one time is enough. RestoreArrivalIndicator takes two, the full time and what is
// left of it: 60 and 20 for a trip of 60 seconds with 20 to go.
void AddArrivalIndicator(int kind, int vehicleType, int crew, float seconds) {
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->AddOrderedVehicle(kind, vehicleType, crew, seconds);
}

void RestoreArrivalIndicator(int kind, int vehicleType, int crew, float full, float remaining) {
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->ReaddVehicle(kind, vehicleType, crew, full, remaining);
}

// Puts a stored state back on the map. Positions, routes and title are all set before the one
// Update at the end, so that it works from the complete state.
void RestoreInGameMap(const InGameMapState& state) {
  CVi3BriefingMap* map = ingame::BriefingMap();
  if (map == nullptr) return;
  map->SetBasePosition(state.base[0], state.base[1]);
  map->SetMissionPosition(state.target[0], state.target[1]);
  // The map's own route count sets the limit, so the state must hold at least that many routes.
  for (int i = 0; i < CVi3BriefingMap::kRoutes; ++i) map->SetRoute(i, state.routes[i]);
  map->SetMissionText(state.title.ToWide());
  map->Update();
}

void ResetInGameMap() {
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->Reset();
}

void AddMapElapsedTime(float seconds) {
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->AddElapsedTime(seconds);
}

}  // namespace

// Only the members named here are assigned; whatever else the table holds keeps its value. The
// same goes for the other two Fill functions.
void FillIngameOrderScreenServices(OrderScreenServices& services) {
  services.inGamePageExists = InGamePageExists;
  services.travelDistance = MapTravelDistance;
  services.addArrivalIndicator = AddArrivalIndicator;
  services.restoreArrivalIndicator = RestoreArrivalIndicator;
  services.restoreInGameMap = RestoreInGameMap;
  services.addMapElapsedTime = AddMapElapsedTime;
  services.resetInGameMap = ResetInGameMap;
}

void FillIngameScreenServices(ScreenServices& services) {
  services.currentCommand = CurrentCommand;
  services.setCurrentCommand = SetCurrentCommand;
  services.setScoreText = SetScoreText;
  services.setScoreColor = SetScoreColor;
  services.enableDepartmentSwitches = EnableDepartmentSwitches;
  // Functions whose signature already fits go into the table directly, without a wrapper above.
  services.refreshGameSpeedWindow = ingame::RefreshGameSpeedWindow;
  services.sleepPausePage = SleepPausePage;
  services.setRadarTexture = SetRadarTexture;
  services.addRadarWaitingPointSymbol = AddWaitingPointSymbol;
  services.addRadarBridgePointSymbol = AddBridgePointSymbol;
  services.setMinimapBounds = SetMinimapBounds;
  services.showRadarPing = ShowRadarPing;
  services.showSupervisorVideo = ShowSupervisorVideo;
  services.isSupervisorBusy = IsSupervisorBusy;
  services.stopSupervisorVideo = StopSupervisorVideo;
  services.closeSupervisor = CloseSupervisor;
  services.setObjectivesMission = SetObjectivesMission;
  // The two resets differ: this one is the general reset, the next prepares the windows for a
  // mission.
  services.resetIngameInterface = ResetIngameGui;
  services.resetIngameWindows = PrepareIngameGuiForMission;
  services.setIngameLayout = SetIngameLayout;
  services.setIngamePaused = SetIngamePaused;
  services.refreshMoneyDisplay = RefreshMoneyDisplays;
  services.setTipsText = SetTipsText;
  services.showObjectInfo = CVi3Infos::ShowObjectInfo;
  services.addTickerMessage = AddTickerMessage;
  services.addTickerText = AddTickerText;
  services.holdTicker = HoldTicker;
  services.isTickerOpen = IsTickerOpen;
  // The lambda captures nothing and fetches the notice when it is called, so filling the table
  // doesn't touch the notice. The two mission result entries below work the same way.
  services.showAwardNoticeMP = [] { ingamenotices::AwardNotice().Show(); };
  services.setNewVehicleHighlight = SetNewVehicleHighlight;
  services.showMissionSucceeded = [] { missionresult::SucceededScreen().RequestShow(); };
  services.showMissionFailed = [] { missionresult::FailedScreen().RequestShow(); };
  services.interfaceControl = scriptcontrol::InterfaceControl;
  services.interfaceQuery = scriptcontrol::InterfaceQuery;
}

// The scene's table gets the command's name rather than the command itself, and it holds both
// radar row functions, so writing and reading go through the same link.
void FillIngameSceneLink(SceneLink& link) {
  link.currentCommandName = CurrentCommandName;
  link.infoBarForget = InfoBarForget;
  link.radarBridgePointActive = BridgePointActive;
  link.writeRadarRow = WriteRadarRow;
  link.readRadarRow = ReadRadarRow;
}
