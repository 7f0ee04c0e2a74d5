/*
 * Gives typed access to the in-game windows, which come from two sources. Most accessors read an
 * entry of GetIngameWindows() at the moment of the call and cast it with dynamic_cast, so an empty
 * entry or an object of another class comes back as null. The ticker, objectives, portraits, tips,
 * briefing map and quests are instead owned by the pointers in this file and live from
 * CreatePlainWindows to DestroyPlainWindows. The window operations fetch what they need through
 * these accessors and skip their work when it is absent.
 */
#include "Gui/ingamewindows.h"

#include "Gui/cvi3chatwindow.h"
#include "Gui/cvi3mpalarm.h"

#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3quests.h"
#include "Gui/cvi3gamespeedwindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/cvi3tipsscroller.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/nocase.h"
#include "Gui/unitportraits.h"
#include "Gui/frontcontroller.h"
#include "Gui/radar.h"
#include "Gui/uivi3page.h"
#include "baselib/console/console.h"
#include "ui/uigeneralbutton.h"

namespace ingame {

namespace {
// While this is null, MayLocalPlayerOrder answers true.
bool (*sMayOrder)() = nullptr;
// The pointers from here to sQuests own their objects. DestroyPlainWindows makes the pointers
// handed out earlier invalid, so callers should ask again instead of keeping one.
CVi3MessageTicker* sTicker = nullptr;
CVi3Objectives* sObjectives = nullptr;
UnitPortraits* sPortraits = nullptr;
CVi3TipsScroller* sTips = nullptr;
CVi3BriefingMap* sBriefingMap = nullptr;
CVi3Quests* sQuests = nullptr;
}  // namespace

UnitPortraits* Portraits() { return sPortraits; }

CVi3TransevacMenu* TransevacMenu() { return dynamic_cast<CVi3TransevacMenu*>(GetIngameWindows().transevac); }
void OpenTransevacMenu(int mission) {
  CVi3TransevacMenu* menu = TransevacMenu();
  // Without the menu the request ends here with the log line; it is not kept for later.
  if (menu == nullptr) {
    LogPrintf("?No TransEvac menu for mission %d", mission);
    return;
  }
  menu->ShowForMission(mission);
  menu->Setup(mission);
}

CVi3VehicleInfo* VehicleInfo() { return dynamic_cast<CVi3VehicleInfo*>(GetIngameWindows().vehicleInfo); }

CVi3VehicleBrowser* VehicleBrowser(int slot) {
  // The range check must stand before the array access. Slots 0 to 3 are valid, while -1 or 4
  // gives null.
  if (slot < 0 || slot >= 4) return nullptr;
  return dynamic_cast<CVi3VehicleBrowser*>(GetIngameWindows().vehicleBrowsers[slot]);
}

CVi3VehicleBrowser* FindVehicleBrowser(const BLWString& department) {
  // Missing browsers are skipped, and the lowest matching slot wins.
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = VehicleBrowser(slot))
      if (SameNameNoCase(browser->GetDepartment(), department)) return browser;
  return nullptr;
}

CVi3MessageTicker* MessageTicker() { return sTicker; }
CVi3Objectives* Objectives() { return sObjectives; }
CVi3TipsScroller* TipsScroller() { return sTips; }
CVi3BriefingMap* BriefingMap() { return sBriefingMap; }
CVi3Quests* Quests() { return sQuests; }

// The base window should be in place before this call: the objects are bound to whatever
// BaseWindow() returns now, and nothing here binds them again later.
void CreatePlainWindows() {
  // A second call replaces the former set instead of leaking it.
  DestroyPlainWindows();
  sTicker = new CVi3MessageTicker();
  sObjectives = new CVi3Objectives();
  sPortraits = new UnitPortraits();
  sPortraits->LoadPortraits();
  // Both work in the base window's elements.
  CVi3BaseWindow* base = BaseWindow();
  sObjectives->Setup(base);
  sTicker->BindTo(base);
  sTips = new CVi3TipsScroller();
  sTips->Bind(base);
  sBriefingMap = new CVi3BriefingMap();
  sBriefingMap->Bind(base);
  sQuests = new CVi3Quests();
  sQuests->Init(base);
}

// Deleting null does nothing and each pointer is reset, so this may run twice, or before the first
// CreatePlainWindows.
void DestroyPlainWindows() {
  delete sTicker;
  sTicker = nullptr;
  delete sObjectives;
  sObjectives = nullptr;
  delete sPortraits;
  sPortraits = nullptr;
  delete sTips;
  sTips = nullptr;
  delete sBriefingMap;
  sBriefingMap = nullptr;
  delete sQuests;
  sQuests = nullptr;
}

UIVi3Page* Page() { return dynamic_cast<UIVi3Page*>(GetIngameWindows().page); }
CVi3PopUpMenu* PopupMenu() { return dynamic_cast<CVi3PopUpMenu*>(GetIngameWindows().popupMenu); }
CVi3Navigator* Navigator() { return dynamic_cast<CVi3Navigator*>(GetIngameWindows().navigator); }
CVi3Actions* CommandPanel() { return dynamic_cast<CVi3Actions*>(GetIngameWindows().commandPanel); }
CVi3PausePage* PausePage() { return dynamic_cast<CVi3PausePage*>(GetIngameWindows().pausePage); }
CVi3MPAlarm* MPAlarm() { return dynamic_cast<CVi3MPAlarm*>(GetIngameWindows().multiplayerAlarm); }
CVi3ChatWindow* ChatWindow() { return dynamic_cast<CVi3ChatWindow*>(GetIngameWindows().chatWindow); }
CVi3GameSpeedWindow* GameSpeedWindow() { return dynamic_cast<CVi3GameSpeedWindow*>(GetIngameWindows().gameSpeed); }
CVi3HelptextWindow* HelptextWindow() { return dynamic_cast<CVi3HelptextWindow*>(GetIngameWindows().helpText); }
CVi3Supervisor* Supervisor() { return dynamic_cast<CVi3Supervisor*>(GetIngameWindows().supervisor); }
CVi3BaseWindow* BaseWindow() { return dynamic_cast<CVi3BaseWindow*>(GetIngameWindows().baseWindow); }
VI3Interface::Radar* Radar() { return dynamic_cast<VI3Interface::Radar*>(GetIngameWindows().radar); }

void RefreshGameSpeedWindow() {
  // The navigator is refreshed directly only when there is no game-speed window.
  if (CVi3GameSpeedWindow* speed = GameSpeedWindow()) speed->Refresh();
  else if (CVi3Navigator* navigator = Navigator()) navigator->RefreshSpeedButtons();
}

void SetSupervisorPaused(bool paused) {
  CVi3Supervisor* supervisor = Supervisor();
  // A request made while the window is hidden is dropped, not remembered for its next showing.
  if (supervisor == nullptr || !supervisor->IsVisible()) return;
  if (paused) supervisor->PauseVideo();
  else supervisor->ResumeVideo();
}

void UnlockRadarMapButton() {
  // GetMapButton returns a plain element, so the cast is needed to reach the tutorial switch; null
  // at either step ends the work.
  if (VI3Interface::Radar* radar = Radar())
    if (UIGeneralButton* button = dynamic_cast<UIGeneralButton*>(radar->GetMapButton())) button->SetTutorialEnabled(true);
}

bool MayLocalPlayerOrder() { return sMayOrder != nullptr ? sMayOrder() : true; }
// Passing null brings back the default answer of true.
void SetMayOrderQuery(bool (*query)()) { sMayOrder = query; }

}  // namespace ingame
