#pragma once
#include "baselib/strings/blwstring.h"

// The in-game windows by their classes (null while a window does not exist) and the few
// operations one window asks of another.
class CVi3Actions;
class CVi3BaseWindow;
class CVi3ChatWindow;
class CVi3MPAlarm;
class CVi3BriefingMap;
class CVi3Quests;
class CVi3GameSpeedWindow;
class CVi3HelptextWindow;
class CVi3MessageTicker;
class CVi3Objectives;
class CVi3Navigator;
class CVi3PausePage;
class CVi3PopUpMenu;
class CVi3Supervisor;
class CVi3TipsScroller;
class CVi3TransevacMenu;
class CVi3VehicleBrowser;
class CVi3VehicleInfo;
class UnitPortraits;
class UIVi3Page;
namespace VI3Interface {
class Radar;
}

namespace ingame {

UIVi3Page* Page();
CVi3PopUpMenu* PopupMenu();
CVi3Navigator* Navigator();
CVi3Actions* CommandPanel();
CVi3PausePage* PausePage();
CVi3ChatWindow* ChatWindow();
CVi3MPAlarm* MPAlarm();
VI3Interface::Radar* Radar();
CVi3GameSpeedWindow* GameSpeedWindow();
CVi3HelptextWindow* HelptextWindow();
CVi3Supervisor* Supervisor();
CVi3BaseWindow* BaseWindow();
CVi3VehicleInfo* VehicleInfo();
CVi3TransevacMenu* TransevacMenu();
// Opens the TransEvac menu set up for the campaign mission; a line in the log without one.
void OpenTransevacMenu(int mission);
// The four browsers in the front controller's order: Ambulance, Fire Dept, Police, THW.
CVi3VehicleBrowser* VehicleBrowser(int slot);
// The browser of a department name (any case), or null.
CVi3VehicleBrowser* FindVehicleBrowser(const BLWString& department);
// The portrait table of the info bar, read with the in-game interface.
UnitPortraits* Portraits();
// The ticker and the objectives are plain objects of the in-game interface.
CVi3MessageTicker* MessageTicker();
CVi3Objectives* Objectives();
CVi3TipsScroller* TipsScroller();
CVi3BriefingMap* BriefingMap();
CVi3Quests* Quests();
void CreatePlainWindows();
void DestroyPlainWindows();

// The game-speed window refreshes (and with it the navigator's speed buttons).
void RefreshGameSpeedWindow();
// The supervisor window's video pauses or resumes while the window is visible.
void SetSupervisorPaused(bool paused);
// The radar's map button is usable in tutorial mode.
void UnlockRadarMapButton();
// Whether the local player may order now (no alarm pending, or he holds the alarm turn). The game
// keeps no alarm turn yet: the answer is true unless a test puts its own question in.
bool MayLocalPlayerOrder();
void SetMayOrderQuery(bool (*query)());

}  // namespace ingame
