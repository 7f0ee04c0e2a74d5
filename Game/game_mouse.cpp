// The mouse in the world: the click actions, the drag rectangle and its selection, selection by
// click (Ctrl, Shift, double click), the right click, the object picks and the camera's mouse
// operations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/controlscreens.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screenextent.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/mousescreens.h"
#include "Game/screens.h"
#include "app/picking.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/vulpinewrapper.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/gamecamera.h"
#include "gfx/screenoverlays.h"
#include "gfx/gfxservices.h"
#include "input/inputmanager.h"
#include "net/esoundplayer.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace VI3 {

namespace {


// Gives false while there is no input manager, so the modifier tests built on it read as not held.
bool MouseKeyDown(int key) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(key);
}
// Any one of the three key codes is enough; the Shift test works the same way.
bool MouseCtrlHeld() { return MouseKeyDown(0x11) || MouseKeyDown(0xA2) || MouseKeyDown(0xA3); }
bool MouseShiftHeld() { return MouseKeyDown(0x10) || MouseKeyDown(0xA0) || MouseKeyDown(0xA1); }

bool ElementUnderMouse() {
  UIManager* ui = UIManager::GetExisting();
  return ui != nullptr && ui->GetElementUnderCursor() != nullptr;
}

void Cursor(float& x, float& y) { Game::GetCursorPixels(x, y); }

// Compares by identity with the manager's two commands. Without a manager nothing matches, so an
// armed command then counts as special in SpecialArmed.
bool IsMoveOrFly(const GameCommand* command) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  return commands != nullptr && command != nullptr &&
         (command == commands->GetMoveCommand() || command == commands->GetFlyCommand());
}

// An armed command other than the move and fly commands.
bool SpecialArmed() {
  GameCommand* armed = screens::CurrentCommand();
  return armed != nullptr && !IsMoveOrFly(armed);
}

// Returns false without writing x and y while the engine isn't initialised. The drag methods take
// a false as "no rectangle".
bool Project(const VisVector_cl& p, float& x, float& y) {
  if (!Vision::IsInitialized()) return false;
  return Vision::Game.Project2D(p, x, y);
}

// The previous left click: its tick time and the object it selected.
struct ClickMemory {
  // False until the first click, so the zero in time isn't taken for the tick of a real earlier
  // click.
  bool any = false;
  uint32_t time = 0;
  int32_t objectId = -1;
};
// Shared by the whole file and kept between calls; OnWorldClick writes it and ResetClickMemory
// puts the initial values back.
ClickMemory gClick;

}  // namespace

// Without a UI manager or a cursor the result is 0, 0, which a caller can't tell from the top left
// corner.
void Game::GetCursorPixels(float& x, float& y) {
  x = y = 0.0f;
  UIManager* ui = UIManager::GetExisting();
  UIMouseCursor* cursor = ui != nullptr ? ui->GetCursor() : nullptr;
  if (cursor == nullptr) return;
  int px = 0, py = 0;
  cursor->GetPosition(px, py);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

void Game::ResetClickMemory() { gClick = ClickMemory(); }

// Unsigned differences: a tick count that wrapped between the clicks still measures right.
bool Game::IsDoubleClick(uint32_t previous, uint32_t now) { return now - previous > 0u && now - previous < 400u; }

// The sign of v is the phase: above zero the button goes down and a drag may begin, below zero it
// is let go and the click takes effect through OnWorldClick. Zero does neither.
void Game::OnLeftClickAction(float v) {
  if (mMission == nullptr || mInputLock) return;
  const bool overUi = ElementUnderMouse();
  // With the left click system off, pending orders make a left click in the world a cancel. Both
  // phases are swallowed here, so no drag begins, but only the release cancels.
  if (!cvar::z4_leftclicksystem().GetBool() && mOrderStack.HasPendingOrders() && !overUi) {
    if (v < 0.0f) {
      if (controlscreens::CrewRefusesCancel())
        if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
          sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/error.wav"), false);
      CancelTargetSelection(true);
    }
    return;
  }
  float x, y;
  Cursor(x, y);
  if (overUi) {
    // A drag begun in the world and let go over a window ends there, selecting nothing: it never
    // outlives its button to make the next click a drag.
    if (v < 0.0f && mDragActive) {
      mDragActive = false;
      HideDragRectangle();
    }
    float vx = 0.0f, vy = 0.0f;
    // The menu test uses the UI manager's own cursor position rather than the pixel position read
    // above, and a click inside the menu leaves it open.
    if (UIManager* ui = UIManager::GetExisting()) ui->GetCursorPosition(vx, vy);
    if (controlscreens::IsContextMenuOpen() && !controlscreens::ContextMenuContains(vx, vy))
      controlscreens::CloseContextMenu();
    return;
  }
  if (v > 0.0f) {
    GameCommand* armed = screens::CurrentCommand();
    // With a special command armed the click is meant for its target, so no drag begins. The move
    // and fly commands don't stand in the way of a selection.
    if (mDragEnabled && (armed == nullptr || IsMoveOrFly(armed))) BeginDragRectangle();
    return;
  }
  if (v < 0.0f) OnWorldClick(x, y);
}

void Game::OnRightClickAction(float v) {
  if (mMission == nullptr) return;
  // In the left click system a right click with pending orders only abandons them. The windows and
  // the navigator mode go at either phase, the orders themselves on release, and the click never
  // reaches OnWorldRightClick.
  if (cvar::z4_leftclicksystem().GetBool() && mOrderStack.HasPendingOrders()) {
    screens::SetNavigatorTargetMode(false);
    screens::CloseBaseWindows();
    if (v < 0.0f) {
      mOrderTargetMode = false;
      mOrderStack.ClearPending();
    }
    return;
  }
  // Acts when the button goes down, unlike the left click, which has to wait for the release to
  // tell a click from a drag.
  if (v > 0.0f && !ElementUnderMouse()) {
    controlscreens::CloseContextMenu();
    float x, y;
    Cursor(x, y);
    OnWorldRightClick(x, y);
  }
}

// The corners are points in the world, not pixels, and are projected anew at each use, so the
// rectangle stays tied to the ground when the camera moves.
void Game::BeginDragRectangle() {
  float x, y;
  Cursor(x, y);
  VisVector_cl point;
  // Where the cursor misses the floor, the first corner of the previous drag serves again.
  if (!PickFloorPoint(x, y, point)) point = mDragCorners[0];
  // Both corners start on the same point, so DragSpansRectangle stays false and a release counts
  // as a plain click until the second corner has moved away.
  mDragCorners[0] = mDragCorners[1] = point;
  if (mMultiSelection) mDragActive = true;
}

// If either corner can't be projected the drag doesn't count as a rectangle, and OnWorldClick
// handles the release as a click.
bool Game::DragSpansRectangle() const {
  float x1, y1, x2, y2;
  if (!Project(mDragCorners[0], x1, y1) || !Project(mDragCorners[1], x2, y2)) return false;
  return DragExceedsClick(x1, y1, x2, y2);
}

// One axis is enough, and the limit itself is excluded: 10 by 0 pixels is a drag, 2 by 2 is still
// a click. This absorbs the small shake of a hand while clicking.
bool Game::DragExceedsClick(float x1, float y1, float x2, float y2) {
  return std::fabs(x1 - x2) > 2.0f || std::fabs(y1 - y2) > 2.0f;
}

void Game::UpdateDragRectangle() {
  float x1, y1, x2, y2;
  if (!Project(mDragCorners[0], x1, y1) || !Project(mDragCorners[1], x2, y2)) return;
  // Nothing is drawn for less than 2 pixels on both axes, so a plain click doesn't flash a frame.
  if (std::fabs(x1 - x2) < 2.0f && std::fabs(y1 - y2) < 2.0f) return;
  BuildDragVertices(x1, y1, x2, y2, ScreenW(), ScreenH(), mDragVertices);
  mDragShown = true;
  // Created on the first rectangle that needs drawing and kept for later drags; HideDragRectangle
  // only hides it. The allocation may give null, hence the test that follows.
  if (mDragFrame == nullptr && Vision::IsInitialized()) mDragFrame = new (std::nothrow) ScreenRect(true, 2097152, -1);
  if (mDragFrame == nullptr) return;
  // The frame takes its colour from the first vertex, so BuildDragVertices has to run before this.
  const uint8_t* c = mDragVertices[0].colour;
  // The drag may run up or left, so the corners are sorted into left, top, right and bottom.
  mDragFrame->SetRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c[0], c[1], c[2], c[3]);
  mDragFrame->Show();
}

void Game::HideDragRectangle() {
  mDragShown = false;
  if (mDragFrame != nullptr) mDragFrame->Hide();
}

// Turns pixels into coordinates from -1 to 1 with y pointing up, and lays the outline as pairs: a
// corner, then the same corner shifted by 0.005. The fifth pair repeats the first to close the
// strip. In 800 by 600 the pixel 600, 150 becomes (600-400)/400 = 0.5 and -(150-300)/300 = 0.5.
// Width and height must be at least 2, or the halves truncate to zero and divide.
void Game::BuildDragVertices(float x1, float y1, float x2, float y2, float width, float height,
                             DragVertex out[10]) {
  const float hw = std::trunc(width * 0.5f), hh = std::trunc(height * 0.5f);
  const float ax = (x1 - hw) / hw, ay = -(y1 - hh) / hh, bx = (x2 - hw) / hw, by = -(y2 - hh) / hh;
  const float d = 0.005f;
  const float points[10][2] = {{ax, ay},         {ax + d, ay + d}, {bx, ay}, {bx - d, ay + d}, {bx, by},
                               {bx - d, by - d}, {ax, by},         {ax + d, by - d}, {ax, ay}, {ax + d, ay + d}};
  for (int i = 0; i < 10; ++i) out[i] = DragVertex{points[i][0], points[i][1], -0.95f, {50, 255, 50, 170}};
}

// Adds to the selection without clearing it first; OnWorldClick does the clearing unless Ctrl is
// held.
void Game::EndDragSelection() {
  if (!mDragActive || !mDragEnabled) return;
  HideDragRectangle();
  // Cleared before the projection test, so the drag is over even when a corner can't be projected
  // and nothing gets selected.
  mDragActive = false;
  float x1, y1, x2, y2;
  if (gScene == nullptr || !Project(mDragCorners[0], x1, y1) || !Project(mDragCorners[1], x2, y2)) return;
  gScene->SelectInRectangle(x1, y1, x2, y2);
  const list<EGenericObject*>& selection = gScene->GetSelection();
  // The info panel describes a single object, so none or several selected empties it.
  screens::ShowObjectInfo(selection.GetCount() == 1 ? selection.GetHead()->value : nullptr);
}

// The command goes to the selection with the panel's target object and place.
bool Game::ExecuteAtPanelTarget(GameCommand* command) {
  // The target and place are those the panel currently holds, so the caller has to query the point
  // first, as ExecuteCommandAtPoint does with ArmedTargetAt or OfferedCommands. When the panel has
  // no position, the command target position isn't set here.
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  if (mousescreens::PanelTargetPosition(px, py, pz)) screens::SetCommandTargetPosition(VisVector_cl(px, py, pz));
  return ExecuteCommand(command, mousescreens::PanelTarget(), -1, true);
}

// A single offer wins whatever the button. Among several, the left click system off takes the
// highest priority, the right button takes the first, and the left button takes the first one
// marked for left clicks. With two unmarked offers a left click therefore gets null and goes on to
// select, while a right click gives the first command.
GameCommand* Game::ChooseClickCommand(const std::vector<GameCommand*>& offered, bool leftClickSystem, bool leftButton) {
  if (offered.empty()) return nullptr;
  if (offered.size() == 1) return offered.front();
  if (!leftClickSystem) return ChooseOfferedCommand(offered);
  if (!leftButton) return offered.front();
  for (GameCommand* command : offered)
    if (command != nullptr && command->mActivationByLeftClick) return command;
  return nullptr;
}

// The result says whether the click is used up, not whether the command succeeded. keepSelection
// is true for left clicks and false for right clicks, and is also passed on as the button when
// choosing among offers.
bool Game::ExecuteCommandAtPoint(float x, float y, bool keepSelection) {
  GameCommand* armed = screens::CurrentCommand();
  if (armed != nullptr && mousescreens::ArmedTargetAt(x, y)) {
    const bool done = ExecuteAtPanelTarget(armed);
    // A command that fails on its target is disarmed, even one marked to stay current. In the left
    // click system a right click then drops the selection too.
    if (!done) {
      screens::SetCurrentCommand(nullptr);
      if (cvar::z4_leftclicksystem().GetBool() && !keepSelection && gScene != nullptr) {
        gScene->ClearSelection(false);
        screens::ShowObjectInfo(nullptr);
      }
    } else if (!armed->mKeepAsCurrentCommand) {
      screens::SetCurrentCommand(nullptr);
    }
    return true;
  }
  // A special command with no valid target at the point is disarmed and the click reported unused,
  // so OnWorldClick can still select something. An armed move or fly command goes on to the offers
  // instead.
  if (armed != nullptr && !IsMoveOrFly(armed)) {
    screens::SetCurrentCommand(nullptr);
    return false;
  }
  std::vector<GameCommand*> offered;
  mousescreens::OfferedCommands(x, y, false, offered);
  GameCommand* chosen = ChooseClickCommand(offered, cvar::z4_leftclicksystem().GetBool(), keepSelection);
  return chosen != nullptr && ExecuteAtPanelTarget(chosen);
}

bool Game::OnWorldClick(float x, float y) {
  const uint32_t now = InputClockMs();
  // Compared before the next two lines overwrite the memory with this click.
  const bool doubleClick = gClick.any && IsDoubleClick(gClick.time, now);
  gClick.any = true;
  gClick.time = now;
  if (cvar::z4_leftclicksystem().GetBool() && mOrderTargetMode) {
    VisVector_cl point;
    if (PickFloorPoint(x, y, point)) mOrderStack.SetPendingTarget(point);
    mOrderTargetMode = false;
    mOrderStack.FlushPending();
    // The press of this same click may have begun a drag; without this it would outlive the order.
    mDragActive = false;
    screens::SetNavigatorTargetMode(false);
    return true;
  }
  if (!mDragEnabled || gScene == nullptr) return false;
  if (mDragActive && DragSpansRectangle()) {
    // Ctrl keeps what was selected, so the rectangle adds to it.
    if (!MouseCtrlHeld()) gScene->ClearSelection(false);
    EndDragSelection();
    // A drag picks no single object, so a quick click after it can't pass as the second half of a
    // double click.
    gClick.objectId = -1;
    return true;
  }
  mDragActive = false;
  HideDragRectangle();
  // With the left click system off, left clicks select and only a special command executes here.
  // With it on, a command gets the first chance, and selection follows only if none took the
  // click.
  if (!cvar::z4_leftclicksystem().GetBool() && !SpecialArmed()) {
    screens::ShowObjectInfo(nullptr);
  } else if (ExecuteCommandAtPoint(x, y, true)) {
    return true;
  }
  screens::SetCurrentCommand(nullptr);
  EGenericObject* o = PickObjectAtScreen(x, y);
  // Clicking the ground or something that can't be selected empties the selection, even with Ctrl
  // held.
  if (o == nullptr || !o->mSelectable) {
    gScene->ClearSelection(true);
    screens::ShowObjectInfo(nullptr);
    return true;
  }
  list<EGenericObject*>& selection = gScene->GetSelectionOf(gScene->LocalSlot());
  if (MouseCtrlHeld()) {
    const int before = selection.GetCount();
    if (o->IsSelected())
      gScene->Deselect(o);
    else
      gScene->Select(o, true);
    if (selection.GetCount() != 1)
      screens::ShowObjectInfo(nullptr);
    else if (before != 1)
      screens::ShowObjectInfo(o);
  } else {
    gScene->ClearSelection(false);
    UIManager* ui = UIManager::GetExisting();
    // In tutorial mode Shift is ignored, so a click selects just the one unit.
    const bool tutorial = ui != nullptr && ui->IsTutorialMode();
    if (!MouseShiftHeld() || tutorial) {
      gScene->Select(o, true);
      if (selection.GetCount() == 1) screens::ShowObjectInfo(o);
      // gClick.objectId still holds the object of the previous click here, so two quick clicks on
      // different units aren't a double click on the second.
      if (doubleClick && gClick.objectId == o->mID && selection.GetCount() == 1) ExecutePanelCommand(x, y);
    } else {
      gScene->Select(o, true);
      SelectSameKind(o);
    }
  }
  // Written last, because the double click test above needs the previous value.
  gClick.objectId = o->mID;
  return true;
}

// Shift: the units in view of the clicked one's kind.
void Game::SelectSameKind(EGenericObject* o) {
  // Units that are out of sight, hidden or blocked aren't swept in by a click on another of their
  // kind.
  auto seen = [](EGenericObject* other) {
    return other->IsInSight() && !other->mHidden && (other->mFlags & OF_BLOCKED) == 0;
  };
  if (o->mType == ACTOR_VEHICLE) {
    // Vehicles match by type alone. The clicked one is skipped, since the caller has already
    // selected it.
    const int type = static_cast<EVehicle*>(o)->GetVehicleType();
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
      if (n->value != o && seen(n->value) && n->value->GetVehicleType() == type) gScene->Select(n->value, false);
    return;
  }
  // For anything but a commandable person the selection stays at the one clicked object.
  if (o->mType != ACTOR_PERSON || !o->IsCommandable()) return;
  EPerson* person = static_cast<EPerson*>(o);
  const BLWString name = o->mPrototype != nullptr ? o->mPrototype->mName : BLWString(u"");
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* other = n->value;
    // Persons have to share the equipment as well as the kind of name, so the same prototype
    // equipped differently isn't added.
    if (other == person || !seen(other) || other->mEquipment != person->mEquipment) continue;
    const BLWString otherName = other->mPrototype != nullptr ? other->mPrototype->mName : BLWString(u"");
    if (SameUnitKind(name, otherName)) gScene->Select(other, false);
  }
}

// Equal names match; otherwise the last five characters are left out of the comparison.
// "medic_0001" and "medic_0002" both shorten to "medic" and match. A name under five characters
// matches only its equal.
bool Game::SameUnitKind(const BLWString& a, const BLWString& b) {
  if (a == b) return true;
  if (a.Length() < 5 || b.Length() < 5) return false;
  return a.Left(a.Length() - 5) == b.Left(b.Length() - 5);
}

bool Game::OnWorldRightClick(float x, float y) {
  const bool leftSystem = cvar::z4_leftclicksystem().GetBool();
  // A special command goes before the order target and the clearing below; passing false means the
  // selection is dropped if the command fails.
  if (leftSystem && SpecialArmed()) return ExecuteCommandAtPoint(x, y, false);
  if (mOrderTargetMode) {
    VisVector_cl point;
    // In this mode a right click only places the order target. Off the floor it does nothing and
    // the mode stays on.
    if (PickFloorPoint(x, y, point)) return SetOrderTarget(point);
    return false;
  }
  if (!leftSystem) return ExecuteCommandAtPoint(x, y, false);
  if (gScene == nullptr) return false;
  if (gScene->GetSelection().GetCount() == 0) {
    OnWorldClick(x, y);
    mDragActive = false;
  }
  if (gScene->GetSelection().GetCount() != 0 && mDragEnabled) {
    gScene->ClearSelection(true);
    screens::ShowObjectInfo(nullptr);
  }
  return false;
}

// Executes at most one command: the first in the manager's order that is double-clickable and that
// the single selected unit has. The order of that list therefore decides between several
// candidates.
void Game::ExecutePanelCommand(float x, float y) {
  if (gScene == nullptr || gScene->GetSelection().GetCount() != 1) return;
  EGenericObject* unit = gScene->GetSelection().GetHead()->value;
  GameCommandManager* commands = GameCommandManager::GetExisting();
  if (commands == nullptr) return;
  EGenericObject* target = PickObjectAtScreen(x, y);
  for (auto* n = commands->GetCommands().First(); n != nullptr; n = commands->GetCommands().Next(n)) {
    GameCommand* command = n->value;
    if (!command->mDoubleClickable || !unit->HasCommandObject(command)) continue;
    ExecuteCommand(command, target, -1, true);
    return;
  }
}

// Persons are tried first by the screen rectangle around their bounding box, a more generous
// target than the figure itself. Exactly one rectangle under the point decides; none or several
// leave it to the ray. The result may be unselectable, which the caller has to check.
EGenericObject* Game::PickObjectAtScreen(float x, float y) const {
  if (gScene == nullptr) return nullptr;
  EGenericObject* candidate = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person->mHidden || (person->mFlags & OF_HIDDEN) != 0 || person->mEntity == nullptr) continue;
    VisBoundingBox_cl box;
    person->mEntity->GetCurrentVisBoundingBox(box);
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    bool all = true;
    for (int i = 0; i < 8 && all; ++i) {
      // The three bits of i choose minimum or maximum per axis, so 0 to 7 visits all corners: i =
      // 5 takes the maximum x, minimum y and maximum z.
      const VisVector_cl corner((i & 1) ? box.m_vMax.x : box.m_vMin.x, (i & 2) ? box.m_vMax.y : box.m_vMin.y,
                                (i & 4) ? box.m_vMax.z : box.m_vMin.z);
      float sx, sy;
      all = Project(corner, sx, sy);
      left = std::min(left, sx), right = std::max(right, sx), top = std::min(top, sy), bottom = std::max(bottom, sy);
    }
    if (!all || x < left || x > right || y < top || y > bottom) continue;
    // Two overlapping rectangles can't tell which person is meant, so the ray decides and the
    // candidate is dropped.
    if (candidate != nullptr) return PickObjectAlongRay(x, y);
    candidate = person;
  }
  return candidate != nullptr ? candidate : PickObjectAlongRay(x, y);
}

EGenericObject* Game::PickObjectAlongRay(float x, float y) const {
  if (gScene == nullptr || !Vision::IsInitialized()) return nullptr;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  VisTraceLineInfo_t first;
  if (Vision::CollisionToolkit.TraceLine(start, end, 0, 0xffffffffu, nullptr, nullptr, &first, VIS_TRACE_ALLHITS) != 0)
    return nullptr;
  VisTraceLineInfo_t hits[16];
  const int count = Vision::CollisionToolkit.GetTraceInfoTable(hits, 16);
  EGenericObject* firstObject = gScene->GetObjectFromEntity(first.colliderEntity);
  if (count < 2) return firstObject;
  EGenericObject* best = nullptr;
  float bestDistance = -1.0f;
  for (int i = 0; i < count; ++i) {
    EGenericObject* object = gScene->GetObjectFromEntity(hits[i].colliderEntity);
    if (object == nullptr || !object->mSelectable || !object->IsInSight()) continue;
    if (hits[i].distance > bestDistance) best = object, bestDistance = hits[i].distance;
  }
  // If no hit is both selectable and in sight, the first hit's object is returned unfiltered,
  // possibly null.
  return best != nullptr ? best : firstObject;
}

EGenericObject* Game::PickObjectUnderMouse() const {
  float x, y;
  Cursor(x, y);
  return PickObjectAlongRay(x, y);
}

void Game::CancelTargetSelection(bool reopenCrewWindow) {
  // With nothing to cancel it leaves at once, so the crew window isn't refreshed needlessly.
  if (!mOrderTargetMode && !mOrderStack.HasPendingOrders()) return;
  mOrderStack.ClearPending();
  if (reopenCrewWindow) screens::RefreshCrewWindow();
  screens::SetNavigatorTargetMode(false);
  mOrderTargetMode = false;
}

// Turns the camera about the floor point at the centre of the screen. The eye's offset from that
// pivot is only rotated, so the distance stays the same.
void Game::OrbitCamera(float dx, float dy) {
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr) return;
  const float w = ScreenW(), h = ScreenH();
  VisVector_cl pivot;
  // Where the centre shows no floor, the plane at height 0 supplies the pivot; failing that too,
  // there is nothing to orbit.
  if (!PickFloorPoint(w * 0.5f, h * 0.5f, pivot) && !PickPointAtHeight(w * 0.5f, h * 0.5f, 0.0f, pivot)) return;
  // In radians: dragging across the full width turns by 2, about 115 degrees.
  const float yaw = 2.0f * dx / w, pitch = 2.0f * dy / h;
  VisVector_cl eye;
  camera->GetPosition(eye);
  VisVector_cl o = eye - pivot;
  if (o.GetLength() < 0.001f) return;
  if (std::fabs(yaw) > 0.001f) o = VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 0, 1), VisMath_cl::RadToDeg(yaw)) * o;
  // The horizontal axis at right angles to the offset; turning about it changes only the
  // steepness. It is taken after the yaw so that it fits the new direction.
  VisVector_cl side(-o.y, o.x, 0.0f);
  side.Normalize();
  // The angle from straight up, 0 being directly overhead. The clamp keeps a rounding error from
  // handing acos a value beyond 1.
  const float a = std::acos(std::clamp(o.z / o.GetLength(), -1.0f, 1.0f));
  // Pitch is measured from the horizontal, so the limits swap: a maximum pitch of 80 and a minimum
  // of 30 give angles from 10 to 60 degrees.
  const float lo = VisMath_cl::DegToRad(90.0f - camera->GetMaxPitch());
  const float hi = VisMath_cl::DegToRad(90.0f - camera->GetMinPitch());
  // A step that would reach or pass a limit is dropped, not shortened. A camera already outside
  // the range is brought to its middle, 35 degrees for the range 10 to 60.
  if (a + pitch > lo && a + pitch < hi && std::fabs(pitch) > 0.001f)
    o = VisMath_cl::MatrixFromAxisAngle(side, VisMath_cl::RadToDeg(pitch)) * o;
  else if (a < lo || a > hi)
    o = VisMath_cl::MatrixFromAxisAngle(side, VisMath_cl::RadToDeg((lo + hi) * 0.5f - a)) * o;
  const VisVector_cl position = pivot + o;
  camera->MoveTo(position, false);
  camera->SetRotation(VisMath_cl::MatrixLookAt(position, pivot));
}

void Game::MoveCamera(float dx, float dy, float dz) {
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr) return;
  float upper = 0.0f, lower = 0.0f;
  ZoomLimits(camera->GetMaxHeight(), camera->GetMinHeight(), camera->GetMaxPitch(), camera->GetMinPitch(),
             camera->GetOrientation().y, upper, lower);
  const float z = camera->GetPositionRef().z;
  // Positive dz lowers the camera. A step past a limit is dropped whole while the sideways move
  // goes on: at height 10 with a lower limit of 8, a dz of 3 would give 7 and becomes 0.
  if (z - dz < lower || z - dz > upper) dz = 0.0f;
  // Scroll speed and the fourfold Shift factor apply to the sideways move only; dz is passed
  // unscaled.
  const float speed = static_cast<float>(cvar::z4_scrollspeed().GetInt()) * (MouseShiftHeld() ? 4.0f : 1.0f);
  camera->MoveRelative(dx * speed, dy * speed, -dz, true);
}

}  // namespace VI3
