/*
 * Gives the holder of a ControlScreenServices table access to the menus and in-game windows
 * through plain functions. FillControlScreenServices stores the function pointers, and each
 * function looks its window up again when called, so no window pointer is kept here. If an in-game
 * window is missing, questions answer false or -1 and actions do nothing, while writing or reading
 * its saved block counts as a success. The transport functions go further and treat a hidden menu
 * like a missing one.
 */
#include "Gui/controlscreenservices.h"

#include "Game/controlscreens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/radar.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "baselib/streams/archive.h"
#include "ui/uicontainer.h"
#include "ui/uimanager.h"
#include "world/blockreader.h"

namespace {

// Open and not put to sleep.
bool IsUp(const UIDialog* dialog) { return dialog != nullptr && dialog->IsOpen() && !dialog->IsSleeping(); }

// A notice that is open but asleep counts as not shown.
bool IsNoticeShown() { return IsUp(&GetMainMenuNotice()); }

void NoticeEscape() {
  // Only a notice that is up and marked as ending the program asks for the quit. For other notices
  // nothing happens here, not even closing them.
  if (IsUp(&GetMainMenuNotice()) && GetMainMenuNotice().EndsProgram()) BLRequestQuit();
}

// Closes at most one screen per call, the first open one in the order of MenuKeyScreens. The
// answer tells the caller whether there was anything to close.
bool CloseFirstOpenMenu() {
  for (UITransitionDialog* screen : MenuKeyScreens())
    if (screen->IsOpen()) {
      screen->CloseWindow();
      return true;
    }
  // The lobby last: the menu key leaves it.
  if (GetLobby().IsOpen()) {
    GetLobby().Leave();
    return true;
  }
  return false;
}

bool IsTransportMenuShown() {
  CVi3TransevacMenu* menu = ingame::TransevacMenu();
  return menu != nullptr && menu->IsVisible();
}

void OpenTransportMenu(int mission) { ingame::OpenTransevacMenu(mission); }

// False stands both for a missing radar and for a request the radar turned down; the caller cannot
// tell them apart. Recalling and deleting a slot work the same way.
bool StoreCameraSlot(int slot) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar != nullptr && radar->StorePosition(slot);
}

bool RecallCameraSlot(int slot) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar != nullptr && radar->RecallPosition(slot);
}

bool DeleteCameraSlot(int slot) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar != nullptr && radar->ClearPosition(slot);
}

bool IsCrewWindowShown() {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  return info != nullptr && info->IsVisible();
}

bool SelectCrewMember(const char* unitName) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  // A null name becomes an empty one before the conversion, so the window is asked about an empty
  // name instead of the call stopping early. Adding and removing do the same.
  const BLWString name = BLString(unitName != nullptr ? unitName : "").ToWide();
  if (info == nullptr || !info->IsCrewOffered(name)) return false;
  // Selecting only blinks the button of a crew member on offer; the adding is left to
  // AddCrewMember.
  info->BlinkCrewButton(name, true);
  return true;
}

bool AddCrewMember(const char* unitName) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  const BLWString name = BLString(unitName != nullptr ? unitName : "").ToWide();
  // The member is added first, and the button blinks only if that worked, with the flag opposite
  // to the one used for selecting.
  if (info == nullptr || !info->AddCrewByName(name)) return false;
  info->BlinkCrewButton(name, false);
  return true;
}

bool RemoveCrewMember(const char* unitName) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  return info != nullptr && info->RemoveCrewByName(BLString(unitName != nullptr ? unitName : "").ToWide());
}

bool PlaceCrewOrders(bool withTarget) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  // The window must also be visible here, while adding and removing crew only need it to exist.
  // Without that test, orders could be placed from a hidden window.
  return info != nullptr && info->IsVisible() && info->PlaceOrders(withTarget);
}

bool SelectOrderListUnit(int department, const char* unitName) {
  CVi3VehicleBrowser* browser = ingame::VehicleBrowser(department);
  // The null test stands before the conversion and the && order keeps it there, so a null name
  // ends as false and never reaches BLString.
  return browser != nullptr && browser->IsVisible() && unitName != nullptr &&
         browser->SelectUnit(BLString(unitName).ToWide());
}

void OpenIngameMainMenu() {
  // This calls the navigator's toggle, so the state of the menu beforehand matters to the outcome.
  // OpenDepartmentList works the same way.
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->ToggleMainMenu();
}

void OpenDepartmentList(int department) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->ToggleDepartment(department);
}

void NavigatorPause() {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->PauseGame();
}

bool BaseWindowExists() { return ingame::BaseWindow() != nullptr; }

// The page shown, -1 while the window is not open.
int BaseWindowPage() {
  CVi3BaseWindow* base = ingame::BaseWindow();
  // Any state other than kOpen gives -1, even if the window exists. Callers who only need to know
  // that it exists use BaseWindowExists.
  if (base == nullptr || base->GetState() != CVi3BaseWindow::kOpen) return -1;
  return base->GetPage();
}

void ShowBaseWindowPage(int page) {
  // The test relies on the order of the page enum: kMap has to stay the lowest page and kScores
  // the highest. A page outside that range is ignored and the window is left as it is.
  if (page < CVi3BaseWindow::kMap || page > CVi3BaseWindow::kScores) return;
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->ShowPage(page);
}

void CloseBaseWindow() {
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->Collapse(false);
}

// The crew window paused the game and is up: the keys that pause or switch lists wait for it.
bool CrewHoldsPauseNow() {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  return info != nullptr && info->IsHoldingPause();
}

// Without the objectives there is nothing to lock.
bool ObjectivesLockedNow() {
  CVi3Objectives* objectives = ingame::Objectives();
  return objectives != nullptr && !objectives->IsTutorialUsable();
}

bool IsTutorialMode() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr && manager->IsTutorialMode();
}

bool IsContextMenuOpen() {
  CVi3PopUpMenu* menu = ingame::PopupMenu();
  return menu != nullptr && menu->IsMenuOpen();
}

bool ContextMenuContains(float x, float y) {
  CVi3PopUpMenu* menu = ingame::PopupMenu();
  // Pick works with the parent's screen transform, so a menu without a parent cannot be tested and
  // counts as not hit.
  if (menu == nullptr || !menu->IsMenuOpen() || menu->GetParent() == nullptr) return false;
  UITransform parent;
  menu->GetParent()->GetScreenTransform(parent);
  // Pick wants a place for the element it finds; here only the yes or no matters and the element
  // is dropped.
  UIElement* hit = nullptr;
  return menu->Pick(x, y, parent, &hit);
}

void CloseContextMenu() {
  if (CVi3PopUpMenu* menu = ingame::PopupMenu(); menu != nullptr && menu->IsMenuOpen()) menu->Close();
}

// The cast gives null for an empty pointer as well as for an object of another type, so the
// callers see both as a missing info bar.
UITransitionDialog* InfoBar() { return dynamic_cast<UITransitionDialog*>(GetIngameWindows().infoBar); }

// A window that does not exist writes nothing; its block is skipped when the game is read.
bool WriteWindowBlock(int window, Archive& archive) {
  // The window numbers must mean the same here and in ReadWindowBlock, or a block would be handed
  // to the wrong window on loading. The objectives and the radar report their own success; the
  // other four count as written once called.
  switch (window) {
    case 0:
      if (CVi3Objectives* objectives = ingame::Objectives()) return objectives->Write(archive);
      return true;
    case 1:
      if (CVi3BaseWindow* base = ingame::BaseWindow()) base->WriteState(archive);
      return true;
    case 2:
      if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->SaveState(archive);
      return true;
    case 3:
      if (UITransitionDialog* info = InfoBar()) info->WriteVisibility(archive);
      return true;
    case 4:
      if (CVi3Navigator* navigator = ingame::Navigator()) navigator->WriteVisibility(archive);
      return true;
    case 5:
      if (VI3Interface::Radar* radar = ingame::Radar()) return radar->SerializeTo(archive);
      return true;
    default:
      // An unknown number is an error, unlike a known window that happens not to exist, which
      // answers true.
      return false;
  }
}

// The shown flag of a window that keeps only that.
bool ReadVisibility(UITransitionDialog* window, Archive& archive, const char* name) {
  ArchiveBlockReader in(archive, name);
  bool visible = false;
  // The window is touched only after the flag has been read; if reading fails it keeps its present
  // state and the caller gets false.
  if (!in.Bool(visible, "the shown flag")) return false;
  if (visible)
    window->FinishShow();
  else
    window->FinishHide();
  return true;
}

// The info bar and the navigator store nothing but their visibility and share ReadVisibility,
// while the other four windows read back their own format. A window that does not exist answers
// true and leaves the archive position where it was.
bool ReadWindowBlock(int window, Archive& archive) {
  switch (window) {
    case 0:
      if (CVi3Objectives* objectives = ingame::Objectives()) return objectives->Read(archive);
      return true;
    case 1:
      if (CVi3BaseWindow* base = ingame::BaseWindow()) return base->ReadState(archive);
      return true;
    case 2:
      if (CVi3MessageTicker* ticker = ingame::MessageTicker()) return ticker->LoadState(archive);
      return true;
    case 3:
      if (UITransitionDialog* info = InfoBar()) return ReadVisibility(info, archive, "the info bar");
      return true;
    case 4:
      if (CVi3Navigator* navigator = ingame::Navigator()) return ReadVisibility(navigator, archive, "the navigator");
      return true;
    case 5:
      if (VI3Interface::Radar* radar = ingame::Radar()) return radar->SerializeFrom(archive);
      return true;
    default:
      return false;
  }
}

// The transport menu's side of the voice sentences.
CVi3TransevacMenu* ShownTransportMenu() {
  // The transport functions below get the menu through this one, so a voice sentence cannot change
  // a squad in a menu that is not on the screen.
  CVi3TransevacMenu* menu = ingame::TransevacMenu();
  return menu != nullptr && menu->IsVisible() ? menu : nullptr;
}

void TransportSelectDepartment(int department) {
  // The order follows the department numbers of VoiceTokenQueue::VehicleDepartment, from 0 for
  // fire to 3 for technical. Its -1 for an unknown vehicle fails the range test below and selects
  // nothing.
  static const char16_t* const kNames[4] = {u"Fire Dept", u"Police", u"Ambulance", u"THW"};
  CVi3TransevacMenu* menu = ShownTransportMenu();
  if (menu != nullptr && department >= 0 && department < 4) menu->SelectDepartment(BLWString(kNames[department]));
}

bool TransportSelectEntry(const char* unitName) {
  CVi3TransevacMenu* menu = ShownTransportMenu();
  // Only asks whether the menu lists the unit; the choice itself is made by TransportAddUnit.
  return menu != nullptr && unitName != nullptr && menu->IsUnitInMenu(BLString(unitName).ToWide());
}

bool TransportAddUnit(const char* unitName, bool vehicle) {
  CVi3TransevacMenu* menu = ShownTransportMenu();
  if (menu == nullptr || unitName == nullptr) return false;
  const BLWString name = BLString(unitName).ToWide();
  // The flag picks the list: vehicles and persons are added through separate calls, and the menu's
  // answer goes back unchanged.
  return vehicle ? menu->AddVehicleByName(name) : menu->AddPersonByName(name);
}

// The last chosen unit of the name leaves the squad.
bool TransportRemoveUnit(const char* unitName, bool vehicle) {
  CVi3TransevacMenu* menu = ShownTransportMenu();
  if (menu == nullptr || unitName == nullptr) return false;
  const BLWString name = BLString(unitName).ToWide();
  // Counting down finds the latest choice first: with RTW, NEF, RTW chosen, removing "RTW" takes
  // index 2 and keeps index 0. An empty list starts at -1 and the loop does not run.
  for (int i = (vehicle ? menu->GetVehicleCount() : menu->GetPersonCount()) - 1; i >= 0; --i) {
    const TransevacChoice* choice = vehicle ? menu->GetChosenVehicle(i) : menu->GetChosenPerson(i);
    // Names are compared without regard to case, and an empty choice is passed over.
    if (choice == nullptr || !SameNameNoCase(choice->unitName, name)) continue;
    if (vehicle)
      menu->RemoveVehicle(i);
    else
      menu->RemovePerson(i);
    // Returning right after the removal takes away one unit per call and keeps the loop from going
    // on with indices of a list that has just changed.
    return true;
  }
  return false;
}

void TransportConfirm() {
  if (CVi3TransevacMenu* menu = ShownTransportMenu()) menu->Send();
}

}  // namespace

// The order decides which screen CloseFirstOpenMenu closes when several are open. Screens that do
// not exist are left out, so callers need no null test. The list is built anew on each call and
// only points to the screens; it does not own them.
std::vector<UITransitionDialog*> MenuKeyScreens() {
  // Options, modifications, free play, credits, campaign, load and save, matchmaking, create server.
  static const MainMenuScreenId kOrder[] = {MainMenuScreenId::kOptions,     MainMenuScreenId::kMods,
                                            MainMenuScreenId::kFreeplay,    MainMenuScreenId::kCredits,
                                            MainMenuScreenId::kCampaign,    MainMenuScreenId::kLoadSave,
                                            MainMenuScreenId::kMatchmaking, MainMenuScreenId::kCreateServer};
  std::vector<UITransitionDialog*> screens;
  for (MainMenuScreenId id : kOrder)
    if (UITransitionDialog* screen = MainMenuScreen(id)) screens.push_back(screen);
  return screens;
}

// Sets one pointer per service and leaves other members of the table untouched, so a new service
// needs its own line here. The functions can be stored before the in-game windows exist, because
// the windows are looked up only when a service is called.
void FillControlScreenServices(ControlScreenServices& services) {
  services.isNoticeShown = IsNoticeShown;
  services.noticeEscape = NoticeEscape;
  services.closeFirstOpenMenu = CloseFirstOpenMenu;
  services.isTransportMenuShown = IsTransportMenuShown;
  services.openTransportMenu = OpenTransportMenu;
  services.storeCameraSlot = StoreCameraSlot;
  services.recallCameraSlot = RecallCameraSlot;
  services.deleteCameraSlot = DeleteCameraSlot;
  services.isCrewWindowShown = IsCrewWindowShown;
  services.selectCrewMember = SelectCrewMember;
  services.addCrewMember = AddCrewMember;
  services.removeCrewMember = RemoveCrewMember;
  services.placeCrewOrders = PlaceCrewOrders;
  services.selectOrderListUnit = SelectOrderListUnit;
  services.openIngameMainMenu = OpenIngameMainMenu;
  services.openDepartmentList = OpenDepartmentList;
  services.navigatorPause = NavigatorPause;
  services.baseWindowExists = BaseWindowExists;
  services.baseWindowPage = BaseWindowPage;
  services.showBaseWindowPage = ShowBaseWindowPage;
  services.closeBaseWindow = CloseBaseWindow;
  services.isTutorialMode = IsTutorialMode;
  services.crewHoldsPause = CrewHoldsPauseNow;
  services.objectivesLocked = ObjectivesLockedNow;
  services.isContextMenuOpen = IsContextMenuOpen;
  services.contextMenuContains = ContextMenuContains;
  services.closeContextMenu = CloseContextMenu;
  // Writing and reading belong together: both take the same window numbers, 0 to 5, and must be
  // replaced or extended as a pair.
  services.writeWindowBlock = WriteWindowBlock;
  services.readWindowBlock = ReadWindowBlock;
  services.transportSelectDepartment = TransportSelectDepartment;
  services.transportSelectEntry = TransportSelectEntry;
  services.transportAddUnit = TransportAddUnit;
  services.transportRemoveUnit = TransportRemoveUnit;
  services.transportConfirm = TransportConfirm;
}
