#pragma once
// The game screens' services that the player's keys and clicks call: the menus the menu key
// closes or opens, the navigator's department lists and pause, the base window's pages, the
// crew window's pause hold, the context menu and the chat line. Installed by the program's
// start-up beside the ScreenServices; an empty entry acts as a headless screen: it keeps what
// callers read back (ControlHeadless) and logs one line naming the call while s_debug is set.
#include <string>
#include <vector>

class Archive;

struct ControlScreenServices {
  // The notice box is visible.
  bool (*isNoticeShown)() = nullptr;
  // The menu key while the notice box is visible: a notice that ends the program ends it;
  // any other stays.
  void (*noticeEscape)() = nullptr;
  // The first open window of the menu key's list (options, modification menu, the two free-play
  // menus, credits, campaign menu, load and save menu, matchmaking, create server, lobby)
  // closes; false when none was open.
  bool (*closeFirstOpenMenu)() = nullptr;
  bool (*isTransportMenuShown)() = nullptr;
  // The transport menu puts the squad of the campaign mission together; it starts the mission.
  void (*openTransportMenu)(int mission) = nullptr;
  // The radar's stored camera positions (slots 0 to 2): store the view, fly back to it, forget
  // it; false for a slot out of range, and to recall or forget a slot that holds none.
  bool (*storeCameraSlot)(int slot) = nullptr;
  bool (*recallCameraSlot)(int slot) = nullptr;
  bool (*deleteCameraSlot)(int slot) = nullptr;
  // The crew window (the vehicle info where an order is put together): shown; a personnel unit
  // of the order picked (its button blinks), added to the crew, taken out of it; the order
  // placed as OK (without target) or target OK (with one) places it, the window hidden.
  bool (*isCrewWindowShown)() = nullptr;
  bool (*selectCrewMember)(const char* unitName) = nullptr;
  bool (*addCrewMember)(const char* unitName) = nullptr;
  bool (*removeCrewMember)(const char* unitName) = nullptr;
  bool (*placeCrewOrders)(bool withTarget) = nullptr;
  // The department's order list (0 fire, 1 police, 2 ambulance, 3 technical), when shown, picks
  // the unit's entry and opens its crew window; false otherwise.
  bool (*selectOrderListUnit)(int department, const char* unitName) = nullptr;
  // The navigator's in-game main menu.
  void (*openIngameMainMenu)() = nullptr;
  // The free-play quit window: shown, closed, opened; a free-play result window is shown.
  bool (*isFreeplayQuitShown)() = nullptr;
  void (*closeFreeplayQuit)() = nullptr;
  void (*openFreeplayQuit)() = nullptr;
  bool (*isFreeplayResultShown)() = nullptr;
  // The navigator opens the department's list (0 fire, 1 police, 2 ambulance, 3 technical).
  void (*openDepartmentList)(int department) = nullptr;
  // The navigator's pause: the game paused, the pause page shown, the supervisor paused.
  void (*navigatorPause)() = nullptr;
  // The crew window holds the pause; it refuses the cancel of a target selection.
  bool (*crewHoldsPause)() = nullptr;
  bool (*crewRefusesCancel)() = nullptr;
  // The base window: exists, shows the page, closes; the page it shows (-1 closed).
  bool (*baseWindowExists)() = nullptr;
  int (*baseWindowPage)() = nullptr;
  void (*showBaseWindowPage)(int page) = nullptr;
  void (*closeBaseWindow)() = nullptr;
  // The interface is in its tutorial mode; the objectives window is locked there.
  bool (*isTutorialMode)() = nullptr;
  bool (*objectivesLocked)() = nullptr;
  // The context menu: open, the virtual-screen point inside it, closed unless forced open.
  bool (*isContextMenuOpen)() = nullptr;
  bool (*contextMenuContains)(float x, float y) = nullptr;
  void (*closeContextMenu)() = nullptr;
  // The chat window's input line woken, focused and shown.
  void (*openChatInput)() = nullptr;
  // The save blocks of the in-game windows (0 objectives, 1 base window, 2 message ticker,
  // 3 info bar, 4 navigator, 5 radar); without an entry a window keeps nothing.
  bool (*writeWindowBlock)(int window, Archive& archive) = nullptr;
  bool (*readWindowBlock)(int window, Archive& archive) = nullptr;
  // The transport menu, for the voice sentences: its department (0 fire, 1 police, 2 ambulance,
  // 3 technical) switched; a unit's entry picked (false when the menu offers none of that name);
  // a vehicle or person of the unit added to the squad or the last one taken out of it; the
  // squad sent.
  void (*transportSelectDepartment)(int department) = nullptr;
  bool (*transportSelectEntry)(const char* unitName) = nullptr;
  bool (*transportAddUnit)(const char* unitName, bool vehicle) = nullptr;
  bool (*transportRemoveUnit)(const char* unitName, bool vehicle) = nullptr;
  void (*transportConfirm)() = nullptr;
};

// What the headless screens keep: tests set the answers and read the calls back.
struct ControlHeadless {
  bool noticeShown = false;
  int openMenus = 0;  // closed one by one by the menu key
  bool transportMenuShown = false;
  int transportMenuMission = -1;
  int ingameMainMenuOpened = 0;
  bool freeplayQuitShown = false;
  bool freeplayResultShown = false;
  int departmentListOpened = -1;
  int navigatorPauses = 0;
  bool crewHoldsPause = false;
  bool crewRefusesCancel = false;
  bool baseWindowExists = true;
  int baseWindowPage = -1;
  bool tutorialMode = false;
  bool objectivesLocked = false;
  bool contextMenuOpen = false;
  int contextMenuCloses = 0;
  int chatOpened = 0;
  bool cameraSlots[3] = {};
  int cameraRecalled = -1;
  bool crewWindowShown = false;
  std::string crewSelected;
  std::vector<std::string> crew;
  int crewOrdersPlaced = 0;  // 1 without target, 2 with one
  int orderListShown = -1;   // the department whose order list is up
  std::string orderListSelected;
  int transportDepartment = -1;
  std::string transportEntry;
  std::vector<std::string> transportVehicles, transportPersons;
  int transportSent = 0;
};

void SetControlScreenServices(const ControlScreenServices& services);
const ControlScreenServices& GetControlScreenServices();

namespace controlscreens {

ControlHeadless& Headless();
void ResetHeadless();

bool IsNoticeShown();
void NoticeEscape();
bool CloseFirstOpenMenu();
bool IsTransportMenuShown();
void OpenTransportMenu(int mission);
bool StoreCameraSlot(int slot);
bool RecallCameraSlot(int slot);
bool DeleteCameraSlot(int slot);
bool IsCrewWindowShown();
bool SelectCrewMember(const char* unitName);
bool AddCrewMember(const char* unitName);
bool RemoveCrewMember(const char* unitName);
bool PlaceCrewOrders(bool withTarget);
bool SelectOrderListUnit(int department, const char* unitName);
void OpenIngameMainMenu();
bool IsFreeplayQuitShown();
void CloseFreeplayQuit();
void OpenFreeplayQuit();
bool IsFreeplayResultShown();
void OpenDepartmentList(int department);
void NavigatorPause();
bool CrewHoldsPause();
bool CrewRefusesCancel();
bool BaseWindowExists();
int BaseWindowPage();
void ShowBaseWindowPage(int page);
void CloseBaseWindow();
bool IsTutorialMode();
bool ObjectivesLocked();
bool IsContextMenuOpen();
bool ContextMenuContains(float x, float y);
void CloseContextMenu();
void OpenChatInput();
void TransportSelectDepartment(int department);
bool TransportSelectEntry(const char* unitName);
bool TransportAddUnit(const char* unitName, bool vehicle);
bool TransportRemoveUnit(const char* unitName, bool vehicle);
void TransportConfirm();

}  // namespace controlscreens
