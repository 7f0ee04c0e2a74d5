// The per-step mouse pass: what lies under the cursor is highlighted, the cursor shows the picture
// of the command a click would give or of the selection it would make, and an armed command's
// reach over a unit group is highlighted.
#include <vector>

#include "Game/cameracontrol.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/mousescreens.h"
#include "Game/screens.h"
#include "app/picking.h"
#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uisoftwarecursor.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// Null without a UI manager or a cursor; the two helpers below then do nothing.
UIMouseCursor* PassCursor() {
  UIManager* ui = UIManager::GetExisting();
  return ui != nullptr ? ui->GetCursor() : nullptr;
}

void ShowPicture(const BLWString& file) {
  if (UIMouseCursor* cursor = PassCursor()) cursor->SetImage(file.Text(), 0, 0);
}

// Active means the overlay is off. The pass passes false where a click would find no valid target,
// which puts the overlay on while the command's picture stays.
void SetCursorActive(bool active) {
  if (UIMouseCursor* cursor = PassCursor()) cursor->SetOverlayOff(active);
}

bool PassIsMoveOrFly(const GameCommand* command) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  return command != nullptr && commands != nullptr &&
         (command == commands->GetMoveCommand() || command == commands->GetFlyCommand());
}

bool HasPicture(const GameCommand* command) { return command != nullptr && !command->GetCursor().IsEmpty(); }

// An empty string stands for no hint, so callers look at the first character before setting it.
const char* HintOf(const GameCommand* command) {
  return command != nullptr && command->mInfotextVisible ? command->GetName().Text() : "";
}

bool PassDragButtonHeld() {
  InputManager* input = InputManager::GetExisting();
  DeviceMouse* mouse = input != nullptr ? input->GetSystemMouse() : nullptr;
  return mouse != nullptr && mouse->IsButtonDown(0);
}

}  // namespace

const char16_t* const Game::kDefaultCursor = u"base:UI/Game/Icons/cursor/default.dds";
const char16_t* const Game::kSingleSelectionCursor = u"base:UI/Game/Icons/cursor/cursor_selectionsingle01.dds";
const char16_t* const Game::kGroupSelectionCursor = u"base:UI/Game/Icons/cursor/cursor_selectiongroup01.dds";
const char16_t* const Game::kSendToCursor = u"mod:UI/Game/icons/cursor/sendto.dds";

// The highest priority wins and a tie keeps the earlier offer: priorities 5, 9, 9 choose the
// second. Null entries are skipped, and a priority of -100001 or less is never chosen.
// ChooseClickCommand uses this too when the left click system is off, which keeps the cursor's
// picture in step with the click.
GameCommand* Game::ChooseOfferedCommand(const std::vector<GameCommand*>& offered) {
  GameCommand* chosen = nullptr;
  int32_t best = -100001;
  for (GameCommand* command : offered)
    if (command != nullptr && command->mPriority > best) {
      chosen = command;
      best = command->mPriority;
    }
  return chosen;
}

// Only the space counts as blank, so a tab or line break makes the text visible. Null and empty
// text give false.
bool Game::HasVisibleText(const BLWString& text) {
  for (const char16_t* c = text.Text(); c != nullptr && *c != 0; ++c)
    if (*c != u' ') return true;
  return false;
}

// Serves the highlight, with PickObjectAlongRay serving clicks. Selectability isn't tested here;
// IsHoverable does that afterwards.
EGenericObject* Game::PickNearestAlongRay(float x, float y) const {
  if (gScene == nullptr || !Vision::IsInitialized()) return nullptr;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  // Equal ends leave no ray to trace.
  if (start == end) return nullptr;
  VisTraceLineInfo_t first;
  if (Vision::CollisionToolkit.TraceLine(start, end, 0, 0xffffffffu, nullptr, nullptr, &first, VIS_TRACE_ALLHITS) != 0)
    return nullptr;
  VisTraceLineInfo_t hits[16];
  const int count = Vision::CollisionToolkit.GetTraceInfoTable(hits, 16);
  // A single hit is returned without the sight test that several hits go through.
  if (count < 2) return gScene->GetObjectFromEntity(first.colliderEntity);
  EGenericObject* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < count; ++i) {
    EGenericObject* object = gScene->GetObjectFromEntity(hits[i].colliderEntity);
    if (object == nullptr || !object->IsInSight()) continue;
    // The first eligible object is taken whatever its distance; bestDistance has meaning only from
    // then on.
    if (best == nullptr || hits[i].distance < bestDistance) best = object, bestDistance = hits[i].distance;
  }
  return best;
}

bool Game::IsHoverable(const EGenericObject* object) {
  if (object == nullptr || !object->mSelectable || object->mHidden || (object->mFlags & (OF_HIDDEN | OF_BLOCKED)) != 0)
    return false;
  if (object->mType == ACTOR_PERSON) return true;
  // Destroyed vehicles aren't offered for selection, and object types other than persons and
  // vehicles never are.
  return object->mType == ACTOR_VEHICLE && !static_cast<const EVehicle*>(object)->mDestroyed;
}

bool Game::KeepsHighlight(int32_t id) const {
  for (int32_t target : mSendToTargets)
    if (target == id) return true;
  return false;
}

// Objects highlighted as part of a command's reach stay lit when the cursor leaves them;
// ClearSendToHighlights is what takes those away.
void Game::Unhighlight(EGenericObject* object) {
  if (object != nullptr && !KeepsHighlight(object->mID)) object->SetHighlighted(false);
}

void Game::SetHovered(EGenericObject* object, bool highlight) {
  // The hovered object is remembered by id and looked up again, so no pointer is kept from one
  // step to the next in which the object might have gone.
  EGenericObject* previous = gScene != nullptr && mHoveredId >= 0 ? gScene->GetObject(mHoveredId) : nullptr;
  if (previous != nullptr && previous != object) Unhighlight(previous);
  // Recorded even when highlight is false, so that GetHoveredId reports an unselectable target as
  // well.
  mHoveredId = object != nullptr ? object->mID : -1;
  if (object != nullptr && highlight) object->SetHighlighted(true);
}

// Runs at the start of each pass, before the hover is set, so an object both hovered and in reach
// is lit again later in the same pass. The list must be empty afterwards, or KeepsHighlight would
// protect stale objects.
void Game::ClearSendToHighlights() {
  if (!mSendToFlag || mSendToTargets.empty()) return;
  mSendToFlag = false;
  const std::vector<int32_t> targets = mSendToTargets;
  mSendToTargets.clear();
  for (int32_t id : targets)
    if (EGenericObject* object = gScene != nullptr ? gScene->GetObject(id) : nullptr) object->SetHighlighted(false);
}

void Game::ShowGroupReach(GameCommand* command) {
  // Only groups 0 to 5 have a reach to show.
  if (gScene == nullptr || command == nullptr || command->mTargetGroup < 0 || command->mTargetGroup > 5) return;
  const list<EGenericObject*>& selection = gScene->GetSelection();
  if (selection.GetCount() == 0) return;
  // The first selected unit stands for the whole selection when targets are checked.
  EGenericObject* caller = selection.GetHead()->value;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* candidate = n->value;
    // An object already on the list is skipped, so no id is entered twice.
    if (candidate == nullptr || !gScene->IsInGroup(candidate, command->mTargetGroup) || KeepsHighlight(candidate->mID))
      continue;
    if (candidate->mHidden || (candidate->mFlags & (OF_HIDDEN | OF_BLOCKED)) != 0) continue;
    // The mission may veto a target before the command's own check is asked.
    if (mMission != nullptr && !mMission->OnCheckCommand(command->GetName().Text(), caller, candidate)) continue;
    if (!command->CheckTarget(caller, candidate, -1)) continue;
    candidate->SetHighlighted(true);
    mSendToTargets.push_back(candidate->mID);
    // The next step takes the highlights away again unless the command still reaches them.
    mSendToFlag = true;
  }
}

bool Game::CursorInfoCommand(const BLString&) {
  UIMouseCursor* cursor = PassCursor();
  if (cursor == nullptr || !cursor->IsSoftware()) {
    ConPrintf("cursorinfo none");
    return true;
  }
  // The cast holds only because IsSoftware was tested above.
  const auto* software = static_cast<const UISoftwareCursor*>(cursor);
  GameCommand* armed = gGame != nullptr ? screens::CurrentCommand() : nullptr;
  ConPrintf("cursorinfo %S %s hovered %d armed %s", software->GetImageFile().Text(),
            software->IsOverlayOff() ? "active" : "inactive", gGame != nullptr ? gGame->GetHoveredId() : -1,
            armed != nullptr ? armed->GetName().Text() : "none");
  return true;
}

void Game::UpdateMouseWorld() {
  UIMouseCursor* cursor = PassCursor();
  // With a hardware cursor or while the camera orbits, the pass leaves before touching anything,
  // so picture and highlights stay as the last pass left them.
  if (cvar::ui_hardwarecursor().GetBool() || cursor == nullptr || !cursor->IsSoftware() || GetCameraControl().orbiting)
    return;
  // Each pass starts from the active state; the branches below only ever switch it off.
  SetCursorActive(true);
  float x = 0.0f, y = 0.0f;
  GetCursorPixels(x, y);

  // Ahead of all the branches, so a command's reach goes dark even when the pass returns early.
  ClearSendToHighlights();

  // While the input is locked (a cutscene, a pause without orders) a click selects and orders
  // nothing: the cursor offers nothing either.
  if (mInputLock && !mOrdersWhilePaused) {
    SetHovered(nullptr, false);
    ShowPicture(BLWString(kDefaultCursor));
    return;
  }

  if (mOrderTargetMode) {
    ShowPicture(BLWString(kSendToCursor));
    mousescreens::SetInfoHint("ID_TOOLTIP_SEND_TARGET");
    screens::ShowObjectInfo(nullptr);
    VisVector_cl point;
    const bool floor = PickFloorPoint(x, y, point);
    // The picture remains but turns inactive off the floor or where the mission refuses the point.
    if (!floor || (mMission != nullptr && !mMission->OnCheckSendToTarget(&point))) SetCursorActive(false);
    return;
  }

  GameCommand* armed = screens::CurrentCommand();
  const bool special = armed != nullptr && !PassIsMoveOrFly(armed);
  // Done before the test for windows, so the reach stays lit while the cursor is over the
  // interface.
  if (special) ShowGroupReach(armed);

  UIManager* ui = UIManager::GetExisting();
  if (ui != nullptr && ui->GetElementUnderCursor() != nullptr) {
    // The default goes first; only an armed move or fly command with a picture replaces it, and
    // only over the radar map.
    ShowPicture(BLWString(kDefaultCursor));
    if (mousescreens::OverRadarMap(x, y)) {
      if (armed == nullptr)
        mousescreens::ClearPanelTarget();
      else if (!special && HasPicture(armed))
        ShowPicture(armed->GetCursor());
    } else if (!special && mousescreens::OverCommandRow(x, y)) {
      std::vector<GameCommand*> row;
      mousescreens::OfferedCommands(x, y, true, row);
    }
    return;
  }

  // Reached only with the cursor in the world, so the pass doesn't wipe a hint while the cursor is
  // over a window.
  mousescreens::SetInfoHint("");
  const bool groupSelection = PassDragButtonHeld() && mDragActive && DragSpansRectangle();

  if (special) {
    EGenericObject* target = nullptr;
    if (mousescreens::ArmedTargetAt(x, y)) {
      target = mousescreens::PanelTarget();
      SetHovered(target, true);
      if (const char* hint = HintOf(armed); hint[0] != 0) mousescreens::SetInfoHint(hint);
      if (HasPicture(armed)) ShowPicture(armed->GetCursor());
      return;
    }
    // No valid target here: the command keeps its picture, shown inactive, and the previous target
    // loses its highlight unless it belongs to the reach.
    if (HasPicture(armed)) ShowPicture(armed->GetCursor());
    SetCursorActive(false);
    Unhighlight(mousescreens::PanelTarget());
    SetHovered(nullptr, false);
    return;
  }

  std::vector<GameCommand*> offered;
  mousescreens::OfferedCommands(x, y, false, offered);
  EGenericObject* target = mousescreens::PanelTarget();
  // The target is recorded as hovered in any case but lit only if it can be selected.
  SetHovered(target, target != nullptr && target->mSelectable);
  if (GameCommand* chosen = ChooseOfferedCommand(offered)) {
    if (const char* hint = HintOf(chosen); hint[0] != 0) mousescreens::SetInfoHint(hint);
    ShowPicture(HasPicture(chosen) ? chosen->GetCursor() : BLWString(kDefaultCursor));
    return;
  }

  // No command is on offer, so the cursor shows what a click would select instead.
  EGenericObject* hit = PickNearestAlongRay(x, y);
  if (IsHoverable(hit)) {
    SetHovered(hit, true);
    ShowPicture(BLWString(kSingleSelectionCursor));
    return;
  }
  SetHovered(nullptr, false);
  // The group picture needs the button down and a drag beyond the click limit; a mere press keeps
  // the default.
  ShowPicture(BLWString(groupSelection ? kGroupSelectionCursor : kDefaultCursor));
}

}  // namespace VI3
