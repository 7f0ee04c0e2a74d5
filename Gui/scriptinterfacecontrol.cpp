/*
 * Turns operation and query names from the scripts into calls on the in-game windows by way of two
 * tables of names and small functions. InterfaceControl tells the headless side first and then
 * runs the matching row; InterfaceQuery asks the table first and the headless side only when no
 * row has the name. The rows look their window up anew on each call, and where they get a null
 * pointer they do nothing or answer 0. Between calls only the instruction's y and the setting held
 * back by the tutorial mode are remembered here.
 */
#include "Gui/scriptinterfacecontrol.h"

#include <cstring>

#include "Game/interfacecontrol.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/strings/blstring.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"

namespace scriptcontrol {

namespace {

// The instruction's y for its next show.
float sInstructionY = -1.0f;
// ui_showvehicleaddinfo while the tutorial mode holds it off.
bool sTutorialHoldsAddInfo = false;
// The player's setting as it was when the tutorial mode came on; it has a meaning only while
// sTutorialHoldsAddInfo is true.
bool sAddInfoBeforeTutorial = false;

// A null name becomes an empty text, so the rows that use this can be called without a name.
BLWString ScriptControlName(const char* name) { return BLString(name != nullptr ? name : "").ToWide(); }

// No count of locks is kept: the last call decides, whether it came from the ObjectivesWindow
// operation, the overlay or a tutorial message.
void ScriptControlObjectivesUsable(bool usable) {
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->SetTutorialUsable(usable);
}

// The info bar is held under a more general type. The cast gives null for a missing bar and for a
// window of another type, and the callers test for that.
CVi3Infos* InfoBar() { return dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar); }
// The browsers are looked up by their vehicle group's name at each use; no pointer is kept that
// could outlive a window.
CVi3VehicleBrowser* FireDepartmentBrowser() { return ingame::FindVehicleBrowser(BLWString(u"Fire Dept")); }
CVi3VehicleBrowser* AmbulanceBrowser() { return ingame::FindVehicleBrowser(BLWString(u"Ambulance")); }

// What the player sees of a window: open, awake and (for a sliding one) slid in.
bool ScriptControlShown(const UITransitionDialog* window) {
  // The sleep test comes on top of the other two because a window can be put to sleep by a script
  // while it is still open.
  return window != nullptr && window->IsOpen() && !window->IsSleeping() && window->IsVisible();
}

// Takes the plain element, so that one function serves the radar, navigator, info bar and command
// panel without a cast to their own types.
void ScriptControlSleep(UIElement* window, bool sleep) {
  if (window == nullptr) return;
  if (sleep)
    window->Hide();
  else
    window->Show();
}

// Opens a window that is awake and slid out, with its open and close buttons.
template <class Window>
void ScriptControlOpen(Window* window, void (Window::*toggle)()) {
  // The toggle works both ways, so it may run only on a window that is slid out: a second Open in
  // a row would otherwise close it again. A sleeping window is left alone, so a script has to send
  // WakeUp before Open.
  if (window != nullptr && !window->IsSleeping() && !window->IsVisible()) (window->*toggle)();
}

// The button is tested here and not in the rows, which only make sure of the window they get it
// from. Any value other than 0 turns the blinking on.
void ScriptControlBlink(UIGeneralButton* button, int value) {
  if (button != nullptr) button->SetBlinking(value != 0, true);
}

// Switches the tutorial mode on or off. Both may be asked for repeatedly: a second "on" keeps the
// setting saved by the first, and an "off" without an "on" leaves the setting untouched but still
// does the other steps.
void ScriptControlTutorialMode(bool on) {
  if (on) {
    PrepareIngameGuiForTutorial();
    // Saved only on the first "on". If the setting was true, the first call saves true and writes
    // false; a second call that saved again would save that false, and the later "off" would lose
    // the player's choice.
    if (!sTutorialHoldsAddInfo) sAddInfoBeforeTutorial = cvar::ui_showvehicleaddinfo().GetBool();
    sTutorialHoldsAddInfo = true;
    cvar::ui_showvehicleaddinfo().SetBool(false);
    return;
  }
  if (UIManager* manager = UIManager::GetExisting()) manager->DisableTutorialMode();
  // The radar is woken whatever its state before the tutorial was; a script that wants it asleep
  // has to send Radar.Sleep again.
  ScriptControlSleep(GetIngameWindows().radar, false);
  // Written back only while the hold is in force, so that a stale saved value does not replace a
  // setting changed since.
  if (sTutorialHoldsAddInfo) cvar::ui_showvehicleaddinfo().SetBool(sAddInfoBeforeTutorial);
  sTutorialHoldsAddInfo = false;
  // An instruction still showing belongs to the tutorial and goes with it. The y set for the next
  // one is not reset here.
  tutorialwindows::Instruction().Close();
}

// One row of the operation table. The functions capture nothing, so they fit a plain function
// pointer, and all share one signature: a row leaves the argument it has no use for unnamed. The
// search stops at the first match, so an operation name should occur once.
struct ScriptOperation {
  const char* operation;
  void (*act)(const char* name, int value);
};

// Every operation the script interface names and the window it acts on.
const ScriptOperation kScriptOperations[] = {
    // The windows put to sleep, woken and opened.
    {"Radar.Sleep", [](const char*, int) { ScriptControlSleep(GetIngameWindows().radar, true); }},
    {"Radar.WakeUp", [](const char*, int) { ScriptControlSleep(GetIngameWindows().radar, false); }},
    {"Radar.Open", [](const char*, int) { ScriptControlOpen(ingame::Radar(), &VI3Interface::Radar::ToggleOpen); }},
    {"Navigator.Sleep", [](const char*, int) { ScriptControlSleep(GetIngameWindows().navigator, true); }},
    {"Navigator.WakeUp", [](const char*, int) { ScriptControlSleep(GetIngameWindows().navigator, false); }},
    {"Navigator.Open", [](const char*, int) { ScriptControlOpen(ingame::Navigator(), &CVi3Navigator::ToggleOpen); }},
    {"InfoBar.Sleep", [](const char*, int) { ScriptControlSleep(GetIngameWindows().infoBar, true); }},
    {"InfoBar.WakeUp", [](const char*, int) { ScriptControlSleep(GetIngameWindows().infoBar, false); }},
    {"InfoBar.Open", [](const char*, int) { ScriptControlOpen(InfoBar(), &CVi3Infos::Toggle); }},
    {"ActionBar.Sleep", [](const char*, int) { ScriptControlSleep(GetIngameWindows().commandPanel, true); }},
    {"ActionBar.WakeUp", [](const char*, int) { ScriptControlSleep(GetIngameWindows().commandPanel, false); }},
    {"ActionBar.Open",
     [](const char*, int) {
       // The panel opens through ShowAnimated and not through a toggle, so it is called without
       // the visibility test of ScriptControlOpen. As with the other windows, a sleeping panel is
       // not opened.
       CVi3Actions* panel = ingame::CommandPanel();
       if (panel != nullptr && !panel->IsSleeping()) panel->ShowAnimated();
     }},
    // The map window's operations have no effect.
    {"Map.Sleep", [](const char*, int) { HideMap(); }},
    {"Map.WakeUp", [](const char*, int) { ShowMap(); }},
    // The vehicle browsers.
    {"VehicleBrowsers.Close", [](const char*, int) { CloseAllVehicleBrowsers(); }},
    {"VehicleBrowsers.SetDisabled", [](const char*, int value) { SetVehicleBrowserDisabled(value != 0); }},
    {"VehicleBrowsers.SetAutohide",
     [](const char*, int value) {
       // Slots 0 to 3 are gone through one by one; an empty slot is skipped and the rest still get
       // the value.
       for (int slot = 0; slot < 4; ++slot)
         if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->SetAutoHide(value != 0);
     }},
    {"FireDepartmentVehicle.Blink",
     [](const char* name, int value) {
       // The name picks the unit within the browser and the value turns its blinking on or off.
       if (CVi3VehicleBrowser* browser = FireDepartmentBrowser())
         browser->SetUnitBlink(ScriptControlName(name), value != 0);
     }},
    {"AmbulanceVehicle.Blink",
     [](const char* name, int value) {
       if (CVi3VehicleBrowser* browser = AmbulanceBrowser()) browser->SetUnitBlink(ScriptControlName(name), value != 0);
     }},
    // The base window and the objectives.
    {"BaseWindow.ShowPage",
     [](const char*, int value) {
       // The value is the page itself and not a switch. The query of the same name answers with
       // the current page.
       if (CVi3BaseWindow* base = ingame::BaseWindow()) base->ShowPage(value);
     }},
    {"BaseWindow.EnableOpenClose",
     [](const char*, int value) {
       if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetButtonsTutorialUsable(value != 0);
     }},
    {"BaseWindow.SetKeepOpen",
     [](const char*, int value) {
       if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetKeepOpen(value != 0);
     }},
    {"NavigatorObjectivesButton.Blink",
     [](const char*, int value) {
       // Although its name speaks of the navigator, this operation acts on the base window's
       // buttons.
       if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetButtonsBlinking(value != 0);
     }},
    {"ObjectivesOpenCloseButton.Blink",
     [](const char*, int value) {
       if (CVi3Objectives* objectives = ingame::Objectives()) objectives->BlinkTab(value != 0);
     }},
    {"ObjectivesWindow.SetEnabled", [](const char*, int value) { ScriptControlObjectivesUsable(value != 0); }},
    // The navigator's buttons.
    {"NavigatorOpenCloseButton.Blink",
     [](const char*, int value) {
       if (CVi3Navigator* navigator = ingame::Navigator()) navigator->BlinkOpenCloseButtons(value != 0);
     }},
    {"NavigatorFireDepartmentButton.Blink",
     [](const char*, int value) {
       if (CVi3Navigator* navigator = ingame::Navigator()) navigator->BlinkFireDeptButton(value != 0);
     }},
    {"NavigatorFireDepartmentButton.SetEnabled",
     [](const char*, int value) {
       // Enabling is apart from blinking: a script that wants the player to use a highlighted
       // button sends both operations.
       if (CVi3Navigator* navigator = ingame::Navigator()) navigator->EnableFireDeptButton(value != 0);
     }},
    {"NavigatorAmbulanceButton.Blink",
     [](const char*, int value) {
       if (CVi3Navigator* navigator = ingame::Navigator()) navigator->BlinkAmbulanceButton(value != 0);
     }},
    {"NavigatorAmbulanceButton.SetEnabled",
     [](const char*, int value) {
       if (CVi3Navigator* navigator = ingame::Navigator()) navigator->EnableAmbulanceButton(value != 0);
     }},
    // The command panel.
    {"ActionButton.Unlock",
     [](const char*, int value) {
       // The value goes on as a number for the panel to interpret; it is not reduced to on or off
       // as in most rows around it.
       if (CVi3Actions* panel = ingame::CommandPanel()) panel->UnlockActionButton(value);
     }},
    {"ActionButton.BlinkIndex",
     [](const char*, int value) {
       if (CVi3Actions* panel = ingame::CommandPanel()) panel->BlinkActionButton(value);
     }},
    {"ActionButton.Blink",
     [](const char* name, int) {
       // The counterpart by name of the row above. The value is ignored, and the name is handed on
       // as it came, without the widening that ScriptControlName does.
       if (CVi3Actions* panel = ingame::CommandPanel()) panel->BlinkActionButton(name);
     }},
    {"EquipmentButton.BlinkIndex",
     [](const char*, int value) {
       if (CVi3Actions* panel = ingame::CommandPanel()) panel->BlinkEquipmentButton(value);
     }},
    {"EquipmentButton.Blink",
     [](const char* name, int) {
       if (CVi3Actions* panel = ingame::CommandPanel()) panel->BlinkEquipmentButton(name);
     }},
    {"PopupMenuCommand.Blink",
     [](const char* name, int value) {
       // Here both arguments count: the name for the command and the value for on or off. This
       // name is not widened either.
       if (CVi3PopUpMenu* popup = ingame::PopupMenu()) popup->BlinkCommand(name, value != 0);
     }},
    // The vehicle information window (the crew and the two send buttons).
    {"CrewButton.Blink",
     [](const char* name, int value) {
       // The crew member's name is widened first, as the vehicle information window takes wide
       // text, unlike the popup menu.
       if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->BlinkCrewButton(ScriptControlName(name), value != 0);
     }},
    {"SendVehicleButton.Blink",
     [](const char*, int value) {
       // Two things can be absent, the window and its button: the first is tested here, the second
       // in ScriptControlBlink.
       if (CVi3VehicleInfo* info = ingame::VehicleInfo()) ScriptControlBlink(info->GetOk(), value);
     }},
    {"SendVehicleTargetButton.Blink",
     [](const char*, int value) {
       if (CVi3VehicleInfo* info = ingame::VehicleInfo()) ScriptControlBlink(info->GetTargetOk(), value);
     }},
    // The ticker's speed: thousandths.
    {"Ticker.SetSpeed",
     [](const char*, int value) {
       // Scripts pass whole numbers only, so 1500 stands for a speed of 1.5. The cast comes before
       // the division, which would otherwise drop the fraction.
       if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->SetSpeed(static_cast<float>(value) / 1000.0f);
     }},
    // The tutorial.
    {"Tutorial.SetMode", [](const char*, int value) { ScriptControlTutorialMode(value != 0); }},
    {"TutorialOverlay.Show",
     [](const char*, int value) {
       // The visible form locks the objectives, the invisible one frees them.
       if (value != 0)
         tutorialwindows::Overlay().ShowVisible();
       else
         tutorialwindows::Overlay().ShowInvisible();
       // The test is turned round on purpose: value 1 shows the visible form and passes false,
       // value 0 shows the invisible one and passes true.
       ScriptControlObjectivesUsable(value == 0);
     }},
    {"TutorialOverlay.Close",
     [](const char*, int) {
       // This row does not touch the objectives. After a visible overlay they are freed by
       // TutorialOverlay.Show with 0 or by ObjectivesWindow.SetEnabled.
       if (tutorialwindows::Overlay().IsOpen()) tutorialwindows::Overlay().Close();
     }},
    {"TutorialMessage.Show",
     [](const char* name, int value) {
       // A message takes the place of an instruction, so that one is closed first. Then the
       // visible overlay and the lock on the objectives are set up, and the message is shown last.
       tutorialwindows::Instruction().Close();
       tutorialwindows::Overlay().ShowVisible();
       ScriptControlObjectivesUsable(false);
       // The value goes on unscaled, unlike that of HelpTextWindow.Show, which is divided by 1000.
       tutorialwindows::Message().Show(ScriptControlName(name), BLWString(u""), static_cast<float>(value));
     }},
    {"TutorialMessage.SetVoice",
     [](const char* name, int) {
       // A voice is started only for a message that is open, so TutorialMessage.Show has to come
       // before this operation.
       if (tutorialwindows::Message().IsOpen()) tutorialwindows::Message().StartVoice(ScriptControlName(name));
     }},
    {"TutorialInstruction.SetY", [](const char*, int value) { sInstructionY = static_cast<float>(value); }},
    {"TutorialInstruction.Show",
     [](const char* name, int value) {
       // At x (the value) and the y given before; below 0 the window's own place.
       tutorialwindows::Instruction().Show(ScriptControlName(name), static_cast<float>(value), sInstructionY);
       // The y holds for one show. After SetY with 200 the next instruction appears at y 200, and
       // the one after it, without a new SetY, gets -1 and so the window's own place.
       sInstructionY = -1.0f;
     }},
    {"TutorialInstruction.Close", [](const char*, int) { tutorialwindows::Instruction().Close(); }},
    {"Notice.WakeUp",
     [](const char* name, int) {
       if (CVi3TutorialNotice* notice = tutorialwindows::Notice()) notice->Show(ScriptControlName(name), true);
     }},
    {"Notice.Close",
     [](const char*, int) {
       // Hiding is asked of the notice itself; whether the player confirmed it is a separate
       // question, Notice.WasConfirmed.
       if (CVi3TutorialNotice* notice = tutorialwindows::Notice()) notice->HideNotice();
     }},
    {"HelpTextWindow.Show",
     [](const char* name, int value) {
       // The value: milliseconds (0: until the next text).
       if (CVi3HelptextWindow* help = ingame::HelptextWindow())
         help->ShowHelpText(ScriptControlName(name), static_cast<float>(value) / 1000.0f);
     }},
    {"HelpTextWindow.Close",
     [](const char*, int) {
       if (CVi3HelptextWindow* help = ingame::HelptextWindow()) help->CloseHelpText();
     }},
};

// One row of the query table. A query gets a name but no value and answers with an int: yes or no
// as 1 or 0, or a count or page number.
struct ScriptQuery {
  const char* query;
  int (*answer)(const char* name);
};

// A missing window counts as not asleep, so 0 alone does not tell a script that the window is
// there.
int ScriptControlAsleep(const UIElement* window) { return window != nullptr && window->IsSleeping() ? 1 : 0; }

// A null name answers 0 at once instead of being looked up as an empty text.
int ScriptControlIsSelected(const CVi3VehicleBrowser* browser, const char* name) {
  return browser != nullptr && name != nullptr && browser->IsSelected(ScriptControlName(name)) ? 1 : 0;
}

// What the scripts ask and the window that answers.
const ScriptQuery kScriptQueries[] = {
    {"Radar.IsAsleep", [](const char*) { return ScriptControlAsleep(GetIngameWindows().radar); }},
    {"Radar.IsVisible", [](const char*) { return ScriptControlShown(ingame::Radar()) ? 1 : 0; }},
    {"Navigator.IsAsleep", [](const char*) { return ScriptControlAsleep(GetIngameWindows().navigator); }},
    {"Navigator.IsVisible", [](const char*) { return ScriptControlShown(ingame::Navigator()) ? 1 : 0; }},
    {"InfoBar.IsAsleep", [](const char*) { return ScriptControlAsleep(GetIngameWindows().infoBar); }},
    {"InfoBar.IsVisible", [](const char*) { return ScriptControlShown(InfoBar()) ? 1 : 0; }},
    {"ActionBar.IsAsleep", [](const char*) { return ScriptControlAsleep(GetIngameWindows().commandPanel); }},
    {"ActionBar.IsVisible", [](const char*) { return ScriptControlShown(ingame::CommandPanel()) ? 1 : 0; }},
    {"FireDepartmentBrowser.IsVisible",
     [](const char*) { return ScriptControlShown(FireDepartmentBrowser()) ? 1 : 0; }},
    {"AmbulanceBrowser.IsVisible", [](const char*) { return ScriptControlShown(AmbulanceBrowser()) ? 1 : 0; }},
    {"FireDepartmentBrowser.IsSelected",
     [](const char* name) { return ScriptControlIsSelected(FireDepartmentBrowser(), name); }},
    {"AmbulanceBrowser.IsSelected", [](const char* name) { return ScriptControlIsSelected(AmbulanceBrowser(), name); }},
    {"VehicleBrowsers.SetDisabled", [](const char*) { return IsVehicleBrowserDisabled() ? 1 : 0; }},
    {"BaseWindow.ShowPage",
     [](const char*) {
       // Without a base window the answer is 0.
       const CVi3BaseWindow* base = ingame::BaseWindow();
       return base != nullptr ? base->GetPage() : 0;
     }},
    {"BaseWindow.SetKeepOpen",
     [](const char*) {
       const CVi3BaseWindow* base = ingame::BaseWindow();
       return base != nullptr && base->IsKeptOpen() ? 1 : 0;
     }},
    {"EquipmentMenu.IsVisible",
     [](const char*) {
       // The equipment menu is part of the command panel, so the panel answers for it.
       const CVi3Actions* panel = ingame::CommandPanel();
       return panel != nullptr && panel->IsEquipmentMenuOpen() ? 1 : 0;
     }},
    {"SendVehicleButton.Blink",
     [](const char*) {
       // The window and then the button are tested before the button is asked; if either is absent
       // the answer is 0.
       const CVi3VehicleInfo* info = ingame::VehicleInfo();
       return info != nullptr && info->GetOk() != nullptr && info->GetOk()->IsBlinking() ? 1 : 0;
     }},
    {"SendVehicleTargetButton.Blink",
     [](const char*) {
       const CVi3VehicleInfo* info = ingame::VehicleInfo();
       return info != nullptr && info->GetTargetOk() != nullptr && info->GetTargetOk()->IsBlinking() ? 1 : 0;
     }},
    {"CrewWindow.MembersAdded",
     [](const char*) {
       // A number and not a yes or no: scripts can compare it with the crew they ask for.
       const CVi3VehicleInfo* info = ingame::VehicleInfo();
       return info != nullptr ? info->CountChosenCrew() : 0;
     }},
    {"TutorialMessage.IsVisible", [](const char*) { return tutorialwindows::Message().IsOpen() ? 1 : 0; }},
    {"Notice.IsVisible",
     [](const char*) {
       const CVi3TutorialNotice* notice = tutorialwindows::Notice();
       return notice != nullptr && notice->IsOpen() ? 1 : 0;
     }},
    {"Notice.WasConfirmed",
     [](const char*) {
       // There is no IsOpen test as in Notice.IsVisible: the question also goes to a notice that
       // has been closed.
       CVi3TutorialNotice* notice = tutorialwindows::Notice();
       return notice != nullptr && notice->DidUserHitOK() ? 1 : 0;
     }},
};

}  // namespace

// A null operation reaches neither side. An operation without a row goes to the headless side
// alone and raises no error here. The name may be null.
void InterfaceControl(const char* operation, const char* name, int value) {
  if (operation == nullptr) return;
  // The headless side keeps every operation too: it answers what no window is asked for.
  screens::HeadlessInterfaceControl(operation, name, value);
  // The comparison is exact, upper and lower case included, and the rows are searched in turn.
  for (const ScriptOperation& o : kScriptOperations)
    if (std::strcmp(operation, o.operation) == 0) {
      o.act(name, value);
      return;
    }
}

// A matching row has the last word even when its window is missing: Radar.IsVisible without a
// radar answers 0, and the headless side is not asked.
int InterfaceQuery(const char* query, const char* name) {
  if (query == nullptr) return 0;
  for (const ScriptQuery& q : kScriptQueries)
    if (std::strcmp(query, q.query) == 0) return q.answer(name);
  return screens::HeadlessInterfaceQuery(query, name);
}

// Looks only at the table, not at whether the window exists now. Query names such as
// Radar.IsAsleep give false, while Map.Sleep gives true because it has a row.
bool IsWindowOperation(const char* operation) {
  if (operation == nullptr) return false;
  for (const ScriptOperation& o : kScriptOperations)
    if (std::strcmp(operation, o.operation) == 0) return true;
  return false;
}

}  // namespace scriptcontrol
