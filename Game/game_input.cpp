// The game's input actions: their registration, the default and fixed bindings, the key file,
// the handlers and the software mouse cursor.
#include <cmath>

#include "Game/cameracontrol.h"
#include "Game/controlscreens.h"
#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Game/sessionsave.h"
#include "Game/uiscrollevent.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/core/gamerandom.h"
#include "baselib/threads/timer.h"
#include "input/inputmanager.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "actions/eactionlist.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// Windows virtual-key codes. The first three stand for either side of the keyboard, those below
// for one side only.
constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4;
// Keys of a sequence count when the previous one came less than this before.
constexpr uint32_t kSequenceWindowMs = 1000;

// Without an input manager no key counts as held.
bool KeyDown(int key) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(key);
}
// Asks for the general code and both sided codes, so it works whichever of them the device
// reports.
bool ShiftHeld() { return KeyDown(kVkShift) || KeyDown(kVkLShift) || KeyDown(kVkRShift); }
bool CtrlHeld() { return KeyDown(kVkControl) || KeyDown(kVkLControl) || KeyDown(kVkRControl); }
bool ShiftCtrlHeld() { return ShiftHeld() && CtrlHeld(); }

// True implies that gGame exists. Many handlers rely on this and use gGame after the test without
// checking it again, so the null check has to stay.
bool Unlocked() { return gGame != nullptr && !gGame->IsInputLocked(); }
EMission* Mission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }
// As with Unlocked, true implies that gGame exists, because a mission is only reached through it.
bool NonTutorialMission() {
  EMission* mission = Mission();
  return mission != nullptr && !mission->IsTutorial();
}
bool IsFrozen() { return gGame != nullptr && gGame->IsGameFrozen(); }

// ---- camera keys
void TiltCamDown(float v) { GetCameraControl().pitchSpeed += 700.0f * v; }
// A handler gets a positive v when its control is pressed and a negative one when it is released.
// Speeds are added to, not set: a press with 1 takes off 700 and the release with -1 gives it
// back. Two opposite keys held together cancel out.
void TiltCamUp(float v) { GetCameraControl().pitchSpeed -= 700.0f * v; }

// Remembers which direction keys are down. The low four bits belong to the normal mode and the
// high four to rotate mode, in the order right, left, up, down. CarryHeldKeys depends on this
// layout.
void SetHeld(int bit, float v) {
  CameraControl& c = GetCameraControl();
  if (v > 0.0f)
    c.heldDirections = static_cast<uint8_t>(c.heldDirections | bit);
  else
    c.heldDirections = static_cast<uint8_t>(c.heldDirections & ~bit);
}

// The same key moves the camera sideways or turns it, depending on the mode. The release undoes
// the speed of the mode that is on at that moment, so a mode change while the key is down must
// move its share across, which CarryHeldKeys does.
void Right(float v) {
  CameraControl& c = GetCameraControl();
  if (c.rotateMode) {
    SetHeld(0x10, v);
    c.yawSpeed += 1400.0f * v;
  } else {
    SetHeld(0x01, v);
    c.sideSpeed -= 3000.0f * v;
  }
}
// Mirrors Right with opposite signs and the next bit of each group. The amounts have to match
// those in CarryHeldKeys, or a speed would be left over after a mode change.
void Left(float v) {
  CameraControl& c = GetCameraControl();
  if (c.rotateMode) {
    SetHeld(0x20, v);
    c.yawSpeed -= 1400.0f * v;
  } else {
    SetHeld(0x02, v);
    c.sideSpeed += 3000.0f * v;
  }
}
// Moves forward in normal mode and changes the pitch in rotate mode, at half the rate used for
// turning.
void Up(float v) {
  CameraControl& c = GetCameraControl();
  if (c.rotateMode) {
    SetHeld(0x40, v);
    c.pitchSpeed -= 700.0f * v;
  } else {
    SetHeld(0x04, v);
    c.forwardSpeed += 3000.0f * v;
  }
}
void Down(float v) {
  CameraControl& c = GetCameraControl();
  if (c.rotateMode) {
    SetHeld(0x80, v);
    c.pitchSpeed += 700.0f * v;
  } else {
    SetHeld(0x08, v);
    c.forwardSpeed -= 3000.0f * v;
  }
}

// Rotate mode on (sign +1) or off (-1): the held direction keys move between the two bit
// groups, their speeds with them.
void CarryHeldKeys(float sign) {
  CameraControl& c = GetCameraControl();
  // Entering rotate mode moves bits 0-3 up to 4-7, and leaving it moves them back down.
  const int from = sign > 0.0f ? 0 : 4, to = sign > 0.0f ? 4 : 0;
  uint8_t bits = c.heldDirections;
  // Takes the key's share out of the old speed and puts it into the new one. With Right held,
  // sideSpeed is at -3000; entering rotate mode brings it to 0 and yawSpeed to 1400. Leaving, with
  // sign -1, reverses both.
  if (bits & (1 << (from + 0))) c.sideSpeed += 3000.0f * sign, c.yawSpeed += 1400.0f * sign;
  if (bits & (1 << (from + 1))) c.sideSpeed -= 3000.0f * sign, c.yawSpeed -= 1400.0f * sign;
  if (bits & (1 << (from + 2))) c.forwardSpeed -= 3000.0f * sign, c.pitchSpeed -= 700.0f * sign;
  if (bits & (1 << (from + 3))) c.forwardSpeed += 3000.0f * sign, c.pitchSpeed += 700.0f * sign;
  // With Right and Up held, the bits are 0x05. Entering rotate mode clears them and sets 0x50, so
  // each key's later release clears the right bit.
  const uint8_t moved = static_cast<uint8_t>((bits >> from) & 0x0f);
  bits = static_cast<uint8_t>(bits & ~(0x0f << from));
  c.heldDirections = static_cast<uint8_t>(bits | (moved << to));
}

// Both Ctrl keys are bound to this by default. The mode tests make sure that a second press or
// release does not carry the held keys twice; with both keys down, the first release ends the
// mode.
void ToggleRotate(float v) {
  CameraControl& c = GetCameraControl();
  if (v > 0.0f && !c.rotateMode) {
    c.rotateMode = true;
    CarryHeldKeys(1.0f);
  } else if (v < 0.0f && c.rotateMode) {
    c.rotateMode = false;
    CarryHeldKeys(-1.0f);
  }
}

void ZoomIn(float v) { GetCameraControl().zoomSpeed += 2000.0f * v; }
void ZoomOut(float v) { GetCameraControl().zoomSpeed -= 2000.0f * v; }

// Acts on release. When the camera's entryPoint flag is set, the jump is allowed even while the
// game is frozen or input is locked; otherwise the usual conditions apply.
void Entry(float v) {
  if (v >= 0.0f || gGame == nullptr) return;
  const CameraControl& c = GetCameraControl();
  if (c.entryPoint || (!IsFrozen() && Unlocked() && c.xyMovement)) gGame->CameraToEntryPoint();
}

// One press makes one jump. The flag stays set until the release, so repeated press events do
// nothing, and the two kinds of jump block each other while either key is down.
void Jump(float v, bool idle) {
  CameraControl& c = GetCameraControl();
  // A reference, so the assignments below change the camera's own flag.
  bool& running = idle ? c.followingIdleVehicle : c.followingVehicle;
  const bool other = idle ? c.followingVehicle : c.followingIdleVehicle;
  if (v > 0.0f) {
    if (gGame == nullptr || IsFrozen() || !Unlocked() || !c.xyMovement || running || other) return;
    if (idle)
      gGame->JumpToNextIdleVehicle(-1);
    else
      gGame->JumpToNextVehicle(-1);
    running = true;
  } else if (v < 0.0f) {
    // Cleared without asking for the lock or a game, so a key released while input is locked does
    // not leave the jump blocked.
    running = false;
  }
}
void JumpToSquad(float v) { Jump(v, false); }
void JumpToIdleSquad(float v) { Jump(v, true); }

void CenterCamZ(float v) {
  if (v <= 0.0f || gGame == nullptr) return;
  // Also works under an input lock if orders may be given during a pause, unlike most camera jumps
  // here.
  if ((Unlocked() || gGame->AreOrdersAllowedWhilePaused()) && GetCameraControl().zMovement)
    gGame->CenterCameraHeight();
}

// ---- speed and groups
void SetSpeed(float v, float speed) {
  // Acts on release. NonTutorialMission comes before the use of gGame because it also proves that
  // gGame exists. The speed stays fixed in tutorials, in multiplayer and while the crew holds the
  // pause.
  if (v >= 0.0f || !NonTutorialMission() || gGame->IsMultiplayerMode() || controlscreens::CrewHoldsPause()) return;
  cvar::z4_gamespeed().SetFloat(speed);
  screens::RefreshGameSpeedWindow();
}
void SpeedOne(float v) { SetSpeed(v, 1.0f); }
void SpeedTwo(float v) { SetSpeed(v, 2.0f); }
void SpeedThree(float v) { SetSpeed(v, 3.0f); }

// Shift with one of the first three groups sets the game speed instead: group 0 gives speed 1,
// group 2 gives speed 3. Otherwise Ctrl stores the selection as the group, and the plain key
// selects the group. The modifiers count as they are when the key is released.
void Group(float v, int group) {
  if (!Unlocked() || !NonTutorialMission()) return;
  // Stands before the test for release because SetSpeed makes that test itself.
  if (group < 3 && ShiftHeld()) return SetSpeed(v, static_cast<float>(group + 1));
  if (v >= 0.0f || gScene == nullptr) return;
  if (CtrlHeld())
    gScene->StoreGroup(group);
  else
    gScene->SelectGroup(group);
}
void GroupOne(float v) { Group(v, 0); }
void GroupTwo(float v) { Group(v, 1); }
void GroupThree(float v) { Group(v, 2); }
void GroupFour(float v) { Group(v, 3); }
void GroupFive(float v) { Group(v, 4); }
void GroupSix(float v) { Group(v, 5); }

// ---- windows
void SwitchMenu(float v) {
  // Works on press, and each call does at most one thing. A notice takes the key first, then an
  // open menu is closed, and an open transport menu swallows it. Only after these can a new window
  // open.
  if (v <= 0.0f || gGame == nullptr) return;
  if (controlscreens::IsNoticeShown()) return controlscreens::NoticeEscape();
  if (controlscreens::CloseFirstOpenMenu()) return;
  if (controlscreens::IsTransportMenuShown()) return;
  // Under an input lock the key can still hide the main menu. Anything further needs the game to
  // be paused.
  if (gGame->IsInputLocked()) {
    if (screens::IsMainMenuShown()) return screens::HideMainMenu();
    if (!gGame->IsPaused()) return;
  }
  controlscreens::CloseContextMenu();
  screens::ShowUiCursor(true);
  screens::SetUiCursor("base:UI/Game/Icons/cursor/default.dds", 0, 0);
  // Missions and the campaign, which is free-play kind 2, get the in-game main menu. Other free
  // plays and multiplayer games get the quit window instead.
  const bool freeplay = gGame->IsFreeplay();
  if ((!freeplay || gGame->GetFreeplayKind() == 2) && !gGame->IsMultiplayerMode())
    return controlscreens::OpenIngameMainMenu();
  // From here the key works as a switch: it hides the main menu or closes the quit window if one
  // is shown, and opens the quit window otherwise. While the result window is up, nothing opens.
  if (screens::IsMainMenuShown()) return screens::HideMainMenu();
  if (controlscreens::IsFreeplayQuitShown()) return controlscreens::CloseFreeplayQuit();
  if (!controlscreens::IsFreeplayResultShown()) controlscreens::OpenFreeplayQuit();
}

// Page 2 of the base window holds the objectives. The key closes the window if that page is
// showing and turns to it from any other.
void SwitchObjectives(float v) {
  if (v >= 0.0f || !Unlocked() || Mission() == nullptr || !controlscreens::BaseWindowExists()) return;
  if (controlscreens::IsTutorialMode() && controlscreens::ObjectivesLocked()) return;
  if (controlscreens::BaseWindowPage() == 2)
    controlscreens::CloseBaseWindow();
  else
    controlscreens::ShowBaseWindowPage(2);
  controlscreens::CloseContextMenu();
}

// Departments are numbered 0 fire, 1 police, 2 ambulance and 3 THW. That is the order of the
// wrappers below, but not of the rows in kActions.
void SwitchBase(float v, int department) {
  if (v >= 0.0f || !NonTutorialMission()) return;
  if (!screens::Headless().departmentSwitches) return;
  // An input lock does not stop this while the crew holds the pause, so a department list can be
  // opened during it.
  if (gGame->IsInputLocked() && !controlscreens::CrewHoldsPause()) return;
  controlscreens::OpenDepartmentList(department);
}
void SwitchBaseFireDept(float v) { SwitchBase(v, 0); }
void SwitchBasePolice(float v) { SwitchBase(v, 1); }
void SwitchBaseAmbulance(float v) { SwitchBase(v, 2); }
void SwitchBaseTHW(float v) { SwitchBase(v, 3); }

void SwitchPause(float v) {
  // A client in a multiplayer game cannot pause, and a pause held by the crew is not ended from
  // here.
  if (v >= 0.0f || !Unlocked() || gGame->IsClientMode() || controlscreens::CrewHoldsPause()) return;
  if (Mission() != nullptr) {
    controlscreens::NavigatorPause();
    screens::SetUiCursor("base:UI/Game/Icons/cursor/default.dds", 0, 0);
  }
  screens::RefreshGameSpeedWindow();
}

void Chat(float v) {
  if (v > 0.0f && gGame != nullptr && gGame->IsMultiplayerMode()) controlscreens::OpenChatInput();
}

// Posts the event for both signs of v and hands over the element under the cursor as its target,
// so the receiver decides what to do with the amount.
void Scroll(float v, bool up) {
  UIManager* ui = UIManager::GetExisting();
  if (ui == nullptr) return;
  UIElement* target = ui->GetElementUnderCursor();
  if (up)
    ui->PostEvent(UIScrollUpEvent(v, target));
  else
    ui->PostEvent(UIScrollDownEvent(v, target));
}
void ScrollUp(float v) { Scroll(v, true); }
void ScrollDown(float v) { Scroll(v, false); }

// ---- quick save and load
bool QuickBlocked() {
  if (!Unlocked() || !NonTutorialMission()) return true;
  // Kinds 1, 3 and 4, the challenge and both multiplayer games, allow no quick save or load. Kinds
  // 0 and 2 do, as do missions outside free play.
  const int kind = gGame->GetFreeplayKind();
  return gGame->IsFreeplay() && (kind == 1 || kind == 3 || kind == 4);
}

void QuickSave(float v) {
  // Stays true while the save runs, so that a second key event handled during it cannot start
  // another one. Nothing returns between setting and clearing it.
  static bool running = false;
  if (v >= 0.0f || running || QuickBlocked()) return;
  running = true;
  BLWString title;
  GetDefaultSaveGameComment(title);
  const BLWString comment = BLWString(u"Quicksave ") + title;
  // A failed save tells the player why itself.
  if (SaveGameToFile(Game::kQuickSaveFile, comment.c_str())) gGame->SetHelpText(BLWString(u"Quicksave!"), 6.0f);
  running = false;
}

void QuickLoad(float v) {
  // Guards against a second load starting inside the first, as in QuickSave.
  static bool running = false;
  if (v >= 0.0f || running || QuickBlocked()) return;
  running = true;
  LoadGameFromFile(Game::kQuickSaveFile);
  running = false;
}

// ---- units
bool OwnedByActingPlayer(EGenericObject* object) {
  // Outside multiplayer, units count as the player's own whoever mPlayer names.
  return gGame == nullptr || !gGame->IsMultiplayerMode() || object->mPlayer == gGame->GetCurrentPlayerIndex();
}

void ToggleBL(float v) {
  if (v >= 0.0f || !Unlocked() || gScene == nullptr) return;
  // Despite its name the action does not toggle: the plain key turns the lights on, and with Shift
  // it turns them off. The whole selection therefore ends up in the same state.
  const bool on = !ShiftHeld();
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (OwnedByActingPlayer(n->value)) n->value->EnableBlueLights(on);
}

void SendHome(float v) {
  if (v >= 0.0f || !Unlocked() || gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = n->value;
    // Only commandable vehicles that know the GoHome command go. Others in the selection are
    // passed over without a message.
    if (object->mType != ACTOR_VEHICLE || !object->IsCommandable() || !object->HasCommand("GoHome")) continue;
    // A vehicle with a carrier, meaning mCarrierID is not -1, stays where it is, as does one whose
    // current action cannot be stopped.
    if (!OwnedByActingPlayer(object) || !object->CanStopAction() || object->mCarrierID != -1) continue;
    gGame->SendUnitHome(object);
  }
}

// Passes number keys without a fixed use to the mission, along with the state of Shift and Ctrl.
void OnKey(float v, int key) {
  if (v >= 0.0f || !Unlocked()) return;
  if (EMission* mission = Mission()) mission->OnKey(key, ShiftHeld(), CtrlHeld());
}
void OnKey7(float v) { OnKey(v, 7); }
void OnKey8(float v) { OnKey(v, 8); }
void OnKey9(float v) { OnKey(v, 9); }
// The 0 key is reported as 10, following on from 7, 8 and 9.
void OnKey0(float v) { OnKey(v, 10); }
void OnVoice(float) {}

// ---- developer functions
bool MasterMode() { return cvar::cheat_mastermode().GetBool(); }

// Needs a game but no unlocked input. Key is the position in the sequence that MasterSequenceKey
// checks, not a key code.
void Cheat(float v, int key) {
  if (v >= 0.0f || gGame == nullptr) return;
  gGame->MasterSequenceKey(key);
}
void Cheat0(float v) { Cheat(v, 0); }
void Cheat1(float v) { Cheat(v, 1); }
void Cheat2(float v) { Cheat(v, 2); }
void Cheat3(float v) { Cheat(v, 3); }
void Cheat4(float v) { Cheat(v, 4); }

// Key must be 0 to 3, since DeveloperSequenceKey uses it as an array index.
void Robot(float v, int key) {
  if (v >= 0.0f || gGame == nullptr) return;
  gGame->DeveloperSequenceKey(key);
}
void RobotKey0(float v) { Robot(v, 0); }
void RobotKey1(float v) { Robot(v, 1); }
void RobotKey2(float v) { Robot(v, 2); }
void RobotKey3(float v) { Robot(v, 3); }

// Needs master mode and both Shift and Ctrl held at the moment the key is released.
void InstantWin(float v) {
  if (v >= 0.0f || !MasterMode() || !ShiftCtrlHeld() || !Unlocked()) return;
  if (EMission* mission = Mission()) mission->SetSucceeded();
  // In the campaign there may be events still running, so these are finished as well if the
  // service offers it.
  const FreeplayServices& freeplay = GetFreeplayServices();
  if (gGame->IsFreeplay() && gGame->GetFreeplayKind() == 2 && freeplay.finishRunningEvents != nullptr)
    freeplay.finishRunningEvents(Mission());
}

void InstantLose(float v) {
  if (v >= 0.0f || !MasterMode() || !ShiftCtrlHeld() || !Unlocked()) return;
  if (EMission* mission = Mission()) mission->SetFailed();
}

void Kill(float v) {
  if (v >= 0.0f || !cvar::cheat_developerkeys().GetBool() || !Unlocked() || gScene == nullptr) return;
  // Works on a copy, because DeveloperKill can remove objects from the scene, which could change
  // the selection while it is being walked.
  std::vector<EGenericObject*> selected;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) selected.push_back(n->value);
  for (EGenericObject* object : selected)
    gGame->DeveloperKill(object, ShiftHeld(), KeyDown(kVkLControl), KeyDown(kVkRControl));
}

// Aims at the object under the mouse, not at the selection, and sets fire to each of its fire
// children.
void Burn(float v) {
  if (v >= 0.0f || !cvar::cheat_developerkeys().GetBool() || !Unlocked() || gScene == nullptr) return;
  if (EGenericObject* object = gGame->PickObjectUnderMouse())
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i) object->mFireChildren[i]->Burn();
}

void CheatCAM(float v) {
  if (v >= 0.0f || !MasterMode() || !ShiftCtrlHeld() || gGame == nullptr) return;
  // Refused while the campaign itself is being played.
  if (gGame->IsFreeplay() && gGame->GetFreeplayKind() == 2) return;
  gGame->UnlockCampaign();
}

void CheatMoney(float v) {
  if (v >= 0.0f || !MasterMode() || !ShiftCtrlHeld()) return;
  if (EMission* mission = Mission()) mission->SetMoney(mission->GetMoney() + 100000);
}

// Both press and release are passed on without a test for the input lock, so the game's own
// handler has to decide.
void LeftClick(float v) {
  if (gGame != nullptr) gGame->OnLeftClickAction(v);
}
void RightClick(float v) {
  if (gGame != nullptr) gGame->OnRightClickAction(v);
}

struct ActionRow {
  const char* name;
  ActionHandler handler;
};

// The 58 actions in their order.
const ActionRow kActions[] = {
    {"LeftClick", LeftClick},
    {"RightClick", RightClick},
    {"TiltCamDown", TiltCamDown},
    {"TiltCamUp", TiltCamUp},
    {"Right", Right},
    {"Left", Left},
    {"Up", Up},
    {"Down", Down},
    {"Entry", Entry},
    {"ZoomIn", ZoomIn},
    {"ZoomOut", ZoomOut},
    {"JumpToSquad", JumpToSquad},
    {"CenterCamZ", CenterCamZ},
    {"ToggleRotate", ToggleRotate},
    {"SpeedOne", SpeedOne},
    {"SpeedTwo", SpeedTwo},
    {"SpeedThree", SpeedThree},
    {"GroupOne", GroupOne},
    {"GroupTwo", GroupTwo},
    {"GroupThree", GroupThree},
    {"GroupFour", GroupFour},
    {"GroupFive", GroupFive},
    {"GroupSix", GroupSix},
    {"JumpToIdleSquad", JumpToIdleSquad},
    {"SwitchMenu", SwitchMenu},
    {"SwitchObjectives", SwitchObjectives},
    {"SwitchBaseFireDept", SwitchBaseFireDept},
    {"SwitchBaseTHW", SwitchBaseTHW},
    {"SwitchBasePolice", SwitchBasePolice},
    {"SwitchBaseAmbulance", SwitchBaseAmbulance},
    {"InstantWin", InstantWin},
    {"InstantLose", InstantLose},
    {"Kill", Kill},
    {"Burn", Burn},
    {"SaveGame", QuickSave},
    {"LoadGame", QuickLoad},
    {"ScrollUp", ScrollUp},
    {"ScrollDown", ScrollDown},
    {"RobotKey0", RobotKey0},
    {"RobotKey1", RobotKey1},
    {"RobotKey2", RobotKey2},
    {"RobotKey3", RobotKey3},
    {"SwitchPause", SwitchPause},
    {"ToggleBL", ToggleBL},
    {"Cheat0", Cheat0},
    {"Cheat1", Cheat1},
    {"Cheat2", Cheat2},
    {"Cheat3", Cheat3},
    {"Cheat4", Cheat4},
    {"OnKey7", OnKey7},
    {"OnKey8", OnKey8},
    {"OnKey9", OnKey9},
    {"OnKey0", OnKey0},
    {"SendHome", SendHome},
    {"OnVoice", OnVoice},
    {"CheatCAM", CheatCAM},
    {"CheatMoney", CheatMoney},
    {"Chat", Chat},
};
// Adding or removing a row without adjusting this number stops the build.
static_assert(sizeof(kActions) / sizeof(kActions[0]) == 58);

// The defaults bound when the key file is missing, in their order.
const char* const kDefaultBindings[][2] = {
    {"Mouse0.Button0", "LeftClick"},
    {"Mouse0.Button1", "RightClick"},
    {"Keyboard0.PgUp", "TiltCamDown"},
    {"Keyboard0.PgDown", "TiltCamUp"},
    {"Keyboard0.Right", "Right"},
    {"Keyboard0.Left", "Left"},
    {"Keyboard0.Up", "Up"},
    {"Keyboard0.Down", "Down"},
    {"Keyboard0.Home", "Entry"},
    {"Keyboard0.NP+", "ZoomIn"},
    {"Keyboard0.NP-", "ZoomOut"},
    {"Keyboard0.N", "JumpToSquad"},
    {"Keyboard0.Enter", "CenterCamZ"},
    {"Keyboard0.Return", "CenterCamZ"},
    {"Keyboard0.LCtrl", "ToggleRotate"},
    {"Keyboard0.RCtrl", "ToggleRotate"},
    {"Keyboard0.NP0", "SendHome"},
    {"Keyboard0.NP1", "SpeedOne"},
    {"Keyboard0.NP2", "SpeedTwo"},
    {"Keyboard0.NP3", "SpeedThree"},
    {"Keyboard0.1", "GroupOne"},
    {"Keyboard0.2", "GroupTwo"},
    {"Keyboard0.3", "GroupThree"},
    {"Keyboard0.4", "GroupFour"},
    {"Keyboard0.5", "GroupFive"},
    {"Keyboard0.6", "GroupSix"},
    {"Keyboard0.7", "OnKey7"},
    {"Keyboard0.8", "OnKey8"},
    {"Keyboard0.9", "OnKey9"},
    {"Keyboard0.0", "OnKey0"},
    {"Keyboard0.Space", "JumpToIdleSquad"},
    {"Keyboard0.Tab", "SwitchObjectives"},
    {"Keyboard0.F1", "SwitchBaseFireDept"},
    {"Keyboard0.F2", "SwitchBasePolice"},
    {"Keyboard0.F3", "SwitchBaseAmbulance"},
    {"Keyboard0.F4", "SwitchBaseTHW"},
    {"Keyboard0.NP4", "Kill"},
    {"Keyboard0.NP5", "Burn"},
    {"Keyboard0.B", "ToggleBL"},
    {"Keyboard0.P", "SwitchPause"},
    {"Mouse0.Z0+", "ScrollUp"},
    {"Mouse0.Z0-", "ScrollDown"},
    {"Keyboard0.F5", "SaveGame"},
    {"Keyboard0.F9", "LoadGame"},
    {"Keyboard0.T", "Chat"},
};

// The fixed handlers, bound in every case.
const char* const kFixedBindings[][2] = {
    {"Keyboard0.D", "RobotKey0"},   {"Keyboard0.U", "RobotKey1"},   {"Keyboard0.S", "RobotKey2"},
    {"Keyboard0.K", "RobotKey3"},   {"Keyboard0.M", "Cheat0"},      {"Keyboard0.A", "Cheat1"},
    {"Keyboard0.G", "Cheat2"},      {"Keyboard0.I", "Cheat3"},      {"Keyboard0.C", "Cheat4"},
    {"Keyboard0.F10", "CheatCAM"},  {"Keyboard0.F11", "CheatMoney"}, {"Keyboard0.F7", "InstantWin"},
    {"Keyboard0.F8", "InstantLose"},
};

}  // namespace

const char16_t* const Game::kQuickSaveFile = u"mod:Save/quicksave.z4s";
const char* const Game::kKeyFile = "mod:Specs/keys.xml";

int Game::GetInputActionCount() { return static_cast<int>(sizeof(kActions) / sizeof(kActions[0])); }
const char* Game::GetInputActionName(int index) {
  return index >= 0 && index < GetInputActionCount() ? kActions[index].name : nullptr;
}

// Actions come before bindings, because the fixed bindings ask for action ids that exist only once
// the names are registered.
void Game::RegisterInputActions() {
  InputManager* input = InputManager::GetExisting();
  if (input == nullptr) return;
  for (const ActionRow& row : kActions) input->RegisterAction(row.name, row.handler);
  SetupDefaultBindings();
}

// Builds the bindings anew: the old ones are cleared, then come those of the key file or the
// defaults, and last the ones that do not depend on the file.
void Game::SetupDefaultBindings() {
  InputManager* input = InputManager::GetExisting();
  // Without devices there is no control to bind.
  if (input == nullptr || input->GetDeviceCount() == 0) return;
  input->ClearBindings();
  for (const char* action : {"Right", "Left", "Forward", "Backward"}) input->UnBind(action);
  for (const char* control : {"Keyboard0.Home", "Keyboard0.End", "Keyboard0.1", "Keyboard0.2", "Keyboard0.3"})
    input->HardUnbind(control);
  // The defaults are all or nothing. A key file that loads replaces them completely, so an action
  // it leaves out gets no default key.
  if (!LoadKeyBindings())
    for (const auto& row : kDefaultBindings) input->Bind(row[0], BLString::Printf("ui.%s", row[1]).Text());
  // Bound whether or not the key file was read, so the menu can be reached even if the file does
  // not mention it.
  input->Bind("Keyboard0.Escape", "ui.SwitchMenu");
  for (const auto& row : kFixedBindings) input->HardBind(row[0], input->GetActionId(row[1]));
}

// Returns false only if the file cannot be loaded or has no root element, and the caller then uses
// the defaults. A file with a root but no bindings still counts as read.
bool Game::LoadKeyBindings() {
  InputManager* input = InputManager::GetExisting();
  XmlDocument document(kKeyFile);
  if (!document.LoadFile()) return false;
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return false;
  for (const XmlElement* e = root->FirstChildElement("binding"); e != nullptr; e = e->NextSiblingElement("binding")) {
    const char16_t* key = e->Attribute("key");
    const char16_t* action = e->Attribute("action");
    // One incomplete entry costs only itself; the entries after it are still bound.
    if (key == nullptr || action == nullptr) {
      LogPrintf("?%s: a binding without \"key\" or \"action\" is skipped", kKeyFile);
      continue;
    }
    if (input != nullptr)
      input->Bind(BLWString(key).ToNarrow().Text(), BLString::Printf("ui.%s", BLWString(action).ToNarrow().Text()).Text());
  }
  return true;
}

uint32_t Game::InputClockMs() const {
  // The value is cut to 32 bits and wraps, but unsigned differences stay right across the wrap:
  // from 0xFFFFFF00 to 0x10 is 272 ms. Without a timer the clock stands at 0, and no sequence runs
  // out of time.
  return mRealTimer != nullptr ? static_cast<uint32_t>(mRealTimer->GetTicks()) : 0u;
}

// The keys must come in the order 0 to 4, and mMasterStep holds the next one expected. Key 0
// starts over at any point, except on a client or when the mode is already on.
void Game::MasterSequenceKey(int key) {
  const uint32_t now = InputClockMs();
  if (key == 0) {
    if (IsClientMode() || cvar::cheat_mastermode().GetBool()) return;
    mMasterStep = 1;
    mMasterTime = now;
    return;
  }
  // A wrong or late key is ignored and changes nothing. After a late key the stored time only gets
  // older, so the sequence has to begin again with key 0.
  if (mMasterStep != key || now - mMasterTime >= kSequenceWindowMs) return;
  mMasterTime = now;
  mMasterStep = key + 1;
  // Key 4 is the last, and it sets the step to 5.
  if (mMasterStep == 5) {
    cvar::cheat_mastermode().SetBool(true);
    SetHelpText(BLWString(u"Cheat activated"), 2.0f);
  }
}

void Game::DeveloperSequenceKey(int key) {
  if (!cvar::cheat_mastermode().GetBool()) return;
  const uint32_t now = InputClockMs();
  // The step gains one bit for each key taken: 0, 1, 3, 7. Each entry is the step that must have
  // been reached before that key counts.
  static const int kStepBefore[4] = {0, 1, 3, 7};
  if (mDeveloperStep != kStepBefore[key]) return;
  // A late key is not accepted, but it restarts the time and keeps the step. Pressing the same key
  // again within a second carries on from there, unlike in the master sequence.
  if (key > 0 && now - mDeveloperTime >= kSequenceWindowMs) {
    mDeveloperTime = now;
    return;
  }
  mDeveloperTime = now;
  if (key < 3) {
    // Key 1 expects step 1 and leaves 1 * 2 + 1 = 3, which is what key 2 expects.
    mDeveloperStep = kStepBefore[key] * 2 + 1;
    return;
  }
  // Back to the start, so the whole sequence can be entered again for another disaster.
  mDeveloperStep = 0;
  // One of three: 0 makes intact vehicles smoke, 1 sets fire to the objects, 2 injures the persons
  // not yet injured.
  const int disaster = GameRand() % 3;
  mLastDisaster = disaster;
  if (gScene == nullptr) return;
  if (disaster == 0) {
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
      if (!n->value->mDestroyed && !n->value->mBurning) n->value->SetSmoking();
  } else if (disaster == 1) {
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      for (int i = 0; i < object->mFireChildren.GetCount(); ++i) object->mFireChildren[i]->Burn();
    }
  } else {
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
      if (!n->value->IsInjured()) n->value->Injure(0, false, -1);
  }
}

// What happens depends on the held keys, and Shift, which removes the object, comes before both
// Ctrl keys. For a person, right Ctrl injures, left Ctrl lets them disappear, and no key kills.
void Game::DeveloperKill(EGenericObject* object, bool shift, bool leftCtrl, bool rightCtrl) {
  if (object == nullptr || gScene == nullptr) return;
  if (object->mType == ACTOR_PERSON) {
    EPerson* person = static_cast<EPerson*>(object);
    if (shift)
      RemoveByDeveloper(object);
    else if (rightCtrl)
      person->Injure(0, false, -1);
    else if (leftCtrl)
      object->PushActionDisappear(ACTION_NEWLIST, 5.0f, 0.0f, 1);
    else
      person->Kill(0, nullptr);
    return;
  }
  if (object->mType != ACTOR_VEHICLE && object->mType != ACTOR_OBJECT) return;
  if (shift) {
    if (object->mType == ACTOR_VEHICLE) {
      EVehicle* vehicle = static_cast<EVehicle*>(object);
      // Someone enclosed in the vehicle is put outside before the vehicle goes.
      if (EPerson* trapped = vehicle->HasEnclosedPerson() ? vehicle->GetEnclosedPerson() : nullptr) {
        VisVector_cl place = vehicle->GetPosition();
        bool found = false;
        // Looks for a free spot in growing circles, from 100 to 500 in steps of 50, so at most
        // nine tries, and stops at the first success. Every try starts again from the vehicle's
        // position, not from what the last search left in place.
        if (ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance())
          for (float radius = 100.0f; radius <= 500.0f && !found; radius += 50.0f) {
            place = vehicle->GetPosition();
            found = router->FindFreePosition(trapped, place, radius, 0.0f, 0);
          }
        if (found) {
          trapped->SetPosition(place);
          trapped->Show();
        } else {
          LogPrintf("?No free position found to place enclosed person");
        }
        vehicle->mEnclosedPerson = u"";
        vehicle->ClearFlag(OF_PERSON_ENCLOSED);
      }
    }
    RemoveByDeveloper(object);
    return;
  }
  // Right Ctrl makes a vehicle smoke. For plain objects it has no effect, and left Ctrl plays no
  // part for either, so they explode.
  if (object->mType == ACTOR_VEHICLE && rightCtrl)
    static_cast<EVehicle*>(object)->SetSmoking();
  else
    object->Explode();
}

// The developer's removal of an object: it leaves the scene at once when its head action may be
// interrupted. The scene frees it (or hands it to the editor).
void Game::RemoveByDeveloper(EGenericObject* object) {
  if (object == nullptr || gScene == nullptr || !object->HeadInterruptible()) return;
  gScene->RemoveActor(object);
}

// The unit must not be null. Its actions are cleared only once the command is found and the
// current action may be interrupted, so a refusal leaves its orders untouched.
void Game::SendUnitHome(EGenericObject* unit) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  GameCommand* home = commands != nullptr ? commands->FindCommand(BLString("GoHome")) : nullptr;
  if (home == nullptr || !unit->HeadInterruptible()) return;
  // Cleared before the new actions are pushed, so that the trip home does not wait behind old
  // orders.
  unit->ClearActions();
  home->PushActions(unit, nullptr, -1);
}

void Game::UnlockCampaign() {
  if (ECampaign* campaign = ECampaign::GetInstance()) campaign->UnlockAll();
}

void Game::UpdateMouseCursor() {
  // The pictures set here belong to the software cursor, so there is nothing to do with the
  // hardware one.
  if (cvar::ui_hardwarecursor().GetBool()) return;
  UIManager* ui = UIManager::GetExisting();
  UIMouseCursor* cursor = ui != nullptr ? ui->GetCursor() : nullptr;
  // The main menu takes precedence over scrolling at the screen edge, and any remaining hold is
  // dropped.
  if (screens::IsMainMenuShown()) {
    if (cursor != nullptr) cursor->SetOverlayOff(true);
    mCursorHold = 0;
    return;
  }
  // Bits 1, 2, 4 and 8 stand for east, west, north and south. A value of 6 is west and north
  // together and gives the northwest arrow.
  const uint8_t bits = mScrollEdgeBits;
  if ((bits & 0x0f) != 0) {
    if (cursor != nullptr) cursor->SetOverlayOff(true);
    screens::ShowUiCursor(true);
    const bool east = (bits & 1) != 0, west = (bits & 2) != 0, north = (bits & 4) != 0, south = (bits & 8) != 0;
    const char* picture;
    int hx, hy;
    // Corners are tested before their single directions, or a corner would show the plain west or
    // east arrow. If west and east are both set, west wins.
    if (west && north)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_northwest01.dds", hx = 1, hy = 2;
    else if (west && south)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_southwest01.dds", hx = 3, hy = 24;
    else if (west)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_west01.dds", hx = 2, hy = 12;
    else if (east && north)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_northeast01.dds", hx = 22, hy = 2;
    else if (east && south)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_southeast01.dds", hx = 20, hy = 22;
    else if (east)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_east01.dds", hx = 25, hy = 13;
    else if (north)
      picture = "base:UI/Game/Icons/cursor/cursor_direction_north01.dds", hx = 13, hy = 2;
    else
      picture = "base:UI/Game/Icons/cursor/cursor_direction_south01.dds", hx = 13, hy = 29;
    screens::SetUiCursor(picture, hx, hy);
    // With this bit set the hold is renewed to 2 and the countdown below is skipped. Once the bit
    // is gone, two more calls bring it to 0.
    if ((bits & 0x80) != 0) {
      mCursorHold = 2;
      return;
    }
  } else if (mPaused && cvar::z4_difficulty().GetInt() != 0) {
    screens::SetUiCursor("base:UI/Game/Icons/cursor/default.dds", 0, 0);
  }
  if (mCursorHold > 0) --mCursorHold;
}

}  // namespace VI3
