/*
 * Turns the selected units and the point under the mouse into a row of command buttons in the
 * navigator window, and turns clicks on those buttons into commands that run at once or stay armed
 * until a target is chosen. RefreshCommands is the way in from the game: it gathers the units,
 * counts which commands they share, picks a command for each group, finds the target, works out
 * the button states and lays the buttons out. OnEvent is the way back, from button to command, and
 * relies on the lists the latest refresh left behind. LoadLayout must have found the buttons
 * first; one that is missing stays null and is skipped.
 */
#include "Gui/cvi3actions.h"

#include <algorithm>
#include <cstdint>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/frontcontroller.h"
#include "app/picking.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/strings/blwstringsame.h"
#include "engine/core/vision.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "gfx/vbitmap.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uitogglebutton.h"
#include "ui/uivirtualscreen.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

// Shared by the refresh and by CheckArmedCommandAt, so replacing it changes both ways of finding
// the target under the mouse.
CVi3Actions::TraceFunction sTrace = CVi3Actions::TraceWorld;

// The lists under these two keys hold commands that count one by one. A list under another key is
// a group, which gets at most one button, chosen by ChooseGroupCommands.
constexpr int kSingleCommands = 0;
constexpr int kEquipmentKind = CGROUP_GETEQUIPMENT;

// A default command may be armed and replaced without the player asking, and it brings up no stop
// button. The comparison by name also recognises a move or fly command that is not the manager's
// own object.
bool IsDefaultCommand(const GameCommand* command) {
  GameCommandManager* manager = GameCommandManager::GetExisting();
  if (command == nullptr) return false;
  if (manager != nullptr && (command == manager->GetMoveCommand() || command == manager->GetFlyCommand())) return true;
  return command->GetName() == "MoveTo" || command->GetName() == "FlyTo";
}

// Without a game or a running mission nothing can object, so the command is accepted.
bool MissionAccepts(GameCommand* command, EGenericObject* caller, EActor* target) {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  return mission == nullptr || mission->OnCheckCommand(command->GetName().Text(), caller, target);
}

// The object a person sits in or is carried by, else null.
EGenericObject* HolderOf(EGenericObject* object) {
  // The container wins over the carrier when an object has both. A negative mCarrierID means that
  // nobody carries it.
  if (EGenericObject* container = object->GetContainerObject()) return container;
  if (object->mCarrierID >= 0 && gScene != nullptr) return gScene->GetObject(object->mCarrierID);
  return nullptr;
}

// A null object is never found, so a trace that met no object cannot count as a target inside the
// selection.
bool Contains(const std::vector<EGenericObject*>& objects, const EActor* object) {
  return object != nullptr && std::find(objects.begin(), objects.end(), object) != objects.end();
}

// Acts only when the state really changes: a sleeping element is a hidden one, so showing an awake
// element or hiding a sleeping one returns at once. Show and LeaveEquipmentMode can therefore run
// over whole rows without repeating Show or Hide calls.
void ShowElement(UIElement* element, bool shown) {
  if (element == nullptr || shown != element->IsSleeping()) return;
  if (shown) element->Show();
  else element->Hide();
}

}  // namespace

// Passing null puts the normal world trace back, so sTrace can be called without a check.
void CVi3Actions::SetTraceFunction(TraceFunction trace) { sTrace = trace != nullptr ? trace : TraceWorld; }

// Sends one ray through the mouse position for objects and asks separately for the floor point,
// then leaves the choice between them to ApplyFloorRule. Without an initialised engine or a scene,
// the target stays empty and the result is false.
bool CVi3Actions::TraceWorld(float x, float y, Target& out) {
  out = Target();
  if (!Vision::IsInitialized() || gScene == nullptr) return false;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  VisTraceLineInfo_t first;
  const bool hit =
      Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &first, 0) == 0;
  VisVector_cl floor;
  const bool hasFloor = PickFloorPoint(x, y, floor);
  EGenericObject* object = hit ? gScene->GetObjectFromEntity(first.colliderEntity) : nullptr;
  // The hit point and the floor point mean something only when their flag is true; ApplyFloorRule
  // reads neither of them without looking at the flag first.
  return ApplyFloorRule(hit, first.touchPoint, object, hasFloor, floor, out);
}

// Works on plain values, with no engine or scene needed. With the floor at z = 100, a hit at z =
// 95 is kept together with its object, while a hit at z = 85 lies below the limit of 90 and gives
// the floor point and no object. It returns false only when there is neither a hit nor a floor.
bool CVi3Actions::ApplyFloorRule(bool hit, const VisVector_cl& hitPoint, EGenericObject* hitObject, bool hasFloor,
                                 const VisVector_cl& floor, Target& out) {
  out = Target();
  if (!hit && !hasFloor) return false;
  if (hit) {
    out.position = hitPoint;
    out.object = hitObject;
  }
  // A hit far below the ground under the mouse takes the floor instead.
  if (hasFloor && (!hit || hitPoint.z < floor.z - 10.0f)) {
    out.position = floor;
    out.object = nullptr;
  }
  return true;
}

CVi3Actions::~CVi3Actions() = default;

// Looks the buttons up by id in the navigator's dialog: "button0", "button1" and so on for
// commands, "buttonEqu0" and so on for equipment. An id that is not found, or is another kind of
// element, leaves a null slot. Without the navigator it returns false before touching anything.
bool CVi3Actions::LoadLayout() {
  UIDialog* navigator = dynamic_cast<UIDialog*>(GetIngameWindows().navigator);
  if (navigator == nullptr) return false;
  // The remembered fills describe the buttons found earlier. If they were kept, FillButton could
  // take a newly found button for one that already shows its command.
  ForgetFills();
  for (int i = 0; i < kCommandButtons; ++i) {
    const BLString id = BLString::Printf("button%d", i);
    mCommandButtons[i] = dynamic_cast<UIGeneralButton*>(navigator->FindElementById(id.Text()));
  }
  for (int i = 0; i < kEquipmentButtons; ++i) {
    const BLString id = BLString::Printf("buttonEqu%d", i);
    mEquipmentButtons[i] = dynamic_cast<UIGeneralButton*>(navigator->FindElementById(id.Text()));
    ShowElement(mEquipmentButtons[i], false);
  }
  mCommandBox = dynamic_cast<UIBox*>(navigator->FindElementById("boxCommands"));
  mEquipmentMode = false;
  return true;
}

// Only forgets the buttons, without deleting them: they were looked up in the navigator's dialog.
// The command lists and the armed command go too, so no later event can reach a command through
// them.
void CVi3Actions::Clear() {
  for (auto& b : mCommandButtons) b = nullptr;
  for (auto& b : mEquipmentButtons) b = nullptr;
  mCommandBox = nullptr;
  mStopButton = mGetButton = nullptr;
  mCommands.clear();
  mEquipment.clear();
  mValidCommands.clear();
  mCommandCount = 0;
  mArmedCommand = nullptr;
  mTarget = Target();
  UITransitionDialog::Clear();
}

void CVi3Actions::OpenAndShow() {
  UITransitionDialog::OpenAndShow();
  Show();
}

// The visible buttons form one run from slot 0: three commands with a stop and a get button give
// 5, so slots 0 to 4 show and the rest hide. While the equipment row is open, EnterEquipmentMode
// has decided what is visible, and this must not bring the command row back.
void CVi3Actions::Show() {
  UITransitionDialog::Show();
  if (mEquipmentMode) return;
  const int shown = mCommandCount + (mStopButton != nullptr ? 1 : 0) + (mGetButton != nullptr ? 1 : 0);
  for (int i = 0; i < kCommandButtons; ++i) ShowElement(mCommandButtons[i], i < shown);
}

void CVi3Actions::Hide() {
  UITransitionDialog::Hide();
  for (UIGeneralButton* b : mCommandButtons) ShowElement(b, false);
  for (UIGeneralButton* b : mEquipmentButtons) ShowElement(b, false);
}

// The returned pointer goes straight into mTable and lasts only until the next row is added, since
// push_back may move the rows. CountCommands therefore turns it into a row number at once.
CVi3Actions::TableEntry* CVi3Actions::Entry(GameCommand* command) {
  const auto it = mTableIndex.find(command);
  if (it != mTableIndex.end()) return &mTable[it->second];
  // A command registered after the table was built joins it.
  mTableIndex.emplace(command, mTable.size());
  mTable.push_back(TableEntry{command, 0, 0, false});
  return &mTable.back();
}

// Makes one row for each registered command. It also runs without a manager; the table is then
// empty and Entry adds the commands as units turn up with them.
void CVi3Actions::BuildTable() {
  mTable.clear();
  mTableIndex.clear();
  if (GameCommandManager* manager = GameCommandManager::GetExisting()) {
    const auto& commands = manager->GetCommands();
    for (auto* n = commands.First(); n != nullptr; n = commands.Next(n))
      if (n->value != nullptr) {
        mTableIndex.emplace(n->value, mTable.size());
        mTable.push_back(TableEntry{n->value, 0, 0, false});
      }
  }
  mTableBuilt = true;
  // The saved count names its commands by row number, and those numbers mean nothing once the rows
  // have been rebuilt.
  mCounted.valid = false;
}

// Fills the list with the units that take commands, in selection order. The first one matters
// later: its groups decide which group commands are offered, and it becomes the target when the
// selection itself is the target. This can change the scene's selection, not just read it.
void CVi3Actions::CollectSelection(std::vector<EGenericObject*>& commandable) {
  commandable.clear();
  if (gScene == nullptr) return;
  // A copy: a unit in a vehicle changes the selection on the way.
  std::vector<EGenericObject*>& selected = mSelected;
  selected.clear();
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) selected.push_back(n->value);
  // The selection holds each object once: only a holder standing in may come twice.
  bool holders = false;
  for (EGenericObject* object : selected) {
    if (!object->CanStopAction()) continue;
    // A person in a vehicle (or carried) stands for the vehicle.
    if (EGenericObject* holder = HolderOf(object)) {
      // The scene's own selection is changed as well, so the player has the vehicle selected
      // afterwards. Two people in the same vehicle both lead to it, and the duplicate check below
      // keeps it in the list once.
      gScene->Deselect(object);
      gScene->Select(holder);
      object = holder;
      holders = true;
    }
    if (!object->IsCommandable() || (holders && Contains(commandable, object))) continue;
    commandable.push_back(object);
  }
}

// A position of -1, -1 means there is no mouse point, and the trace is skipped. When the selection
// is the target, only the object and child are replaced; a traced position stays.
void CVi3Actions::FindTarget(float x, float y, bool targetIsSelection, const std::vector<EGenericObject*>& commandable) {
  mTarget = Target();
  if (x != -1.0f || y != -1.0f) {
    Target traced;
    if (sTrace(x, y, traced)) mTarget = traced;
  }
  if (targetIsSelection && !commandable.empty()) {
    mTarget.object = commandable.front();
    mTarget.child = -1;
  }
  // True only for several units. A single unit pointing at itself is recognised in
  // RefreshCommands, where it counts as self-targeting too.
  mTargetInSelection = commandable.size() > 1 && Contains(commandable, mTarget.object);
}

// Tells whether the last count can be used again, which spares the walk over the units' command
// lists while only the mouse moves. The units must be the same and in the same order, because
// positions depend on that order. The move and fly commands are compared because hasMove and
// hasFly were worked out from them.
bool CVi3Actions::IsCountCurrent(const std::vector<EGenericObject*>& commandable) const {
  const Counted& c = mCounted;
  GameCommandManager* manager = GameCommandManager::GetExisting();
  return c.valid && c.commandChanges == EGenericObject::GetCommandChanges() && c.manager == manager &&
         c.move == (manager != nullptr ? manager->GetMoveCommand() : nullptr) &&
         c.fly == (manager != nullptr ? manager->GetFlyCommand() : nullptr) && c.units == commandable;
}

// Finds the commands shared by the most units. If unit A has Move and Heal and unit B has only
// Move, Move counts 2 and Heal 1, so highest is 2 and only Move gets into the rows. Groups raise
// highest as well: a group held by three units shuts out a single command held by two.
void CVi3Actions::CountCommands(const std::vector<EGenericObject*>& commandable) {
  Counted& counted = mCounted;
  for (TableEntry& e : mTable) {
    e.units = e.firstPosition = 0;
    e.group = false;
  }
  // Single commands count per unit; a group counts once per unit and keeps where it first stood.
  std::vector<Group>& groups = counted.groups;
  groups.clear();
  int highest = 0;
  // Runs on across all the units and is raised before it is used, so the first place is 1 and a
  // firstPosition of 0 can mean "not seen yet". Disabled and null commands take up a position too.
  int position = 0;
  bool hasMove = false, hasFly = false;
  GameCommandManager* manager = GameCommandManager::GetExisting();
  for (EGenericObject* object : commandable) {
    const auto& lists = object->mCommandGroups;
    size_t place = 0;
    for (auto* g = lists.First(); g != nullptr; g = lists.Next(g)) {
      if (g->key == kSingleCommands || g->key == kEquipmentKind) {
        for (auto* c = g->value.GetHead(); c != nullptr; c = c->next) {
          GameCommand* command = c->value.mCommand;
          ++position;
          if (command == nullptr || !c->value.mEnabled) continue;
          // Units of the same kind tend to list the same commands in the same order, so the row
          // found at this place for the previous unit is tried first. A hint that does not fit
          // costs only a lookup in Entry and is then corrected.
          if (place >= mRowHints.size()) mRowHints.resize(place + 1, 0);
          size_t& hint = mRowHints[place++];
          if (hint >= mTable.size() || mTable[hint].command != command) {
            const TableEntry* found = Entry(command);
            hint = static_cast<size_t>(found - mTable.data());
          }
          TableEntry* e = &mTable[hint];
          ++e->units;
          if (e->firstPosition == 0) e->firstPosition = position;
          highest = std::max(highest, e->units);
          if (manager != nullptr && command == manager->GetMoveCommand()) hasMove = true;
          if (manager != nullptr && command == manager->GetFlyCommand()) hasFly = true;
          if (manager == nullptr && command->GetName() == "MoveTo") hasMove = true;
          if (manager == nullptr && command->GetName() == "FlyTo") hasFly = true;
        }
      } else {
        // A whole group takes a single position, however many commands it holds, and only the
        // position in the first unit that has it is kept.
        ++position;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& gr) { return gr.kind == g->key; });
        if (it == groups.end()) groups.push_back(Group{g->key, 1, position});
        else ++it->units;
      }
    }
  }
  for (const Group& g : groups) highest = std::max(highest, g.units);
  // The rows counted by every unit are owned by every unit; others are asked.
  counted.rows.clear();
  if (highest > 0)
    for (size_t r = 0; r < mTable.size(); ++r) {
      const TableEntry& e = mTable[r];
      if (e.units != highest) continue;
      // With three units and a command enabled in only two of them, the count is 2 and may still
      // be the highest. The units are then asked directly, and the row is kept only if all three
      // own the command.
      bool owned = e.units == static_cast<int>(commandable.size());
      if (!owned) {
        owned = true;
        for (EGenericObject* object : commandable) owned = owned && object->HasCommandObject(e.command);
      }
      if (owned) counted.rows.push_back(r);
    }
  // The rows were gathered in table order; the buttons should follow the order in which the units
  // list their commands.
  std::stable_sort(counted.rows.begin(), counted.rows.end(),
                   [&](size_t a, size_t b) { return mTable[a].firstPosition < mTable[b].firstPosition; });
  counted.highest = highest;
  counted.hasMove = hasMove;
  counted.hasFly = hasFly;
  // From here on the values that IsCountCurrent compares are stored with the result. A new input
  // to the count has to be saved here and compared there, or an outdated count would be used
  // again.
  counted.units = commandable;
  counted.commandChanges = EGenericObject::GetCommandChanges();
  counted.manager = manager;
  counted.move = manager != nullptr ? manager->GetMoveCommand() : nullptr;
  counted.fly = manager != nullptr ? manager->GetFlyCommand() : nullptr;
  counted.valid = true;
}

// Picks one command to stand for each group that reaches the highest count. The first enabled
// command that passes CheckGroupVisibility for all units wins; if there is none, the first one
// marked as group leader is taken, even a disabled one. It runs on each refresh, even when the
// count is reused, so the visibility is asked afresh.
void CVi3Actions::ChooseGroupCommands(const std::vector<EGenericObject*>& commandable) {
  mChosen.clear();
  const Counted& counted = mCounted;
  if (commandable.empty() || counted.groups.empty()) return;
  // Only the first unit's groups are walked, so a group that this unit lacks gets no button,
  // however many of the others have it.
  const auto& lists = commandable.front()->mCommandGroups;
  for (auto* g = lists.First(); g != nullptr; g = lists.Next(g)) {
    if (g->key == kSingleCommands || g->key == kEquipmentKind) continue;
    auto it =
        std::find_if(counted.groups.begin(), counted.groups.end(), [&](const Group& gr) { return gr.kind == g->key; });
    if (it == counted.groups.end() || it->units != counted.highest) continue;
    GameCommand* chosen = nullptr;
    for (auto* c = g->value.GetHead(); c != nullptr && chosen == nullptr; c = c->next) {
      GameCommand* command = c->value.mCommand;
      if (command == nullptr || !c->value.mEnabled) continue;
      bool everyone = true;
      for (EGenericObject* object : commandable) everyone = everyone && command->CheckGroupVisibility(object);
      if (everyone) chosen = command;
    }
    for (auto* c = g->value.GetHead(); c != nullptr && chosen == nullptr; c = c->next)
      if (c->value.mCommand != nullptr && c->value.mCommand->mGroupLeader) chosen = c->value.mCommand;
    if (chosen == nullptr) continue;
    // A command standing for two groups stands where the later one stood.
    auto same = std::find_if(mChosen.begin(), mChosen.end(), [&](const Shown& c) { return c.command == chosen; });
    if (same != mChosen.end())
      same->firstPosition = it->firstPosition;
    else
      mChosen.push_back(Shown{chosen, it->firstPosition});
  }
}

// Rebuilds the lists, the target and the buttons for a mouse position. The returned reference is
// to a member list that the next refresh empties and fills again, so a caller that needs it longer
// must copy it.
const std::vector<GameCommand*>& CVi3Actions::RefreshCommands(float x, float y, bool returnValid,
                                                              bool targetIsSelection) {
  mCommands.clear();
  mEquipment.clear();
  mValidCommands.clear();
  mCommandCount = 0;
  mTarget = Target();
  // While the window is closed or asleep the result is an empty list; the selection, the armed
  // command and the buttons are left alone.
  if (!IsOpen() || IsSleeping()) return returnValid ? mValidCommands : mCommands;

  if (!mTableBuilt) BuildTable();
  std::vector<EGenericObject*>& commandable = mCommandable;
  CollectSelection(commandable);
  if (!IsCountCurrent(commandable)) CountCommands(commandable);
  ChooseGroupCommands(commandable);
  const int highest = mCounted.highest;

  if (highest > 0) {
    FindTarget(x, y, targetIsSelection, commandable);
    // Commands of the most units that every unit owns, by where they first stood; a command
    // standing for a group takes the group's place.
    mShown.clear();
    auto chosen = [&](const GameCommand* command) {
      for (const Shown& c : mChosen)
        if (c.command == command) return true;
      return false;
    };
    // A command that also stands for a group is left out here and added below at the group's
    // position; otherwise it would get two buttons.
    for (size_t r : mCounted.rows)
      if (mChosen.empty() || !chosen(mTable[r].command))
        mShown.push_back(Shown{mTable[r].command, mTable[r].firstPosition});
    if (!mChosen.empty()) {
      for (const Shown& c : mChosen) {
        // The command was picked from the first unit's list, so whether the other units own it
        // still has to be asked.
        bool owned = true;
        for (EGenericObject* object : commandable) owned = owned && object->HasCommandObject(c.command);
        if (owned) mShown.push_back(c);
      }
      // Brings single and group commands into one order: singles at positions 1 and 4 and a group
      // at 2 become 1, 2, 4.
      std::stable_sort(mShown.begin(), mShown.end(),
                       [](const Shown& a, const Shown& b) { return a.firstPosition < b.firstPosition; });
    }
    for (const Shown& e : mShown) {
      if (e.command->GetGroup() == kEquipmentKind) {
        if (static_cast<int>(mEquipment.size()) < kEquipmentButtons) mEquipment.push_back(e.command);
      } else {
        mCommands.push_back(e.command);
      }
    }
    // Room for the get button at the start of the row.
    const int room = kCommandButtons - (mEquipment.empty() ? 0 : 1);
    // Commands that do not fit are dropped from the end. This comes before ComputeStates, so
    // states are worked out only for commands that have a button.
    if (static_cast<int>(mCommands.size()) > room) mCommands.resize(room);
    mCommandCount = static_cast<int>(mCommands.size());
    // Self-targeting means pointing at one of several selected units, or at the only one.
    const bool selfTargeting =
        mTargetInSelection || (commandable.size() == 1 && mTarget.object == commandable.front());
    ComputeStates(commandable, targetIsSelection, selfTargeting);
    if (cvar::s_debug().GetBool()) {
      for (const Shown& e : mShown)
        LogPrintf("%s: level %i (pos %i)", e.command->GetName().Text(), highest, e.firstPosition);
    }
  }

  // Needs the valid commands from ComputeStates and comes before LayoutButtons, because the armed
  // command decides whether there is a stop button.
  ApplyDefaultCommands(mCounted.hasMove, mCounted.hasFly);

  LayoutButtons();
  if (mGetButton != nullptr) {
    // One equipment command that is not disabled is enough for mode 0. If all of them are disabled
    // the mode is 1 and an open equipment row is closed.
    bool anyPossible = false;
    for (size_t i = 0; i < mEquipment.size(); ++i) anyPossible = anyPossible || mEquipmentState[i] != kDisabled;
    mGetButtonMode = anyPossible ? 0 : 1;
    if (!anyPossible) LeaveEquipmentMode();
  }
  // The blink marks are slot numbers that outlive a refresh. Blinking is stopped everywhere and
  // started again on the marked slots only, so a button that lost its mark goes quiet.
  StopAllBlinking();
  if (mBlinkCommandIndex >= 0 && mBlinkCommandIndex < kCommandButtons && mCommandButtons[mBlinkCommandIndex] != nullptr)
    mCommandButtons[mBlinkCommandIndex]->SetBlinking(true, true);
  if (mBlinkEquipmentIndex >= 0 && mBlinkEquipmentIndex < kEquipmentButtons &&
      mEquipmentButtons[mBlinkEquipmentIndex] != nullptr)
    mEquipmentButtons[mBlinkEquipmentIndex]->SetBlinking(true, true);
  Show();
  return returnValid ? mValidCommands : mCommands;
}

// Sets the state of each listed command and collects the ones valid for the target. With no unit
// able to do it a command is kDisabled; with a unit able but no fitting target it is kNormal; with
// a unit that accepts the target it is kValid. One accepting unit is enough, so the search stops
// there.
void CVi3Actions::ComputeStates(const std::vector<EGenericObject*>& commandable, bool targetIsSelection,
                                bool selfTargeting) {
  std::vector<GameCommand*>& validEquipment = mValidEquipment;
  validEquipment.clear();
  auto state = [&](GameCommand* command, bool equipment, bool& valid) {
    valid = false;
    bool possible = false;
    for (EGenericObject* object : commandable) possible = command->CheckPossible(object) || possible;
    if (!possible) return kDisabled;
    bool self = false;
    for (EGenericObject* object : commandable) {
      // A command started by clicking the unit itself is valid without a target check, but in the
      // command row it keeps the normal look instead of the lit one. Equipment is lit in this case
      // too.
      if (selfTargeting && command->mSelfClickActivation) {
        valid = self = true;
        break;
      }
      // When the target is the selection, or one of several selected units, each unit is checked
      // against itself and with no child, instead of all of them against the object under the
      // mouse.
      EActor* target = (mTargetInSelection || targetIsSelection) ? object : static_cast<EActor*>(mTarget.object);
      const int child = (mTargetInSelection || targetIsSelection) ? -1 : mTarget.child;
      if (command->CheckTarget(object, target, child) && MissionAccepts(command, object, target)) {
        valid = true;
        break;
      }
    }
    if (!valid) return kNormal;
    if (equipment) return kValid;
    return self ? kNormal : kValid;
  };
  for (size_t i = 0; i < mCommands.size(); ++i) {
    bool valid = false;
    mCommandState[i] = state(mCommands[i], false, valid);
    if (valid) mValidCommands.push_back(mCommands[i]);
  }
  for (size_t i = 0; i < mEquipment.size(); ++i) {
    bool valid = false;
    mEquipmentState[i] = state(mEquipment[i], true, valid);
    if (valid) validEquipment.push_back(mEquipment[i]);
  }
  // Valid equipment is collected apart so that it always comes after the valid commands of the
  // row.
  mValidCommands.insert(mValidCommands.end(), validEquipment.begin(), validEquipment.end());
}

// Arms the move or fly command by itself when the units have just one of the two. For units that
// can only move, MoveTo is armed while the target is valid for it and disarmed once it is not.
// Units that have both, or a mix of the two, get no default armed here.
void CVi3Actions::ApplyDefaultCommands(bool hasMove, bool hasFly) {
  auto isValid = [&](GameCommand* command) {
    return std::find(mValidCommands.begin(), mValidCommands.end(), command) != mValidCommands.end();
  };
  if (hasMove != hasFly) {
    GameCommand* command = nullptr;
    for (GameCommand* c : mCommands)
      if (IsDefaultCommand(c)) command = c;
    if (command != nullptr && isValid(command)) {
      // Only an empty slot or another default is replaced; a command the player armed stays.
      if (mArmedCommand != command && (mArmedCommand == nullptr || IsDefaultCommand(mArmedCommand)))
        SetArmedCommand(command);
      return;
    }
  }
  if (mArmedCommand != nullptr && IsDefaultCommand(mArmedCommand) && !isValid(mArmedCommand)) Disarm();
}

// LayoutButtons comes last because it looks at mArmedCommand: with nothing armed, it drops the
// stop button.
void CVi3Actions::Disarm() {
  LeaveEquipmentMode();
  UncheckAll();
  mArmedCommand = nullptr;
  LayoutButtons();
}

void CVi3Actions::UncheckAll() {
  for (UIGeneralButton* b : mCommandButtons)
    if (UIToggleButton* t = b != nullptr ? b->AsToggleButton() : nullptr) t->SetChecked(false);
}

void CVi3Actions::StopAllBlinking() {
  for (UIGeneralButton* b : mCommandButtons)
    if (b != nullptr && b->IsBlinking()) b->SetBlinking(false, true);
  for (UIGeneralButton* b : mEquipmentButtons)
    if (b != nullptr && b->IsBlinking()) b->SetBlinking(false, true);
}

namespace {

// A refresh runs on every mouse move: a slot that shows the file already keeps its bitmap.
// Equal file names in any case; the same characters, the common answer, are compared first.
bool SameFile(const BLWString& a, const BLWString& b) { return BLWSameCharacters(a, b) || a == b; }

void SetCommandImage(UIGeneralButton* button, const BLWString& file, int state) {
  // Compares the name of the bitmap already on the button, so an image is set only when the file
  // differs.
  const VBitmap* shown = static_cast<const UIGeneralButton*>(button)->GetRecord(state).image;
  if (shown != nullptr && SameFile(shown->GetName(), file)) return;
  button->SetStateImage(file, state);
}

// The tooltip already shows the command's name, compared without converting it; a name that is
// not plain ASCII is always set again.
bool ShowsName(const UIGeneralButton* button, const BLString& name) {
  const char16_t* shown = button->GetTooltip().Text();
  const unsigned char* text = reinterpret_cast<const unsigned char*>(name.Text());
  // Stops at the first difference, so a shorter tooltip is never read past its end: for "Heal"
  // against "Hea", the terminating zero fails to match the "l". The check after the loop catches
  // the longer one, such as "Heal2".
  for (; *text != 0; ++text, ++shown)
    if (*text >= 0x80 || *shown != *text) return false;
  return *shown == 0;
}

}  // namespace

void CVi3Actions::ForgetFills() {
  for (ButtonFill& f : mCommandFills) f = ButtonFill();
  for (ButtonFill& f : mEquipmentFills) f = ButtonFill();
}

// Puts a command on a button, doing only what changed since the last fill. Icon 0 is the disabled
// image, 1 the normal one, 2 the highlighted one and 3 the pressed and checked one. A valid
// command shows icon 2 as its normal image too, which makes it look lit.
void CVi3Actions::FillButton(UIGeneralButton* button, ButtonFill& fill, GameCommand* command, int state) {
  if (button == nullptr || command == nullptr) return;
  const bool lit = state == kValid;
  if (fill.command != command || fill.icons != command->GetIconRevision() || fill.lit != lit) {
    SetCommandImage(button, command->GetIcon(0), UIS_DISABLED);
    SetCommandImage(button, command->GetIcon(lit ? 2 : 1), UIS_NORMAL);
    SetCommandImage(button, command->GetIcon(2), UIS_HIGHLIGHTED);
    SetCommandImage(button, command->GetIcon(3), UIS_PRESSED);
    if (UIToggleButton* toggle = button->AsToggleButton()) {
      const VBitmap* checked = static_cast<const UIToggleButton*>(toggle)->GetCheckRecord(true).image;
      if (checked == nullptr || !SameFile(checked->GetName(), command->GetIcon(3)))
        toggle->SetCheckImage(toggle->GetCheckRecord(true), command->GetIcon(3));
    }
    fill = ButtonFill{command, command->GetIconRevision(), lit, 0, false};
  }
  // This stays outside the check above: kDisabled and kNormal both mean unlit, so a change between
  // them does not show in the fill.
  if (state == kDisabled) button->Disable();
  else if (button->IsDisabled()) button->Enable();
  // The tooltip is looked at again only after someone changed it.
  if (!fill.named || fill.tooltip != button->GetTooltipChanges()) {
    if (!ShowsName(button, command->GetName())) button->SetTooltip(command->GetName().ToWide());
    fill.named = true;
    // Read after SetTooltip, so that a change made by the line above is already included.
    fill.tooltip = button->GetTooltipChanges();
  }
}

// Dresses a button as the stop or get button; the button must not be null. The name becomes part
// of the file names, so "stop" gives "stop_normal.dds" for the normal state.
void CVi3Actions::SetupSpecialButton(UIGeneralButton* button, const char* name, const char* tooltip, bool enabled) {
  // The button shows no command's images any more.
  for (int i = 0; i < kCommandButtons; ++i)
    if (mCommandButtons[i] == button) mCommandFills[i] = ButtonFill();
  static const char* const kStates[4] = {"disable", "normal", "over", "mousedown"};
  // The index is also the button state passed on, so the order of kStates has to follow the UIS_
  // values.
  for (int i = 0; i < 4; ++i)
    SetCommandImage(button, BLString::Printf("mod:UI/Game/Icons/Commands/%s_%s.dds", name, kStates[i]).ToWide(), i);
  const BLWString pressed = BLString::Printf("mod:UI/Game/Icons/Commands/%s_mousedown.dds", name).ToWide();
  if (UIToggleButton* toggle = button->AsToggleButton()) toggle->SetCheckImage(toggle->GetCheckRecord(true), pressed);
  if (enabled) {
    if (button->IsDisabled()) button->Enable();
  } else {
    button->Disable();
  }
  button->SetTooltip(BLString(tooltip).ToWide());
  button->Show();
}

// Places the get button in slot 0, then the commands, then the stop button. When
// FirstCommandButton gives 1, three commands take slots 1 to 3 and the stop button is slot 4.
// States are indexed by command, while fills are indexed by slot.
void CVi3Actions::LayoutButtons() {
  const bool anything = !mCommands.empty() || !mEquipment.empty();
  const int first = FirstCommandButton();
  if (!mEquipmentMode) {
    for (size_t i = 0; i < mCommands.size(); ++i) {
      const int b = first + static_cast<int>(i);
      if (b < kCommandButtons) FillButton(mCommandButtons[b], mCommandFills[b], mCommands[i], mCommandState[i]);
    }
  }
  mStopButton = nullptr;
  const int stop = first + static_cast<int>(mCommands.size());
  // The stop button appears only for an armed command that is not a default one, and only if a
  // slot is left after the commands; a full row has none.
  if (!mCommands.empty() && mArmedCommand != nullptr && !IsDefaultCommand(mArmedCommand) && stop < kCommandButtons &&
      mCommandButtons[stop] != nullptr) {
    mStopButton = mCommandButtons[stop];
    mStopButton->SetModulationColor(UIRgba(255, 255, 255, 255));
    SetupSpecialButton(mStopButton, "stop", "Stop", true);
    if (UIToggleButton* toggle = mStopButton->AsToggleButton()) toggle->SetChecked(false);
  }
  mGetButton = nullptr;
  if (anything && !mEquipment.empty() && mCommandButtons[0] != nullptr) {
    mGetButton = mCommandButtons[0];
    SetupSpecialButton(mGetButton, "get", "GetEquipment", mGetButtonMode == 0);
    for (size_t i = 0; i < mEquipment.size(); ++i)
      FillButton(mEquipmentButtons[i], mEquipmentFills[i], mEquipment[i], mEquipmentState[i]);
  }
  // Comes after the stop and get buttons are settled, since LeaveEquipmentMode counts them to
  // decide how many slots to show.
  if (mEquipment.empty()) LeaveEquipmentMode();
}

// Null means that nothing is armed. A command that is not in the row, such as equipment, is armed
// as well, but no button is checked for it.
void CVi3Actions::SetArmedCommand(GameCommand* command) {
  LeaveEquipmentMode();
  UncheckAll();
  mArmedCommand = command;
  const auto it = std::find(mCommands.begin(), mCommands.end(), command);
  if (command != nullptr && it != mCommands.end()) {
    const int b = FirstCommandButton() + static_cast<int>(it - mCommands.begin());
    if (b < kCommandButtons && mCommandButtons[b] != nullptr) {
      if (UIToggleButton* toggle = mCommandButtons[b]->AsToggleButton()) toggle->SetChecked(true);
      mCommandButtons[b]->SetBlinking(false, true);
    }
  }
  LayoutButtons();
}

void CVi3Actions::ClearCommands() {
  mCommands.clear();
  mEquipment.clear();
  mValidCommands.clear();
  // The count is zero before LeaveEquipmentMode runs, which would otherwise show the buttons of
  // commands that are gone.
  mCommandCount = 0;
  LeaveEquipmentMode();
  UncheckAll();
  mArmedCommand = nullptr;
  LayoutButtons();
}

// Tells whether the armed command could be used at this point by at least one selected unit that
// owns it. It also replaces mTarget with what lies under the point, whatever the answer.
bool CVi3Actions::CheckArmedCommandAt(float x, float y) {
  if (mArmedCommand == nullptr) return false;
  mTarget = Target();
  Target traced;
  if (sTrace(x, y, traced)) mTarget = traced;
  std::vector<EGenericObject*> selected;
  if (gScene != nullptr)
    for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr) selected.push_back(n->value);
  mTargetInSelection = selected.size() > 1 && Contains(selected, mTarget.object);
  bool result = false;
  int owners = 0;
  for (EGenericObject* object : selected) {
    // Units that cannot take commands, cannot stop what they are doing or lack the command do not
    // count as owners.
    if (!object->IsCommandable() || !object->CanStopAction() || !object->HasCommand(mArmedCommand->GetName())) continue;
    ++owners;
    EActor* target = mTargetInSelection ? object : static_cast<EActor*>(mTarget.object);
    const int child = mTargetInSelection ? -1 : mTarget.child;
    if (MissionAccepts(mArmedCommand, object, target))
      result = mArmedCommand->CheckTarget(object, target, child) || result;
  }
  // Nobody selected can carry the command out any more, so it is disarmed. This waits until after
  // the loop, which still uses mArmedCommand.
  if (owners == 0) SetArmedCommand(nullptr);
  return result;
}

bool CVi3Actions::IsPointOverCommandBox(float x, float y) const {
  if (mCommandBox == nullptr) return false;
  UITransform screen;
  // The box's transform is in virtual screen units, so the mouse position is converted before the
  // comparison.
  mCommandBox->GetScreenTransform(screen);
  return screen.Contains(ScreenToVirtualX(x), ScreenToVirtualY(y));
}

// Opens the equipment row in place of the command row. Slot 0 stays visible, because the get
// button sits there and closes the row again. The result is false if the row was open already.
bool CVi3Actions::EnterEquipmentMode() {
  if (mEquipmentMode) return false;
  if (mGetButton != nullptr)
    if (UIToggleButton* toggle = mGetButton->AsToggleButton()) toggle->SetChecked(true);
  for (size_t i = 0; i < mEquipment.size() && i < kEquipmentButtons; ++i) ShowElement(mEquipmentButtons[i], true);
  for (int i = 1; i < kCommandButtons; ++i) ShowElement(mCommandButtons[i], false);
  mEquipmentMode = true;
  return true;
}

// Does nothing and returns false when the row is closed, so other methods call it without asking
// first. The command row comes back by the same count as in Show: two commands and the get button
// give 3, so slots 1 and 2 are shown again.
bool CVi3Actions::LeaveEquipmentMode() {
  if (!mEquipmentMode) return false;
  if (mGetButton != nullptr)
    if (UIToggleButton* toggle = mGetButton->AsToggleButton()) toggle->SetChecked(false);
  for (UIGeneralButton* b : mEquipmentButtons) ShowElement(b, false);
  const int shown = mCommandCount + (mStopButton != nullptr ? 1 : 0) + (mGetButton != nullptr ? 1 : 0);
  for (int i = 1; i < kCommandButtons; ++i) ShowElement(mCommandButtons[i], i < shown);
  mEquipmentMode = false;
  return true;
}

// The index counts commands, so a get button shifts it by one: index 2 marks slot 3. Only the mark
// is set here; the blinking starts with the next refresh. An index without a button leaves the
// earlier mark as it was, and -1 removes it.
void CVi3Actions::BlinkActionButton(int index) {
  if (index == -1) {
    mBlinkCommandIndex = -1;
    return;
  }
  const int b = mGetButton != nullptr ? index + 1 : index;
  if (b < 0 || b >= kCommandButtons || mCommandButtons[b] == nullptr) return;
  mBlinkCommandIndex = b;
}

// Searches only the commands of the latest refresh. A name that is not among them leaves the mark
// unchanged.
void CVi3Actions::BlinkActionButton(const char* name) {
  const BLString wanted(name != nullptr ? name : "");
  if (mGetButton != nullptr && wanted == "getequipment") {
    mBlinkCommandIndex = 0;
    return;
  }
  for (size_t i = 0; i < mCommands.size(); ++i)
    if (mCommands[i]->GetName() == wanted.Text()) {
      mBlinkCommandIndex = FirstCommandButton() + static_cast<int>(i);
      return;
    }
}

void CVi3Actions::BlinkEquipmentButton(int index) {
  // Unlike the command mark, an index out of range or without a button clears this one.
  mBlinkEquipmentIndex = index >= 0 && index < kEquipmentButtons && mEquipmentButtons[index] != nullptr ? index : -1;
}

void CVi3Actions::BlinkEquipmentButton(const char* name) {
  const BLString wanted(name != nullptr ? name : "");
  for (size_t i = 0; i < mEquipment.size(); ++i)
    if (mEquipment[i]->GetName() == wanted.Text()) {
      mBlinkEquipmentIndex = static_cast<int>(i);
      return;
    }
}

void CVi3Actions::UnlockActionButton(int index) {
  if (index >= 0 && index < mCommandCount && mCommandButtons[index] != nullptr)
    mCommandButtons[index]->SetTutorialEnabled(true);
}

// Arms a command by name without running it, and only if it is in the current row; otherwise the
// armed command stays.
void CVi3Actions::SetCurrentCommand(const char* name) {
  const BLString wanted(name != nullptr ? name : "");
  for (GameCommand* command : mCommands)
    if (command->GetName() == wanted.Text()) {
      SetArmedCommand(command);
      return;
    }
}

// The null test matters because missing buttons are null too: without it, an event with no sender
// would match the first empty slot.
int CVi3Actions::ButtonIndex(const UIBase* sender) const {
  for (int i = 0; i < kCommandButtons; ++i)
    if (sender != nullptr && mCommandButtons[i] == sender) return i;
  return -1;
}

int CVi3Actions::EquipmentIndex(const UIBase* sender) const {
  for (int i = 0; i < kEquipmentButtons; ++i)
    if (sender != nullptr && mEquipmentButtons[i] == sender) return i;
  return -1;
}

// Tries to run the command at once, with no target. If that fails, the command is armed to wait
// for a target, unless the top bit of mValidTargets is set. The result is always true, so the
// press counts as handled either way.
bool CVi3Actions::ExecutePressed(GameCommand* command, UIGeneralButton* pressed) {
  mMultiSelection = gScene != nullptr && gScene->GetSelection().GetCount() > 1;
  const bool executed = gGame != nullptr && gGame->ExecuteCommand(command, nullptr, -1, false);
  if (executed) {
    LeaveEquipmentMode();
    // A toggle button stays checked after the command has run only if the command is to be kept as
    // the current one.
    if (UIToggleButton* toggle = pressed != nullptr ? pressed->AsToggleButton() : nullptr)
      if (!command->mKeepAsCurrentCommand) toggle->SetChecked(false);
  } else if ((static_cast<uint32_t>(command->mValidTargets) & 0x80000000u) == 0) {
    SetArmedCommand(command);
  }
  mMultiSelection = false;
  StopAllBlinking();
  return true;
}

// Finds the command behind the event first and acts on it at the end. Pressing the armed command
// again disarms it; another command goes to ExecutePressed. Events that lead to no command go to
// the base class, unless the get or stop button has dealt with them.
bool CVi3Actions::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  const int type = event.GetType();
  GameCommand* command = nullptr;
  UIGeneralButton* pressed = nullptr;
  auto commandAt = [&](int button) -> GameCommand* {
    const int i = button - FirstCommandButton();
    return button >= 0 && i >= 0 && i < static_cast<int>(mCommands.size()) ? mCommands[i] : nullptr;
  };
  auto equipmentAt = [&](int i) -> GameCommand* {
    return i >= 0 && i < static_cast<int>(mEquipment.size()) ? mEquipment[i] : nullptr;
  };
  if (type == UIE_PRESSED || type == UIE_RIGHTPRESSED || type == UIE_MIDDLEPRESSED) {
    if (sender != nullptr && sender == mGetButton) {
      if (mEquipmentButtons[0] == nullptr || mEquipmentButtons[0]->IsSleeping()) EnterEquipmentMode();
      else LeaveEquipmentMode();
      return true;
    }
    const int b = ButtonIndex(sender);
    // The stop button is left out because it acts on release, not on press.
    if (b >= 0 && mCommandButtons[b] != mStopButton) {
      command = commandAt(b);
      pressed = mCommandButtons[b];
    }
    const int e = EquipmentIndex(sender);
    if (e >= 0) {
      command = equipmentAt(e);
      pressed = mEquipmentButtons[e];
      if (command != nullptr) LeaveEquipmentMode();
    }
  } else if (type == UIE_RELEASED) {
    if (sender != nullptr && sender == mGetButton) {
      UIManager* manager = UIManager::GetExisting();
      UIElement* under = manager != nullptr ? manager->GetElementUnderCursor() : nullptr;
      // Releasing on the get button itself is a plain click: the press has already opened or
      // closed the row, and it stays that way.
      if (under == mGetButton || mEquipmentButtons[0] == nullptr) return true;
      // Dragged from the get button onto a button of the row.
      const int e = EquipmentIndex(under);
      const int b = ButtonIndex(under);
      LeaveEquipmentMode();
      if (e >= 0) {
        command = equipmentAt(e);
        pressed = mEquipmentButtons[e];
      } else if (b >= 0) {
        command = commandAt(b);
        pressed = mCommandButtons[b];
      }
      // The drag ended away from any command; the row has been closed and nothing else happens.
      if (command == nullptr) return true;
    } else if (sender != nullptr && sender == mStopButton) {
      // Hidden first, because SetArmedCommand lays the buttons out again and sets mStopButton to
      // null once nothing is armed.
      mStopButton->Hide();
      SetArmedCommand(nullptr);
      return true;
    } else {
      return UITransitionDialog::OnEvent(event);
    }
  }
  if (command == nullptr) return UITransitionDialog::OnEvent(event);
  if (command == mArmedCommand) {
    Disarm();
    return true;
  }
  return ExecutePressed(command, pressed);
}
