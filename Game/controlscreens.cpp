/*
 * Each call goes to the installed service entry when that entry is set, and otherwise works on the
 * shared record gHeadless. The choice is made per entry at the time of the call, so a partly
 * filled table mixes real and headless screens. On the headless path a function first checks its
 * preconditions, then changes the record and logs last, so a refused call leaves neither a change
 * nor a log line. The questions (the Is, Crew and Base kind) only read the record.
 */
#include "Game/controlscreens.h"

#include <algorithm>
#include <iterator>

#include "Game/game.h"
#include "baselib/console/console.h"

namespace {

ControlScreenServices gServices;
ControlHeadless gHeadless;

const ControlScreenServices& S() { return gServices; }
void Log(const char* call) { DebugLogPrintf("screens: %s", call); }

}  // namespace

// The whole table is replaced, not merged: an entry left null here falls back to the headless
// record even if the previous table had filled it.
void SetControlScreenServices(const ControlScreenServices& services) { gServices = services; }
const ControlScreenServices& GetControlScreenServices() { return gServices; }

namespace controlscreens {

ControlHeadless& Headless() { return gHeadless; }
// Only the record returns to its start values; the installed services stay as they are.
void ResetHeadless() { gHeadless = ControlHeadless(); }

bool IsNoticeShown() { return S().isNoticeShown != nullptr ? S().isNoticeShown() : gHeadless.noticeShown; }

void NoticeEscape() {
  // There is no headless answer: without the entry the notice stays shown and nothing is logged.
  if (S().noticeEscape != nullptr) S().noticeEscape();
}

bool CloseFirstOpenMenu() {
  if (S().closeFirstOpenMenu != nullptr) return S().closeFirstOpenMenu();
  // The headless menus are just a count. With openMenus at 2, two calls return true and the third
  // returns false, which tells the caller that there was nothing left to close.
  if (gHeadless.openMenus <= 0) return false;
  --gHeadless.openMenus;
  Log("Menu.Close");
  return true;
}

bool IsTransportMenuShown() {
  return S().isTransportMenuShown != nullptr ? S().isTransportMenuShown() : gHeadless.transportMenuShown;
}

void OpenTransportMenu(int mission) {
  // Returning the void call is a short way to leave before the headless part; the same form is
  // used by the other void functions here.
  if (S().openTransportMenu != nullptr) return S().openTransportMenu(mission);
  gHeadless.transportMenuShown = true;
  gHeadless.transportMenuMission = mission;
  Log("TransevacMenu.Open");
}

bool StoreCameraSlot(int slot) {
  if (S().storeCameraSlot != nullptr) return S().storeCameraSlot(slot);
  // The bound is the length of cameraSlots and has to be tested before the slot is used as an
  // index.
  if (slot < 0 || slot >= 3) return false;
  gHeadless.cameraSlots[slot] = true;
  Log("Radar.StorePosition");
  return true;
}

bool RecallCameraSlot(int slot) {
  if (S().recallCameraSlot != nullptr) return S().recallCameraSlot(slot);
  // The order of the tests matters: the slot is looked up only once it is known to be 0 to 2.
  if (slot < 0 || slot >= 3 || !gHeadless.cameraSlots[slot]) return false;
  gHeadless.cameraRecalled = slot;
  Log("Radar.RecallPosition");
  return true;
}

bool DeleteCameraSlot(int slot) {
  if (S().deleteCameraSlot != nullptr) return S().deleteCameraSlot(slot);
  if (slot < 0 || slot >= 3 || !gHeadless.cameraSlots[slot]) return false;
  // The slot is only marked empty; cameraRecalled still names the last slot flown to, even if it
  // is this one.
  gHeadless.cameraSlots[slot] = false;
  Log("Radar.ClearPosition");
  return true;
}

bool IsCrewWindowShown() {
  return S().isCrewWindowShown != nullptr ? S().isCrewWindowShown() : gHeadless.crewWindowShown;
}

bool SelectCrewMember(const char* unitName) {
  if (S().selectCrewMember != nullptr) return S().selectCrewMember(unitName);
  // The null test protects the assignment below, since a std::string must not be made from a null
  // pointer.
  if (!gHeadless.crewWindowShown || unitName == nullptr) return false;
  gHeadless.crewSelected = unitName;
  Log("CrewWindow.SelectPersonnel");
  return true;
}

bool AddCrewMember(const char* unitName) {
  if (S().addCrewMember != nullptr) return S().addCrewMember(unitName);
  if (!gHeadless.crewWindowShown || unitName == nullptr) return false;
  // Names may repeat: one entry stands for one person, so two persons of the same unit are two
  // equal entries.
  gHeadless.crew.emplace_back(unitName);
  Log("CrewWindow.AddPersonnel");
  return true;
}

bool RemoveCrewMember(const char* unitName) {
  if (S().removeCrewMember != nullptr) return S().removeCrewMember(unitName);
  if (!gHeadless.crewWindowShown || unitName == nullptr) return false;
  auto& crew = gHeadless.crew;
  // The search runs from the back, so the person added last goes first. With A, B, A in the crew,
  // removing A leaves A, B.
  const auto found = std::find(crew.rbegin(), crew.rend(), std::string(unitName));
  if (found == crew.rend()) return false;
  // The base() of a reverse iterator points one element behind the one it refers to. Stepping on
  // by one first makes base() name the found element itself, which is what erase needs.
  crew.erase(std::next(found).base());
  Log("CrewWindow.RemovePersonnel");
  return true;
}

bool PlaceCrewOrders(bool withTarget) {
  if (S().placeCrewOrders != nullptr) return S().placeCrewOrders(withTarget);
  if (!gHeadless.crewWindowShown) return false;
  gHeadless.crewOrdersPlaced = withTarget ? 2 : 1;
  // Hiding the window makes a second call return false until it is shown again. The crew and the
  // picked unit stay in the record and can still be read.
  gHeadless.crewWindowShown = false;
  Log(withTarget ? "CrewWindow.PlaceOrders target" : "CrewWindow.PlaceOrders");
  return true;
}

bool SelectOrderListUnit(int department, const char* unitName) {
  if (S().selectOrderListUnit != nullptr) return S().selectOrderListUnit(department, unitName);
  // The test for a negative department is needed because orderListShown is -1 while no list is up;
  // without it, department -1 would match the missing list.
  if (unitName == nullptr || department < 0 || department != gHeadless.orderListShown) return false;
  gHeadless.orderListSelected = unitName;
  gHeadless.crewWindowShown = true;
  Log("OrderList.SelectUnit");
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
  // This is the one headless call that reaches beyond the record: the game really is paused when
  // there is one, so code that depends on the pause behaves as with real screens.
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
  // The page is stored as given, without a look at baseWindowExists or at a range.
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
  // The record holds no menu rectangle, so without the entry each point counts as outside, even
  // while contextMenuOpen is true.
  return S().contextMenuContains != nullptr && S().contextMenuContains(x, y);
}

void CloseContextMenu() {
  if (S().closeContextMenu != nullptr) return S().closeContextMenu();
  gHeadless.contextMenuOpen = false;
  // Calls are counted, not changes: closing a menu that is already closed adds one as well.
  ++gHeadless.contextMenuCloses;
  Log("ContextMenu.Close");
}

void OpenChatInput() {
  if (S().openChatInput != nullptr) return S().openChatInput();
  ++gHeadless.chatOpened;
  Log("Chat.Open");
}

void TransportSelectDepartment(int department) {
  if (S().transportSelectDepartment != nullptr) return S().transportSelectDepartment(department);
  // A hidden menu or a department outside 0 to 3 leaves the earlier choice standing, and the
  // caller is not told.
  if (!gHeadless.transportMenuShown || department < 0 || department > 3) return;
  gHeadless.transportDepartment = department;
  Log("TransevacMenu.SelectDepartment");
}

bool TransportSelectEntry(const char* unitName) {
  if (S().transportSelectEntry != nullptr) return S().transportSelectEntry(unitName);
  if (!gHeadless.transportMenuShown || unitName == nullptr) return false;
  gHeadless.transportEntry = unitName;
  Log("TransevacMenu.SelectEntry");
  return true;
}

bool TransportAddUnit(const char* unitName, bool vehicle) {
  if (S().transportAddUnit != nullptr) return S().transportAddUnit(unitName, vehicle);
  // The name is not compared with transportEntry, so a unit can be added without having been
  // picked first.
  if (!gHeadless.transportMenuShown || unitName == nullptr) return false;
  (vehicle ? gHeadless.transportVehicles : gHeadless.transportPersons).emplace_back(unitName);
  Log(vehicle ? "TransevacMenu.AddVehicle" : "TransevacMenu.AddPersonnel");
  return true;
}

bool TransportRemoveUnit(const char* unitName, bool vehicle) {
  if (S().transportRemoveUnit != nullptr) return S().transportRemoveUnit(unitName, vehicle);
  if (!gHeadless.transportMenuShown || unitName == nullptr) return false;
  auto& units = vehicle ? gHeadless.transportVehicles : gHeadless.transportPersons;
  const auto found = std::find(units.rbegin(), units.rend(), std::string(unitName));
  if (found == units.rend()) return false;
  // As in RemoveCrewMember, the entry added last is taken out, and next() corrects the offset of
  // base().
  units.erase(std::next(found).base());
  Log(vehicle ? "TransevacMenu.RemoveVehicle" : "TransevacMenu.RemovePersonnel");
  return true;
}

void TransportConfirm() {
  if (S().transportConfirm != nullptr) return S().transportConfirm();
  if (!gHeadless.transportMenuShown) return;
  ++gHeadless.transportSent;
  // With the menu hidden, a repeated confirm is ignored and transportSent counts a squad once. The
  // two unit lists are not emptied, so they can be read afterwards and carry over to the next
  // opening.
  gHeadless.transportMenuShown = false;
  Log("TransevacMenu.Confirm");
}

}  // namespace controlscreens
