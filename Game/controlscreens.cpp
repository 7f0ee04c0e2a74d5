#include "Game/controlscreens.h"

#include "Game/game.h"
#include "baselib/console/console.h"

namespace {

ControlScreenServices gServices;
ControlHeadless gHeadless;

const ControlScreenServices& S() { return gServices; }
void Log(const char* call) { DebugLogPrintf("screens: %s", call); }

}  // namespace

void SetControlScreenServices(const ControlScreenServices& services) { gServices = services; }
const ControlScreenServices& GetControlScreenServices() { return gServices; }

namespace controlscreens {

ControlHeadless& Headless() { return gHeadless; }
void ResetHeadless() { gHeadless = ControlHeadless(); }

bool IsNoticeShown() { return S().isNoticeShown != nullptr ? S().isNoticeShown() : gHeadless.noticeShown; }

bool CloseFirstOpenMenu() {
  if (S().closeFirstOpenMenu != nullptr) return S().closeFirstOpenMenu();
  if (gHeadless.openMenus <= 0) return false;
  --gHeadless.openMenus;
  Log("Menu.Close");
  return true;
}

bool IsTransportMenuShown() {
  return S().isTransportMenuShown != nullptr ? S().isTransportMenuShown() : gHeadless.transportMenuShown;
}

void OpenTransportMenu(int mission) {
  if (S().openTransportMenu != nullptr) return S().openTransportMenu(mission);
  gHeadless.transportMenuShown = true;
  gHeadless.transportMenuMission = mission;
  Log("TransevacMenu.Open");
}

bool StoreCameraSlot(int slot) {
  if (S().storeCameraSlot != nullptr) return S().storeCameraSlot(slot);
  if (slot < 0 || slot >= 3) return false;
  gHeadless.cameraSlots[slot] = true;
  Log("Radar.StorePosition");
  return true;
}

bool RecallCameraSlot(int slot) {
  if (S().recallCameraSlot != nullptr) return S().recallCameraSlot(slot);
  if (slot < 0 || slot >= 3 || !gHeadless.cameraSlots[slot]) return false;
  gHeadless.cameraRecalled = slot;
  Log("Radar.RecallPosition");
  return true;
}

bool DeleteCameraSlot(int slot) {
  if (S().deleteCameraSlot != nullptr) return S().deleteCameraSlot(slot);
  if (slot < 0 || slot >= 3 || !gHeadless.cameraSlots[slot]) return false;
  gHeadless.cameraSlots[slot] = false;
  Log("Radar.ClearPosition");
  return true;
}

void OpenIngameMainMenu() {
  if (S().openIngameMainMenu != nullptr) return S().openIngameMainMenu();
  ++gHeadless.ingameMainMenuOpened;
  Log("Navigator.OpenMainMenu");
}

bool IsFreeplayQuitShown() {
  return S().isFreeplayQuitShown != nullptr ? S().isFreeplayQuitShown() : gHeadless.freeplayQuitShown;
}

void CloseFreeplayQuit() {
  if (S().closeFreeplayQuit != nullptr) return S().closeFreeplayQuit();
  gHeadless.freeplayQuitShown = false;
  Log("FreeplayQuit.Close");
}

void OpenFreeplayQuit() {
  if (S().openFreeplayQuit != nullptr) return S().openFreeplayQuit();
  gHeadless.freeplayQuitShown = true;
  Log("FreeplayQuit.Open");
}

bool IsFreeplayResultShown() {
  return S().isFreeplayResultShown != nullptr ? S().isFreeplayResultShown() : gHeadless.freeplayResultShown;
}

void OpenDepartmentList(int department) {
  if (S().openDepartmentList != nullptr) return S().openDepartmentList(department);
  gHeadless.departmentListOpened = department;
  Log("Navigator.OpenDepartmentList");
}

void NavigatorPause() {
  if (S().navigatorPause != nullptr) return S().navigatorPause();
  ++gHeadless.navigatorPauses;
  if (gGame != nullptr) gGame->Pause(true);
  Log("Navigator.Pause");
}

bool CrewHoldsPause() { return S().crewHoldsPause != nullptr ? S().crewHoldsPause() : gHeadless.crewHoldsPause; }

bool CrewRefusesCancel() {
  return S().crewRefusesCancel != nullptr ? S().crewRefusesCancel() : gHeadless.crewRefusesCancel;
}

bool BaseWindowExists() {
  return S().baseWindowExists != nullptr ? S().baseWindowExists() : gHeadless.baseWindowExists;
}

int BaseWindowPage() { return S().baseWindowPage != nullptr ? S().baseWindowPage() : gHeadless.baseWindowPage; }

void ShowBaseWindowPage(int page) {
  if (S().showBaseWindowPage != nullptr) return S().showBaseWindowPage(page);
  gHeadless.baseWindowPage = page;
  Log("BaseWindow.ShowPage");
}

void CloseBaseWindow() {
  if (S().closeBaseWindow != nullptr) return S().closeBaseWindow();
  gHeadless.baseWindowPage = -1;
  Log("BaseWindow.Close");
}

bool IsTutorialMode() { return S().isTutorialMode != nullptr ? S().isTutorialMode() : gHeadless.tutorialMode; }

bool ObjectivesLocked() {
  return S().objectivesLocked != nullptr ? S().objectivesLocked() : gHeadless.objectivesLocked;
}

bool IsContextMenuOpen() {
  return S().isContextMenuOpen != nullptr ? S().isContextMenuOpen() : gHeadless.contextMenuOpen;
}

bool ContextMenuContains(float x, float y) {
  return S().contextMenuContains != nullptr && S().contextMenuContains(x, y);
}

void CloseContextMenu() {
  if (S().closeContextMenu != nullptr) return S().closeContextMenu();
  gHeadless.contextMenuOpen = false;
  ++gHeadless.contextMenuCloses;
  Log("ContextMenu.Close");
}

void OpenChatInput() {
  if (S().openChatInput != nullptr) return S().openChatInput();
  ++gHeadless.chatOpened;
  Log("Chat.Open");
}

}  // namespace controlscreens
