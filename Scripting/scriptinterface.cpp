// The ScriptInterface namespace over the screens' interface entries.
#include "Scripting/scriptinterface.h"

#include <list>
#include <string>

#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/eorderstack.h"
#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Game/gamecommandmanager.h"
#include "Game/interfacecontrol.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "Scripting/audio.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scripthostservices.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "ui/uivirtualscreen.h"

namespace ScriptApi {
namespace ScriptInterface {

namespace {

// Operations are text of the form "Window.Action". Calls with nothing more to say leave the name
// null and the value 0, and each call carries at most one name and one whole number.
void Control(const char* operation, const char* name = nullptr, int value = 0) { screens::InterfaceControl(operation, name, value); }
// Folds the answer to yes or no, so IsObjectivesWindowOpen and GetNumVehicleCrewMembersAdded,
// which need the number itself, call screens::InterfaceQuery directly.
bool Query(const char* query, const char* name = nullptr) { return screens::InterfaceQuery(query, name) != 0; }

// A script's number as the whole number the screens take; not a number, or one beyond an int,
// gives the fallback.
int WholeOr(float value, int fallback) {
  // Written as a negated range test because every comparison with a NaN is false, which sends it
  // to the fallback. The limits lie a little inside an int's, so the cast below is defined; 2.1e9
  // would still fit an int but gets the fallback too.
  if (!(value > -2.0e9f && value < 2.0e9f)) return fallback;
  // The cast cuts towards zero: 12.9 gives 12 and -0.5 gives 0.
  return static_cast<int>(value);
}

}  // namespace

void CloseObjectives() {}

void SetMission(const char* mission_) { screens::SetObjectivesMission(mission_ != nullptr ? mission_ : ""); }

// The flag means "put to sleep", so DisableMap(false) sends the same operation as ShowMap, and
// DisableMap() with its default sends that of HideMap. The radar, navigator and info bar versions
// follow the same pattern.
void DisableMap(bool sleep_) { Control(sleep_ ? "Map.Sleep" : "Map.WakeUp"); }

void DisableRadar(bool sleep_) { Control(sleep_ ? "Radar.Sleep" : "Radar.WakeUp"); }

void DisableNavigator(bool sleep_) { Control(sleep_ ? "Navigator.Sleep" : "Navigator.WakeUp"); }

void DisableInfoBar(bool sleep_) { Control(sleep_ ? "InfoBar.Sleep" : "InfoBar.WakeUp"); }

// With true the open browsers are closed before they are disabled. With false the ban is lifted
// but nothing is opened again.
void DisableVehicleBrowser(bool sleep_) {
  if (sleep_) Control("VehicleBrowsers.Close");
  Control("VehicleBrowsers.SetDisabled", nullptr, sleep_ ? 1 : 0);
}

void ShowMap() { Control("Map.WakeUp"); }

void HideMap() { Control("Map.Sleep"); }

void ShowRadar() { Control("Radar.WakeUp"); }

void OpenRadar() { Control("Radar.Open"); }

void HideRadar() { Control("Radar.Sleep"); }

void ShowNavigator() { Control("Navigator.WakeUp"); }

void OpenNavigator() { Control("Navigator.Open"); }

void HideNavigator() { Control("Navigator.Sleep"); }

void ShowInfoBar() { Control("InfoBar.WakeUp"); }

void OpenInfoBar() { Control("InfoBar.Open"); }

void HideInfoBar() { Control("InfoBar.Sleep"); }

void ShowVehicleBrowser() { Control("VehicleBrowsers.SetDisabled", nullptr, 0); }

void HideVehicleBrowser() {
  Control("VehicleBrowsers.Close");
  Control("VehicleBrowsers.SetDisabled", nullptr, 1);
}

void ShowBriefing() { Control("BaseWindow.ShowPage", nullptr, 3); }

void HideBriefing() {}

void ShowTips() {}

void OpenTips() {}

void HideTips() {}

void ShowActionBar() { Control("ActionBar.WakeUp"); }

void OpenActionBar() { Control("ActionBar.Open"); }

void HideActionBar() { Control("ActionBar.Sleep"); }

void ShowObjectives() {}

void HideObjectives() {}

void OpenObjectives() {}

void EnableTutorialMode() { Control("Tutorial.SetMode", nullptr, 1); }

void DisableTutorialMode() { Control("Tutorial.SetMode", nullptr, 0); }

// Both Show calls put up the overlay and the value picks the visible or the invisible kind, so 0
// does not remove it; HideTutorialOverlay does that.
void ShowVisibleTutorialOverlay() { Control("TutorialOverlay.Show", nullptr, 1); }

void ShowInvisibleTutorialOverlay() { Control("TutorialOverlay.Show", nullptr, 0); }

void HideTutorialOverlay() { Control("TutorialOverlay.Close"); }

void HideInterface() { screens::HideIngameGui(); }

void ResumeFromHideInterface() { screens::ResumeIngameGui(); }

// Without a message id nothing happens, not even the voice. The y is cut to a whole number, and
// one that cannot be used becomes -1, the same value as the parameter's default.
void ShowTutorialMessage(const char* MessageID_, const char* VoiceMessageURL_, float y_) {
  if (MessageID_ == nullptr) return;
  Control("TutorialMessage.Show", MessageID_, WholeOr(y_, -1));
  if (VoiceMessageURL_ != nullptr) Control("TutorialMessage.SetVoice", VoiceMessageURL_, 0);
}

bool IsTutorialMessageOpen() { return Query("TutorialMessage.IsVisible"); }

// Replaces the instruction on screen and returns the new voice's number, which the script hands
// back as soundRef here or in CloseTutorialInstruction. A null id returns 0 before anything is
// touched, so the earlier instruction and its voice stay.
int ShowTutorialInstruction(const char* instructionID_, int soundRef, float x_, float y_) {
  if (instructionID_ == nullptr) return 0;
  Control("TutorialInstruction.Close");
  const std::string id(instructionID_);
  // The old voice is stopped before the new one starts, so the two do not overlap. A soundRef of
  // -1 means the script has no earlier voice.
  if (soundRef != -1 && Audio::IsPlaying(soundRef)) Audio::StopSample(soundRef);
  // The hint's voice, else the tutorial's file of the same name.
  int sound = Audio::PlaySample(("lang:Audio/FX/voices/hints/" + id + ".wav").c_str());
  // 0 counts as not played. For the id "intro" the first try is
  // lang:Audio/FX/voices/hints/intro.wav and the second lang:tutorial/intro.wav; if both give 0,
  // the text is still shown and 0 is returned.
  if (sound == 0) sound = Audio::PlaySample(("lang:tutorial/" + id + ".wav").c_str());
  // One call carries one number, so y goes ahead in a call of its own and x travels with Show.
  Control("TutorialInstruction.SetY", nullptr, WholeOr(y_, -1));
  Control("TutorialInstruction.Show", instructionID_, WholeOr(x_, -1));
  return sound;
}

// With the default of -1 just the text is closed and a voice still playing runs on.
void CloseTutorialInstruction(int soundRef) {
  Control("TutorialInstruction.Close");
  if (soundRef != -1 && Audio::IsPlaying(soundRef)) Audio::StopSample(soundRef);
}

void ShowMainMenu() { screens::ShowMainMenu(); }

// The tutorial's notice (modal, with OK), whose answer DidUserHitOK reads; never the menus'
// notice box.
void ShowNotice(const char* textName_) {
  if (textName_ != nullptr) Control("Notice.WakeUp", textName_);
}

void HideNotice() { Control("Notice.Close"); }

bool NoticeIsHidden() { return !Query("Notice.IsVisible"); }

bool DidUserHitOK() { return Query("Notice.WasConfirmed"); }

void BlinkNavigatorOpenCloseButton(bool Blink_) { Control("NavigatorOpenCloseButton.Blink", nullptr, Blink_ ? 1 : 0); }

void BlinkNavigatorObjectivesButton(bool Blink_) { Control("NavigatorObjectivesButton.Blink", nullptr, Blink_ ? 1 : 0); }

void BlinkObjectivesOpenCloseButton(bool Blink_) { Control("ObjectivesOpenCloseButton.Blink", nullptr, Blink_ ? 1 : 0); }

void BlinkNavigatorFireDepartmentButton(bool Blink_) { Control("NavigatorFireDepartmentButton.Blink", nullptr, Blink_ ? 1 : 0); }

void EnableNavigatorFireDepartmentButton(bool enable_) { Control("NavigatorFireDepartmentButton.SetEnabled", nullptr, enable_ ? 1 : 0); }

void BlinkNavigatorAmbulanceButton(bool Blink_) { Control("NavigatorAmbulanceButton.Blink", nullptr, Blink_ ? 1 : 0); }

void EnableNavigatorAmbulanceButton(bool enable_) { Control("NavigatorAmbulanceButton.SetEnabled", nullptr, enable_ ? 1 : 0); }

void BlinkSendVehicleButton(bool Blink_) { Control("SendVehicleButton.Blink", nullptr, Blink_ ? 1 : 0); }

void BlinkSendVehicleTargetButton(bool Blink_) { Control("SendVehicleTargetButton.Blink", nullptr, Blink_ ? 1 : 0); }

void BlinkFireDepartmentVehicle(const char* VehicleName_, bool Blink_) {
  if (VehicleName_ != nullptr) Control("FireDepartmentVehicle.Blink", VehicleName_, Blink_ ? 1 : 0);
}

void BlinkAmbulanceVehicle(const char* VehicleName_, bool Blink_) {
  if (VehicleName_ != nullptr) Control("AmbulanceVehicle.Blink", VehicleName_, Blink_ ? 1 : 0);
}

void BlinkCrewButton(const char* CrewName_, bool Blink_) {
  if (CrewName_ != nullptr) Control("CrewButton.Blink", CrewName_, Blink_ ? 1 : 0);
}

bool IsNavigatorWindowOpen() { return Query("Navigator.IsVisible"); }

// The answer is compared as a number: Query would also say yes to any other page that is not 0,
// such as the 3 ShowBriefing sends.
bool IsObjectivesWindowOpen() { return screens::InterfaceQuery("BaseWindow.ShowPage") == 2; }

bool IsFireDepartmentWindowOpen() { return Query("FireDepartmentBrowser.IsVisible"); }

bool IsAmbulanceWindowOpen() { return Query("AmbulanceBrowser.IsVisible"); }

bool IsMessageTickerOpen() { return screens::IsTickerOpen(); }

void SetMessageTickerSpeed(float speed_) {
  // The self-comparison fails just for a NaN, which leaves the speed as it was. The screens take
  // thousandths, so 1.5 is sent as 1500; a speed of 2.0e6 or more, once multiplied, is out of
  // WholeOr's range and sends 0.
  if (speed_ == speed_) Control("Ticker.SetSpeed", nullptr, WholeOr(speed_ * 1000.0f, 0));
}

// The null test comes first because Query takes a null name as a question without a name, which
// would not be about one vehicle.
bool IsFireDepartmentVehicleSelected(const char* VehicleName_) { return VehicleName_ != nullptr && Query("FireDepartmentBrowser.IsSelected", VehicleName_); }

bool IsAmbulanceVehicleSelected(const char* VehicleName_) { return VehicleName_ != nullptr && Query("AmbulanceBrowser.IsSelected", VehicleName_); }

bool IsTargetOkButtonBlinking() { return Query("SendVehicleTargetButton.Blink"); }

void UnlockActionButton(int index_) { Control("ActionButton.Unlock", nullptr, index_); }

void LockObjectivesWindow() { Control("ObjectivesWindow.SetEnabled", nullptr, 0); }

void BlinkActionButton(int index_) { Control("ActionButton.BlinkIndex", nullptr, index_); }

// The value is taken up by the on state here, while the overload above uses it for the index,
// hence the two operation names. A literal 0 as argument picks the index overload, nullptr this
// one.
void BlinkActionButton(const char* name_) {
  if (name_ != nullptr) Control("ActionButton.Blink", name_, 1);
}

void SetEnableActionButtonsBlinking(bool) {}

bool IsEquipmentMenuOpen() { return Query("EquipmentMenu.IsVisible"); }

void BlinkEquipmentButton(int index_) { Control("EquipmentButton.BlinkIndex", nullptr, index_); }

void BlinkEquipmentButton(const char* name_) {
  if (name_ != nullptr) Control("EquipmentButton.Blink", name_, 1);
}

bool IsCurrentCommand(const char* name_) {
  GameCommand* command = screens::CurrentCommand();
  return name_ != nullptr && command != nullptr && command->GetName() == BLString(name_);
}

void SetCurrentCommand(const char* name_) {
  if (name_ == nullptr) return;
  // A name the manager does not find leaves the current command as it is.
  if (GameCommand* command = GameCommandManager::GetInstance()->FindCommand(BLString(name_)))
    screens::SetCurrentCommand(command);
}

void SetShowVehiclePageAfterOrder(bool enable_) {
  // Without a running game the setting is dropped, not kept for the next one.
  if (gGame != nullptr) gGame->SetShowVehiclePageAfterOrder(enable_);
}

void SetVehicleBrowserAutohide(bool autohide_) { Control("VehicleBrowsers.SetAutohide", nullptr, autohide_ ? 1 : 0); }

void EnableOpenCloseBaseWindow() { Control("BaseWindow.EnableOpenClose", nullptr, 1); }

void SetBaseWindowKeepOpen(bool keepOpen_) { Control("BaseWindow.SetKeepOpen", nullptr, keepOpen_ ? 1 : 0); }

void UnlockObjectivesWindow() { Control("ObjectivesWindow.SetEnabled", nullptr, 1); }

void UnlockExit() {}

void BlinkPopupMenuCommand(const char* CommandName_, bool Blink_) {
  if (CommandName_ != nullptr) Control("PopupMenuCommand.Blink", CommandName_, Blink_ ? 1 : 0);
}

int GetNumVehicleCrewMembersAdded() { return screens::InterfaceQuery("CrewWindow.MembersAdded"); }

void CloseAllVehicleBrowsers() { Control("VehicleBrowsers.Close"); }

void GetMousePos(float& x_, float& y_) {
  const ScriptHostServices& host = GetScriptHostServices();
  // A host without mouse functions counts as screen position 0. That 0 is converted as well, so
  // both results are set in virtual screen units on every call.
  x_ = ScreenToVirtualX(static_cast<float>(host.mouseX != nullptr ? host.mouseX() : 0));
  y_ = ScreenToVirtualY(static_cast<float>(host.mouseY != nullptr ? host.mouseY() : 0));
}

bool GetOrderTargetMode() { return gGame != nullptr && gGame->IsOrderTargetMode(); }

void ShowMessageTickerTextForAll(const char* text_, float red_, float green_, float blue_) {
  // The -1 stands where the single-player version passes the object's player, and addresses the
  // line to everyone.
  if (text_ != nullptr) screens::AddTickerMessage(text_, red_, green_, blue_, -1);
}

void ShowMessageTickerTextForSinglePlayer(const GameObject* obj_, const char* text_, float red_, float green_,
                                          float blue_) {
  // An object that is null or no longer valid drops the line; it does not fall back to showing it
  // to everyone. The null test has to come before IsValid.
  if (obj_ == nullptr || !obj_->IsValid() || text_ == nullptr) return;
  screens::AddTickerMessage(text_, red_, green_, blue_, obj_->GetPlayerMP());
}

namespace {

// An order on its way or waiting for its target whose vehicle the catalogue
// names so (withTarget: one that has its target).
bool HasOrderOfUnit(const char* name, bool withTarget) {
  if (name == nullptr || gGame == nullptr || gUnitCatalog == nullptr) return false;
  // The catalogue's names are wide strings, so the name is converted once here and not for each
  // order.
  const BLWString unit = BLString(name).ToWide();
  const EOrderStack& orders = gGame->GetOrderStack();
  // The braces hold pointers, so both lists are walked in place without copying their orders.
  for (const std::list<EOrder>* list : {&orders.GetTransit(), &orders.GetPending()})
    for (const EOrder& order : *list) {
      if (withTarget && !order.hasTarget) continue;
      // An order knows its vehicle by prototype, not by name, so the catalogue has to supply the
      // name. A prototype it does not know is passed over.
      const EUnit* vehicle = gUnitCatalog->FindVehicleByPrototype(order.prototype);
      if (vehicle != nullptr && vehicle->name == unit) return true;
    }
  return false;
}

}  // namespace

bool IsVehicleOrdered(const char* name_) { return HasOrderOfUnit(name_, false); }

bool IsVehicleOrderedWithTarget(const char* name_) { return HasOrderOfUnit(name_, true); }

void SetRadarTexture(const char* filename_) {
  if (filename_ == nullptr || *filename_ == 0) return;
  std::string name(filename_);
  const size_t slash = name.find_last_of("/\\:");
  const size_t dot = name.find_last_of('.');
  // A dot counts as the start of an extension just when it follows the last separator. "radar.tga"
  // becomes "radar.dds", while in "maps/v1.2/radar" the dot at 7 lies before the slash at 9, so
  // nothing is cut and the result is "maps/v1.2/radar.dds".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  name += ".dds";
  BLFileSystem* files = BLFileSystem::GetExisting();
  const BLWString file(name.c_str());
  // When the file does not exist, or there is no file system yet, the screens are not called and
  // the radar keeps its texture.
  if (files != nullptr && files->Exists(file)) screens::SetRadarTexture(file);
}

// The flag is turned round: the script says whether to hide, the screens take whether to show.
void HideMouseCursor(bool hide_) { screens::ShowUiCursor(!hide_); }

}  // namespace ScriptInterface
}  // namespace ScriptApi
