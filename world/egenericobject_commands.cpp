// EGenericObject: the assigned commands, grouped by the command's group, and
// the commandable switch.
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "physics/phobject.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace {

// The result is never null, so callers can pass it straight to the string comparison.
const char* CommandName(const GameCommand* command) {
  const SceneLink& link = GetSceneLink();
  const char* name = link.commandName != nullptr && command != nullptr ? link.commandName(command) : nullptr;
  return name != nullptr ? name : "";
}

// One counter serves all objects. A reader can compare it with an earlier value to notice that
// some object's commands changed, without learning which one.
uint32_t sCommandChanges = 0;

}  // namespace

uint32_t EGenericObject::GetCommandChanges() { return sCommandChanges; }

void EGenericObject::CountCommandChange() { ++sCommandChanges; }

// Walks every group, because the name alone does not tell the group. The returned pointer refers
// to the entry inside its list node, so it must not be kept across a removal.
AssignedCommand* EGenericObject::FindAssignedCommand(const char* name) {
  const char* wanted = name != nullptr ? name : "";
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next)
      if (BLStrICmp(CommandName(n->value.mCommand), wanted) == 0) return &n->value;
  return nullptr;
}

const AssignedCommand* EGenericObject::FindAssignedCommand(const char* name) const {
  // The cast selects the non-const overload, which does the search and changes nothing itself.
  return const_cast<EGenericObject*>(this)->FindAssignedCommand(name);
}

int EGenericObject::CountAssignedCommands() const {
  int count = 0;
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g)) count += g->value.GetCount();
  return count;
}

void EGenericObject::AssignCommand(const BLString& name, bool enabled) {
  const SceneLink& link = GetSceneLink();
  GameCommand* command = link.findCommand != nullptr ? link.findCommand(name.Text()) : nullptr;
  if (command == nullptr) {
    LogPrintf("?Tried to assign unknown command '%s' to object %s", name.Text(), GetName().Text());
    return;
  }
  // A command is held at most once per object. Assigning it again is ignored silently, and the
  // enabled argument does not alter the existing entry; EnableCommand does that.
  if (FindAssignedCommand(name.Text()) != nullptr) return;
  // Without a group lookup the command lands in group 0.
  const int group = link.commandGroup != nullptr ? link.commandGroup(command) : 0;
  AssignedCommand entry;
  entry.mCommand = command;
  entry.mEnabled = enabled;
  if (auto* node = mCommandGroups.Find(group)) {
    node->value.Append(entry);
  } else {
    // The first command of a group brings its list along, so a group never starts out empty.
    list<AssignedCommand> entries;
    entries.Append(entry);
    mCommandGroups.Insert(group, entries);
  }
  mCommandsChanged = true;
  CountCommandChange();
}

void EGenericObject::RemoveCommand(const BLString& name) {
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g)) {
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) {
      if (BLStrICmp(CommandName(n->value.mCommand), name.Text()) != 0) continue;
      g->value.RemoveAt(n);
      // A group is dropped with its last command, which keeps empty groups out of the tree.
      // Returning right after the removal matters, since neither n nor g may be used to advance
      // the loops any more.
      if (g->value.GetCount() == 0) mCommandGroups.RemoveAt(g);
      mCommandsChanged = true;
      CountCommandChange();
      return;
    }
  }
  LogPrintf("?Tried to remove unassigned command '%s' from object %S", name.Text(), GetWideName().c_str());
}

void EGenericObject::RemoveAllCommands() {
  mCommandGroups.Clear();
  // mCommandsChanged marks a change in the set of commands, while mCommandStateChanged marks a
  // change in their enabled flags.
  mCommandsChanged = true;
  CountCommandChange();
}

void EGenericObject::EnableCommand(const BLString& name, bool enabled) {
  AssignedCommand* entry = FindAssignedCommand(name.Text());
  // Unassigned commands and unchanged states leave both the flag and the counter alone, so
  // repeated calls cause no false change.
  if (entry == nullptr || entry->mEnabled == enabled) return;
  entry->mEnabled = enabled;
  mCommandStateChanged = true;
  CountCommandChange();
}

// Leaves mCommandable as it is, so the object still counts as commandable with every entry
// switched off.
void EGenericObject::DisableAllCommands() {
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) n->value.mEnabled = false;
  mCommandStateChanged = true;
  CountCommandChange();
}

bool EGenericObject::HasCommand(const BLString& name) const { return FindAssignedCommand(name.Text()) != nullptr; }

bool EGenericObject::HasCommand(const char* name) const { return FindAssignedCommand(name) != nullptr; }

// Compares command pointers, not names, so no name lookup is needed.
bool EGenericObject::HasCommandObject(const GameCommand* command) const {
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next)
      if (n->value.mCommand == command) return true;
  return false;
}

bool EGenericObject::IsCommandEnabled(const BLString& name) const {
  const AssignedCommand* entry = FindAssignedCommand(name.Text());
  return entry != nullptr && entry->mEnabled;
}

// An unassigned command gives the same false as a disabled one; HasCommandObject tells them apart.
bool EGenericObject::IsCommandObjectEnabled(const GameCommand* command) const {
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next)
      if (n->value.mCommand == command) return n->value.mEnabled;
  return false;
}

void EGenericObject::SetCommandable(bool on) {
  if (on == mCommandable) return;
  // Runs while mCommandable still holds the old value, and just for a vehicle that has a physics
  // object but whose physics is not enabled.
  if (on && mType == ACTOR_VEHICLE && !mPhysicsEnabled && mPhysicsObject != nullptr) SetCollisionResponseByForces(5.0f);
  mCommandable = on;
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) n->value.mEnabled = on;
  mCommandStateChanged = true;
  CountCommandChange();
}

bool EGenericObject::IsCommandable() const {
  if (!mCommandable) return false;
  const SceneLink& link = GetSceneLink();
  // In multiplayer the object must also belong to the current player, so the answer differs
  // between machines.
  if (link.IsMultiplayer()) return mPlayer == link.CurrentPlayer();
  return true;
}
